#pragma once
// One drop area per lane, shown while a card is dragged when one of the lane's four slots is a
// legal target. It picks the slot that a card dropped on the lane targets (the drag input asks it
// on release) and lights up under the pointer.
//
// Also here: the holder of the image that marks a slot as affected by a previewed area hit.
// Main thread only.

#include <string>
#include <vector>

#include "engine/core/kept_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "foundation/events/event_subscription.h"

class BoardSlot;
class CardAsset;
class EventCardEndDrag;
class EventCardStartDrag;
class Player;
namespace engine {
class Image;
}

class LaneTargetingVisual : public engine::Component,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler {
 public:
  // ---- fields, in declared order ----
  int lane = 0;  // 0..2, set in the scene
  engine::GameObject* _laneHighlight = nullptr;
  engine::Image* _laneCoreImage = nullptr;
  std::vector<engine::Image*> _laneImages;
  engine::Color _hoverColor{1, 1, 1, 0.6f};
  engine::Color _offColor{1, 1, 1, 0.2f};
  engine::Color _hoverCoreColor{1, 1, 1, 0.8f};
  engine::Color _offCoreColor{1, 1, 1, 0.3f};
  // Objects with a renderer; their material is the renderer's texture name.
  engine::GameObject* _laneLeftFX = nullptr;
  engine::GameObject* _laneRightFX = nullptr;
  engine::GameObject* _laneLeftEdgeFX = nullptr;
  engine::GameObject* _laneRightEdgeFX = nullptr;
  std::string _hoverMat = "lane_hover", _offMat = "lane_off", _hoverEdgeMat = "lane_edge_hover",
              _offEdgeMat = "lane_edge_off";
  engine::KeptRef<BoardSlot> _topHero;
  engine::KeptRef<BoardSlot> _topMinion;
  engine::KeptRef<BoardSlot> _bottomHero;
  engine::KeptRef<BoardSlot> _bottomMinion;
  engine::KeptRef<Player> _topPlayer;
  engine::KeptRef<Player> _bottomPlayer;

  // The slot a card of player dropped on this lane targets, or null when that slot is no legal
  // target now.
  BoardSlot* GetTarget(const CardAsset* card, Player* player) const;
  // The slot a card of player dropped on this lane is aimed at, whether it is offered or not
  // (null without a card or a slot): what a refused drop names.
  BoardSlot* AimedSlot(const CardAsset* card, Player* player) const;

  void OnCardStartDrag(void* sender, EventCardStartDrag& e);
  void OnCardEndDrag(void* sender, EventCardEndDrag& e);
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;

  // The looks, for the scene and the tests.
  void ShowOffLook();
  void ShowHoverLook();
  bool HoverLookShown() const { return _hoverLook; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  void ApplyLook(const engine::Color& lane, const engine::Color& core, const std::string& mat,
                 const std::string& edgeMat);

  bool _hoverLook = false;
  EventSubscription<EventCardStartDrag> _onCardStartDrag;
  EventSubscription<EventCardEndDrag> _onCardEndDrag;
};

// Holds the image that marks a slot as affected by a previewed area hit; the board slot sets it.
class TargetAffectedLocationsVisual : public engine::Component {
 public:
  engine::Image* LocationImage = nullptr;
};
