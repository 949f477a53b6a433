/*
 * Builds and drives the battle's screen-space widgets: the result panel, the hovered card's
 * preview with its tooltips, and the status label. Create assembles the whole tree under an
 * inactive root and turns it on last; Awake then publishes the component as the shared instance.
 * The preview works in two steps: SetPreviewCard remembers and fills in a card, and
 * TogglePreviewCard shows it only while a card is remembered. The result panel reports back
 * through OnContinue. Widget pointers are tested before use, so a partly built HUD skips what it
 * lacks.
 */
#include "campaign/battle/battle_hud.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "board/card_view_links.h"
#include "board/hero_visual.h"
#include "board/tooltip_visual.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/world/camera.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"

using namespace engine;
using screen::Label;
using screen::MakeScreenCanvas;
using screen::Place;
using screen::TextButton;

namespace {

// The preview card stands at the left edge, half way up, with its tooltips to its right.
constexpr Vector2 PREVIEW_AT{150, 40};
constexpr Vector2 PREVIEW_SIZE{260, 360};
// Height plus gap is the stacking step of the tooltips, 74 + 6 = 80 units. The box builder and
// SetPreviewCard both read these values, so a change here keeps them in step.
constexpr float TIP_WIDTH = 290, TIP_HEIGHT = 74, TIP_GAP = 6;
constexpr const char* TIP_TEMPLATE = "BattleHudTooltipBox";

// One tooltip entry: a dark box with the title and description in one label.
GameObject* BuildTooltipBox() {
  // Runs as the factory of the registered template, so the box is made without a parent;
  // SetPreviewCard places the boxes that are shown.
  GameObject* go = GameObject::Create("TooltipBox");
  RectTransform* rt = RectTransform::Of(go);
  rt->anchorMin = rt->anchorMax = {0.5f, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {TIP_WIDTH, TIP_HEIGHT};
  go->AddComponent<Image>()->SetColor(Color(0.05f, 0.06f, 0.09f, 0.92f));
  TooltipBoxVisual* box = go->AddComponent<TooltipBoxVisual>();
  GameObject* label = GameObject::Create("TooltipDesc", go->transform());
  Place(label, {0.5f, 0.5f}, {0, 0}, {TIP_WIDTH - 16, TIP_HEIGHT - 8});
  box->_descText = label->AddComponent<Text>();
  box->_descText->fontSize = 14;
  box->_descText->alignment = TextAnchor::MiddleLeft;
  box->_descText->SetColor(Color(1, 1, 1, 1));
  box->_descText->raycastTarget = false;
  return go;
}

}  // namespace

BattleHud* BattleHud::Create(Transform* parent) {
  GameObject* root = GameObject::Create("BattleHud", parent);
  root->SetActive(false);
  // Laid out for 1280 x 720 and scaled with the window as the board is: by the smaller of the two
  // ratios, so the HUD's places keep matching the board's.
  MakeScreenCanvas(root, 100);
  BattleHud* hud = root->AddComponent<BattleHud>();

  // The click handler holds a Ref and tests it, so a click that arrives after the HUD is gone does
  // nothing.
  Ref<BattleHud> self = hud;
  hud->resultPanel = GameObject::Create("ResultPanel", root->transform());
  Place(hud->resultPanel, {0.5f, 0.5f}, {0, 0}, {520, 300});
  hud->resultPanel->AddComponent<Image>()->SetColor(Color(0.08f, 0.09f, 0.12f, 0.92f));
  hud->resultTitle = Label(hud->resultPanel->transform(), "Title", 44, {0, 80}, {500, 70});
  hud->resultSub = Label(hud->resultPanel->transform(), "Sub", 20, {0, 10}, {480, 70});
  hud->resultButton = TextButton(hud->resultPanel->transform(), "ContinueButton", {0.5f, 0.5f}, {0, -80}, {240, 64},
                                 Localizer::Get(CONTINUE_KEY), 22);
  hud->resultButton->onClick.AddListener([self] {
    if (self) self->OnContinue_Clicked();
  });
  hud->resultPanel->SetActive(false);

  // The preview card of the hovered card and its tooltips; shown over the board while hovered.
  if (!Templates::IsRegistered(TIP_TEMPLATE)) Templates::Register(TIP_TEMPLATE, BuildTooltipBox);
  // The panel is 12 units smaller than the frame each way, which leaves a 6-unit border in the
  // school colour. Rows are measured down from top = 180: the picture is centred at 180 - 112 = 68
  // and the rules text at 180 - 270 = -90.
  hud->previewCard = GameObject::Create("PreviewCard", root->transform());
  Place(hud->previewCard, {0, 0.5f}, PREVIEW_AT, PREVIEW_SIZE);
  hud->previewFrame = hud->previewCard->AddComponent<Image>();
  hud->previewFrame->SetColor(Color(0.3f, 0.3f, 0.35f, 1));
  GameObject* panel = GameObject::Create("Panel", hud->previewCard->transform());
  Place(panel, {0.5f, 0.5f}, {0, 0}, {PREVIEW_SIZE.x - 12, PREVIEW_SIZE.y - 12});
  panel->AddComponent<Image>()->SetColor(Color(0.09f, 0.1f, 0.13f, 1));
  const float top = PREVIEW_SIZE.y / 2;
  hud->previewCost = Label(panel->transform(), "PreviewCost", 26, {-PREVIEW_SIZE.x / 2 + 30, top - 30}, {36, 34});
  hud->previewName = Label(panel->transform(), "PreviewName", 21, {18, top - 30}, {196, 34});
  hud->previewName->font = engine::text::kSerifFont;
  GameObject* picture = GameObject::Create("Picture", panel->transform());
  Place(picture, {0.5f, 0.5f}, {0, top - 112}, {150, 120});
  hud->previewPicture = picture->AddComponent<Image>();
  hud->previewPicture->preserveAspect = true;
  hud->previewPicture->raycastTarget = false;
  hud->previewType = Label(panel->transform(), "PreviewType", 14, {0, top - 186}, {230, 20});
  hud->previewType->SetColor(Color(0.8f, 0.8f, 0.85f, 1));
  hud->previewText = Label(panel->transform(), "PreviewText", 17, {0, top - 270}, {226, 140});
  hud->previewText->alignment = TextAnchor::UpperCenter;
  // Beside the card, clear of it even at the panel's largest (a fifth larger for few entries).
  GameObject* tips = GameObject::Create("Tooltips", root->transform());
  // With centred pivots the card's right edge is at 150 + 130 = 280. A tooltip panel grown by 1.2
  // is 348 wide, so its centre goes to 280 + 12 + 174 = 466 and its left edge stays 12 units clear
  // of the card. The y of 40 + 180 = 220 lines up with the card's top.
  Place(tips, {0, 0.5f},
        {PREVIEW_AT.x + PREVIEW_SIZE.x / 2 + 12 + TIP_WIDTH * 1.2f / 2, PREVIEW_AT.y + PREVIEW_SIZE.y / 2},
        {TIP_WIDTH, 1});
  RectTransform::Of(tips)->pivot = {0.5f, 1};
  hud->previewTips = tips->AddComponent<TooltipVisual>();
  hud->previewTips->_tipTemplate = TIP_TEMPLATE;
  hud->previewTips->_totalTipCount = 6;
  hud->previewTips->_contentWindow = tips;
  hud->previewCard->SetActive(false);

  hud->statusLabel = GameObject::Create("StatusLabel", root->transform());
  Place(hud->statusLabel, {0.5f, 0.5f}, {0, 0}, {340, 64});
  hud->statusLabel->AddComponent<Image>()->SetColor(Color(0.05f, 0.06f, 0.09f, 0.92f));
  hud->statusLabelText = Label(hud->statusLabel->transform(), "StatusLabelText", 15, {0, 0}, {324, 56});
  hud->statusLabel->SetActive(false);

  root->SetActive(true);
  return hud;
}

void BattleHud::Awake() { _instance = this; }

void BattleHud::OnDestroy() {
  // Clears the pointer only if it still names this HUD. If a second HUD has woken since,
  // destroying the first must not unregister it.
  if (_instance.get() == this) _instance = nullptr;
}


// Passes an empty sub-text on purpose: it wipes whatever an earlier result left in that line.
void BattleHud::ShowResult(bool victory) { ShowResult(victory, Localizer::Get(victory ? VICTORY_KEY : DEFEAT_KEY), ""); }

void BattleHud::ShowResult(bool victory, const std::string& title, const std::string& sub) {
  // The flag is only remembered for ResultIsVictory; the panel looks the same either way apart
  // from the caller's texts.
  _victory = victory;
  if (resultTitle) resultTitle->SetText(title);
  if (resultSub) resultSub->SetText(sub);
  if (resultPanel) resultPanel->SetActive(true);
}

void BattleHud::HideResult() {
  if (resultPanel) resultPanel->SetActive(false);
}

void BattleHud::OnContinue_Clicked() {
  // Hidden before the callback runs, so a callback that shows another result keeps its panel on
  // screen.
  HideResult();
  if (OnContinue) OnContinue();
}

bool BattleHud::ResultShown() const { return resultPanel && resultPanel->activeSelf(); }

// ---- the preview card ----

namespace {
// As the card in the hand reads it: an artifact, a minion, or an ability's reach.
std::string CardTypeLine(const CardAsset& card) {
  // The artifact test comes first, so a card flagged as both artifact and minion reads as an
  // artifact.
  if (card.IsArtifact) return Localizer::Get("Artifact");
  if (card.IsMinion) return Localizer::Get("Minion");
  return GlobalSettings::GetNiceName(EnumName(card.rangeType, RangeTypeInfo()));
}
}  // namespace

void BattleHud::SetPreviewCard(const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool showStats) {
  // Stored before the null check: a null card leaves the old texts in place but makes the next
  // TogglePreviewCard(true) hide the preview. This method never shows the card itself.
  _previewAsset = card;
  if (!card || !previewCard) return;
  if (previewName) previewName->SetText(card->Localized_Name());
  if (previewCost) previewCost->SetText(std::to_string(card->APCost));
  if (previewType) previewType->SetText(CardTypeLine(*card));
  if (previewPicture) previewPicture->sprite = Art::CardPictureOf(*card);
  // A combo type without a school colour falls back to grey.
  if (previewFrame) previewFrame->SetColor(Art::SchoolColor(card->comboType).value_or(Color(0.45f, 0.45f, 0.5f, 1)));
  if (previewText)
    previewText->SetText(CardPresentation::Text(card->Localized_Description(), hero ? hero->Owner() : nullptr, card,
                                                false, hero, showStats));
  if (previewTips) {
    // Cleared first, or the previous card's tooltips would stay among the new ones.
    previewTips->ClearAllTips();
    previewTips->LoadBasicTips(*card);
    previewTips->LoadStatusEffectTooltips(*card);
    // Stacked downward from the panel's top, in the order they were taken.
    float y = 0;
    for (TooltipBoxVisual* tip : previewTips->ShownTips()) {
      RectTransform* rt = RectTransform::Of(tip->gameObject());
      rt->anchorMin = rt->anchorMax = {0.5f, 1};
      rt->pivot = {0.5f, 1};
      rt->SetAnchoredPosition({0, y});
      y -= TIP_HEIGHT + TIP_GAP;
    }
  }
}

void BattleHud::TogglePreviewCard(bool on) {
  // The card and its tooltips are siblings under the root, so hiding one does not hide the other
  // and both are switched here.
  if (previewCard) previewCard->SetActive(on && _previewAsset);
  if (previewTips) previewTips->gameObject()->SetActive(on && _previewAsset);
}

bool BattleHud::PreviewCardShown() const { return previewCard && previewCard->activeSelf(); }

// ---- the status label ----

void BattleHud::ShowStatusLabel(const Vector3& at, const std::string& text) {
  if (!statusLabel) return;
  if (text.empty()) {
    statusLabel->SetActive(false);
    return;
  }
  if (statusLabelText) statusLabelText->SetText(text);
  // Above the icon, kept whole on the HUD's own 1280 x 720.
  Vector2 position{0, 0};
  // Screen pixels are measured from the window's centre and divided by the canvas scale. At 1920 x
  // 1080 the scale is 1.5, so pixel (1500, 900) gives x = 540 / 1.5 = 360 and y = 360 / 1.5 + 56 =
  // 296. Without a main camera the label stands at the centre.
  if (Camera* cam = Camera::main()) {
    const Vector3 screen = cam->WorldToScreenPoint(at);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float scale = std::min(w / 1280.0f, h / 720.0f);
    position = {(screen.x - w / 2) / scale, (screen.y - h / 2) / scale + 56};
  }
  // Half the 340 x 64 label plus a small margin, 170 + 6 and 32 + 4, keeps its centre within 464
  // units sideways and 324 up or down.
  position.x = std::clamp(position.x, -640.0f + 176, 640.0f - 176);
  position.y = std::clamp(position.y, -360.0f + 36, 360.0f - 36);
  RectTransform::Of(statusLabel)->SetAnchoredPosition(position);
  statusLabel->SetActive(true);
}

bool BattleHud::StatusLabelShown() const { return statusLabel && statusLabel->activeSelf(); }
