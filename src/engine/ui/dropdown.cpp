/*
 * Keeps a chosen index into a list of options and builds the pop-up for choosing another from
 * plain UI objects each time it opens. A left click leads to Show, which hangs a full-size blocker
 * and a list of item buttons under the root canvas. An item's click goes through SetValue to Set,
 * which updates the caption and raises the change event, and then to Hide. The reference to the
 * list object doubles as the open or closed state.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// One below the list's order, so within their shared sorting layer the list draws over the blocker
// and meets the pointer first.
constexpr int kBlockerOrder = 29999;
constexpr int kListOrder = 30000;

RectTransform* Stretch(GameObject* go) {
  RectTransform* rt = RectTransform::Of(go);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

Canvas* OverridingCanvas(GameObject* go, const Canvas* like, int order) {
  Canvas* c = go->AddComponent<Canvas>();
  c->SetOverrideSorting(true);
  // The layer comes from the sorting canvas because a nested canvas that does not override sorting
  // has a layer name of its own that is not in effect.
  c->SetSortingLayerName(like->sortingCanvas()->sortingLayerName());
  c->SetSortingOrder(order);
  return c;
}
}  // namespace

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, ""});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

// Resets the choice to 0 without raising onValueChanged.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get())
    caption->SetText(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].text : "");
}

// Clamps the index: with 3 options, 7 becomes 2 and -1 becomes 0; with none it is 0. An unchanged
// index raises no event, but the caption is still refreshed since the option's text may differ.
void Dropdown::Set(int v, bool notify) {
  int n = static_cast<int>(options.size());
  int next = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  if (next == value_) {
    RefreshShownValue();
    return;
  }
  value_ = next;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

std::vector<GameObject*> Dropdown::items() const {
  std::vector<GameObject*> out;
  for (const auto& r : items_)
    if (GameObject* go = r.get(); go && !go->destroying()) out.push_back(go);
  return out;
}

void Dropdown::Show() {
  if (IsExpanded() || !IsActive() || !IsInteractable()) return;
  Canvas* own = GetComponentInParent<Canvas>();
  if (!own) return;
  Canvas* root = own->rootCanvas();
  Transform* rootT = root->transform();
  // The listeners sit on objects outside this dropdown's subtree, so they hold a Ref and test it
  // instead of using a bare this.
  Ref<Dropdown> self(this);

  // Behind the list and above everything else: a click anywhere but the list closes it.
  GameObject* blocker = GameObject::Create("Blocker", rootT);
  Stretch(blocker);
  OverridingCanvas(blocker, own, kBlockerOrder);
  blocker->AddComponent<Image>()->SetColor(Color::clear());
  blocker->AddComponent<Button>()->onClick.AddListener([self] {
    if (Dropdown* d = self.get()) d->Hide();
  });
  blocker_ = blocker;

  // The list hangs below the dropdown, as wide as it.
  auto* myRt = GetComponent<RectTransform>();
  auto corners = myRt->GetWorldCorners();
  // Measured in the root's local space, so the list's width is in canvas units.
  Vector3 lowerLeft = rootT->InverseTransformPoint(corners[0]);
  Vector3 lowerRight = rootT->InverseTransformPoint(corners[3]);
  GameObject* list = GameObject::Create("Dropdown List", rootT);
  auto* listRt = RectTransform::Of(list);
  listRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // A top-left pivot makes the list grow downwards from the dropdown's lower-left corner; 4
  // options of height 30 give 120.
  listRt->SetPivot({0, 1});
  listRt->SetSizeDelta({lowerRight.x - lowerLeft.x, itemHeight * static_cast<float>(options.size())});
  listRt->SetAnchoredPosition({lowerLeft.x, lowerLeft.y});
  OverridingCanvas(list, own, kListOrder);
  list->AddComponent<Image>()->SetColor(listColor);
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->childForceExpandHeight = false;
  list_ = list;

  items_.clear();
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i].text, list->transform());
    RectTransform::Of(item);
    item->AddComponent<LayoutElement>()->SetPreferredHeight(itemHeight);
    auto* bg = item->AddComponent<Image>();
    if (i == value_) bg->SetColor({0.85f, 0.85f, 0.85f, 1});
    auto* button = item->AddComponent<Button>();
    button->targetGraphic = bg;
    button->onClick.AddListener([self, i] {
      if (Dropdown* d = self.get()) {
        // Change handlers run while the list is still open.
        d->SetValue(i);
        d->Hide();
      }
    });
    GameObject* label = GameObject::Create("Item Label", item->transform());
    RectTransform* lrt = Stretch(label);
    lrt->SetOffsetMin({10, 0});
    auto* text = label->AddComponent<Text>();
    text->SetText(options[i].text);
    text->SetFontSize(itemFontSize);
    text->SetFont(itemFont);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetColor(itemTextColor);
    text->raycastTarget = false;
    items_.push_back(item);
  }
}

void Dropdown::Hide() {
  if (GameObject* l = list_.get()) Destroy(l);
  if (GameObject* b = blocker_.get()) Destroy(b);
  // Cleared at once, so IsExpanded() is false on return and Show can build a new list.
  list_ = nullptr;
  blocker_ = nullptr;
  items_.clear();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The pop-up hangs under the root canvas, so disabling this object alone would leave it on
  // screen.
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  Show();
}

}  // namespace engine
