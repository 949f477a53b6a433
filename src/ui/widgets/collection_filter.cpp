#include "ui/widgets/collection_filter.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/hero_collection.h"
#include "ui/rewards/battle_won.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Transform;
using T = UIFilterToggle::FilterType;

namespace {

const Color PANEL_COLOR(0.08f, 0.09f, 0.12f, 0.98f);
const Color BOX_COLOR(0.2f, 0.22f, 0.3f, 1);
const Color CHECK_COLOR(0.95f, 0.8f, 0.3f, 1);
constexpr float BOX_W = 180, BOX_H = 34, COLUMNS = 3;

std::shared_ptr<CardAsset> ActiveCard(const ArtifactAsset& a) { return a.ActiveCard.get(); }

}  // namespace

bool UIFilterToggle::Checked() const { return _toggle && _toggle->isOn(); }

UICollectionFilter* UICollectionFilter::Create(Transform* parent) {
  GameObject* root = GameObject::Create("CollectionFilter", parent);
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  auto* f = root->AddComponent<UICollectionFilter>();
  Image* window = screen::Box(root->transform(), "Window", {0.5f, 0.5f}, {0, 0}, {620, 420}, PANEL_COLOR);
  f->_window = window->gameObject();
  f->_title = screen::Label(window->transform(), "Title", 24, {0, 178}, {580, 36});
  f->_togglesParent = GameObject::Create("Toggles", window->transform());
  screen::Place(f->_togglesParent, {0.5f, 0.5f}, {0, 10}, {580, 300});
  engine::Ref<UICollectionFilter> self = f;
  engine::Button* close = screen::TextButton(window->transform(), "Close", {0.5f, 0.5f}, {0, -178}, {180, 42},
                                             Localizer::Get("Filter_Close"), 20);
  close->onClick.AddListener([self] {
    if (self) self->Close();
  });
  return f;
}

bool UICollectionFilter::Shown() const { return gameObject()->activeSelf(); }

void UICollectionFilter::FilterPassiveArtifacts(ArtifactCallback callback, const ArtifactList& listToFilter) {
  Open(FilterFor::Artifacts, std::move(callback), listToFilter);
}

void UICollectionFilter::FilterActiveArtifacts(ArtifactCallback callback, const ArtifactList& listToFilter) {
  Open(FilterFor::Abilities, std::move(callback), listToFilter);
}

void UICollectionFilter::FilterMinions(ArtifactCallback callback, const ArtifactList& listToFilter) {
  Open(FilterFor::Minions, std::move(callback), listToFilter);
}

void UICollectionFilter::FilterHeroes(HeroCallback callback) {
  _heroesCallback = std::move(callback);
  Open(FilterFor::Heroes);
}

void UICollectionFilter::FilterPotions(PotionCallback callback) {
  _potionsCallback = std::move(callback);
  Open(FilterFor::Potions);
}

void UICollectionFilter::Open(FilterFor kind, ArtifactCallback callback, const ArtifactList& list) {
  _artifactCallback = std::move(callback);
  _artifactsToFilter = list;
  Open(kind);
}

void UICollectionFilter::Open(FilterFor kind) {
  _previousFilter = _currentFilter;
  _currentFilter = kind;
  const char* key = kind == FilterFor::Artifacts   ? "Artifacts"
                    : kind == FilterFor::Abilities ? "Abilities"
                    : kind == FilterFor::Heroes    ? "Collection_Heroes"
                    : kind == FilterFor::Minions   ? "Collection_Minions"
                                                   : "Collection_Items";
  if (_title) _title->SetText(Localizer::Get("Filter") + " " + Localizer::Get(key));
  if (_currentFilter != _previousFilter) {
    for (const engine::Ref<UIFilterToggle>& t : _statToggles)
      if (t) engine::DestroyImmediate(t->gameObject());
    _statToggles.clear();
    AddBoxes(kind);
  }
  gameObject()->SetActive(true);
}

void UICollectionFilter::AddBoxes(FilterFor kind) {
  switch (kind) {
    case FilterFor::Artifacts: {
      AddRarities();
      const std::pair<const char*, int> provinces[] = {{"Vaviru", 2}, {"Uzir", 9}, {"Scorched_Lands", 8}};
      for (const auto& [name, value] : provinces)
        AddToggle(Localizer::Get(std::string("Province_") + name), value, T::Province);
      break;
    }
    case FilterFor::Abilities:
      AddSchools();
      AddRarities();
      AddCosts();
      break;
    case FilterFor::Heroes: {
      const std::pair<const char*, int> classes[] = {{"Tank", 2},     {"Mage", 4},      {"Assassin", 8},
                                                     {"Support", 16}, {"Marksman", 32}, {"Mercenary", 64}};
      for (const auto& [name, value] : classes) AddToggle(Localizer::Get(name), value, T::Hero_Class);
      AddSchools();
      break;
    }
    case FilterFor::Minions:
      AddRarities();
      AddCosts();
      break;
    case FilterFor::Potions: AddRarities(); break;
    case FilterFor::Empty:
    case FilterFor::Bestiary: break;
  }
}

void UICollectionFilter::AddRarities() {
  const std::pair<const char*, int> rarities[] = {{"Common", 0}, {"Rare", 1}, {"Epic", 2}, {"Legendary", 3}};
  for (const auto& [name, value] : rarities)
    AddToggle(Localizer::Get(std::string("ArtifactRarity_") + name), value, T::Artifact_Rarity);
}

void UICollectionFilter::AddSchools() {
  const std::pair<const char*, int> schools[] = {
      {"Arcana", 2}, {"Elemental", 1}, {"Light", 6}, {"Nature", 3}, {"Void", 4}};
  for (const auto& [name, value] : schools)
    AddToggle(Localizer::Get(std::string("ComboType_") + name), value, T::Artifact_Color);
}

void UICollectionFilter::AddCosts() {
  for (int ap = 0; ap <= 4; ++ap) AddToggle(Localizer::Get("Filter_APCost") + " " + std::to_string(ap), ap, T::Card_AP);
}

void UICollectionFilter::AddToggle(const std::string& label, int value, T type) {
  if (!_togglesParent) return;
  const int n = static_cast<int>(_statToggles.size());
  const float x = (static_cast<float>(n % static_cast<int>(COLUMNS)) - 1) * (BOX_W + 10);
  const float y = 130 - static_cast<float>(n / static_cast<int>(COLUMNS)) * (BOX_H + 8);
  Image* box = screen::Box(_togglesParent->transform(), label, {0.5f, 0.5f}, {x, y}, {BOX_W, BOX_H}, BOX_COLOR);
  Image* mark = screen::Box(box->transform(), "Check", {0.5f, 0.5f}, {-BOX_W / 2 + 18, 0}, {20, 20}, CHECK_COLOR);
  mark->raycastTarget = false;
  engine::Text* text = screen::Label(box->transform(), "Label", 16, {16, 0}, {BOX_W - 44, BOX_H});
  text->SetText(label);
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  text->raycastTarget = false;
  auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
  toggle->graphic = mark;
  // A new box starts unchecked.
  toggle->SetIsOnWithoutNotify(false);
  auto* f = box->gameObject()->AddComponent<UIFilterToggle>();
  f->Value = value;
  f->Type = type;
  f->_toggle = toggle;
  _statToggles.emplace_back(f);
}

UIFilterToggle* UICollectionFilter::ToggleOf(T type, int value) const {
  for (const engine::Ref<UIFilterToggle>& t : _statToggles)
    if (t && t->Type == type && t->Value == value) return t.get();
  return nullptr;
}

std::vector<const UIFilterToggle*> UICollectionFilter::Checked() const {
  std::vector<const UIFilterToggle*> checked;
  for (const engine::Ref<UIFilterToggle>& t : _statToggles)
    if (t && t->Checked()) checked.push_back(t.get());
  return checked;
}

std::optional<UICollectionFilter::ArtifactList> UICollectionFilter::Result() const {
  const std::vector<const UIFilterToggle*> checked = Checked();
  if (checked.empty()) return std::nullopt;
  const ArtifactList& source = _artifactsToFilter;
  ArtifactList out;
  if (_currentFilter == FilterFor::Artifacts) {
    // Every checked box is an alternative.
    for (const auto& a : source) {
      if (!a) continue;
      const bool match = std::any_of(checked.begin(), checked.end(), [&](const UIFilterToggle* t) {
        if (t->Type == T::Artifact_Rarity) return static_cast<int>(a->Rarity) == t->Value;
        if (t->Type == T::Province) return static_cast<int>(a->Province) == t->Value;
        return false;
      });
      if (match) out.push_back(a);
    }
    return out;
  }
  if (_currentFilter != FilterFor::Abilities && _currentFilter != FilterFor::Minions) return std::nullopt;
  // By cost first, grouped by the checked costs in panel order; all cards when that picks none.
  for (const UIFilterToggle* t : checked)
    if (t->Type == T::Card_AP)
      for (const auto& a : source)
        if (a && ActiveCard(*a) && ActiveCard(*a)->APCost == t->Value) out.push_back(a);
  if (out.empty())
    for (const auto& a : source)
      if (a) out.push_back(a);
  // Then each checked rarity and each checked school narrows further.
  for (const UIFilterToggle* t : checked) {
    if (t->Type == T::Artifact_Rarity)
      std::erase_if(out,
                    [&](const std::shared_ptr<ArtifactAsset>& a) { return static_cast<int>(a->Rarity) != t->Value; });
  }
  for (const UIFilterToggle* t : checked) {
    if (t->Type == T::Artifact_Color && _currentFilter == FilterFor::Abilities)
      std::erase_if(out, [&](const std::shared_ptr<ArtifactAsset>& a) {
        std::shared_ptr<CardAsset> card = ActiveCard(*a);
        return !card || static_cast<int>(card->comboType) != t->Value;
      });
  }
  return out;
}

UICollectionFilter::HeroList UICollectionFilter::HeroResult() const {
  const std::vector<const UIFilterToggle*> checked = Checked();
  HeroList working = HeroCollection::Instance().All(HeroCollection::Source::All);
  // Heroes of any checked school (each once), when there are any.
  HeroList bySchool;
  for (const UIFilterToggle* t : checked)
    if (t->Type == T::Artifact_Color)
      for (const auto& h : working)
        if (h &&
            (static_cast<int>(h->ComboType_Primary) == t->Value ||
             static_cast<int>(h->ComboType_Secondary) == t->Value) &&
            std::find(bySchool.begin(), bySchool.end(), h) == bySchool.end())
          bySchool.push_back(h);
  if (!bySchool.empty()) working = bySchool;
  HeroList byClass;
  for (const UIFilterToggle* t : checked)
    if (t->Type == T::Hero_Class)
      for (const auto& h : working)
        if (h && static_cast<int>(h->Class) == t->Value) byClass.push_back(h);
  return byClass.empty() ? working : byClass;
}

std::optional<UICollectionFilter::PotionList> UICollectionFilter::PotionResult() const {
  const std::vector<const UIFilterToggle*> checked = Checked();
  if (checked.empty()) return std::nullopt;
  PotionList out = GauntletItem::ListAll();
  for (const UIFilterToggle* t : checked)
    if (t->Type == T::Artifact_Rarity)
      std::erase_if(
          out, [&](const std::shared_ptr<GauntletItem>& i) { return !i || static_cast<int>(i->Rarity) != t->Value; });
  return out;
}

namespace {
// The callback may open the panel again: a copy of it runs, after the panel hid.
template <class Result, class Callback>
void HideAndAnswer(GameObject* panel, const Result& result, Callback callback) {
  panel->SetActive(false);
  if (callback) callback(result);
}
}  // namespace

void UICollectionFilter::Close() {
  switch (_currentFilter) {
    case FilterFor::Artifacts:
    case FilterFor::Abilities:
    case FilterFor::Minions: HideAndAnswer(gameObject(), Result(), _artifactCallback); return;
    case FilterFor::Heroes: HideAndAnswer(gameObject(), HeroResult(), _heroesCallback); return;
    case FilterFor::Potions: HideAndAnswer(gameObject(), PotionResult(), _potionsCallback); return;
    case FilterFor::Empty:
    case FilterFor::Bestiary: break;
  }
  gameObject()->SetActive(false);
}
