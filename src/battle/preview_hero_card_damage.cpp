/*
 * Takes a hero's card preview off the listed slots, then resets the board's targeting through the
 * shared BoardManager when one exists.
 */
#include "battle/preview_hero_card_damage.h"

#include <exception>

#include "board/board.h"
#include "board/hero_visual.h"
#include "board/preview_damage.h"
#include "foundation/log/game_log.h"

void PreviewHeroCardDamage::Start() {
  if (!_hero) _hero = GetComponent<HeroVisual>();
}

void PreviewHeroCardDamage::ClearHero() {
  // The emptiness check must come first, since front() on an empty list is undefined.
  if (_hero && !_hero->heroCards.empty()) {
    CardLogic* first = _hero->heroCards.front();
    // One slot failing does not keep the preview on the others.
    for (BoardSlot* slot : _list) {
      try {
        PreviewDamage::Remove(_hero, slot, first);
      } catch (const std::exception& e) {
        GameLog::Error(e);
      }
    }
  }
  if (BoardManager* board = BoardManager::instance) {
    board->ResetAllTargetingOptions();
    board->ResetTargetingLocations();
  }
}
