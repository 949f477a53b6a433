/*
 * Turns a hit on the slot's character into a gain for the casting side, in two styles that share
 * one entry point. Execute resolves the slot's character, lets the subclass queue its work, and
 * plays a visual only if that succeeded. The steals decide their condition at once and queue a
 * ready-made steal command. The recorded-hit returns queue a ReadHitCommand, whose follow-up works
 * out the amount when the queue reaches it. Values needed later are copied out of the effect
 * beforehand, because the follow-up runs after Queue has returned.
 */
#include "effects/transfers/return_effects.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_combos.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "commands/lifesteal_command.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
using command_support::IDOf;

namespace {

// Reads the slot character's recorded hit when the queue reaches it, behind the card's own
// damage, and hands what it read (the whole entry, or nothing for a character without a record)
// to the return's follow-up.
class ReadHitCommand : public Command {
 public:
  using FollowUp = std::function<void(const DamageHistory::Entry* hit, ICharacter* target, ICharacter* caster)>;
  // Holds both characters as CharacterRef, not raw pointers, because either may leave the battle
  // between queueing and execution; the refs are resolved again when the command runs.
  ReadHitCommand(ICharacter* target, ICharacter* caster, FollowUp then)
      : _target(target), _caster(caster), _then(std::move(then)) {}
  // The follow-up runs inside CatchAndLog too, so whatever it throws takes the same path as the
  // exception for a departed character.
  void StartCommandExecution() override {
    CatchAndLog([this] {
      ICharacter* target = _target.get();
      ICharacter* caster = _caster.get();
      if (!target || !caster) throw std::runtime_error("a return's target or caster has left the battle");
      ::DamageHistory* history = target->DamageHistory();
      // The entry is handed over as a pointer into the target's live history, so a follow-up must
      // read its numbers during the call and not keep the pointer.
      _then(history ? &history->LastDamageDealer : nullptr, target, caster);
    });
  }
  std::string ToString() const override { return "ReturnFromHitCommand"; }

 private:
  CharacterRef _target;
  CharacterRef _caster;
  FollowUp _then;
};

void AfterHit(ICharacter* target, ICharacter* caster, ReadHitCommand::FollowUp then) {
  std::make_shared<ReadHitCommand>(target, caster, std::move(then))->AddToQueue();
}

// A null entry counts as a hit of zero here and in HealthOf, so follow-ups need no null check of
// their own.
int Total(const DamageHistory::Entry* hit) { return hit ? hit->Total() : 0; }
int HealthOf(const DamageHistory::Entry* hit) { return hit ? hit->Health : 0; }
bool HeroOrMinion(ICharacter* c) { return AsHero(c) || command_support::IsMinion(c); }

// True for heroes only; a minion is never reported as in stasis, so the checks built on this let
// minions through.
bool InStasis(ICharacter* c) {
  HeroVisual* hero = AsHero(c);
  return hero && command_support::InStasis(hero);
}

// Returns -1 when the character has no ID or lacks the status, which keeps absence apart from a
// present status with 0 stacks. Callers rely on this: "below 0" means the status is absent.
int StacksOf(EffectID id, ICharacter* c) {
  const int cid = IDOf(c);
  return cid != 0 && BaseStatusEffect::HasEffect(id, cid) ? BaseStatusEffect::GetStackCount(id, cid) : -1;
}

bool HasFlag(ICharacter* c, HeroEffects flag) {
  HeroVisual* hero = AsHero(c);
  return hero && hero->Effects() && hero->Effects()->Has(flag);
}

// The minion in the summon slot of the caster hero's lane on its own side; null without one.
ICharacter* LaneMinion(ICharacter* caster) {
  // Each link may be null (not a hero, no slot, no owner, no summon slot, empty slot), and the
  // chain then ends in null.
  HeroVisual* hero = AsHero(caster);
  BoardSlot* own = hero ? hero->boardSlot() : nullptr;
  BoardSlot* summon = own && own->Owner ? own->Owner->GetSummonByLane(own->Lane) : nullptr;
  ICharacter* minion = summon ? summon->Character() : nullptr;
  return minion && command_support::IsMinion(minion) ? minion : nullptr;
}

// The command is queued even when skip is true; the flag only travels with it. Members using this
// therefore return true, and their visual plays whether or not their condition held.
void QueueLifesteal(const AbilityEffects& e, ICharacter* target, bool skip) {
  std::make_shared<ApplyLifestealCommand>(e.ComboType, target, e.Caster, e.Value1, e.Value2, skip, e.CardLogic, false)
      ->AddToQueue();
}

void QueueShieldsteal(const AbilityEffects& e, ICharacter* target) {
  std::make_shared<ApplyShieldstealCommand>(e.ComboType, target, e.Caster, e.Value1, e.Value2, e.CardLogic, false)
      ->AddToQueue();
}

// Ends the caster's stance status after a stance return asked for it.
void EndStance(ICharacter* caster, EffectID stance, const char* missing) {
  // A stance with no status entries is only logged; the shieldsteal queued beforehand still
  // stands.
  auto list = BaseStatusEffect::GetEffects(stance, IDOf(caster));
  if (!list || list->empty()) {
    GameLog::Normal(missing);
    return;
  }
  for (BaseStatusEffect* s : *list) s->End();
}

// Shared body of the Guard and Strike returns. A target in stasis or without health, or a caster
// without the stance flag, queues nothing and leaves the stance alone. With Value3 above 0 the
// stance is ended right here, without waiting for the queued steal, so the flag has to be tested
// first.
bool StanceShieldsteal(const AbilityEffects& e, ICharacter* target, HeroEffects flag, EffectID stance,
                       const char* missing) {
  if (InStasis(target) || target->Health() < 1 || !HasFlag(e.Caster, flag)) return false;
  QueueShieldsteal(e, target);
  if (e.Value3 > 0) EndStance(e.Caster, stance, missing);
  return true;
}

}  // namespace

// With value1 5, value2 30 and 25 recorded, the result is 30 % of 25 = 7.5, floored to 7. With
// value2 0 it is 5 whatever was recorded, even when there was no hit.
int ReturnAmount(int value1, int value2, int recorded) {
  if (value2 < 1) return value1;
  return static_cast<int>(std::floor(static_cast<float>(value2) * 0.01f * static_cast<float>(recorded)));
}

void ReturnEffect::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = slot ? slot->Character() : nullptr;
  // Queue must come before the showDefaultFX test: the effect has to happen even when visuals are
  // off, and a false result suppresses the visual.
  if (!target || !Queue(slot, target) || !showDefaultFX || !Caster) return;
  const std::shared_ptr<CardAsset> card = CardLogic ? CardLogic->CardAsset : nullptr;
  engine::GameObject* self = Caster->gameObject();
  const Visual kind = VisualKind();
  // Only the FromLaneMinion kind looks for the minion; if none is found the visual starts at the
  // caster.
  ICharacter* laneMinion = kind == Visual::FromLaneMinion ? LaneMinion(Caster) : nullptr;
  engine::GameObject* from = laneMinion ? laneMinion->gameObject() : self;
  if (AsHero(Caster)) {
    engine::GameObject* to = kind == Visual::ToSlot ? slot->gameObject() : self;
    DamageEffects::PlayCardFX(from, to, card, Value1, false, false, false);
  } else if (command_support::IsMinion(Caster) && kind != Visual::HeroOnly) {
    DamageEffects::ShootFireball(from, slot->gameObject(), StatusType::Summon);
  }
}

// ---- the steals ----

bool ReturnHealthToCaster::Queue(BoardSlot*, ICharacter* target) {
  QueueLifesteal(*this, target, false);
  return true;
}

bool ReturnHealthToCasterIfDamagedThisTurn::Queue(BoardSlot*, ICharacter* target) {
  HeroVisual* hero = AsHero(Caster);
  ::HealthHistory* history = hero ? hero->HealthHistory() : nullptr;
  // The steal is skipped unless the caster is a hero whose history shows at least 1 damage this
  // turn. This is judged now, not when the command runs.
  QueueLifesteal(*this, target, !history || history->TotalTurnDamage() < 1);
  return true;
}

bool ReturnHealthToCasterIfHex::Queue(BoardSlot*, ICharacter* target) {
  // Clamping the threshold to 0 keeps an absent status (-1) failing even when Value3 is 0 or
  // negative. With Value3 3, a target with 2 stacks skips and one with 3 does not.
  QueueLifesteal(*this, target, StacksOf(EffectID::Hex, target) < std::max(Value3, 0));
  return true;
}

bool ReturnHealthToCasterIfMinion::Queue(BoardSlot*, ICharacter* target) {
  QueueLifesteal(*this, target, LaneMinion(Caster) == nullptr);
  return true;
}

bool ReturnHealthToCasterIfResilience::Queue(BoardSlot*, ICharacter* target) {
  // Same threshold rule as for Hex, but the stacks are counted on the caster.
  QueueLifesteal(*this, target, StacksOf(EffectID::Resilience, Caster) < std::max(Value3, 0));
  return true;
}

bool ReturnHealthToCasterIfToughness::Queue(BoardSlot*, ICharacter* target) {
  // Only presence matters: any count from 0 up passes, and Value3 plays no part.
  QueueLifesteal(*this, target, StacksOf(EffectID::Toughness, Caster) < 0);
  return true;
}

bool ReturnHealthToCasterIfVulnerable::Queue(BoardSlot*, ICharacter* target) {
  QueueLifesteal(*this, target, StacksOf(EffectID::Vulnerable, target) < 0);
  return true;
}

bool ReturnHealthToCasterSplash::Queue(BoardSlot*, ICharacter* target) {
  std::make_shared<ApplyLifestealSplashCommand>(ComboType, target, Caster, Value1, Value2, CardLogic, false)
      ->AddToQueue();
  return true;
}

bool ReturnHealthToMinion::Queue(BoardSlot*, ICharacter* target) {
  // Without a lane minion nothing is queued and no visual plays, unlike
  // ReturnHealthToCasterIfMinion, which queues a skipped steal.
  if (!LaneMinion(Caster)) return false;
  std::make_shared<ApplyLifestealToMinionCommand>(ComboType, target, Caster, Value1, Value2, CardLogic, false)
      ->AddToQueue();
  return true;
}

bool ReturnShieldToCaster::Queue(BoardSlot*, ICharacter* target) {
  // Health is checked when the effect runs, so a target already at 0 by then yields neither a
  // command nor a visual.
  if (target->Health() < 1) return false;
  QueueShieldsteal(*this, target);
  return true;
}

bool ReturnShieldToCasterIfDevotion::Queue(BoardSlot*, ICharacter* target) {
  // A caster without Devotion counts as -1 and fails even at a threshold of 0. Failure queues
  // nothing, in contrast to the skipped lifesteals.
  if (InStasis(target) || target->Health() <= 0 || StacksOf(EffectID::Devotion, Caster) < std::max(Value3, 0))
    return false;
  QueueShieldsteal(*this, target);
  return true;
}

bool ReturnShieldToCasterIfGuard::Queue(BoardSlot*, ICharacter* target) {
  return StanceShieldsteal(*this, target, HeroEffects::StanceGuard, EffectID::Stance_Guard,
                           "Guard not found to remove");
}

bool ReturnShieldToCasterIfStrike::Queue(BoardSlot*, ICharacter* target) {
  return StanceShieldsteal(*this, target, HeroEffects::StanceStrike, EffectID::Stance_Strike,
                           "Strike not found to remove");
}

// ---- the returns read from the hit behind the card's damage ----

bool ReturnArmorToCaster::Queue(BoardSlot*, ICharacter* target) {
  // Copied to locals because naming a member inside the [=] lambda would capture the effect's this
  // pointer, and the lambda runs later. The shared card pointer likewise keeps the card alive
  // until then.
  const int v1 = Value1, v2 = Value2;
  const ::ComboType school = ComboType;
  std::shared_ptr<::CardLogic> card = command_support::Share(CardLogic);
  AfterHit(target, Caster, [=](const DamageHistory::Entry* hit, ICharacter*, ICharacter* caster) {
    // RunNow is enough because the follow-up already executes at its place in the queue; the
    // armour lands there instead of behind later commands.
    ApplyArmorCommand(school, caster, caster, ReturnAmount(v1, v2, Total(hit)), card.get(), true).RunNow();
  });
  return true;
}

bool ReturnDamageToCaster::Queue(BoardSlot*, ICharacter* target) {
  const int v1 = Value1, v2 = Value2;
  std::shared_ptr<::CardLogic> card = command_support::Share(CardLogic);
  AfterHit(target, Caster, [=](const DamageHistory::Entry* hit, ICharacter* t, ICharacter* caster) {
    ReturnDamageCommand(IDOf(t), IDOf(caster), ReturnAmount(v1, v2, Total(hit)), card ? card->CardAsset.get() : nullptr)
        .RunNow();
  });
  return true;
}

bool ReturnDamageToTarget::Queue(BoardSlot*, ICharacter* target) {
  const int v2 = Value2;
  const bool crit = IsCrit;
  const ::ComboType school = ComboType;
  std::shared_ptr<::CardLogic> card = command_support::Share(CardLogic);
  AfterHit(target, Caster, [=](const DamageHistory::Entry* hit, ICharacter* t, ICharacter* caster) {
    // There is no fallback to Value1 here: a Value2 of 0 gives 0. With Value2 40 and a recorded
    // total of 13, 5.2 is floored to 5, used for both the heal and the damage.
    const int amount = static_cast<int>(std::floor(static_cast<float>(v2) * 0.01f * static_cast<float>(Total(hit))));
    // The caster is healed first, without the heal formula; the target then takes it again.
    caster->Heal(HealType::Direct, amount, IDOf(caster), true);
    // Queued, not run at once, so it waits its turn; the amount is already fixed and a later hit
    // cannot change it.
    std::make_shared<DealDamageCommand>(DamageSource::Direct, school, IDOf(t), IDOf(caster), amount, crit, card.get(),
                                        true, false, false)
        ->AddToQueue();
  });
  return true;
}

bool ReturnResilienceToCaster::Queue(BoardSlot*, ICharacter* target) {
  if (InStasis(target)) return false;
  const int v1 = Value1, v2 = Value2;
  std::shared_ptr<::CardLogic> card = command_support::Share(CardLogic);
  AfterHit(target, Caster, [=](const DamageHistory::Entry* hit, ICharacter* t, ICharacter* caster) {
    // For a target that is neither hero nor minion the recorded part counts as 0, yet a flat
    // Value1 still applies when Value2 is below 1.
    const int amount = ReturnAmount(v1, v2, HeroOrMinion(t) ? Total(hit) : 0);
    // An amount of 0 or less applies no Resilience at all; the armour and ward returns have no
    // such guard.
    if (amount > 0) ApplyResilienceCommannd(caster, caster, amount, 1, card.get()).RunNow();
  });
  return true;
}

bool ReturnShieldToCasterSplash::Queue(BoardSlot*, ICharacter* target) {
  const int v1 = Value1, v2 = Value2;
  const ::ComboType school = ComboType;
  std::shared_ptr<::CardLogic> card = command_support::Share(CardLogic);
  AfterHit(target, Caster, [=](const DamageHistory::Entry* hit, ICharacter* t, ICharacter* caster) {
    // Only the health part of the hit counts, not its total. With Value2 50 and 9 health lost, the
    // amount is 4.
    const int amount = ReturnAmount(v1, v2, HeroOrMinion(t) ? HealthOf(hit) : 0);
    if (!BoardManager::instance) return;
    // Every character found gets the full amount; it is not divided among them. Slots are looked
    // up when the follow-up runs, so occupants are those present then.
    for (BoardSlot* s : BoardManager::instance->GetAOETargets(IDOf(caster), false))
      if (ICharacter* c = s ? s->Character() : nullptr)
        std::make_shared<ApplyShieldCommand>(school, c, caster, amount, card.get(), true)->AddToQueue();
  });
  return true;
}

bool ReturnBacklashToCaster::Queue(BoardSlot*, ICharacter* target) {
  const int v1 = Value1, v2 = Value2;
  std::shared_ptr<::CardLogic> card = command_support::Share(CardLogic);
  AfterHit(target, Caster, [=](const DamageHistory::Entry* hit, ICharacter*, ICharacter* caster) {
    // The caster is both receiver and source, so the target matters only for the hit recorded on
    // it.
    ApplyThornsCommand(IDOf(caster), IDOf(caster), ReturnAmount(v1, v2, Total(hit)), 1, card.get(), true).RunNow();
  });
  return true;
}

bool ReturnWardToCaster::Queue(BoardSlot*, ICharacter* target) {
  const int v1 = Value1, v2 = Value2;
  std::shared_ptr<::CardLogic> card = command_support::Share(CardLogic);
  AfterHit(target, Caster, [=](const DamageHistory::Entry* hit, ICharacter*, ICharacter* caster) {
    // Value2 is the share of the hit and the ward's duration both.
    ApplyWardCommand(caster, caster, ReturnAmount(v1, v2, Total(hit)), v2, card.get()).RunNow();
  });
  return true;
}

// A return effect also needs its line here, since declaring the class in the header does not
// register it.
void RegisterReturnEffects() {
  SHARDLANE_REGISTER_EFFECT(ReturnBacklashToCaster);
  SHARDLANE_REGISTER_EFFECT(ReturnWardToCaster);
  SHARDLANE_REGISTER_EFFECT(ReturnHealthToCaster);
  SHARDLANE_REGISTER_EFFECT(ReturnHealthToCasterIfDamagedThisTurn);
  SHARDLANE_REGISTER_EFFECT(ReturnHealthToCasterIfHex);
  SHARDLANE_REGISTER_EFFECT(ReturnHealthToCasterIfMinion);
  SHARDLANE_REGISTER_EFFECT(ReturnHealthToCasterIfResilience);
  SHARDLANE_REGISTER_EFFECT(ReturnHealthToCasterIfToughness);
  SHARDLANE_REGISTER_EFFECT(ReturnHealthToCasterIfVulnerable);
  SHARDLANE_REGISTER_EFFECT(ReturnHealthToCasterSplash);
  SHARDLANE_REGISTER_EFFECT(ReturnHealthToMinion);
  SHARDLANE_REGISTER_EFFECT(ReturnShieldToCaster);
  SHARDLANE_REGISTER_EFFECT(ReturnShieldToCasterIfDevotion);
  SHARDLANE_REGISTER_EFFECT(ReturnShieldToCasterIfGuard);
  SHARDLANE_REGISTER_EFFECT(ReturnShieldToCasterIfStrike);
  SHARDLANE_REGISTER_EFFECT(ReturnArmorToCaster);
  SHARDLANE_REGISTER_EFFECT(ReturnDamageToCaster);
  SHARDLANE_REGISTER_EFFECT(ReturnDamageToTarget);
  SHARDLANE_REGISTER_EFFECT(ReturnResilienceToCaster);
  SHARDLANE_REGISTER_EFFECT(ReturnShieldToCasterSplash);
}
