#include "commands/draggable_hand_input.h"

#include <algorithm>
#include <exception>

#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "commands/draggable.h"
#include "engine/input/input.h"
#include "engine/world/camera.h"
#include "foundation/log/game_log.h"

namespace {
// Stops the hover preview of every card in the hands of the local side's heroes.
void StopLocalHandPreviews() {
  for (HeroVisual* hero : BattleContext::LocalHeroes()) {
    if (!hero->handVis) continue;
    for (engine::GameObject* card : hero->handVis->CardsInHand)
      if (HoverPreview* preview = card ? card->GetComponentInChildren<HoverPreview>(true) : nullptr)
        preview->StopThisPreview();
  }
}

// The card has left its hand (it is being cast, waits for its cast or is on its way to its
// pile), though it may still stand in front of the hand, over the card that took its place, and
// take the pointer there. A card of no hand is judged by its drag alone.
bool LeftItsHand(engine::GameObject* card) {
  auto* cast = card->GetComponentInChildren<CastDelay>(true);
  HandVisual* hand = cast ? cast->handVis : nullptr;
  if (!hand) hand = card->GetComponentInParent<HandVisual>();
  if (!hand) return false;
  const auto& row = hand->CardsInHand;
  return std::find(row.begin(), row.end(), card) == row.end();
}

// The card's drag that is switched on: a token carries one per kind of card and uses one.
Draggable* DraggableOf(engine::GameObject* card) {
  if (!card) return nullptr;
  for (Draggable* d : card->GetComponentsInChildren<Draggable>())
    if (d->enabled()) return d;
  return nullptr;
}

template <class F>
void Swallowing(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    GameLog::Warning(std::string(what) + ": " + e.what());
  } catch (...) {
    GameLog::Warning(std::string(what) + ": unknown failure");
  }
}
}  // namespace

CardDragInput::~CardDragInput() {
  if (_instance == engine::Ref<CardDragInput>(this)) _instance = nullptr;
}

void CardDragInput::Awake() { _instance = this; }

void CardDragInput::OnDestroy() {
  if (_instance == engine::Ref<CardDragInput>(this)) _instance = nullptr;
}

void CardDragInput::SetIsDragging(bool on) {
  if (CardDragInput* input = Instance()) input->IsDragging = on;
  else _isDraggingNoInstance = on;
}

bool CardDragInput::IsDraggingNow() {
  if (CardDragInput* input = Instance()) return input->IsDragging;
  return _isDraggingNoInstance;
}

void CardDragInput::HidePreviewCard() { BattleRunHooks::Current().TogglePreviewCard(false, false, true); }

float CardDragInput::PointerWorldY(engine::GameObject* atDepthOf) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !atDepthOf) return 0;
  float depth = cam->WorldToScreenPoint(atDepthOf->transform()->position()).z;
  engine::Vector3 mouse = engine::Input::mousePosition();
  return cam->ScreenToWorldPoint({mouse.x, mouse.y, depth}).y;
}

void CardDragInput::UpdatedHoveredCard(engine::GameObject* card) {
  CurrentHoveredCard = card;
  if (card) _startDragMousePosY = PointerWorldY(card);
}

void CardDragInput::ClearHoveredCard(engine::GameObject* card) {
  if (CurrentHoveredCard.get() == card) CurrentHoveredCard = nullptr;
}

uint64_t CardDragInput::QuietFrames(const engine::FrameSpan& coming) const {
  return engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0) ? 0 : coming.frames;
}

void CardDragInput::Update() {
  if (engine::Input::GetMouseButton(0) && BattleContext::InBattle()) {
    FingerDown = true;
    if (engine::GameObject* card = CurrentHoveredCard.get()) {
      float y = PointerWorldY(card);
      // Only an upward pull of more than the threshold counts.
      // Only a card still in a hand is pulled out: a card on its way to be cast is not cast twice.
      if (y - _startDragMousePosY > _cardDragDistThresh && !CardDragging && !LeftItsHand(card)) {
        CardDragging = true;
        CurrentDraggingCard = card;
        CurrentDraggingCardPos = card->transform()->position();
        Swallowing("Starting a card drag failed", [&] {
          if (Draggable* d = DraggableOf(card)) d->StartDrag();
        });
      }
    }
  }
  if (engine::Input::GetMouseButtonUp(0)) Release();
}

void CardDragInput::Release() {
  if (CardDragging)
    Swallowing("Ending a card drag failed", [&] {
      if (Draggable* d = DraggableOf(CurrentDraggingCard.get())) d->EndDrag();
    });
  FingerDown = false;
  CardDragging = false;
  CurrentDraggingCard = nullptr;
  CurrentHoveredCard = nullptr;
  Swallowing("Stopping the hand previews failed", [] { StopLocalHandPreviews(); });
}
