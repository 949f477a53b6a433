#include "ui/map/preview_card.h"

#include "board/card_view_links.h"
#include "board/hero_visual.h"
#include "board/tooltip_visual.h"
#include "engine/core/scene.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/menu_bar.h"
#include "ui/widgets/consumable_card.h"

using namespace engine;
using screen::Label;
using screen::MakeScreenCanvas;
using screen::Place;

namespace {

// The card stands at the left edge, half way up, with its tooltips to its right.
constexpr Vector2 PREVIEW_AT{150, 40};
constexpr Vector2 PREVIEW_SIZE{260, 360};
constexpr float TIP_WIDTH = UIGauntletPreviewCard::TIP_WIDTH, TIP_HEIGHT = UIGauntletPreviewCard::TIP_HEIGHT,
                TIP_GAP = UIGauntletPreviewCard::TIP_GAP;
constexpr const char* TIP_TEMPLATE = "PreviewCardTooltipBox";
constexpr float ITEM_CARD_SCALE = PREVIEW_SIZE.y / UIGauntletConsumableCard::SIZE.y;
// A hover preview stands over the board it explains, the menu bar's hero panels and their piles
// included (its tooltips reach over them), and under the popups.
constexpr int SORTING_ORDER = UIGauntletMenuBar::SORTING_ORDER + 2;

// One tooltip entry: a dark box with the title and description in one label.
GameObject* BuildTooltipBox() {
  GameObject* go = GameObject::Create("TooltipBox");
  RectTransform* rt = RectTransform::Of(go);
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({TIP_WIDTH, TIP_HEIGHT});
  go->AddComponent<Image>()->SetColor(Color(0.05f, 0.06f, 0.09f, 0.92f));
  TooltipBoxVisual* box = go->AddComponent<TooltipBoxVisual>();
  GameObject* label = GameObject::Create("TooltipDesc", go->transform());
  Place(label, {0.5f, 0.5f}, {0, 0}, {TIP_WIDTH - 16, TIP_HEIGHT - 8});
  box->_descText = label->AddComponent<Text>();
  box->_descText->SetFontSize(14);
  box->_descText->SetAlignment(TextAnchor::MiddleLeft);
  box->_descText->SetColor(Color(1, 1, 1, 1));
  box->_descText->raycastTarget = false;
  return go;
}

// As the card in the hand reads it: an artifact, a minion, or an ability's reach.
std::string CardTypeLine(const CardAsset& card) {
  if (card.IsArtifact) return Localizer::Get("Artifact");
  if (card.IsMinion) return Localizer::Get("Minion");
  return GlobalSettings::GetNiceName(EnumName(card.rangeType, RangeTypeInfo()));
}

}  // namespace

const char* UIGauntletPreviewCard::TooltipTemplate() {
  if (!Templates::IsRegistered(TIP_TEMPLATE)) Templates::Register(TIP_TEMPLATE, BuildTooltipBox);
  return TIP_TEMPLATE;
}

UIGauntletPreviewCard* UIGauntletPreviewCard::Create(Transform* parent) {
  GameObject* root = GameObject::Create("GauntletPreviewCard", parent);
  // Laid out for 1280 x 720 and scaled with the window as the board is: by the smaller of the two
  // ratios, so the card keeps its place beside the board.
  MakeScreenCanvas(root, SORTING_ORDER);
  // A look only: the pointer goes through it to what it covers, so the bar's panels under it
  // keep their hover.
  root->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  UIGauntletPreviewCard* p = root->AddComponent<UIGauntletPreviewCard>();

  TooltipTemplate();
  p->_card = GameObject::Create("PreviewCard", root->transform());
  Place(p->_card, {0, 0.5f}, PREVIEW_AT, PREVIEW_SIZE);
  p->_frame = p->_card->AddComponent<Image>();
  p->_frame->SetColor(Color(0.3f, 0.3f, 0.35f, 1));
  GameObject* panel = GameObject::Create("Panel", p->_card->transform());
  Place(panel, {0.5f, 0.5f}, {0, 0}, {PREVIEW_SIZE.x - 12, PREVIEW_SIZE.y - 12});
  panel->AddComponent<Image>()->SetColor(Color(0.09f, 0.1f, 0.13f, 1));
  const float top = PREVIEW_SIZE.y / 2;
  p->_cost = Label(panel->transform(), "PreviewCost", 26, {-PREVIEW_SIZE.x / 2 + 30, top - 30}, {36, 34});
  p->_name = Label(panel->transform(), "PreviewName", 21, {18, top - 30}, {196, 34});
  p->_name->SetFont(engine::text::kSerifFont);
  GameObject* picture = GameObject::Create("Picture", panel->transform());
  Place(picture, {0.5f, 0.5f}, {0, top - 112}, {150, 120});
  p->_picture = picture->AddComponent<Image>();
  p->_picture->SetPreserveAspect(true);
  p->_picture->raycastTarget = false;
  p->_type = Label(panel->transform(), "PreviewType", 14, {0, top - 186}, {230, 20});
  p->_type->SetColor(Color(0.8f, 0.8f, 0.85f, 1));
  p->_text = Label(panel->transform(), "PreviewText", 17, {0, top - 270}, {226, 140});
  p->_text->SetAlignment(TextAnchor::UpperCenter);
  // Beside the card, clear of it even at the panel's largest (a fifth larger for few entries).
  GameObject* tips = GameObject::Create("Tooltips", root->transform());
  Place(tips, {0, 0.5f},
        {PREVIEW_AT.x + PREVIEW_SIZE.x / 2 + 12 + TIP_WIDTH * 1.2f / 2, PREVIEW_AT.y + PREVIEW_SIZE.y / 2},
        {TIP_WIDTH, 1});
  RectTransform::Of(tips)->SetPivot({0.5f, 1});
  p->_tips = tips->AddComponent<TooltipVisual>();
  p->_tips->_tipTemplate = TIP_TEMPLATE;
  p->_tips->_totalTipCount = 6;
  p->_tips->_contentWindow = tips;
  p->_card->SetActive(false);
  tips->SetActive(false);
  // The consumable's card in the ability card's place, about its size.
  p->_itemCard = UIGauntletConsumableCard::Create(root->transform(), "PreviewItemCard");
  Place(p->_itemCard->gameObject(), {0, 0.5f}, PREVIEW_AT, UIGauntletConsumableCard::SIZE);
  p->_itemCard->transform()->SetLocalScale({ITEM_CARD_SCALE, ITEM_CARD_SCALE, 1});
  p->_itemCard->ShowPreview = false;
  // A look only: the pointer goes through to the board.
  for (Graphic* g : p->_itemCard->gameObject()->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
  p->_itemCard->gameObject()->SetActive(false);
  return p;
}

void UIGauntletPreviewCard::SetPreviewCard(const std::shared_ptr<::CardAsset>& card, HeroVisual* hero, bool showStats) {
  _asset = card;
  if (!card) {
    GameLog::Normal("No Hero or Card asset to show preview card");
    return;
  }
  if (_name) _name->SetText(card->Localized_Name());
  if (_cost) _cost->SetText(std::to_string(card->APCost));
  if (_type) _type->SetText(CardTypeLine(*card));
  if (_picture) _picture->SetSprite(Art::CardPictureOf(*card));
  if (_frame) _frame->SetColor(Art::SchoolColor(card->comboType).value_or(Color(0.45f, 0.45f, 0.5f, 1)));
  if (_text)
    _text->SetText(CardPresentation::Text(card->Localized_Description(), hero ? hero->Owner() : nullptr, card, false,
                                          hero, showStats));
  if (_tips) {
    _tips->ClearAllTips();
    _tips->LoadBasicTips(*card);
    _tips->LoadStatusEffectTooltips(*card);
    StackTips(*_tips);
  }
}

void UIGauntletPreviewCard::StackTips(TooltipVisual& tips) {
  float y = 0;
  for (TooltipBoxVisual* tip : tips.ShownTips()) {
    RectTransform* rt = RectTransform::Of(tip->gameObject());
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, y});
    y -= TIP_HEIGHT + TIP_GAP;
  }
}

void UIGauntletPreviewCard::TogglePreviewCard(bool on, bool, bool) {
  if (!on) {
    ResetPreviewCard();
    return;
  }
  // The whole preview may have been put away (the reward screen does): it comes back with a card.
  if (_asset) gameObject()->SetActive(true);
  if (_card) _card->SetActive(_asset != nullptr);
  if (_tips) _tips->gameObject()->SetActive(_asset != nullptr);
}

void UIGauntletPreviewCard::ResetPreviewCard() {
  _asset = nullptr;
  if (_card) _card->SetActive(false);
  if (_tips) _tips->gameObject()->SetActive(false);
}

bool UIGauntletPreviewCard::Shown() const { return _card && _card->activeInHierarchy(); }

void UIGauntletPreviewCard::SetPreviewItemCard(const std::shared_ptr<GauntletItem>& item) {
  _item = item;
  if (!item || !_itemCard) {
    GameLog::Normal("No Item to show preview card");
    return;
  }
  _itemCard->Show(static_cast<int>(item->ConsumableType), item, false, false, false);
  _itemCard->ToggleEquipButton(false);
}

void UIGauntletPreviewCard::TogglePreviewItemCard(bool on, bool, bool showRarityGlow) {
  if (!on || !_item || !_itemCard) {
    ResetPreviewItemCard();
    return;
  }
  gameObject()->SetActive(true);
  _itemCard->gameObject()->SetActive(true);
  if (showRarityGlow) _itemCard->BrightenCard();
  else _itemCard->DarkenCard();
}

void UIGauntletPreviewCard::ResetPreviewItemCard() {
  _item = nullptr;
  if (_itemCard) _itemCard->gameObject()->SetActive(false);
}

bool UIGauntletPreviewCard::ItemShown() const { return _itemCard && _itemCard->gameObject()->activeInHierarchy(); }
