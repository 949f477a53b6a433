#pragma once
// The game-over screen's unlock panel: the squad's heroes that can still open a path (those at
// the second hero level or below), each as a large hero tile. Choosing one asks whether to unlock
// that hero's next path (the 2nd for a first-level hero, else the 3rd); Yes confirms it, and
// closing the confirmation ends the run's music and returns to the title at normal speed.
// Confirming changes no hero data: paths open by hero level.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

class HeroAsset;
class UIHeroEntry;
class UIMessageBox;
namespace engine {
class Transform;
}  // namespace engine

class UIGauntletGameOverUnlock : public engine::Component {
 public:
  static constexpr float ENTRY_SIZE = 400;
  static constexpr float ENTRY_GAP = 20;

  // Builds the panel (hidden) over the whole of parent; its entries are made when it starts.
  static UIGauntletGameOverUnlock* Create(engine::Transform* parent);

  // The ordinal of the path a hero at that level would unlock ("2nd" or "3rd").
  static std::string PathOrdinal(const HeroAsset& hero);
  // The local side's heroes the panel lists, in squad order.
  static std::vector<std::shared_ptr<HeroAsset>> UnlockableHeroes();

  void OnHero_Clicked(const std::shared_ptr<HeroAsset>& hero);
  // The confirmation's Close: the run's music stops and the title scene loads.
  void OnUnlocked_Closed();
  void OnBack_Clicked();

  const std::vector<engine::Ref<UIHeroEntry>>& Entries() const { return _entries; }
  UIMessageBox* MessageBox() const;

  engine::Transform* _heroList = nullptr;

 protected:
  void Start() override;

 private:
  std::vector<engine::Ref<UIHeroEntry>> _entries;
  engine::Ref<UIMessageBox> _msgBox;
};
