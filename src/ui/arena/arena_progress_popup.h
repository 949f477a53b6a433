#pragma once
// The map popup that opens every Arena level: the level number, a timeline of the ten levels, the
// level's offers on two battle buttons (two super-elite or two boss line-ups, or the loot cache),
// the shop button and, at the start of a level, the challenge pick. The popup queue makes a new
// one for every level (node type ArenaProgress); the Arena fills it the first time it shows
// (gauntlet_arena.h). It steps aside behind the battle, boss and fragment popups and comes back
// with its offers as they were.
//
// The shop panel (arena_shop.h) is the popup's own: the shop button opens it over the offers.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "campaign/arena/gauntlet_arena.h"
#include "campaign/run/run_screens_popups.h"
#include "foundation/events/event_subscription.h"
#include "ui/popups/popup_queue.h"

class ArenaTimelineNodeVisual;
class UIArenaShop;
class EventFragmentsPopupQueued;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIArenaBattleBtn : public engine::Component {
 public:
  using BattleType = GauntletArena::BattleType;
  using BattleInfo = GauntletArena::BattleInfo;
  static constexpr engine::Vector2 SIZE{380, 230};

  static UIArenaBattleBtn* Create(engine::Transform* parent, const std::string& name, engine::Vector2 at);

  engine::GameObject *_normalBattle = nullptr, *_eliteBattle = nullptr, *_bossBattle = nullptr, *_lootCache = nullptr;
  engine::Text* _heroLbl = nullptr;
  engine::Image* _bossPortait = nullptr;
  engine::Text* _mutationLbl = nullptr;
  engine::Image* _mutationImage = nullptr;
  engine::Button* _button = nullptr;

  BattleType Type() const { return _type; }
  const BattleInfo* Battle() const { return _battle ? &*_battle : nullptr; }
  // Shows the offer of that kind (hidden for None): the loot chest, or the line-up's middle enemy
  // with its portrait and the line-up's hazard.
  void Set(BattleType mode, const BattleInfo* info);
  void HideIcons();
  // The hazard's caption: its localized name, or the enum name for a hazard without one.
  static std::string HazardCaption(NodeMutations hazard);

 private:
  BattleType _type = BattleType::None;
  std::optional<BattleInfo> _battle;
};

// The popup is what the Arena fills (RunArenaProgress).
class UIArenaProgressPopup : public BasePopup, public RunArenaProgress {
 public:
  using BattleInfo = GauntletArena::BattleInfo;
  static constexpr int TIMELINE_NODES = 10;
  static constexpr engine::Vector2 PANEL{1000, 600};

  static UIArenaProgressPopup* Build(engine::Transform* parent, const std::string& name);

  // The shop panel, hidden until the shop button opens it.
  engine::Ref<engine::GameObject> _shop;
  UIArenaShop* Shop() const;
  RunArenaShop* ArenaShop() const override;
  engine::Button* _shopBtn = nullptr;
  std::array<UIArenaBattleBtn*, 2> _battleBtns{};
  engine::Text* _battleLbl = nullptr;
  engine::Image* _timelineBar = nullptr;
  std::vector<ArenaTimelineNodeVisual*> _timelineNodes;
  engine::GameObject* _loanSharkPopup = nullptr;
  engine::Button *_loanSharkBtn_PayUp = nullptr, *_loanSharkBtn_Injury = nullptr;
  bool ShowChallengePicker = true;
  bool ShownLoanShark = false;

  // The level's offers, filled once (again with ignoreSet, for a restored level).
  void SuperEliteRound(const std::vector<BattleInfo>& info, bool ignoreSet) override;
  void BossRound(const std::vector<BattleInfo>& info, bool ignoreSet) override;
  void LootCache(bool ignoreSet) override;
  // Levels before t = TotalBattlesCompleted bright, level t highlighted, the bar filled t / 9.
  void UpdateTimeline() override;
  void SkipChallengePick() override { ShowChallengePicker = false; }
  bool Filled() const { return _set; }

  void OnBattle_Clicked(UIArenaBattleBtn* btn);
  void OnShop_Clicked();
  void OnShopBack_Clicked();
  void LoanShark_OnPayUp_Clicked();
  void LoanShark_OnTakeInjury_Clicked();
  // Back of the queue and hidden, so what was queued meanwhile shows first.
  void Requeue();
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

 protected:
  void Start() override;
  void OnShown() override;
  void OnDestroy() override;

 private:
  void Round(GauntletArena::BattleType kind, const std::vector<BattleInfo>& info, bool ignoreSet);
  void HideAll();
  void OnFragmentsQueued(void* sender, EventFragmentsPopupQueued& e);
  bool _set = false;
  EventSubscription<EventFragmentsPopupQueued> _onFragmentsQueued;
};

// The Arena's timeline of its ten levels: a bar behind ten nodes in a row, spacing apart, under
// parent at `at` (its middle); the Arena's screen and the run summary show it.
struct ArenaTimeline {
  engine::GameObject* root = nullptr;
  engine::Image* bar = nullptr;
  std::vector<ArenaTimelineNodeVisual*> nodes;
};
ArenaTimeline BuildArenaTimeline(engine::Transform* parent, engine::Vector2 at, float spacing);
// The kind of the Arena's level at that node (0 to 9): super elites, a loot cache every third
// level, the boss last; None past them.
GauntletNodeType ArenaTimelineKind(int node);
