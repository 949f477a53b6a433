/*
 * Builds and fills the card and heirloom parts of a hero's details. The card list flattens
 * starters, ultimate and level unlocks into one vector; its arrows and slider only change the page
 * index, and UpdatePage then deals that page's entries out to a fixed set of slots. The heirloom
 * page keeps its rows as parallel arrays that share one index and are filled by Load. The carried
 * heirloom is held by HeroCollection, so equipping writes there first, raises an event and then
 * redraws the marks from what the roster returns.
 */
#include "ui/details/hero_cards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/hero_collection.h"
#include "ui/collection/artifact_entry.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The card list's eight slots in two rows of four; the heirlooms side by side.
constexpr Vector2 SLOT_ORIGIN{-285, 150};
// The negative y makes rows run downwards. Slot 5 is column 1 of row 1: x = -285 + 190 = -95 and y
// = 150 - 280 = -130.
constexpr Vector2 SLOT_STEP{190, -280};
constexpr int SLOT_COLUMNS = 4;
// The heirloom tiles one under the other, their texts and buttons beside them.
constexpr float HEIRLOOM_X = -120, HEIRLOOM_Y0 = 200, HEIRLOOM_STEP = 122;
constexpr float SIDE_X = 290, SIDE_W = 260;

// Cards are matched by ID, so a different object for the same card still counts; null entries in
// the list are skipped.
bool OwnedBy(const HeroAsset& hero, const CardAsset& card, const std::vector<std::shared_ptr<CardAsset>>& purchased) {
  return std::any_of(purchased.begin(), purchased.end(), [&](const auto& c) { return c && c->ID == card.ID; });
}

}  // namespace

engine::Slider* DetailsPageSlider(engine::Transform* parent, Vector2 at, float width, std::function<void()> onChange) {
  engine::Image* track = screen::Box(parent, "PageSlider", {0.5f, 0.5f}, at, {width, 10}, Color(0.3f, 0.3f, 0.34f, 1));
  GameObject* handle = GameObject::Create("Handle", track->transform());
  screen::Place(handle, {0, 0.5f}, {0, 0}, {26, 22});
  handle->AddComponent<engine::Image>()->SetColor(Color(0.9f, 0.9f, 0.95f, 1));
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  slider->handleRect = engine::RectTransform::Of(handle);
  // The range starts as 0 to 0, which stands for a single page. The owner raises maxValue once it
  // knows its page count.
  slider->wholeNumbers = true;
  slider->minValue = 0;
  slider->maxValue = 0;
  slider->SetValueWithoutNotify(0);
  // The new value isn't passed on: the page handlers read it from the slider themselves.
  slider->onValueChanged.AddListener([onChange = std::move(onChange)](float) { onChange(); });
  return slider;
}

std::string DetailsPageText(int page, int pages) {
  return Localizer::Get("Page") + " " + std::to_string(page + 1) + "/" + std::to_string(pages);
}

// ---- captioned card ----

UIHeroDetailsCard* UIHeroDetailsCard::Create(engine::Transform* parent, const std::string& name, Vector2 at) {
  GameObject* root = GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, at, UICard::SIZE * CARD_SCALE);
  auto* slot = root->AddComponent<UIHeroDetailsCard>();
  UICard* card = UICard::Create(root->transform(), "Card");
  card->transform()->SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
  card->DraggingEnabled = false;
  slot->_card = card;
  // The caption's centre lies 14 units below the card's lower edge, which is half the scaled card
  // height under the slot's centre.
  slot->_captionLbl =
      screen::Label(root->transform(), "Caption", 16, {0, -UICard::SIZE.y * CARD_SCALE / 2 - 14}, {170, 24});
  return slot;
}

UICard* UIHeroDetailsCard::Card() const { return _card.get(); }

// The slot is made to be reused: each page change loads it again, with a card or with null.
void UIHeroDetailsCard::Load(const std::shared_ptr<CardAsset>& card, const std::string& lbl, bool unlocked) {
  if (!card) {
    gameObject()->SetActive(false);
    return;
  }
  // An earlier page may have left this slot hidden, so it is switched on again before it is
  // filled.
  gameObject()->SetActive(true);
  // The object in the scene takes the caption as its name, so the name given to Create lasts only
  // until the first load.
  gameObject()->name = lbl;
  if (_card) {
    _card->Load(card, nullptr, true);
    _card->gameObject()->SetActive(true);
    if (unlocked) _card->BrightenCard(true);
    else _card->DarkenCard();
    _card->ToggleCardGlows(false);
  }
  if (_captionLbl)
    _captionLbl->SetText(unlocked && lbl.find("Unlocked") != std::string::npos ? Localizer::Get("Unlocked") : lbl);
}

// ---- card list ----

UIHeroCards* UIHeroCards::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("HeroCardsList", parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  auto* list = root->AddComponent<UIHeroCards>();
  engine::Transform* t = root->transform();
  // The button and slider listeners hold a Ref and test it before calling, so they do nothing once
  // the list is gone.
  engine::Ref<UIHeroCards> self = list;
  for (int i = 0; i < CARDS_PER_PAGE; ++i) {
    // The remainder gives the column and the quotient the row: i = 6 lands in column 2 of row 1.
    const Vector2 at{SLOT_ORIGIN.x + SLOT_STEP.x * static_cast<float>(i % SLOT_COLUMNS),
                     SLOT_ORIGIN.y + SLOT_STEP.y * static_cast<float>(i / SLOT_COLUMNS)};
    list->_cards.push_back(UIHeroDetailsCard::Create(t, "Slot", at));
  }
  list->_leftBtn = screen::TextButton(t, "LeftButton", {0.5f, 0.5f}, {-440, -318}, {60, 44}, "<", 24);
  list->_leftBtn->onClick.AddListener([self] {
    if (self) self->OnLeft_Clicked();
  });
  list->_rightBtn = screen::TextButton(t, "RightButton", {0.5f, 0.5f}, {-40, -318}, {60, 44}, ">", 24);
  list->_rightBtn->onClick.AddListener([self] {
    if (self) self->OnRight_Clicked();
  });
  list->_pgLbl = screen::Label(t, "PageLabel", 18, {-240, -305}, {200, 26});
  list->_pageSlider = DetailsPageSlider(t, {-240, -330}, 200, [self] {
    if (self) self->PageSlider_Clicked();
  });
  return list;
}

// Only appends; nothing is drawn until UpdatePage runs. A null card is kept as an entry too: it
// counts towards the pages, and its slot hides itself.
void UIHeroCards::Add(const std::shared_ptr<CardAsset>& card, const std::string& desc, bool unlocked) {
  _cardList.push_back({card, desc, unlocked});
}

void UIHeroCards::Show(const std::shared_ptr<HeroAsset>& hero) {
  _cardList.clear();
  if (!hero) return;
  HeroCollection& roster = HeroCollection::Instance();
  // Starters and the ultimate depend only on whether the roster has the hero unlocked, not on the
  // hero's level.
  const bool unlocked = roster.Unlocked(*hero);
  for (const auto& starter : {hero->HeroCards.Starter1, hero->HeroCards.Starter2, hero->HeroCards.Starter3})
    Add(starter.get(), Localizer::Get("Starter"), unlocked);
  Add(hero->Ultimate(), Localizer::Get("Ultimate"), unlocked);

  // An unlock entry without a card is dropped from the hero's list for good.
  auto& unlocks = hero->HeroCards.Unlocks;
  // This must come before the loop over the unlocks, which dereferences each card. The vector is
  // taken by reference, so the hero asset itself is changed.
  unlocks.erase(std::remove_if(unlocks.begin(), unlocks.end(), [](const auto& u) { return !u.Card.get(); }),
                unlocks.end());
  const std::vector<std::shared_ptr<CardAsset>> purchased = roster.GetPurchasedAbilities(*hero);
  const int level = static_cast<int>(hero->Level());
  for (const auto& u : unlocks) {
    std::shared_ptr<CardAsset> card = u.Card.get();
    // Level or purchase is enough. At hero level 7, an unlock at 5 is had, while one at 9 is had
    // only if bought. A hero locked in the roster still shows every entry as locked, because the
    // flag is combined with the hero's own.
    const bool had = level >= static_cast<int>(u.Level) || OwnedBy(*hero, *card, purchased);
    Add(card, Localizer::Get("Unlocked_At_Level") + " " + std::to_string(static_cast<int>(u.Level)), unlocked && had);
  }
  // The page kept from the last hero may not exist for this one. Coming from page index 2 to a
  // hero with 10 entries, Pages() is 2 and the index drops to 1.
  _currentPage = std::min(_currentPage, Pages() - 1);
  UpdatePage();
  gameObject()->SetActive(true);
}

int UIHeroCards::Pages() const {
  // Rounds up: 8 entries give 15 / 8 = 1 page and 9 give 16 / 8 = 2. An empty list gives 0, which
  // is raised to 1 so that the last page index is never negative.
  return std::max(1, (static_cast<int>(_cardList.size()) + CARDS_PER_PAGE - 1) / CARDS_PER_PAGE);
}

// Redraws the page label, the slider and all slots from _currentPage, which callers must first
// bring into the range 0 to Pages() - 1.
void UIHeroCards::UpdatePage() {
  const int pages = Pages();
  if (_pgLbl) _pgLbl->SetText(DetailsPageText(_currentPage, pages));
  if (_pageSlider) {
    // The maximum is set before the value, so the value lies within the slider's range when it is
    // written.
    _pageSlider->maxValue = static_cast<float>(pages - 1);
    // Written without notifying: a notification would call PageSlider_Clicked, which calls this
    // method again.
    _pageSlider->SetValueWithoutNotify(static_cast<float>(_currentPage));
  }
  for (int i = 0; i < static_cast<int>(_cards.size()); ++i) {
    if (!_cards[static_cast<size_t>(i)]) continue;
    // Slot 3 on page index 1 shows entry 3 + 8 = 11. Slots past the end of the list are loaded
    // with null and so hide.
    const size_t index = static_cast<size_t>(i + _currentPage * CARDS_PER_PAGE);
    if (index < _cardList.size())
      _cards[static_cast<size_t>(i)]->Load(_cardList[index].Card, _cardList[index].Description,
                                           _cardList[index].Unlocked);
    else _cards[static_cast<size_t>(i)]->Load(nullptr, "", false);
  }
}

void UIHeroCards::OnLeft_Clicked() {
  const int pages = Pages();
  if (pages <= 1) return;
  // Adding pages - 1 steps back without going negative: from page 0 of 3, (0 + 2) % 3 = 2, the
  // last page.
  _currentPage = (_currentPage + pages - 1) % pages;
  UpdatePage();
}

void UIHeroCards::OnRight_Clicked() {
  const int pages = Pages();
  if (pages <= 1) return;
  // From the last page of 3, (2 + 1) % 3 = 0 leads back to the first.
  _currentPage = (_currentPage + 1) % pages;
  UpdatePage();
}

void UIHeroCards::PageSlider_Clicked() {
  if (!_pageSlider) return;
  // The slider holds a float, so its value is rounded to the nearest page and then held within the
  // list.
  _currentPage = std::clamp(static_cast<int>(std::lround(_pageSlider->value())), 0, Pages() - 1);
  UpdatePage();
}

// ---- heirlooms ----

UIArtifactEntry* UIHeroHeirloom::Create(const std::shared_ptr<ArtifactAsset>& artifact, engine::Transform* parent,
                                        bool unlocked, bool canDrag, const std::shared_ptr<HeroAsset>& hero) {
  UIArtifactEntry* entry = UIArtifactEntry::Create(parent);
  entry->transform()->SetLocalScale({1, 1, 1});
  entry->DraggingEnabled = canDrag;
  entry->Load(artifact, unlocked, hero, true);
  return entry;
}

UIHeroHeirloom* UIHeroHeirloom::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("Heirlooms", parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  auto* page = root->AddComponent<UIHeroHeirloom>();
  engine::Transform* t = root->transform();
  engine::Ref<UIHeroHeirloom> self = page;
  for (int i = 0; i < HEIRLOOMS; ++i) {
    // The rows stand at y = 200, 78 and -44.
    const float y = HEIRLOOM_Y0 - HEIRLOOM_STEP * static_cast<float>(i);
    // Each tile stands in a row of its own, so that a tile lifted out leaves the others in place.
    GameObject* row = GameObject::Create("Heirloom" + std::to_string(i + 1), t);
    screen::Place(row, {0.5f, 0.5f}, {HEIRLOOM_X, y}, UIArtifactEntry::SIZE);
    UIArtifactEntry* entry = UIArtifactEntry::Create(row->transform());
    // Rows stay hidden until Load finds an artifact for them, so a hero with fewer heirlooms shows
    // no blank tiles at first.
    entry->gameObject()->SetActive(false);
    page->_heirlooms[static_cast<size_t>(i)] = entry;
    page->_flavors[static_cast<size_t>(i)] = screen::Label(t, "Flavor" + std::to_string(i + 1), 15, {SIDE_X, y + 18},
                                                           {SIDE_W, 62}, engine::TextAnchor::UpperCenter);
    engine::Button* equip = screen::TextButton(t, "Equip" + std::to_string(i + 1), {0.5f, 0.5f}, {SIDE_X, y - 32},
                                               {150, 36}, Localizer::Get("Heirloom_Equip"), 18);
    // i is captured by value, since the loop goes on changing it; OnClick_Equip counts from 1,
    // hence i + 1.
    equip->onClick.AddListener([self, i] {
      if (self) self->OnClick_Equip(i + 1);
    });
    equip->gameObject()->SetActive(false);
    page->_equipBtns[static_cast<size_t>(i)] = equip;
    // The carried heirloom's mark: a gold bar along its tile's left edge.
    page->_equipOn[static_cast<size_t>(i)] = screen::Box(t, "Equipped" + std::to_string(i + 1), {0.5f, 0.5f},
                                                         {HEIRLOOM_X - UIArtifactEntry::SIZE.x / 2 - 8, y},
                                                         {6, UIArtifactEntry::SIZE.y}, Color(0.95f, 0.8f, 0.3f, 1))
                                                 ->gameObject();
    page->_equipOn[static_cast<size_t>(i)]->SetActive(false);
  }
  // The heirloom slot: what the hero carries, and where a tile dropped is equipped.
  const float slotY = HEIRLOOM_Y0 - HEIRLOOM_STEP * HEIRLOOMS + 14;
  // With three rows slotY is 200 - 122 * 3 + 14 = -152, below the last tile at -44.
  engine::Image* slot = screen::Box(t, "HeirloomSlot", {0.5f, 0.5f}, {HEIRLOOM_X, slotY}, {UIArtifactEntry::SIZE.x, 64},
                                    Color(0.16f, 0.14f, 0.08f, 1));
  slot->gameObject()->tag = SLOT_TAG;
  page->_slot = slot->gameObject();
  page->_slotLbl = screen::Label(slot->transform(), "Carried", 17, {0, 0}, {UIArtifactEntry::SIZE.x - 20, 56});
  screen::TextButton(t, "Unequip", {0.5f, 0.5f}, {SIDE_X, slotY}, {180, 40}, Localizer::Get("Heirloom_Unequip"), 18)
      ->onClick.AddListener([self] {
        if (self) self->OnClick_Unequip();
      });
  return page;
}

// An index out of range gives null here, whereas the other accessors by index don't check theirs.
UIArtifactEntry* UIHeroHeirloom::Entry(int i) const {
  return i >= 0 && i < HEIRLOOMS ? _heirlooms[static_cast<size_t>(i)].get() : nullptr;
}

void UIHeroHeirloom::Load(const std::shared_ptr<HeroAsset>& hero) {
  _hero = hero;
  if (!hero) return;
  const int level = static_cast<int>(hero->Level());
  // Bounded by the rows as well as by the hero's list: a fourth heirloom is ignored.
  for (size_t i = 0; i < HEIRLOOMS && i < hero->HeirloomArtifacts.size(); ++i) {
    std::shared_ptr<ArtifactAsset> artifact = hero->HeirloomArtifacts[i].Artifact.get();
    // An entry without an artifact leaves its row, its button and its text untouched.
    if (!artifact) continue;
    _artifacts[i] = artifact;
    // The flag is kept because OnClick_Equip tests it later; the unlock level itself counts as
    // reached.
    _owned[i] = level >= static_cast<int>(hero->HeirloomArtifacts[i].Level);
    if (UIArtifactEntry* entry = _heirlooms[i].get()) {
      // Only an unlocked heirloom may be carried: only its tile drags.
      entry->DraggingEnabled = _owned[i];
      entry->Load(artifact, _owned[i], hero, true);
      entry->gameObject()->SetActive(true);
    }
    if (_equipBtns[i]) _equipBtns[i]->gameObject()->SetActive(_owned[i]);
    if (_flavors[i])
      _flavors[i]->SetText(_owned[i] ? artifact->Localized_FlavorText()
                                     : Localizer::Get("Unlocked_At_Level") + " " +
                                           std::to_string(static_cast<int>(hero->HeirloomArtifacts[i].Level)));
  }
  // This runs last because the marks are found by comparing the carried heirloom with the
  // _artifacts filled above.
  UpdateEquipButtons();
}

void UIHeroHeirloom::OnClick_Equip(int num) {
  // The range is tested before _owned is indexed, and num - 1 turns the entry number into an array
  // index.
  if (num < 1 || num > HEIRLOOMS || !_owned[static_cast<size_t>(num - 1)]) return;
  SetHeirloom(_artifacts[static_cast<size_t>(num - 1)]);
}

void UIHeroHeirloom::OnClick_Unequip() { SetHeirloom(nullptr); }

// Equipping and unequipping both end here, the latter with a null artifact. Without a hero nothing
// is stored or announced.
void UIHeroHeirloom::SetHeirloom(const std::shared_ptr<ArtifactAsset>& artifact) {
  if (!_hero) return;
  HeroCollection::Instance().SetHeirloom(*_hero, artifact.get());
  // Raised after the roster is written, so a listener that reads the roster finds the new
  // heirloom.
  EventHeirloomEquipped::Trigger(this, EventHeirloomEquipped(_hero.get(), artifact.get()));
  UpdateEquipButtons();
}

void UIHeroHeirloom::UpdateEquipButtons() {
  // All marks go off first, so at most one is lit afterwards, and none when there is no hero or no
  // carried heirloom.
  for (engine::GameObject* mark : _equipOn)
    if (mark) mark->SetActive(false);
  if (!_hero) return;
  std::shared_ptr<ArtifactAsset> carried = HeroCollection::Instance().GetHeirloom(*_hero);
  if (_slotLbl)
    _slotLbl->SetText(engine::Format("{0}: {1}", Localizer::Get("Heirloom_Carried"),
                                     carried ? carried->Localized_Name() : Localizer::Get("None")));
  if (!carried) return;
  // Matched by ID, and the first match ends the search. A carried heirloom that isn't among this
  // page's artifacts is named in the slot but lights no mark.
  for (size_t i = 0; i < HEIRLOOMS; ++i)
    if (_artifacts[i] && _artifacts[i]->ID == carried->ID && _equipOn[i]) {
      _equipOn[i]->SetActive(true);
      return;
    }
}

// The index isn't checked: it must be from 0 to HEIRLOOMS - 1.
bool UIHeroHeirloom::EquippedMarkShown(int i) const {
  return _equipOn[static_cast<size_t>(i)] && _equipOn[static_cast<size_t>(i)]->activeSelf();
}
