/*
 * Listens for damage events from Launch until End and answers a qualifying hit on the bearer with
 * strikes along its row. OnDamage filters the events and hands the attacker to TriggerShock, which
 * works out one amount and queues one damage command for each hero or minion in the slots the
 * board returns. Between Begin and End the bearer's sheet also carries the Shock flag.
 */
#include "status/shock_status_effect.h"

#include <memory>

#include "artifacts/artifact_rule_scripts.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/minion_status.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "engine/core/math.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"
using command_support::MinionSheet;

void StatusEffect_Shock::Launch() {
  _onDamage.Keep(this, &StatusEffect_Shock::OnDamage);
  ApplyStatusIcon(StatusType::Shock, false);
  if (engine::GameObject* go = gameObject()) command_support::ShowText(go, "Shock", 1.0f, 3);
  BaseStatusEffect::Launch();
}

void StatusEffect_Shock::Begin() {
  UpdateIcon(Amount());
  ICharacter* bearer = Target();
  if (HeroVisual* hero = AsHero(bearer)) {
    if (HeroStatus* fx = hero->Effects()) fx->Set(HeroEffects::Shock);
  } else if (MinionStatus* sheet = MinionSheet(bearer)) {
    sheet->Set(MinionEffects::Shock);
  }
}

void StatusEffect_Shock::End() {
  if (Ended()) return;
  // The subscription goes first, so no damage event can reach a shock that is being taken down.
  _onDamage.Drop();
  ICharacter* bearer = Target();
  if (HeroVisual* hero = AsHero(bearer)) {
    if (HeroStatus* fx = hero->Effects()) fx->Unset(HeroEffects::Shock);
  } else if (MinionStatus* sheet = MinionSheet(bearer)) {
    sheet->Unset(MinionEffects::Shock);
  }
  BaseStatusEffect::End();
}

// The reduction is ignored: one tick ends the shock whatever its Amount.
void StatusEffect_Shock::Tick(int) { End(); }

void StatusEffect_Shock::OnDamage(void*, EventDamage& e) {
  if (Ended()) return;
  // The strikes queued by TriggerShock carry DamageSource::Shock, so they stop here and set off
  // nothing.
  if (e.Type != DamageSource::Direct && e.Type != DamageSource::Minion) return;
  ICharacter* bearer = Target();
  if (!bearer || !e.Target || IdOf(e.Target) != TargetID || !e.Source) return;
  // A source without an owner, or one on the bearer's own side, sets off nothing.
  if (!e.Source->Owner() || e.Source->Owner() == bearer->Owner()) return;
  TriggerShock(e.Source);
}

void StatusEffect_Shock::TriggerShock(ICharacter* source) {
  if (Ended()) return;
  BoardManager* board = BoardManager::instance;
  if (!board) {
    GameLog::Error("Shock on " + std::to_string(TargetID) + " has no board to strike");
    return;
  }
  ICharacter* bearer = Target();
  // A bearer that is neither hero nor minion gives 0, which the factors below leave at 0.
  int amount = AsHero(bearer) || command_support::IsMinion(bearer) ? Amount() : 0;
  // The sunshard staff of the hero who sets the shock off multiplies it.
  if (HeroVisual* trigger = AsHero(source);
      trigger && trigger->Effects() && trigger->Effects()->Has(HeroEffects::SunshardStaff))
    if (const Artifact_SunshardStaff* staff = Artifact_SunshardStaff::Of(trigger->Effects()))
      amount *= staff->Shock_Multiplier();
  // The arcane orb of the hero who laid the shock makes it critical while it is active.
  bool critical = false;
  HeroVisual* layer = AsHero(Caster());
  HeroStatus* layerFx = layer ? layer->Effects() : nullptr;
  if (layerFx && layerFx->Has(HeroEffects::ElectricOrb))
    if (Artifact_ArcaneOrb* orb = Artifact_ArcaneOrb::Of(layerFx); orb && orb->IsActive) {
      // Called once for the whole shock, however many characters it strikes.
      orb->TriggeredShock();
      // The critical share is taken after the staff: Amount 4 with a multiplier of 2 gives 8, and
      // a CritDamage of 0.5 adds 4 for 12.
      amount += engine::Mathf::RoundToInt(layerFx->CritDamage * static_cast<float>(amount));
      critical = true;
    }
  for (BoardSlot* slot : board->GetAOETargets(TargetID, false)) {
    // An empty slot has no one to strike.
    ICharacter* struck = slot ? slot->Character() : nullptr;
    if (!AsHero(struck) && !command_support::IsMinion(struck)) continue;
    // Every strike carries the same amount and critical flag, since both were settled before the
    // loop.
    std::make_shared<DealDamageCommand>(DamageSource::Shock, ComboType::Light, IdOf(struck), TargetID, amount, critical,
                                        nullptr, true, false, false)
        ->AddToQueue();
  }
  PopStatusIcon(StatusType::Shock);
}
