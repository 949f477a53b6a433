#pragma once
// The map's popups and the queue that shows them. Whatever opens a popup (a node's activation, the
// corruption clock, the battle flow) asks the queue; the queue makes the popup, keeps a
// first-in-first-out line, shows exactly one popup at a time, locks the map's scrolling while one
// is open and, when the last popup of a chain closes, autosaves the run and announces that the map
// is ready for the next move (EventExplorationReady). While a new run's province welcome banner
// shows, the line waits: the first shards' fall and the quest pick follow once it has gone.
//
// BasePopup is the base of every map popup: Show activates it and pushes it on the shortcut
// stack; Close and Hide pop it and tell the queue it is done (destroyed or kept).
//
// The ordinary battles have their battle popup (battle_popup.h), the bosses theirs (boss_popup.h),
// the settlements and shops their town (town_popup.h, one kept per node). A shard node's story is
// told by the story encounter (event_popup.h) and its battle's end by the storyline popup (storyline_popup.h). The
// campsite and the Arena's rest have theirs (camp_popup.h). In the tutorial an event node's popup
// is the hero unlock (tutorial_hero_unlock_popup.h). A shrine offers its blessings (shrine_popup.h).
// An oracle exchanges or upgrades cards (oracle_popup.h), an explore node finds gold or herbs
// (explore_popup.h) and an essence gem is announced by its own popup (essence_popups.h).
// A waypoint or a harbour offers its journey to another province (waypoint_popup.h).
// A landmark begins a quest (landmark_popup.h); a province hazard makes the run pay its cost
// (hazard_popup.h).
// A capital offers its town and fast travel (capital_popup.h).
// The screens of most other node kinds are not in the game yet.
// Until each is built the queue makes the node popup for its kind: a panel with the node's title
// and text and a button that leaves it, so the chain goes on and the player sees where the squad
// stands.

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "campaign/run/run_screens.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/console/console.h"
#include "foundation/helpers/keyboard_shortcuts.h"
#include "foundation/types/campaign_types.h"

class GauntletStory;
class QuestAsset;
class UIGauntletNode;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class BasePopup : public engine::Component {
 public:
  engine::Ref<UIGauntletNode> Node;
  // The kind the popup was queued for.
  GauntletNodeType Kind = GauntletNodeType::None;

  virtual void Show();
  // Close and Hide end the queue's current popup, so a popup that is not the current one (a
  // second close, or one from a sequence still running after the popup was left) is ignored and
  // logged: it would otherwise close the popup shown after it.
  virtual void Close();
  virtual void Hide();
  virtual void KeyboardCommand(KeyboardShortcuts::Commands cmd) = 0;
  // A popup that stands before a battle holds the chain when it closes: the battle comes next,
  // so the chain's end (the autosave, the map made ready) waits for the return to the map.
  virtual bool HoldsChainOnClose() const { return false; }
  // Whether the popup's window shows while the popup is active; the queue's backdrop shows with
  // it. A popup that hides its window while it stays current answers false.
  virtual bool WindowShows() const { return true; }

  // The popup's panel texts and its one button, made by the queue.
  engine::Text* TitleText = nullptr;
  engine::Text* BodyText = nullptr;
  engine::Button* LeaveButton = nullptr;
  // Sets whether the leave button accepts clicks.
  void ToggleLeaveButton(bool on);
  bool LeaveActive() const;

 protected:
  void OnEnable() override;
  // Setup run on every show.
  virtual void OnShown() {}
};

// A short pause on arrival: the node plays its activation effect and the popup closes itself after
// 1.5 s; map input is off meanwhile.
class UIGauntletActivateNodePopup : public BasePopup {
 public:
  static constexpr float PAUSE_SECS = 1.5f;
  void Close() override;
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

 protected:
  void OnShown() override;
};

// The portal: pay gold to travel now through the fast-travel screen (fast_travel_popup.h), or buy
// a teleport charge (at most 3 held).
class UIGauntletPortalPopup : public BasePopup {
 public:
  int _rechargePortalScrollCost = 300;
  int _portalNowCost = 100;
  engine::Button* BuyChargeButton = nullptr;
  engine::Button* PortalNowButton = nullptr;
  engine::Text* PortalNowLabel = nullptr;
  void RefreshButtons();
  void OnClick_BuyScrollCharge();
  void OnClick_PortalNow();
  void OnLeave_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

 protected:
  void OnShown() override;
};

// The way to the final island after a province boss falls: its button completes the province.
class UIGauntletVekorPortalPopup : public BasePopup {
 public:
  engine::Button* TeleportButton = nullptr;
  void OnClick_Teleport();
  void OnLeave_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;
};

// The final island's arrival notice; its travel button fades to black, and FadeToProvince fades
// back and closes it.
class UIVkeorsIslandPopup : public BasePopup {
 public:
  engine::Image* _travelingBlackout = nullptr;
  float _timer = 0;
  void OnTravel_Clicked();
  engine::Routine FadeToBlack();
  engine::Routine FadeToProvince();
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}
};

// The cataclysm notice: closed by its button.
class UICataclysmPopup : public BasePopup {
 public:
  void OnClose_Cataclysm() { Close(); }
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}
};

// The map's big corruption events played as a short show: corruption spreading over the
// provinces (one used node of each corrupted) or rifts tearing open (seven attempts in each
// province; each rift is a boss node), or shards falling on the provinces' monster nodes and
// growing (world_map.h). The queue makes it for ShardFalling, CorruptionSpread and RiftSpread and
// picks the mode; the popup runs its show and closes itself. It takes no
// input but the close shortcut, which is refused while the show runs: a close then would end
// the next popup of the queue when the show closes after it.
class UIShardsFallingPopup : public BasePopup {
 public:
  GauntletNodeType NodeType = GauntletNodeType::ShardFalling;
  Milestone _shardMilestone = Milestone::Easy;
  bool _bossShardFall = false, _shardUpgrade = false, _corruptionSpread = false, _riftSpread = false;
  // The show has ended and the popup is closing.
  bool Closing() const { return _closing; }
  // The show has begun (its shards land while it plays): false while it waits in the queue.
  bool Begun() const { return _showing || _closing; }
  // A rift spread made at least one rift.
  bool MadeRift() const { return _madeRift; }

  void InitShardFall(Milestone shardMilestone, ::Province province);
  void InitShardUpgrade(Milestone shardMilestone);
  void InitCorruptionShard();
  void InitRiftSpread();
  void InitBossShardFall();
  // Map input back on, the squad's neighbours shown again, the view back on its node, then the
  // popup closes half a second later (once only).
  void Close() override;
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

 protected:
  void OnShown() override;

 private:
  engine::Routine Play();
  engine::Routine ShardFall();
  engine::Routine ShardUpgrade();
  engine::Routine CorruptionSpread();
  engine::Routine RiftSpread();
  engine::Routine FadeAndClose();
  bool _showing = false, _closing = false, _madeRift = false;
};

// The stand-in screen of a node kind whose own screen is not built: title, text and a leave
// button (Continue and Close_Window leave too).
class UIGauntletNodePopup : public BasePopup {
 public:
  void OnLeave_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

 protected:
  void OnShown() override;
};

// The queue implements what the run's rules ask of it (RunPopupQueue).
class UIGauntletPopupManager : public engine::Component, public RunPopupQueue {
 public:
  // The queue of the live run (on the run manager's popup object), or null.
  static UIGauntletPopupManager* Instance();
  // Makes the queue object with its screen canvas under parent.
  static UIGauntletPopupManager* Build(engine::Transform* parent);

  BasePopup* CurrentPopup() const { return _current.get(); }
  // Makes and queues the popup of a node kind; null (after "No popup for " and the kind) for a
  // kind without one.
  BasePopup* Queue(GauntletNodeType nodeType, std::shared_ptr<QuestAsset> quest, UIGauntletNode* node);
  void QueueExistingPopup(BasePopup* popup);
  void ShowNext();
  void CloseCurrent(bool destroy);
  BasePopup* GetNextInQueue() const;
  void PostBattleQueue_Add(GauntletNodeType nodeType);
  void PostBattleQueue_Show();
  BasePopup* Queue_Cataclysm();
  BasePopup* Queue_VkeorsIsland();
  // The corruption wheel's popup (corruption_popup.h), which a step onto a corrupted node opens,
  // and the final boss's short popup (vekor_boss_popup.h), which nothing in the run's own flow
  // opens; for the node (the current node when none is given).
  // mustSpin: the squad cannot turn the wheel down (its step on a corrupted node).
  BasePopup* Queue_Corruption(UIGauntletNode* node = nullptr, bool mustSpin = false);
  BasePopup* Queue_VekorBoss(UIGauntletNode* node = nullptr);
  // The fragment upgrade picker (fragment_popup.h); raises EventFragmentsPopupQueued.
  BasePopup* Queue_FragmentPicker();
  // The storyline popup with the conclusion of the shard story whose battle was just won.
  BasePopup* Queue_ShardBattleConclusion();
  // The quest picker (quest_picker_popup.h) over the quest collection's starting quests; without
  // any starting quest nothing is queued (null).
  BasePopup* Queue_QuestPicker();
  // The battle flow's way back to the map: a battle popup still current is closed, then the
  // kinds held for after the battle are queued.
  void ReturnFromBattle() override;
  size_t Waiting() const { return _popups.size(); }
  // Autosaves written when a chain ended, for the tests and the bench.
  int AutosavesWritten = 0;

  // ---- what the run's rules ask (RunPopupQueue) ----
  engine::Component* Open(GauntletNodeType kind, std::shared_ptr<QuestAsset> quest, UIGauntletNode* node) override;
  void OpenAfterBattle(GauntletNodeType kind) override { PostBattleQueue_Add(kind); }
  void OpenCorruption(UIGauntletNode* node, bool mustSpin) override { Queue_Corruption(node, mustSpin); }
  void OpenCataclysm() override { Queue_Cataclysm(); }
  void OpenQuestPicker() override { Queue_QuestPicker(); }
  void OpenFragmentPicker() override { Queue_FragmentPicker(); }
  engine::Component* Shown() const override;
  void CloseShown(bool destroy) override { CloseCurrent(destroy); }

 protected:
  void Awake() override;
  void LateUpdate() override;
  // Quiet while its backdrop stands as the current popup asks and no line waits for the welcome.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void OnDestroy() override;

 private:
  BasePopup* Make(GauntletNodeType kind, const std::shared_ptr<QuestAsset>& quest);
  // The console's "event": the named story as an event node's encounter, or the names of every
  // story of the three provinces' lists (read on the first use).
  void CC_Event(const std::vector<std::string>& args, const Console::OutputDelegate& out);
  std::vector<std::shared_ptr<GauntletStory>> _storyList;
  std::deque<engine::Ref<BasePopup>> _popups;
  std::deque<GauntletNodeType> _postBattleQueue;
  engine::Ref<BasePopup> _current;
  engine::GameObject* _backdrop = nullptr;  // a child of the queue's object
  // The line waits while the province's welcome banner shows (welcome_message.h).
  bool _heldForWelcome = false;
};
