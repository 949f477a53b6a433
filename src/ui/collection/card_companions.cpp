/*
 * Holds four small widgets that go with cards: a button that buys a hero's ability for stones, a
 * notice of stones gained, a preview of a card and a card skin tile. They share no state. Each is
 * made by its Build, which lays out the children, and is filled afterwards by Load or
 * ReadCardFromAsset. The buy button settles owner and price in Load and checks them again in
 * OnClick before it spends. Click listeners reach their widget through a Ref they test first.
 */
#include "ui/collection/card_companions.h"

#include "board/card_token_builder.h"
#include "board/one_card_manager.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"

using namespace engine;

namespace {
const Color PANEL(0.1f, 0.11f, 0.15f, 1);
}  // namespace

// ---------------------------------------------------------------- buy button

UIBuyCardBtn* UIBuyCardBtn::Build(Transform* parent, Vector2 at) {
  GameObject* go = GameObject::Create("BuyCardButton", parent);
  screen::Place(go, {0.5f, 0.5f}, at, {200, 44});
  UIBuyCardBtn* b = go->AddComponent<UIBuyCardBtn>();
  b->_button = screen::TextButton(go->transform(), "Button", {0.5f, 0.5f}, {0, 0}, {200, 44}, "", 18, &b->_lbl);
  // Markup in the localized stones text is then drawn as formatting and not as letters.
  b->_lbl->SetSupportRichText(true);
  b->_stoneImage = screen::Box(go->transform(), "Stone", {0.5f, 0.5f}, {-82, 0}, {28, 28}, Color(0.6f, 0.8f, 1, 1));
  Ref<UIBuyCardBtn> self = b;
  // The listener holds the Ref and not the bare pointer, so a click does nothing once the widget
  // is gone.
  b->_button->onClick.AddListener([self] {
    if (UIBuyCardBtn* button = self.get()) button->OnClick();
  });
  return b;
}

void UIBuyCardBtn::Load(const std::shared_ptr<CardAsset>& card, std::function<void()> bought) {
  // Cleared first, so a reused button does not keep the last card's hero. UIArtifactEntry reads
  // this field right after Load to decide whether to make an offer.
  _hero = nullptr;
  if (card)
    for (const auto& hero : HeroCollection::Instance().All(HeroCollection::Source::Unlocked))
      if (hero && hero->HeroCards.Has(*card)) {
        // The first unlocked hero whose cards include this one becomes the owner; a null card
        // leaves none.
        _hero = hero;
        break;
      }
  _card = card;
  _bought = std::move(bought);
  if (std::shared_ptr<EconomyAsset> economy = EconomyAsset::Get(); economy && _card) {
    // The price goes by the card's rarity and is paid in stones of the card's own school, its
    // comboType.
    switch (_card->EquipmentRarity) {
      case Artifact::Rarity::Common: _cost = economy->HeroAbilityStones_Common; break;
      case Artifact::Rarity::Rare: _cost = economy->HeroAbilityStones_Rare; break;
      case Artifact::Rarity::Epic: _cost = economy->HeroAbilityStones_Epic; break;
      case Artifact::Rarity::Legendary: _cost = economy->HeroAbilityStones_Legendary; break;
      default: break;
    }
  }
  if (_lbl) _lbl->SetText(Format("{0} {1}", _cost, Localizer::Get(STONES_KEY)));
  // The button's state is worked out once per Load: stones gained later do not enable it until the
  // next one.
  const Profile* profile = Profile::Current();
  // A card no unlocked hero owns has nowhere to go: the stones would be spent for nothing.
  if (_button) _button->interactable = _card && _hero && profile && profile->GetStones(_card->comboType) >= _cost;
}

void UIBuyCardBtn::OnClick() {
  Profile* profile = Profile::Current();
  // Repeats Load's conditions against the profile as it is now, since stones may have been spent
  // elsewhere after the button was filled.
  if (!_card || !_hero || !profile || profile->GetStones(_card->comboType) < _cost) return;
  // Payment comes before the ability: if the stones cannot be taken, nothing is granted and the
  // button stays.
  if (!profile->SpendStones(_card->comboType, _cost)) return;
  // Recorded before the callback, so whoever is told of the purchase finds the collection already
  // up to date.
  HeroCollection::Instance().AddPurchasedAbility(*_hero, *_card);
  if (_bought) _bought();
  // Comes after the callback, so the button ends up hidden whatever the callback set.
  gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- province stone card

UIProvinceStoneCard* UIProvinceStoneCard::Build(Transform* parent, Vector2 at) {
  const Vector2 size{220, 300};
  GameObject* go = GameObject::Create("ProvinceStoneCard", parent);
  screen::Place(go, {0.5f, 0.5f}, at, size);
  UIProvinceStoneCard* c = go->AddComponent<UIProvinceStoneCard>();
  screen::Box(go->transform(), "Card", {0.5f, 0.5f}, {0, 0}, size, PANEL);
  // As large as the card and made right after it, so it covers the panel colour while the stone
  // and texts, made later, are drawn over it.
  c->_border = screen::Box(go->transform(), "Border", {0.5f, 0.5f}, {0, 0}, size, Color(1, 1, 1, 1));
  c->_stoneImage = screen::Box(go->transform(), "Stone", {0.5f, 0.5f}, {0, 14}, {96, 96}, Color(0.6f, 0.8f, 1, 1));
  c->_titleLbl = screen::Label(go->transform(), "Title", 19, {0, 96}, {180, 50});
  c->_bodyLbl = screen::Label(go->transform(), "Body", 16, {0, -84}, {180, 80});
  return c;
}

void UIProvinceStoneCard::Load(ComboType combo, int amount) {
  if (GlobalSettings* settings = GlobalSettings::Instance(); settings && _border)
    _border->SetSprite(settings->GetArtifactCardBorder(Province::None));
  // The enumerator's name serves as the tail of the localization key, so a new school needs a
  // "ComboType_" text under exactly that name.
  const std::string school = EnumName(combo, ComboTypeInfo());
  if (_titleLbl) _titleLbl->SetText(Localizer::Get("ComboType_" + school) + " " + Localizer::Get("ProvinceStone"));
  // Only 1 takes the singular text; 0 and larger amounts take the plural. Both texts receive the
  // amount as {0} and the school as {1}.
  if (_bodyLbl)
    _bodyLbl->SetText(
        Format(Localizer::Get(amount == 1 ? "GainedProvinceStone" : "GainedProvinceStones"), amount, school));
}

// ---------------------------------------------------------------- menu card preview

MainMenu_CardPreview* MainMenu_CardPreview::Build(Transform* parent) {
  GameObject* go = GameObject::Create("CardPreview", parent);
  MainMenu_CardPreview* p = go->AddComponent<MainMenu_CardPreview>();
  GameObject* view = BuildCardToken(go->transform());
  p->manager = view->GetComponent<OneCardManager>();
  p->TargetToScale = view;
  // Awake can take the scale only if TargetToScale is already set, so Build records it here as
  // well.
  p->_initialScale = view->transform()->localScale();
  // Off until ShowPreview; filling the view with a card does not switch it on.
  view->SetActive(false);
  return p;
}

void MainMenu_CardPreview::Awake() {
  if (TargetToScale) _initialScale = TargetToScale->transform()->localScale();
}

// The card is kept even when there is no view. The view reads from its own cardAsset, so that has
// to be set before it is told to read.
void MainMenu_CardPreview::ReadCardFromAsset(const std::shared_ptr<CardAsset>& newCard, Player*) {
  Card = newCard;
  if (OneCardManager* view = manager.get()) {
    view->cardAsset = Card;
    view->ReadCardFromAsset(nullptr, nullptr, true);
  }
}

void MainMenu_CardPreview::ShowPreview() {
  if (TargetToScale) TargetToScale->SetActive(true);
}

void MainMenu_CardPreview::HidePreview() {
  if (TargetToScale) TargetToScale->SetActive(false);
}

// ---------------------------------------------------------------- card skin entry

UICardSkinEntry* UICardSkinEntry::Build(Transform* parent, Vector2 at) {
  const Vector2 size{160, 220};
  GameObject* go = GameObject::Create("CardSkinEntry", parent);
  screen::Place(go, {0.5f, 0.5f}, at, size);
  // Gives the Button on this same object a graphic for the pointer to hit.
  go->AddComponent<Image>()->SetColor(PANEL);
  UICardSkinEntry* e = go->AddComponent<UICardSkinEntry>();
  e->_skinImage = screen::Box(go->transform(), "Skin", {0.5f, 0.5f}, {0, 20}, {140, 160}, Color(1, 1, 1, 1));
  // Keeps the art's proportions inside 140 by 160 instead of stretching it.
  e->_skinImage->SetPreserveAspect(true);
  Ref<UICardSkinEntry> self = e;
  go->AddComponent<Button>()->onClick.AddListener([self] {
    if (UICardSkinEntry* entry = self.get()) entry->OnClicked();
  });
  e->_buyHolder = GameObject::Create("Buy", go->transform());
  screen::Place(e->_buyHolder, {0.5f, 0.5f}, {0, -86}, {150, 36});
  e->_goldPriceLbl = screen::Label(e->_buyHolder->transform(), "Gold", 16, {-38, 0}, {72, 32});
  e->_premiumPriceLbl = screen::Label(e->_buyHolder->transform(), "Premium", 16, {38, 0}, {72, 32});
  // Made last and as large as the tile, so it covers the skin and the prices while it is up.
  e->_buyWithPanel =
      screen::Box(go->transform(), "BuyWith", {0.5f, 0.5f}, {0, 0}, size, Color(0.03f, 0.035f, 0.05f, 0.95f))
          ->gameObject();
  screen::TextButton(e->_buyWithPanel->transform(), "CancelButton", {0.5f, 0.5f}, {0, -80}, {130, 40},
                     Localizer::Get("MessageBox_Close"), 18)
      ->onClick.AddListener([self] {
        if (UICardSkinEntry* entry = self.get()) entry->OnBuyWithCancel_Clicked();
      });
  e->_buyWithPanel->SetActive(false);
  return e;
}

// The arguments are kept so that OnBuyCallback can pass them again. The image and label pointers
// are plain ones to widgets handed in by the caller; the tile does not own them.
void UICardSkinEntry::Load(const std::shared_ptr<CardSkinAsset>& skin, Image* parentImage, Text* descLbl,
                           Image* cardBody, const std::shared_ptr<CardAsset>& card) {
  _skin = skin;
  _parentImage = parentImage;
  _descLbl = descLbl;
  _cardBody = cardBody;
  _card = card;
  // A null skin clears the picture, so a reused tile does not go on showing the last one.
  if (_skinImage) _skinImage->SetSprite(_skin ? _skin->Image : std::string());
  // A reloaded tile starts with its skin in view, even if the panel was left open.
  if (_buyWithPanel) _buyWithPanel->SetActive(false);
}

void UICardSkinEntry::OnClicked() {
  if (_buyWithPanel) _buyWithPanel->SetActive(true);
}

void UICardSkinEntry::OnBuyWithCancel_Clicked() {
  if (_buyWithPanel) _buyWithPanel->SetActive(false);
}

// Whatever the result, the tile is loaded again with what it already holds, which also closes the
// panel. Load gets its own members by reference here, so it must not clear them before reading its
// parameters.
void UICardSkinEntry::OnBuyCallback(bool) { Load(_skin, _parentImage, _descLbl, _cardBody, _card); }
