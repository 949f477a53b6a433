/*
 * Holds the statuses by which a character answers what is done to it, along with a few that only
 * keep flags and counters on its sheet. Most are rows of rules for the sheet base, whose counter
 * functions pass an amount to RaiseBy on the hero or minion sheet. Thorns, Trap and ReturnStatus
 * add code of their own. Thorns listens for damage from its launch to its end and queues a hit
 * back at the attacker. Trap waits for a call to ActivateTrap, and ReturnStatus looks after two
 * extra fields on the hero's sheet.
 */
#include "status/return_status_effects.h"

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/minion_status.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

using H = HeroEffects;
using M = MinionEffects;
using HS = HeroStatus;
using MS = MinionStatus;

// The hero's stacks are changed through a getter and a setter while the minion's are a plain
// field, hence the two forms of RaiseBy.
StatusEffect_Thorns::StatusEffect_Thorns()
    : SheetStatusEffect(
          {.id = EffectID::Thorns,
           .type = EffectTypeID::BuffDefense,
           .icon = StatusType::Thorns,
           .text = "Thorns",
           .textColour = 1,
           .heroFlags = {Flag(H::Thorns)},
           .minionFlags = {Flag(M::Thorns)},
           .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::ThornStacks, &HS::SetThornStacks, d); },
           .minionCounter = [](MS& s, float d) { return RaiseBy(s.ThornStacks, d); },
           .followsAmount = true,
           .endsAtFirstTick = true}) {}

void StatusEffect_Thorns::Launch() {
  // Listening starts before the base launch, so damage raised during the launch would already be
  // answered.
  _onDamage.Keep(this, &StatusEffect_Thorns::OnDamage);
  SheetStatusEffect::Launch();
}

void StatusEffect_Thorns::End() {
  if (Ended()) return;
  // Dropped before the base end, so damage raised while the status is ending draws no backlash.
  _onDamage.Drop();
  SheetStatusEffect::End();
}

void StatusEffect_Thorns::OnDamage(void*, EventDamage& e) {
  if (Ended()) return;
  // Backlash goes out under its own damage source, which is not accepted here, so two characters
  // with thorns do not answer each other without end. Poison, burn and DOT hits draw no backlash
  // either.
  if (e.Type != DamageSource::Direct && e.Type != DamageSource::Minion) return;
  ICharacter* bearer = FlagTarget();
  // The handler is not told about its own bearer alone, so it compares the target's id; damage
  // without a source has nobody to strike back at.
  if (!bearer || !e.Target || IdOf(e.Target) != TargetID || !e.Source) return;
  // Damage from the bearer's own side, or from a source without an owner, is not returned.
  if (!e.Source->Owner() || e.Source->Owner() == bearer->Owner()) return;
  TriggerBacklash(IdOf(e.Source));
}

// Reads the stacks on the bearer's sheet and not this status's own Amount, so whatever else raised
// that counter adds to the damage. No bearer, or no sheet, gives 0.
int StatusEffect_Thorns::GetBacklashDamage() const {
  ICharacter* bearer = FlagTarget();
  if (HeroVisual* hero = AsHero(bearer)) {
    HeroStatus* fx = hero->Effects();
    if (!fx) return 0;
    int damage = fx->ThornStacks();
    // The Templar Spauldron adds CritDamage times the stacks, rounded: 4 stacks with a CritDamage
    // of 0.5 give 4 + 2 = 6.
    if (fx->Has(HeroEffects::TemplarSpauldron))
      damage += engine::Mathf::RoundToInt(fx->CritDamage * static_cast<float>(fx->ThornStacks()));
    return damage;
  }
  if (MinionStatus* sheet = command_support::MinionSheet(bearer)) return sheet->ThornStacks;
  return 0;
}

void StatusEffect_Thorns::TriggerBacklash(int sourceID) {
  HeroVisual* hero = AsHero(FlagTarget());
  HeroStatus* fx = hero ? hero->Effects() : nullptr;
  // Thorn Wall heals the bearer for the bare stacks, without the Spauldron's bonus, and is queued
  // ahead of the damage.
  if (fx && fx->Has(HeroEffects::ThornWall)) {
    // A heal that cannot be built is logged, and the backlash below still goes out.
    try {
      std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, TargetID, TargetID, fx->ThornStacks(), true,
                                    nullptr, false)
          ->AddToQueue();
    } catch (const std::exception& e) {
      GameLog::Normal(std::string("Thorn Wall not found on caster: ") + e.what());
    }
  }
  const int damage = GetBacklashDamage();
  // Marks the hit as critical; the bonus is already part of the damage worked out above.
  const bool critical = fx && fx->Has(HeroEffects::TemplarSpauldron);
  // The roles turn round here: the attacker is the target and the bearer is the caster.
  std::make_shared<DealDamageCommand>(DamageSource::Backlash, ComboType::Nature, sourceID, TargetID, damage, critical,
                                      nullptr, true, false, false)
      ->AddToQueue();
  // The attacker may no longer be found or may have no object, in which case just the icon effect
  // is skipped.
  if (ICharacter* attacker = IDHolder::FindICharacter(sourceID))
    if (engine::GameObject* at = attacker->gameObject())
      DamageEffects::CreateStatusIconEffect(at->transform()->position(), StatusType::Backlash, 1.0f);
  // Raised once the hit is queued, so listeners get the amount worked out above and not what the
  // hit finally took.
  EventBacklashTriggered::Trigger(this, EventBacklashTriggered(sourceID, TargetID, damage));
  PopStatusIcon(StatusType::Thorns);
}

// The row has no flags and no counters, so nothing on the bearer's sheet shows that a trap is set.
StatusEffect_Trap::StatusEffect_Trap()
    : SheetStatusEffect(
          {.id = EffectID::Trap, .type = EffectTypeID::Unknown, .icon = StatusType::Trap, .text = "Trap"}) {}

void StatusEffect_Trap::ActivateTrap(bool onMove, bool onAbility, bool onHeal) {
  // The card's asset says what springs the trap and with which numbers, so without it the trap
  // stays in place and does nothing.
  if (Ended() || !cardLogic || !cardLogic->CardAsset) return;
  const CardAsset& asset = *cardLogic->CardAsset;
  const int kind = asset.specialAbilityAmount;
  // Kind 0 springs on a move, 1 on an ability and 2 on a heal; another kind does not spring at
  // all. A trap of kind 1 called with just onMove set returns here and stays armed.
  if (!((kind == 0 && onMove) || (kind == 1 && onAbility) || (kind == 2 && onHeal))) return;
  ICharacter* bearer = FlagTarget();
  ICharacter* caster = IDHolder::FindICharacter(CasterID);
  if (bearer) command_support::ShowText(bearer->gameObject(), "Trap Triggered!", 1.0f, 0);
  // The trap goes before its effects run, so nothing they set off springs it again.
  std::shared_ptr<AbilityEffects> first = effect;
  std::shared_ptr<AbilityEffects> second = effect2;
  // The copies keep the effects and the card alive past End, and with the card the asset that the
  // calls below still read.
  std::shared_ptr<CardLogic> card = cardLogic;
  End();
  // The card's first amount is taken up by the trigger kind, so this effect reads the _Second
  // fields and the other one the _Third fields.
  if (first)
    first->ActivateEffect(asset.specialAbilityAmount_Second, asset.specialAbilityAmount2_Second,
                          asset.specialAbilityAmount3_Second, bearer, caster, false, card.get(),
                          asset.affectedTargets_Second, ComboType::None, false);
  if (second)
    second->ActivateEffect(asset.specialAbilityAmount_Third, asset.specialAbilityAmount2_Third,
                           asset.specialAbilityAmount3_Third, bearer, caster, false, card.get(),
                           asset.affectedTargets_Third, ComboType::None, false);
}

SHARDLANE_SHEET_ROW(
    StatusEffect_ReturnDamage,
    {.id = EffectID::ReturnDamage,
     .type = EffectTypeID::Buff,
     .icon = StatusType::ReturnDamage,
     .text = "Return Damage",
     .heroFlags = {Flag(H::ReturnDamage)},
     .minionFlags = {Flag(M::ReturnDamage)},
     .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::ReturnDamageAmount, &HS::SetReturnDamageAmount, d); },
     .minionCounter = [](MS& s, float d) { return RaiseBy(s.ReturnDamageAmount, d); },
     .followsAmount = true});

// There is a hero flag but no minion flag, and Begin and End write their fields for heroes alone,
// so a minion gets the icon and text at most.
StatusEffect_ReturnStatusEffect::StatusEffect_ReturnStatusEffect()
    : SheetStatusEffect({.id = EffectID::ReturnStatus,
                         .type = EffectTypeID::Buff,
                         .icon = StatusType::ReturnDamage,
                         .text = "Return Status",
                         .heroFlags = {Flag(H::ReturnStatus)}}) {}

// The status sent back lasts ten turns.
void StatusEffect_ReturnStatusEffect::Begin() {
  // Begin sets the duration and leaves ReturnStatusCode alone, while End clears both.
  SheetStatusEffect::Begin();
  if (HeroVisual* hero = AsHero(FlagTarget()))
    if (HeroStatus* fx = hero->Effects()) fx->ReturnStatusDuration = 10;
}

void StatusEffect_ReturnStatusEffect::End() {
  // Without this check a second End would wipe the fields again, even if another status had filled
  // them since.
  if (Ended()) return;
  if (HeroVisual* hero = AsHero(FlagTarget())) {
    if (HeroStatus* fx = hero->Effects()) {
      fx->ReturnStatusCode = 0;
      fx->ReturnStatusDuration = 0;
    }
  }
  SheetStatusEffect::End();
}

SHARDLANE_SHEET_ROW(StatusEffect_ReturnAbility, {.id = EffectID::ReturnAbility,
                                                 .type = EffectTypeID::Buff,
                                                 .icon = StatusType::ReturnAbility,
                                                 .text = "Return Ability",
                                                 .heroFlags = {Flag(H::ReturnAbility)}});

SHARDLANE_SHEET_ROW(StatusEffect_ReviveOnDeath, {.id = EffectID::ReviveOnDeath,
                                                 .type = EffectTypeID::Buff,
                                                 .icon = StatusType::ReviveOnDeath,
                                                 .text = "Revive On Death",
                                                 .heroFlags = {Flag(H::ReviveOnDeath)}});

// A hero counts whole stacks, while a minion keeps a fraction at 0.01 a stack, so 25 stacks stand
// for 0.25.
SHARDLANE_SHEET_ROW(
    StatusEffect_SyphonHealth,
    {.id = EffectID::SyphonHealth,
     .type = EffectTypeID::Debuff,
     .icon = StatusType::SyphonHealth,
     .text = "Syphon Health",
     .heroFlags = {Flag(H::SyphonHealth)},
     .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::SyphonHealthStacks, &HS::SetSyphonHealthStacks, d); },
     .minionCounter = [](MS& s, float d) { return RaiseBy(s.SyphonHealthPercent, d); },
     .minionPerStack = 0.01f,
     .heroOneStake = true});

// A minion gets the stacks but no flag, so on a minion the counter is the one sign of this status.
SHARDLANE_SHEET_ROW(StatusEffect_Overgrowth,
                    {.id = EffectID::Overgrowth,
                     .type = EffectTypeID::Buff,
                     .icon = StatusType::Overgrowth,
                     .text = "Overgrowth",
                     .textColour = 1,
                     .heroFlags = {Flag(H::Overgrowth)},
                     .heroCounter = [](HS& s, float d) { return RaiseBy(s.OvergrowthStacks, d); },
                     .minionCounter = [](MS& s, float d) { return RaiseBy(s.OvergrowthStacks, d); },
                     .heroOneStake = true,
                     .minionOneStake = true});

// Raises the same hero flag and the same OvergrowthStacks as the plain status, so the sheet's
// total does not show which of the two it came from. It has no icon, no text and no minion side.
SHARDLANE_SHEET_ROW(StatusEffect_Overgrowth_Channeled,
                    {.id = EffectID::Overgrowth_Channeled,
                     .type = EffectTypeID::Channel,
                     .heroFlags = {Flag(H::Overgrowth)},
                     .heroCounter = [](HS& s, float d) { return RaiseBy(s.OvergrowthStacks, d); },
                     .heroOneStake = true});
