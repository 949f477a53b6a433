/*
 * Draws mutation ids from fixed pools and gives them to the owning hero as statuses that do not
 * expire. Everything given is kept in _currentList as an id paired with a reference to its status,
 * and that list drives the rest. PickRandom empties it and may fill it again, SetMutation appends
 * to it, and the pregame event goes through it to give back what has ended. MutationCount is
 * shared by all instances, so it has to be raised before PickRandom runs.
 */
#include "status/random_enemy_mutations.h"

#include <exception>
#include <optional>

#include "battle/battle_run_hooks.h"
#include "board/hero_visual.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/types/campaign_types.h"
#include "status/mutation_status_effects.h"

int RandomEnemyMutations::MutationCount = 0;

namespace {

// The variable exists so that its initializer registers the hook at program start; the comma
// expression yields true after the call. The hook puts the shared count back to 0, so a raise does
// not outlive an application reset.
[[maybe_unused]] const bool kCountResetHooked =
    (engine::Application::AddResetHook([] { RandomEnemyMutations::MutationCount = 0; }), true);

// Matches no mutation, so handing it on to Give yields null.
constexpr EffectID NO_MUTATION = static_cast<EffectID>(-1);

// GetRandom and PickRandom index into these lists, so reordering one changes which mutation a
// given random number picks. Extra Arms is in none of them.
const std::vector<EffectID> kEasy = {EffectID::Gigantism, EffectID::Soulstealer, EffectID::Tentacles,
                                     EffectID::ThickSkull};
const std::vector<EffectID> kNormal = {EffectID::ApexPredator, EffectID::CorruptedSkin, EffectID::Mimic,
                                       EffectID::VoidWings};
const std::vector<EffectID> kDifficult = {EffectID::HightenedSenses, EffectID::UnbearableStench,
                                          EffectID::VolatileBlood};
// A lasting empty list, so that Pool can return a reference for difficulties without mutations.
const std::vector<EffectID> kNone;

// Gives every mutation class the same plain function signature, which lets AdderOf return one as a
// pointer.
template <class T>
BaseStatusEffect* AddMutation(int id) {
  return BaseStatusEffect::Add<T>(id, id, BaseStatusEffect::DOESNT_EXPIRE, 1, 0, false);
}

// The mutation class of an id, Extra Arms included; null for any other id.
BaseStatusEffect* (*AdderOf(EffectID id))(int) {
  // An id put in a pool also needs a case here; otherwise it could be drawn, Give would answer
  // null and the hero would get nothing for that draw.
  switch (id) {
    case EffectID::VolatileBlood: return &AddMutation<StatusEffect_VolatileBlood>;
    case EffectID::Gigantism: return &AddMutation<StatusEffect_Gigantism>;
    case EffectID::UnbearableStench: return &AddMutation<StatusEffect_UnbearableStench>;
    case EffectID::ApexPredator: return &AddMutation<StatusEffect_ApexPredator>;
    case EffectID::VoidWings: return &AddMutation<StatusEffect_VoidWings>;
    case EffectID::Soulstealer: return &AddMutation<StatusEffect_Soulstealer>;
    case EffectID::ThickSkull: return &AddMutation<StatusEffect_ThickSkull>;
    case EffectID::Mimic: return &AddMutation<StatusEffect_Mimic>;
    case EffectID::Tentacles: return &AddMutation<StatusEffect_Tentacles>;
    case EffectID::HightenedSenses: return &AddMutation<StatusEffect_HightenedSenses>;
    case EffectID::ExtraArms: return &AddMutation<StatusEffect_ExtraArms>;
    case EffectID::CorruptedSkin: return &AddMutation<StatusEffect_CorruptedSkin>;
    default: return nullptr;
  }
}

}  // namespace

const std::vector<EffectID>& RandomEnemyMutations::Pool(HeroDifficulty diff) {
  switch (diff) {
    case HeroDifficulty::Easy: return kEasy;
    case HeroDifficulty::Normal: return kNormal;
    case HeroDifficulty::Difficult: return kDifficult;
    default: return kNone;
  }
}

EffectID RandomEnemyMutations::GetRandom(HeroDifficulty diff) {
  const std::vector<EffectID>& pool = Pool(diff);
  if (pool.empty()) return NO_MUTATION;
  // Relies on Range leaving out its upper bound: a pool of 4 needs an index from 0 to 3.
  return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

BaseStatusEffect* RandomEnemyMutations::Give(EffectID mutation, int characterID) {
  auto add = AdderOf(mutation);
  return add ? add(characterID) : nullptr;
}

HeroVisual* RandomEnemyMutations::Owner() const { return GetComponent<HeroVisual>(); }

void RandomEnemyMutations::OnEnable() {
  _onPregame.Keep(this, &RandomEnemyMutations::OnPregame);
  _onBattleComplete.Keep(this, &RandomEnemyMutations::OnBattleComplete);
}

void RandomEnemyMutations::OnDestroy() {
  // The subscriptions call into this object, so they are dropped before it goes.
  _onPregame.Drop();
  _onBattleComplete.Drop();
}

std::vector<BaseStatusEffect*> RandomEnemyMutations::List() const {
  std::vector<BaseStatusEffect*> out;
  // A status may be gone or merely ended; both are left out, so this list can be shorter than
  // Remembered.
  for (const Entry& e : _currentList)
    if (BaseStatusEffect* s = e.status.get(); s && !s->Ended()) out.push_back(s);
  return out;
}

std::vector<EffectID> RandomEnemyMutations::Remembered() const {
  std::vector<EffectID> out;
  for (const Entry& e : _currentList) out.push_back(e.id);
  return out;
}

void RandomEnemyMutations::Remember(EffectID id, BaseStatusEffect* status) {
  // A refused mutation leaves no entry, so ApplyMutation does not try it again at the pregame.
  if (status) _currentList.push_back({id, status});
}

const std::vector<EffectID>* RandomEnemyMutations::PoolOfOwner() {
  HeroVisual* owner = Owner();
  const HeroAsset* asset = owner ? owner->heroAsset.get() : nullptr;
  // The boss check comes before the difficulty, so a boss gets no pool whatever difficulty its
  // asset names.
  if (!asset || asset->IsBoss) return nullptr;
  HeroDifficulty diff = asset->HeroDifficulty;
  if (diff == HeroDifficulty::Hardcore) {
    // A hardcore monster mutates as the node's shard difficulty says.
    const std::optional<Milestone> shard = BattleRunHooks::Current().CurrentNodeShardDifficulty();
    // Without a shard difficulty on the current node, a hardcore monster does not mutate.
    if (!shard) return nullptr;
    switch (*shard) {
      case Milestone::Hard: diff = HeroDifficulty::Difficult; break;
      case Milestone::Normal: diff = HeroDifficulty::Normal; break;
      case Milestone::Easy: diff = HeroDifficulty::Easy; break;
      default: return nullptr;
    }
  }
  const std::vector<EffectID>& pool = Pool(diff);
  // An empty pool is reported as null, so PickRandom needs a single check and does not set up a
  // draw over an empty range. The pointer stays valid because the pools live as long as the
  // program.
  return pool.empty() ? nullptr : &pool;
}

void RandomEnemyMutations::PickRandom() {
  // Clearing comes before the roll, so a hero that fails it also loses the mutations it had.
  Clear();
  HeroVisual* owner = Owner();
  if (!owner) return;
  // A super elite skips the roll, even if it is marked elite as well. For the others a roll of 0.3
  // lets an elite go on, with its limit of 0.5, but stops an ordinary monster at 0.25.
  if (!owner->IsSuperEliteMonster) {
    const float limit = owner->IsEliteMonster ? 0.5f : 0.25f;
    if (engine::Random::value() > limit) return;
  }
  const std::vector<EffectID>* pool = PoolOfOwner();
  // The count is checked after the roll, so a random number is used up even when no mutation is to
  // be given.
  if (!pool || MutationCount < 1) return;
  RandomNoRepeat draw(0, static_cast<int>(pool->size()));
  for (int i = 0; i < MutationCount; ++i) {
    const EffectID id = (*pool)[static_cast<size_t>(draw.Next())];
    BaseStatusEffect* status = Give(id, owner->ID());
    Remember(id, status);
    if (status) GameLog::Normal("Picked Enemy Mutation - " + BaseStatusEffect::ClassName(*status));
  }
}

void RandomEnemyMutations::SetMutation(EffectID mutation) {
  HeroVisual* owner = Owner();
  // Extra Arms has to be refused by name, because AdderOf knows it and Give would add it.
  if (!owner || mutation == EffectID::ExtraArms) return;
  Remember(mutation, Give(mutation, owner->ID()));
}

void RandomEnemyMutations::ApplyMutation() {
  HeroVisual* owner = Owner();
  if (!owner) return;
  // Taken by reference, because the status in the entry is replaced below.
  for (Entry& e : _currentList) {
    // A mutation still on the hero (drawn as the wave loaded, or named for the battle) is already
    // given: giving it again would stack it a second time.
    if (BaseStatusEffect* live = e.status.get(); live && !live->Ended()) continue;
    // A failure is logged and the next entry still gets its turn. When Give answers null the entry
    // keeps its old status, so a later call tries it again.
    try {
      // The entry follows the status now on the hero, so Clear ends the one that lives.
      if (BaseStatusEffect* status = Give(e.id, owner->ID())) e.status = status;
    } catch (const std::exception& ex) {
      engine::Debug::Log(std::string("Can't add mutation: ") + ex.what());
    }
  }
}

void RandomEnemyMutations::Clear() {
  for (Entry& e : _currentList) {
    BaseStatusEffect* s = e.status.get();
    if (!s || s->Ended()) continue;
    try {
      s->End();
    } catch (const std::exception& ex) {
      GameLog::Error(std::string("RandomEnemyMutations - a mutation could not end: ") + ex.what());
    }
  }
  // Entries are forgotten even when their End threw, so ApplyMutation cannot bring them back.
  _currentList.clear();
}

void RandomEnemyMutations::OnPregame(void*, EventMatchPregame&) { ApplyMutation(); }

void RandomEnemyMutations::OnBattleComplete(void*, EventGauntletBattleCompleted&) { engine::Destroy(this); }
