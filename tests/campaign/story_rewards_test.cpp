// What a story's outcome gives, through the story encounter on the run's map: the success rules a
// choice's roll script names (gold held or paid, the battle's gold, the fallback of a chase, the
// sword that gets looser with every pull), the run's values an entry changes, the map and popups an
// entry leads to, the battles a story stages and the enemy mutation it sends into that battle.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/team_effects.h"
#include "campaign/items/inventory.h"
#include "campaign/map/shard_battle_rewards.h"
#include "campaign/map/story_rewards.h"
#include "campaign/map/world_events.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/world_map_support.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "status/random_enemy_mutations.h"
#include "support/modifier_bar_icons.h"
#include "ui/popups/battle_popup.h"
#include "ui/popups/camp_popup.h"
#include "ui/popups/event_popup.h"
#include "ui/rewards/shard_picker.h"

namespace story_rewards_test {
namespace {

using Cmd = KeyboardShortcuts::Commands;
using R = GauntletStory::RewardType;
using T = GauntletNodeType;
using Entry = GauntletStory::RewardEntry;

Entry Kind(R kind, float amount = 1, std::string script = {}) {
  Entry e;
  e._reward = kind;
  e._amount = amount;
  e._customScript = std::move(script);
  return e;
}

GauntletStory::Choice MakeChoice(float chance, std::vector<Entry> success, std::vector<Entry> failure = {},
                                 std::string roll = {}) {
  GauntletStory::Choice c;
  c.Text = "Try";
  c.SuccessPercent = chance;
  c.UseWheel = false;
  c._customRollScript = std::move(roll);
  c._success.Text = "It worked.";
  c._success.Rewards = std::move(success);
  c._failure.Text = "It failed.";
  c._failure.Rewards = std::move(failure);
  return c;
}

std::shared_ptr<GauntletStory> StoryOf(std::vector<GauntletStory::Choice> choices) {
  auto story = std::make_shared<GauntletStory>();
  story->Title = "A Story";
  story->EncounterStory = "Something happens.";
  story->Choices = std::move(choices);
  return story;
}

class StoryRewardsTest : public world_map_support::RunSceneFixture {
 protected:
  void StartOnMap() {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  UIGauntletEventPopup* Show(const std::shared_ptr<GauntletStory>& story) {
    UIGauntletEventPopup* popup = UIGauntletEventPopup::Build(run.popups->transform(), "TestEventPopup");
    popup->Story = story;
    run.popups->QueueExistingPopup(popup);
    Frame();
    return popup;
  }
  // Tells the story, takes its first choice and leaves; true when the popup on show afterwards is
  // not the encounter.
  void Take(const std::shared_ptr<GauntletStory>& story, int choice = 0) {
    UIGauntletEventPopup* popup = Show(story);
    popup->OnChoice_Clicked(choice);
    Frame();
  }
  void Leave() {
    if (auto* popup = dynamic_cast<UIGauntletEventPopup*>(Popup())) popup->KeyboardCommand(Cmd::Continue);
    Frame();
  }
};

// Each roll script by its rule: what it needs, what it pays, and whether it rolls at all (a
// chance of 0 never succeeds by the roll, 1.5 always does).
TEST_F(StoryRewardsTest, RollScriptsDecideByTheirOwnRules) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  const struct Case {
    const char* script;
    int gold, battleGold;
    float chance;
    bool success;
    int goldAfter, battleGoldAfter;
  } cases[] = {
      {"StoryGold150Roll", 150, 0, 0, true, 150, 0},       {"StoryGold150Roll", 149, 0, 1.5f, false, 149, 0},
      {"StoryGold300Roll", 300, 0, 0, true, 300, 0},       {"TreasureHuntRoll", 119, 0, 1.5f, false, 119, 0},
      {"TreasureHuntRoll", 120, 0, 0, true, 0, 0},         {"SpriteLootRoll", 500, 0, 0, false, 500, 0},
      {"SpriteLootRoll", 500, 0, 1.5f, true, 700, 0},      {"SpriteLootRoll", 199, 0, 1.5f, false, 199, 0},
      {"StorySpriteLootRoll", 0, 99, 1.5f, false, 0, 99},  {"StorySpriteLootRoll", 0, 100, 1.5f, true, 0, 100},
      {"WatchfulEagleEyeRoll", 0, 100, 0, false, 0, 0},    {"WatchfulEagleEyeRoll", 0, 150, 1.5f, true, 0, 50},
      {"WatchfulEagleEyeRoll", 0, 99, 1.5f, false, 0, 99}, {"NoSuchRoll", 0, 0, 1.5f, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " at " + std::to_string(c.gold) + " gold, chance " + std::to_string(c.chance));
    g->SetTotalGold(c.gold);
    g->BattleGold = c.battleGold;
    auto story = StoryOf({MakeChoice(c.chance, {}, {}, c.script)});
    EXPECT_EQ(StoryRewards::RollSuccess(*story, story->Choices[0]), c.success);
    EXPECT_EQ(g->TotalGold(), c.goldAfter);
    EXPECT_EQ(g->BattleGold, c.battleGoldAfter);
  }
  EXPECT_EQ(Logged(engine::LogType::Log, "Script not found! - NoSuchRoll"), 1);
}

// The chase falls back on the first choice's roll when its own draw fails; the first choice
// rolling the chase itself falls back on its plain chance.
TEST_F(StoryRewardsTest, TheChaseFallsBackOnTheFirstChoice) {
  StartOnMap();
  for (float first : {0.0f, 1.5f}) {
    auto story = StoryOf({MakeChoice(first, {}), MakeChoice(-1, {}, {}, "TheChaseRoll")});
    EXPECT_EQ(StoryRewards::RollSuccess(*story, story->Choices[1]), first > 1) << "first choice at " << first;
    auto self = StoryOf({MakeChoice(first - 1, {}, {}, "TheChaseRoll")});
    EXPECT_EQ(StoryRewards::RollSuccess(*self, self->Choices[0]), first > 1) << "the chase as the first choice";
  }
}

// The second chance: a failed draw falls back on the first choice's own roll, so a draw at 0
// gives exactly that roll and 0.5 over a first choice of 0.5 succeeds three times in four. The
// first choice rolling it itself takes its plain chance once more.
TEST_F(StoryRewardsTest, AlmostTooQuietFallsBackOnTheFirstChoicesRoll) {
  StartOnMap();
  const struct Case {
    float first, own;
    bool success;
  } cases[] = {{0, 0, false}, {1.5f, 0, true}, {0, 1.5f, true}, {-1, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.own));
    auto story = StoryOf({MakeChoice(c.first, {}), MakeChoice(c.own, {}, {}, "AlmostTooQuietRoll")});
    EXPECT_EQ(StoryRewards::RollSuccess(*story, story->Choices[1]), c.success);
    auto self = StoryOf({MakeChoice(c.own, {}, {}, "AlmostTooQuietRoll")});
    EXPECT_EQ(StoryRewards::RollSuccess(*self, self->Choices[0]), c.own > 1) << "the first choice rolling it itself";
  }
  // The first choice's script counts too: its gold roll decides the second chance.
  scene.gauntlet->SetTotalGold(200);
  auto scripted = StoryOf({MakeChoice(0, {}, {}, "StoryGold200Roll"), MakeChoice(0, {}, {}, "AlmostTooQuietRoll")});
  EXPECT_TRUE(StoryRewards::RollSuccess(*scripted, scripted->Choices[1]));

  auto story = StoryOf({MakeChoice(0.5f, {}), MakeChoice(0.5f, {}, {}, "AlmostTooQuietRoll")});
  int wins = 0;
  constexpr int DRAWS = 4000;
  for (int i = 0; i < DRAWS; ++i) wins += StoryRewards::RollSuccess(*story, story->Choices[1]) ? 1 : 0;
  EXPECT_NEAR(static_cast<float>(wins) / DRAWS, 0.75f, 0.04f);
}

// The story encounters that turn into a custom battle: the named choice's failure as the story
// wrote it (not its localized key) with Continue, the battle of the named extra object, and the
// custom battle's popup next; an extra object that is no battle still leads to a battle popup.
TEST_F(StoryRewardsTest, CustomBattleScriptsStageTheirExtraObjectsBattle) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  auto toll = engine::Resources::Load<GauntletStory>("Gauntlet/Stories/Bandit Toll");
  ASSERT_TRUE(toll && toll->ExtraData() && !toll->ExtraData()->Objects.empty());
  const AssetRef<engine::Asset> battle = toll->ExtraData()->Objects[0];
  auto wave = std::dynamic_pointer_cast<GauntletWave>(battle.get());
  ASSERT_TRUE(wave);
  const struct Case {
    const char* script;
    size_t object;  // the extra object holding the battle
    bool aWave;
    const char* text;
  } cases[] = {
      {"DeepCaveRewardA", 0, true, "The first way caves in."},
      {"DeepCaveRewardB", 1, true, "The second way caves in."},
      {"AlmostTooQuietEncounter", 0, true, "The first way caves in."},
      {"DeepCaveRewardB", 1, false, "The second way caves in."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + (c.aWave ? "" : " without a battle"));
    // The first choice is taken either way: the text shown is the script's choice's.
    auto story = StoryOf({MakeChoice(1.5f, {Kind(R::None, 0, c.script)}), MakeChoice(1, {})});
    story->Choices[0]._failure.Text = "The first way caves in.";
    story->Choices[1]._failure.Text = "The second way caves in.";
    story->Choices[1]._failure._textKey = "Phase";
    story->Choices[0]._failure._textKey = "Phase";
    auto extra = std::make_shared<ExtraDataAsset>();
    extra->Objects.resize(2);
    if (c.aWave) extra->Objects[c.object] = battle;
    story->_extraData = extra;
    g->SetSpecificBattle(nullptr, false);
    UIGauntletEventPopup* popup = Show(story);
    popup->OnChoice_Clicked(0);
    Frame();
    EXPECT_EQ(popup->_bodyText->text(), c.text);
    EXPECT_TRUE(popup->LeaveButton->gameObject()->activeSelf());
    if (c.aWave) {
      EXPECT_EQ(g->GetCurrentBattle(), wave);
    }
    ASSERT_TRUE(run.popups->GetNextInQueue());
    EXPECT_EQ(run.popups->GetNextInQueue()->Kind, T::CustomMonster);
    popup->KeyboardCommand(Cmd::Continue);
    ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletBattlePopup*>(Popup()) != nullptr; }));
    if (c.aWave) {
      EXPECT_EQ(g->GetCurrentBattle(), wave) << "the battle popup keeps the story's battle";
    }
    Popup()->Close();
    ASSERT_TRUE(Until([&] { return !Popup(); }));
  }
}

// The sword in the stone through the encounter: a failed pull raises both choices' chances by a
// fifth and tells the same story again; the second telling carries the raised chances.
TEST_F(StoryRewardsTest, AFailedPullTellsTheSwordStoryAgainWithBetterChances) {
  StartOnMap();
  auto story = StoryOf(
      {MakeChoice(-0.5f, {}, {Kind(R::None, 0, "SwordandStoneReroll")}, "SwordandStoneReward"), MakeChoice(0.1f, {})});
  UIGauntletEventPopup* first = Show(story);
  first->OnChoice_Clicked(0);
  Frame();
  EXPECT_FLOAT_EQ(story->Choices[0].SuccessPercent, -0.3f);
  EXPECT_FLOAT_EQ(story->Choices[1].SuccessPercent, 0.3f);
  first->KeyboardCommand(Cmd::Continue);
  ASSERT_TRUE(Until([&] { return Popup() && Popup() != first; }));
  auto* again = dynamic_cast<UIGauntletEventPopup*>(Popup());
  ASSERT_TRUE(again && again->Story);
  EXPECT_EQ(again->Story->Title, story->Title);
  EXPECT_FLOAT_EQ(again->Story->Choices[1].SuccessPercent, 0.3f);
  again->OnChoice_Clicked(0);
  Frame();
  EXPECT_FLOAT_EQ(again->Story->Choices[0].SuccessPercent, -0.1f) << "two failures: 0.4 in all";
}

// The run's values an outcome changes, each by its kind's rule for the amount.
// The squad's consumables owned.
int Consumables(const GameManager_Gauntlet* g) {
  const UIGauntletInventory* inventory = UIGauntletInventory::Of(g);
  return inventory ? static_cast<int>(inventory->BackpackConsumables().size()) : -100;
}

TEST_F(StoryRewardsTest, AnOutcomeChangesTheRunsValuesByItsKinds) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  g->TeamEffects->RemoveAllCurses();
  g->TeamEffects->RemoveAllBlessings();
  const struct Case {
    const char* name;
    Entry entry;
    std::function<int()> value;
    int change;
  } cases[] = {
      {"hearts up", Kind(R::AddHearts, 1.9f), [g] { return static_cast<int>(g->Hearts()); }, 1},
      {"hearts down", Kind(R::RemoveHearts, 2), [g] { return static_cast<int>(g->Hearts()); }, -2},
      {"turns truncate", Kind(R::Turns, 2.9f), [g] { return g->Turns(); }, 2},
      {"threat rounds halves to even", Kind(R::AddCorruption, 2.5f), [g] { return g->Turns(); }, 2},
      {"threat down", Kind(R::RemoveCorruption, 1), [g] { return g->Turns(); }, -1},
      {"essence", Kind(R::AddEssence, 2), [g] { return g->Fragments(); }, 2},
      {"essence down", Kind(R::RemoveEssence, 1), [g] { return g->Fragments(); }, -1},
      {"a curse of three whatever the amount", Kind(R::NoxiousCurse, 10),
       [g] { return g->TeamEffects->Count(CurseID::Noxious_Curse); }, 3},
      {"the enemy's power by the amount", Kind(R::PowerBonusEnemy, 2),
       [g] { return g->TeamEffects->Count(CurseID::EnemyPower); }, 2},
      {"fortitude", Kind(R::BlessingOfFortitude, 1),
       [g] { return g->TeamEffects->Count(BlessingID::Blessing_Of_Fortitude); }, 3},
      {"curses lifted", Kind(R::RemoveCurses, 1), [g] { return g->TeamEffects->Count(CurseID::Noxious_Curse); }, -3},
      {"consumables gained, truncated", Kind(R::Consumable, 2.9f), [g] { return Consumables(g); }, 2},
      {"an equipped consumable lost", Kind(R::Consumable, -1), [g] { return Consumables(g); }, -1},
  };
  g->SetHearts(3);
  g->UseTurn(5, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = c.value();
    Take(StoryOf({MakeChoice(1, {c.entry})}));
    EXPECT_EQ(c.value() - before, c.change);
    Leave();
    ASSERT_TRUE(Until([&] { return !Popup(); }));
  }

  // Health: a loss leaves each hero at 1 at least; a gain heals.
  std::vector<HeroVisual*> heroes = g->AllyHeroes();
  heroes[0]->SetHealth(5);
  Take(StoryOf({MakeChoice(1, {Kind(R::RemoveHealth, 8)})}));
  EXPECT_EQ(heroes[0]->Health(), 1);
  EXPECT_EQ(heroes[1]->Health(), heroes[1]->MaxHealth() - 8);
  Leave();
  Take(StoryOf({MakeChoice(1, {Kind(R::AddHealth, 3)})}));
  EXPECT_EQ(heroes[0]->Health(), 4);
  Leave();

  // A random blessing is recorded on its entry for the reward line.
  auto story = StoryOf({MakeChoice(1, {Kind(R::RandomBlessing)})});
  Take(story);
  const BlessingID given = story->Choices[0]._success.Rewards[0].AwardedBlessing;
  EXPECT_NE(given, BlessingID::None);
  EXPECT_TRUE(g->TeamEffects->Has(given));
  Leave();
}

// Outcomes that lead on the map: a shrine of a school, a battle of an objective, every town of the
// province found, a quest begun, the card-upgrade picker.
TEST_F(StoryRewardsTest, AnOutcomeLeadsToPopupsQuestsAndTheMap) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  UIGauntletNode* here = Current();

  Take(StoryOf({MakeChoice(1, {Kind(R::UnlockShrineNature)})}));
  EXPECT_EQ(here->ComboColor, ComboType::Nature);
  BasePopup* next = run.popups->GetNextInQueue();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->Kind, T::Shrine);
  Leave();
  ASSERT_TRUE(Until([&] { return Popup() == next; }));
  next->Close();
  ASSERT_TRUE(Until([&] { return !Popup(); }));

  // A granted campsite is the campsite itself, shown after the story.
  Take(StoryOf({MakeChoice(1, {Kind(R::Camp)})}));
  next = run.popups->GetNextInQueue();
  ASSERT_TRUE(dynamic_cast<UICampPopup*>(next));
  Leave();
  ASSERT_TRUE(Until([&] { return Popup() == next; }));
  next->Close();
  ASSERT_TRUE(Until([&] { return !Popup(); }));

  Take(StoryOf({MakeChoice(1, {Kind(R::BattleBreachElite)})}));
  EXPECT_EQ(here->BattleType, NodeBattleID::Breach);
  next = run.popups->GetNextInQueue();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->Kind, T::MonsterElite);
  Leave();
  ASSERT_TRUE(Until([&] { return Popup() == next; }));
  next->Close();
  ASSERT_TRUE(Until([&] { return !Popup(); }));

  std::vector<UIGauntletNode*> towns;
  for (UIGauntletNode* n : here->Province->Nodes())
    if (n->NodeType() == T::Town) towns.push_back(n);
  Take(StoryOf({MakeChoice(1, {Kind(R::DiscoverAllTowns)})}));
  for (UIGauntletNode* n : towns) EXPECT_TRUE(n->Discovered()) << n->ID;
  Leave();

  const size_t active = QuestCollection::Instance().ActiveQuests().size();
  Entry quest = Kind(R::Quest);
  quest._quest = "Quests/Shard Assault";
  Take(StoryOf({MakeChoice(1, {quest})}));
  ASSERT_EQ(QuestCollection::Instance().ActiveQuests().size(), active + 1);
  EXPECT_EQ(QuestCollection::Instance().ActiveQuests().back()->name, "Shard Assault");
  Leave();

  g->SetTotalGold(0);
  Take(StoryOf({MakeChoice(1, {Kind(R::UpgradeCard, 2)})}));
  std::vector<UIShardPicker*> pickers = engine::GameObject::FindObjectsOfType<UIShardPicker>();
  ASSERT_EQ(pickers.size(), 1u);
  EXPECT_EQ(pickers[0]->Shards(),
            (std::vector<Artifact::Rarity>{Artifact::Rarity::Legendary, Artifact::Rarity::Legendary}));
  EXPECT_FALSE(pickers[0]->_cancelButton->gameObject()->activeSelf()) << "a story's upgrades are not paid for";
}

// A story's own battle, as the shipped toll story stages it: Continue on the outcome's text, the
// story's wave loaded onto the enemy side with the mutation the outcome gave its second hero, and
// the battle popup of the wave's kind showing that wave next.
TEST_F(StoryRewardsTest, AStoryStagesItsBattleWithTheMutationItGave) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  auto shipped = engine::Resources::Load<GauntletStory>("Gauntlet/Stories/Bandit Toll");
  ASSERT_TRUE(shipped && shipped->ExtraData());
  auto story = shipped->Clone();
  auto wave = std::dynamic_pointer_cast<GauntletWave>(story->ExtraData()->Objects[0].get());
  ASSERT_TRUE(wave && wave->Middle);
  UIGauntletEventPopup* popup = Show(story);
  popup->OnChoice_Clicked(1);
  Frame();
  EXPECT_TRUE(popup->LeaveButton->gameObject()->activeSelf());
  EXPECT_EQ(g->GetCurrentBattle(), wave);
  std::vector<HeroVisual*> enemies = g->EnemyHeroes();
  ASSERT_GE(enemies.size(), 2u);
  ASSERT_TRUE(enemies[1]->heroAsset);
  EXPECT_EQ(enemies[1]->heroAsset->ID, wave->Middle->ID);
  auto* mutations = enemies[1]->GetComponent<RandomEnemyMutations>();
  ASSERT_TRUE(mutations);
  EXPECT_EQ(mutations->Remembered(), std::vector<EffectID>{EffectID::Gigantism});
  ASSERT_TRUE(run.popups->GetNextInQueue());
  EXPECT_EQ(run.popups->GetNextInQueue()->Kind, T::CustomMonster);

  popup->KeyboardCommand(Cmd::Continue);
  ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletBattlePopup*>(Popup()) != nullptr; }));
  EXPECT_EQ(g->GetCurrentBattle(), wave) << "the battle popup keeps the story's battle";
  EXPECT_EQ(enemies[1]->GetComponent<RandomEnemyMutations>(), mutations);
  EXPECT_EQ(Logged(engine::LogType::Error, "Story reward"), 0);
}

// The wishing well's battle starts by itself: the outcome's text without a way out, then a second
// later the encounter goes and the story's battle begins.
TEST_F(StoryRewardsTest, TheWishingWellsBattleStartsASecondAfterItsText) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  auto toll = engine::Resources::Load<GauntletStory>("Gauntlet/Stories/Bandit Toll");
  ASSERT_TRUE(toll && toll->ExtraData());
  auto story = StoryOf({MakeChoice(1, {}), MakeChoice(1, {Kind(R::None, 0, "WishingWellReward")})});
  story->Choices[1]._success.Text = "The well's waters churn.";
  story->_extraData = toll->_extraData;
  UIGauntletEventPopup* popup = Show(story);
  engine::Ref<UIGauntletEventPopup> open = popup;
  popup->OnChoice_Clicked(1);
  Frame();
  EXPECT_FALSE(popup->LeaveButton->gameObject()->activeSelf());
  Frames(30);
  ASSERT_TRUE(open && open->gameObject()->activeInHierarchy()) << "the text stands for a second";
  ASSERT_TRUE(Until([&] { return g->BattleRunning(); }, 60 * 8)) << "the well's battle never began";
  EXPECT_FALSE(open && open->gameObject()->activeInHierarchy()) << "the encounter went with the battle's start";
  EXPECT_EQ(g->GetCurrentBattle(), std::dynamic_pointer_cast<GauntletWave>(toll->ExtraData()->Objects[0].get()));
}

// Pre-battle party damage adds up on the run from every outcome that gives it, failures too (the
// amount truncated, a negative one taking some off), and the battle that follows starts with each
// hero at the health it had: no battle spends it.
TEST_F(StoryRewardsTest, PartyDamageAddsUpOnTheRunAndTheBattleStartLeavesThePartysHealth) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  EXPECT_EQ(g->PreBattlePartyDamageFlat(), 0);
  EXPECT_EQ(g->PreBattlePartyDamagePercent(), 0);
  Take(StoryOf({MakeChoice(1, {Kind(R::PartyDamageFlat, 3.9f), Kind(R::PartyDamagePercent, 25)})}));
  Leave();
  Take(StoryOf({MakeChoice(0, {Kind(R::PartyDamageFlat, 50)},
                           {Kind(R::PartyDamageFlat, -1.9f), Kind(R::PartyDamagePercent, 10.5f)})}));
  Leave();
  ASSERT_TRUE(Until([&] { return !Popup(); }));
  EXPECT_EQ(g->PreBattlePartyDamageFlat(), 2);
  EXPECT_EQ(g->PreBattlePartyDamagePercent(), 35);

  std::vector<HeroVisual*> heroes = g->AllyHeroes();
  ASSERT_EQ(heroes.size(), 3u);
  heroes[0]->SetHealth(heroes[0]->MaxHealth() - 4);
  std::vector<int> health;
  for (HeroVisual* h : heroes) health.push_back(h->Health());
  auto toll = engine::Resources::Load<GauntletStory>("Gauntlet/Stories/Bandit Toll");
  ASSERT_TRUE(toll && toll->ExtraData());
  auto story = StoryOf({MakeChoice(1, {Kind(R::PartyDamagePercent, 5), Kind(R::None, 0, "WishingWellReward")})});
  story->_extraData = toll->_extraData;
  Take(story);
  ASSERT_TRUE(Until([&] { return g->BattleRunning(); }, 60 * 8)) << "the story's battle never began";
  Frames(30);
  for (size_t i = 0; i < heroes.size(); ++i) EXPECT_EQ(heroes[i]->Health(), health[i]) << "hero " << i;
  EXPECT_EQ(g->PreBattlePartyDamageFlat(), 2);
  EXPECT_EQ(g->PreBattlePartyDamagePercent(), 40);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Story reward"), 0);
}

// A hero-quest node tells its province's hero-quest story; the choice that takes up the quest
// begins it, and the hero battle against the quest's hero follows where the squad stands.
TEST_F(StoryRewardsTest, AHeroQuestNodeTellsTheHeroQuestStoryAndLeadsToTheHerosBattle) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  ASSERT_TRUE(QuestCollection::Instance().GetHeroQuest(::Province::Vaviru));
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
  ASSERT_TRUE(target);
  target->SetNodeTypeField(T::Event_HeroQuest);
  target->MoveToNode();
  ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletEventPopup*>(Popup()) != nullptr; }, 180));
  auto* popup = dynamic_cast<UIGauntletEventPopup*>(Popup());
  ASSERT_TRUE(popup->Story);
  EXPECT_EQ(popup->Story->_typeID, GauntletStory::StoryType::Quest) << popup->Story->name;
  popup->KeyboardCommand(Cmd::Choice1);
  Frame();
  std::vector<std::shared_ptr<QuestAsset>> active = QuestCollection::Instance().ActiveQuests();
  ASSERT_FALSE(active.empty());
  // The quest the story begins is a Vaviru hero's quest; its hero is the battle's.
  std::shared_ptr<QuestAsset> quest = active.back();
  EXPECT_EQ(quest->Pickup(), QuestPickUp::Hero_Start);
  EXPECT_EQ(quest->TurnIn(), QuestTurnIn::Vaviru_Random);
  ASSERT_TRUE(quest->KillTarget());
  popup->KeyboardCommand(Cmd::Continue);
  ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletBattlePopup*>(Popup()) != nullptr; }, 300));
  std::shared_ptr<GauntletWave> battle = g->GetCurrentBattle();
  ASSERT_TRUE(battle && battle->Middle);
  EXPECT_EQ(battle->Middle->ID, quest->KillTarget()->ID);
  EXPECT_EQ(Logged(engine::LogType::Error, "No upgrade card found"), 0) << "the hero's upgraded deck is shipped";
}

// A shard battle's story rewards that change the coming objective, through the encounter: each
// takes its count or share off the world event's quest at once (shares of what is left, rounded
// half to even) and shows its icon; without the quest nothing changes, no icon shows and the
// failure is logged.
TEST_F(StoryRewardsTest, ShardBattleRewardsCutTheComingObjective) {
  StartOnMap();
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  ASSERT_TRUE(UIGauntletBattleModifierManager::Current()) << "the run scene has its battle-modifier bar";
  auto assault = std::make_shared<QuestAsset>(), hold = std::make_shared<QuestAsset>(),
       breach = std::make_shared<QuestAsset>();
  assault->AssaultEnemies = 5;
  hold->HoldTheLineTurns = 3;
  breach->ShardHealth = 100;
  events->Assault = assault;
  events->HoldTheLine = hold;
  events->Breach = breach;
  const struct Case {
    const char* script;
    int assault, hold, breach;
    const char* icon;
  } cases[] = {
      {"ShardCreepyCrawlersRewards2", 2, 3, 100, "Pass: Bypassed the first 3 Enemies!"},
      {"ShardBattleSkarosDenRewards4", 0, 3, 100, "Pass: Bypass 2 Enemies from the objective!"},
      // Counts are not clamped: the objective ends at its first check.
      {"ShardBattleCarapaceBountyRewards2", -1, 3, 100, "Pass: Bypass 1 enemy from the objective!"},
      {"ShardBattleforMistgladeRewardChoice3", -1, -1, 100, "Pass: Bypassed the first 4 Waves!"},
      // Two 20% cuts: 20 of 100, then 16 of 80.
      {"ShardBattleMirageRewards3", -1, -1, 80, "Pass: Deal 20% damage to the Breach!"},
      {"ShardFireintheHoleRewards2", -1, -1, 64, "Pass: Remove 20% Health from the objective!"},
      // 15% of 64 is 9.6: 10.
      {"ShardBattleSandRitualRewards2", -1, -1, 54, "Pass: Deal 15% damage to the Breach!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Take(StoryOf({MakeChoice(1.5f, {Kind(R::None, 0, c.script)})}));
    Leave();
    EXPECT_EQ(assault->AssaultEnemies, c.assault);
    EXPECT_EQ(hold->HoldTheLineTurns, c.hold);
    EXPECT_EQ(breach->ShardHealth, c.breach);
    EXPECT_EQ(test_support::CustomModifierIcons(), std::vector<std::string>{c.icon});
  }

  // No breach set on the world events: nothing changes, no icon, the failure logged once.
  events->Breach = nullptr;
  UIGauntletBattleModifierManager::Current()->ResetIcons();
  const int errors = Logged(engine::LogType::Error, "ShardBattleSandstormRewards3");
  Take(StoryOf({MakeChoice(1.5f, {Kind(R::None, 0, "ShardBattleSandstormRewards3")})}));
  Leave();
  EXPECT_TRUE(test_support::CustomModifierIcons().empty());
  EXPECT_EQ(breach->ShardHealth, 54);
  EXPECT_EQ(Logged(engine::LogType::Error, "ShardBattleSandstormRewards3"), errors + 1);
}

// Shares of the super elite's maximum health round half to even in single precision.
TEST(ShardBattleRewards, SharesRoundHalfToEven) {
  EXPECT_EQ(ShardBattleRewards::Share(0.25f, 10), 2);
  EXPECT_EQ(ShardBattleRewards::Share(0.25f, 14), 4);
  EXPECT_EQ(ShardBattleRewards::Share(0.2f, 100), 20);
  EXPECT_EQ(ShardBattleRewards::Share(0.15f, 30), 4);  // 4.5 goes to the even 4
  EXPECT_EQ(ShardBattleRewards::Find("NoSuchReward"), nullptr);
  ASSERT_TRUE(ShardBattleRewards::Find("ShardTwistedRitualRewards1Fail"));
  EXPECT_STREQ(ShardBattleRewards::Find("ShardTwistedRitualRewards1Fail")->title, "Fail");
}

}  // namespace
}  // namespace story_rewards_test
