#pragma once
// The per-frame pointer handling that starts and ends the drag of a card in the local side's
// hand. It belongs to the run manager; until the run manager carries it, it is a component of
// its own that the run manager's object (or a test) holds.
//
// A hovered card is pulled out of the hand by an upward pull of the pointer: while the primary
// button is held in battle, once the pointer's world y (at the depth of the hovered card, as the
// battle camera sees it) rises more than _cardDragDistThresh above where it was when the hover
// began, the card's Draggable (on the card or among its children) starts. Sideways and downward
// pulls never start a drag. Releasing the button ends that drag, clears the flags and stops
// every local hand card's hover preview. Failures inside starting and ending a drag are
// logged and swallowed, and the flags are cleared on release in every case.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"

// What the input asks of the battle manager and the hover previews. Unset: in battle when
// GameManager::Instance says so (never without one), and there are no previews to stop.
struct CardDragInputLinks {
  static std::function<bool()> InBattle;
  // Stops the hover preview of every card in the hands of the local side's heroes.
  static std::function<void()> StopLocalHandPreviews;
  // Hides the run manager's large preview card (TogglePreviewCard(false, ...)).
  static std::function<void()> HidePreviewCard;

  static void Reset();
};

class CardDragInput : public engine::Component {
 public:
  static constexpr float CARD_DRAG_DIST_THRESH = 0.5f;

  // The input in the scene, or null.
  static CardDragInput* Instance() { return _instance.get(); }

  bool FingerDown = false;
  bool CardDragging = false;
  // A targeted card drag is under way (set and cleared by the targeted drag).
  bool IsDragging = false;
  engine::Ref<engine::GameObject> CurrentHoveredCard;
  engine::Ref<engine::GameObject> CurrentDraggingCard;
  engine::Vector3 CurrentDraggingCardPos;
  float _cardDragDistThresh = CARD_DRAG_DIST_THRESH;
  float _startDragMousePosY = 0;

  ~CardDragInput() override;

  // A hand card starts its hover preview: it becomes the hovered card, and the pointer's world y
  // at its depth is remembered.
  void UpdatedHoveredCard(engine::GameObject* card);
  // The hover of that card ended (another card's hover is left alone).
  void ClearHoveredCard(engine::GameObject* card);

  // The run manager's flag of a targeted drag, set through the instance when there is one.
  static void SetIsDragging(bool on);
  static bool IsDraggingNow();
  // Hides the large preview card.
  static void HidePreviewCard();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The pointer's world y at the depth of the object, seen from the battle camera.
  float PointerWorldY(engine::GameObject* atDepthOf) const;
  void Release();

  static inline engine::Ref<CardDragInput> _instance;
  static inline bool _isDraggingNoInstance = false;
};
