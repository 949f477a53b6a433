// The profile's achievements from the shipped catalogue: a behaviour counts through the game's own
// notices into the profile slot's database, is earned once at its goal (a hero-unlock one adds its
// hero and posts the toast whose tap opens the reward panel) and is not made again; a profile
// change drops the store; the catalogue's rules read the battle's sides, the difficulty and the
// Arena save; the achievements screen pages through the catalogue.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "board/hero_visual.h"
#include "campaign/achievements/achievement_answers.h"
#include "campaign/achievements/achievements.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/run_save.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/clear_all_event_subcribers.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/arena_save_game.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/save_game.h"
#include "persistence/sqlite_table.h"
#include "support/app_fixture.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/achievements/achievement_screens.h"
#include "ui/shell/message_box.h"

namespace achievements_test {
namespace {

using Achievements::BaseAchievement;
using Row = AchievementDB::AchievementEntry;

class AchievementsTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    // As the game's start-up does: a profile load lets the achievements count from its rows.
    achievement_answers::Install();
    Settings::GameMode = GameModeID::Gauntlet;
    Settings::CurrentSaveSlot = SaveGameSlot::One;
    Settings::SetShowTips(true);
  }
  void TearDown() override {
    ProfilesManager::DropSlotStores();
    ProfilesManager::Reset();
    FirstBattleFixture::TearDown();
  }

  // The manager with the shipped catalogue, live and its behaviours listening.
  AchievementManager* Live() {
    AchievementManager* m = UIAchievementToasts::CreateManager();
    for (int i = 0; i < 5 && !m->Live(); ++i) Frame();
    Frame();
    EXPECT_TRUE(m->Live());
    return m;
  }
  static std::shared_ptr<AchievementAsset> Asset(const std::string& script) {
    for (const auto& a : AchievementManager::Instance()->List())
      if (a->_script == script) return a;
    ADD_FAILURE() << "no achievement " << script;
    return std::make_shared<AchievementAsset>();
  }
  // The row as the current slot's database file holds it (none when absent).
  static std::optional<Row> Stored(const std::string& script) {
    db::Connection c(DatabaseManager::USER_DB());
    return c.FindByKey(Row::Map(), db::Value{Asset(script)->ID});
  }
  static int Count(const std::string& script) {
    std::optional<Row> row = Stored(script);
    return row ? row->Current : 0;
  }
  // The behaviour that serves the achievement now, or null.
  static BaseAchievement* Behaviour(const std::string& script) {
    for (BaseAchievement* b :
         AchievementManager::Instance()->gameObject()->GetComponentsInChildren<BaseAchievement>(true))
      if (!b->destroying() && b->Asset && b->Asset->_script == script) return b;
    return nullptr;
  }
  template <class E, class... A>
  static void Raise(A&&... args) {
    E e(std::forward<A>(args)...);
    E::Trigger(nullptr, &e);
  }
  // The hero in the lane plays as a copy of its asset changed by `change`.
  static HeroVisual* Playing(HeroVisual* hero, const std::function<void(HeroAsset&)>& change) {
    auto copy = std::make_shared<HeroAsset>(*hero->heroAsset);
    change(*copy);
    hero->heroAsset = copy;
    return hero;
  }
  static void Died(HeroVisual* hero) { Raise<EventHeroDied>(hero, 0, EventHeroDied::Death::Killed); }
  static UIToaster* Toaster() {
    return GameManager::Instance ? GameManager::Instance->gameObject()->GetComponentInChildren<UIToaster>(true)
                                 : nullptr;
  }
  static std::vector<UIAchievementReward*> OpenPanels() {
    std::vector<UIAchievementReward*> out;
    for (UIAchievementReward* r : engine::GameObject::FindObjectsOfType<UIAchievementReward>())
      if (!r->_template && !r->destroying()) out.push_back(r);
    return out;
  }
};

// The trainer's gold counts towards Maverick through the real notice and lands in the slot's file
// after every change; the goal earns it once: Maverick joins the roster, one toast announces it,
// later gold changes nothing, and the next refresh makes no behaviour for it. A tap on the toast
// opens the reward panel with the hero's picture.
TEST_F(AchievementsTest, GoldCountsIntoTheSlotFileAndTheGoalEarnsOnceWithItsHeroAndToast) {
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.root && GameManager::Instance);
  AchievementManager* manager = Live();
  ASSERT_EQ(manager->List().size(), 75u);
  auto maverick = HeroCollection::Instance().FromName("Maverick");
  ASSERT_TRUE(maverick);
  ASSERT_FALSE(HeroCollection::Instance().Unlocked(*maverick));
  ASSERT_EQ(Asset("MaverickDiscovered")->Max(), 1000);
  // Toasts show with the tips setting, which is off for scripted battles.
  Settings::SetShowTips(true);

  Raise<EventGoldSpent>(400, GoldSpentLocation::Trainer);
  Raise<EventGoldSpent>(300, GoldSpentLocation::Forge);
  ASSERT_TRUE(Stored("MaverickDiscovered"));
  EXPECT_EQ(Stored("MaverickDiscovered")->Current, 400);
  EXPECT_FALSE(Stored("MaverickDiscovered")->Earned);
  EXPECT_EQ(Count("ThoramDiscovered"), 300) << "the forge's gold is Thoram's";
  EXPECT_FLOAT_EQ(Asset("MaverickDiscovered")->Progress(), 0.4f);
  EXPECT_FALSE(Toaster() && Toaster()->Count() > 0);

  Raise<EventGoldSpent>(700, GoldSpentLocation::Trainer);
  EXPECT_EQ(Stored("MaverickDiscovered")->Current, 1100) << "the count is kept as it is, past the goal";
  EXPECT_TRUE(Stored("MaverickDiscovered")->Earned);
  EXPECT_TRUE(HeroCollection::Instance().Unlocked(*maverick));
  ASSERT_TRUE(Toaster());
  ASSERT_EQ(Toaster()->Count(), 1);
  UIToast* toast = Toaster()->GetComponentInChildren<UIToast>();
  ASSERT_TRUE(toast && toast->Label);
  EXPECT_EQ(toast->Label->text(), "Maverick Discovered Completed");
  EXPECT_EQ(toast->TipType, TipType::Achievement);

  Raise<EventGoldSpent>(500, GoldSpentLocation::Trainer);
  EXPECT_EQ(Stored("MaverickDiscovered")->Current, 1100);
  EXPECT_EQ(Toaster()->Count(), 1);

  manager->Refresh();
  Frame();
  EXPECT_FALSE(Behaviour("MaverickDiscovered")) << "an earned achievement has no behaviour";
  ASSERT_TRUE(Behaviour("ThoramDiscovered"));
  Raise<EventGoldSpent>(50, GoldSpentLocation::Forge);
  EXPECT_EQ(Count("ThoramDiscovered"), 350) << "the new behaviour counts on from the row, once";

  toast->OnToastBtn_Clicked();
  Frame();
  std::vector<UIAchievementReward*> panels = OpenPanels();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_TRUE(panels[0]->_isHero);
  EXPECT_TRUE(panels[0]->_imageHeroReward->gameObject()->activeSelf());
  EXPECT_FALSE(panels[0]->_imageReward->gameObject()->activeSelf());
  EXPECT_EQ(panels[0]->_progress._progressAmount->text(), "Completed");
}

// A hero slate that asks for an achievement (the gold frame asks for the account's mastery) is owned
// once the profile has earned it, as the game's stores answer it.
TEST_F(AchievementsTest, ASlateThatAsksForAnAchievementIsOwnedOnceItIsEarned) {
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.root);
  Live();
  auto gold = engine::Resources::Load<HeroSlateSkinAsset>("Heroes/Slates/Gold Frame");
  ASSERT_TRUE(gold);
  EXPECT_FALSE(gold->Owned());
  Asset("AccountMastery")->Unlock();
  EXPECT_TRUE(gold->Owned());
}

// Set, Increase and Unlock on one row: a lower amount lowers the count, Increase(0) at the goal
// earns it, and an unlocked achievement's running behaviour no longer changes its row.
TEST_F(AchievementsTest, SetLowersIncreaseZeroEarnsAndUnlockStopsTheBehaviour) {
  Live();
  BaseAchievement* camp = Behaviour("Under_the_Stars");
  ASSERT_TRUE(camp);
  camp->Set(30);
  EXPECT_TRUE(Stored("Under_the_Stars")->Earned) << "an amount at the goal earns at once";
  BaseAchievement* inn = Behaviour("SleepyTime");
  ASSERT_TRUE(inn);
  inn->Set(10);
  inn->Set(4);
  EXPECT_EQ(Count("SleepyTime"), 4);
  EXPECT_FLOAT_EQ(Asset("SleepyTime")->Progress(), 4.0f / Asset("SleepyTime")->Max());
  BaseAchievement* outpost = Behaviour("MinionCommander");
  ASSERT_TRUE(outpost);
  AchievementDB::Instance().Update(Row{Asset("MinionCommander")->ID, Asset("MinionCommander")->Max(), false});
  outpost->Increase(0);
  EXPECT_TRUE(Stored("MinionCommander")->Earned) << "Increase(0) on a row at its goal earns it";

  Asset("FancyGear")->Unlock();
  EXPECT_EQ(Count("FancyGear"), Asset("FancyGear")->Max());
  EXPECT_TRUE(Stored("FancyGear")->Earned);
  Raise<EventForgeItemPurchased>(nullptr);
  EXPECT_EQ(Count("FancyGear"), Asset("FancyGear")->Max());
}

// A profile change drops the store: the next refresh makes behaviours for what the new slot has
// not earned and counts from its rows; the first slot's rows are where they were.
TEST_F(AchievementsTest, AProfileChangeDropsTheStoreAndCountsFromTheNewSlot) {
  Live();
  for (int i = 0; i < 3; ++i) Raise<EventCampUsed>(EventCampUsed::Option::HealTeam);
  Asset("PotionMaster")->Unlock();
  ASSERT_EQ(Count("Under_the_Stars"), 3);

  ProfilesManager::LoadProfile(ProfileSlotID::Two);
  Frame();
  EXPECT_EQ(Count("Under_the_Stars"), 0) << "slot Two's file has its own rows";
  EXPECT_TRUE(Behaviour("PotionMaster")) << "not earned in slot Two";
  Raise<EventCampUsed>(EventCampUsed::Option::HealTeam);
  EXPECT_EQ(Count("Under_the_Stars"), 1);

  ProfilesManager::LoadProfile(ProfileSlotID::One);
  Frame();
  EXPECT_FALSE(Behaviour("PotionMaster"));
  Raise<EventCampUsed>(EventCampUsed::Option::HealTeam);
  EXPECT_EQ(Count("Under_the_Stars"), 4);
}

// A slot file that cannot be opened (a folder stands in its place) is said once for all the rows
// the manager reads, and tried again only after a save, which says it once more; the counts go
// on in memory, and reach the file once it opens.
TEST_F(AchievementsTest, AFileThatCannotBeOpenedIsSaidOnceUntilASaveTriesItAgain) {
  ProfilesManager::LoadProfile(ProfileSlotID::One);
  const std::string file = DatabaseManager::USER_DB();
  ProfilesManager::DropSlotStores();
  DatabaseManager::DropKeptConnection();
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  logs.clear();
  AchievementManager* m = Live();
  ASSERT_GT(m->List().size(), 10u);
  for (int i = 0; i < 3; ++i) Raise<EventCampUsed>(EventCampUsed::Option::HealTeam);
  const std::string said = "the achievement progress: ";
  EXPECT_EQ(Logged(engine::LogType::Error, said), 1) << "one line, not one a row";

  EXPECT_FALSE(RunSave::SaveCampaign(false));
  logs.clear();
  Raise<EventCampUsed>(EventCampUsed::Option::HealTeam);
  Raise<EventCampUsed>(EventCampUsed::Option::HealTeam);
  EXPECT_EQ(Logged(engine::LogType::Error, said), 1) << "tried again after the save, and said once more";

  std::filesystem::remove(file);
  EXPECT_TRUE(RunSave::SaveCampaign(false));
  Raise<EventCampUsed>(EventCampUsed::Option::HealTeam);
  EXPECT_GE(Count("Under_the_Stars"), 1) << "the file takes the rows once it opens";
}

// The title scene's sweep of the event channels remakes the behaviours, which count on; a second
// manager (the title scene's next load) gives way to the live one, which keeps its behaviours.
TEST_F(AchievementsTest, TheTitleSweepRemakesTheBehavioursAndASecondManagerGivesWay) {
  AchievementManager* first = Live();
  Raise<EventCampUsed>(EventCampUsed::Option::HealTeam);
  ClearAllEventSubcribers::Execute();
  Frame();
  Raise<EventCampUsed>(EventCampUsed::Option::HealTeam);
  EXPECT_EQ(Count("Under_the_Stars"), 2) << "the behaviours made after the sweep hear the notices";

  engine::Ref<AchievementManager> second = AchievementManager::Create();
  Frames(2);
  EXPECT_FALSE(second);
  EXPECT_EQ(AchievementManager::Instance(), first);
  EXPECT_TRUE(Behaviour("Under_the_Stars"));
  Raise<EventCampUsed>(EventCampUsed::Option::HealTeam);
  EXPECT_EQ(Count("Under_the_Stars"), 3);
}

// The hero notices' rules on the battle's sides: the side, the asset's name, province and id, the
// difficulty and the Arena mode decide which achievements a death advances.
TEST_F(AchievementsTest, AHeroDeathAdvancesWhatItsSideNameDifficultyAndModeSay) {
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.root);
  Live();
  // clang-format off
  struct Case {
    const char* what;
    bool enemy;
    std::function<void(HeroAsset&)> asset;
    GameDifficulty difficulty;
    GameModeID mode;
    std::vector<std::pair<const char*, int>> counts;  // what each achievement gains
  } cases[] = {
      {"Vekor at Normal", true, [](HeroAsset& h) { h.name = "Vekor the Last"; }, GameDifficulty::Normal,
       GameModeID::Gauntlet, {{"NormalCompleted", 1}, {"HardCompleted", 0}, {"MozebusDiscovered", 1}}},
      {"Vekor at Casual", true, [](HeroAsset& h) { h.name = "Vekor"; }, GameDifficulty::Casual, GameModeID::Gauntlet,
       {{"NormalCompleted", 0}, {"MozebusDiscovered", 1}}},
      {"Vekor at Nightmare", true, [](HeroAsset& h) { h.name = "Vekor"; }, GameDifficulty::Nightmare,
       GameModeID::Gauntlet, {{"ApexCompleted", 0}, {"MythicCompleted", 0}, {"MozebusDiscovered", 1}}},
      {"a local hero named Vekor", false, [](HeroAsset& h) { h.name = "Vekor"; }, GameDifficulty::Normal,
       GameModeID::Gauntlet, {{"NormalCompleted", 0}, {"MozebusDiscovered", 0}}},
      {"a Vaviru enemy", true, [](HeroAsset& h) { h.Province = ::Province::Vaviru; }, GameDifficulty::Normal,
       GameModeID::Gauntlet, {{"TaraDiscovered", 1}, {"CelesteDiscovered", 0}}},
      {"Hemlock in the Arena", true, [](HeroAsset& h) { h.ID = "176028f8-99c5-487e-8f14-8296a055584d"; },
       GameDifficulty::Normal, GameModeID::Arena, {{"HemlockSlayer", 1}, {"OgarSlayer", 0}}},
      {"Hemlock outside the Arena", true, [](HeroAsset& h) { h.ID = "176028f8-99c5-487e-8f14-8296a055584d"; },
       GameDifficulty::Normal, GameModeID::Gauntlet, {{"HemlockSlayer", 0}}},
      {"Noctus, exactly", true, [](HeroAsset& h) { h.name = "Noctus"; }, GameDifficulty::Normal, GameModeID::Gauntlet,
       {{"LazaarDiscovered", 1}}},
      {"noctus, in lower case", true, [](HeroAsset& h) { h.name = "noctus"; }, GameDifficulty::Normal,
       GameModeID::Gauntlet, {{"LazaarDiscovered", 0}}},
  };
  // clang-format on
  AchievementManager* manager = AchievementManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case from unearned rows at 0, with the hero's own asset changed.
    for (const auto& [script, gain] : c.counts) AchievementDB::Instance().Update(Row{Asset(script)->ID, 0, false});
    manager->Refresh();
    Frame();
    Settings::Difficulty = c.difficulty;
    Settings::GameMode = c.mode;
    HeroVisual* hero = (c.enemy ? scene.enemy : scene.local).hero[0];
    const std::shared_ptr<HeroAsset> own = hero->heroAsset;
    Died(Playing(hero, c.asset));
    hero->heroAsset = own;
    for (const auto& [script, gain] : c.counts) EXPECT_EQ(Count(script), gain) << script;
  }
}

// Kills in one turn: the window opens with the local side's turn (the enemy's turn does not reset
// it), the second and third kill each earn their step once; the Arena's hazard battles count from
// the third of the run, kept on the Arena save, and nothing outside the Arena.
TEST_F(AchievementsTest, KillsOfOneTurnAndArenaTalliesCountFromTheirThreshold) {
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.root);
  Live();
  HeroVisual* enemy = scene.enemy.hero[0];
  Raise<EventTurnStarted>(scene.local.player);
  for (int i = 0; i < 2; ++i) Died(enemy);
  Raise<EventTurnStarted>(scene.enemy.player);
  for (int i = 0; i < 2; ++i) Died(enemy);
  EXPECT_EQ(Count("TwoBirdsWithOneStone"), 1);
  EXPECT_EQ(Count("ThreeBirdsWithOneStone"), 1) << "the enemy's turn is inside the same window";
  Raise<EventTurnStarted>(scene.local.player);
  for (int i = 0; i < 2; ++i) Died(enemy);
  EXPECT_EQ(Count("TwoBirdsWithOneStone"), 2);
  Died(scene.local.hero[0]);
  EXPECT_EQ(Count("ThreeBirdsWithOneStone"), 1) << "a local hero's death is no kill";

  for (int i = 0; i < 2; ++i) Raise<EventBattle_HazardBattle>();
  EXPECT_EQ(Count("HazardousArena"), 0) << "outside the Arena";
  Settings::GameMode = GameModeID::Arena;
  for (int i = 0; i < 4; ++i) Raise<EventBattle_HazardBattle>();
  EXPECT_EQ(Count("HazardousArena"), 2) << "the third and fourth hazard battles of the run";
  EXPECT_EQ(ArenaSaveGame::Get(SaveGameSlot::One)->Entry().HazardBattles, 4);
  Raise<EventGoldSpent>(80, GoldSpentLocation::Quartermaster);
  EXPECT_EQ(Count("BigSpender"), 80);
  EXPECT_EQ(ArenaSaveGame::Get(SaveGameSlot::One)->Entry().GoldSpentAtQuartermaster, 80);
}

// The counts read from the profile: a province's mastery in whole percent at start and on each
// change of its experience (another province's change leaves it); a hero's level from the roster
// at start and from its level-up notice.
TEST_F(AchievementsTest, ProvinceMasteryAndHeroLevelAreSetFromTheProfile) {
  ASSERT_TRUE(Profile::Current());
  Profile::Current()->SetXP_Province(::Province::Vaviru, 5000);
  Live();
  EXPECT_EQ(Count("VaviruTraveler"), 25);
  Profile::Current()->AddXP_Province(::Province::Uzir, 3000);
  EXPECT_EQ(Count("VaviruTraveler"), 25);
  EXPECT_EQ(Count("UzirTraveler"), 15);
  Profile::Current()->AddXP_Province(::Province::Vaviru, 5100);
  EXPECT_EQ(Count("VaviruTraveler"), 50) << "50.5 percent goes to the even neighbour";

  auto tara = HeroCollection::Instance().FromName("Tara");
  ASSERT_TRUE(tara);
  Raise<EventHeroLeveledUp>(tara.get(), HERO_LEVEL::Level_7);
  EXPECT_EQ(Count("TaraHeroMastery"), 7);
  EXPECT_EQ(Count("LeonHeroMastery"), 1) << "Leon's row holds his own level from the start";
}

// The screen pages nine tiles at a time with arrows that wrap; a tile shows the stored progress
// (the bar and "{0}/{1}", or the completed text without a bar); without a manager the list is
// empty and the label reads "1 / 0". Ten achievements make two pages, the second with one tile.
TEST_F(AchievementsTest, TheScreenPagesNineATimeAndShowsTheStoredProgress) {
  auto build = [] {
    engine::GameObject* root = engine::GameObject::Create("Screen");
    screen::MakeScreenCanvas(root, 0);
    return UIAchievements::Build(root->transform())->GetComponent<UIAchievements>();
  };
  UIAchievements* empty = build();
  Frame();
  EXPECT_TRUE(empty->_entries.empty());
  EXPECT_EQ(empty->_pagesLbl->text(), "1 / 0");
  empty->OnRight_Clicked();
  empty->OnLeft_Clicked();
  EXPECT_EQ(empty->_pagesLbl->text(), "1 / 0");
  engine::Destroy(empty->transform()->parent()->gameObject());

  AchievementManager* manager = Live();
  std::shared_ptr<AchievementAsset> maverick = Asset("MaverickDiscovered");
  manager->_entries.resize(9);
  manager->_entries.push_back(maverick);
  manager->_entries[0]->Unlock();
  Raise<EventGoldSpent>(250, GoldSpentLocation::Trainer);
  UIAchievements* s = build();
  Frame();
  ASSERT_EQ(s->_entries.size(), 9u);
  EXPECT_EQ(s->_pagesLbl->text(), "1 / 2");
  UIAchievementEntry* first = s->_entries[0].get();
  EXPECT_EQ(first->_progress._progressAmount->text(), "Completed");
  EXPECT_FALSE(first->_progress._progressFill->transform()->parent()->gameObject()->activeSelf());

  s->OnLeft_Clicked();
  EXPECT_EQ(s->_pagesLbl->text(), "2 / 2") << "left from the first page wraps to the last";
  int shown = 0;
  for (const auto& e : s->_entries) shown += e->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  UIAchievementEntry* tenth = s->_entries[0].get();
  EXPECT_EQ(tenth->_progress._progressAmount->text(), "250/1000");
  EXPECT_FLOAT_EQ(tenth->_progress._progressFill->fillAmount(), 0.25f);
  EXPECT_TRUE(tenth->_progress._progressFill->transform()->parent()->gameObject()->activeSelf());
  s->OnRight_Clicked();
  EXPECT_EQ(s->_pagesLbl->text(), "1 / 2") << "right from the last page wraps to the first";

  // A tile opens a panel; each panel's back closes only itself.
  first->OnClicked();
  s->_entries[1]->OnClicked();
  Frame();
  ASSERT_EQ(OpenPanels().size(), 2u);
  OpenPanels()[0]->OnBack_Clicked();
  Frame();
  EXPECT_EQ(OpenPanels().size(), 1u);
}

// The catalogue's content: a goal below 1 and a missing ID are reported with their file and field
// (the goal stays 1; the ID is made, so such progress is lost with the run), an entry that is no
// achievement is left out and counted, and a missing catalogue is said once.
class AchievementContentTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    content = test_support::FreshContentDir("shardlane_achievement_content");
    OpenLoggedApp("shardlane_achievements", test_support::ContentAppOptions(content));
    RegisterFoundationAssetTypes();
    RegisterAchievementAssetType();
  }
  void TearDown() override {
    CloseApp();
    std::filesystem::remove_all(content);
  }
  void Write(const std::string& path, const std::string& json) {
    test_support::WriteContentFile(content, path + ".json", json);
  }
  std::filesystem::path content;
};

TEST_F(AchievementContentTest, ABadGoalOrMissingIdIsReportedAndWhatIsNoAchievementIsLeftOut) {
  AchievementManager::Create();
  EXPECT_EQ(Logged(engine::LogType::Error, "no achievement catalogue at \"Achievement Collection\""), 1);

  Write("Achievements/Good",
        R"({"type": "AchievementAsset", "ID": "a-1", "_name": "Good", "_goal": 3, "_script": "SleepyTime"})");
  Write("Achievements/Bad", R"({"type": "AchievementAsset", "_name": "Bad", "_goal": 0, "_script": "NoSuchClass"})");
  Write("Achievements/Other", R"({"type": "CollectionAsset", "Starters": []})");
  Write("Achievement Collection",
        R"({"type": "CollectionAsset", "Starters": ["Achievements/Good", "Achievements/Bad", "Achievements/Other"]})");
  AchievementManager* manager = AchievementManager::Create();
  ASSERT_EQ(manager->_entries.size(), 2u);
  EXPECT_EQ(manager->_entries[0]->Max(), 3);
  const std::shared_ptr<AchievementAsset>& bad = manager->_entries[1];
  EXPECT_EQ(bad->Max(), 1);
  EXPECT_EQ(bad->ID.size(), 36u) << "a made GUID";
  const std::string file = (content / "content" / "Achievements" / "Bad.json").string();
  EXPECT_EQ(Logged(engine::LogType::Error, file + ": _goal"), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "its progress is not found again next time"), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "1 entries of \"Achievement Collection\" are no achievements"), 1);
  EXPECT_FALSE(Achievements::AchievementRegistry::Contains("Achievements.NoSuchClass"));
  EXPECT_EQ(Achievements::AchievementRegistry::Names().size(), 75u);
}

}  // namespace
}  // namespace achievements_test
