/*
 * Builds a panel with three hidden outcome sections and draws one find the first time it is shown.
 * Gold and healing are granted as their section appears, and OnClose merely reports them to the
 * menu bar; a threat cut works the other way round and takes effect on closing. _exploreType
 * carries the outcome from the draw to the close, while _shownOnce and _closed stop a repeated
 * show or click from acting twice.
 */
#include "campaign/map/explore_popup.h"

#include <algorithm>

#include "battle/battle_context.h"
#include "board/hero_visual.h"
#include "campaign/map/popup_panel.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "ui/map/menu_bar.h"

using namespace engine;

namespace {

constexpr Vector2 PANEL{560, 320};

GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

// A find's amount from the economy's range, the maximum not included. A range that is empty or
// below 0 is reported with the fields' names and read as its minimum, at least 0.
int Amount(int min, int max, const char* minName, const char* maxName) {
  // A bad range is logged but does not stop the popup. For a good one, 10 to 21 gives a find of 10
  // up to 20.
  if (min < 0 || max <= min)
    GameLog::Error(engine::Format("Economy: the explore range {0} {1} to {2} {3} is empty or below 0; the find is {4}",
                                  minName, min, maxName, max, std::max(0, min)));
  return std::max(0, engine::Random::Range(min, max));
}

// One outcome's group: its line of text and its amount under it, hidden until the outcome shows.
GameObject* Section(Transform* parent, const char* name, const char* key, const Color& color, Text** value) {
  GameObject* section = GameObject::Create(name, parent);
  // All three sections occupy the same place, so no more than one may be active at a time;
  // ShowSection sees to that.
  screen::Place(section, {0.5f, 0.5f}, {0, -30}, {PANEL.x - 60, 120});
  Transform* s = section->transform();
  screen::Label(s, "Text", 18, {0, 30}, {PANEL.x - 80, 48})->SetText(Localizer::Get(key));
  *value = screen::Label(s, "Value", 40, {0, -28}, {240, 56});
  (*value)->SetColor(color);
  section->SetActive(false);
  return section;
}

}  // namespace

UIGauntletExplorePopup* UIGauntletExplorePopup::Build(Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletExplorePopup>(parent, name, PANEL);
  popup_panel::Frame(popup, PANEL);
  popup->TitleText->SetText(Localizer::Get("Explore_Popup_Title"));
  popup->BodyText->SetText(Localizer::Get("Explore_Popup_Description"));
  // The listener holds a Ref and tests it, so a click that comes after the popup is gone does
  // nothing.
  engine::Ref<UIGauntletExplorePopup> self = popup;
  popup->LeaveButton->onClick.AddListener([self] {
    if (self) self->OnClose();
  });
  Transform* t = popup->transform();
  popup->_goldSection = Section(t, "GoldSection", "Explore_Popup_Gold", Color(1, 0.81f, 0.2f, 1), &popup->_goldValue);
  popup->_healthSection =
      Section(t, "HealthSection", "Explore_Popup_Health", Color(0.58f, 0.82f, 0.23f, 1), &popup->_healthValue);
  popup->_corruptionSection = Section(t, "CorruptionSection", "Explore_Popup_Corruption", Color(0.74f, 0.5f, 0.95f, 1),
                                      &popup->_corruptionValue);
  return popup;
}

void UIGauntletExplorePopup::OnShown() {
  if (_shownOnce) return;
  _shownOnce = true;
  popup_panel::PopIn(transform(), 1.0f);
  // A find already chosen through Draw or one of the Show methods is kept; drawing again would
  // grant a second one.
  if (!_drawn) Draw(engine::Random::value());
}

// For example 0.2 gives gold and 0.5 health. A value of 1 shows no section and leaves _exploreType
// at its initial Corruption with a cut of 0. There is no guard here: each call grants another
// find.
void UIGauntletExplorePopup::Draw(float v) {
  _drawn = true;
  if (v < GOLD_BELOW) ShowGold();
  else if (v < 1) ShowHealth();
}

// Also marks the find as drawn, so calling a Show method directly keeps OnShown from drawing.
void UIGauntletExplorePopup::ShowSection(GameObject* section, ExploreType type) {
  for (GameObject* s : {_goldSection, _healthSection, _corruptionSection}) s->SetActive(s == section);
  _exploreType = type;
  _drawn = true;
}

void UIGauntletExplorePopup::ShowGold() {
  ShowSection(_goldSection, ExploreType::Gold);
  auto e = EconomyAsset::Get();
  _goldAmount = e ? Amount(e->EXPLORE_GOLD_MIN, e->EXPLORE_GOLD_MAX, "EXPLORE_GOLD_MIN", "EXPLORE_GOLD_MAX") : 0;
  // The run's total changes here, not on closing, so the gold is kept however the popup ends.
  if (GameManager_Gauntlet* run = Run()) run->SetTotalGold(run->TotalGold() + _goldAmount);
  _goldValue->SetText(engine::Format("+{0}", _goldAmount));
}

void UIGauntletExplorePopup::ShowHealth() {
  ShowSection(_healthSection, ExploreType::Health);
  auto e = EconomyAsset::Get();
  _healAmt = e ? Amount(e->EXPLORE_HEAL_MIN, e->EXPLORE_HEAL_MAX, "EXPLORE_HEAL_MIN", "EXPLORE_HEAL_MAX") : 0;
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (hero) hero->Heal(HealType::Camp, _healAmt, 0, true);
  // Refreshed after the loop, once every hero has been healed.
  MenuBarRefresh("UpdateHeroMiniPortraits", &UIGauntletMenuBar::UpdateHeroMiniPortraits, false);
  _healthValue->SetText(engine::Format("+{0}", _healAmt));
}

// Stores and shows the amount; the clock itself moves in OnClose.
void UIGauntletExplorePopup::ShowCorruption() {
  ShowSection(_corruptionSection, ExploreType::Corruption);
  _corruptionReduce = CORRUPTION_REDUCE;
  _corruptionValue->SetText(engine::Format("-{0}", _corruptionReduce));
}

void UIGauntletExplorePopup::OnClose() {
  // Without this a second click would lower the threat again or repeat the menu bar's change.
  if (_closed) return;
  _closed = true;
  GameManager_Gauntlet* run = Run();
  switch (_exploreType) {
    case ExploreType::Corruption:
      if (run) run->DecreaseTurns(_corruptionReduce, true);
      break;
    case ExploreType::Gold:
      MenuBarRefresh("ShowChanges", &UIGauntletMenuBar::ShowChanges, GauntletChanges::Gold, _goldAmount);
      break;
    case ExploreType::Health:
      MenuBarRefresh("ShowChanges", &UIGauntletMenuBar::ShowChanges, GauntletChanges::Health, _healAmt);
      break;
    // No method here sets these two types; they would close without a menu bar change.
    case ExploreType::Consumable:
    case ExploreType::Stones:
      break;
  }
  Close();
}
