/*
 * Puts Hex on a character and makes it hurt. ApplyHexCommand checks whether the target can take
 * it, applies the caster's mantle and adds a StatusEffect_Hex, which deals its stack count as
 * damage at every tick. The bearer's own status sheet keeps a copy of the stack count, so Begin,
 * SetAmount and End must each keep that copy in step with Amount().
 */
#include "effects/statuses/hex_effects.h"

#include <algorithm>
#include <exception>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"

namespace {

void FloatingIcon(ICharacter* at, StatusType st) {
  if (at && at->gameObject())
    DamageEffects::CreateStatusIconEffect(at->gameObject()->transform()->position(), st, 1.0f);
}

int CardID(const std::shared_ptr<CardLogic>& card) { return card ? card->ID : 0; }

}  // namespace

// ---- ApplyHexCommand ----

ApplyHexCommand::ApplyHexCommand(int targetID, int casterID, int amount, int duration, CardLogic* card,
                                 bool applyIntellect)
    : card(command_support::Share(card)),
      targetID(targetID),
      casterID(casterID),
      amount(amount),
      duration(duration),
      applyIntellect(applyIntellect) {}

void ApplyHexCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void ApplyHexCommand::Run() {
  // IDs are resolved only now, because the command may have waited in the queue while the board
  // changed.
  ICharacter* target = command_support::Resolve(targetID);
  ICharacter* caster = command_support::Resolve(casterID);
  if (HeroVisual* hero = AsHero(target)) {
    HeroStatus* fx = hero->Effects();
    if (fx && fx->Has(HeroEffects::Stasis)) {
      FloatingIcon(hero, StatusType::Stasis);
      return;
    }
    if (fx && fx->Has(HeroEffects::ImmuneHex)) {
      FloatingIcon(hero, StatusType::Immune);
      return;
    }
    // These two refusals are silent, unlike Stasis and ImmuneHex above, which float an icon. All
    // four tests apply to heroes only; a minion goes straight on.
    if ((fx && fx->Has(HeroEffects::Enchant_NoMinorDebuffs)) || hero->IsDead()) return;
  }
  // The mantle multiplies only the first hex a target receives.
  HeroVisual* heroCaster = AsHero(caster);
  HeroStatus* casterFX = heroCaster ? heroCaster->Effects() : nullptr;
  // Tested when the command runs, so of two Hex commands queued for a clean target only the first
  // is multiplied. With a Multiplier() of 2, an amount of 3 becomes 6.
  if (casterFX && casterFX->Has(HeroEffects::WarlockMantle) && !BaseStatusEffect::HasEffect(EffectID::Hex, targetID)) {
    if (auto* mantle = casterFX->Get<Artifact_WarlockMantle>(HeroEffects::WarlockMantle)) {
      amount *= mantle->Multiplier();
      mantle->TriggerEffect();
    }
  }
  // Anything that is neither hero nor minion, including a target that no longer resolves, gets
  // nothing. Add takes the duration before the amount, the reverse of this command's constructor.
  if (AsHero(target) || command_support::IsMinion(target))
    BaseStatusEffect::Add<StatusEffect_Hex>(targetID, casterID, duration, amount, CardID(card), applyIntellect);
}

// ---- StatusEffect_Hex ----

StatusType StatusEffect_Hex::Icon() const { return StatusType::Hex; }

void StatusEffect_Hex::MoveBearerStacks(int change) {
  ICharacter* bearer = Target();
  if (HeroVisual* hero = AsHero(bearer)) {
    if (HeroStatus* fx = hero->Effects()) fx->SetHexStacks(fx->HexStacks() + change);
  } else if (MinionStatus* sheet = command_support::MinionSheet(bearer)) {
    sheet->HexStacks += change;
  }
}

void StatusEffect_Hex::SetAmount(int value) {
  // Must come before the base call, while Amount() still holds the old value: going from 3 to 5
  // moves the bearer's count by 2. Afterwards the difference would be lost.
  MoveBearerStacks(value - Amount());
  BaseStatusEffect::SetAmount(value);
}

void StatusEffect_Hex::Begin() {
  ApplyStatusIcon(StatusType::Hex, false);
  ICharacter* bearer = Target();
  if (HeroVisual* hero = AsHero(bearer)) {
    if (HeroStatus* fx = hero->Effects()) {
      fx->Set(HeroEffects::Hex);
      // Sets the count outright instead of adding to it, so the bearer starts level with this
      // status.
      fx->SetHexStacks(Amount());
    }
  } else if (MinionStatus* sheet = command_support::MinionSheet(bearer)) {
    sheet->Set(MinionEffects::Hex);
    sheet->HexStacks = Amount();
  }
}

void StatusEffect_Hex::End() {
  // A second End would take the stacks off the bearer's count twice.
  if (Ended()) return;
  ICharacter* bearer = Target();
  if (HeroVisual* hero = AsHero(bearer)) {
    if (HeroStatus* fx = hero->Effects()) {
      fx->Unset(HeroEffects::Hex);
      fx->SetHexStacks(fx->HexStacks() - Amount());
    }
  } else if (MinionStatus* sheet = command_support::MinionSheet(bearer)) {
    sheet->Unset(MinionEffects::Hex);
    sheet->HexStacks -= Amount();
  }
  BaseStatusEffect::End();
}

void StatusEffect_Hex::Tick(int reduceDuration) {
  if (Ended()) return;
  // The damage comes before the base tick, so a Hex on its last turn still hits with its full
  // stacks.
  TriggerEffect(false);
  BaseStatusEffect::Tick(reduceDuration);
}

void StatusEffect_Hex::TriggerEffect(bool fromBlight) {
  if (Ended()) return;
  // The amount and the card are taken before the first hit, because the damage may kill the bearer
  // and end this status. A second hit therefore deals the same damage as the first.
  int damage = Amount();
  auto card = Card();
  auto hit = [&] {
    DealDamageCommand(DamageSource::Hex, ComboType::Void, TargetID, CasterID, damage, false, card.get(), true, false,
                      false)
        .RunNow();
  };
  hit();
  // The bearer is looked up again after the hit instead of trusting a pointer from before it. Only
  // a trigger from Blight on a hero with EternalTorment hits twice: 4 stacks deal 4 and 4. An
  // ordinary tick passes false and hits once.
  HeroVisual* hero = AsHero(Target());
  if (fromBlight && hero && hero->Effects() && hero->Effects()->Has(HeroEffects::EternalTorment)) hit();
  // The damage may have ended the status, and then there is no icon left to pop.
  if (!Ended()) PopStatusIcon(StatusType::Hex);
}
