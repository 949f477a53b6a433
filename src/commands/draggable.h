#pragma once
// Drag and drop on the battle board. Two components sit on the dragged scene object:
//
// - Draggable makes the object follow the pointer while a drag runs (its x and y only; its z is
//   never changed here) and tells the strategy when the drag starts, moves and ends;
// - a strategy derived from DraggableActions decides whether a drag may start and what the
//   release means. DraggableActionsReturn is the strategy of objects that only spring back.
//
// The pointer's world position is where the ray from the battle camera (the scene's main camera)
// through the pointer meets the board plane (normal (0, 0, 1), through (0, 0, -0.1)). The sides,
// whether a side accepts control and whether the board takes input come from the running battle
// (BattleContext); without one no side accepts control.
//
// At most one object is recorded as the one being dragged. Main thread only.

#include <string>

#include "engine/core/kept_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class DraggableActions;
class IDHolder;
class Player;
namespace engine {
class Camera;
}

// The strategy of one kind of drag (abstract).
class DraggableActions : public engine::Component {
 public:
  virtual void OnStartDrag() = 0;
  virtual void OnEndDrag() = 0;
  virtual void OnDraggingInUpdate() = 0;
  virtual void ReturnCardToHand() = 0;
  // The side accepts control (GameManager.CanControlThisPlayer(playerOwner)) and board
  // interaction is on. A strategy whose side is unknown may not drag.
  virtual bool CanDrag() const;
  virtual bool CanRefund() const { return false; }
  // By the object's tag: "Bottom" the local side, "Top" the remote side; any other tag logs
  // "Untagged card or summon " followed by the parent's name and answers null.
  Player* playerOwner() const;
  virtual bool DragSuccessful() = 0;
};

// An object that only springs back when released.
class DraggableActionsReturn : public DraggableActions {
 public:
  static constexpr float RETURN_SECONDS = 1.0f;

  engine::Vector3 savedPos;

  void OnStartDrag() override;
  // Back to savedPos in RETURN_SECONDS with an out-quint ease.
  void OnEndDrag() override;
  void OnDraggingInUpdate() override {}
  void ReturnCardToHand() override {}
  bool DragSuccessful() override { return true; }
};

class Draggable : public engine::Component {
 public:
  bool usePointerDisplacement = true;
  // The strategy on the same object, looked up when the component wakes.
  DraggableActions* da = nullptr;
  bool dragging = false;
  engine::Vector3 pointerDisplacement;
  float zDisplacement = 0;
  // The id holder of the object, or of its nearest parent with one (found when it starts).
  IDHolder* ID = nullptr;
  // The side that owns the object, once the owner lookup has found it.
  engine::KeptRef<Player> Owner;

  ~Draggable() override;

  // The object being dragged now, or null.
  static Draggable* IsDragging() { return _draggingThis.get(); }

  // Starts a drag when the strategy allows it (nothing otherwise).
  void StartDrag();
  // Ends the running drag of this object; nothing without one.
  void EndDrag();
  // The pointer on the board plane, seen from the battle camera; zero when the ray misses it.
  static engine::Vector3 MouseInWorldCoords();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  // Only a drag follows the pointer.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override { return dragging ? 0 : coming.frames; }

 private:
  engine::Routine FindOwner();

  static inline engine::Ref<Draggable> _draggingThis;
};
