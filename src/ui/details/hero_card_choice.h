#pragma once
// A card tile of the hero details pages: one of the hero's cards with its name and picture,
// locked (greyed, with the level that unlocks it) below that hero level, and marked when the hero
// already uses it. A right click (or a first touch) opens the card in the item-details panel; any
// other click on an unlocked card not in use opens its assign panel, whose A, B, C and Cancel all
// just close it. An unlocked card not in use can be dragged: it lifts to its grandparent, leaves a
// square placeholder in its list and goes back when dropped; a drop on a card slot ("CardA",
// "CardB" or "CardC") assigns nothing.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "foundation/types/campaign_types.h"
#include "ui/collection/roster_entries.h"

class CardAsset;
class HeroAsset;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class UIHeroCardChoice : public UIDraggableEntry,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
 public:
  static constexpr engine::Vector2 SIZE{150, 190};
  static constexpr float ROLL_SCALE = 1.1f, ROLL_SECS = 0.1f;

  static UIHeroCardChoice* Create(engine::Transform* parent);

  void Load(const std::shared_ptr<HeroAsset>& hero, const std::shared_ptr<CardAsset>& card, HERO_LEVEL unlockLevel,
            bool used);

  void OnClick(engine::PointerEventData& e) override;
  void OnRollToggle(bool on);
  void OnAssignA() { CloseAssignPanel(); }
  void OnAssignB() { CloseAssignPanel(); }
  void OnAssignC() { CloseAssignPanel(); }
  void OnAssignCancel() { CloseAssignPanel(); }
  void OnPointerEnter(engine::PointerEventData&) override { OnRollToggle(true); }
  void OnPointerExit(engine::PointerEventData&) override { OnRollToggle(false); }

  const std::shared_ptr<CardAsset>& Card() const { return _card; }
  bool Unlocked() const { return _unlocked; }
  bool Used() const { return _used; }
  bool AssignPanelShown() const;

  engine::Text *_cardLbl = nullptr, *_cardUnlockAtLbl = nullptr;
  engine::Image* _cardImg = nullptr;
  engine::GameObject *_selected = nullptr, *_lock = nullptr, *_assignPanel = nullptr;

 protected:
  bool MayDrag() const override { return _unlocked && !_used; }
  std::string DragName() const override;
  float DragScale() const override { return 0; }
  int DragLevelsUp() const override { return 2; }
  void Dropped(engine::PointerEventData& e) override;

 private:
  void CloseAssignPanel();
  std::shared_ptr<HeroAsset> _hero;
  std::shared_ptr<CardAsset> _card;
  HERO_LEVEL _unlockLevel = HERO_LEVEL::Level_1;
  bool _unlocked = false, _used = false;
};
