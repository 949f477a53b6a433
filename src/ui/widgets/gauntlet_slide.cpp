/*
 * Draws one row for an artifact or a consumable and handles hovering, opening details and taking
 * the entry off. Create builds the parts, then Load or LoadItem fills them; each clears the
 * pointer the other sets, and the input handlers choose their branch by which of _artifact and
 * _item is set. Add stacks further copies onto a loaded row. Removal goes through the backpack and
 * then resets the preview card that hovering may have filled.
 */
#include "ui/widgets/gauntlet_slide.h"

#include "battle/game_manager.h"
#include "board/card_view_links.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/helpers/shown.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/backpack.h"
#include "ui/map/preview_card.h"
#include "ui/shop/merchant_popup.h"
#include "ui/widgets/item_details.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using Rarity = Artifact::Rarity;

namespace {

const Color ROW_COLOR(0.2f, 0.22f, 0.3f, 1);
const Color HIGHLIGHT_COLOR(1, 0.85f, 0.3f, 1);
const Color AP_COLOR(0.16f, 0.32f, 0.7f, 1);
const Color OVERLOAD_COLOR(0.9f, 0.45f, 0.1f, 1);
const Color ULTIMATE_COLOR(0.6f, 0.25f, 0.8f, 1);
const Color NEUTRAL_COLOR(0.55f, 0.55f, 0.55f, 1);
const Color COST_COLOR(1, 0.85f, 0.3f, 1);

// The enum value itself is the index into the merchant tables, so both need an entry for each
// value up to Hero. A rarity outside Common to Hero gives nullopt instead of reading past them.
std::optional<size_t> TableIndex(Rarity rarity) {
  const int r = static_cast<int>(rarity);
  if (r < static_cast<int>(Rarity::Common) || r > static_cast<int>(Rarity::Hero)) return std::nullopt;
  return static_cast<size_t>(r);
}

// Null outside a run, without asking for the preview card at all; callers have to test the result.
UIGauntletPreviewCard* RunPreview() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? UIGauntletPreviewCard::Instance() : nullptr;
}

void ResetPreview() {
  if (UIGauntletPreviewCard* preview = RunPreview()) preview->ResetPreviewCard();
}

Player* LocalPlayer() { return GameManager::Instance ? GameManager::Instance->LocalPlayer() : nullptr; }

bool OnMap() { return GameManager::Instance && GameManager::Instance->OnMap; }

// Parts take no raycasts, so the pointer reaches the background on the root, where the slide
// itself sits.
Image* Part(engine::Transform* parent, const std::string& name, Vector2 at, Vector2 size, const Color& c) {
  Image* image = screen::Box(parent, name, {0.5f, 0.5f}, at, size, c);
  image->raycastTarget = false;
  return image;
}

}  // namespace

// Gives nullopt for a rarity the table does not cover; Load then leaves Cost as it was.
// MerchantPrice and Price work the same way.
std::optional<int> UIGauntletSlide::MerchantCost(Rarity rarity) {
  const auto i = TableIndex(rarity);
  return i ? std::optional<int>(MERCHANT_COST[*i]) : std::nullopt;
}

std::optional<int> UIGauntletSlide::MerchantPrice(Rarity rarity) {
  const auto i = TableIndex(rarity);
  return i ? std::optional<int>(MERCHANT_PRICE[*i]) : std::nullopt;
}

UIGauntletSlide* UIGauntletSlide::Create(engine::Transform* parent, const std::string& name, Vector2 size) {
  GameObject* root = GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, size);
  auto* slide = root->AddComponent<UIGauntletSlide>();
  slide->_background = root->AddComponent<Image>();
  slide->_background->SetColor(ROW_COLOR);
  engine::Transform* t = root->transform();
  // Positions are measured from the row's centre. For a row of 300 x 40, left is -150 and right is
  // 150; the picture is 36 wide and spans -144 to -108, the 34 wide AP orb spans 113 to 147, and
  // the school icon 76 to 110.
  const float h = size.y, left = -size.x / 2, right = size.x / 2;
  // Along the bottom edge while the pointer rests on the row.
  slide->_highlightFrame = Part(t, "Highlight", {0, -h / 2 + 1.5f}, {size.x, 3}, HIGHLIGHT_COLOR)->gameObject();
  slide->_highlightFrame->SetActive(false);
  slide->_rarityColor = Part(t, "Rarity", {left + 2, 0}, {4, h}, Color(1, 1, 1, 1));
  const float pic = h - 4;
  slide->_artifactImg = Part(t, "Picture", {left + 6 + pic / 2, 0}, {pic, pic}, Color(1, 1, 1, 1));
  slide->_artifactImg->SetPreserveAspect(true);
  // The AP orb at the right end; the school icon left of it.
  const float orb = h - 6;
  slide->_apGroup = GameObject::Create("AP", t);
  screen::Place(slide->_apGroup, {0.5f, 0.5f}, {right - 3 - orb / 2, 0}, {orb, orb});
  Image* apBack = slide->_apGroup->AddComponent<Image>();
  apBack->SetColor(AP_COLOR);
  apBack->raycastTarget = false;
  // The three overlays are as large as the orb and cover its blue when shown. The cost label is
  // created after them so that the number stays on top.
  slide->_neutralCardFrame = Part(slide->_apGroup->transform(), "Neutral", {0, 0}, {orb, orb}, NEUTRAL_COLOR);
  slide->_overloadAPImg = Part(slide->_apGroup->transform(), "Overload", {0, 0}, {orb, orb}, OVERLOAD_COLOR);
  slide->_ultAPImg = Part(slide->_apGroup->transform(), "Ultimate", {0, 0}, {orb, orb}, ULTIMATE_COLOR);
  slide->_apCost = screen::Label(slide->_apGroup->transform(), "Cost", 15, {0, 0}, {orb, orb});
  slide->_schoolIcon = Part(t, "School", {right - 6 - orb - orb / 2, 0}, {orb, orb}, Color(1, 1, 1, 1));
  slide->_schoolIcon->SetPreserveAspect(true);
  // The name between the picture and the marks; the price (a merchant's row) and the count of
  // stacked copies over the marks' place, which a merchant's row of an artifact leaves free.
  const float nameLeft = left + 8 + pic, nameRight = right - 8 - 2 * orb;
  // In the same 300 x 40 row the name runs from -106 to 74. The count takes 46 to 74, over the
  // name's right end, and the price 74 to 146, over the school icon and the orb.
  slide->_artifactName =
      screen::Label(t, "Name", 15, {(nameLeft + nameRight) / 2, 0}, {nameRight - nameLeft, h}, TextAnchor::MiddleLeft);
  slide->_artifactName->SetOverflow(engine::TextOverflow::Ellipsis);
  slide->_artifactCount = screen::Label(t, "Count", 14, {right - 8 - 2 * orb - 14, 0}, {28, h});
  slide->_costText = screen::Label(t, "Price", 15, {right - 40, 0}, {72, h}, TextAnchor::MiddleRight);
  slide->_costText->SetColor(COST_COLOR);
  // Neither Load nor LoadItem shows the price label, so a row that sells something needs it turned
  // on separately.
  Show(slide->_costText, false);
  return slide;
}

// The part of filling a row that artifacts and consumables share. It also blanks the count, so a
// row that is loaded again does not keep the old number of copies.
void UIGauntletSlide::ShowItem(const std::string& picture, Rarity rarity, const std::string& text,
                               const std::string& assetName) {
  if (_artifactImg) {
    _artifactImg->SetSprite(picture);
    // Without a picture the image is switched off, since it would otherwise stand there as a plain
    // white box.
    _artifactImg->SetEnabled(!picture.empty());
  }
  if (_rarityColor)
    if (GlobalSettings* gs = GlobalSettings::Instance()) _rarityColor->SetColor(gs->GetArtifactRarityColor(rarity));
  // An upgraded item's name ("+" in its asset name) shows in the upgraded colour.
  if (_artifactName) {
    _artifactName->SetText(text);
    _artifactName->SetColor(UICard::NameColorKey(assetName) == "UpgradedCardNameTextColor"
                                ? CardPresentation::Color("UpgradedCardNameTextColor")
                                : Color::white());
  }
  if (_artifactCount) _artifactCount->SetText(std::string());
}

// The fields are set before the null test, so loading null empties the row's data but leaves its
// drawn face alone. An artifact with an active card is drawn as an ability, with AP orb and school
// icon; one without hides both.
void UIGauntletSlide::Load(const std::shared_ptr<ArtifactAsset>& artifact, UIGauntletBackpack* backpack,
                           bool isMerchant, UIGauntletMerchantPopup* merchant, HeroVisual* hero) {
  _artifact = artifact;
  _item = nullptr;
  _backpack = backpack;
  _isMerchant = isMerchant;
  _merchant = merchant;
  _currentHero = hero;
  if (!artifact) return;
  ShowItem(artifact->Image(), artifact->Rarity, artifact->Localized_Name(), artifact->name);
  std::shared_ptr<CardAsset> card = artifact->ActiveCard.get();
  if (!card) {
    Show(_apGroup, false);
    Show(_schoolIcon, false);
  } else {
    // The loaded ability counts as the first copy, though no number shows yet. The first Add makes
    // the list two long and the count reads "x2".
    _abilities.push_back(artifact);
    Show(_apGroup, true);
    if (_apCost) {
      _apCost->SetColor(Color::white());
      _apCost->SetText(std::to_string(card->APCost));
    }
    // The order decides what the orb says: the plain AP cost is written first, "X" replaces it for
    // a card of variable cost, and an ultimate's own cost replaces either. An ultimate with
    // UltimateCost 5 shows 5 even if its AP cost is X.
    APCostX(*card);
    // An ultimate is paid from its own cost.
    if (card->Ultimate() && _apCost) _apCost->SetText(std::to_string(card->UltimateCost));
    Show(_overloadAPImg, card->Overload);
    Show(_ultAPImg, card->Ultimate());
    Show(_neutralCardFrame, card->IsNeutral);
    if (_schoolIcon) {
      const std::string icon = CardPresentation::ComboIcon(card->comboType);
      _schoolIcon->SetSprite(icon);
      // A card whose combo type has no icon hides the school mark.
      Show(_schoolIcon, !icon.empty());
    }
  }
  if (auto cost = MerchantCost(artifact->Rarity)) Cost = *cost;
  if (auto price = MerchantPrice(artifact->Rarity)) Price = *price;
}

// A null merchant leaves the merchant fields as they were, unlike Load, which overwrites them.
void UIGauntletSlide::LoadItem(const std::shared_ptr<GauntletItem>& item, UIGauntletBackpack* backpack,
                               UIGauntletMerchantPopup* merchant) {
  if (merchant) {
    _merchant = merchant;
    _isMerchant = true;
  }
  _backpack = backpack;
  _item = item;
  _artifact = nullptr;
  Show(_schoolIcon, false);
  Show(_apGroup, false);
  if (!item) return;
  ShowItem(item->Image(), item->Rarity, item->Localized_Name(), item->name);
  // A consumable brings its own cost, so the rarity tables are not consulted here and Price is
  // left unchanged.
  Cost = item->Cost;
}

// Copies are counted by the length of _abilities; a null is dropped first so that it cannot raise
// the number.
void UIGauntletSlide::Add(const std::shared_ptr<ArtifactAsset>& a) {
  if (!a) return;
  _abilities.push_back(a);
  if (_artifactName && _artifact) _artifactName->SetText(engine::Format("{0}", _artifact->Localized_Name()));
  if (_artifactCount) _artifactCount->SetText(engine::Format("x{0}", static_cast<int>(_abilities.size())));
}

// Leaves the number already on the orb alone unless the card's cost is variable.
void UIGauntletSlide::APCostX(const CardAsset& card) {
  if (!UICard::APCostX(card) || !_apCost) return;
  _apCost->SetText("X");
  _apCost->SetColor(Color::white());
}

// Takes the artifact out of the backpack but does not destroy the row; OnClick_ShowDetails does
// that. The preview is reset because the row may vanish under the pointer with its card still
// shown.
void UIGauntletSlide::RemoveArtifact() {
  if (UIGauntletBackpack* b = _backpack.get(); b && _artifact)
    b->RemoveArtifact(_artifact, false, true, _currentHero.get());
  ResetPreview();
}

void UIGauntletSlide::RemovePotion() {
  if (UIGauntletBackpack* b = _backpack.get(); b && _item) b->RemovePotion(_item, false);
  ResetPreview();
}

// Read from the frame's own active state, so it follows OnHover without a second flag to keep in
// step.
bool UIGauntletSlide::Highlighted() const { return _highlightFrame && _highlightFrame->activeSelf(); }

// ---------------------------------------------------------------- input

void UIGauntletSlide::ShowDetails() {
  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  if (!details) return;
  if (_artifact) {
    // An artifact that carries an ability is shown as that ability's card; one without is shown as
    // the artifact itself.
    if (std::shared_ptr<CardAsset> card = _artifact->ActiveCard.get())
      details->ShowAbility(card, LocalPlayer(), _currentHero.get(), true);
    else details->Show(_artifact, LocalPlayer(), _currentHero.get(), true);
  } else if (_item) {
    details->ShowConsumable(_item, LocalPlayer());
  }
}

void UIGauntletSlide::OnClick_ShowDetails(engine::PointerEventData& e) {
  if (e.pointerId == -2) {
    ShowDetails();
    return;
  }
  // Pointer -1 takes the row off whenever dragging is enabled. Pointers 0 and -3 can also start a
  // hold, so they do it only once _holdingTouch is clear, which OnReleaseHold sees to.
  const bool takeOff = (e.pointerId == -1 && DraggingEnabled) ||
                       ((e.pointerId == 0 || e.pointerId == -3) && DraggingEnabled && !_holdingTouch);
  if (!takeOff) return;
  // Decks and quick slots change only between battles, on the map.
  UIGauntletBackpack* backpack = _backpack.get();
  if (!OnMap() || !backpack) return;
  if (_item) {
    RemovePotion();
  } else if (_artifact) {
    // Must come before the rebuild, since it still needs this row's artifact, backpack and hero.
    RemoveArtifact();
    // The backpack rebuilds its rows: this one goes with them.
    backpack->LoadHeroArtifacts();
  }
  // The rebuild may already have marked this row for destruction, so it is not destroyed a second
  // time. DontDestroy keeps the row object even though its entry has left the backpack.
  if (!DontDestroy && !gameObject()->destroying()) engine::Destroy(gameObject());
}

void UIGauntletSlide::OnPressHold(engine::PointerEventData& e) {
  if (e.pointerId != 0 && e.pointerId != -3) return;
  // Ends the loop of an earlier press that had no release, so one hold loop runs at a time.
  _holdCO.Stop();
  _holdCO = StartCoroutine(HoldCO());
}

engine::Routine UIGauntletSlide::HoldCO() {
  // The run has no hold ring yet (as for the card widget): the hold is only marked, and a tap
  // released before it completes still takes the row off.
  _holdingTouch = true;
  while (_holdingTouch) co_await engine::NextFrame{};
}

// Answers the same two pointers as OnPressHold, so releasing another button does not end a hold.
void UIGauntletSlide::OnReleaseHold(engine::PointerEventData& e) {
  if (e.pointerId != 0 && e.pointerId != -3) return;
  _holdingTouch = false;
  _holdCO.Stop();
}

// The highlight follows the pointer on any row, but the preview card needs a run and an ability.
// Entering a row without an ability resets the preview, as leaving does, so the card of the row
// before does not linger.
void UIGauntletSlide::OnHover(bool on) {
  Show(_highlightFrame, on);
  std::shared_ptr<CardAsset> card = _artifact ? _artifact->ActiveCard.get() : nullptr;
  UIGauntletPreviewCard* preview = RunPreview();
  if (!preview) return;
  if (on && card) {
    preview->SetPreviewCard(card, _currentHero.get(), false);
    preview->TogglePreviewCard(true, false, false);
  } else {
    preview->ResetPreviewCard();
  }
}
