#pragma once
// The starting-lane order display: one portrait per hero of the local side, ordered by the lane
// each hero starts the run's battles in. The lanes not yet chosen take the heroes' present lanes.
// It reads the run manager's starting-lane ids, so it lives with the run's screens.

#include <memory>
#include <vector>

#include "engine/core/object.h"

class HeroAsset;
namespace engine {
class Image;
}

class HeroPositioner : public engine::Component {
 public:
  engine::Image* _heroPortrait = nullptr;

  const std::shared_ptr<HeroAsset>& Hero() const { return _heroAsset; }
  void SetHero(std::shared_ptr<HeroAsset> hero) { _heroAsset = std::move(hero); }
  // Takes the hero and shows its skin's portrait.
  void InitHeroPositioner(std::shared_ptr<HeroAsset> hero);
  // Pointer entry points of the portrait; the order is not changed by dragging.
  void DragHero() {}
  void ReleaseHero() {}

 private:
  std::shared_ptr<HeroAsset> _heroAsset;
};

class HeroPositionsVisual : public engine::Component {
 public:
  engine::GameObject* _heroes = nullptr;
  HeroPositioner *_hero1Pos = nullptr, *_hero2Pos = nullptr, *_hero3Pos = nullptr;
  std::vector<HeroPositioner*> _positioners;

  // Fills the three positioners from the local side's heroes 1 to 3, gives every empty starting
  // lane of the run the hero of that lane, and puts each positioner at its hero's lane among its
  // siblings.
  void Init();
};
