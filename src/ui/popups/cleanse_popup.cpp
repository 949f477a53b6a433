/*
 * Builds a notice window over the world map, then runs a coroutine that cleanses the map's nodes
 * one after another and closes the popup by itself. Showing the popup starts the sweep, the sweep
 * takes the map's input away, and closing or destroying the popup hands it back. The two flags
 * _sweeping and _closing decide which of those paths does so. The coroutine spans many frames, so
 * it holds the popup and the nodes through Refs and tests them again after each wait.
 */
#include "ui/popups/cleanse_popup.h"

#include <algorithm>
#include <vector>

#include "campaign/map/map_node.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/math.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/popups/popup_panel.h"
#include "ui/rewards/shard_picker.h"

using engine::Vector2;

namespace {

// The popup's window: a notice over the map while the sweep runs.
constexpr Vector2 PANEL{560, 260};

UIGauntletWorldMap* World() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->WorldMapController() : nullptr;
}

}  // namespace

UIGauntletCleanseNodePopup* UIGauntletCleanseNodePopup::Build(engine::Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletCleanseNodePopup>(parent, name, PANEL, std::nullopt);
  popup->_cg = popup->gameObject()->AddComponent<engine::CanvasGroup>();
  popup->_popupWindow = engine::GameObject::Create("PopupWindow", popup->transform());
  screen::Place(popup->_popupWindow, {0.5f, 0.5f}, {0, 0}, PANEL);
  popup->_popupWindow->AddComponent<engine::Image>()->SetColor(popup_panel::PANEL_COLOR);
  engine::Transform* w = popup->_popupWindow->transform();
  // Offsets are from the window's centre: half of 260 is 130, so the title sits at 130 - 40 = 90
  // and the buttons at -130 + 40 = -90.
  const float top = PANEL.y / 2;
  popup->_text = popup->TitleText = screen::Label(w, "Title", 28, {0, top - 40}, {PANEL.x - 60, 44});
  popup->_text->SetFont(engine::text::kSerifFont);
  popup->_popupBodyText = popup->BodyText = screen::Label(w, "Body", 18, {0, 6}, {PANEL.x - 80, 80});
  engine::Ref<UIGauntletCleanseNodePopup> self = popup;
  popup->_upgradeBtn = screen::TextButton(w, "UpgradeButton", {0.5f, 0.5f}, {-120, -top + 40}, {200, 44},
                                          Localizer::Get("Campsite_Popup_Option_UpgradeCard"), 18);
  popup->_upgradeBtn->onClick.AddListener([self] {
    if (self) self->OnClick_UpgradeCard();
  });
  popup->_closeBtn = popup->LeaveButton =
      screen::TextButton(w, "CloseButton", {0.5f, 0.5f}, {0, -top + 40}, {200, 44}, Localizer::Get("Popup_Leave"), 18);
  popup->_closeBtn->onClick.AddListener([self] {
    // Close itself does not look at the button's state, so the test has to be made here.
    if (self && self->_closeBtn->interactable) self->Close();
  });
  popup->_text->SetText(Localizer::Get("GauntletNodeType_CleanseNode"));
  popup->_popupBodyText->SetText(Localizer::Get("Cleanse_Popup_Body"));
  return popup;
}

void UIGauntletCleanseNodePopup::OnShown() {
  _closeBtn->interactable = false;
  _upgradeBtn->gameObject()->SetActive(false);
  _cg->SetAlpha(0);
  engine::tween::Fade(_cg, 1, FADE_IN_SECS).SetEase(engine::Ease::InOutQuad).SetLink(gameObject());
  StartCoroutine(Sweep());
}

engine::Routine UIGauntletCleanseNodePopup::Sweep() {
  // The Ref is tested after each wait, before a member is touched: the popup may have been
  // destroyed meanwhile.
  engine::Ref<UIGauntletCleanseNodePopup> self = this;
  _sweeping = true;
  co_await engine::Seconds{START_SECS};
  if (!self) co_return;
  UIGauntletWorldMap* world = World();
  std::vector<engine::Ref<UIGauntletNode>> order;
  if (world) {
    world->MapInteractionON = false;
    std::vector<UIGauntletNode*> nodes = world->AllNodes();
    UIGauntletNode* here = world->CurrentNode();
    // Without a current node the distances are measured from the origin, so the sweep still has an
    // order.
    const engine::Vector3 from = here ? here->transform()->position() : engine::Vector3{};
    auto distance = [&from](UIGauntletNode* n) { return engine::Vector3::Distance(n->transform()->position(), from); };
    std::sort(nodes.begin(), nodes.end(),
              [&](UIGauntletNode* a, UIGauntletNode* b) { return distance(a) < distance(b); });
    // Kept as Refs because the loop below waits between nodes; one destroyed in the meantime reads
    // as null and is passed over.
    order.assign(nodes.begin(), nodes.end());
  }
  for (const engine::Ref<UIGauntletNode>& ref : order) {
    if (UIGauntletNode* node = ref.get()) {
      // The kind is read before CleanseNode runs, so the test does not depend on what cleansing
      // does to the node.
      const bool shard = node->NodeType() == GauntletNodeType::ShardEvent;
      node->CleanseNode(true);
      if (shard) node->UseNode();
      ++_cleansed;
    }
    // The pauses add up with the node count: 50 nodes ask for 0.1 + 50 x 0.02 + 1.0 = 2.1 seconds
    // in all.
    co_await engine::Seconds{STEP_SECS};
    if (!self) co_return;
  }
  co_await engine::Seconds{END_SECS};
  if (!self) co_return;
  _sweeping = false;
  if (UIGauntletWorldMap* w = World())
    if (UIGauntletNode* here = w->CurrentNode()) here->SetHereNode();
  Close();
}

void UIGauntletCleanseNodePopup::Close() {
  if (_closing) return;
  _closing = true;
  if (_popupWindow && _popupWindow->activeSelf()) {
    // The callback runs when the tween ends, so it holds its own Ref to the window rather than
    // reaching it through the popup.
    engine::Ref<engine::GameObject> window = _popupWindow;
    engine::tween::Scale(_popupWindow->transform(), WINDOW_CLOSED_SCALE, CLOSE_SECS)
        .SetEase(engine::Ease::InQuart)
        .OnComplete([window] {
          if (window) window->SetActive(false);
        })
        .SetLink(_popupWindow);
  }
  _closeBtn->interactable = false;
  if (UIGauntletWorldMap* w = World()) w->MapInteractionON = true;
  engine::Ref<UIGauntletCleanseNodePopup> self = this;
  engine::tween::Fade(_cg, 0, CLOSE_SECS)
      .SetEase(engine::Ease::InOutQuad)
      .OnComplete([self] {
        // The qualified call reaches the base's Close; a plain self->Close() would come back to
        // this override and return at the _closing test.
        if (self) self->BasePopup::Close();
      })
      .SetLink(gameObject());
}

void UIGauntletCleanseNodePopup::OnDestroy() {
  // Once _closing is set, Close has already returned the input, so only a sweep cut short needs
  // this.
  if (_sweeping && !_closing)
    if (UIGauntletWorldMap* w = World()) w->MapInteractionON = true;
}

void UIGauntletCleanseNodePopup::OnClick_UpgradeCard() {
  // Both the button and the shortcut arrive here. OnShown's hiding fails the first test, and one
  // use fails the second, so the picker opens once at most.
  if (!_upgradeBtn->gameObject()->activeInHierarchy() || !_upgradeBtn->interactable) return;
  UIShardPicker::Open(1, Artifact::Rarity::Legendary, nullptr);
  _upgradeBtn->interactable = false;
  _closeBtn->interactable = true;
}

void UIGauntletCleanseNodePopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  if (cmd == KeyboardShortcuts::Commands::Choice1) OnClick_UpgradeCard();
  else if (cmd == KeyboardShortcuts::Commands::Close_Window && _closeBtn->interactable) Close();
}
