/*
 * Init copies the local side's heroes into three portrait widgets, fills the run's empty
 * starting-lane IDs from them, then orders the widgets by those IDs. The filling must come before
 * the ordering, which compares each widget's hero with the stored IDs.
 */
#include "ui/battle/hero_positions_visual.h"

#include "battle/battle_context.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/presentation/art.h"

void HeroPositioner::InitHeroPositioner(std::shared_ptr<HeroAsset> hero) {
  _heroAsset = std::move(hero);
  if (_heroPortrait && _heroAsset) _heroPortrait->SetSprite(Art::PortraitOf(*_heroAsset));
}

void HeroPositionsVisual::Init() {
  const Player* local = BattleContext::LocalSide();
  HeroPositioner* byLane[3] = {_hero1Pos, _hero2Pos, _hero3Pos};
  for (int lane = 0; lane < 3; ++lane) {
    HeroVisual* hero = local && local->heroes ? local->heroes->GetInLane(lane + 1) : nullptr;
    // A lane without a hero hands over null, and both loops below pass over a positioner that
    // holds none.
    if (byLane[lane]) byLane[lane]->InitHeroPositioner(hero ? hero->heroAsset : nullptr);
  }
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return;
  std::string* laneIDs[3] = {&run->HeroStartingLane1ID, &run->HeroStartingLane2ID, &run->HeroStartingLane3ID};
  // Only an empty ID is written, so a lane chosen earlier keeps its hero.
  for (int lane = 0; lane < 3; ++lane)
    if (laneIDs[lane]->empty() && byLane[lane] && byLane[lane]->Hero()) *laneIDs[lane] = byLane[lane]->Hero()->ID;
  for (HeroPositioner* p : _positioners) {
    if (!p || !p->Hero()) continue;
    for (int lane = 0; lane < 3; ++lane)
      if (p->Hero()->ID == *laneIDs[lane]) {
        p->transform()->SetSiblingIndex(lane);
        break;
      }
  }
}
