#pragma once
// Helpers shared by the battle hero's rule files (damage, defences, life); nothing outside the
// hero includes this.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/hero_visual.h"
#include "foundation/events/base_event.h"
#include "foundation/log/game_log.h"

namespace hero_rules {

// The link's answer, or the fallback while the link is unset.
template <class R, class... A, class D, class... P>
R Ask(const std::function<R(A...)>& f, D fallback, P&&... args) {
  return f ? f(std::forward<P>(args)...) : static_cast<R>(fallback);
}

// Hands a command to its queue link; without one the command is dropped with a warning naming
// it, so a battle set up without the command queue shows what it lost.
template <class... A, class... P>
void Queue(const std::function<void(A...)>& f, const char* command, P&&... args) {
  if (f) f(std::forward<P>(args)...);
  else GameLog::WarningFormat("No queue for {0}: the command was dropped", command);
}

// Makes the record and raises it. Records that resolve their source id throw when the id is not
// registered (a source that has left the board); the hit still counts, so that is logged and the
// raise is skipped rather than ending the pipeline half way. Failures of the handlers are the
// handlers' own and pass through.
template <class E, class... A>
void Raise(void* sender, A&&... args) {
  std::optional<E> record;
  try {
    record.emplace(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    GameLog::ErrorFormat("{0} not raised: {1}", EventRecordTypeName(typeid(E)), e.what());
    return;
  }
  BaseEvent<E>::Trigger(sender, *record);
}

// The character registered under the id; null when there is none (unknown id, or an object that
// is not a character).
ICharacter* CharacterWithID(int id);
// The battle hero registered under the id, or null.
HeroVisual* HeroWithID(int id);
// The id of a character (0 for one that has none).

// The answers of HeroVisualServices that have a real answer in the battle: the installed link
// when there is one, else the battle manager (GameManager::Instance), the sides, the board
// (BoardManager::instance) and the command queue. With neither, the defaults say: no battle
// manager, not in battle, nobody on the board, no hand and no draws (a side is only asked for
// its hand and draws while a battle manager runs the scene).
// The side's id (0 without one or without the id link).
int SideID(Player* side);
bool TurnHold();
bool PreGame();
bool BattleManagerExists();
bool InBattle();
bool TakeNoDamage();
bool IsRemotePlayer(Player* side);
bool BreachBattle();
void RaiseBreachDamage(HeroVisual* hero, int amount, ICharacter* attacker, DamageSource source, bool isCrit,
                       ComboType combo);
std::vector<HeroVisual*> LocalHeroes();
void ShowDefeatPanel(bool on, bool showBattleDetails);
std::vector<ICharacter*> InALineTargets(int characterID);
std::vector<ICharacter*> AdjacentTargets(int characterID, bool includeCenter);
std::vector<std::pair<int, bool>> HandCards(HeroVisual* hero);
void DrawForHero(HeroVisual* hero);
// Player::DrawACard(hero, 0, false, card, false) on the hero's side; null when nothing is drawn.
std::shared_ptr<CardLogic> DrawSpecificCard(HeroVisual* hero, const std::shared_ptr<CardAsset>& card);
// Player::HighlightPlayableCards(false) on the side.
void HighlightPlayableCards(Player* side);
// ControlsON of the LocalPlayer's board area.
bool LocalControlsOn();
void DrawForLane(Player* side, int heroLane);
void QueueDealDamage(DamageSource source, ComboType type, int targetID, int casterID, int amount, bool isCrit,
                     bool showFX, bool comboCard, bool piercing);
void QueueHeal(HealType type, ComboType combo, int targetID, int casterID, int amount, bool showDE, bool calculate);
void QueueDiscard(int cardID, int ownerID, int heroID, bool manualDiscard);
void QueueDestroyCard(int cardID, int playerID, bool killCardNow);

}  // namespace hero_rules
