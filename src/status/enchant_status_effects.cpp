/*
 * Lets enchantments laid on a hero react to its card plays and its turns. OnBegin subscribes one
 * handler per status; the handler first checks that the event concerns the bearer or its side,
 * then queues a command, changes the hero or just pops the icon. An event that is filtered out
 * leaves the icon still.
 */
#include "status/enchant_status_effects.h"

#include <algorithm>
#include <memory>

#include "battle/card_logic.h"
#include "board/hero_visual.h"
#include "commands/burn_commands.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/resources/overload_effects.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"

void StatusEffect_Enchant_Celerity::OnBegin() {
  DoesntExpire = true;
  Listen(&StatusEffect_Enchant_Celerity::OnCardPlayed);
}

void StatusEffect_Enchant_Celerity::OnCardPlayed(void*, EventCardPlayed& e) {
  if (IsBearer(e.Caster) && IsOtherSide(e.Target)) PopOwnIcon();
}

void StatusEffect_Enchant_CripplingPoison::OnBegin() {
  DoesntExpire = true;
  Listen(&StatusEffect_Enchant_CripplingPoison::OnCardPlayed);
}

void StatusEffect_Enchant_CripplingPoison::OnCardPlayed(void*, EventCardPlayed& e) {
  if (!IsBearer(e.Caster) || !IsOtherSide(e.Target)) return;
  std::make_shared<ApplyDOTCommand>(IdOf(e.Target), TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_Enchant_Feedback::OnBegin() { Listen(&StatusEffect_Enchant_Feedback::OnTurnEnd); }

void StatusEffect_Enchant_Feedback::OnTurnEnd(void*, EventTurnEnded& e) {
  HeroVisual* hero = BearerHero();
  if (!hero || !IsBearersSide(e.Player)) return;
  auto* locked = hero->gameObject()->GetComponent<StatusEffect_OverloadLocked>();
  if (!locked) return;
  // Locked overload times this status's Amount: 2 locked with an Amount of 3 gives a shield of 6.
  std::make_shared<ApplyShieldCommand>(ComboType::None, hero, hero, locked->Amount() * Amount(), Card().get(), true)
      ->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_Enchant_PhoenixFury::OnBegin() { Listen(&StatusEffect_Enchant_PhoenixFury::OnCardPlayed); }

void StatusEffect_Enchant_PhoenixFury::OnCardPlayed(void*, EventCardPlayed& e) {
  HeroVisual* hero = BearerHero();
  if (!hero || !IsBearer(e.Caster) || !e.Card) return;
  // Counts the AP paid without overload: a cost of 5 with 2 overloaded gives 3 fury. A cost of 1
  // with 2 overloaded would give -1, which the floor turns into 0, so a played card cannot lower
  // the fury.
  const int gain = std::max(e.Card->CurrentAPCost() - e.Card->OverloadedAPUsed(), 0);
  hero->SetHeroFury(hero->HeroFury() + gain);
  PopOwnIcon();
}

void StatusEffect_Enchant_PowerOverwhelm::OnBegin() {
  Listen(&StatusEffect_Enchant_PowerOverwhelm::OnTurnStarted);
  _draw.Take(BearerHero());
}

// Pairs with the Take in OnBegin; without it the hero's turn draw would stay one card short.
void StatusEffect_Enchant_PowerOverwhelm::OnEnd() { _draw.GiveBack(BearerHero()); }

void StatusEffect_Enchant_PowerOverwhelm::OnTurnStarted(void*, EventTurnStarted& e) {
  if (!BearerHero() || !IsBearersSide(e.Player)) return;
  std::make_shared<ApplyPowerCommand>(TargetID, TargetID, Amount(), 1, nullptr, true)->AddToQueue();
}
