/*
 * Builds and fills four detail pages: a card, an artifact, a consumable and a rune. A static
 * Create makes each page hidden, with its fixed widgets stored in public pointers, and a show
 * method then rewrites those widgets from an asset and activates the page. The helpers in the
 * unnamed namespace give the pages a common layout: item at the left, texts in the middle, tips at
 * the right, except on the rune page, which is one centred column. The show methods return early
 * on a null asset, so a page keeps what it had. Card, artifact and owner are remembered because
 * the upgrade buttons reload from them later, without the caller.
 */
#include "ui/details/detail_pages.h"

#include <cstdio>

#include "battle/player.h"
#include "board/card_view_links.h"
#include "board/tooltip_visual.h"
#include "engine/audio/audio.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/rune_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/preview_card.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Every page: the card on the left, its texts in the middle, its tips on the right, so that a card
// at 1.75 (315 x 441) and six tips fit the 1280 x 720 canvas beside the texts.
constexpr Vector2 CARD_AT{-390, -10};
// Offsets from the canvas centre. The text column runs from 20 - 200 = -180 to 20 + 200 = 220,
// while the large card at -390 ends near -390 + 157.5 = -232.5, so about 50 units stay free
// between them.
constexpr float TEXT_X = 20, TEXT_W = 400, TIPS_X = 460;
const Color CAPTION{0.75f, 0.72f, 0.62f, 1};
const Color RANGE_OFF{0.25f, 0.25f, 0.28f, 1}, RANGE_ON{0.85f, 0.7f, 0.3f, 1};

// The page covers the whole reference canvas around its centre, which is why the offsets on the
// pages count from the middle of the screen. It stays inactive until a show method has filled it.
GameObject* MakePage(engine::Transform* parent, const std::string& name) {
  GameObject* page = GameObject::Create(name, parent);
  screen::Place(page, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  page->SetActive(false);
  return page;
}

// Here at.x counts from the middle of the text column, so 0 means x 20 on the canvas. Captions
// inside a box and the rune page's labels call screen::Label directly, because they must not get
// this shift.
engine::Text* TextLabel(engine::Transform* t, const std::string& name, float size, Vector2 at, Vector2 box,
                        engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  return screen::Label(t, name, size, {TEXT_X + at.x, at.y}, box, align);
}

// The strip's pivot is moved to its top edge, so y 285 marks where the tips begin and not their
// middle. The strip is its own content window, and its tips are made from the template shared with
// the preview card.
TooltipVisual* MakeTips(engine::Transform* t) {
  GameObject* tips = GameObject::Create("Tooltips", t);
  screen::Place(tips, {0.5f, 0.5f}, {TIPS_X, 285}, {UIGauntletPreviewCard::TIP_WIDTH, 1});
  engine::RectTransform::Of(tips)->SetPivot({0.5f, 1});
  auto* vis = tips->AddComponent<TooltipVisual>();
  vis->_tipTemplate = UIGauntletPreviewCard::TooltipTemplate();
  vis->_totalTipCount = 7;
  vis->_contentWindow = tips;
  return vis;
}

// The item's name and text beside its card, and its tips.
void ItemTexts(engine::Transform* t, engine::Text** name, engine::Text** desc, TooltipVisual** tips) {
  *name = TextLabel(t, "Name", 34, {0, 280}, {TEXT_W, 50});
  (*name)->SetFont(engine::text::kSerifFont);
  *desc = TextLabel(t, "Description", 20, {0, 60}, {TEXT_W, 320}, engine::TextAnchor::UpperCenter);
  *tips = MakeTips(t);
}

// Call this after the last tip is loaded, since it arranges what the visual holds at that moment.
// Each refill below runs in the order clear, load, lay out.
void LayOutTips(TooltipVisual* tips) {
  if (tips) UIGauntletPreviewCard::StackTips(*tips);
}

// Does not clear first, so a caller can load a card and then its secondary card into one list.
// Clearing is the caller's part.
void CardTips(TooltipVisual& tips, const CardAsset& card) {
  tips.LoadBasicTips(card);
  tips.LoadStatusEffectTooltips(card);
}

// A card widget for reading: no clicks, no drag, no preview of its own.
UICard* ReadingCard(engine::Transform* holder, float scale) {
  // Makes a new widget at each call. The caller still has to load an asset into it and activate
  // it, and to keep or destroy the result.
  UICard* card = UICard::Create(holder, "DetailsCard");
  card->transform()->SetLocalScale({scale, scale, 1});
  card->ShowPreview = false;
  card->DraggingEnabled = false;
  return card;
}

// Returns the button hidden and hands its label back through the pointer. The page's show method
// decides whether it appears, as that depends on the card having another form.
engine::Button* UpgradeButton(engine::Transform* t, engine::Text** label, std::function<void()> onClick) {
  engine::Button* b = screen::TextButton(t, "UpgradeButton", {0.5f, 0.5f}, {TEXT_X, -250}, {260, 52},
                                         UpgradeButtonText(false), 20, label);
  b->onClick.AddListener(std::move(onClick));
  b->gameObject()->SetActive(false);
  return b;
}

// The label is rewritten even when the button gets hidden, so no text from the previous item waits
// there for the next time it shows.
void SetUpgradeButton(engine::Button* button, engine::Text* label, bool shown, bool showingPlus) {
  if (!button) return;
  button->gameObject()->SetActive(shown);
  if (label) label->SetText(UpgradeButtonText(showingPlus));
}

void DestroyChildren(engine::Transform* t) {
  // Counts down so that the indices still to visit stay valid even if a destroyed child leaves the
  // list at once; counting up would then skip every second child.
  for (int i = t->childCount() - 1; i >= 0; --i) engine::Destroy(t->GetChild(i)->gameObject());
}

// A cast time in seconds as the player reads it: "1.5 s", a whole number without its decimals.
std::string CastSeconds(float secs) {
  char buf[32];
  // %g drops trailing zeros and keeps at most six significant digits: 2.0 gives "2 s", 0.75 gives
  // "0.75 s". The result is therefore far shorter than the 32 bytes of the buffer.
  std::snprintf(buf, sizeof buf, "%g s", static_cast<double>(secs));
  return buf;
}

}  // namespace

std::string UpgradeButtonText(bool showingPlus) {
  return Localizer::Get(showingPlus ? "Button_Regular" : "Button_Upgraded");
}

// ---- card page ----

UIItemDetailsCard* UIItemDetailsCard::Create(engine::Transform* parent) {
  GameObject* root = MakePage(parent, "CardDetails");
  auto* p = root->AddComponent<UIItemDetailsCard>();
  engine::Transform* t = root->transform();
  // The click handler captures this Ref instead of the raw page pointer, because it tests it at
  // each click before calling into the page.
  engine::Ref<UIItemDetailsCard> self = p;

  GameObject* holder = GameObject::Create("CardHolder", t);
  screen::Place(holder, {0.5f, 0.5f}, CARD_AT, UICard::SIZE);
  p->_cardHolder = holder->transform();

  // Overview and Skins are two layers of the same size, of which the page shows one at a time. The
  // card, the secondary card, the tips and the upgrade button hang on the page itself, so they
  // stay visible whichever layer is on.
  p->_overview = GameObject::Create("Overview", t);
  screen::Place(p->_overview, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  engine::Transform* o = p->_overview->transform();
  p->_nameLlb = TextLabel(o, "Name", 34, {0, 280}, {TEXT_W, 50});
  p->_nameLlb->SetFont(engine::text::kSerifFont);
  p->_cardTypeLbl = TextLabel(o, "CardType", 20, {0, 240}, {TEXT_W, 28});
  p->_cardTypeLbl->SetColor(CAPTION);

  // The cost, the cast time and the minion values on one row.
  p->_apGroup = screen::Box(o, "APGroup", {0.5f, 0.5f}, {TEXT_X - 140, 185}, {110, 56}, Color(0.12f, 0.22f, 0.45f, 1))
                    ->gameObject();
  screen::Label(p->_apGroup->transform(), "APCaption", 14, {0, 16}, {100, 20})
      ->SetText(Localizer::Get("ItemDetails_AP"));
  p->_apCostText = screen::Label(p->_apGroup->transform(), "APCost", 26, {0, -8}, {100, 32});
  p->_castTimeImage =
      screen::Box(o, "CastTime", {0.5f, 0.5f}, {TEXT_X - 20, 185}, {110, 56}, Color(0.3f, 0.22f, 0.12f, 1));
  // The filled type is what lets the box act as a bar: Show sets its fill amount from the cast
  // time.
  p->_castTimeImage->SetType(engine::Image::Type::Filled);
  screen::Label(p->_castTimeImage->transform(), "CastCaption", 14, {0, 16}, {100, 20})
      ->SetText(Localizer::Get("ItemDetails_CastTime"));
  p->_castingTimeText = screen::Label(p->_castTimeImage->transform(), "CastingTime", 22, {0, -8}, {100, 32});
  p->MinionAttackGroup =
      screen::Box(o, "MinionAttack", {0.5f, 0.5f}, {TEXT_X + 100, 185}, {80, 56}, Color(0.45f, 0.18f, 0.12f, 1))
          ->gameObject();
  p->MinionAttackText = screen::Label(p->MinionAttackGroup->transform(), "MinionAttack", 26, {0, 0}, {76, 50});
  p->MinionHealthGroup =
      screen::Box(o, "MinionHealth", {0.5f, 0.5f}, {TEXT_X + 190, 185}, {80, 56}, Color(0.15f, 0.4f, 0.18f, 1))
          ->gameObject();
  p->MinionHealthText = screen::Label(p->MinionHealthGroup->transform(), "MinionHealth", 26, {0, 0}, {76, 50});

  // The range row: one image per range, the card's lit; the area icon after them.
  static const char* const RANGE_KEYS[RANGE_IMAGES] = {"ItemDetails_RangeSelf",    "ItemDetails_RangeMelee",
                                                       "ItemDetails_RangeRanged",  "ItemDetails_RangeAdjacent",
                                                       "ItemDetails_RangeSupport", "ItemDetails_RangeMinion"};
  // The index ties the key table to the RangeImage enum: key 2 is ItemDetails_RangeRanged and
  // RangeRanged is 2. SetRange and LitRangeImage work with these numbers, so a new or moved range
  // must change in both places.
  for (int i = 0; i < RANGE_IMAGES; ++i) {
    // One place for all six: only the card's range shows.
    engine::Image* img = screen::Box(o, RANGE_KEYS[i], {0.5f, 0.5f}, {TEXT_X - 60, 125}, {140, 32}, RANGE_OFF);
    screen::Label(img->transform(), "Caption", 17, {0, 0}, {136, 30})->SetText(Localizer::Get(RANGE_KEYS[i]));
    img->gameObject()->SetActive(false);
    p->_rangeImages[static_cast<size_t>(i)] = img;
  }
  p->_aoeIcon = screen::Box(o, "AOEIcon", {0.5f, 0.5f}, {TEXT_X + 40, 125}, {30, 30}, Color(1, 1, 1, 1));
  p->_aoeIcon->SetPreserveAspect(true);
  p->_aoeIcon->gameObject()->SetActive(false);

  p->_descLbl = TextLabel(o, "Description", 20, {0, -30}, {TEXT_W, 260}, engine::TextAnchor::UpperCenter);

  // The secondary card is drawn unscaled, 180 x 252, so around y -180 it takes the lower part of
  // the tips column, from -306 to -54.
  GameObject* secondary = GameObject::Create("SecondaryCard", t);
  screen::Place(secondary, {0.5f, 0.5f}, {TIPS_X, -180}, UICard::SIZE);
  p->_secondaryCardLocation = secondary->transform();

  p->_skins = GameObject::Create("Skins", t);
  screen::Place(p->_skins, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  p->_skinDescLbl = TextLabel(p->_skins->transform(), "SkinDescription", 20, {0, 100}, {TEXT_W, 200});
  p->_skins->SetActive(false);

  p->_tooltipVis = MakeTips(t);
  p->_upgradeButton = UpgradeButton(t, &p->_upgradeButtonLbl, [self] {
    if (self) self->OnUpgradeButton_Clicked();
  });
  return p;
}

// Folds the finer range types into six images: both melee types light Melee, the ally types light
// Support, and the types that reach all enemies light Ranged. There is no default label, so a
// compiler can warn about an unlisted enumerator; such a value falls through to -1, which lights
// nothing.
int UIItemDetailsCard::RangeImageOf(int rangeType) {
  switch (static_cast<RangeType>(rangeType)) {
    case RangeType::Self: return RangeSelf;
    case RangeType::Melee:
    case RangeType::MeleeAOE: return RangeMelee;
    case RangeType::RangedAlly:
    case RangeType::AllAllyHeroes:
    case RangeType::RangedAllyHeroes: return RangeSupport;
    case RangeType::Minion:
    case RangeType::RangedAllyMinion: return RangeMinion;
    case RangeType::Adjacent: return RangeAdjacent;
    case RangeType::Ranged:
    case RangeType::RangedAOE:
    case RangeType::AllEnemyHeroes:
    case RangeType::AllEnemies: return RangeRanged;
  }
  return -1;
}

// Visits all images on each call, so the one lit for the previous card goes out and at most one
// stays active. An image of -1 matches no index and hides the whole row.
void UIItemDetailsCard::SetRange(int image) {
  for (int i = 0; i < RANGE_IMAGES; ++i) {
    engine::Image* img = _rangeImages[static_cast<size_t>(i)];
    if (!img) continue;
    img->SetColor(i == image ? RANGE_ON : RANGE_OFF);
    img->gameObject()->SetActive(i == image);
  }
}

// clang-format off
int UIItemDetailsCard::LitRangeImage() const {
  // Reads the answer back from the widgets instead of a stored number, relying on SetRange to
  // leave no more than one image active.
  for (int i = 0; i < RANGE_IMAGES; ++i)
    if (_rangeImages[static_cast<size_t>(i)] && _rangeImages[static_cast<size_t>(i)]->gameObject()->activeSelf()) return i;
  return -1;
}

// The face widget is made on the first show and reloaded afterwards. Pass a card or an artifact,
// the other being null; the card wins if both are given. _owner must already be set, because the
// loads read it from the member.
void UIItemDetailsCard::LoadFace(const std::shared_ptr<CardAsset>& card, const std::shared_ptr<ArtifactAsset>& artifact) {
  if (!_face) _face = ReadingCard(_cardHolder, CARD_SCALE);
  if (card)
    _face->Load(card, _cardHolder, false, nullptr, false, false, false, false, false, false, nullptr, _owner.get());
  else
    _face->LoadArtifactAsset(artifact, _cardHolder, false, false, false, false, false, false, false, false, false,
                             nullptr, _owner.get());
  _face->gameObject()->SetActive(true);
}

// Looks for either marker anywhere in the three ability script names, with case mattering, and
// stops at the first hit. Without a hit the label is left alone, so the caller must have written
// the plain cost before.
void UIItemDetailsCard::APCostX(const CardAsset& card) {
  for (const std::string* script : {&card.AbilityScriptName, &card.AbilityScriptName_Second, &card.AbilityScriptName_Third})
    if (script->find("PerAP") != std::string::npos || script->find("PerOverloadAll") != std::string::npos) {
      if (_apCostText) {
        _apCostText->SetText("X");
        _apCostText->SetColor(Color(1, 1, 1, 1));
      }
      return;
    }
}

void UIItemDetailsCard::Show(const std::shared_ptr<CardAsset>& card, Player* owner) {
  if (!card) return;
  // The members are set before any widget is filled, because LoadFace further down reads _owner
  // and a later press of the upgrade button reads _card and _owner.
  _card = card;
  _artifact = nullptr;
  _owner = owner;
  const std::string name = card->Localized_Name(), desc = card->Localized_Description();
  if (_nameLlb) _nameLlb->SetText(name);
  if (_descLbl) _descLbl->SetText(CardPresentation::Text(desc, owner, card, false, nullptr, true));
  if (_skinDescLbl) {
    std::shared_ptr<CardSkinAsset> skin = card->Skin();
    // A card without a skin still gets the caption line, with nothing under it.
    _skinDescLbl->SetText(Localizer::Get("Skin") + "\n" + (skin ? skin->Description : std::string()));
  }

  // Type and minion values: a trap is a minion card without attack or health.
  if (MinionAttackGroup) MinionAttackGroup->SetActive(false);
  if (MinionHealthGroup) MinionHealthGroup->SetActive(false);
  // Both groups have just been switched off, so an ability or a trap shown after a minion does not
  // keep the minion's numbers on the page.
  if (card->IsMinion && !card->Trap) {
    if (MinionAttackGroup && MinionAttackText) {
      MinionAttackGroup->SetActive(true);
      MinionAttackText->SetText(CardPresentation::MinionText("[d]", owner, card));
    }
    if (MinionHealthGroup && MinionHealthText) {
      MinionHealthGroup->SetActive(true);
      MinionHealthText->SetText(CardPresentation::MinionText("[h]", owner, card));
    }
  }
  if (_cardTypeLbl)
    _cardTypeLbl->SetText(Localizer::Get(card->IsMinion ? "Minion" : card->IsArtifact ? "Artifact" : "FlipCard_Ability"));

  // Cost: the AP, an X for a card that pays per AP, the ultimate's cost for an ultimate.
  if (_apGroup) _apGroup->SetActive(true);
  if (_apCostText) {
    _apCostText->SetColor(Color(1, 1, 1, 1));
    // The order decides which cost wins, each step overwriting the last. With an APCost of 2 the
    // label reads "2", a script that pays per AP turns it into "X", and a positive UltimateCost,
    // say 5, finally makes it "5".
    _apCostText->SetText(std::to_string(card->APCost));
    APCostX(*card);
    if (card->UltimateCost > 0) _apCostText->SetText(std::to_string(card->UltimateCost));
  }

  // Cast time: a bar filled by the share of twelve, hidden for an instant or channelled card.
  if (_castTimeImage) {
    // A cast time of 3 fills 3 / 12 = 0.25 of the bar, and 12 fills it whole.
    _castTimeImage->SetFillAmount(card->CastingTime / 12.0f);
    _castTimeImage->gameObject()->SetActive(card->CastTurn != CastTurn::Instant && card->CastTurn != CastTurn::Channel);
  }
  // Needs no visibility test of its own: the label is a child of the cast time image and
  // disappears with it.
  if (_castingTimeText) _castingTimeText->SetText(CastSeconds(card->CastingTime));

  SetRange(RangeImageOf(static_cast<int>(card->rangeType)));
  if (_aoeIcon) {
    _aoeIcon->gameObject()->SetActive(card->affectedTargets != AffectedTargets::Single);
    // The sprite is looked up just for an area card. For a single target the icon is hidden, so
    // its old sprite does not matter.
    if (card->affectedTargets != AffectedTargets::Single) _aoeIcon->SetSprite(GlobalSettings::Instance()->GetAOEIcon(card->affectedTargets));
  }

  // The secondary card beside the tips.
  if (_secondaryCardLocation) {
    // Unlike the face, this view is rebuilt on each show, and clearing comes before the test, so a
    // card without a secondary card leaves the place empty.
    DestroyChildren(_secondaryCardLocation);
    if (std::shared_ptr<CardAsset> secondary = card->SecondaryCard.get()) {
      UICard* view = ReadingCard(_secondaryCardLocation, 1);
      view->Load(secondary, transform(), false, nullptr, false, false, false, false, true);
      view->gameObject()->SetActive(true);
    }
  }

  if (_tooltipVis) {
    _tooltipVis->ClearAllTips();
    CardTips(*_tooltipVis, *card);
    // The secondary card's tips go into the same list after the card's own, which is why the list
    // is cleared once above and laid out once below.
    if (std::shared_ptr<CardAsset> secondary = card->SecondaryCard.get()) CardTips(*_tooltipVis, *secondary);
    LayOutTips(_tooltipVis);
  }

  LoadFace(card, nullptr);

  // The toggle: to the upgraded form of a card that has one, back from an upgraded card.
  if (card->HasUpgrade()) {
    // HasUpgrade is asked first, so a card that can still be upgraded counts as the regular form
    // even if its name holds a '+'.
    _showingPlus = false;
    SetUpgradeButton(_upgradeButton, _upgradeButtonLbl, true, false);
  } else if (card->name.find('+') != std::string::npos) {
    // The '+' in the asset name is the sole mark of an upgraded form here. An asset named without
    // it would get no button to go back.
    _showingPlus = true;
    SetUpgradeButton(_upgradeButton, _upgradeButtonLbl, true, true);
  } else {
    SetUpgradeButton(_upgradeButton, _upgradeButtonLbl, false, false);
  }

  // Returns to the overview layer in case the skins were open for the previous card, then
  // activates the page once everything holds the new one.
  OnOverview_Clicked();
  gameObject()->SetActive(true);
}

void UIItemDetailsCard::ShowArtifact(const std::shared_ptr<ArtifactAsset>& artifact, Player* owner) {
  if (!artifact) return;
  _artifact = artifact;
  // With no card kept, ShownCard gives null and a press of the upgrade button returns at once.
  _card = nullptr;
  _owner = owner;
  const std::string desc = artifact->GetDescription(true, false);
  if (_nameLlb) _nameLlb->SetText(artifact->Localized_Name());
  if (_descLbl) _descLbl->SetText(CardPresentation::Text(desc, owner, nullptr, false, nullptr, true));
  if (_cardTypeLbl) _cardTypeLbl->SetText(Localizer::Get("Artifact"));
  if (_apGroup) _apGroup->SetActive(false);
  if (_castTimeImage) _castTimeImage->gameObject()->SetActive(false);
  if (MinionAttackGroup) MinionAttackGroup->SetActive(false);
  if (MinionHealthGroup) MinionHealthGroup->SetActive(false);
  // An artifact has no range. Like the cost, cast time and minion groups above, the row is
  // switched off explicitly, because an earlier card may have left it on.
  SetRange(-1);
  if (_aoeIcon) _aoeIcon->gameObject()->SetActive(false);
  if (_secondaryCardLocation) DestroyChildren(_secondaryCardLocation);
  if (_tooltipVis) {
    _tooltipVis->ClearAllTips();
    _tooltipVis->LoadArtifactTooltip(*artifact);
    LayOutTips(_tooltipVis);
  }
  SetUpgradeButton(_upgradeButton, _upgradeButtonLbl, false, false);
  LoadFace(nullptr, artifact);
  OnOverview_Clicked();
  gameObject()->SetActive(true);
}

void UIItemDetailsCard::OnOverview_Clicked() {
  if (_overview) _overview->SetActive(true);
  if (_skins) _skins->SetActive(false);
}

void UIItemDetailsCard::OnSkins_Clicked() {
  if (_overview) _overview->SetActive(false);
  if (_skins) _skins->SetActive(true);
}

void UIItemDetailsCard::OnUpgradeButton_Clicked() {
  if (!_card) return;
  if (_showingPlus) {
    // Opened on an upgraded card, the page has no regular form of its own to go back to: it keeps
    // the card it shows.
    if (!_regularCard) return;
    // The regular card is moved into a local first, which empties the member and keeps the card
    // alive while Show replaces _card.
    std::shared_ptr<CardAsset> regular = std::move(_regularCard);
    Show(regular, _owner.get());
    return;
  }
  // Show overwrites _card with the upgraded form, so the regular one is held here and stored
  // afterwards as the way back.
  std::shared_ptr<CardAsset> regular = _card;
  std::shared_ptr<CardAsset> upgraded = regular->Upgrade();
  if (!upgraded) return;
  Show(upgraded, _owner.get());
  _regularCard = regular;
}

// ---- artifact page ----

UIItemDetailsArtifact* UIItemDetailsArtifact::Create(engine::Transform* parent) {
  GameObject* root = MakePage(parent, "ArtifactDetails");
  auto* p = root->AddComponent<UIItemDetailsArtifact>();
  engine::Transform* t = root->transform();
  engine::Ref<UIItemDetailsArtifact> self = p;
  p->_cardHolderGO = GameObject::Create("CardHolder", t);
  screen::Place(p->_cardHolderGO, {0.5f, 0.5f}, CARD_AT, UICard::SIZE);
  ItemTexts(t, &p->_nameLbl, &p->_descLbl, &p->_tooltipVis);
  p->_upgradeButton = UpgradeButton(t, &p->_upgradeButtonLbl, [self] {
    if (self) self->OnUpgradeButton_Clicked();
  });
  // clang-format on
  return p;
}

void UIItemDetailsArtifact::Show(const std::shared_ptr<ArtifactAsset>& artifact, Player* owner) {
  if (!artifact) return;
  _artifact = artifact;
  _owner = owner;
  // The card view is made anew for each artifact, as the page may switch between an artifact face
  // and an ability face. On the first show there is nothing to destroy.
  if (_cardView) engine::Destroy(_cardView->gameObject());
  std::shared_ptr<CardAsset> active = artifact->ActiveCard.get();
  // Rarity counts even when there is an active card: a Hero artifact with an ability still gets
  // the plain face and no upgrade button.
  const bool plain =
      !active || artifact->Rarity == Artifact::Rarity::Hero || artifact->Rarity == Artifact::Rarity::Boon;
  UICard* view = ReadingCard(_cardHolderGO->transform(), CARD_SCALE);
  _cardView = view;
  if (_nameLbl) _nameLbl->SetText(artifact->Localized_Name());
  if (_descLbl)
    _descLbl->SetText(CardPresentation::Text(artifact->GetDescription(true, false), owner, plain ? nullptr : active,
                                             false, nullptr, true));
  if (plain) {
    view->LoadArtifactAsset(artifact, transform()->parent(), false, false, false, false, false, false, false, true,
                            true, nullptr, owner);
    SetUpgradeButton(_upgradeButton, _upgradeButtonLbl, false, false);
  } else {
    view->Load(active, transform()->parent(), false, artifact, false, false, false, false, true, false, nullptr, owner);
    _showingPlus = false;
    SetUpgradeButton(_upgradeButton, _upgradeButtonLbl, active->HasUpgrade(), false);
  }
  view->gameObject()->SetActive(true);
  // The tips depend on the active card and not on the plain flag, so a Boon artifact with an
  // active card shows its plain face beside the ability's tips.
  UpdateToolTips(artifact, nullptr);
  // Moves the page behind its siblings in order, and so in front of them when drawn.
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
}

UICard* UIItemDetailsArtifact::CardView() const { return _cardView.get(); }

void UIItemDetailsArtifact::UpdateToolTips(const std::shared_ptr<ArtifactAsset>& artifact,
                                           const std::shared_ptr<CardAsset>& card) {
  if (!_tooltipVis || !artifact) return;
  _tooltipVis->ClearAllTips();
  std::shared_ptr<CardAsset> active = artifact->ActiveCard.get();
  if (active || card) {
    // The given card replaces the active one, which is how the upgraded form gets its own tips.
    // The test above guarantees that when no card is given the active one exists.
    CardTips(*_tooltipVis, card ? *card : *active);
    // The secondary tips come from the artifact, so they are the same for the regular and the
    // upgraded form.
    if (std::shared_ptr<CardAsset> secondary = artifact->SecondaryActiveCard.get()) CardTips(*_tooltipVis, *secondary);
  } else {
    _tooltipVis->LoadArtifactTooltip(*artifact);
  }
  LayOutTips(_tooltipVis);
}

void UIItemDetailsArtifact::OnUpgradeButton_Clicked() {
  if (!_artifact) return;
  std::shared_ptr<CardAsset> active = _artifact->ActiveCard.get();
  if (!active) return;
  // Both directions reload the existing view and the tips in place, without going through Show.
  // Passing no card to UpdateToolTips brings back the tips of the active card.
  if (_showingPlus) {
    _showingPlus = false;
    SetUpgradeButton(_upgradeButton, _upgradeButtonLbl, true, false);
    if (_cardView)
      _cardView->Load(active, transform()->parent(), false, _artifact, false, false, false, false, true, false, nullptr,
                      _owner.get());
    UpdateToolTips(_artifact, nullptr);
    return;
  }
  std::shared_ptr<CardAsset> upgraded = active->Upgrade();
  // Checked before the flag and the button change, so a missing upgrade or view leaves the page as
  // it was, still in its regular state.
  if (!upgraded || !_cardView) return;
  _showingPlus = true;
  SetUpgradeButton(_upgradeButton, _upgradeButtonLbl, true, true);
  _cardView->Load(upgraded, transform()->parent(), false, _artifact, false, false, false, false, true, false, nullptr,
                  _owner.get());
  UpdateToolTips(_artifact, upgraded);
}

// ---- consumable page ----

UIItemDetailsConsumable* UIItemDetailsConsumable::Create(engine::Transform* parent) {
  GameObject* root = MakePage(parent, "ConsumableDetails");
  auto* p = root->AddComponent<UIItemDetailsConsumable>();
  engine::Transform* t = root->transform();
  p->_cardHolderGO = GameObject::Create("CardHolder", t);
  screen::Place(p->_cardHolderGO, {0.5f, 0.5f}, CARD_AT, UIGauntletConsumableCard::SIZE);
  // This page takes the shared texts and tips but no upgrade button, so it needs no Ref to itself
  // for a click handler.
  ItemTexts(t, &p->_nameLbl, &p->_descLbl, &p->_tooltipVis);
  return p;
}

UIGauntletConsumableCard* UIItemDetailsConsumable::CardView() const { return _consumableCard.get(); }

void UIItemDetailsConsumable::ShowConsumable(const std::shared_ptr<GauntletItem>& item, Player* owner) {
  if (!item) return;
  if (_consumableCard) engine::Destroy(_consumableCard->gameObject());
  // Plays on every successful show, including a repeat of the same item; a null item has already
  // returned without a sound.
  engine::Audio::PlayOneShot(SHOW_SOUND);
  _item = item;
  _owner = owner;
  UIGauntletConsumableCard* card = UIGauntletConsumableCard::Create(_cardHolderGO->transform(), "ConsumableCard");
  card->transform()->SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
  card->Show(static_cast<int>(item->ConsumableType), item, false, true, false);
  // Remembered so that the next show can destroy this widget before making its successor;
  // otherwise the cards would pile up in the holder.
  _consumableCard = card;
  _cardHolderGO->SetActive(true);
  if (_nameLbl) _nameLbl->SetText(item->Localized_Name());
  if (_descLbl)
    _descLbl->SetText(CardPresentation::Text(item->Localized_Desctripion(), owner, nullptr, false, nullptr, true));
  if (_tooltipVis) {
    _tooltipVis->ClearAllTips();
    // The minion's tips come first and exist just for an item that names a minion card. The item's
    // two status tips and two general tips follow in the order of their fields.
    if (std::shared_ptr<CardAsset> minion = item->MinionCardAsset.get()) CardTips(*_tooltipVis, *minion);
    _tooltipVis->LoadAnyStatusEffectIcon(item->StatusTip1);
    _tooltipVis->LoadAnyStatusEffectIcon(item->StatusTip2);
    _tooltipVis->LoadAnyTooltipIcon(item->Tooltip1);
    _tooltipVis->LoadAnyTooltipIcon(item->Tooltip2);
    LayOutTips(_tooltipVis);
  }
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
}

// ---- rune page ----

UIItemDetailsRune* UIItemDetailsRune::Create(engine::Transform* parent) {
  GameObject* root = MakePage(parent, "RuneDetails");
  auto* p = root->AddComponent<UIItemDetailsRune>();
  engine::Transform* t = root->transform();
  // With neither card nor tips to make room for, the rune page centres everything on x 0: the
  // image spans y 260 to 60, and the name, path and description follow below it.
  p->_runeImg = screen::Box(t, "RuneImage", {0.5f, 0.5f}, {0, 160}, {200, 200}, Color(1, 1, 1, 1));
  p->_runeImg->SetPreserveAspect(true);
  // The image is for looking at, so it takes no part in pointer hits.
  p->_runeImg->raycastTarget = false;
  p->_nameLbl = screen::Label(t, "Name", 34, {0, 20}, {600, 50});
  p->_nameLbl->SetFont(engine::text::kSerifFont);
  p->_pathLbl = screen::Label(t, "Path", 22, {0, -25}, {600, 32});
  p->_pathLbl->SetColor(CAPTION);
  p->_descLbl = screen::Label(t, "Description", 20, {0, -150}, {600, 160}, engine::TextAnchor::UpperCenter);
  return p;
}

void UIItemDetailsRune::Show(const std::shared_ptr<RuneAsset>& rune) {
  if (!rune) return;
  _rune = rune;
  // A rune's texts are authored in one language and shown as stored.
  if (_nameLbl) _nameLbl->SetText(rune->name);
  if (_descLbl) _descLbl->SetText(rune->Description);
  if (_pathLbl) _pathLbl->SetText(rune->PathName());
  if (_runeImg) _runeImg->SetSprite(rune->Image);
  // The sibling order stays as it is here, whereas the artifact and consumable pages move
  // themselves to the front.
  gameObject()->SetActive(true);
}
