#include "ui/history/unlock_progress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "ui/history/history_widgets.h"
#include "ui/details/item_details_panel.h"
#include "ui/history/run_report_pages.h"

using namespace engine;

namespace {
constexpr float ENTRY_W = 84;
const Color DARK(0.35f, 0.35f, 0.35f, 1);
}  // namespace

// ---------------------------------------------------------------- a milestone

UIUnlockProgressEntry* UIUnlockProgressEntry::Create(Transform* parent, UIUnlockProgress* track) {
  GameObject* go = GameObject::Create("Milestone", parent);
  screen::Place(go, {0, 0.5f}, {0, 0}, {ENTRY_W, 44});
  UIUnlockProgressEntry* e = go->AddComponent<UIUnlockProgressEntry>();
  e->_progress = track;
  e->_percentLbl = screen::Label(go->transform(), "Mark", 14, {0, 11}, {ENTRY_W, 20});
  GameObject* awards = GameObject::Create("Awards", go->transform());
  screen::Place(awards, {0.5f, 0.5f}, {0, -11}, {ENTRY_W, 20});
  e->_award1 = screen::Box(awards->transform(), "Award1", {0.5f, 0.5f}, {-11, 0}, {20, 20}, DARK);
  e->_award2 = screen::Box(awards->transform(), "Award2", {0.5f, 0.5f}, {11, 0}, {20, 20}, DARK);
  e->_hideObjects = {awards};
  history::OnClick(e->_award1->gameObject()->AddComponent<Button>(), e, &UIUnlockProgressEntry::OnAward1_Clicked);
  history::OnClick(e->_award2->gameObject()->AddComponent<Button>(), e, &UIUnlockProgressEntry::OnAward2_Clicked);
  return e;
}

void UIUnlockProgressEntry::Load(int percent, bool isLevel) {
  _item1 = _item2 = nullptr;
  _award1->sprite.clear();
  _award2->sprite.clear();
  _percentLbl->SetText(isLevel ? Format("<size=70%>Lv.</size> {0}", percent) : Format("{0}%", percent));
  gameObject()->name = _percentLbl->text();
  _award1->gameObject()->SetActive(false);
  _award2->gameObject()->SetActive(false);
}

void UIUnlockProgressEntry::Darken() {
  _bright = false;
  _award1->SetColor(DARK);
  _award2->SetColor(DARK);
}

void UIUnlockProgressEntry::Brighten() {
  _bright = true;
  _award1->SetColor(Color(1, 1, 1, 1));
  _award2->SetColor(Color(1, 1, 1, 1));
}

void UIUnlockProgressEntry::Hide() {
  for (GameObject* go : _hideObjects) go->SetActive(false);
}

void UIUnlockProgressEntry::Show() {
  for (GameObject* go : _hideObjects) go->SetActive(true);
}

void UIUnlockProgressEntry::AddAward(const std::shared_ptr<CardAsset>& card) {
  if (!card) return;
  SetAward(Art::CardPictureOf(*card), card);
  Show();
}

void UIUnlockProgressEntry::AddAward(const std::shared_ptr<ArtifactAsset>& artifact) {
  if (!artifact) return;
  // The art map's picture under the artifact's name, as a consumable's; else its skin's own.
  SetAward(Art::CardPicture(artifact->name).value_or(artifact->Image()), artifact);
  Show();
}

void UIUnlockProgressEntry::AddAward(const std::shared_ptr<HeroAsset>& hero) {
  if (!hero) return;
  SetAward(Art::PortraitOf(*hero), hero);
  Show();
}

void UIUnlockProgressEntry::SetAward(const std::string& sprite, std::shared_ptr<Asset> award) {
  // Two places: a third award is dropped.
  if (!_item1) {
    _award1->sprite = sprite;
    _item1 = std::move(award);
  } else if (!_item2) {
    _award2->sprite = sprite;
    _item2 = std::move(award);
  }
  _award1->gameObject()->SetActive(_item1 != nullptr);
  _award2->gameObject()->SetActive(_item2 != nullptr);
}

void UIUnlockProgressEntry::ShowDetails(const std::shared_ptr<Asset>& award) {
  UIUnlockProgress* track = _progress.get();
  UIItemDetails* details = award && track ? track->Details() : nullptr;
  if (!details) return;
  if (auto artifact = std::dynamic_pointer_cast<ArtifactAsset>(award)) details->Show(artifact, nullptr);
  else if (auto card = std::dynamic_pointer_cast<CardAsset>(award)) details->Show(card, false, nullptr);
  else if (auto hero = std::dynamic_pointer_cast<HeroAsset>(award)) details->Show(hero, false);
}

// ---------------------------------------------------------------- the track

UIItemDetails* UIUnlockProgress::Details() {
  if (!_details) {
    Transform* top = transform();
    while (top->parent()) top = top->parent();
    _details = UIItemDetails::Create(top);
    // A screen drawn above the panel's own place (the game-over screen) would hide it: the panel
    // then sorts just above that screen.
    const Canvas* screen = GetComponentInParent<Canvas>();
    Canvas* panel = _details->GetComponent<Canvas>();
    if (screen && panel && screen->effectiveOrder() >= panel->sortingOrder())
      panel->SetSortingOrder(screen->effectiveOrder() + 1);
  }
  return _details.get();
}

UIUnlockProgress* UIUnlockProgress::Create(Transform* parent, const std::string& name, Vector2 at, Vector2 size) {
  GameObject* view = GameObject::Create(name, parent);
  screen::Place(view, {0.5f, 0.5f}, at, size);
  view->AddComponent<RectMask2D>();
  view->AddComponent<Image>()->SetColor(Color(0.09f, 0.1f, 0.14f, 1));
  UIUnlockProgress* t = view->AddComponent<UIUnlockProgress>();
  t->_scrollView = view->AddComponent<ScrollRect>();
  t->_scrollView->vertical = false;
  t->_scrollView->movementType = ScrollRect::MovementType::Clamped;
  GameObject* content = GameObject::Create("Content", view->transform());
  RectTransform* rt = RectTransform::Of(content);
  rt->anchorMin = {0, 0};
  rt->anchorMax = {0, 1};
  rt->pivot = {0, 0.5f};
  rt->sizeDelta = {size.x, 0};
  t->_scrollView->content = rt;
  t->_content = content->transform();
  t->_contentWidth = size.x;
  // The gained bar behind, the start bar over it on a clear track.
  t->_sliderBG = history::Bar(t->_content, "Gained", {0, 0}, {size.x, 6}, Color(0.55f, 0.42f, 0.16f, 1));
  t->_slider = history::Bar(t->_content, "Start", {0, 0}, {size.x, 6}, Color(0.95f, 0.78f, 0.3f, 1));
  t->_slider->GetComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  for (Slider* s : {t->_sliderBG, t->_slider}) {
    RectTransform* srt = RectTransform::Of(s->gameObject());
    srt->anchorMin = {0, 0.5f};
    srt->anchorMax = {0, 0.5f};
    srt->pivot = {0, 0.5f};
    srt->SetAnchoredPosition({0, 0});
  }
  return t;
}

float UIUnlockProgress::Maximum() const {
  switch (_kind) {
    case Kind::Province: return 53;
    case Kind::Mastery: return 135;
    case Kind::Hero: break;
  }
  return 10;
}

float UIUnlockProgress::Scale() const {
  switch (_kind) {
    case Kind::Province: return 100;
    case Kind::Mastery: return 130;
    case Kind::Hero: break;
  }
  return 1;
}

void UIUnlockProgress::MakeEntries(int count, int first, int step, bool isLevel) {
  for (auto& [key, entry] : _unlocks)
    if (entry) Destroy(entry->gameObject());
  _unlocks.clear();
  _contentWidth = std::max(_contentWidth, count * ENTRY_W + ENTRY_W);
  RectTransform* crt = RectTransform::Of(_content->gameObject());
  crt->sizeDelta = {_contentWidth, 0};
  // The bar runs between the first and the last entry's middles so that a mark stands at its value.
  const float barWidth = _contentWidth - ENTRY_W;
  for (Slider* s : {_sliderBG, _slider}) {
    RectTransform::Of(s->gameObject())->sizeDelta = {barWidth, 6};
    RectTransform::Of(s->gameObject())->SetAnchoredPosition({ENTRY_W / 2, 0});
  }
  for (int i = 0; i < count; ++i) {
    const int key = first + i * step;
    UIUnlockProgressEntry* e = UIUnlockProgressEntry::Create(_content, this);
    e->Load(key, isLevel);
    e->Darken();
    e->Hide();
    RectTransform::Of(e->gameObject())->SetAnchoredPosition({ENTRY_W / 2 + key / Maximum() * barWidth, 0});
    _unlocks[key] = e;
  }
}

void UIUnlockProgress::LoadProvince(std::shared_ptr<ProvinceUnlocksAsset> unlocks, Province province,
                                    UIRunHistorySummary* owner) {
  _province = std::move(unlocks);
  _owner = owner;
  _kind = province == Province::None ? Kind::Mastery : Kind::Province;
  if (_kind == Kind::Province) MakeEntries(PROVINCE_LEVELS, 5, 5, false);
  else MakeEntries(MASTERY_LEVELS, 4, 3, true);
  if (!_province) return;
  // An unlock stands at the milestone of its percent (province) or level (mastery).
  auto place = [&](const ProvinceUnlocksAsset::ArtifactEntry& u) {
    const int key = _kind == Kind::Province ? static_cast<int>(std::lround(u.Percent() * 100)) : u.Level();
    auto found = _unlocks.find(key);
    std::shared_ptr<ArtifactAsset> artifact = u.Artifact();
    if (found == _unlocks.end() || !found->second || !artifact) return;
    if (std::shared_ptr<CardAsset> card = artifact->ActiveCard.get()) found->second->AddAward(card);
    else found->second->AddAward(artifact);
  };
  for (const auto& u : _province->Artifact_Unlocks()) place(u);
  for (const auto& u : _province->Ability_Unlocks()) place(u);
}

void UIUnlockProgress::LoadHero(const std::shared_ptr<HeroAsset>&, UIRunHistorySummary* owner) {
  _province = nullptr;
  _owner = owner;
  _kind = Kind::Hero;
  MakeEntries(HERO_LEVELS, 1, 1, true);
}

void UIUnlockProgress::UpdateProgress(float start, float end) {
  _start = start;
  _end = end;
}

void UIUnlockProgress::OnEnable() { StartCoroutine(Refresh()); }

void UIUnlockProgress::LateUpdate() { ShowEntriesInView(); }

void UIUnlockProgress::ShowEntriesInView() {
  const float view = RectTransform::Of(gameObject())->sizeDelta.x;
  const float offset = RectTransform::Of(_content->gameObject())->anchoredPosition().x;
  for (auto& [key, entry] : _unlocks) {
    if (!entry) continue;
    const float left = RectTransform::Of(entry->gameObject())->anchoredPosition().x - ENTRY_W / 2 + offset;
    const bool inside = left >= -0.5f && left + ENTRY_W <= view + 0.5f;
    if (entry->gameObject()->activeSelf() != inside) entry->gameObject()->SetActive(inside);
  }
}

void UIUnlockProgress::Reach(float v) {
  const float scaled = v * Scale();
  _sliderBG->SetValueWithoutNotify(scaled);
  const int key = _kind == Kind::Hero ? static_cast<int>(std::floor(scaled)) : static_cast<int>(std::lround(scaled));
  auto found = _unlocks.find(key);
  if (found == _unlocks.end() || !found->second || _start == _end) return;
  UIUnlockProgressEntry* entry = found->second.get();
  entry->Brighten();
  if (UIRunHistorySummary* owner = _owner.get(); owner && key > _start * Scale()) {
    owner->AddFanFare(entry->Item1());
    owner->AddFanFare(entry->Item2());
  }
}

Routine UIUnlockProgress::Refresh() {
  co_await Seconds{WAIT_SECONDS};
  for (Slider* s : {_slider, _sliderBG}) {
    s->minValue = 0;
    s->wholeNumbers = false;
    s->maxValue = Maximum();
    s->SetValueWithoutNotify(_start * Scale());
  }
  const float from = std::min(1.0f, _start);
  _scrollView->SetHorizontalNormalizedPosition(from);
  const float scrollTo = std::min(1.0f, _end);
  const bool scroll = _start + 0.1f < _end;
  for (float t = 0; t < GROW_SECONDS;) {
    t = std::min(GROW_SECONDS, t + Time::deltaTime());
    const float k = t / GROW_SECONDS;
    if (scroll) _scrollView->SetHorizontalNormalizedPosition(from + (scrollTo - from) * k);
    Reach(_start + (_end - _start) * k);
    if (t >= GROW_SECONDS) break;
    co_await NextFrame{};
  }
}
