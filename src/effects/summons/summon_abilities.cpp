/*
 * Puts minions on the board for the caster's side and keeps the growing carcass bonus. Each summon
 * ability works out a card and a slot, then hands both to PlayASummonFromWave of the caster's
 * owner. The bonus itself lives in the hero's AnimatedCarcassBonus, not in the status, so the
 * ability, the status handlers and later summons all change or read one number. The status listens
 * only between Launch and End, and must be launched before a carcass spawns for that carcass to
 * gain anything.
 */
#include "effects/summons/summon_abilities.h"

#include <memory>
#include <string>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

// ---- the animated carcass ----

bool StatusEffect_AnimatedCarcass::IsCarcass(const Minion* minion) {
  if (!minion) return false;
  // The card on the minion's board manager comes first; the minion's own Card() serves only when
  // there is no manager or the manager has no card.
  const CardAsset* card =
      minion->Manager && minion->Manager->cardAsset ? minion->Manager->cardAsset.get() : minion->Card();
  return card && (card->ID == _animatedCarcassCardID || card->ID == _animatedCarcassCardPlusID);
}

HeroVisual* StatusEffect_AnimatedCarcass::Hero() const { return AsHero(Target()); }

void StatusEffect_AnimatedCarcass::Launch() {
  // This 1 counts for every way the status is given. AbilitySummonAnimatedCarcass takes it off
  // again beforehand, while the queued applier does not, so a hero at 0 starts from 1 there.
  if (HeroVisual* hero = Hero(); hero && hero->Effects()) ++hero->Effects()->AnimatedCarcassBonus;
  _onSpawn.Keep(this, &StatusEffect_AnimatedCarcass::OnSummonSpawn);
  _onDied.Keep(this, &StatusEffect_AnimatedCarcass::OnSummonDied);
  _onBattleEnd.Keep(this, &StatusEffect_AnimatedCarcass::OnBattleEnd);
  BaseStatusEffect::Launch();
}

void StatusEffect_AnimatedCarcass::End() {
  // OnBattleEnd and OnDestroy both come here, so a status that has already ended must pass through
  // without effect.
  if (Ended()) return;
  _onSpawn.Drop();
  _onDied.Drop();
  _onBattleEnd.Drop();
  BaseStatusEffect::End();
}

void StatusEffect_AnimatedCarcass::OnDestroy() {
  // The subscriptions are dropped before the base class tears down, so no handler is called on a
  // destroyed component.
  End();
  BaseStatusEffect::OnDestroy();
}

void StatusEffect_AnimatedCarcass::OnSummonSpawn(void*, EventMinionSpawned& e) {
  HeroVisual* hero = Hero();
  if (Ended() || !hero || !hero->Effects() || !IsCarcass(e.Minion)) return;
  // The bonus is read once, at the spawn: with a bonus of 2 the minion gains 2 attack and 2
  // maximum health, and it keeps those when the bonus later rises to 3. Each hero with the status
  // adds its own bonus to the same carcass.
  const int bonus = hero->Effects()->AnimatedCarcassBonus;
  e.Minion->ChangeAttackDamage(bonus);
  e.Minion->ChangeMaxHealth(bonus);
}

void StatusEffect_AnimatedCarcass::OnSummonDied(void*, EventSummonDied& e) {
  HeroVisual* hero = Hero();
  if (Ended() || !hero || !hero->Effects() || !IsCarcass(e.SummonKilled)) return;
  ++hero->Effects()->AnimatedCarcassBonus;
}

void StatusEffect_AnimatedCarcass::OnBattleEnd(void*, EventGauntletBattleCompleted&) {
  if (Ended()) return;
  // The bonus is cleared here because End leaves it alone; ending the status in another way keeps
  // the number on the hero.
  if (HeroVisual* hero = Hero(); hero && hero->Effects()) hero->Effects()->AnimatedCarcassBonus = 0;
  End();
}

// Target and caster are kept as ids and looked up again when the command runs, since either may be
// gone by then. The card is held by shared pointer for the same wait.
ApplyAnimatedCarcassCommand::ApplyAnimatedCarcassCommand(ICharacter* target, ICharacter* caster, int amount,
                                                         int duration, CardLogic* card)
    : _targetID(IdOf(target)),
      _casterID(IdOf(caster)),
      _amount(amount),
      _duration(duration),
      _card(command_support::Share(card)) {}

void ApplyAnimatedCarcassCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!AsHero(IDHolder::FindICharacter(_targetID))) return;
    // Tested when the command runs and not when it is queued, so a status gained in the meantime
    // also counts.
    if (BaseStatusEffect::HasEffect(EffectID::AnimatedCarcass, _targetID)) return;
    BaseStatusEffect::Add<StatusEffect_AnimatedCarcass>(_targetID, _casterID, _duration, _amount, _card ? _card->ID : 0,
                                                        true);
  });
}

// ---- the summon abilities ----

namespace {

using applier_common::SlotCharacter;

std::shared_ptr<CardAsset> PlayedAsset(const AbilityEffects& e) {
  return e.CardLogic ? e.CardLogic->CardAsset : nullptr;
}

// The played card through the caster's side's summon wave into the slot's position.
void SummonPlayedCard(const AbilityEffects& e, BoardSlot* slot) {
  std::shared_ptr<CardAsset> card = PlayedAsset(e);
  Player* side = e.Caster ? e.Caster->Owner() : nullptr;
  // A missing slot, card or owner ends the summon quietly. A caster that is no hero still summons,
  // with a null hero passed on.
  if (!slot || !card || !side) return;
  side->PlayASummonFromWave(card->ID, slot->ID, AsHero(e.Caster));
}

// The played card itself (a summon card describes its minion).
class AbilitySummon : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override { SummonPlayedCard(*this, slot); }
};

// A fixed minion card, the upgraded one when the played card is upgraded (its name holds "+").
struct FixedSummon {
  const char* id;
  const char* upgradedID;  // null: the same card either way
};

// One class serves all the fixed summons; the table in RegisterSummonAbilityEffects gives each
// registered name its own pair of ids.
class AbilitySummonFixed : public AbilityEffects {
 public:
  explicit AbilitySummonFixed(FixedSummon summon) : _summon(summon) {}

  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    Player* side = Caster ? Caster->Owner() : nullptr;
    if (slot && target && side) {
      HeroVisual* hero = side->heroes ? side->heroes->Get(IdOf(Caster)) : nullptr;
      // The slot of the caster's own board that holds the target's object.
      engine::GameObject* object = IDHolder::Contains(IdOf(target)) ? IDHolder::GetObjectWithID(IdOf(target)) : nullptr;
      // The slot is looked up from the target's object on the caster's own board instead of using
      // the argument directly. That lookup is what keeps the minion off the other side.
      BoardSlot* own =
          side->Board && object ? side->Board->GetSlot(static_cast<const engine::GameObject*>(object)) : nullptr;
      if (!own) {
        GameLog::Normal(Name + ": the target stands on no slot of the caster's side; nothing is summoned");
      } else if (std::shared_ptr<CardAsset> card = CardList::Instance().FromID(Id(), true)) {
        side->PlayASummonFromWave(card->ID, own->ID, hero);
      }
    }
    // This stands outside the block above, so for a target that is no hero the effect is requested
    // even when nothing was summoned.
    if (!AsHero(target)) applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }

 private:
  std::string Id() const {
    std::shared_ptr<CardAsset> played = PlayedAsset(*this);
    // An upgraded card whose entry has no second id falls back to the first. The Reptarian entry
    // has both ids and switches between them; the Spiderling entries each have one and never
    // switch.
    const bool upgraded = played && played->name.find('+') != std::string::npos;
    return upgraded && _summon.upgradedID ? _summon.upgradedID : _summon.id;
  }

  FixedSummon _summon;
};

// The played carcass card; the caster's first carcass of a battle also gives it the carcass
// status, whose start adds back the 1 taken off here, so that carcass spawns with the bonus as it
// stood.
class AbilitySummonAnimatedCarcass : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    const int casterID = IdOf(Caster);
    if (Caster && !BaseStatusEffect::HasEffect(EffectID::AnimatedCarcass, casterID)) {
      // The duration and amount of 1 do not set the size of the bonus, which the handlers read
      // from the hero.
      BaseStatusEffect::Add<StatusEffect_AnimatedCarcass>(casterID, casterID, 1, 1, CardLogic ? CardLogic->ID : 0,
                                                          true);
      // From a bonus of 0 this gives -1, and Launch brings it back to 0, so the first carcass
      // gains nothing. Its death makes the bonus 1 and the next carcass spawns with 1 more attack
      // and health. Later casts find the status in place and skip this step.
      if (HeroVisual* hero = AsHero(Caster); hero && hero->Effects()) --hero->Effects()->AnimatedCarcassBonus;
    }
    SummonPlayedCard(*this, slot);
  }
};

// Gives the status without summoning anything, through the command queue; Value1 is the amount and
// Value2 the duration.
class ApplyAnimatedCarcass : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    applier_common::Queue(
        std::make_shared<ApplyAnimatedCarcassCommand>(SlotCharacter(slot), Caster, Value1, Value2, CardLogic));
  }
};

}  // namespace

void RegisterSummonAbilityEffects() {
  using R = AbilityEffectsRegistry;
  using P = std::unique_ptr<AbilityEffects>;
  SHARDLANE_REGISTER_EFFECT(AbilitySummon);
  // These names share one class, so each is registered by hand with its own factory.
  const struct {
    const char* cls;
    FixedSummon summon;
  } fixed[] = {
      {"AbilitySummonDesertSnakeX", {"60dae0a6-01b0-4080-912e-645413c275ae", nullptr}},
      {"AbilitySummonReptarianSpawn", {"d68cfa85-5055-4659-8e22-6ae91a1f4f00", "8b4412fe-5d9d-402a-b054-7087663b12ae"}},
      {"AbilitySummonSkeletonOnDeath", {"077975a0-a44d-4ab1-b118-1a2eb1ffd9e5", nullptr}},
      {"AbilitySummonSpiderling", {"5095c639-bc09-4671-96e3-5d91b365f414", nullptr}},
      {"AbilitySummonSpiderlingPlus", {"e46ad74f-d1ad-4867-900b-b1a01b69ae83", nullptr}},
      {"AbilitySummonSpiderlingX", {"5f158dd1-7063-4d6b-9380-a9ac4870f000", nullptr}},
  };
  for (const auto& f : fixed) {
    // The factory outlives this function's table, so it captures a copy. The id pointers inside
    // the copy stay valid because they point to string literals.
    const FixedSummon summon = f.summon;
    R::Register(f.cls, [summon] { return P(new AbilitySummonFixed(summon)); });
  }
  SHARDLANE_REGISTER_EFFECT(AbilitySummonAnimatedCarcass);
  SHARDLANE_REGISTER_EFFECT(ApplyAnimatedCarcass);
}
