/*
 * Runs three marks that subscribe to events when they begin and act when a turn ends. Their
 * handlers first check that the status still runs and that the event concerns them; two marks go
 * by the local player's side, LifeTether by its bearer's. Effects go out as queued commands,
 * except the bearer's loss in LifeTether, which is a direct call. FinalHour alone carries state
 * from one event to the next and ends itself.
 */
#include "effects/traits/turn_end_traits.h"

#include <algorithm>
#include <memory>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

// ---- Electroquake ----

void StatusEffect_Electroquake::OnBegin() { Listen(&StatusEffect_Electroquake::OnTurnEnd); }

void StatusEffect_Electroquake::OnTurnEnd(void*, EventTurnEnded& e) {
  if (Ended() || !e.Player || !BattleContext::IsLocalSide(e.Player)) return;
  // A fallen hero is passed on too; its damage pipeline deals it nothing.
  for (HeroVisual* h : trait_support::LocalHeroes())
    std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Light, h->ID(), TargetID, Amount(), false,
                                        Card().get(), true, false, false)
        ->AddToQueue();
  PopOwnIcon();
}

// ---- LifeTether ----

void StatusEffect_LifeTether::OnBegin() { Listen(&StatusEffect_LifeTether::OnTurnEnded); }

void StatusEffect_LifeTether::OnTurnEnded(void*, EventTurnEnded& e) {
  ICharacter* bearer = Target();
  if (Ended() || !bearer || !IsBearersSide(e.Player)) return;
  Player* side = bearer->Owner();
  HeroVisual* second = side && side->heroes ? side->heroes->hero2 : nullptr;
  if (!second || second->Health() >= second->MaxHealth()) return;
  // The heal is capped by the room the second hero has left, and the bearer is charged the same
  // number: at 25 of 30 health with an Amount of 8, n is 5.
  const int n = std::min(second->MaxHealth() - second->Health(), Amount());
  std::make_shared<HealCommand>(HealType::Direct, ComboType::None, second->ID(), TargetID, n, true, nullptr, false)
      ->AddToQueue();
  bearer->Damage(DamageSource::StatusEffect, ComboType::None, n, TargetID, false, true);
}

// ---- FinalHour ----

void StatusEffect_FinalHour::OnBegin() {
  // The number on the icon is the damage counted so far, so it starts at 0.
  trait_support::ShowIconNumber(IconObject(), 0);
  _aboveDamageThresh = CardAmount3();
  _currentDamageCount = 0;
  Listen(&StatusEffect_FinalHour::OnTurnStart);
  Listen(&StatusEffect_FinalHour::OnTurnEnd);
  Listen(&StatusEffect_FinalHour::OnDamage);
}

void StatusEffect_FinalHour::OnTurnStart(void*, EventTurnStarted& e) {
  // Wipes what the bearer dealt before this turn, the other side's turn included, so that only
  // damage from here on is weighed at the turn end.
  if (!Ended() && e.Player && BattleContext::IsLocalSide(e.Player)) _currentDamageCount = 0;
}

void StatusEffect_FinalHour::OnDamage(void*, EventDamage& e) {
  if (Ended() || !IsBearer(e.Source) || e.Amount() <= 0) return;
  _currentDamageCount += e.Amount();
  PopOwnIcon();
  trait_support::ShowIconNumber(IconObject(), _currentDamageCount);
}

void StatusEffect_FinalHour::OnTurnEnd(void*, EventTurnEnded& e) {
  if (Ended() || !e.Player || !BattleContext::IsLocalSide(e.Player)) return;
  // Reaching the threshold exactly is enough: with a threshold of 10, hits of 4 and 5 leave 9 and
  // the bearer is struck, while one more point spares it.
  if (_currentDamageCount < _aboveDamageThresh) {
    std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Void, TargetID, CasterID, Amount(), false,
                                        Card().get(), true, false, false)
        ->AddToQueue();
    PopOwnIcon();
  }
  End();
}

void RegisterTurnEndTraits() {
  SHARDLANE_REGISTER_EFFECT(ApplyElectroquake);
  SHARDLANE_REGISTER_EFFECT(ApplyLifeTether);
  SHARDLANE_REGISTER_EFFECT(ApplyFinalHour);
}
