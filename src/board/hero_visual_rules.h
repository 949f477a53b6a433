#pragma once
// Helpers shared by the battle hero's rule files (damage, defences, life); nothing outside the
// hero includes this.

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/hero_visual.h"
#include "foundation/events/base_event.h"
#include "foundation/log/game_log.h"

namespace hero_rules {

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

// The side's id (2 the enemy side, 3 the local side), the block its heroes' ids are drawn from;
// 0 without a side.
int SideID(Player* side);
// The current world-map node is a breach battle (the run's battle type).
bool BreachBattle();
// The presentation registry's boss passive card; null without one.
std::shared_ptr<CardAsset> BossPassiveCard();
// Makes a battle card of the passive card for the hero and activates its first effect on the hero
// itself; false when no battle card could be made.
bool PlayPassiveCard(HeroVisual* hero, const std::shared_ptr<CardAsset>& card);
// The characters of BoardManager::GetInALineTargets(id) and GetAdjacentTargets(id,
// includeCenter), empty-slot characters included. A centre the registry does not know is logged
// and covers nobody, so a hit that reaches it still lands on its target.
std::vector<ICharacter*> InALineTargets(int characterID);
std::vector<ICharacter*> AdjacentTargets(int characterID, bool includeCenter);
// The characters of AdjacentTargets in the same order, written to `out` without new lists (a hit
// asks this of every hero it reaches); answers how many. An unknown centre is logged likewise.
int AdjacentTargetsInto(int characterID, bool includeCenter, std::array<ICharacter*, 3>& out);
// The cards in the hero's hand, first to last: (card id, the card is an ultimate).
std::vector<std::pair<int, bool>> HandCards(HeroVisual* hero);
// The local side's board area has its controls on.
bool LocalControlsOn();
// The commands the rules queue.
void QueueDealDamage(DamageSource source, ComboType type, int targetID, int casterID, int amount, bool isCrit,
                     bool showFX, bool comboCard, bool piercing);
void QueueHeal(HealType type, ComboType combo, int targetID, int casterID, int amount, bool showDE, bool calculate);
void QueueDiscard(int cardID, int ownerID, int heroID, bool manualDiscard);
void QueueDestroyCard(int cardID, int playerID, bool killCardNow);

}  // namespace hero_rules
