/*
 * Carries a tile through a drag and finds the tagged object under the pointer. Begin stores the
 * parent, the sibling index and the anchored position that End uses to put the tile back, so each
 * Begin needs its End on the same tile, with calls to Move between them. The entry_details
 * functions pass a record to the shell's panel, and do nothing when there is no shell or no panel.
 */
#include "ui/collection/entry_drag.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/details/item_details_panel.h"
#include "ui/shell/ui_controller.h"

using engine::GameObject;
using engine::Transform;

namespace {

// The tile stops (or starts again) taking the pointer, so that what lies under it can be found.
void BlockRays(GameObject* tile, bool on) {
  // The group covers the tile's children as well, so one switch is enough; it stays on the tile
  // and serves later drags.
  auto* group = tile->GetComponent<engine::CanvasGroup>();
  if (!group) group = tile->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = on;
}

}  // namespace

void EntryDrag::Begin(GameObject* tile, const std::string& assetName, float scale, int levelsUp) {
  Transform* parent = tile->transform()->parent();
  BlockRays(tile, false);
  // Parent, index and place must be read before SetParent below changes them.
  oldParent = parent ? parent->gameObject() : nullptr;
  childIndex = tile->transform()->GetSiblingIndex();
  if (engine::RectTransform* rt = engine::RectTransform::Of(tile)) place = rt->anchoredPosition();
  dragging = true;
  Transform* above = parent;
  // Counting starts at 1 because the parent is already one level up: with levelsUp 4 the loop
  // climbs three more levels, or stops earlier at the root.
  for (int i = 1; i < levelsUp && above && above->parent(); ++i) above = above->parent();
  // The true keeps the world position, so the tile does not jump when it changes parents.
  if (above && above != parent) tile->transform()->SetParent(above, true);
  if (parent) {
    // As high as the tile is wide, so that the list keeps its place for it.
    GameObject* temp = GameObject::Create("temp " + assetName, parent);
    temp->transform()->SetSiblingIndex(childIndex);
    auto* layout = temp->AddComponent<engine::LayoutElement>();
    const float w = engine::LayoutUtility::GetPreferredWidth(engine::RectTransform::Of(tile));
    layout->SetPreferredWidth(w);
    // The minimum equals the preferred size, so that a crowded layout cannot squeeze the gap.
    layout->SetMinWidth(w);
    layout->SetPreferredHeight(w);
    layout->SetMinHeight(w);
    tempGO = temp;
  }
  if (scale > 0) tile->transform()->SetLocalScale({scale, scale, scale});
}

void EntryDrag::Move(GameObject* tile, const engine::PointerEventData& e) {
  // A screen canvas's world space is the screen's pixels.
  engine::Vector3 at = tile->transform()->position();
  tile->transform()->SetPosition({at.x + e.delta.x, at.y + e.delta.y, at.z});
}

void EntryDrag::End(GameObject* tile) {
  if (GameObject* temp = tempGO.get()) engine::Destroy(temp);
  tempGO = nullptr;
  // Without an old parent the tile is not moved, but it still takes the pointer again below.
  if (GameObject* parent = oldParent.get()) {
    // The parent comes first, since the sibling index counts among that parent's children and the
    // stored place is relative to it.
    tile->transform()->SetParent(parent->transform(), false);
    tile->transform()->SetSiblingIndex(childIndex);
    // A list that places its tiles itself (no layout group) gets the tile back where it stood.
    if (engine::RectTransform* rt = engine::RectTransform::Of(tile)) rt->SetAnchoredPosition(place);
  }
  BlockRays(tile, true);
  dragging = false;
}

engine::Image* EntryPicture(Transform* parent, const char* name, engine::Vector2 at, float size,
                            const engine::Color& color) {
  engine::Image* i = screen::Box(parent, name, {0.5f, 0.5f}, at, {size, size}, color);
  i->raycastTarget = false;
  i->SetPreserveAspect(true);
  return i;
}

GameObject* DropTargetTagged(const engine::PointerEventData& e, std::initializer_list<const char*> tags) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return nullptr;
  // The tags form the outer loop, so an earlier tag wins over a nearer hit: with the tags A and B,
  // an object tagged A is returned even when one tagged B lies above it.
  for (const char* tag : tags)
    for (const engine::RaycastResult& hit : events->RaycastAll(e.position))
      if (GameObject* go = hit.gameObject.get(); go && go->CompareTag(tag)) return go;
  return nullptr;
}

namespace entry_details {

namespace {
UIItemDetails* Panel() {
  UIController* shell = UIController::Instance();
  return shell ? shell->ItemDetails() : nullptr;
}
}  // namespace

void ShowArtifact(const std::shared_ptr<ArtifactAsset>& artifact) {
  if (UIItemDetails* p = Panel()) p->Show(artifact);
}

void ShowCard(const std::shared_ptr<CardAsset>& card) {
  if (UIItemDetails* p = Panel()) p->Show(card, false, nullptr);
}

void ShowHero(const std::shared_ptr<HeroAsset>& hero) {
  if (UIItemDetails* p = Panel()) p->Show(hero, false);
}

void ShowMonster(const std::shared_ptr<HeroAsset>& monster) {
  if (UIItemDetails* p = Panel()) p->ShowMonster(monster);
}

void ShowRune(const std::shared_ptr<RuneAsset>& rune) {
  if (UIItemDetails* p = Panel()) p->Show(rune);
}

}  // namespace entry_details
