/*
 * Builds and lays out the UI pieces that the history screens share. Creating and placing are
 * separate steps: Row gives a row its width and height, and Stack or Columns later places it by
 * child order, so the layout has to run again after rows are added, removed or hidden.
 * MakeHeroPortrait creates the two objects a HeroPortrait points to, and Load then fills or hides
 * them together.
 */
#include "ui/history/history_widgets.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"

using namespace engine;

namespace history {

Button* PlainButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
                    float fontSize) {
  return screen::TextButton(parent, name, {0.5f, 0.5f}, at, size, text, fontSize);
}

Slider* Bar(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const Color& fill) {
  Image* track = screen::Box(parent, name, {0.5f, 0.5f}, at, size, Color(0.2f, 0.22f, 0.28f, 1));
  GameObject* f = GameObject::Create("Fill", track->transform());
  RectTransform* frt = RectTransform::Of(f);
  frt->SetAnchorMin({0, 0});
  frt->SetAnchorMax({1, 1});
  frt->SetSizeDelta({0, 0});
  Image* fillImage = f->AddComponent<Image>();
  fillImage->SetColor(fill);
  fillImage->raycastTarget = false;
  Slider* s = track->gameObject()->AddComponent<Slider>();
  // The fill starts stretched over the whole track; the slider drives this rect to show its value,
  // and switching off interactable keeps the player from dragging it.
  s->fillRect = frt;
  s->interactable = false;
  s->SetValueWithoutNotify(0);
  return s;
}

Transform* ScrollList(Transform* parent, const std::string& name, Vector2 at, Vector2 size) {
  return screen::ScrollView(parent, name, {0.5f, 0.5f}, at, size, Color(1, 1, 1, 0.01f))->content->transform();
}

void Stack(Transform* content, float gap) {
  float y = 0;
  for (int i = 0; i < content->childCount(); ++i) {
    Transform* child = content->GetChild(i);
    GameObject* go = child->gameObject();
    // Rows marked for destruction can still be children here, so counting them would leave holes
    // above the new rows.
    if (go->destroying() || !go->activeSelf()) continue;
    RectTransform* rt = RectTransform::Of(go);
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, -y});
    y += rt->sizeDelta().y + gap;
  }
  RectTransform* c = RectTransform::Of(content->gameObject());
  // The gap after the last row is taken off: three rows of 23 with gap 2 sit at 0, -25 and -50 and
  // give a height of 73. An empty list would give -gap, hence the clamp to 0.
  c->SetSizeDelta({c->sizeDelta().x, std::max(0.0f, y - gap)});
}

void Columns(Transform* content, int perColumn, float columnWidth, float rowGap) {
  int n = 0;
  for (int i = 0; i < content->childCount(); ++i) {
    GameObject* go = content->GetChild(i)->gameObject();
    if (go->destroying() || !go->activeSelf()) continue;
    RectTransform* rt = RectTransform::Of(go);
    const float h = rt->sizeDelta().y;
    rt->SetPivot({0, 1});
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetSizeDelta({columnWidth - 6, h});
    // With perColumn 3, the fifth row (n = 4) lands in column 1, row 1. The offset uses this row's
    // own height, so rows line up only when they are equally high; perColumn must not be 0.
    rt->SetAnchoredPosition(
        {static_cast<float>(n / perColumn) * columnWidth, -static_cast<float>(n % perColumn) * (h + rowGap)});
    ++n;
  }
}

Image* Row(Transform* content, const std::string& name, float height, const Color& color) {
  GameObject* go = GameObject::Create(name, content);
  RectTransform* rt = RectTransform::Of(go);
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, height});
  Image* bg = go->AddComponent<Image>();
  bg->SetColor(color);
  return bg;
}

void HeroPortrait::Load(const HeroAsset* hero) {
  SetShown(hero != nullptr);
  if (!hero) return;
  portrait->SetSprite(Art::PortraitOf(*hero));
  portrait->SetColor(Color(1, 1, 1, 1));
  name->SetText(hero->Localized_Name());
}

void HeroPortrait::SetShown(bool shown) {
  portrait->gameObject()->SetActive(shown);
  name->gameObject()->SetActive(shown);
}

HeroPortrait MakeHeroPortrait(Transform* parent, const std::string& name, Vector2 at, float side) {
  HeroPortrait p;
  p.portrait = screen::Box(parent, name, {0.5f, 0.5f}, at, {side, side}, Color(0.2f, 0.22f, 0.28f, 1));
  p.portrait->raycastTarget = false;
  // For a side of 100 the label's centre is 64 below the portrait's, which leaves 2 units between
  // the picture and the 24-high label.
  p.name = screen::Label(parent, name + "Name", 16, {at.x, at.y - side / 2 - 14}, {side + 60, 24});
  return p;
}

}  // namespace history
