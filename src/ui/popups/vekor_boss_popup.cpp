/*
 * Sets up the final battle when the popup first shows and starts it from a single button or the
 * Continue key. OnShown calls InitEvent, which prepares the run; OnBtnAClick then leads to
 * OutcomeA, which needs a current battle to be in place. The _fighting flag stops a second start
 * and tells the popup queue, at closing time, that a battle follows.
 */
#include "ui/popups/vekor_boss_popup.h"

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "ui/popups/popup_panel.h"

namespace {

constexpr engine::Vector2 PANEL{600, 320};

bool Arena() { return Settings::GameMode == GameModeID::Arena; }

}  // namespace

UIGauntletVekorBossPopup* UIGauntletVekorBossPopup::Build(engine::Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletVekorBossPopup>(parent, name, PANEL, engine::Color(0.07f, 0.05f, 0.06f, 1));
  popup_panel::Frame(popup, PANEL, false);
  popup->TitleText->SetText(Localizer::Get("BossPopup_Vekor_Title"));
  popup->BodyText->SetText(Localizer::Get("Vekor_PreBattleText"));
  engine::RectTransform::Of(popup->BodyText->gameObject())->SetSizeDelta({PANEL.x - 80, 140});
  engine::RectTransform::Of(popup->BodyText->gameObject())->SetAnchoredPosition({0, 20});
  engine::Ref<UIGauntletVekorBossPopup> self = popup;
  // One button serves both as the fight button and as the inherited leave button, so fighting is
  // the way out.
  popup->_fightBtn = popup->LeaveButton =
      screen::TextButton(popup->transform(), "FightButton", {0.5f, 0.5f}, {0, -PANEL.y / 2 + 42}, {220, 48},
                         Localizer::Get("Popup_Fight"), 20);
  popup->_fightBtn->onClick.AddListener([self] {
    if (self) self->OnBtnAClick();
  });
  return popup;
}

void UIGauntletVekorBossPopup::OnShown() {
  // A repeated show must not set the stage and the battle again.
  if (_shownOnce) return;
  _shownOnce = true;
  popup_panel::PopIn(transform(), 1.0f);
  InitEvent();
}

void UIGauntletVekorBossPopup::InitEvent() {
  _gm = GameManager_Gauntlet::Instance;
  if (_gm && !Arena()) {
    // The final battle is the stage of the province that holds the node (the final island's).
    if (UIGauntletNode* node = Node.get(); node && node->Province && node->Province->Stage())
      _gm->SetNextStage(node->Province->Stage());
    // Asked for even when the node gives no stage; this popup then leaves the run's stage as it
    // was.
    _gm->SetNextBattle(GauntletNodeType::Vekor, nullptr, true);
  }
  engine::Audio::PlayOneShot("event:/SFX/ui/map/ui_event_popup");
}

void UIGauntletVekorBossPopup::OnBtnAClick() {
  if (_fighting || !LeaveActive()) return;
  OutcomeA();
  engine::Audio::PlayOneShot(CLICK_SOUND);
}

void UIGauntletVekorBossPopup::OutcomeA() {
  // Falls back on the current instance when InitEvent found no manager or the one it took is gone.
  GameManager_Gauntlet* run = _gm ? _gm.get() : GameManager_Gauntlet::Instance.get();
  if (!run || !run->GetCurrentBattle()) {
    GameLog::Error("Final boss popup: no final battle could be set up; the popup closes");
    // Here _fighting is still false, so HoldsChainOnClose does not hold the chain back.
    Close();
    return;
  }
  // Has to be set before Close, because HoldsChainOnClose answers from it.
  _fighting = true;
  run->LoadWave(Arena() ? run->GetCurrentBattle() : nullptr);
  run->PrepareBattle();
  Close();
}

void UIGauntletVekorBossPopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  if (cmd == KeyboardShortcuts::Commands::Continue) OnBtnAClick();
}
