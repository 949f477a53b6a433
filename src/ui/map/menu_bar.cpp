/*
 * Keeps the run's menu bar in step with the run: gold, hearts, threat, act, time of day, province,
 * difficulty, shards, fragments, charges, the backpack badge and the boss and super-elite
 * portraits. Start hooks the change events and then writes the values the run already holds, since
 * an event reports only a later change; after that, event handlers and direct calls to the Update
 * methods refresh one part at a time. The values come from Run() or from the event itself, and the
 * bar keeps little more than its widgets and the handles of running animations. Those handles
 * matter: an animation must be stopped before another writes the same widget. Methods that need
 * the run return early without one and leave their widgets as they were.
 */
#include "ui/map/menu_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/game_manager.h"
#include "battle/game_mode.h"
#include "campaign/core/difficulty.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/items/inventory.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/all_event_records.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/hero_collection.h"
#include "ui/map/backpack.h"
#include "ui/map/loot_drop_probability.h"
#include "ui/map/menu_bar_widgets.h"

using namespace engine;

namespace {

// Takes a null label, so the update methods can write labels that a layout leaves out without
// testing each one.
void SetText(Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// Shortest decimal form of a real number: 5, 4.5, 0.25.
std::string ShortDecimal(float v) {
  // %g drops trailing zeros and keeps six significant digits, so 5.0 gives "5" and 4.5 gives
  // "4.5"; from a million up it would switch to exponent form.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Pads to at least two digits without cutting longer numbers: 7 gives "07", 123 gives "123".
std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

// ---- lifecycle ----

void UIGauntletMenuBar::Awake() { Register(this, this); }

// The run cached in _gm wins; without one the global instance is looked up on each call, so a run
// that appears after Start is still found. The result can be null, and callers must test it.
GameManager_Gauntlet* UIGauntletMenuBar::Run() const { return _gm ? _gm : GameManager_Gauntlet::Instance.get(); }

void UIGauntletMenuBar::Start() {
  if (!_gm) _gm = GameManager_Gauntlet::Instance;
  UpdateHeroMiniPortraits(false);
  InitThreatBar();
  ToggleHideUIOnWorldMap(false);
  ToggleBattleMenuBar(false);
  // Each handler kept here has its Drop in OnDestroy; a new subscription needs both.
  _onGoldChanged.Keep(this, &UIGauntletMenuBar::OnGoldChanged);
  _onHeartsChanged.Keep(this, &UIGauntletMenuBar::OnHeartsChanged);
  _onFragmentsChanged.Keep(this, &UIGauntletMenuBar::OnFragmentsChanged);
  _onPopupShowed.Keep(this, &UIGauntletMenuBar::OnPopupShowed);
  _onPopupClosed.Keep(this, &UIGauntletMenuBar::OnPopupClosed);
  _onMatchPregame.Keep(this, &UIGauntletMenuBar::OnMatchPregame);
  _onMatchStarted.Keep(this, &UIGauntletMenuBar::OnMatchStarted);
  _onTeamLevel.Keep(this, &UIGauntletMenuBar::OnTeamLevel);
  // What the run already holds when the bar comes up (a restored run sets its counters first).
  if (Run()) {
    // Written straight to the label and not through UpdateGoldText, so a restored total appears at
    // once, with no count-up and no icon pop.
    SetText(_goldText, std::to_string(Run()->TotalGold()));
    UpdateHeartsText();
    UpdateTurnsText();
    UpdateActNum();
    UpdateDayText();
    UpdateRunTimeDisplay(Run()->GameTime);
    UpdateProvinceText();
    UpdateDifficulty();
    UpdateCompletedShardBattles();
    UpdateFragments(Run()->Fragments());
    UpdateCampCharges();
    UpdateFastTravelButton();
    UpdateBackpackBadge();
  }
}

// Undoes Start: the subscriptions go first, so no event can reach a bar that is being taken down,
// then the threat bar's two tweens, then the registration made in Awake.
void UIGauntletMenuBar::OnDestroy() {
  _onGoldChanged.Drop();
  _onHeartsChanged.Drop();
  _onFragmentsChanged.Drop();
  _onPopupShowed.Drop();
  _onPopupClosed.Drop();
  _onMatchPregame.Drop();
  _onMatchStarted.Drop();
  _onTeamLevel.Drop();
  _threatSliderTween.Kill();
  _threatFlashTween.Kill();
  Unregister(this);
}

bool UIGauntletMenuBar::Active() const { return isActiveAndEnabled(); }

// The gold event carries the old and the new total, both needed for the count-up. The hearts
// handler ignores its event and reads the run again, because its text and fill also depend on the
// run's maximum.
void UIGauntletMenuBar::OnGoldChanged(void*, EventPlayerGoldChanged& e) { UpdateGoldText(e.NewValue, e.PrevValue); }
void UIGauntletMenuBar::OnHeartsChanged(void*, EventHeartsChanged&) { UpdateHeartsText(); }
void UIGauntletMenuBar::OnFragmentsChanged(void*, EventFragmentsChanged& e) { UpdateFragments(e.Value); }

// ---- gold ----

int UIGauntletMenuBar::RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Shows a gold change, counting up from prevGold while the bar is active and writing the total at
// once when it is not, as the count needs an active component to run.
void UIGauntletMenuBar::UpdateGoldText(int gold, int prevGold) {
  PopMenuIcon(MenuBarLocation::Gold);
  // A count still under way is stopped first; otherwise two routines would write the same label in
  // turn and the number would flicker between them.
  if (_goldAnimCO.running()) StopCoroutine(_goldAnimCO);
  _goldAnimCO = {};
  if (Active()) _goldAnimCO = StartCoroutine(GoldCountUp(gold, prevGold));
  else SetText(_goldText, std::to_string(gold));
}

Routine UIGauntletMenuBar::GoldCountUp(int gold, int prevGold) {
  PFX_Gold(true);
  // Counted in whole hundredths, so the last step lands on 1 exactly.
  for (int step = 0; step < 100; ++step) {
    // The value is worked out afresh from the step number, not added up, so rounding errors don't
    // gather.
    const double t = step * static_cast<double>(COUNT_UP_STEP);
    // The difference is signed, so spending counts down: from 50 to 20, the halfway point shows
    // 35.
    SetText(_goldText, std::to_string(RoundHalfEven(prevGold + (gold - prevGold) * t)));
    co_await NextFrame{};
  }
  // The loop ends one step short of the full amount; this line writes the exact total.
  SetText(_goldText, std::to_string(gold));
  PFX_Gold(false);
}

void UIGauntletMenuBar::ToggleGold(bool on) { Show(_goldGroup, on); }

// ---- hearts ----

void UIGauntletMenuBar::UpdateHeartsText() {
  if (!Run()) return;
  // Hearts can be fractional, so 2.5 shows as "2.5" and 3 as "3".
  SetText(_heartsText, ShortDecimal(Run()->Hearts()));
  // The fill is the share of the maximum, held between 0 and 1: 2.5 of 5 hearts fills half. A
  // maximum of zero gives an empty heart instead of a division by zero.
  if (_heartImageFill)
    _heartImageFill->SetFillAmount(Run()->MaxHearts > 0 ? std::clamp(Run()->Hearts() / Run()->MaxHearts, 0.0f, 1.0f)
                                                        : 0.0f);
}

// ---- threat ----

void UIGauntletMenuBar::UpdateTurnsText() {
  if (!Run()) return;
  SetText(_turnsText,
          TurnsText(Run()->Turns(), Run()->MaxTurns, Localizer::CurrentLanguage() == Localizer::Languages::Arabic));
  PopMenuIcon(MenuBarLocation::Turns);
}

// Builds the threat label from plain values, without touching the run. At or past the maximum the
// cataclysm title replaces the count. Below it, 12 of 40 reads "12/40" after the label, and the
// Arabic pattern swaps the two numbers to "40/12".
std::string UIGauntletMenuBar::TurnsText(int turns, int maxTurns, bool arabic) {
  if (turns >= maxTurns) return Localizer::Get("Tutorial_Cataclysm_Title");
  return Format(arabic ? "{2}: {1}/{0}" : "{2}: {0}/{1}", turns, maxTurns, Localizer::Get("GameMenu_Threat"));
}

// Puts the slider at its left limit before the first update, so that the tween started by
// UpdateThreatBar travels from there to the current threat. Without a run it simply stays at the
// left.
void UIGauntletMenuBar::InitThreatBar() {
  if (_threatBarSlider) {
    Vector3 p = _threatBarSlider->localPosition();
    p.x = _threatColorLeftLimit_x;
    _threatBarSlider->SetLocalPosition(p);
  }
  UpdateThreatBar();
}

// Sets the bar's fill at once, starts the flash and slides the marker over one second. Each call
// flashes, even if the turns are unchanged.
void UIGauntletMenuBar::UpdateThreatBar() {
  if (!Run()) return;
  // Both counts are cast before dividing; whole-number division would give 0 until the bar was
  // full.
  const float fill =
      Run()->MaxTurns > 0 ? static_cast<float>(Run()->Turns()) / static_cast<float>(Run()->MaxTurns) : 0.0f;
  if (_threatBarImage) _threatBarImage->SetFillAmount(fill);
  ThreatBarFlash();
  const float p = Run()->TurnPercent();
  if (_threatBarSlider) {
    // The earlier slide is killed so that two tweens never pull the marker to different places;
    // the new one starts from wherever it stopped.
    _threatSliderTween.Kill();
    // Straight interpolation between the limits: with limits -200 and 200 and a share of 0.25, x
    // is -100.
    const float x = _threatColorLeftLimit_x + (_threatColorRightLimit_x - _threatColorLeftLimit_x) * p;
    _threatSliderTween = tween::LocalMoveX(_threatBarSlider, x, 1.0f).SetEase(Ease::InOutQuad).SetLink(gameObject());
  }
  if (ThreatBarEdgePos && _threatBarImage) {
    float w = RectTransform::Of(_threatBarImage->gameObject())->sizeDelta().x;
    // A NaN width would carry through the sum below into the edge's position, so it counts as zero
    // and the edge sits at the middle.
    if (std::isnan(w)) w = 0;
    const float shown = _threatBarImage->fillAmount();
    Vector3 e = ThreatBarEdgePos->localPosition();
    // Turns the fill into an offset from the bar's middle: a bar 400 wide and a quarter full puts
    // the edge at 100 - 200 = -100. The fill is read back from the image, so the edge follows what
    // the image holds.
    e.x = w * shown - w * 0.5f;
    ThreatBarEdgePos->SetLocalPosition(e);
  }
}

void UIGauntletMenuBar::ThreatBarFlash() {
  if (!_threatBarWhiteFlashImage) return;
  // A flash cut short would leave the image partly white, so the old tween is ended and the alpha
  // set to 0 before the new one takes its start value.
  _threatFlashTween.Rewind();
  _threatFlashTween.Kill();
  Image* image = _threatBarWhiteFlashImage;
  image->SetColor(Color(1, 1, 1, 0));
  Ref<Image> ref = image;
  // Six yoyo loops of 0.2 seconds make three flashes in 1.2 seconds. The count must stay even: an
  // odd one would end at alpha 0.7 and leave the bar whitened. Both callbacks hold a Ref and test
  // it, as the image can be destroyed while the tween runs.
  _threatFlashTween = tween::ToAlpha([ref] { return ref ? ref->color() : Color(1, 1, 1, 0); },
                                     [ref](Color c) {
                                       if (ref) ref->SetColor(c);
                                     },
                                     0.7f, 0.2f)
                          .SetLoops(6, LoopType::Yoyo)
                          .SetLink(gameObject());
}

std::string UIGauntletMenuBar::GetThreatDifficultyText() const {
  if (!Run()) return "";
  switch (Run()->CurrentMilestone()) {
    case Milestone::Easy: return Localizer::Get("Milestone_Enemy_Difficulty_Easy");
    case Milestone::Normal: return Localizer::Get("Milestone_Enemy_Difficulty_Normal");
    case Milestone::Hard: return Localizer::Get("Milestone_Enemy_Difficulty_Hard");
    case Milestone::Cataclysm: return Localizer::Get("Milestone_Enemy_Difficulty_Cataclysm");
    default: return "";
  }
}

// The loot odds and the title are refreshed only here, on hover, and before the box is shown, so
// it opens with current values.
void UIGauntletMenuBar::OnThreat_Rollover() {
  if (UILootDropProbability* odds = _lootDropProbability.get()) odds->Refresh();
  SetText(_threatTitleText, GetThreatDifficultyText());
  Show(_threatInfoBox, true);
}

void UIGauntletMenuBar::OnThreat_Rollout() { Show(_threatInfoBox, false); }

// Arena mode has no threat bar: there the group is hidden whatever is asked for.
void UIGauntletMenuBar::ToggleThreatBar(bool on) {
  if (Settings::GameMode == GameModeID::Arena) {
    Show(_threatBarGroup, false);
    return;
  }
  Show(_threatBarGroup, on);
}

// ---- act and milestones ----

void UIGauntletMenuBar::UpdateActNum() {
  if (!Run()) return;
  // The pattern puts argument 1, the translated word, before argument 0, the number.
  SetText(_actText, Format("{1} {0}", static_cast<int>(Run()->CurrentAct()), Localizer::Get("Act")));
}

void UIGauntletMenuBar::OnMilestone_RollOver(int lane) {
  Show(_milestoneInfoBox, true);
  // The texts exist for lanes 1 to 3; for another lane the box keeps the texts it had.
  if (lane < 1 || lane > 3) return;
  const std::string n = std::to_string(lane);
  SetText(_milestoneInfoTitleText, Localizer::Get("Threatbar_Milstone_" + n + "_Name"));
  SetText(_milestoneInfoDescText, Localizer::Get("Threatbar_Milstone_" + n + "_Info"));
}

void UIGauntletMenuBar::OnMilstone_RollOut() { Show(_milestoneInfoBox, false); }

void UIGauntletMenuBar::OnMilestoneFinal_RollToggle(bool on) { Show(_milestoneFinalInfoBox, on); }

// ---- day and time ----

void UIGauntletMenuBar::UpdateDayText() {
  if (!Run()) return;
  // Everything is switched off first and one icon with its background lit below, so no earlier
  // time of day stays on.
  Show(_daytimeBG, false);
  Show(_nighttimeBG, false);
  for (GameObject* g : {_morningOn, _afternoonOn, _sunsetOn, _eveningOn, _midnightOn, _twilightOn}) Show(g, false);
  // Six counts make a day, three by day and three by night, and days are numbered from 1: counts 0
  // to 5 are day 1, 6 is day 2, 13 is day 3.
  SetText(_currentDayText, Format(Localizer::Get("MenuBar_Day"), Run()->ConsecutiveDayCounter() / 6 + 1));
  struct Row {
    const char *day1, *night1, *day2, *night2;
    GameObject *dayOn, *nightOn;
  };
  // One row for each DayCounter value, pairing a daytime slot with the night slot at the same
  // position; IsDay picks the side. Counter 1 is noon by day and midnight by night. The row order
  // must follow the counter.
  const Row rows[] = {
      {"TimeOfDay_Morning_1", "TimeOfDay_Evening_1", "TimeOfDay_Morning_2", "TimeOfDay_Evening_2", _morningOn,
       _eveningOn},
      {"TimeOfDay_Noon_1", "TimeOfDay_Midnight_1", "TimeOfDay_Noon_2", "TimeOfDay_Midnight_2", _afternoonOn,
       _midnightOn},
      {"TimeOfDay_Sunset_1", "TimeOfDay_Twilight_1", "TimeOfDay_Sunset_2", "TimeOfDay_Twilight_2", _sunsetOn,
       _twilightOn},
  };
  const int counter = Run()->DayCounter();
  // A counter outside the table means no time of day: the text says timeless, and the icons and
  // backgrounds stay off.
  if (counter >= 0 && counter <= 2) {
    const Row& r = rows[counter];
    const bool day = Run()->IsDay;
    SetText(_daytimeText, Localizer::Get(day ? r.day1 : r.night1));
    SetText(_currentTimeOfDayText, Localizer::Get(day ? r.day2 : r.night2));
    Show(day ? r.dayOn : r.nightOn, true);
    Show(day ? _daytimeBG : _nighttimeBG, true);
  } else {
    SetText(_daytimeText, Localizer::Get("TimeOfDay_Timeless"));
  }
  const bool spreads = BaneAsset::IsBaneActive(static_cast<BaneAsset::ID>(CORRUPTION_SPREAD_BANE));
  for (GameObject* mark : _corruptionSpreadSprites) Show(mark, spreads);
}

void UIGauntletMenuBar::ShowTimePopup(bool daytime, float timeToShow) {
  // The previous popup's routine may still be waiting to close it; left running, it would close
  // the new popup too early.
  if (_timePopupCO.running()) StopCoroutine(_timePopupCO);
  _timePopupCO = StartCoroutine(TimePopup(daytime, timeToShow));
}

Routine UIGauntletMenuBar::TimePopup(bool daytime, float timeToShow) {
  if (!_timePopupBG) co_return;
  SetText(_timePopupText, Localizer::Get(daytime ? "TimeOfDay_Daytime" : "TimeOfDay_Nighttime"));
  Show(_timeMorningIcon, daytime);
  Show(_timeEveningIcon, !daytime);
  Transform* t = _timePopupBG->transform();
  // The routine can be over while its closing shrink still runs. Killing that tween keeps it from
  // shrinking and hiding the popup just opened, and the scale is reset because the shrink may have
  // left it below 1.
  tween::Kill(t);
  t->SetLocalScale({1, 1, 1});
  _timePopupBG->SetActive(true);
  tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.7f, 4, 1.0f).SetLink(_timePopupBG);
  co_await Seconds{timeToShow};
  // The popup may have been destroyed during the wait, and t belongs to it, so it is tested again
  // before use.
  if (!_timePopupBG) co_return;
  Ref<GameObject> popup = _timePopupBG;
  tween::Scale(t, 0.7f, 0.3f).SetEase(Ease::InQuint).SetLink(_timePopupBG).OnComplete([popup] {
    if (popup) popup->SetActive(false);
  });
}

// ---- run time, province, difficulty ----

std::string UIGauntletMenuBar::RunTimeText(int seconds) {
  // Negative times count as zero.
  seconds = std::max(0, seconds);
  const int h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
  // Under an hour only minutes and seconds show: 3599 gives "59:59", 3600 gives "01:00:00". Hours
  // are taken modulo 24.
  if (seconds < 3600) return TwoDigits(m) + ":" + TwoDigits(s);
  return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

void UIGauntletMenuBar::UpdateRunTimeDisplay(int seconds) { SetText(_runTimeText, RunTimeText(seconds)); }

void UIGauntletMenuBar::UpdateProvinceText() {
  UIGauntletNode* node = Run() ? Run()->CurrentMapNode() : nullptr;
  // Before the squad stands on a node with a province there is nothing to name, and the earlier
  // text and icon stay.
  if (!node || !node->Province) return;
  const ::Province p = node->Province->Map();
  SetText(_currentProvinceText, EnumExtensions::Localize(p));
  if (GlobalSettings* gs = GlobalSettings::Instance()) {
    SetText(_currentProvinceSubText, gs->GetProvinceSubtext(p));
    if (_provinceIcon) {
      const std::string icon = gs->GetProvinceIcon(p);
      // A province without an icon keeps the sprite already shown instead of clearing it.
      if (!icon.empty()) _provinceIcon->SetSprite(icon);
    }
  }
}

void UIGauntletMenuBar::UpdateDifficulty() {
  DifficultyManager* manager = DifficultyManager::Instance;
  // Read only: a display must not make the level (making one loads its banes).
  IDifficulty* level = manager ? manager->Current() : nullptr;
  GlobalSettings* gs = GlobalSettings::Instance();
  // Both are needed below, so nothing is written unless both exist, and the title and description
  // can't come to disagree halfway.
  if (!level || !gs) {
    GameLog::Normal("Difficulty isn't found");
    return;
  }
  SetText(_difficultyInfoDescText, level->AllModifiersToString());
  if (_difficultyImg) {
    const std::string icon = gs->GetDifficultyIcon(Settings::Difficulty);
    if (!icon.empty()) _difficultyImg->SetSprite(icon);
  }
  const std::string name = EnumExtensions::Localize(Settings::Difficulty);
  SetText(_difficultyTitleText, name);
  SetText(_difficultyInfoTitleText, name);
}

// ---- shard battles, fragments, charges ----

void UIGauntletMenuBar::UpdateCompletedShardBattles() {
  if (!Run()) return;
  SetText(_completedShardsText,
          Format("{0}/{1}", Run()->CompletedShardBattles(), Run()->TotalShardBattlesToUnlockBoss));
  // The effect lights once the count reaches the total that unlocks the boss: off at 2 of 3, on at
  // 3 of 3.
  Show(_completedShardIconFX, Run()->CompletedShardBattles() >= Run()->TotalShardBattlesToUnlockBoss);
}

// Takes the value as an argument, since the event brings it, and so works without a run. The total
// depends on the game mode and stays 0 if the economy asset can't be loaded.
void UIGauntletMenuBar::UpdateFragments(int value) {
  int total = 0;
  if (auto economy = EconomyAsset::Get())
    total = Settings::GameMode == GameModeID::Arena ? economy->Fragment_Reward_Arena : economy->Fragment_Reward;
  SetText(_fragmentsLbl, Format("{0}/{1}", value, total));
}

void UIGauntletMenuBar::UpdateCampCharges() {
  if (!Run()) return;
  const int charges = Run()->CampCharges();
  const bool on = charges > 0;
  SetText(_campCharges, std::to_string(charges));
  // The label's parent is the badge around the number, so switching the parent hides both at zero
  // charges. The label must therefore sit under a parent of its own.
  if (_campCharges) _campCharges->transform()->parent()->gameObject()->SetActive(on);
  if (_campBtn) _campBtn->interactable = on;
  Show(_campActiveImg, on);
}

void UIGauntletMenuBar::UpdateFastTravelButton() {
  if (!Run()) return;
  const int charges = Run()->TeleportCharges();
  const bool on = charges > 0;
  SetText(_fastTravelNotificationText, std::to_string(charges));
  if (_fastTravelNotificationText) _fastTravelNotificationText->transform()->parent()->gameObject()->SetActive(on);
  Show(_teleportBossScrollFX, on);
  // Travel needs a charge: the button answers only while one is left.
  if (_teleportBtn) _teleportBtn->interactable = on;
}

// ---- backpack badge ----

void UIGauntletMenuBar::UpdateBackpackBadge() {
  if (!Run()) return;
  // The new artifacts and the new consumables.
  const UIGauntletInventory* consumables = UIGauntletInventory::Of(Run());
  const int count = static_cast<int>(Run()->NewArtifacts.size()) +
                    (consumables ? static_cast<int>(consumables->NewBackpackConsumables().size()) : 0);
  GameObject* badge = _backpackNewItemsText ? _backpackNewItemsText->transform()->parent()->gameObject() : nullptr;
  // With nothing new, the badge goes and the bounce ends. The routine can be stopped in mid-punch,
  // so the tween is killed and the scale put back to 1 by hand.
  if (count < 1) {
    Show(badge, false);
    if (_backpackBounceCO.running()) StopCoroutine(_backpackBounceCO);
    _backpackBounceCO = {};
    if (_backpackTrans) {
      tween::Kill(_backpackTrans);
      _backpackTrans->SetLocalScale({1, 1, 1});
    }
    return;
  }
  Show(badge, true);
  SetText(_backpackNewItemsText, std::to_string(count));
  // A bounce already running is left alone, so frequent updates don't restart its rhythm. An
  // inactive bar starts none; a later update made while it is active does.
  if (!_backpackBounceCO.running() && Active()) _backpackBounceCO = StartCoroutine(BackpackBounce());
  PopMenuIcon(MenuBarLocation::Backpack);
}

// Loops until the icon is gone or UpdateBackpackBadge stops it. Each punch lasts 0.4 seconds of a
// one-second beat; the kill and reset after it start the next punch from scale 1, so the icon
// can't drift in size.
Routine UIGauntletMenuBar::BackpackBounce() {
  while (_backpackTrans) {
    tween::PunchScale(_backpackTrans, {0.15f, 0.15f, 0.15f}, 0.4f, 3, 1.0f).SetLink(gameObject());
    co_await Seconds{1.0f};
    if (_backpackTrans) {
      tween::Kill(_backpackTrans);
      _backpackTrans->SetLocalScale({1, 1, 1});
    }
  }
}

void UIGauntletMenuBar::ClearBackpackBadgeNotifications() {
  if (Run()) Run()->NewArtifacts.clear();
  // The backpack's tiles lose their new marks too.
  if (engine::GameObject* screen = Run() ? Run()->Backpack() : nullptr)
    if (UIGauntletBackpack* backpack = screen->GetComponent<UIGauntletBackpack>()) {
      backpack->MarkAllCardsAsSeen();
      backpack->UpdateAllBackpackCards();
    }
  // Recounted last, once the list is emptied and the cards are marked, so the badge reflects the
  // new state.
  UpdateBackpackBadge();
}

// ---- boss and super-elite ----

void UIGauntletMenuBar::UpdateBossPortrait(Province setProvince) {
  // The province's own boss when the run's stage names one, else the boss the province is known
  // for.
  GameManager_Gauntlet* run = Run();
  // The stage is asked for only with a real province; None skips it and falls through to the
  // question mark below.
  std::shared_ptr<GauntletStage> stage = run && setProvince != Province::None ? run->GetCurrentStage() : nullptr;
  if (std::shared_ptr<HeroAsset> boss = stage ? stage->Boss() : nullptr) {
    if (_bossPortraitImg) {
      _bossPortraitImg->SetSprite(Art::PortraitOf(*boss));
      _bossPortraitImg->gameObject()->SetActive(true);
    }
    SetText(_bossPortraitText, boss->Localized_Name());
    return;
  }
  const char* name = nullptr;
  // Provinces not listed here leave the portrait and name unchanged, while None hides the
  // portrait.
  switch (setProvince) {
    case Province::None:
      Show(_bossPortraitImg ? _bossPortraitImg->gameObject() : nullptr, false);
      SetText(_bossPortraitText, "?");
      return;
    case Province::Vaviru: name = "Aranax"; break;
    case Province::Scorched_Lands: name = "Noctus"; break;
    case Province::Uzir: name = "Ra'Khzar"; break;
    default: return;
  }
  std::shared_ptr<HeroAsset> boss = HeroCollection::Instance().FromName(name);
  // If the collection doesn't know the hero, the earlier portrait and name stay together.
  if (!boss) return;
  if (_bossPortraitImg) {
    _bossPortraitImg->SetSprite(Art::PortraitOf(*boss));
    _bossPortraitImg->gameObject()->SetActive(true);
  }
  SetText(_bossPortraitText, boss->Localized_Name());
}

void UIGauntletMenuBar::UpdateSuperElitePortraits() {
  GameManager_Gauntlet* run = Run();
  if (!run) return;
  // Holds the addresses of the four ids, which avoids copying them; this relies on the accessors
  // returning references to strings that outlive the loop.
  const std::string* ids[4] = {&run->Act1SuperEliteID(), &run->Act2SuperEliteID(), &run->Act3SuperEliteID(),
                               &run->Act4SuperEliteID()};
  for (size_t k = 0; k < 4; ++k) {
    Image* portrait = _actPortraits[k];
    Text* info = _superElitePortraitInfos[k];
    if (!ids[k]->empty()) {
      if (std::shared_ptr<HeroAsset> elite = HeroCollection::Instance().FromID(*ids[k])) {
        if (portrait) screen::SetPortrait(portrait, Art::PortraitOf(*elite));
        SetText(info, elite->Localized_Name());
        continue;
      }
      // An id that matches no hero is logged with its act number, counted from 1, and then shown
      // like an unmet one.
      GameLog::Normal("Can't Find Super Elite Asset " + std::to_string(k + 1));
    }
    // A super-elite not met yet: the question mark.
    if (portrait) {
      portrait->SetSprite(_actQuestionSprite);
      // With no question-mark sprite the image is made fully transparent, so no blank white box
      // shows.
      portrait->SetColor(Color(1, 1, 1, _actQuestionSprite.empty() ? 0.0f : 1.0f));
    }
    SetText(info, Localizer::Get("Unknown"));
  }
}
