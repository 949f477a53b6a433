#pragma once
// The per-frame pointer handling that starts and ends the drag of a card in the local side's
// hand. It belongs to the run manager; until the run manager carries it, it is a component of
// its own that the run manager's object (or a test) holds.
//
// A hovered card is pulled out of the hand by an upward pull of the pointer: while the primary
// button is held in battle, once the pointer's world y (at the depth of the hovered card, as the
// battle camera sees it) rises more than _cardDragDistThresh above where it was when the hover
// began, the card's Draggable (on the card or among its children) starts. Sideways and downward
// pulls never start a drag, and none starts outside a battle or for a card that has left its
// hand (one being cast, waiting for its cast or in flight), which would be cast a second time. Releasing the button
// ends that drag, clears the flags and stops the hover preview of every card in the hands of the local side's heroes.
// Failures inside starting and ending a drag are logged and swallowed, and the flags are cleared on release in every
// case.

#include "engine/core/math.h"
#include "engine/core/object.h"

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
  // Hides the run's large preview card.
  static void HidePreviewCard();

 protected:
  void Awake() override;
  void Update() override;
  // Quiet while no button is held or let go.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void OnDestroy() override;

 private:
  // The pointer's world y at the depth of the object, seen from the battle camera.
  float PointerWorldY(engine::GameObject* atDepthOf) const;
  void Release();

  static inline engine::Ref<CardDragInput> _instance;
  static inline bool _isDraggingNoInstance = false;
};
