/*
 * Moves a board object with the pointer for the length of one drag. StartDrag asks the strategy on
 * the same object for leave and records the pointer's offset from the object, Update applies that
 * offset again on each frame, and EndDrag passes the release to the strategy. Update and EndDrag
 * do nothing unless a StartDrag has succeeded. The owner lookup runs beside this as a coroutine,
 * and CanDrag does not wait for it: it reads the side from the object's tag.
 */
#include "commands/draggable.h"

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "engine/core/routine.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/world/camera.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"

// ---- DraggableActions ----

bool DraggableActions::CanDrag() const {
  Player* side = playerOwner();
  GameManager* manager = BattleContext::Manager();
  BoardManager* board = BattleContext::Board();
  return side && manager && manager->CanControlThisPlayer(side) && board && board->BoardInteractionON;
}

Player* DraggableActions::playerOwner() const {
  const std::string& tag = gameObject()->tag;
  // A substring match, so a longer tag that contains "Bottom" counts too; a tag with both words
  // goes to the local side because this test comes first.
  if (tag.find("Bottom") != std::string::npos) return BattleContext::LocalSide();
  if (tag.find("Top") != std::string::npos) return BattleContext::RemoteSide();
  engine::Transform* parent = transform()->parent();
  GameLog::Error("Untagged card or summon " + (parent ? parent->gameObject()->name : std::string()));
  return nullptr;
}

// ---- DraggableActionsReturn ----

void DraggableActionsReturn::OnStartDrag() { savedPos = transform()->position(); }

void DraggableActionsReturn::OnEndDrag() {
  engine::tween::Move(transform(), savedPos, RETURN_SECONDS).SetEase(engine::Ease::OutQuint);
}

// ---- Draggable ----

Draggable::~Draggable() {
  // The record is shared by all draggables, so it is cleared only when it names this one; another
  // object's running drag keeps its record.
  if (_draggingThis == engine::Ref<Draggable>(this)) _draggingThis = nullptr;
}

void Draggable::Awake() { da = GetComponent<DraggableActions>(); }

void Draggable::Start() { StartCoroutine(FindOwner()); }

engine::Routine Draggable::FindOwner() {
  ID = GetComponent<IDHolder>();
  if (!ID) ID = GetComponentInParent<IDHolder>();
  if (!ID) {
    GameLog::Error("ID is NULL");
    co_return;
  }
  // The id or the owner may not be set yet when the component starts, so the lookup is repeated at
  // the end of each frame until it succeeds. A HeroVisual on the object decides first; an id of -1
  // is not looked up.
  while (!Owner) {
    if (HeroVisual* hero = GetComponent<HeroVisual>()) {
      Owner = hero->Owner();
    } else if (ID && ID->UniqueID() != -1) {
      std::shared_ptr<CardLogic> card = CardLogic::Get(ID->UniqueID());
      Owner = card ? card->Player : nullptr;
    }
    if (Owner) break;
    co_await engine::EndOfFrame{};
    // The holder may have gone with a card token handed back to its pool.
    if (!ID) {
      ID = GetComponent<IDHolder>();
      if (!ID) ID = GetComponentInParent<IDHolder>();
      if (!ID) co_return;
    }
  }
}

void Draggable::StartDrag() {
  if (!da) da = GetComponent<DraggableActions>();
  if (!da || !da->CanDrag()) return;
  dragging = true;
  _draggingThis = this;
  da->OnStartDrag();
  engine::Camera* cam = engine::Camera::main();
  zDisplacement = transform()->position().z - (cam ? cam->transform()->position().z : 0.0f);
  // Keeps the grabbed point under the pointer: with the pointer at x 2.5 and the object at x 2.0
  // the offset is 0.5, and Update subtracts it, so the object does not jump at the start.
  pointerDisplacement =
      usePointerDisplacement ? MouseInWorldCoords() - transform()->position() : engine::Vector3::zero();
}

void Draggable::Update() {
  if (!dragging) return;
  engine::Vector3 mouse = MouseInWorldCoords();
  engine::Vector3 p = transform()->position();
  transform()->SetPosition({mouse.x - pointerDisplacement.x, mouse.y - pointerDisplacement.y, p.z});
  if (da) da->OnDraggingInUpdate();
}

void Draggable::EndDrag() {
  if (!dragging) return;
  // Cleared before the strategy runs, so code called from OnEndDrag already sees IsDragging()
  // answer null, while this object's own flag is still true.
  _draggingThis = nullptr;
  // A strategy that fails at the release still ends the drag, or the object would follow the
  // pointer for ever.
  try {
    if (da) da->OnEndDrag();
  } catch (...) {
    dragging = false;
    throw;
  }
  dragging = false;
}

engine::Vector3 Draggable::MouseInWorldCoords() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return engine::Vector3::zero();
  engine::Vector3 screen = engine::Input::mousePosition();
  engine::Ray ray = cam->ScreenPointToRay(screen);
  const engine::Vector3 normal = engine::Vector3::forward();
  const engine::Vector3 onPlane{0, 0, -0.1f};
  float denom = engine::Vector3::Dot(ray.direction, normal);
  // A ray almost parallel to the plane would divide by nearly zero.
  if (denom > -1e-6f && denom < 1e-6f) return engine::Vector3::zero();
  // With the camera at z -10 looking straight along (0, 0, 1), t is (-0.1 + 10) / 1 = 9.9. A
  // negative t means that the plane lies behind the ray's origin.
  float t = engine::Vector3::Dot(onPlane - ray.origin, normal) / denom;
  if (t < 0) return engine::Vector3::zero();
  return ray.GetPoint(t);
}
