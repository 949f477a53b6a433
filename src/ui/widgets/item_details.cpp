/*
 * Fills and opens the enlarged details panel for an artifact, ability card, passive or consumable,
 * and runs the small item icons that lead to it. Create builds one hidden panel and registers it;
 * after that the show methods reuse it. They share one path: clear the flags, set the labels,
 * destroy the old views, make new ones, load the tips, then call Open, which lays out the tips and
 * takes the keyboard. Closing destroys the views and hides the panel but keeps the object for the
 * next show. An icon holds either an artifact or a passive card, reacts to game events about it by
 * flashing or turning grey, and passes it to the panel or to the run's preview.
 */
#include "ui/widgets/item_details.h"

#include "board/artifact_tokens_portraits.h"
#include "foundation/log/game_log.h"
#include "ui/battle/artifact_preview.h"
#include "ui/battle/battle_overlays.h"

#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/card_view_links.h"
#include "board/tooltip_visual.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_cards.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/preview_card.h"
#include "ui/rewards/battle_won.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The card stands on the left, its name, rarity and text in the middle and its tips on the right,
// so that the card at 2.1 (378 x 529) and six tips fit the 1280 x 720 canvas.
constexpr Vector2 CARD_AT{-330, 0};
// The columns are tight: the card, 378 wide around -330, ends at -141, and the 400 wide text
// around 60 runs from -140 to 260. Widening either one makes them overlap. The tips, centred at
// 455, have 185 left to the canvas edge at 640.
constexpr float TEXT_X = 60, TIPS_X = 455;

// Items of these two rarities are shown with their own artifact face and tips even when they have
// an active card. Show and ShowCardPreview both branch on this, so a rarity added here changes
// both.
bool BoonLook(const ArtifactAsset& a) {
  return a.Rarity == Artifact::Rarity::Hero || a.Rarity == Artifact::Rarity::Boon;
}

// The catalogue's card of that name, or the given card when it has none.
std::shared_ptr<CardAsset> Named(const std::string& name, const std::shared_ptr<CardAsset>& given) {
  // Falling back to the given card, not to null, lets ShowAbility find out that there is no other
  // form by comparing the two pointers.
  if (name.empty() || !CardList::Instance().HasName(name)) return given;
  std::shared_ptr<CardAsset> found = CardList::Instance().FromName(name, false);
  return found ? found : given;
}

}  // namespace

UIGauntletArtifactDetails* UIGauntletArtifactDetails::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("ArtifactDetails", parent);
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  auto* d = root->AddComponent<UIGauntletArtifactDetails>();
  engine::Transform* t = root->transform();
  // Darker than a pick panel's: the screens below carry texts of their own that would show through.
  if (engine::Transform* backdrop = t->Find("Backdrop"))
    backdrop->gameObject()->GetComponent<engine::Image>()->SetColor(BACKDROP);
  d->_cardHolderGO = GameObject::Create("CardHolder", t);
  screen::Place(d->_cardHolderGO, {0.5f, 0.5f}, CARD_AT, UICard::SIZE);
  d->_cardUpgradeHolderGO = GameObject::Create("CardUpgradeHolder", t);
  screen::Place(d->_cardUpgradeHolderGO, {0.5f, 0.5f}, CARD_AT, UICard::SIZE);
  // Both holders stand at the same place, so one of them has to be inactive whenever the other is
  // shown.
  d->_cardUpgradeHolderGO->SetActive(false);

  d->_nameLbl = screen::Label(t, "Name", 34, {TEXT_X, 200}, {400, 90});
  d->_nameLbl->SetFont(engine::text::kSerifFont);
  d->_descLbl = screen::Label(t, "Description", 22, {TEXT_X, -10}, {400, 300}, engine::TextAnchor::UpperCenter);

  // The object starts hidden (its Awake waits for its first show): it is the run's from here.
  Register(d, d);
  // The button handlers hold this reference and test it before the call, so a click that comes
  // after the panel is gone does nothing.
  engine::Ref<UIGauntletArtifactDetails> self = d;
  d->_showUpgradeButton = screen::TextButton(t, "ShowUpgradeButton", {0.5f, 0.5f}, {TEXT_X, -200}, {240, 52},
                                             Localizer::Get("ArtifactDetails_ShowUpgrade"), 20, &d->_showUpgradeText);
  d->_showUpgradeButton->onClick.AddListener([self] {
    if (self) self->OnShowUpgradeToggle_Click();
  });
  d->_showUpgradeButton->gameObject()->SetActive(false);
  engine::Button* close = screen::TextButton(t, "CloseButton", {0.5f, 0.5f}, {TEXT_X, -290}, {200, 52},
                                             Localizer::Get("ArtifactDetails_Close"), 22);
  close->onClick.AddListener([self] {
    if (self) self->OnClose_Click();
  });

  GameObject* tips = GameObject::Create("Tooltips", t);
  screen::Place(tips, {0.5f, 0.5f}, {TIPS_X, 300}, {UIGauntletPreviewCard::TIP_WIDTH, 1});
  // With the pivot at the top edge the column hangs down from y 300, so more tips extend it
  // downward and leave the first one in place.
  RectTransform::Of(tips)->SetPivot({0.5f, 1});
  d->_tooltipVis = tips->AddComponent<TooltipVisual>();
  d->_tooltipVis->_tipTemplate = UIGauntletPreviewCard::TooltipTemplate();
  d->_tooltipVis->_totalTipCount = 7;
  d->_tooltipVis->_contentWindow = tips;
  return d;
}

void UIGauntletArtifactDetails::OnDestroy() {
  // A panel closed beforehand has already unsubscribed; this covers one destroyed while still
  // open.
  if (_subscribed) KeyboardShortcuts::Unsubscribe(this);
  Unregister(this);
}

// The scale is put on the card and not on its holder, which keeps the plain card size. The caller
// has to store the result in _card or _cardUpgrade, because DestroyViews finds the views through
// those fields.
UICard* UIGauntletArtifactDetails::MakeView(GameObject* holder) {
  UICard* card = UICard::Create(holder->transform(), "DetailsCard");
  card->transform()->SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
  // The enlarged view is for reading: it opens no further preview and is not dragged.
  card->ShowPreview = false;
  card->DraggingEnabled = false;
  return card;
}

// Runs before new views are made and again on close. Without it, a second show while the panel is
// open would stack a new card on the old one in the same holder. Clearing the references also
// makes NormalViewShown and UpgradeViewShown answer false at once.
void UIGauntletArtifactDetails::DestroyViews() {
  if (_card) engine::Destroy(_card->gameObject());
  if (_cardUpgrade) engine::Destroy(_cardUpgrade->gameObject());
  if (_consumableCard) engine::Destroy(_consumableCard->gameObject());
  _consumableCard = nullptr;
  _card = nullptr;
  _cardUpgrade = nullptr;
}

void UIGauntletArtifactDetails::SetLabels(const std::string& name, const std::string& rarity, const std::string& text) {
  if (_nameLbl) _nameLbl->SetText(name);
  // Rarity and text share one label, parted by an empty line: "Rare" and "Draw a card" become
  // three lines with the middle one blank.
  if (_descLbl) _descLbl->SetText(rarity + "\n\n" + text);
}

// Adds to the tips already loaded, so callers clear them first. The tips of a secondary card
// follow those of the card itself.
void UIGauntletArtifactDetails::LoadCardTips(const CardAsset& card) {
  if (!_tooltipVis) return;
  _tooltipVis->LoadBasicTips(card);
  _tooltipVis->LoadStatusEffectTooltips(card);
  if (std::shared_ptr<CardAsset> secondary = card.SecondaryCard.get()) {
    _tooltipVis->LoadBasicTips(*secondary);
    _tooltipVis->LoadStatusEffectTooltips(*secondary);
  }
}

void UIGauntletArtifactDetails::LayOutTips() {
  if (_tooltipVis) UIGauntletPreviewCard::StackTips(*_tooltipVis);
}

// The last step of the show methods: the tips must be loaded by now, since they are stacked here
// once and not again while the panel stays up.
void UIGauntletArtifactDetails::Open() {
  LayOutTips();
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
  // A show method may run while the panel is already open, for instance to switch to another item.
  // The flag keeps that from subscribing a second time, and tells OnClose_Click and OnDestroy
  // whether there is anything to undo.
  if (!_subscribed) {
    _subscribed = true;
    KeyboardShortcuts::Subscribe(this,
                                 [self = engine::Ref<UIGauntletArtifactDetails>(this)](KeyboardShortcuts::Commands c) {
                                   if (self) self->KeyboardCommand(c);
                                 });
  }
}

// The caller sets the flag of its own kind right after this. _showingUpgrade is set later, when
// ShowAbility picks the form to open on.
void UIGauntletArtifactDetails::ResetDetails() {
  _showingUpgrade = _showingAbility = _showingArtifact = _showingConsumable = false;
}

// A null artifact leaves the panel as it is, open or closed, with its former content.
void UIGauntletArtifactDetails::Show(const std::shared_ptr<ArtifactAsset>& artifact, Player* owner, HeroVisual* hero,
                                     bool useHeroStats) {
  if (!artifact) return;
  ResetDetails();
  _showingArtifact = true;
  engine::Audio::PlayOneShot(ARTIFACT_SOUND);
  _artifact = artifact;
  _abilityCard = nullptr;
  _owner = owner;
  // The item's text without its bonus lines: the card face lists those.
  std::shared_ptr<CardAsset> active = artifact->ActiveCard.get();
  SetLabels(artifact->Localized_Name(), EnumExtensions::Localize(artifact->Rarity),
            CardPresentation::Text(artifact->GetDescription(true, false), owner, active, false, hero, useHeroStats));
  const bool boonLook = BoonLook(*artifact);
  DestroyViews();
  UICard* view = MakeView(_cardHolderGO);
  _card = view;
  _cardHolderGO->SetActive(true);
  _cardUpgradeHolderGO->SetActive(false);
  // An ordinary item with an active card shows that card's face, with the artifact passed along
  // for its extra lines. One without an active card, or with the boon look, is drawn from the
  // artifact itself.
  if (active && !boonLook)
    view->Load(active, _cardHolderGO->transform(), false, artifact, false, false, false, false, true, useHeroStats,
               hero, owner);
  else
    view->LoadArtifactAsset(artifact, _cardHolderGO->transform(), false, false, false, false, false, false, boonLook,
                            true, useHeroStats, hero, owner);
  if (_tooltipVis) {
    _tooltipVis->ClearAllTips();
    if (active && !boonLook) {
      _tooltipVis->LoadBasicTips(*active);
      _tooltipVis->LoadStatusEffectTooltips(*active);
    } else {
      _tooltipVis->LoadArtifactTooltip(*artifact);
    }
    if (std::shared_ptr<CardAsset> secondary = artifact->SecondaryActiveCard.get()) {
      _tooltipVis->LoadBasicTips(*secondary);
      _tooltipVis->LoadStatusEffectTooltips(*secondary);
    }
    // An item with bonuses is told by its own tips alone: its stats matter more than its card's.
    if (!artifact->PassiveBonuses.empty()) {
      // This throws away what was loaded above, so an item with an active card, a secondary card
      // and one bonus ends up with the artifact's tooltip alone.
      _tooltipVis->ClearAllTips();
      _tooltipVis->LoadArtifactTooltip(*artifact);
    }
  }
  // The button may still be visible from an ability shown before, and this path builds no upgraded
  // view to switch to.
  if (_showUpgradeButton) _showUpgradeButton->gameObject()->SetActive(false);
  Open();
}

// Accepts either form of the card, looks up the other one by name and builds both views up front,
// so that the toggle merely swaps holders. The panel opens on the form that was given.
void UIGauntletArtifactDetails::ShowAbility(const std::shared_ptr<CardAsset>& abilityCard, Player* owner,
                                            HeroVisual* hero, bool useHeroStats) {
  if (!abilityCard) return;
  ResetDetails();
  _showingAbility = true;
  const bool givenUpgraded = CardAsset::IsUpgradedName(abilityCard->name);
  std::shared_ptr<CardAsset> base, upgraded;
  if (givenUpgraded) {
    // An upgraded name is taken to be the plain name plus one closing character: for a name of 8
    // characters the first 7 are looked up. If the catalogue lacks that name, base becomes the
    // given card, the same object as upgraded.
    base = Named(abilityCard->name.substr(0, abilityCard->name.size() - 1), abilityCard);
    upgraded = abilityCard;
  } else {
    base = abilityCard;
    upgraded = Named(CardAsset::UpgradedName(abilityCard->name), abilityCard);
  }
  engine::Audio::PlayOneShot(ABILITY_SOUND);
  // The labels tell the other form than the one the view opens on, so the toggle shows what the
  // text says.
  const std::shared_ptr<CardAsset>& told = givenUpgraded ? base : upgraded;
  // The labels are set once and stay when the view is toggled. Without a second form both pointers
  // are the same card, so text and view then agree.
  SetLabels(told->Localized_Name(), EnumExtensions::Localize(told->EquipmentRarity),
            CardPresentation::Text(told->Localized_Description(), owner, told, false, hero, useHeroStats));
  _abilityCard = abilityCard;
  _artifact = nullptr;
  _owner = owner;
  DestroyViews();
  UICard* view = MakeView(_cardHolderGO);
  _card = view;
  view->Load(base, _cardHolderGO->transform(), false, nullptr, false, false, false, false, true, useHeroStats, hero,
             owner);
  // Compares objects, not names: Named hands back the given card when it finds no other form,
  // which makes the two equal and hides the button.
  const bool hasUpgrade = upgraded && upgraded != base;
  if (hasUpgrade) {
    if (_showUpgradeButton) _showUpgradeButton->gameObject()->SetActive(true);
    UICard* up = MakeView(_cardUpgradeHolderGO);
    _cardUpgrade = up;
    up->Load(upgraded, _cardUpgradeHolderGO->transform(), false, nullptr, false, false, false, false, true,
             useHeroStats, hero, owner);
    // Both calls set the holders, the button text and _showingUpgrade together, so the first click
    // on the toggle goes to the other form.
    if (givenUpgraded) ShowUpgradeCardButton();
    else ShowNormalCardButton();
  } else {
    if (_showUpgradeButton) _showUpgradeButton->gameObject()->SetActive(false);
    _cardHolderGO->SetActive(true);
    _cardUpgradeHolderGO->SetActive(false);
  }
  if (_tooltipVis) {
    _tooltipVis->ClearAllTips();
    // The tips belong to the card that was passed in, and the toggle does not reload them.
    LoadCardTips(*abilityCard);
  }
  Open();
}

// Counts as an artifact in the flags although the card is kept in _abilityCard and _artifact is
// null, so code reading _showingArtifact can't rely on _artifact being set. The text is made
// without a hero or hero stats.
void UIGauntletArtifactDetails::ShowPassive(const std::shared_ptr<CardAsset>& card, Player* owner) {
  if (!card) return;
  ResetDetails();
  _showingArtifact = true;
  engine::Audio::PlayOneShot(ARTIFACT_SOUND);
  SetLabels(card->Localized_Name(), EnumExtensions::Localize(card->EquipmentRarity),
            CardPresentation::Text(card->Localized_Description(), owner, card, false, nullptr, false));
  _abilityCard = card;
  _artifact = nullptr;
  _owner = owner;
  DestroyViews();
  UICard* view = MakeView(_cardHolderGO);
  _card = view;
  view->LoadPassive(card, _cardHolderGO->transform(), true, true);
  _cardHolderGO->SetActive(true);
  _cardUpgradeHolderGO->SetActive(false);
  if (_tooltipVis) {
    _tooltipVis->ClearAllTips();
    LoadCardTips(*card);
  }
  if (_showUpgradeButton) _showUpgradeButton->gameObject()->SetActive(false);
  Open();
}

UIGauntletConsumableCard* UIGauntletArtifactDetails::ConsumableView() const { return _consumableCard.get(); }

// Uses a view type of its own, kept in _consumableCard. _card stays null, so NormalViewShown
// answers false here even though the normal holder is active.
void UIGauntletArtifactDetails::ShowConsumable(const std::shared_ptr<GauntletItem>& item, Player* owner) {
  if (!item) return;
  ResetDetails();
  _showingConsumable = true;
  engine::Audio::PlayOneShot(ABILITY_SOUND);
  _item = item;
  _artifact = nullptr;
  _abilityCard = nullptr;
  _owner = owner;
  SetLabels(item->Localized_Name(), EnumExtensions::Localize(item->Rarity),
            item->Localized_Desctripion() + "\n" + engine::Format(Localizer::Get("Consumable_Charges"), item->Charges));
  DestroyViews();
  UIGauntletConsumableCard* view = UIGauntletConsumableCard::Create(_cardHolderGO->transform(), "DetailsConsumable");
  view->transform()->SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
  view->ShowPreview = false;
  view->Show(static_cast<int>(item->ConsumableType), item, false, true, false);
  _consumableCard = view;
  _cardHolderGO->SetActive(true);
  _cardUpgradeHolderGO->SetActive(false);
  if (_tooltipVis) {
    _tooltipVis->ClearAllTips();
    // Only an item that brings a minion card has tips; for the others the column stays empty.
    if (CardAsset* minion = item->MinionCardAsset.get().get()) LoadCardTips(*minion);
  }
  if (_showUpgradeButton) _showUpgradeButton->gameObject()->SetActive(false);
  Open();
}

// Picks the fitting show method when the caller has a card, an artifact or both. The card decides
// if there is one; with neither, nothing happens.
void UIGauntletArtifactDetails::ShowFor(const std::shared_ptr<CardAsset>& card,
                                        const std::shared_ptr<ArtifactAsset>& artifact, Player* owner, HeroVisual* hero,
                                        bool useHeroStats) {
  if (card) {
    if (card->EquipmentRarity != Artifact::Rarity::Hero) {
      ShowAbility(card, owner, hero, useHeroStats);
      return;
    }
    // A hero's own card is told as the item it comes from.
    std::shared_ptr<ArtifactAsset> item = artifact ? artifact : card->ToArtifact();
    // The link is written into the item itself, so an artifact passed in without an active card
    // keeps this card after the panel closes. Show needs it to find the card's text and tips.
    if (item && !item->ActiveCard) item->ActiveCard = card;
    Show(item, owner, hero, useHeroStats);
    return;
  }
  if (!artifact) return;
  std::shared_ptr<CardAsset> active = artifact->ActiveCard.get();
  // The rarity tested here is the active card's, not the artifact's as in BoonLook. An artifact
  // without an active card goes to Show.
  if (active && active->EquipmentRarity != Artifact::Rarity::Boon) ShowAbility(active, owner, hero, useHeroStats);
  else Show(artifact, owner, hero, useHeroStats);
}

// The button names the form a click would lead to, so it offers the upgrade while the normal card
// is on view. ShowUpgradeCardButton is the mirror image.
void UIGauntletArtifactDetails::ShowNormalCardButton() {
  if (_cardHolderGO) _cardHolderGO->SetActive(true);
  if (_cardUpgradeHolderGO) _cardUpgradeHolderGO->SetActive(false);
  if (_showUpgradeText) _showUpgradeText->SetText(Localizer::Get("ArtifactDetails_ShowUpgrade"));
  _showingUpgrade = false;
}

void UIGauntletArtifactDetails::ShowUpgradeCardButton() {
  if (_cardHolderGO) _cardHolderGO->SetActive(false);
  if (_cardUpgradeHolderGO) _cardUpgradeHolderGO->SetActive(true);
  if (_showUpgradeText) _showUpgradeText->SetText(Localizer::Get("ArtifactDetails_ShowNormal"));
  _showingUpgrade = true;
}

void UIGauntletArtifactDetails::OnShowUpgradeToggle_Click() {
  if (_showingUpgrade) ShowNormalCardButton();
  else ShowUpgradeCardButton();
}

// Reached from the close button and from the keyboard. In the second case Unsubscribe runs inside
// the callback of the very subscription it ends.
void UIGauntletArtifactDetails::OnClose_Click() {
  DestroyViews();
  engine::Audio::PlayOneShot(CLOSE_SOUND);
  // Giving up the subscription here keeps a hidden panel from answering the close and continue
  // keys; the next Open takes it again.
  if (_subscribed) {
    _subscribed = false;
    KeyboardShortcuts::Unsubscribe(this);
  }
  gameObject()->SetActive(false);
}

void UIGauntletArtifactDetails::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  if (cmd == KeyboardShortcuts::Commands::Close_Window || cmd == KeyboardShortcuts::Commands::Continue) OnClose_Click();
}

bool UIGauntletArtifactDetails::UpgradeButtonShown() const {
  // Tells the button's own flag, which closing the panel does not change, so it can be true while
  // the panel is hidden.
  return _showUpgradeButton && _showUpgradeButton->gameObject()->activeSelf();
}
bool UIGauntletArtifactDetails::NormalViewShown() const {
  return _cardHolderGO && _cardHolderGO->activeSelf() && _card;
}
bool UIGauntletArtifactDetails::UpgradeViewShown() const {
  return _cardUpgradeHolderGO && _cardUpgradeHolderGO->activeSelf() && _cardUpgrade;
}

// ---- item icons ----

void UIGauntletArtifactMini::Start() {
  _slider = GetComponentInParent<ArtifactMiniSliderVisual>();
  // The subscriptions last until OnDestroy and do not depend on the drawer being open, so an icon
  // out of sight still turns grey or recovers and is right when the drawer opens.
  _onArtifactUsed.Keep(this, &UIGauntletArtifactMini::OnArtifactUsed);
  _onArtifactReset.Keep(this, &UIGauntletArtifactMini::OnArtifactReset);
  _onArtifactTriggered.Keep(this, &UIGauntletArtifactMini::OnArtifactTriggered);
  _onPassiveTriggered.Keep(this, &UIGauntletArtifactMini::OnPassiveTriggered);
}

void UIGauntletArtifactMini::OnDestroy() {
  _onArtifactUsed.Drop();
  _onArtifactReset.Drop();
  _onArtifactTriggered.Drop();
  _onPassiveTriggered.Drop();
}

// _cardLoaded is true only after this icon's own request was shown. The preview is shared by the
// run, so an icon hides it only if it put it up, and the pointer leaving one icon doesn't close
// another's preview.
void UIGauntletArtifactMini::TogglePreviewCard(bool on) {
  UIGauntletArtifactPreview* preview = UIGauntletArtifactPreview::OfRun();
  if (!on || !ArtifactInSlot) {
    if (preview && _cardLoaded) preview->Hide();
    _cardLoaded = false;
    return;
  }
  // Repeated calls with on while the preview is up change nothing. If the show below is refused,
  // the flag stays false and a later call tries again.
  if (_cardLoaded || !preview) return;
  const bool shown = _artifact ? preview->Show(_artifact, gameObject()) : preview->ShowPassive(_card, gameObject());
  if (!shown) return;
  // Beside the icon's row, clear of the column of panels the row stands under.
  engine::Transform* row = transform()->parent();
  preview->PlaceBeside(row ? row->gameObject() : gameObject());
  _cardLoaded = true;
}

// Within a slider the drawer's state decides, since its icons may be active while it is shut. An
// icon with no slider counts as open when it and its parents are active.
bool UIGauntletArtifactMini::DrawerOpen() const {
  if (ArtifactMiniSliderVisual* slider = _slider.get()) return slider->Open();
  return gameObject()->activeInHierarchy();
}

void UIGauntletArtifactMini::PlayFX() {
  // A flash that falls while the drawer is shut is dropped, not kept for later.
  if (_artifactFX && DrawerOpen()) _artifactFX->Play();
}

void UIGauntletArtifactMini::OnArtifactTriggered(void*, EventArtifactTriggered& e) {
  // Matched by object, so of two icons with alike artifacts only the one holding this very asset
  // flashes.
  if (_artifact && e.Artifact == _artifact.get()) PlayFX();
}

void UIGauntletArtifactMini::OnPassiveTriggered(void*, EventPassiveTriggered& e) {
  // Passives are matched by ID, so another object of the same card counts too. An exception from
  // this purely visual step is logged here and doesn't travel back to whoever raised the event.
  try {
    if (_card && e.Card && e.Card->ID == _card->ID) PlayFX();
  } catch (const std::exception& ex) {
    GameLog::Error(std::string("Item icon: the passive's flash failed: ") + ex.what());
  }
}

// The row has to set the picture's colour before this call, because the present colour is
// remembered as the untinted one. Null empties the slot, after which previews, details and event
// matches do nothing.
void UIGauntletArtifactMini::LoadArtifact(const std::shared_ptr<ArtifactAsset>& artifact) {
  _card = nullptr;
  _artifact = artifact;
  ArtifactInSlot = artifact != nullptr;
  // The picture and its colour are the row's: it keeps them and tints them grey while used.
  if (_artifactImage) _shownColor = _artifactImage->color();
  _greyed = false;
}

void UIGauntletArtifactMini::LoadCard(const std::shared_ptr<CardAsset>& card) {
  _artifact = nullptr;
  _card = card;
  ArtifactInSlot = card != nullptr;
  if (_artifactImage) _shownColor = _artifactImage->color();
  _greyed = false;
}

// Opens the full panel, unlike TogglePreviewCard. No hero is passed and hero stats are off;
// outside a battle the owner is null as well.
void UIGauntletArtifactMini::ShowCardPreview() {
  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  if (!details || !ArtifactInSlot) return;
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (_artifact) {
    std::shared_ptr<CardAsset> active = _artifact->ActiveCard.get();
    if (active && !BoonLook(*_artifact)) details->ShowAbility(active, local, nullptr, false);
    else details->Show(_artifact, local, nullptr, false);
  } else if (_card) {
    details->ShowPassive(_card, local);
  }
}

void UIGauntletArtifactMini::SetGreyed(bool on) {
  // Without this check a second "used" event would tint the tinted colour again: with a factor of
  // 0.5, a channel of 0.8 would go to 0.4, then 0.2, and the true colour would be lost.
  if (on == _greyed) return;
  _greyed = on;
  if (!_artifactImage) return;
  if (on) {
    // Read again at the moment of greying, so a colour the row set after loading is the one
    // restored. Alpha is left out of the tint, which keeps the icon's transparency.
    _shownColor = _artifactImage->color();
    _artifactImage->SetColor(
        Color(_shownColor.r * USED.r, _shownColor.g * USED.g, _shownColor.b * USED.b, _shownColor.a));
  } else {
    _artifactImage->SetColor(_shownColor);
  }
}

void UIGauntletArtifactMini::OnArtifactUsed(void*, EventArtifactUsed& e) {
  if (_artifact && e.Artifact == _artifact.get()) SetGreyed(true);
}

// The counterpart of OnArtifactUsed; a reset for an icon that isn't grey ends at the check in
// SetGreyed.
void UIGauntletArtifactMini::OnArtifactReset(void*, EventArtifactReset& e) {
  if (_artifact && e.Artifact == _artifact.get()) SetGreyed(false);
}
