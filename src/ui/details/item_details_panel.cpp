/*
 * Shows one kind of item at a time by swapping pages inside a single panel, and lets a close step
 * back once to the hero or monster page. Each Show overload that is given an item ends in
 * ShowPage, which makes the page if needed, hides the rest, fills it and calls Open. The origin
 * flags are read from what is on screen, so SetFromHeroMonster has to run before ShowPage hides
 * it. OnClose_Clicked uses those flags to choose between returning to the origin page and closing
 * the panel.
 */
#include "ui/details/item_details_panel.h"

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/rune_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/details/detail_pages.h"
#include "ui/details/hero_page.h"
#include "ui/popups/hero_profile_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/shell/ui_controller.h"

namespace {

template <class T>
void Hide(const engine::Ref<T>& page) {
  if (page) page->gameObject()->SetActive(false);
}

// Reads the page's own active flag, so a page left active inside a hidden panel would still count
// as on screen.
template <class T>
bool OnScreen(const engine::Ref<T>& page) {
  return page && page->gameObject()->activeSelf();
}

}  // namespace

UIItemDetails* UIItemDetails::Create(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("ItemDetails", parent);
  // Deactivated before anything is added, so the panel is built hidden and first appears through
  // Open.
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  auto* d = root->AddComponent<UIItemDetails>();
  // The listener tests this Ref, so a click that comes once the panel is gone does nothing.
  engine::Ref<UIItemDetails> self = d;
  d->_closeBtn = screen::TextButton(root->transform(), "CloseButton", {1, 1}, {-90, -40}, {150, 48},
                                    Localizer::Get("ItemDetails_Close"), 22);
  d->_closeBtn->onClick.AddListener([self] {
    if (!self) return;
    self->OnClose_Clicked();
    engine::Audio::PlayOneShot(UIController::CLICK_SOUND);
  });
  return d;
}

UIItemDetailsHero* UIItemDetails::HeroPage() const { return _heroDetails.get(); }
UIGauntletHeroProfilePopup* UIItemDetails::MonsterPage() const { return _monsterDetails.get(); }
UIItemDetailsCard* UIItemDetails::CardPage() const { return _cardDetails.get(); }
UIItemDetailsArtifact* UIItemDetails::ArtifactPage() const { return _artifactDetails.get(); }
UIItemDetailsConsumable* UIItemDetails::ConsumablePage() const { return _itemDetails.get(); }
UIItemDetailsRune* UIItemDetails::RunePage() const { return _runeDetails.get(); }

// Pages are made under the panel on first use and kept; the monster page is the run's hero
// profile, made here as this panel's own (it does not take the run's place).
template <class T>
T* UIItemDetails::Page(engine::Ref<T>& page) {
  if (!page) {
    if constexpr (std::is_same_v<T, UIGauntletHeroProfilePopup>) page = T::Create(transform(), /*runInstance=*/false);
    else page = T::Create(transform());
  }
  return page.get();
}

// Both flags are rebuilt on each call, so only one step is remembered. Going from the hero page to
// a card sets _fromHero; going on from that card to an artifact finds neither page on screen and
// clears it, and the next close shuts the panel.
void UIItemDetails::SetFromHeroMonster() {
  _fromHero = _fromMonster = false;
  if (OnScreen(_monsterDetails)) _fromMonster = true;
  if (OnScreen(_heroDetails)) _fromHero = true;
}

void UIItemDetails::HideAll() {
  Hide(_heroDetails);
  Hide(_monsterDetails);
  Hide(_artifactDetails);
  Hide(_cardDetails);
  Hide(_itemDetails);
  Hide(_runeDetails);
}

template <class T, class Fill>
void UIItemDetails::ShowPage(engine::Ref<T>& page, Fill fill) {
  T* shown = Page(page);
  // Comes after Page, so a page made just now is hidden too, and before the fill, because filling
  // is what turns the wanted page on again.
  HideAll();
  fill(*shown);
  Open();
}

void UIItemDetails::Open() {
  // The close control stays over whatever page was made last.
  if (_closeBtn) _closeBtn->transform()->SetAsLastSibling();
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
}

void UIItemDetails::Show(const std::shared_ptr<HeroAsset>& hero, bool heirloomPage) {
  SetFromHeroMonster();
  if (!hero) return;
  ShowPage(_heroDetails, [&](UIItemDetailsHero& page) { page.Show(hero, heirloomPage); });
}

void UIItemDetails::ShowMonster(const std::shared_ptr<HeroAsset>& hero) {
  SetFromHeroMonster();
  if (!hero) return;
  ShowPage(_monsterDetails, [&](UIGauntletHeroProfilePopup& page) {
    // The page is kept between monsters, so its mode, record and back button are set on each
    // showing, and it is activated last, once filled.
    page.BrowsingHeroes = false;
    page.LoadHeroAsset(hero);
    page.ToggleBackButton(false);
    page.gameObject()->SetActive(true);
  });
}

void UIItemDetails::Show(const std::shared_ptr<CardAsset>& card, bool /*fromHero*/, Player* owner) {
  // Leaving before SetFromHeroMonster keeps the recorded origin when there is no card.
  if (!card) return;
  SetFromHeroMonster();
  ShowPage(_cardDetails, [&](UIItemDetailsCard& page) { page.Show(card, owner); });
}

void UIItemDetails::Show(const std::shared_ptr<ArtifactAsset>& artifact, Player* owner) {
  if (!artifact) return;
  engine::Debug::Log("Showing Artifact -> " + artifact->name + " And the tooltip is " +
                     EnumName(artifact->ExtraTooltip2, TooltipIconInfo()));
  SetFromHeroMonster();
  ShowPage(_artifactDetails, [&](UIItemDetailsArtifact& page) { page.Show(artifact, owner); });
}

void UIItemDetails::Show(const std::shared_ptr<GauntletItem>& item, Player* owner) {
  if (!item) return;
  SetFromHeroMonster();
  ShowPage(_itemDetails, [&](UIItemDetailsConsumable& page) { page.ShowConsumable(item, owner); });
}

void UIItemDetails::Show(const std::shared_ptr<RuneAsset>& rune) {
  if (!rune) return;
  // A rune records no hero origin: closing it closes the panel.
  _fromHero = false;
  ShowPage(_runeDetails, [&](UIItemDetailsRune& page) { page.Show(rune); });
}

void UIItemDetails::OnClose_Clicked() {
  if (!_fromHero && !_fromMonster) {
    gameObject()->SetActive(false);
    // Needed as well as hiding the panel: a page left active would be taken for the origin by the
    // next SetFromHeroMonster.
    HideAll();
    return;
  }
  // The origin page was only deactivated, so it returns without being filled again. The flags are
  // cleared below, so hero, card, close gives the hero page back, and a second close hides the
  // panel.
  if (_fromMonster && _monsterDetails) _monsterDetails->gameObject()->SetActive(true);
  if (_fromHero && _heroDetails) _heroDetails->gameObject()->SetActive(true);
  _fromHero = _fromMonster = false;
  Hide(_cardDetails);
  Hide(_artifactDetails);
  Hide(_itemDetails);
}
