// The quest screens on the campaign map: the menu bar's quest button opens the log, whose lines and
// details read a quest's progress; Claim completes the quest, whose reward popup grants and shows
// its rewards. Screenshots of the log and the reward popup go to the build folder
// (screenshots/quest_*.png) under SDL's dummy video driver.

#include <gtest/gtest.h>

#include "ui/map/chest_overlay.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/world_map_support.h"
#include "engine/core/strings.h"
#include "engine/render/display.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "support/screen_readability.h"
#include "ui/map/menu_bar.h"
#include "ui/quests/quest_reward_popup.h"
#include "ui/quests/quest_screens.h"

namespace quest_screens_test {
namespace {

using RE = QuestAsset::RewardEntry;

std::shared_ptr<QuestAsset> MakeQuest(const std::string& name, QuestType type, int amount, std::vector<RE> rewards) {
  auto q = std::make_shared<QuestAsset>();
  q->name = name;
  q->ID = name + "-id";
  q->_type = type;
  q->_killAmount = amount;
  q->_startingProvince = ::Province::Vaviru;
  q->_description = "Thin out the marsh's prowlers.";
  q->ObjectiveText = "Defeat " + std::to_string(amount) + " enemies in Vaviru";
  q->CompletionText = "The marsh is quieter tonight.";
  q->_rewards = std::move(rewards);
  return q;
}

RE Reward(QuestReward kind, int amount) {
  RE e;
  e._reward = kind;
  e._amount = amount;
  return e;
}

class QuestScreensTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void Shot(const std::string& name) { KeepShot("quest_" + name); }
  void StartInVaviru() {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  // What a player could not read on the screen now, of the roots' texts.
  static std::vector<std::string> Faults(std::vector<engine::GameObject*> roots) {
    return test_support::ReadabilityFaults(test_support::TextKeys(roots), [](const std::string&, const std::string&,
                                                                             const engine::Rect&) { return false; });
  }
  void EnemyDied(int lane) {
    HeroVisual* hero = scene.enemy.player->heroes->GetInLane(lane);
    ASSERT_TRUE(hero);
    EventHeroDied e(hero, 0, EventHeroDied::Death::KnockedDown);
    EventHeroDied::Trigger(nullptr, &e);
  }
  UIGauntletMenuBar* Bar() const { return UIGauntletMenuBar::Instance(); }
};

// A Vaviru hunt from its start to its reward, as a player meets it: the quest button, the log's
// line and details, the claim, and the reward popup's cards with what they granted.
TEST_F(QuestScreensTest, AQuestIsReadInTheLogClaimedAndItsRewardShown) {
  StartInVaviru();
  UIGauntletMenuBar* bar = Bar();
  ASSERT_TRUE(bar);
  UIQuestLog* log = bar->QuestLog();
  ASSERT_TRUE(log);
  GameManager_Gauntlet* g = scene.gauntlet;
  const int gold = g->TotalGold(), fragments = g->Fragments();
  const size_t backpack = g->BackpackArtifacts.size();

  auto quest = MakeQuest(
      "Marsh Hunt", QuestType::Kill_Vaviru, 2,
      {Reward(QuestReward::Gold, 40), Reward(QuestReward::Random_Artifacts, 1), Reward(QuestReward::Essence, 3)});
  quest->Begin();
  UIQuestTracker* tracker = bar->QuestTracker();
  ASSERT_TRUE(tracker && tracker->LineOf(quest.get()));
  EXPECT_EQ(tracker->LineOf(quest.get())->text(), "Marsh Hunt 0/2") << "the map's tracker counts the kills";
  ASSERT_TRUE(bar->_questLogBtn->activeInHierarchy()) << "a quest is active: the button shows";
  Frames(2);
  ClickUI(bar->_questLogBtn);
  ASSERT_TRUE(log->Shown());
  ASSERT_EQ(log->Lines().size(), 1u);
  UIQuestEntry* line = log->Lines()[0];
  EXPECT_EQ(line->_titleLbl->text(), "Marsh Hunt");
  EXPECT_EQ(line->_provinceLbl->text(), Localizer::Get("Province_Vaviru"));
  EXPECT_EQ(line->_progressText->text(), "0 / 2");
  EXPECT_EQ(line->_reward->_label->text(), "40 " + Localizer::Get("Gold"));
  Frames(2);
  Shot("log");
  EXPECT_EQ(Faults({log->gameObject()}), std::vector<std::string>{}) << "the log's overview";

  ClickUI(log->_closeButton->gameObject());
  EnemyDied(1);
  EXPECT_FALSE(tracker->NotifyShown());
  EnemyDied(2);
  ASSERT_TRUE(quest->CanClaim());
  EXPECT_EQ(tracker->LineOf(quest.get())->text(), "Marsh Hunt 2/2");
  EXPECT_TRUE(tracker->NotifyShown()) << "a claimable quest lights the notification";
  ClickUI(bar->_questLogBtn);
  EXPECT_FALSE(tracker->NotifyShown()) << "opening the log clears it";
  ClickUI(line->gameObject());
  EXPECT_FALSE(log->_questOverviewWindow->activeSelf());
  EXPECT_EQ(log->_title->text(), "Marsh Hunt");
  EXPECT_EQ(log->_body->text(), "Thin out the marsh's prowlers.\n\nKilled: 2 of 2");
  EXPECT_EQ(log->_questEntryDetails->_titleLbl->text(), "Marsh Hunt (" + Localizer::Get("QuestPopup_Completed") + ")");
  EXPECT_EQ(log->_questEntryDetails->_progressText->text(), Localizer::Get("Achievement_Completed"));
  EXPECT_EQ(log->RewardTiles().size(), 3u);
  ASSERT_TRUE(log->_claimBtn->gameObject()->activeInHierarchy()) << "a claimable quest offers Claim";
  Frames(2);
  Shot("log_details");
  EXPECT_EQ(Faults({log->gameObject()}), std::vector<std::string>{}) << "the log's details";

  ClickUI(log->_claimBtn->gameObject());
  EXPECT_FALSE(log->Shown()) << "Claim closes the log";
  EXPECT_TRUE(quest->Completed());
  EXPECT_TRUE(log->Lines().empty()) << "a finished quest leaves the log";
  EXPECT_EQ(tracker->LineOf(quest.get()), nullptr) << "and the tracker";
  auto* reward = dynamic_cast<UIQuestRewardPopup*>(Popup());
  ASSERT_TRUE(reward) << "the completed quest's reward popup is on show";
  EXPECT_EQ(reward->TitleText->text(), Localizer::Get("QuestPopup_Completed") + " Marsh Hunt");
  EXPECT_EQ(reward->BodyText->text(), "The marsh is quieter tonight.");
  EXPECT_EQ(g->TotalGold(), gold + 40);
  EXPECT_EQ(g->Fragments(), fragments + 3);
  ASSERT_EQ(reward->ArtifactsGranted().size(), 1u);
  EXPECT_EQ(g->BackpackArtifacts.size(), backpack + 1);
  // The rewards wait in a closed chest: only its button shows, no Next, no card.
  ASSERT_TRUE(reward->_chestBtn->activeInHierarchy());
  EXPECT_FALSE(reward->_closeBtn->activeInHierarchy());
  EXPECT_FALSE(reward->RewardsShown());
  Frames(3);
  Shot("reward_popup_chest");
  EXPECT_EQ(Faults({reward->gameObject()}), std::vector<std::string>{}) << "the closed chest";
  UIGauntletChestOverlay* chest = UIGauntletChestOverlay::Of(g);
  ASSERT_TRUE(chest);
  ClickUI(reward->_chestBtn);
  EXPECT_FALSE(reward->_chestBtn->activeInHierarchy()) << "the chest's button stays after opening it";
  EXPECT_TRUE(chest->Shown()) << "the run's chest overlay does not open";
  Frames(60);  // a second: the chest is still opening
  EXPECT_FALSE(reward->RewardsShown());
  EXPECT_FALSE(reward->_closeBtn->activeInHierarchy());
  Frames(90);  // past 2.3 s
  ASSERT_TRUE(reward->RewardsShown()) << "the rewards never came out of the chest";
  EXPECT_TRUE(reward->_closeBtn->activeInHierarchy());
  EXPECT_FALSE(chest->Shown()) << "the chest gives way to its rewards";
  EXPECT_EQ(g->TotalGold(), gold + 40) << "the chest pays nothing again";
  Frames(3);
  Shot("reward_popup");
  EXPECT_EQ(Faults({reward->gameObject()}), std::vector<std::string>{}) << "the reward popup";

  ClickUI(reward->LeaveButton->gameObject());
  ASSERT_TRUE(Until([&] { return Popup() == nullptr; })) << "Next closes the popup";
  EXPECT_FALSE(bar->_questLogBtn->activeInHierarchy()) << "no quest is active: the button goes";
  EXPECT_EQ(g->TotalGold(), gold + 40) << "the rewards are granted once";
}

// What the log says of quests of each kind: the lines it keeps, each body's count, a progress bar
// per type, a follow-up quest's reward standing for its link, and Claim held during a battle.
TEST_F(QuestScreensTest, TheLogReadsEachKindOfQuest) {
  StartInVaviru();
  UIQuestLog* log = Bar()->QuestLog();
  ASSERT_TRUE(log);

  // A shard quest is fought, not listed; the province boss's quest counts as a kill quest and is.
  std::shared_ptr<QuestAsset> shard = QuestCollection::Instance().WorldEventOfType(QuestType::WorldEvent_Assault);
  std::shared_ptr<QuestAsset> boss = QuestCollection::Instance().Get_WorldEvent_Boss();
  ASSERT_TRUE(shard && boss);
  shard->Begin();
  boss->Begin();
  auto explore = MakeQuest("Marsh Walk", QuestType::Explore_Vaviru, 5, {Reward(QuestReward::Camp, 0)});
  explore->Begin();
  auto timed = MakeQuest("Quick Errand", QuestType::Location_Random, 1, {Reward(QuestReward::Shrine, 0)});
  timed->_isLimitedTurns = true;
  timed->_turnLimit = 6;
  timed->Begin();
  for (int i = 0; i < 2; ++i) {
    EventGauntletTeamMoved e(true, false, 0);
    EventGauntletTeamMoved::Trigger(nullptr, &e);
  }
  for (int i = 0; i < 2; ++i) {
    EventGauntletTeamMoved e(true, true, 0);
    EventGauntletTeamMoved::Trigger(nullptr, &e);
  }
  // An abandoned quest's tracker line stays, reading FAILED.
  auto dropped = MakeQuest("Lost Errand", QuestType::Location_Random, 1, {});
  dropped->Begin();
  dropped->Abandon();
  ASSERT_TRUE(Bar()->QuestTracker()->LineOf(dropped.get()));
  EXPECT_EQ(Bar()->QuestTracker()->LineOf(dropped.get())->text(), Localizer::Get("FAILED"));
  log->Show();
  std::vector<std::string> titles;
  for (UIQuestEntry* l : log->Lines()) titles.push_back(l->_titleLbl->text());
  EXPECT_EQ(titles, (std::vector<std::string>{boss->Localized_Name(), "Marsh Walk", "Quick Errand"}));

  EXPECT_EQ(UIQuestLog::BodyFor(*explore), "Thin out the marsh's prowlers.\n\nExplored: 2 of 5");
  EXPECT_EQ(UIQuestLog::BodyFor(*timed),
            "Thin out the marsh's prowlers.\n" + Localizer::Get("QuestLog_TurnsLeft") + " 2")
      << "six turns, four moves";
  EXPECT_EQ(UIQuestLog::TitleFor(*shard),
            "<color=#FFCF5D>" + Localizer::Get("QuestLog_Shard") + " " + shard->Localized_Name());
  for (UIQuestEntry* l : log->Lines()) {
    if (l->Quest() == timed) {
      EXPECT_FALSE(l->_progressGroup->activeSelf()) << "a random location shows no bar";
    }
    if (l->Quest() == explore) {
      EXPECT_TRUE(l->_progressGroup->activeSelf());
      EXPECT_EQ(l->_progressText->text(), "2 / 5");
      EXPECT_FLOAT_EQ(l->_progressBar->fillAmount(), 0.4f);
    }
  }

  // A quest whose first reward is a follow-up shows the follow-up's own first reward.
  auto followUp = MakeQuest("Deeper Marsh", QuestType::Kill_Vaviru, 3, {Reward(QuestReward::Essence, 7)});
  RE link = Reward(QuestReward::Quest, 0);
  link._quest = AssetRef<QuestAsset>(followUp);
  EXPECT_EQ(GetQuestReward(link).Type(), QuestReward::Essence);
  EXPECT_EQ(GetQuestReward(link).Amount(), 7);

  // Claim is offered for a claimable quest but cannot be pressed in a battle.
  auto hunt = MakeQuest("Marsh Hunt", QuestType::Kill_Vaviru, 0, {Reward(QuestReward::Gold, 5)});
  hunt->Begin();
  EnemyDied(1);
  ASSERT_TRUE(hunt->CanClaim());
  scene.manager->InBattle = true;
  log->UpdateDisplay(hunt);
  EXPECT_TRUE(log->_claimBtn->gameObject()->activeSelf());
  EXPECT_FALSE(log->_claimBtn->interactable);
  log->OnClaimBtn_Clicked();
  EXPECT_FALSE(hunt->Completed()) << "no claim in a battle";
  scene.manager->InBattle = false;
  log->UpdateDisplay(hunt);
  EXPECT_TRUE(log->_claimBtn->interactable);
}

}  // namespace
}  // namespace quest_screens_test
