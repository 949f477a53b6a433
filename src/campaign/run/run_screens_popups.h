#pragma once
// What the run's rules ask of the popups and the screens around the map (the queue that shows the
// popups is RunPopupQueue, run_screens.h). The screens stand a layer above the run and implement
// these; the rules never name a screen's class. A popup is found through the queue (the popup on
// show, or the one just queued, asked for its interface: none when another popup stands there); a
// screen that the run scene makes once is found on the run's object that holds it, or registers
// itself as it is made (the application's reset forgets it). Without the screen the rule's call
// does nothing.
//
// A method is added here only when a rule of the run must reach the screen.

#include <memory>
#include <string>
#include <vector>

#include "campaign/arena/gauntlet_arena.h"
#include "campaign/run/run_screens.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/types/campaign_types.h"

class AchievementAsset;
class AchievementManager;
class QuestAsset;
class UIGauntletNode;
enum class GameOverReason : int;
enum class NodeMutations : int;

// ---------------------------------------------------------------- the map's popups

// The story encounter (UIGauntletEventPopup): a story's rewards tell their outcome in it, stage
// its battle, or tell the story again.
class RunStoryEncounter {
 public:
  // The story the encounter tells (a copy of its own), or null.
  virtual std::shared_ptr<GauntletStory> StoryTold() const = 0;
  // The story to tell, set before the encounter shows.
  virtual void Tell(std::shared_ptr<GauntletStory> story) = 0;
  virtual void SetStoryText(const std::string& text) = 0;
  virtual void ShowContinueBtn() = 0;
  virtual void HideLeaveBtn() = 0;
  // Lists a reward line for the entry, or for each entry of the outcome the player can see now.
  virtual void AddReward(const GauntletStory::RewardEntry& entry) = 0;
  virtual void AddRewards(const GauntletStory::Reward& outcome) = 0;
  // Upgrades count random abilities of the squad, one after another, then shows Continue.
  virtual void UpgradeRandomAbilities(int count) = 0;
  // Ends the encounter.
  virtual void Leave() = 0;

 protected:
  ~RunStoryEncounter() = default;
};

// A battle's popup (UIGauntletBattlePopup), as the Arena sets up the battle it loaded.
class RunBattlePopup {
 public:
  virtual void Init(GauntletNodeType kind, std::shared_ptr<QuestAsset> quest, std::shared_ptr<GauntletWave> battle) = 0;
  // The border of the battlefield's hazard (the mutation's number).
  virtual void ToggleHazardBorder(bool on, int mutations) = 0;

 protected:
  ~RunBattlePopup() = default;
};

// The town a node keeps for the next visit (UIGauntletTownLink, on the node's object).
class RunNodeTown {
 public:
  // The town on the node's object, or null.
  static RunNodeTown* Of(const UIGauntletNode* node);
  // The kept town goes: the next visit has new stock.
  virtual void ForgetTown() = 0;

 protected:
  ~RunNodeTown() = default;
};

// ---------------------------------------------------------------- the Arena's screens

// The Arena's shop, on its progress popup (UIArenaShop): stocked as the level shows, its stock
// saved with the Arena and restored.
class RunArenaShop {
 public:
  // Stocks the shop for the level (kept while a saved stock stands).
  virtual void Set() = 0;
  // Restores a saved stock (nothing when a list is missing or does not fit).
  virtual void Load(const std::vector<bool>* shopOptions, const std::vector<bool>* shopBtns,
                    const std::vector<bool>* usedShopOptions, const std::vector<bool>* fateOptions) = 0;
  virtual std::vector<bool> ShopOptions() const = 0;
  virtual std::vector<bool> ShopBtns() const = 0;
  virtual std::vector<bool> UsedShopOptions() const = 0;
  virtual std::vector<bool> FateOptions() const = 0;

 protected:
  ~RunArenaShop() = default;
};

// The popup that opens every Arena level (UIArenaProgressPopup): the Arena fills it with the
// level's offers.
class RunArenaProgress {
 public:
  using BattleInfo = GauntletArena::BattleInfo;
  // The level's offers, filled once (again with ignoreSet, for a restored level).
  virtual void SuperEliteRound(const std::vector<BattleInfo>& info, bool ignoreSet) = 0;
  virtual void BossRound(const std::vector<BattleInfo>& info, bool ignoreSet) = 0;
  virtual void LootCache(bool ignoreSet) = 0;
  virtual void UpdateTimeline() = 0;
  // A restored level offers no new challenge.
  virtual void SkipChallengePick() = 0;
  // The popup's shop, or null.
  virtual RunArenaShop* ArenaShop() const = 0;

 protected:
  ~RunArenaProgress() = default;
};

// ---------------------------------------------------------------- the run scene's screens

// The chapter panel (UIGauntletMilestonePopup): as a new act's shards are revealed, it announces
// the chapter once the map is free. It registers itself as the run scene makes it.
class RunChapterPanel : public ScreenSlot<RunChapterPanel> {
 public:
  // Shows the panel once the map is free; the wait runs on host (a component that stays active).
  virtual void Announce(engine::Component* host) = 0;

 protected:
  ~RunChapterPanel() = default;
};

// The province's welcome banner of a new run (UIGauntletWelcomeMessage, on the run's welcome
// object).
class RunWelcomeBanner {
 public:
  // The banner on the object home, or null.
  static RunWelcomeBanner* On(const engine::GameObject* home) { return ScreenOn<RunWelcomeBanner>(home); }
  // The province has a banner of its own.
  virtual bool HasBanner(::Province province) const = 0;
  virtual void ShowWelcomeMessage(::Province province) = 0;

 protected:
  ~RunWelcomeBanner() = default;
};

// A province's information page on the world-map view (UIGauntletProvincePopup).
class RunProvincePage {
 public:
  virtual bool Shown() const = 0;
  virtual void SetShown(bool on) = 0;
  virtual void ShowLore() = 0;
  virtual void ToggleTravelButton(bool on) = 0;
  // The page's back: from a sub-page to the lore.
  virtual void OnClick_Back() = 0;

 protected:
  ~RunProvincePage() = default;
};

// The floating preview of a map node the pointer rests on (UIGauntletNodePreview, on the run's
// label object).
class RunNodePreview {
 public:
  // The preview on the object home, or null.
  static RunNodePreview* On(const engine::GameObject* home) { return ScreenOn<RunNodePreview>(home); }
  // Lays the preview out for the node and places it at the label point.
  virtual void ShowNode(const engine::Vector3& labelPoint, const std::string& title, const std::string& text,
                        const std::string& corruptionText, GauntletNodeType nodeType, bool discovered, bool used,
                        ::Province province, UIGauntletNode* node) = 0;

 protected:
  ~RunNodePreview() = default;
};

// The game-over screen (UIGauntletGameOverScreen): the run's end shows it. It registers itself as
// the run scene makes it.
class RunGameOverScreen : public ScreenSlot<RunGameOverScreen> {
 public:
  virtual void ShowGameOver(GameOverReason reason) = 0;

 protected:
  ~RunGameOverScreen() = default;
};

// ---------------------------------------------------------------- the achievements

// The toast of an earned achievement (UIAchievementToasts, on the achievement manager's object:
// the start-up puts it there as it makes the manager).
class AchievementToasts {
 public:
  // The toasts on the manager's object, or null.
  static AchievementToasts* Of(const AchievementManager* manager);
  // Announces the achievement in the game scene (nothing without one).
  virtual void ShowEarned(const AchievementAsset& achievement) = 0;

 protected:
  ~AchievementToasts() = default;
};
