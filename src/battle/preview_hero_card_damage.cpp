#include "battle/preview_hero_card_damage.h"

#include <exception>

#include "board/board.h"
#include "board/hero_visual.h"
#include "foundation/log/game_log.h"

std::function<void(HeroVisual*, BoardSlot*, CardLogic*)> PreviewHeroCardDamageLinks::RemovePreview;

void PreviewHeroCardDamageLinks::Reset() { RemovePreview = nullptr; }

void PreviewHeroCardDamage::Start() {
  if (!_hero) _hero = GetComponent<HeroVisual>();
}

void PreviewHeroCardDamage::ClearHero() {
  if (_hero && !_hero->heroCards.empty() && PreviewHeroCardDamageLinks::RemovePreview) {
    CardLogic* first = _hero->heroCards.front();
    // One slot failing does not keep the preview on the others.
    for (BoardSlot* slot : _list) {
      try {
        PreviewHeroCardDamageLinks::RemovePreview(_hero, slot, first);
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
