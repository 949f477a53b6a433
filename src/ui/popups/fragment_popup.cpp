/*
 * Lets the player pick one boon card and one of up to three heroes, then equips a copy of the boon
 * on that hero. Build lays out empty widgets; the first OnShown fills in the cards and heroes.
 * Choosing a card reveals the heroes, and Confirm needs both choices. _confirmed is the latch
 * between choosing and closing: once it is set, further clicks are ignored and ClosePopupCO closes
 * the popup after a delay, leaving time for the card's flight.
 */
#include "ui/popups/fragment_popup.h"

#include <string>

#include "battle/battle_context.h"
#include "board/hero_visual.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/artifact_collection.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/popup_panel.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Vector2 PANEL{1180, 690};
// The boons are drawn a tenth larger than the card widget's size, so their texts read at 1280x720.
constexpr float CARD_SCALE = 1.1f;
constexpr float CARD_GAP = 24;
constexpr float CARDS_Y = 105;
constexpr Vector2 HERO{150, 150};
constexpr float HEROES_Y = -138, HERO_GAP = 70;
constexpr Color RING{1, 0.85f, 0.3f, 1};

// The squad is read anew on each call, and an index outside it, such as -1 for no choice, gives
// null. Callers rely on that instead of checking the range themselves.
HeroVisual* LocalHero(int index) {
  const std::vector<HeroVisual*> heroes = BattleContext::LocalHeroes();
  return index >= 0 && index < static_cast<int>(heroes.size()) ? heroes[static_cast<size_t>(index)] : nullptr;
}

// A missing list is logged and gives no boons, so the popup still opens and can be left with
// Close.
std::vector<std::shared_ptr<ArtifactAsset>> BoonList() {
  auto list = engine::Resources::Load<CollectionAsset>(UIGauntletFragmentPopup::BOON_LIST);
  if (!list) {
    GameLog::Error(std::string("Fragment picker: the boon list \"") + UIGauntletFragmentPopup::BOON_LIST +
                   "\" is missing; it offers no card");
    return {};
  }
  return list->Artifact_Starters();
}

}  // namespace

UIGauntletFragmentPopup* UIGauntletFragmentPopup::Build(engine::Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletFragmentPopup>(parent, name, PANEL);
  // OnShown fades the whole popup in through this group.
  popup->_cg = popup->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::Transform* t = popup->transform();
  popup->_popupBG = popup_panel::FrameBackground(t, PANEL);
  popup->TitleText = screen::Label(t, "Title", 30, {0, 308}, {900, 44});
  popup->TitleText->SetText(Localizer::Get("FragmentPopup_Title"));
  popup->BodyText = screen::Label(t, "Hint", 18, {0, 268}, {900, 28});
  popup->BodyText->SetText(Localizer::Get("FragmentPopup_Hint"));
  popup->_holder = GameObject::Create("Cards", t);
  screen::Place(popup->_holder, {0.5f, 0.5f}, {0, CARDS_Y}, {PANEL.x - 40, UICard::SIZE.y * CARD_SCALE});

  engine::Ref<UIGauntletFragmentPopup> self = popup;
  popup->_heroesParent = GameObject::Create("Heroes", t);
  // Room for three heroes and two gaps: 3 * 150 + 2 * 70 = 590 wide.
  screen::Place(popup->_heroesParent, {0.5f, 0.5f}, {0, HEROES_Y}, {3 * HERO.x + 2 * HERO_GAP, HERO.y + 20});
  for (int i = 0; i < 3; ++i) {
    // Heroes are centred on the middle one: i = 0, 1 and 2 give x = -220, 0 and 220.
    const Vector2 at{static_cast<float>(i - 1) * (HERO.x + HERO_GAP), 0};
    engine::Transform* heroes = popup->_heroesParent->transform();
    // The ring is 14 larger than the hero button and made before it, so the button covers its
    // middle and a border of 7 shows on each side.
    engine::Image* ring = screen::Box(heroes, "SelectionRing" + std::to_string(i + 1), {0.5f, 0.5f}, at,
                                      {HERO.x + 14, HERO.y + 14}, RING);
    // Without this the ring could take clicks meant for the heroes; the portrait below is switched
    // off for the same reason.
    ring->raycastTarget = false;
    popup->_selectionRings[static_cast<size_t>(i)] = ring->gameObject();
    engine::Button* panel =
        screen::TextButton(heroes, "HeroMini" + std::to_string(i + 1), {0.5f, 0.5f}, at, HERO, "", 16);
    if (auto* img = panel->GetComponent<engine::Image>()) img->SetColor(Color(0.16f, 0.18f, 0.24f, 1));
    engine::Image* portrait =
        screen::Box(panel->transform(), "Portrait", {0.5f, 0.5f}, {0, 14}, {108, 108}, Color(1, 1, 1, 1));
    portrait->SetPreserveAspect(true);
    portrait->raycastTarget = false;
    popup->_heroPortraits[static_cast<size_t>(i)] = portrait;
    popup->_heroNames[static_cast<size_t>(i)] =
        screen::Label(panel->transform(), "Name", 16, {0, -58}, {HERO.x - 8, 24});
    // i is captured by value, so each button keeps its own hero index after the loop ends.
    panel->onClick.AddListener([self, i] {
      if (self) self->OnHero_Clicked(i);
    });
    popup->_heroes[static_cast<size_t>(i)] = panel;
  }
  popup->_closeButton =
      screen::TextButton(t, "CloseButton", {0.5f, 0.5f}, {-130, -295}, {200, 50}, Localizer::Get("Popup_Leave"), 20);
  popup->_closeButton->onClick.AddListener([self] {
    if (self) self->OnClick_Close();
  });
  // Both names point to one button, so hiding _closeButton in OnClick_Card hides LeaveButton as
  // well.
  popup->LeaveButton = popup->_closeButton;
  popup->_confirmButton = screen::TextButton(t, "ConfirmButton", {0.5f, 0.5f}, {130, -295}, {200, 50},
                                             Localizer::Get("FragmentPopup_Confirm"), 20);
  popup->_confirmButton->onClick.AddListener([self] {
    if (self) self->OnClick_Confirm();
  });
  return popup;
}

UICard* UIGauntletFragmentPopup::SelectedCard() const { return _selectedCard.get(); }

void UIGauntletFragmentPopup::OnShown() {
  // The cards are built once; showing the popup again keeps them and the choice made so far.
  if (!_cards.empty()) return;
  // The province's popup frame, faded in.
  UIGauntletNode* node = Node.get();
  // The frame from Build stays when the settings, the node or its province is missing.
  if (GlobalSettings* gs = GlobalSettings::Instance(); gs && node && node->Province)
    _popupBG->SetSprite(gs->GetProvincePopupFrame(node->Province->Map()));
  screen::FadeIn(_cg, FADE_SECS, gameObject());
  // A list filled before the first showing is kept; the asset is loaded only when there is none.
  if (_boonList.empty()) _boonList = BoonList();
  engine::Ref<UIGauntletFragmentPopup> self = this;
  // n cards have n - 1 gaps, hence one gap is taken off again.
  const float width = static_cast<float>(_boonList.size()) * (UICard::SIZE.x * CARD_SCALE + CARD_GAP) - CARD_GAP;
  // x is the centre of the first card. For three cards of scaled width w the row is 3w + 48 wide,
  // so the centres fall at -(w + 24), 0 and w + 24.
  float x = -width / 2 + UICard::SIZE.x * CARD_SCALE / 2;
  for (const auto& boon : _boonList) {
    if (!boon) continue;
    UICard* card = UICard::Create(_holder->transform(), "Boon " + boon->name);
    card->LoadArtifactAsset(boon, _holder->transform(), true, false, false, false, false, false, true, false, true);
    card->transform()->SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
    engine::RectTransform::Of(card->gameObject())->SetAnchoredPosition({x, 0});
    x += UICard::SIZE.x * CARD_SCALE + CARD_GAP;
    card->ToggleEquipButtons(false);
    // Cards here are chosen by clicking and stay in the row, so dragging is turned off.
    card->DraggingEnabled = false;
    engine::Ref<UICard> entry = card;
    card->OnSelected = [self, entry] {
      if (self && entry) self->OnClick_Card(entry.get());
    };
    // No card is dimmed at first; OnClick_Card darkens the others once one is chosen.
    card->BrightenCard(false);
    _cards.push_back(entry);
  }
  // Rings are numbered from 1, so 0 matches none and turns them all off.
  OnHeroRing_Clicked(0);
  for (int i = 0; i < 3; ++i) {
    HeroVisual* hero = LocalHero(i);
    std::shared_ptr<HeroAsset> asset = hero ? hero->heroAsset : nullptr;
    // A squad of fewer than three leaves the spare buttons hidden, so an empty place can't be
    // clicked.
    _heroes[static_cast<size_t>(i)]->gameObject()->SetActive(asset != nullptr);
    if (!asset) continue;
    _heroPortraits[static_cast<size_t>(i)]->SetSprite(Art::PortraitOf(*asset));
    _heroNames[static_cast<size_t>(i)]->SetText(asset->Localized_Name());
  }
  // The heroes stay hidden until a card is chosen, and Close stays available until then.
  _heroesParent->SetActive(false);
  _confirmButton->interactable = false;
}

bool UIGauntletFragmentPopup::HeroesShown() const { return _heroesParent && _heroesParent->activeSelf(); }
bool UIGauntletFragmentPopup::CloseShown() const { return _closeButton && _closeButton->gameObject()->activeSelf(); }
bool UIGauntletFragmentPopup::RingOn(int index) const {
  return index >= 0 && index < 3 && _selectionRings[static_cast<size_t>(index)]->activeSelf();
}

// The card may be changed until Confirm. The hero chosen earlier is kept, so after a change of
// card Confirm stays enabled.
void UIGauntletFragmentPopup::OnClick_Card(UICard* chosen) {
  if (_confirmed) return;
  for (const engine::Ref<UICard>& c : _cards) {
    UICard* card = c.get();
    if (!card) continue;
    if (card == chosen) {
      card->BrightenCard(false);
      _selectedCard = c;
    } else {
      card->DarkenCard();
    }
  }
  _heroesParent->SetActive(true);
  // A choice once begun is finished: Close goes while the heroes are shown.
  _closeButton->gameObject()->SetActive(!HeroesShown());
  _confirmButton->interactable = _selectedCard && _selectedHero >= 0;
}

void UIGauntletFragmentPopup::OnHero_Clicked(int index) {
  // The index is tested against the current squad, so _selectedHero is only set to a hero who is
  // there.
  if (_confirmed || !LocalHero(index)) return;
  _selectedHero = index;
  // Hero indexes start at 0 and ring numbers at 1: hero 2 lights ring 3.
  OnHeroRing_Clicked(index + 1);
  _confirmButton->interactable = _selectedCard && _selectedHero >= 0;
}

void UIGauntletFragmentPopup::OnHeroRing_Clicked(int num) {
  for (int i = 0; i < 3; ++i) _selectionRings[static_cast<size_t>(i)]->SetActive(i + 1 == num);
}

void UIGauntletFragmentPopup::OnClick_Confirm() {
  UICard* card = _selectedCard.get();
  // The hero is looked up again because the squad is not cached; if he is gone, nothing happens
  // and the popup stays open.
  HeroVisual* hero = LocalHero(_selectedHero);
  if (_confirmed || !card || !card->ArtifactCard || !hero) return;
  // Set before anything is granted, so a second click on Confirm can't equip a second copy.
  _confirmed = true;
  // The hero gets an instance of his own, and the same instance is passed to the flight; the
  // card's asset stays as it was.
  std::shared_ptr<ArtifactAsset> copy = ArtifactCollection::Instantiate(*card->ArtifactCard);
  // A boon the deck rules refuse is not equipped (the backpack says why); the card still flies and
  // the picker closes.
  if (UIGauntletBackpack* backpack = UIGauntletBackpack::Instance()) backpack->AssignArtifact(copy, -1, hero, true);
  else GameLog::Error("Fragment picker: the run has no backpack to equip " + copy->name + " through");
  // The order must follow the hero buttons, as _selectedHero indexes it directly. It has three
  // entries, which the indexes 0 to 2 passed by the three buttons stay within.
  static constexpr MenuBarLocation PANELS[] = {MenuBarLocation::HeroMini1, MenuBarLocation::HeroMini2,
                                               MenuBarLocation::HeroMini3};
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    run->CreateAndFlyCardToBackpack({}, copy, PANELS[_selectedHero], FLIGHT_DELAY_SECS);
  StartCoroutine(ClosePopupCO());
}

void UIGauntletFragmentPopup::OnClick_Close() {
  // After Confirm the coroutine does the closing, so a click here must not close the popup early.
  if (!_confirmed) Close();
}

engine::Routine UIGauntletFragmentPopup::ClosePopupCO() {
  co_await engine::Seconds{CLOSE_DELAY_SECS};
  // Calls Close directly, since OnClick_Close does nothing once _confirmed is set.
  Close();
}
