/*
 * Lets the player spend a budget of apex levels on banes in return for bonus XP, through two
 * windows: one with free choice of ranks, one that hands out single ranks in unlock order. Both
 * work on the shared list BaneAsset::ActiveBanes, which FillActiveBanes fills once from the
 * window's banes and which the entries point into. The spent levels and the bonus are summed from
 * that list whenever they are needed, so no separate counter has to be kept in step. Build makes
 * the frame, Start makes the rows, and after a rank changes Refresh recomputes every row and the
 * header.
 */
#include "ui/front/bane_windows.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/profiles.h"
#include "persistence/slot_save.h"
#include "ui/front/front_style.h"
#include "ui/shell/shell_widgets.h"
#include "ui/shell/stand_in_window.h"
#include "ui/shell/ui_controller.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

const Color LOCKED_COLOR(0.09f, 0.09f, 0.11f, 1);
constexpr float ROW_W = 1040, ROW_H = 62, ROW_STEP = 68, LIST_TOP = 190;

void Click() { Audio::PlayOneShot(UIController::CLICK_SOUND); }

// Takes the handler as a member pointer and discards its result, so a handler that returns bool,
// such as UIFixedBanes::OnIncrease_Clicked, can be bound like the void ones. The Ref makes a click
// do nothing once the window is gone.
template <class W, class F>
Button* WindowButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& key,
                     Ref<W> self, F onClick) {
  Button* b = TextButton(parent, name, {0.5f, 0.5f}, at, size, Localizer::Get(key), 22);
  b->onClick.AddListener([self, onClick] {
    if (W* w = self.get()) (void)(w->*onClick)();
  });
  return b;
}

// The parts both windows share: the page, its title, the apex gauge and the XP line, the list's
// root, and the Back and OK buttons.
template <class W>
W* BuildWindow(Transform* parent, const char* name, std::vector<std::shared_ptr<BaneAsset>> banes) {
  GameObject* go = PageWindow(parent, name);
  W* w = go->AddComponent<W>();
  w->_banes = std::move(banes);
  Transform* t = go->transform();
  Label(t, "Title", 34, {0, 318}, {600, 50})->SetText(Localizer::Get(std::string("Shell_Screen_") + name));
  w->_apexLevelsLbl = Label(t, "ApexLevels", 24, {-300, 262}, {260, 40});
  w->_apexLevelsSld = ShellSlider(t, "ApexLevelsSlider", {0, 262}, {260, 14}, front_style::TRACK, front_style::GOLD);
  // The gauge only displays the spent levels; Refresh is what moves it.
  w->_apexLevelsSld->interactable = false;
  w->_bonusXPLbl = Label(t, "BonusXP", 24, {330, 262}, {320, 40});
  GameObject* list = GameObject::Create("List", t);
  screen::Place(list, {0.5f, 0.5f}, {0, 0}, {ROW_W, 480});
  w->_listRoot = list;
  Ref<W> self = w;
  WindowButton(t, "BackButton", {-470, -318}, {200, 52}, "Shell_Back", self, &W::OnBack_Clicked);
  WindowButton(t, "OkButton", {470, -318}, {200, 52}, "Settings_OK", self, &W::OnOk_Clicked);
  return w;
}

// A row of the list at index i: its box, with an unlocked and a locked view filling it.
GameObject* Row(Transform* list, int i, GameObject** unlocked, GameObject** locked) {
  // Rows hang from the list's top edge by their centres: row 0 sits at -31 and row 1 at -99, which
  // leaves a gap of 6 between boxes. The 480-high list holds seven rows, which take 470.
  Image* row = Box(list, "Bane" + std::to_string(i), {0.5f, 1}, {0, -ROW_H / 2 - ROW_STEP * static_cast<float>(i)},
                   {ROW_W, ROW_H}, front_style::PANEL);
  *unlocked = GameObject::Create("Unlocked", row->transform());
  screen::Place(*unlocked, {0.5f, 0.5f}, {0, 0}, {ROW_W, ROW_H});
  *locked = Box(row->transform(), "Locked", {0.5f, 0.5f}, {0, 0}, {ROW_W, ROW_H}, LOCKED_COLOR)->gameObject();
  return row->gameObject();
}

Profile* CurrentProfile() { return Profile::Current(); }

// A window's start: the active list filled from the window's banes when it is empty, the apex
// gauge's range, and one entry of type E per active bane, in list order, its row and views made
// and its own parts built by parts(entry, unlocked view, locked view) before it gets its bane.
template <class E, class W, class Parts>
void MakeEntries(W* w, Parts parts) {
  // Must come before the loop, which reads ActiveBanes and not the window's own list.
  bane_budget::FillActiveBanes(w->_banes);
  if (Slider* gauge = w->_apexLevelsSld.get()) {
    gauge->minValue = 0;
    // The floor of 1 keeps the gauge from having an empty range when the profile has no apex
    // levels or there is no profile.
    gauge->maxValue = static_cast<float>(std::max(1, bane_budget::MaxApexLevels()));
    gauge->SetValueWithoutNotify(0);
  }
  int i = 0;
  for (const auto& bane : BaneAsset::ActiveBanes) {
    // A null bane takes no row number, so the rows stay evenly spaced.
    if (!bane) continue;
    GameObject *unlocked = nullptr, *locked = nullptr;
    GameObject* row = Row(w->_listRoot->transform(), i++, &unlocked, &locked);
    E* e = row->AddComponent<E>();
    e->_unlocked = unlocked;
    e->_locked = locked;
    // SetBane writes into the labels and sliders made here and skips those that are null, so
    // calling it first would leave the row blank.
    parts(e, unlocked->transform(), locked->transform());
    e->SetBane(bane);
    w->_baneEntries.push_back(e);
  }
}

// There is nothing to apply on OK: each rank change has already been written to the banes in
// ActiveBanes.
void ShowTeamBuilder(const char* window) {
  Click();
  if (UIController* shell = UIController::Instance()) shell->ShowGauntletTeamBuilder();
  else GameLog::Error(std::string(window) + ": no screen stack to show the team builder on");
}

// With no shell to pop the window from its stack, the window destroys itself.
void PopWindow(GameObject* window) {
  Click();
  if (UIController* shell = UIController::Instance()) shell->Pop();
  else Destroy(window);
}

}  // namespace

// ---------------------------------------------------------------- the budget

int bane_budget::MaxApexLevels() {
  // Without a profile the budget is 0, so banes whose unlock level is above 0 show as locked.
  const Profile* p = CurrentProfile();
  return p ? p->MaxApexLevels : 0;
}

int bane_budget::SpentApexLevels() {
  int sum = 0;
  for (const auto& bane : BaneAsset::ActiveBanes)
    if (bane) sum += bane->CurrentCost();
  return sum;
}

// Can be negative if the active banes cost more than the current profile's maximum, which is why
// OnRank_Changed floors it at 0 before dividing.
int bane_budget::AvailableApexLevels() { return MaxApexLevels() - SpentApexLevels(); }

float bane_budget::BonusXP() {
  float sum = 0;
  for (const auto& bane : BaneAsset::ActiveBanes)
    if (bane) sum += bane->BonusXP();
  return sum;
}

// The sum is a fraction: 0.25 gives 25.
int bane_budget::BonusXPPercent() { return save_snapshot::RoundHalfEven(BonusXP() * 100.0f); }

void bane_budget::FillActiveBanes(std::vector<std::shared_ptr<BaneAsset>> banes) {
  // A list that already holds banes is kept as it is, so chosen ranks survive the window being
  // closed and opened again.
  if (!BaneAsset::ActiveBanes.empty()) return;
  // The nulls go first because the comparison below dereferences both sides.
  std::erase(banes, nullptr);
  // The fixed window relies on this order to rank banes by unlock level; the stable sort keeps
  // banes of equal level in the order given.
  std::stable_sort(banes.begin(), banes.end(),
                   [](const auto& a, const auto& b) { return a->UnlockedLevel() < b->UnlockedLevel(); });
  // Clones go into the list, so ranks are set on them and not on the banes the window was built
  // with.
  for (const auto& bane : banes) BaneAsset::ActiveBanes.push_back(bane->Clone());
}

// ---------------------------------------------------------------- the free window

void UIBaneEntry::SetBane(std::shared_ptr<BaneAsset> bane) {
  _bane = std::move(bane);
  if (!_bane) return;
  // The range is set before the value so that the rank is placed on this bane's own scale. The
  // listeners are already attached at this point, and the silent setter keeps loading a bane from
  // counting as a change by the player.
  if (_rankSld) {
    _rankSld->minValue = 0;
    _rankSld->maxValue = static_cast<float>(_bane->MaxRanks());
    _rankSld->SetValueWithoutNotify(static_cast<float>(_bane->CurrentRank()));
  }
  ShowRank();
  CheckCost();
}

// Relies on its callers having checked _bane. A cost of 2 at rank 3 reads "2pt x3".
void UIBaneEntry::ShowRank() {
  if (_title) _title->SetText(_bane->ToString());
  if (_costLbl) _costLbl->SetText(Format("{0}pt x{1}", _bane->CostPerRank(), _bane->CurrentRank()));
}

// Works out whether the bane is unlocked and whether one more rank fits. The budget is shared, so
// a change in one row can alter the answer in another, and the window's Refresh therefore calls
// this for every entry.
void UIBaneEntry::CheckCost() {
  if (!_bane) return;
  Unlocked = bane_budget::MaxApexLevels() >= _bane->UnlockedLevel();
  if (_unlocked) _unlocked->SetActive(Unlocked);
  if (_locked) _locked->SetActive(!Unlocked);
  // A locked row stops here: its buttons are in the hidden unlocked view and need no update.
  if (!Unlocked) {
    CanIncrease = false;
    if (_lockLbl) _lockLbl->SetText(Format("{0} - Unlocks at Apex {1}", _bane->name, _bane->UnlockedLevel()));
    return;
  }
  // With 10 levels, 8 spent and a cost of 3, the 2 left are too few and the up button goes dead.
  // The down button depends only on the rank, so levels can still be taken back.
  CanIncrease = bane_budget::AvailableApexLevels() >= _bane->CostPerRank() && _bane->CurrentRank() != _bane->MaxRanks();
  if (_buttons[0]) _buttons[0]->interactable = CanIncrease;
  if (_buttons[1]) _buttons[1]->interactable = _bane->CurrentRank() != 0;
}

void UIBaneEntry::OnRank_Changed(float value) {
  if (!_bane) return;
  int rank = std::max(0, static_cast<int>(value));
  // Only a rise is checked against the budget; lowering a rank frees levels.
  if (rank > _bane->CurrentRank()) {
    // A slider dragged past the budget stops at the last rank the apex levels left pay for.
    const int cost = _bane->CostPerRank();
    const int left = bane_budget::AvailableApexLevels();
    // The levels left already exclude what the current rank costs, so they pay only for the added
    // ranks. At rank 1 with a cost of 2 and 5 levels left, a drag to 5 gives 5 / 2 = 2 more and
    // stops at 3. A cost of 0 or less skips the division and allows the whole rise.
    const int affordable = !Unlocked ? 0 : cost <= 0 ? rank - _bane->CurrentRank() : std::max(0, left) / cost;
    rank = std::min(rank, _bane->CurrentRank() + affordable);
  }
  _bane->CurrentRank(rank);
  // Moves the handle back to the rank the bane really holds. Doing it silently keeps this handler
  // from being called again from within itself.
  if (_rankSld && _rankSld->value() != static_cast<float>(_bane->CurrentRank()))
    _rankSld->SetValueWithoutNotify(static_cast<float>(_bane->CurrentRank()));
  ShowRank();
}

void UIBaneEntry::OnUp_Clicked() {
  // Checked afresh because another row may have spent the levels since the last check.
  CheckCost();
  if (!CanIncrease || !_rankSld) return;
  // Goes through the notifying setter, so the slider's listeners set the rank and then refresh the
  // whole window, just as a drag does.
  _rankSld->SetValue(_rankSld->value() + 1);
  CheckCost();
}

// Needs no budget check. OnRank_Changed floors the rank at 0.
void UIBaneEntry::OnDown_Clicked() {
  if (!_rankSld) return;
  _rankSld->SetValue(_rankSld->value() - 1);
  CheckCost();
}

void UIBaneEntry::Reset() {
  if (!_rankSld) return;
  // The notifying setter makes the listeners clear the rank and give its levels back.
  _rankSld->SetValue(0);
  CheckCost();
}

UIBanes* UIBanes::Build(Transform* parent, std::vector<std::shared_ptr<BaneAsset>> banes) {
  UIBanes* w = BuildWindow<UIBanes>(parent, NAME, std::move(banes));
  Ref<UIBanes> self = w;
  Transform* t = w->transform();
  WindowButton(t, "FillButton", {-120, -318}, {200, 52}, "Banes_Fill", self, &UIBanes::OnFill_Clicked);
  WindowButton(t, "ClearButton", {120, -318}, {200, 52}, "Banes_Clear", self, &UIBanes::OnClear_Clicked);
  return w;
}

void UIBanes::Start() {
  Ref<UIBanes> self = this;
  MakeEntries<UIBaneEntry>(this, [self](UIBaneEntry* e, Transform* u, Transform* locked) {
    e->_title = Label(u, "Title", 18, {-205, 0}, {610, ROW_H - 4}, TextAnchor::MiddleLeft);
    e->_costLbl = Label(u, "Cost", 18, {165, 0}, {110, 40});
    e->_rankSld = ShellSlider(u, "Rank", {310, 0}, {150, 12}, front_style::TRACK, front_style::GOLD);
    e->_rankSld->wholeNumbers = true;
    e->_buttons[0] = TextButton(u, "UpButton", {0.5f, 0.5f}, {490, 0}, {44, 44}, "+", 26);
    e->_buttons[1] = TextButton(u, "DownButton", {0.5f, 0.5f}, {430, 0}, {44, 44}, "-", 26);
    e->_lockLbl = Label(locked, "LockLabel", 20, {0, 0}, {ROW_W - 40, ROW_H - 4});
    e->_lockLbl->SetColor(front_style::LOCKED_TEXT);
    Ref<UIBaneEntry> entry = e;
    // The entry's own binding first: the window's Refresh reads the rank it set.
    e->_rankSld->onValueChanged.AddListener([entry](float v) {
      if (entry) entry->OnRank_Changed(v);
    });
    e->_rankSld->onValueChanged.AddListener([self](float v) {
      if (self) self->Refresh(v);
    });
    e->_buttons[0]->onClick.AddListener([entry] {
      if (entry) entry->OnUp_Clicked();
    });
    e->_buttons[1]->onClick.AddListener([entry] {
      if (entry) entry->OnDown_Clicked();
    });
  });
  // MakeEntries leaves the gauge at 0, but banes kept from an earlier visit may hold ranks, so the
  // real totals are shown here.
  Refresh();
}

// The argument is ignored; it lets a slider's change event call this directly. Nothing here sets a
// rank or notifies, so the call cannot loop back.
void UIBanes::Refresh(float) {
  for (const auto& e : _baneEntries)
    if (e) e->CheckCost();
  const int spent = bane_budget::SpentApexLevels();
  if (_apexLevelsLbl) _apexLevelsLbl->SetText(Format("{0}/{1}", spent, bane_budget::MaxApexLevels()));
  if (_apexLevelsSld) _apexLevelsSld->SetValueWithoutNotify(static_cast<float>(spent));
  if (_bonusXPLbl) _bonusXPLbl->SetText(Format("+{0}% XP", bane_budget::BonusXPPercent()));
}

// Adds random single ranks on top of those already chosen. A bane can be drawn several times until
// it is full. Levels may be left over when each remaining bane costs more than what is left.
void UIBanes::OnFill_Clicked() {
  std::vector<Ref<UIBaneEntry>> candidates;
  for (const auto& e : _baneEntries)
    if (e && e->Unlocked && e->CanIncrease) candidates.push_back(e);
  const int available = bane_budget::AvailableApexLevels();
  // The count taken at the start bounds the loop, so it ends even if a bane costs nothing.
  for (int i = 0; i < available && !candidates.empty(); ++i) {
    if (bane_budget::AvailableApexLevels() <= 0) break;
    candidates[Random::Range(0, static_cast<int>(candidates.size()))]->OnUp_Clicked();
    // The rise has refreshed every entry, so CanIncrease is current here. With 5 levels left and
    // costs of 2 and 3, drawing the 3 leaves 2: that bane drops out and the other can still be
    // drawn.
    std::erase_if(candidates, [](const Ref<UIBaneEntry>& e) { return !e || !e->CanIncrease; });
  }
  Click();
}

void UIBanes::OnClear_Clicked() {
  // Locked rows are reset too, so no hidden rank goes on using levels.
  for (const auto& e : _baneEntries)
    if (e) e->Reset();
  Refresh();
  Click();
}

void UIBanes::OnOk_Clicked() { ShowTeamBuilder(NAME); }
void UIBanes::OnBack_Clicked() { PopWindow(gameObject()); }

// ---------------------------------------------------------------- the fixed window

void UIFixedBaneEntry::SetBane(std::shared_ptr<BaneAsset> bane) {
  _bane = std::move(bane);
  CheckCost();
}

// Fills the labels of whichever view is showing. The active mark follows the rank, so it is also
// right for banes that already had one when the window opened.
void UIFixedBaneEntry::CheckCost() {
  if (!_bane) return;
  Unlocked = bane_budget::MaxApexLevels() >= _bane->UnlockedLevel();
  if (_unlocked) _unlocked->SetActive(Unlocked);
  if (_locked) _locked->SetActive(!Unlocked);
  const std::string level = std::to_string(_bane->UnlockedLevel());
  if (Unlocked) {
    if (_title) _title->SetText(_bane->ToString());
    if (_levelLbl) _levelLbl->SetText(level);
  } else {
    if (_lockLbl) _lockLbl->SetText(_bane->ToString());
    if (_lockedLevelLbl) _lockedLevelLbl->SetText(level);
  }
  if (_activeOnHeadImg) _activeOnHeadImg->SetActive(_bane->CurrentRank() > 0);
}

// Does not look at the budget; OnIncrease_Clicked checks it before calling.
void UIFixedBaneEntry::IncreaseRank() {
  if (!_bane) return;
  _bane->CurrentRank(_bane->CurrentRank() + 1);
  if (_title) _title->SetText(_bane->ToString());
  if (_activeOnHeadImg && _bane->CurrentRank() > 0) _activeOnHeadImg->SetActive(true);
}

void UIFixedBaneEntry::DecreaseRank() {
  if (!_bane) return;
  _bane->CurrentRank(_bane->CurrentRank() - 1);
  if (_title) _title->SetText(_bane->ToString());
  if (_activeOnHeadImg && _bane->CurrentRank() < 1) _activeOnHeadImg->SetActive(false);
}

UIFixedBanes* UIFixedBanes::Build(Transform* parent, std::vector<std::shared_ptr<BaneAsset>> banes) {
  UIFixedBanes* w = BuildWindow<UIFixedBanes>(parent, NAME, std::move(banes));
  Ref<UIFixedBanes> self = w;
  Transform* t = w->transform();
  WindowButton(t, "DecreaseButton", {-120, -318}, {200, 52}, "Banes_Decrease", self, &UIFixedBanes::OnDecrease_Clicked);
  WindowButton(t, "IncreaseButton", {120, -318}, {200, 52}, "Banes_Increase", self, &UIFixedBanes::OnIncrease_Clicked);
  Text* info = Label(t, "MaxLevelReached", 20, {0, -262}, {700, 30});
  info->SetText(Localizer::Get("Banes_MaxLevelReached"));
  info->SetColor(front_style::GOLD);
  w->_maxLevelReachedInfo = info->gameObject();
  return w;
}

// Builds the rows and then repeats OnIncrease_Clicked until it returns false. With 5 levels and
// unlocked banes costing 1, 2 and 3 in that order, the first two are ranked and the 2 levels left
// cannot pay for the third. This runs at each start, so a reopened window is topped up again.
void UIFixedBanes::Start() {
  MakeEntries<UIFixedBaneEntry>(this, [](UIFixedBaneEntry* e, Transform* u, Transform* locked) {
    e->_levelLbl = Label(u, "Level", 24, {-480, 0}, {60, 44});
    e->_title = Label(u, "Title", 18, {-80, 0}, {720, ROW_H - 4}, TextAnchor::MiddleLeft);
    Image* mark = Box(u, "ActiveOnHead", {0.5f, 0.5f}, {430, 0}, {150, 40}, front_style::GOLD);
    Label(mark->transform(), "Label", 18, {0, 0}, {140, 36})->SetText(Localizer::Get("Banes_Active"));
    e->_activeOnHeadImg = mark->gameObject();
    e->_lockedLevelLbl = Label(locked, "LockedLevel", 24, {-480, 0}, {60, 44});
    e->_lockLbl = Label(locked, "LockLabel", 18, {-80, 0}, {720, ROW_H - 4}, TextAnchor::MiddleLeft);
    for (Text* t : {e->_lockedLevelLbl.get(), e->_lockLbl.get()}) t->SetColor(front_style::LOCKED_TEXT);
  });
  // One rank of each bane in unlock order, while the apex levels last.
  while (OnIncrease_Clicked()) {
  }
  Refresh();
}

void UIFixedBanes::Refresh() {
  for (const auto& e : _baneEntries)
    if (e) e->CheckCost();
  const int spent = bane_budget::SpentApexLevels();
  if (_apexLevelsLbl) _apexLevelsLbl->SetText(std::to_string(spent));
  if (_apexLevelsSld) _apexLevelsSld->SetValueWithoutNotify(static_cast<float>(spent));
  if (_bonusXPLbl)
    _bonusXPLbl->SetText(Format("{1} +{0}%", bane_budget::BonusXPPercent(), Localizer::Get("Fixed_Apex_XP_Bonus")));
  // Shown only when the budget is spent exactly: with 5 levels and two banes of 2 ranked, 4 are
  // spent and it stays hidden.
  if (_maxLevelReachedInfo) _maxLevelReachedInfo->SetActive(spent == bane_budget::MaxApexLevels());
}

// Ranks the next bane and returns whether it did, which is what ends the loop in Start. A bane
// that cannot be paid for stops the search even if a later one is cheaper, so no bane is skipped.
bool UIFixedBanes::OnIncrease_Clicked() {
  for (const auto& e : _baneEntries) {
    // Banes that already have a rank are passed over, so this window adds at most one rank to
    // each.
    if (!e || !e->Bane() || e->Bane()->CurrentRank() >= 1) continue;
    // In unlock order: the first unranked bane is next, or none is.
    if (!e->Unlocked || bane_budget::AvailableApexLevels() < e->Bane()->CostPerRank()) return false;
    e->IncreaseRank();
    Refresh();
    return true;
  }
  return false;
}

void UIFixedBanes::OnDecrease_Clicked() {
  // Walks backwards so that the last ranked bane is lowered first, undoing OnIncrease_Clicked in
  // reverse and leaving no gap in the unlock order. With nothing ranked it does nothing.
  for (auto it = _baneEntries.rbegin(); it != _baneEntries.rend(); ++it)
    if (*it && (*it)->Bane() && (*it)->Bane()->CurrentRank() >= 1) {
      (*it)->DecreaseRank();
      Refresh();
      return;
    }
}

void UIFixedBanes::OnOk_Clicked() { ShowTeamBuilder(NAME); }
void UIFixedBanes::OnBack_Clicked() { PopWindow(gameObject()); }
