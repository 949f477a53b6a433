/*
 * Lets the player choose one hero and opens the run's pick panel for that hero. The first showing
 * binds the squad's heroes and locks the leave button; choosing a hero hides the choices and
 * unlocks it.
 */
#include "ui/popups/pick3_popup.h"

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/rewards/run_rewards.h"

namespace {

// Laid out at this size before the pop-in's growth to 1.25: 950 x 475 on the 1280 x 720 screen.
constexpr engine::Vector2 PANEL{760, 380};

}  // namespace

UIGauntletPick3CardPopup* UIGauntletPick3CardPopup::Build(engine::Transform* parent, const std::string& name) {
  return UIHeroChoicePopup::Build<UIGauntletPick3CardPopup>(parent, name, PANEL, -10);
}

void UIGauntletPick3CardPopup::OnShown() {
  // A second activation must not lock the leave button again after a hero has been chosen.
  if (_setUp) return;
  _setUp = true;
  popup_panel::PopIn(transform());
  ToggleLeaveButton(false);
  TitleText->SetText(Localizer::Get("NodeText_Pick3Title"));
  BodyText->SetText(Localizer::Get("Popup_Pick3_Body"));
  BindHeroes([](const HeroAsset& hero) { return hero.Localized_Name(); });
}

void UIGauntletPick3CardPopup::OnClick_GainCampsite(UIGauntletHeroMini* h) {
  const HeroAsset* hero = HeroOf(h);
  // A panel that stands for no hero is ignored, and so is a click after the choice is made.
  if (!ChoicesShown() || !hero) return;
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    _pick = run_picks::Pick3(*run, true, Artifact::Rarity::None, nullptr, hero, false);
  // This runs even without a run, so the player can still leave.
  _choices->SetActive(false);
  ToggleLeaveButton(true);
}

UIBattleWonPick* UIGauntletPick3CardPopup::Pick() const { return _pick.get(); }
