/*
 * Each mark subscribes to hit or damage events in OnBegin, and its handler starts by dropping
 * events that come after the mark ended or that concern another character. Stings and statuses
 * leave as queued commands, while a mark that is used up closes itself with End.
 */
#include "effects/marks/sleep_trap_marks.h"

#include <memory>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/types/combat_types.h"

namespace {

void TextAt(ICharacter* character, const char* words) {
  if (engine::GameObject* go = character ? character->gameObject() : nullptr)
    DamageEffects::CreateTextEffect(go->transform()->position(), words, 1.0f, 0, 1.0f);
}

}  // namespace

// ---- Sleep ----

void StatusEffect_Sleep::OnBegin() {
  TextAt(Target(), "Sleep");
  Listen(&StatusEffect_Sleep::OnDamage);
}

void StatusEffect_Sleep::OnDamage(void*, EventDamage& e) {
  // Without the Ended test, a further damage event after End would show the wake text again.
  if (Ended() || !IsBearer(e.Target) || e.Amount() <= 0) return;
  TextAt(Target(), "Woke Up!");
  End();
}

// ---- WebTrap ----

void StatusEffect_WebTrap::OnBegin() { Listen(&StatusEffect_WebTrap::OnHit); }

void StatusEffect_WebTrap::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  const int attacker = IdOf(e.Source);
  // An amount of 0 skips only the sting; the immobilize below is still queued, and as nothing here
  // calls End, the next hit springs the trap again.
  if (Amount() > 0)
    std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Nature, attacker, TargetID, Amount(), false,
                                        Card().get(), true, false, false)
        ->AddToQueue();
  std::make_shared<ApplyImmobilizeCommand>(attacker, TargetID, 1, 1, Card().get())->AddToQueue();
  PopOwnIcon();
}

// ---- the warden's trap ----

void StatusEffect_Mark_WardenTrap::OnBegin() { Listen(&StatusEffect_Mark_WardenTrap::OnHit); }

void StatusEffect_Mark_WardenTrap::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source) || !AsHero(e.Source)) return;
  if (!e.Card || !e.Card->CardAsset || e.Card->CardAsset->comboType != ComboType::Nature) return;
  // The bearer comes first as the one made Vulnerable, the striking hero second as the source; the
  // immobilize above puts them the other way round.
  std::make_shared<ApplyVulnerableCommand>(TargetID, IdOf(e.Source), Amount(), 1, Card().get(), false)->AddToQueue();
  End();
}

void RegisterSleepTrapMarks() {
  SHARDLANE_REGISTER_EFFECT(ApplySleep);
  SHARDLANE_REGISTER_EFFECT(ApplyWebTrap);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkWardenTrap);
}
