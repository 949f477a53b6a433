#pragma once
// What the run's rules ask of the screens that show the run. The screens stand a layer above the
// run: they include the run and read it, the run never includes them. Where a rule has to tell a
// screen that something changed (the gold counter after a purchase, the threat bar after a step,
// the End Turn button as the party's turn starts), it calls the interface the screen implements
// here. The screen registers itself in its slot (ScreenSlot<T>) and goes with its object (and the
// application's reset forgets every slot), so a rule finds the screen of the scene it runs in, and
// none in a scene without it (a battle on its own, a test of the rules alone): then the rule's
// call does nothing and the rule carries on.
//
// A method is added here only when a rule of the run must reach the screen; a screen that can
// read what it shows from the run asks the run instead.

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/log/game_log.h"
#include "foundation/types/campaign_types.h"

class ArtifactAsset;
class BaneAsset;
class GameManager_Gauntlet;
class HeroAsset;
class HeroVisual;
class QuestAsset;
class UIGauntletNode;
enum class BattleModifier : int;
enum class BlessingID : int;
enum class CurseID : int;
enum class GauntletChanges : int;
enum class GauntletNodeType : int;
enum class NodeBattleID : int;

// Forgets every registered screen (the application's reset hook calls it).
void ForgetRunScreens();
// Puts ForgetRunScreens on the application's reset, once; every screen's Register calls it, so no
// test inherits a screen of another.
void HookRunScreensReset();
// Adds a slot's forgetting to what ForgetRunScreens does; each ScreenSlot adds its own, once, as
// its first screen registers.
void ListRunScreenSlot(void (*forget)());

// The first live component on home that is the screen (implements that interface), or null.
template <class Screen>
Screen* ScreenOn(const engine::GameObject* home) {
  if (!home) return nullptr;
  for (const auto& component : home->components())
    if (!component->destroying())
      if (auto* screen = dynamic_cast<Screen*>(component.get())) return screen;
  return nullptr;
}

// One screen that registers itself with the run: the screen and the component that carries it,
// held by reference so a screen whose object went reads as none. A second screen of the same kind
// takes the place; a screen that goes takes itself back only while it is the one registered.
template <class Screen>
class RegisteredScreen {
 public:
  Screen* Get() const { return _owner.get() ? _screen : nullptr; }
  void Set(engine::Component* owner, Screen* screen) {
    _owner = owner;
    _screen = screen;
  }
  void Release(const Screen* screen) {
    if (_screen == screen) Forget();
  }
  void Forget() {
    _owner = nullptr;
    _screen = nullptr;
  }

 private:
  engine::Ref<engine::Component> _owner;
  Screen* _screen = nullptr;
};

// The one screen of a kind in the scene, the single way a screen is registered to be found: the
// run's interface a screen implements derives ScreenSlot<Interface> (RunMenuBar, RunTurnBanner,
// ...), and a screen that only other screens reach derives ScreenSlot<ItsOwnClass>. The screen (or
// the scene that builds it) registers it; a second registration takes the place of the first; a
// screen whose object went reads as none, and one that goes earlier takes itself back with
// Unregister. Every slot is forgotten by the application's reset (HookRunScreensReset).
template <class Screen>
class ScreenSlot {
 public:
  // The screen registered, or null.
  static Screen* Instance() { return _registered.Get(); }
  // The screen registered when it is an Impl (the screens' own class behind the interface), or null.
  template <class Impl>
  static Impl* InstanceAs() {
    return dynamic_cast<Impl*>(Instance());
  }
  // Registers the screen the component carries.
  static void Register(engine::Component* owner, Screen* screen) {
    static const bool listed = (ListRunScreenSlot(&Forget), true);
    (void)listed;
    HookRunScreensReset();
    _registered.Set(owner, screen);
  }
  // Takes the screen back while it is the one registered.
  static void Unregister(const Screen* screen) { _registered.Release(screen); }

 protected:
  ~ScreenSlot() = default;

 private:
  static void Forget() { _registered.Forget(); }
  static inline RegisteredScreen<Screen> _registered;
};

// A screen's component held by reference and read as the screen it implements: none once its
// object has gone (so a rule may keep it across frames).
template <class Screen>
class ScreenRef {
 public:
  ScreenRef() = default;
  ScreenRef(engine::Component* owner) : _owner(owner) {}  // NOLINT: made from the screen's component
  // The screen's own component (none for a screen that is no component).
  static ScreenRef Of(Screen* screen) { return ScreenRef(dynamic_cast<engine::Component*>(screen)); }
  Screen* get() const { return dynamic_cast<Screen*>(_owner.get()); }
  Screen* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  engine::Component* component() const { return _owner.get(); }

 private:
  engine::Ref<engine::Component> _owner;
};

// Where rewards fly into the menu bar.
// clang-format off
enum class MenuBarLocation : int {
  Turns = 0, Rations = 1, Gold = 2, Backpack = 3, Daytime = 4, TeamLevel = 5, Hearts = 6, Essence = 7,
  Health = 8, HeroMini1 = 9, HeroMini2 = 10, HeroMini3 = 11, EssenceCommon = 12, EssenceRare = 13,
  EssenceEpic = 14, EssenceLegendary = 15, BattleModifiers = 16
};
// clang-format on

// The run's menu bar: its counters, hero panels, battle bar and End Turn button (UIGauntletMenuBar).
class RunMenuBar : public ScreenSlot<RunMenuBar> {
 public:
  // ---- the run's counters ----
  virtual void UpdateHeartsText() = 0;
  virtual void UpdateTurnsText() = 0;
  virtual void UpdateThreatBar() = 0;
  virtual void UpdateActNum() = 0;
  virtual void UpdateDayText() = 0;
  virtual void UpdateRunTimeDisplay(int seconds) = 0;
  virtual void UpdateDifficulty() = 0;
  virtual void UpdateCompletedShardBattles() = 0;
  virtual void UpdateCampCharges() = 0;
  virtual void UpdateFastTravelButton() = 0;
  virtual void UpdateBackpackBadge() = 0;
  virtual void UpdateSuperElitePortraits() = 0;

  // ---- the hero panels ----
  virtual void UpdateHeroMiniPortraits(bool updateArtifactMinis) = 0;
  virtual void ToggleHeroArtifactIcons(bool on) = 0;
  virtual void ToggleHeroMiniDeckSize(bool on) = 0;
  virtual void ResetHeroMiniShardFragments() = 0;
  virtual void ShowBoon(HeroVisual* hero, ArtifactAsset* boon, bool shown) = 0;

  // ---- the battle bar and what shows over the map or the battle ----
  virtual void ToggleBattleMenuBar(bool on) = 0;
  virtual void ToggleHideUIOnWorldMap(bool on) = 0;
  virtual void ToggleHideUIDuringBattle(bool on) = 0;
  virtual void ToggleShowObjectsDuringBattle(bool on) = 0;
  virtual void ShowCurrentBattleInfo() = 0;
  virtual void UpdateBattleIcon(NodeBattleID bt) = 0;
  virtual void UpdateBattleTypeTitle(const std::string& title) = 0;
  virtual void UpdateRemainingObjectives(const std::string& title, int num, int max) = 0;
  virtual void ToggleBattleObjectivesGroup(bool on) = 0;
  virtual void ToggleQuestButton(bool on) = 0;
  virtual void ShowBattleInterface(bool show) = 0;
  virtual void ToggleEndTurn(bool on) = 0;
  // Opens the backpack after delay seconds.
  virtual void OpenBackpackAfter(float delay) = 0;

  // ---- reward anchors and effects ----
  virtual engine::Vector3 GetMenuIconLoc(MenuBarLocation bar) const = 0;
  virtual void PopMenuIcon(MenuBarLocation bar) = 0;
  virtual void ShowChanges(GauntletChanges change, int amount) = 0;
  virtual void PFX_Heal(const HeroAsset* hero) = 0;
  virtual void PFX_Backpack() = 0;
  virtual void PFX_HeroMini(int heroNum) = 0;
  virtual void CreateGoldShower(engine::Vector3 loc, int extraAmount) = 0;

 protected:
  ~RunMenuBar() = default;
};

// The run's popup queue (UIGauntletPopupManager): the rules open a node's popup, hold one for after
// the battle, and ask which one is open. The queue shows one popup at a time, in order. A popup is
// handed to the rules as its component: a rule that must tell it something asks it for the
// popup's interface (run_screens_popups.h), and finds none when another popup stands there.
class RunPopupQueue {
 public:
  // The queue of the live run (on the run manager's popup object), or null.
  static RunPopupQueue* Instance();
  // The queue on the object home, or null.
  static RunPopupQueue* On(const engine::GameObject* home);

  // Queues the popup of a node kind (of the quest, at the node: null for the current node), and
  // answers it (null for a kind without a popup).
  virtual engine::Component* Open(GauntletNodeType kind, std::shared_ptr<QuestAsset> quest, UIGauntletNode* node) = 0;
  // Holds a kind until the battle is over.
  virtual void OpenAfterBattle(GauntletNodeType kind) = 0;
  // The corruption wheel's popup for the node; mustSpin: the squad cannot turn the wheel down.
  virtual void OpenCorruption(UIGauntletNode* node, bool mustSpin) = 0;
  virtual void OpenCataclysm() = 0;
  virtual void OpenQuestPicker() = 0;
  virtual void OpenFragmentPicker() = 0;
  // The battle flow's way back to the map: a battle popup still current is closed, then the
  // kinds held for after the battle are queued.
  virtual void ReturnFromBattle() = 0;
  // The popup on show, or null.
  virtual engine::Component* Shown() const = 0;
  // A popup shows now.
  bool PopupShown() const { return Shown() != nullptr; }
  // Ends the popup on show (destroyed, or kept for later), and the next one shows.
  virtual void CloseShown(bool destroy) = 0;

 protected:
  ~RunPopupQueue() = default;
};

// The popup's interface when the popup on show is one, or null.
template <class Screen>
Screen* ShownPopup(const RunPopupQueue* queue) {
  return queue ? dynamic_cast<Screen*>(queue->Shown()) : nullptr;
}

// The view onto the run's map (MapCameraController): the rules move it to a province or a node,
// set its limits, and lock it while a battle covers the map.
class RunMapCamera : public ScreenSlot<RunMapCamera> {
 public:
  // The player is dragging the map (a click then is no step).
  virtual bool Dragging() const = 0;
  virtual void EnableScrolling(bool scrollingEnabled, bool toggleAnimator) = 0;
  virtual void CenterOn(const UIGauntletNode* node, float seconds) = 0;
  virtual void CenterCamOnCurrentNode(float timeToMove) = 0;
  // Keeps the view over the box of the province's node positions, their tiles included.
  virtual void SetLimits(float minX, float maxX, float minY, float maxY) = 0;
  virtual void WorldMapToVaviru(float framePos = 0) = 0;
  virtual void WorldMapToUzir(float framePos = 0) = 0;
  virtual void WorldMapToScorchedLands(float framePos = 0) = 0;
  virtual void WorldMapToFinalBoss(float framePos = 0) = 0;
  virtual void WorldMapToTutorial(float framePos = 0) = 0;
  virtual void ArrivedAtWorldMap() = 0;
  virtual void ToggleChromaticAberrationBattleMode(bool on) = 0;

 protected:
  ~RunMapCamera() = default;
};

// The map's shard-fall screen (UIGauntletCorruptionOverlay): as the run's shard-fall schedule
// reaches a milestone, the screen darkens the map's tint and queues the shards-falling show.
class RunShardFallScreen : public ScreenSlot<RunShardFallScreen> {
 public:
  // Shows one milestone for one province (or none).
  virtual void ShowShardFall(Milestone difficulty, ::Province province) = 0;
  // The easy milestone's show is queued and has not begun.
  virtual bool EasyFallWaiting() const = 0;

 protected:
  ~RunShardFallScreen() = default;
};

// The run's row of battle-modifier icons (UIGauntletBattleModifierManager): the rules show and take
// away the icons of hazards, rolls, blessings, curses, boons and banes.
class RunModifierBar {
 public:
  // The run's bar (on the run manager's battle-modifier object), or null.
  static RunModifierBar* Of(const GameManager_Gauntlet* run);
  // The live run's bar, or null.
  static RunModifierBar* Current();

  // Adds the icon of a modifier, or refreshes the one already shown for it.
  virtual void AddModifier(BattleModifier bm, const std::string& customTitle = {},
                           const std::string& customMessage = {}, CurseID curse = {}, BlessingID blessing = {},
                           const std::string& icon = {}) = 0;
  // Adds a blessing's or a curse's icon, or refreshes the one shown, with the count on it.
  virtual void AddModifierCount(BattleModifier bm, const std::string& customTitle, CurseID curse, BlessingID blessing,
                                int count) = 0;
  // Brings the count of the icon shown for it up to date; nothing when none shows.
  virtual void SetModifierCount(BattleModifier bm, CurseID curse, BlessingID blessing, int count) = 0;
  virtual void RemoveSpecificIcon(BattleModifier bm, CurseID curse = {}, BlessingID blessing = {}) = 0;
  // A bane in force: one icon per bane, refreshed when added again.
  virtual void AddBane(const std::shared_ptr<BaneAsset>& bane) = 0;
  // After a battle: every icon but the blessings, curses and boons goes.
  virtual void ResetIcons() = 0;

 protected:
  ~RunModifierBar() = default;
};

// Asks the bar in the scene, when there is one, to redraw (what names the update for the log). An
// update that throws is logged and the caller carries on: its value and event are already safe
// or still to come, and no screen may stop the run.
template <class... P, class... A>
void MenuBarRefresh(const char* what, void (RunMenuBar::*update)(P...), A&&... args) {
  RunMenuBar* bar = RunMenuBar::Instance();
  if (!bar) return;
  try {
    (bar->*update)(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Menu bar refresh failed (") + what + "): " + e.what());
  }
}
