/*
 * Builds the screen where a campaign level is picked and turns a click into a stored difficulty
 * and the next screen. Build lays out one card per kLevels row and wires the buttons; locks,
 * modifiers and XP texts wait for Start, which reads the profile. A card's click runs through its
 * On..._Clicked handler to Choose and from there to TeamBuilder, while the two bane buttons go
 * through OpenBaneWindow. Settings::Difficulty carries the choice onward. The active-bane list is
 * shared with the bane windows, so it is emptied at set points: after the labels are made and
 * before the team builder opens.
 */
#include "ui/front/difficulty_selection.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "campaign/core/difficulty.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"
#include "persistence/slot_save.h"
#include "sdk/ludavox_sdk.h"
#include "ui/front/bane_windows.h"
#include "ui/front/front_style.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/stand_in_window.h"
#include "ui/shell/ui_controller.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

// The alpha of 0.82 lets a locked card's texts show faintly through the cover.
const Color LOCK_COLOR(0.03f, 0.03f, 0.05f, 0.82f);
const Color XP_COLOR(0.95f, 0.82f, 0.45f, 1);
// A step of 270 leaves a gap of 20 between cards, and the view's 1080 is four steps, so four cards
// fit at once. The view is 10 taller than a card, 5 above and 5 below.
constexpr float CARD_W = 250, CARD_H = 440, CARD_STEP = 270, VIEW_W = 1080, VIEW_H = 450;

// Pairs a level with the handler its card's button calls. The row's position in kLevels also sets
// the card's place, so a new level needs a row here and a handler in the class.
struct LevelRow {
  GameDifficulty level;
  void (UIDifficultySelection::*onClick)();
};
// The levels as listed, easiest first.
constexpr LevelRow kLevels[] = {
    {GameDifficulty::Casual, &UIDifficultySelection::OnCasual_Clicked},
    {GameDifficulty::Normal, &UIDifficultySelection::OnNormal_Clicked},
    {GameDifficulty::Hard, &UIDifficultySelection::OnHard_Clicked},
    {GameDifficulty::Expert, &UIDifficultySelection::OnExpert_Clicked},
    {GameDifficulty::Challenger, &UIDifficultySelection::OnChallenger_Clicked},
    {GameDifficulty::Heroic, &UIDifficultySelection::OnHeroic_Clicked},
    {GameDifficulty::Mythic, &UIDifficultySelection::OnMythic_Clicked},
    {GameDifficulty::Nightmare, &UIDifficultySelection::OnNightmare_Clicked},
    {GameDifficulty::Apex, &UIDifficultySelection::OnApex_Clicked},
};

// Choose and OpenBaneWindow call this after their checks, so a refused click stays silent.
void Click() { Audio::PlayOneShot(UIController::CLICK_SOUND); }

// The listener holds a Ref and asks it at each click, so a click that arrives when the screen is
// gone calls nothing. onClick is a member function pointer, invoked on the object the Ref gives.
template <class F>
Button* ScreenButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
                     Ref<UIDifficultySelection> self, F onClick, float fontSize = 22) {
  Button* b = TextButton(parent, name, {0.5f, 0.5f}, at, size, text, fontSize);
  b->onClick.AddListener([self, onClick] {
    if (UIDifficultySelection* s = self.get()) (s->*onClick)();
  });
  return b;
}

// Makes card i, placed from the row's left edge by its centre: card 0 at 125, card 1 at 395, card
// 8 at 2285. The XP and modifier labels stay empty until UpdateLbl, and SetLocked decides whether
// the cover shows.
UIDifficultySelection::Entry BuildCard(Transform* row, int i, const LevelRow& level, Ref<UIDifficultySelection> self) {
  UIDifficultySelection::Entry e;
  e.Difficulty = level.level;
  Image* card = Box(row, "Level" + std::to_string(static_cast<int>(level.level)), {0, 0.5f},
                    {CARD_W / 2 + CARD_STEP * static_cast<float>(i), 0}, {CARD_W, CARD_H}, front_style::PANEL);
  Transform* c = card->transform();
  Label(c, "Name", 28, {0, 185}, {CARD_W - 20, 44})->SetText(EnumExtensions::Localize(level.level));
  e.XPLbl = Label(c, "XP", 20, {0, 140}, {CARD_W - 20, 36});
  e.XPLbl->SetColor(XP_COLOR);
  e.ModifiersLbl = Label(c, "Modifiers", 17, {0, 0}, {CARD_W - 24, 230}, TextAnchor::UpperCenter);
  e.Button =
      ScreenButton(c, "ChooseButton", {0, -180}, {200, 50}, Localizer::Get("Difficulty_Choose"), self, level.onClick);
  // Over the whole card: a locked level takes no click.
  Image* lock = Box(c, "Lock", {0.5f, 0.5f}, {0, 0}, {CARD_W, CARD_H}, LOCK_COLOR);
  Label(lock->transform(), "Label", 24, {0, -60}, {CARD_W - 20, 40})->SetText(Localizer::Get("Locked"));
  e.LockGO = lock->gameObject();
  return e;
}

// The Scrollbar component sits on the track's own object and moves the handle, which is the
// track's child. Build sets how much of the track the handle covers.
Scrollbar* BuildScrollbar(Transform* parent, Vector2 at, Vector2 size) {
  Image* track = Box(parent, "DifficultySlider", {0.5f, 0.5f}, at, size, front_style::TRACK);
  GameObject* handle = GameObject::Create("Handle", track->transform());
  RectTransform* hrt = RectTransform::Of(handle);
  hrt->SetSizeDelta({0, 0});
  handle->AddComponent<Image>()->SetColor(front_style::GOLD);
  Scrollbar* bar = track->gameObject()->AddComponent<Scrollbar>();
  bar->handleRect = hrt;
  return bar;
}

// A bane window pushed over the screen when its button is usable; the run's level is Apex, the
// level the banes belong to.
template <class W>
W* OpenBaneWindow(const Button* gate) {
  // Without a shell, or with the button missing or unusable, nothing changes: no sound, no stored
  // level, no window. The callers then keep the window reference they had.
  UIController* shell = UIController::Instance();
  if (!shell || !gate || !gate->interactable) return nullptr;
  Click();
  Settings::Difficulty = GameDifficulty::Apex;
  W* w = W::Build(shell->transform(), ReadBaneList(UIDifficultySelection::BANE_LIST));
  shell->ShowContent(UIController::ContentItem{W::NAME, w->gameObject(), false, true});
  // It stands over the whole screen, header and footer hidden.
  shell->ToggleHeaderFooter(false);
  return w;
}

}  // namespace

// ---------------------------------------------------------------- entries

void UIDifficultySelection::Entry::SetLocked(GameDifficulty diff) {
  // Compares the enum's numeric values, so these must rise with difficulty. If diff has the value
  // 3, reach is 4: levels up to 4 are usable, and level 5 is covered. Button and cover use the
  // same comparison and cannot disagree.
  const int reach = static_cast<int>(diff) + 1;
  const int level = static_cast<int>(Difficulty);
  if (Button) Button->interactable = reach >= level;
  if (LockGO) LockGO->SetActive(reach < level);
}

// Normal is answered from fixed texts without making a level. The others are built just to read
// their modifiers and XP multiplier, which is shown as a percentage (0.25 becomes 25), and are
// dropped on return. Making one also loads banes into the shared list, which Start clears
// afterwards.
void UIDifficultySelection::Entry::UpdateLbl() {
  if (Difficulty == GameDifficulty::Normal) {
    if (ModifiersLbl) ModifiersLbl->SetText(Localizer::Get("Difficulty_NoModifiers"));
    if (XPLbl) XPLbl->SetText(Localizer::Get("Difficulty_Select_Normal_Description"));
    return;
  }
  std::unique_ptr<IDifficulty> level = MakeDifficulty(Difficulty);
  if (ModifiersLbl) ModifiersLbl->SetText(level->ModifiersToString());
  if (XPLbl)
    XPLbl->SetText(Format(Localizer::Get("Difficulty_Select_Hard_Description"),
                          save_snapshot::RoundHalfEven(level->XP_Multiplier() * 100.0f)));
}

// ---------------------------------------------------------------- the screen

UIDifficultySelection* UIDifficultySelection::Build(Transform* parent) {
  GameObject* go = PageWindow(parent, "DifficultySelection");
  UIDifficultySelection* s = go->AddComponent<UIDifficultySelection>();
  Ref<UIDifficultySelection> self = s;
  Transform* t = go->transform();
  Label(t, "Title", 34, {0, 318}, {600, 50})->SetText(Localizer::Get("Shell_Screen_Difficulty"));
  ScreenButton(t, "BackButton", {-530, 318}, {180, 48}, Localizer::Get("Shell_Back"), self,
               &UIDifficultySelection::OnBack_Clicked);
  ScreenButton(t, "TutorialButton", {530, 318}, {180, 48}, EnumExtensions::Localize(GameDifficulty::Tutorial), self,
               &UIDifficultySelection::OnTutorial_Clicked);

  // The levels in one row, scrolled sideways by the bar and the arrows.
  const float rowW = CARD_STEP * static_cast<float>(std::size(kLevels)) - (CARD_STEP - CARD_W);
  // Nine cards give 270 x 9 - 20 = 2410: the gap after the last card is left out, so the row ends
  // at that card's right edge.
  ScrollRect* scroll =
      screen::RowScrollView(t, "Levels", {0.5f, 0.5f}, {0, 30}, {VIEW_W, VIEW_H}, Color(1, 1, 1, 0.01f), rowW);
  GameObject* rowGo = scroll->content->gameObject();
  for (size_t i = 0; i < std::size(kLevels); ++i)
    s->_difficulties.push_back(BuildCard(rowGo->transform(), static_cast<int>(i), kLevels[i], self));
  s->_difficultySlider = BuildScrollbar(t, {0, -215}, {VIEW_W, 16});
  // The handle covers the share of the row in view, 1080 / 2410 or about 0.45.
  s->_difficultySlider->SetSize(VIEW_W / rowW);
  scroll->horizontalScrollbar = s->_difficultySlider;
  ScreenButton(t, "LeftButton", {-595, 30}, {60, 120}, "<", self, &UIDifficultySelection::OnLeft_Clicked, 34);
  ScreenButton(t, "RightButton", {595, 30}, {60, 120}, ">", self, &UIDifficultySelection::OnRight_Clicked, 34);

  s->_banesBtn = ScreenButton(t, "BanesButton", {-140, -300}, {250, 54}, Localizer::Get("Difficulty_Banes"), self,
                              &UIDifficultySelection::OnBanes_Clicked);
  s->_fixedBanesBtn =
      ScreenButton(t, "FixedBanesButton", {140, -300}, {250, 54}, Localizer::Get("Difficulty_FixedBanes"), self,
                   &UIDifficultySelection::OnFixedBanes_Clicked);
  return s;
}

// Needs the entries and buttons Build stored. Without a profile the highest level beaten is None.
void UIDifficultySelection::Start() {
  const Profile* profile = Profile::Current();
  GameDifficulty d = profile ? profile->HighestDifficultyBeaten : GameDifficulty::None;
  // SetLocked opens one level above what it is given, so a beaten tutorial must count as Casual to
  // open the level after Casual.
  if (d == GameDifficulty::Tutorial) d = GameDifficulty::Casual;
  for (Entry& e : _difficulties) {
    e.SetLocked(d);
    e.UpdateLbl();
  }
  // Making the levels for their labels loaded their banes: the bane windows start from their own.
  BaneAsset::ClearBanes();
  // Read after the loop because SetLocked has only then settled the Apex button. Without an Apex
  // entry both bane buttons are disabled.
  const Entry* apex = EntryOf(GameDifficulty::Apex);
  const bool apexOpen = apex && apex->Button && apex->Button->interactable;
  for (const auto& b : {_banesBtn, _fixedBanesBtn})
    if (b) b->interactable = apexOpen;
}

// The pointer leads into _difficulties, so it must not be kept across a change to that vector.
const UIDifficultySelection::Entry* UIDifficultySelection::EntryOf(GameDifficulty d) const {
  for (const Entry& e : _difficulties)
    if (e.Difficulty == d) return &e;
  return nullptr;
}

// The lock is checked here as well as on the button, since the handlers are public and can be
// called without a click. A level with no entry or no button is refused like a locked one, and the
// stored difficulty stays as it was.
void UIDifficultySelection::Choose(GameDifficulty d) {
  const Entry* e = EntryOf(d);
  if (!e || !e->Button || !e->Button->interactable) {
    GameLog::Error("Difficulty: " + EnumExtensions::Localize(d) + " is locked for this profile; nothing is chosen");
    return;
  }
  Click();
  Settings::Difficulty = d;
  TeamBuilder();
}

void UIDifficultySelection::ClearBanes() { BaneAsset::ClearBanes(); }

// Clearing comes first, so ranks left from a bane window do not follow a level chosen by its card.
void UIDifficultySelection::TeamBuilder() {
  ClearBanes();
  if (UIController* shell = UIController::Instance()) shell->ShowGauntletTeamBuilder();
  else GameLog::Error("Difficulty: no screen stack to show the team builder on");
}

void UIDifficultySelection::OnTutorial_Clicked() {
  Click();
  UIController* shell = UIController::Instance();
  // The lines after Pop use static calls and settings, not this object's members, so they do not
  // depend on the screen outliving the pop.
  if (shell) shell->Pop();
  Settings::Difficulty = GameDifficulty::Tutorial;
  UIHome::StartTutorial();
}

// Glides the bar to value in half a second. The lambdas capture a Ref to the bar instead of this
// and test it on each use, and SetLink ties the tween to the screen's object.
void UIDifficultySelection::ScrollTo(float value) {
  Ref<Scrollbar> bar = _difficultySlider;
  if (!bar) return;
  tween::To([bar] { return bar ? bar->value() : 0.0f; },
            [bar](float v) {
              if (bar) bar->SetValue(v);
            },
            value, 0.5f)
      .SetLink(gameObject());
}

// The step is cut to what is left, so the bar stops at 0: from 0.1 it moves by 0.1, not 0.202. A
// full step is 0.202 of the 1330 units outside the view, about 269, or nearly one card.
void UIDifficultySelection::OnLeft_Clicked() {
  if (!_difficultySlider) return;
  const float v = _difficultySlider->value();
  ScrollTo(v - std::min(_arrowMoveDist, v));
}

// The same step held to the upper end: from 0.9 it moves by 0.1 and stops at 1.
void UIDifficultySelection::OnRight_Clicked() {
  if (!_difficultySlider) return;
  const float v = _difficultySlider->value();
  ScrollTo(v + std::min(_arrowMoveDist, 1 - v));
}

// With no shell to pop from, the screen destroys itself; the Ludavox menu is shown in both cases.
void UIDifficultySelection::OnBack_Clicked() {
  Click();
  if (UIController* shell = UIController::Instance()) shell->Pop();
  else Destroy(gameObject());
  Ludavox::LudavoxSdk::ShowLudavoxMenu(2);
}

void UIDifficultySelection::OnBanes_Clicked() {
  if (UIBanes* w = OpenBaneWindow<UIBanes>(_banesBtn.get())) _banesWindow = w;
}

void UIDifficultySelection::OnFixedBanes_Clicked() {
  if (UIFixedBanes* w = OpenBaneWindow<UIFixedBanes>(_fixedBanesBtn.get())) _fixedBanesWindow = w;
}
