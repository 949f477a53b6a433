// The run manager's battle pointer input: the ground-click effect and sound, and the card drag
// input and damage-preview updater that it carries on its own object.

#include <exception>

#include "battle/battle_queue.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/preview_damage_updater.h"
#include "campaign/battle/turn_sequences_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/draggable.h"
#include "commands/draggable_hand_input.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/world/camera.h"
#include "foundation/log/game_log.h"

void GameManager_Gauntlet::InstallBattlePointerInput() {
  EnsureCardDragInput();
  if (!engine::GameObject::FindObjectOfType<PreviewDamageUpdater>(true))
    gameObject()->AddComponent<PreviewDamageUpdater>();
}

void GameManager_Gauntlet::EnsureCardDragInput() {
  // One input per scene: a scene that already carries one keeps it, since two would start every
  // drag twice.
  if (!CardDragInput::Instance()) gameObject()->AddComponent<CardDragInput>();
  _pointerInputInstalled = true;
}

void GameManager_Gauntlet::EnsureCastQueue() {
  // Without a cast queue every delayed cast would stay held for good.
  if (!_battleQueue) _battleQueue = gameObject()->GetComponent<BattleQueue>();
  if (!_battleQueue && !engine::GameObject::FindObjectOfType<BattleQueue>(true))
    _battleQueue = gameObject()->AddComponent<BattleQueue>();
}

void GameManager_Gauntlet::UpdatedHoveredCard(engine::GameObject* card) {
  CurrentHoveredCard = card;
  if (CardDragInput* input = CardDragInput::Instance()) {
    input->UpdatedHoveredCard(card);
    _startDragMousePosY = input->_startDragMousePosY;
  }
}

void GameManager_Gauntlet::UpdateGroundClick() {
  if (!engine::Input::GetMouseButtonDown(0) || !_gm || !_gm->InBattle || _gm->GamePaused) return;
  engine::Camera* cam = MainCamera ? MainCamera : engine::Camera::main();
  if (cam) {
    engine::RaycastHit hit;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
    if (engine::Physics::Raycast(ray, hit, GROUND_RAY_DISTANCE, engine::LayerMask::GetMask({GROUND_LAYER})) &&
        !_fxClickPool.empty()) {
      if (_fxClickPoolIndex < 0 || _fxClickPoolIndex >= static_cast<int>(_fxClickPool.size())) _fxClickPoolIndex = 0;
      if (engine::GameObject* fx = _fxClickPool[_fxClickPoolIndex]) {
        fx->SetActive(true);
        fx->transform()->SetPosition(hit.point);
      }
      if (++_fxClickPoolIndex >= static_cast<int>(_fxClickPool.size())) _fxClickPoolIndex = 0;
    }
  }
  // The sound is the tap's, hit or not.
  engine::Audio::PlayOneShot(GROUND_CLICK_SOUND);
}

uint64_t GameManager_Gauntlet::QuietFrames(const engine::FrameSpan& coming) const {
  if (!_pointerInputInstalled || engine::Input::GetMouseButtonDown(0)) return 0;
  if (const CardDragInput* input = CardDragInput::Instance()) {
    const bool same = FingerDown == input->FingerDown && CardDragging == input->CardDragging &&
                      CurrentHoveredCard == input->CurrentHoveredCard.get() &&
                      CurrentDraggingCard == input->CurrentDraggingCard.get() &&
                      CurrentDraggingCardPos == input->CurrentDraggingCardPos && IsDragging == input->IsDragging;
    if (!same) return 0;
  }
  return coming.frames;
}

void GameManager_Gauntlet::Update() {
  // The drag input and the revive handlers are there from the run manager's first frame, however
  // it was activated.
  if (!_pointerInputInstalled) {
    EnsureCardDragInput();
    SubscribeReviveHandlers();
  }
  UpdateGroundClick();
  // The drag itself runs in the card drag input; its state is the run manager's to read.
  if (CardDragInput* input = CardDragInput::Instance()) {
    FingerDown = input->FingerDown;
    CardDragging = input->CardDragging;
    CurrentHoveredCard = input->CurrentHoveredCard.get();
    CurrentDraggingCard = input->CurrentDraggingCard.get();
    CurrentDraggingCardPos = input->CurrentDraggingCardPos;
    IsDragging = input->IsDragging;
  }
}
