/*
 * Works out and hands out a side's AP and cards as its turn begins. RefreshAP acts at once, while
 * DealHand is a coroutine that asks DrawCount about each hero when it reaches them and draws
 * through the Player.
 */
#include "battle/turn_start.h"

#include <algorithm>
#include <vector>

#include "battle/battle_context.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "engine/core/object.h"

namespace turn_start {

namespace {

int CardsInHand(const HeroVisual& hero) {
  if (hero.handVis) return static_cast<int>(hero.handVis->CardsInHand.size());
  return static_cast<int>(hero.heroCards.size());
}

bool Standing(const HeroVisual& hero) {
  return hero.State() == HeroState::Alive && hero.gameObject()->activeInHierarchy();
}

}  // namespace

int LaneOf(HeroVisual* hero, int index) {
  return (hero->startingBoardSlot ? hero->startingBoardSlot->Lane : index) + 1;
}

void RefreshAP(Player* side) {
  if (side) side->GainRefreshAP();
  for (HeroVisual* hero : BattleContext::HeroesOf(side))
    if (!hero->IsDead()) hero->SetHeroAP(hero->HeroAP() + hero->RefreshAP);
}

int DrawCount(const HeroVisual& hero) {
  if (!Standing(hero)) return 0;
  const int max = hero.MaxAbilityCards();
  const int n = std::clamp(hero.StartAbilityCards() + hero.BonusCardDraw, 0, max);
  // With 3 start cards, a bonus of 2, a limit of 7 and 4 cards held, n is 5 but only 3 fit, so 3
  // are drawn; an overfull hand gives 0.
  return std::max(0, std::min(n, max - CardsInHand(hero)));
}

engine::Routine DealHand(Player* side, float spacingSecs) {
  engine::Ref<Player> keep = side;
  const std::vector<HeroVisual*> heroes = BattleContext::HeroesOf(side);
  std::vector<engine::Ref<HeroVisual>> refs(heroes.begin(), heroes.end());
  for (size_t i = 0; i < refs.size(); ++i) {
    if (!keep) co_return;
    HeroVisual* hero = refs[i].get();
    if (!hero || !Standing(*hero)) continue;
    const int lane = LaneOf(hero, static_cast<int>(i));
    const int n = DrawCount(*hero);
    // Cleared only after DrawCount has read it; a hero skipped above keeps its bonus.
    hero->BonusCardDraw = 0;
    for (int k = 0; k < n; ++k) {
      keep->DrawACard(lane, true, false, 0, true, nullptr, false);
      co_await engine::Seconds{spacingSecs};
      if (!keep || !refs[i]) co_return;
    }
  }
}

}  // namespace turn_start
