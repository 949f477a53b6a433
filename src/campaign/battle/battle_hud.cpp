#include "campaign/battle/battle_hud.h"

#include "battle/battle_queue.h"
#include "battle/game_manager.h"
#include "engine/core/routine.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"

using namespace engine;

namespace {

// The height of the board's free band above the screen's middle, in HUD units (the board's 1.6
// units of its 14.4 at 720 lines).
constexpr float BAND_Y = 80;

RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = RectTransform::Of(go);
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return rt;
}

Text* Label(Transform* parent, const std::string& name, float fontSize, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  Place(go, {0.5f, 0.5f}, position, size);
  Text* t = go->AddComponent<Text>();
  t->fontSize = fontSize;
  t->alignment = TextAnchor::MiddleCenter;
  t->SetColor(Color(1, 1, 1, 1));
  t->raycastTarget = false;
  return t;
}

Button* MakeButton(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                   const std::string& key) {
  GameObject* go = GameObject::Create(name, parent);
  Place(go, anchor, position, size);
  go->AddComponent<Image>()->SetColor(Color(0.25f, 0.32f, 0.45f, 1));
  Button* b = go->AddComponent<Button>();
  Text* t = Label(go->transform(), "Label", 22, {0, 0}, size);
  t->SetText(Localizer::Get(key));
  return b;
}

// The banner's timed hide; a newer banner (another serial) keeps its own.
Routine HideBannerAfter(Ref<BattleHud> hud, int serial, float seconds, int* current) {
  co_await Seconds{seconds};
  if (hud && *current == serial && hud->banner) hud->banner->SetActive(false);
}

}  // namespace

BattleHud* BattleHud::Create(Transform* parent) {
  GameObject* root = GameObject::Create("BattleHud", parent);
  root->SetActive(false);
  root->AddComponent<Canvas>()->SetSortingOrder(100);
  // Laid out for 1280 x 720 and scaled with the window as the board is: by the smaller of the two
  // ratios, so the HUD's places keep matching the board's.
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
  Place(root, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  if (!EventSystem::current()) GameObject::Create("EventSystem", root->transform())->AddComponent<EventSystem>();
  BattleHud* hud = root->AddComponent<BattleHud>();

  hud->banner = GameObject::Create("Banner", root->transform());
  // In the board's free band between the two sides' summon rows.
  Place(hud->banner, {0.5f, 0.5f}, {0, BAND_Y}, {700, 64});
  hud->banner->AddComponent<Image>()->SetColor(Color(0.05f, 0.05f, 0.07f, 0.7f));
  hud->bannerTitle = Label(hud->banner->transform(), "Title", 34, {0, 8}, {700, 40});
  hud->bannerTitle->font = engine::text::kSerifFont;
  hud->bannerSub = Label(hud->banner->transform(), "SubText", 18, {0, -20}, {700, 22});
  hud->banner->SetActive(false);

  // At the right edge of the free band, clear of the lanes and the hands.
  hud->endTurnButton = MakeButton(root->transform(), "EndTurnButton", {1, 0.5f}, {-104, BAND_Y}, {180, 56}, END_TURN_KEY);
  hud->endTurn = hud->endTurnButton->gameObject();
  Ref<BattleHud> self = hud;
  hud->endTurnButton->onClick.AddListener([self] {
    if (self) self->OnEndTurn_Clicked();
  });
  hud->endTurn->SetActive(false);

  hud->resultPanel = GameObject::Create("ResultPanel", root->transform());
  Place(hud->resultPanel, {0.5f, 0.5f}, {0, 0}, {520, 300});
  hud->resultPanel->AddComponent<Image>()->SetColor(Color(0.08f, 0.09f, 0.12f, 0.92f));
  hud->resultTitle = Label(hud->resultPanel->transform(), "Title", 44, {0, 60}, {500, 80});
  hud->resultButton = MakeButton(hud->resultPanel->transform(), "ContinueButton", {0.5f, 0.5f}, {0, -80}, {240, 64},
                                 CONTINUE_KEY);
  hud->resultButton->onClick.AddListener([self] {
    if (self) self->OnContinue_Clicked();
  });
  hud->resultPanel->SetActive(false);

  root->SetActive(true);
  return hud;
}

void BattleHud::Awake() { _instance = this; }

void BattleHud::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void BattleHud::SetTurnText(const std::string& title, const std::string& sub, float seconds) {
  _bannerTitle = title;
  _bannerSub = sub;
  const int serial = ++_bannerSerial;
  if (!banner) return;
  if (bannerTitle) bannerTitle->SetText(title);
  if (bannerSub) bannerSub->SetText(sub);
  banner->SetActive(!title.empty() || !sub.empty());
  StartCoroutine(HideBannerAfter(this, serial, seconds, &_bannerSerial));
}

void BattleHud::ToggleEndTurn(bool on) {
  if (endTurn) endTurn->SetActive(on);
}

void BattleHud::ShowResult(bool victory) {
  _victory = victory;
  if (resultTitle) resultTitle->SetText(Localizer::Get(victory ? VICTORY_KEY : DEFEAT_KEY));
  if (resultPanel) resultPanel->SetActive(true);
}

void BattleHud::HideResult() {
  if (resultPanel) resultPanel->SetActive(false);
}

void BattleHud::OnEndTurn_Clicked() {
  // A card being dragged or cast, or a queued cast resolving, must finish before the turn ends.
  if (BattleQueue::Casting()) return;
  if (GameManager::Instance) GameManager::Instance->OnAdvance_Clicked();
}

void BattleHud::OnContinue_Clicked() {
  HideResult();
  if (OnContinue) OnContinue();
}

bool BattleHud::EndTurnShown() const { return endTurn && endTurn->activeSelf(); }
bool BattleHud::BannerShown() const { return banner && banner->activeSelf(); }
bool BattleHud::ResultShown() const { return resultPanel && resultPanel->activeSelf(); }
