/*
 * Builds screen parts in code: a new object goes under the given parent, Place lays it out, and
 * its graphic and behaviour are added on top. Sizes and positions are in reference units, which
 * the scaler from MakeScreenCanvas turns into pixels; CanvasPointNear goes the other way with the
 * same ratio. The scroll views come back with empty content for the caller to fill.
 */
#include "foundation/presentation/screen_widgets.h"

#include <algorithm>

#include "engine/render/render_system.h"
#include "engine/tween/tween.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

using namespace engine;

namespace screen {

const Color BUTTON_COLOR(0.25f, 0.32f, 0.45f, 1);
const Color EMPTY_PORTRAIT(0.2f, 0.2f, 0.24f, 1);

void MakeScreenCanvas(GameObject* root, int sortingOrder, bool eventSystem) {
  root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = REFERENCE;
  // Expand keeps the whole reference area visible and adds room along the other axis: a 1920 x
  // 1200 window has ratios 1.5 and 1.67, so the scale is 1.5 and the canvas is 1280 x 800 units.
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  Place(root, {0.5f, 0.5f}, {0, 0}, REFERENCE);
  // An event system that is already current is kept, so opening a second screen adds no other.
  if (eventSystem && !EventSystem::current())
    GameObject::Create("EventSystem", root->transform())->AddComponent<EventSystem>();
}

RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = RectTransform::Of(go);
  // With both anchors on one point the size delta is the actual size, whatever the parent's size.
  // The pivot is left as it was.
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Text* Label(Transform* parent, const std::string& name, float fontSize, Vector2 at, Vector2 box, TextAnchor align) {
  GameObject* go = GameObject::Create(name, parent);
  Place(go, {0.5f, 0.5f}, at, box);
  Text* t = go->AddComponent<Text>();
  t->SetFontSize(fontSize);
  t->SetAlignment(align);
  t->SetColor(Color(1, 1, 1, 1));
  // Lets a click on a button's text reach the box behind it.
  t->raycastTarget = false;
  return t;
}

Image* Box(Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size, const Color& color) {
  GameObject* go = GameObject::Create(name, parent);
  Place(go, anchor, at, size);
  Image* i = go->AddComponent<Image>();
  i->SetColor(color);
  return i;
}

Image* FacePart(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const Color& color) {
  Image* image = Box(parent, name, {0.5f, 0.5f}, at, size, color);
  image->raycastTarget = false;
  return image;
}

void SetPortrait(Image* portrait, const std::string& picture) {
  if (!portrait) return;
  portrait->SetSprite(picture);
  // The tint is set in both cases, because a portrait that was empty before would otherwise draw
  // its new picture through the dark grey.
  portrait->SetColor(picture.empty() ? EMPTY_PORTRAIT : Color(1, 1, 1, 1));
}

ScrollRect* ScrollView(Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                       const Color& color, const std::string& contentName) {
  GameObject* view = GameObject::Create(name, parent);
  Place(view, anchor, at, size);
  view->AddComponent<RectMask2D>();
  view->AddComponent<Image>()->SetColor(color);
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  GameObject* content = GameObject::Create(contentName, view->transform());
  RectTransform* rt = RectTransform::Of(content);
  // Anchored to both top corners with a zero size delta, the content takes the view's width.
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({1, 1});
  // The pivot on the top edge makes added height grow downwards while the first entry stays in
  // place.
  rt->SetPivot({0.5f, 1});
  // The height starts at zero, so something such as StackFromTop must size the content before
  // there is anything to scroll.
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  scroll->content = rt;
  return scroll;
}

ScrollRect* RowScrollView(Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                          const Color& color, float rowWidth, const std::string& rowName) {
  GameObject* view = GameObject::Create(name, parent);
  Place(view, anchor, at, size);
  view->AddComponent<RectMask2D>();
  view->AddComponent<Image>()->SetColor(color);
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  scroll->vertical = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  GameObject* row = GameObject::Create(rowName, view->transform());
  RectTransform* rt = RectTransform::Of(row);
  // The pivot and anchors share the left middle, so position zero puts the row's left edge on the
  // box's. A 900 wide row in a 600 wide box leaves 300 to scroll.
  rt->SetPivot({0, 0.5f});
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  rt->SetSizeDelta({rowWidth, size.y});
  rt->SetAnchoredPosition({0, 0});
  scroll->content = rt;
  return scroll;
}

void StackFromTop(GameObject* content, float spacing) {
  auto* layout = content->AddComponent<VerticalLayoutGroup>();
  layout->childForceExpandHeight = false;
  layout->spacing = spacing;
  // Sets the height from the children: three that count 40 each, at spacing 10, need 140 before
  // any padding.
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
}

Button* TextButton(Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                   const std::string& text, float fontSize, Text** label) {
  Image* box = Box(parent, name, anchor, at, size, BUTTON_COLOR);
  // The label gets the box's size as a fixed copy, so resizing the box later does not resize it.
  Text* t = Label(box->transform(), "Label", fontSize, {0, 0}, size);
  t->SetText(text);
  if (label) *label = t;
  return box->gameObject()->AddComponent<Button>();
}

engine::Vector2 CanvasPointNear(const engine::Vector3& screenPoint, engine::Vector2 offset, engine::Vector2 boxSize) {
  // The canvas is scaled to fit the reference size into the screen, centred.
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const float scale = std::min(w / REFERENCE.x, h / REFERENCE.y);
  // Measures from the screen's middle, then turns pixels into units: on 1920 x 1080 the scale is
  // 1.5, so x 1860 becomes (1860 - 960) / 1.5 = 600, plus the offset.
  engine::Vector2 at{(screenPoint.x - w / 2) / scale + offset.x, (screenPoint.y - h / 2) / scale + offset.y};
  // Keeps a margin of 6 units at the sides and 4 at top and bottom: a 200 x 100 box may reach 534
  // and 306 from the middle, so the 600 above becomes 534. The limits come from the reference
  // area, not from the extra room of a wider window. boxSize must be at most 1268 x 712, since
  // std::clamp needs its lower bound not above its upper one.
  const engine::Vector2 half{REFERENCE.x / 2 - boxSize.x / 2 - 6, REFERENCE.y / 2 - boxSize.y / 2 - 4};
  at.x = std::clamp(at.x, -half.x, half.x);
  at.y = std::clamp(at.y, -half.y, half.y);
  return at;
}

void FadeIn(engine::CanvasGroup* group, float secs, engine::GameObject* link) {
  if (!group) return;
  group->SetAlpha(0);
  engine::Ref<engine::CanvasGroup> ref = group;
  // Both callbacks test the reference at each step: once the group is gone, the getter reports the
  // final 1 and the setter does nothing.
  engine::tween::To([ref] { return ref ? ref->alpha() : 1.0f; },
                    [ref](float alpha) {
                      if (ref) ref->SetAlpha(alpha);
                    },
                    1.0f, secs)
      .SetLink(link);
}

}  // namespace screen
