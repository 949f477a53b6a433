// The shard stories as a player meets them on the campaign map. The story encounter shows the
// choices a story gives, with what each asks of the squad (hidden, blocked or pressable), takes the
// one clicked or keyed (1-3), rolls it and grants its outcome. A shard node reached on the map
// opens the encounter with its story and super elite, the choice clicked leads to the super
// elite's battle without the battle popup, and the won battle ends in the storyline conclusion:
// its reward, heal and continue unlock in order, and the node becomes what the story continues
// to. Screenshots of the encounter and the conclusion at 1280x720 are kept in
// build/test/screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/map/event_popup.h"
#include "campaign/map/storyline_popup.h"
#include "campaign/map/world_events.h"
#include "campaign/rewards/battle_won.h"
#include "campaign/rewards/battle_won_pick.h"
#include "campaign/world_map_support.h"
#include "engine/render/display.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/settings/settings.h"
#include "persistence/run_history.h"
#include "support/ai_run.h"
#include "support/screen_readability.h"

namespace shard_story_test {
namespace {

using Cmd = KeyboardShortcuts::Commands;
using Req = GauntletStoryTypes::ChoiceRequirement;
using R = GauntletStory::RewardType;
using Entry = GauntletStory::RewardEntry;

Entry Gold(float amount, bool afterBattle = false) {
  Entry e;
  e._reward = R::Gold;
  e._amount = amount;
  e.AfterBattleReward = afterBattle;
  return e;
}

GauntletStory::Choice MakeChoice(const std::string& text, Req req, float chance, std::vector<Entry> success,
                                 std::vector<Entry> failure = {}) {
  GauntletStory::Choice c;
  c.Text = text;
  c.ChoiceRequirement = req;
  c.SuccessPercent = chance;
  c.UseWheel = false;
  c._success.Text = text + " worked";
  c._success.Rewards = std::move(success);
  c._failure.Text = text + " failed";
  c._failure.Rewards = std::move(failure);
  return c;
}

class ShardStoryTest : public world_map_support::RunSceneFixture {
 protected:
  void StartOnMap() {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  // A class none of the squad's heroes has.
  Req MissingClass() const {
    const std::pair<Req, HeroClass> classes[] = {{Req::Tank, HeroClass::Tank}, {Req::Mage, HeroClass::Mage},
                                                 {Req::Assassin, HeroClass::Assassin}, {Req::Support, HeroClass::Support},
                                                 {Req::Marksman, HeroClass::Marksman}, {Req::Mercenary, HeroClass::Mercenary}};
    for (const auto& [req, cls] : classes) {
      bool has = false;
      for (HeroVisual* h : scene.gauntlet->AllyHeroes())
        if (h && h->heroAsset && (static_cast<int>(h->heroAsset->Class) & static_cast<int>(cls))) has = true;
      if (!has) return req;
    }
    return Req::None;
  }
  // A text as the map's story screens show it, with the game's words marked.
  static std::string Beautify(const std::string& text) { return GlobalSettings::Instance()->BeautifyEventText(text); }
  static std::vector<std::string> Labels(const UIGauntletEventPopup* p) {
    std::vector<std::string> out;
    for (const auto& b : p->ChoiceButtons()) out.push_back(b.label->text());
    return out;
  }
};

// Each story through the encounter: which buttons it shows, which can be pressed, what the key
// takes and what the outcome gives.
TEST_F(ShardStoryTest, TheEncounterShowsTheChoicesAStoryGivesAndTakesTheOneKeyed) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  g->IsDay = true;
  const Req missing = MissingClass();
  ASSERT_NE(missing, Req::None) << "the squad has every class";
  const std::string blue = std::string("<color=") + UIGauntletEventPopup::BLUE_TEXT + ">";
  const std::string green = std::string("<color=") + UIGauntletEventPopup::GREEN_TEXT + ">";

  auto withRequired = [](GauntletStory::Choice c, int gold, const std::string& promise = "") {
    c.GoldRequiredAmount = gold;
    c.RewardDescription = promise;
    return c;
  };
  const struct Case {
    const char* name;
    std::vector<GauntletStory::Choice> choices;
    int gold;                         // the run's gold before
    std::vector<std::string> labels;  // the buttons shown, in order
    std::vector<bool> pressable;
    Cmd key;
    int taken;         // the story's choice the key took, -1 for none
    int goldAfter;     // the run's gold after
    std::string body;  // the text shown after the key
    size_t rewardLines;
  } cases[] = {
      {"a plain choice grants its gold", {MakeChoice("Search", Req::None, 1, {Gold(30)})}, 100, {"Search"}, {true},
       Cmd::Choice1, 0, 130, "Search worked", 1},
      {"the promise shows in green", {withRequired(MakeChoice("Dig", Req::None, 1, {}), 0, "A trinket")}, 100,
       {"Dig " + green + "[A trinket]</color>"}, {true}, Cmd::Choice1, 0, 100, "Dig worked", 0},
      {"a failed roll gives the failure", {MakeChoice("Gamble", Req::None, 0, {Gold(50)}, {Gold(-10.7f)})}, 100,
       {"Gamble"}, {true}, Cmd::Choice1, 0, 90, "Gamble failed", 1},
      {"a reward held for after the battle is not given now",
       {MakeChoice("Bargain", Req::None, 1, {Gold(50, true), Gold(20)})}, 100, {"Bargain"}, {true}, Cmd::Choice1, 0,
       120, "Bargain worked", 1},
      {"gold short by one blocks the choice", {withRequired(MakeChoice("Pay", Req::Gold, 1, {Gold(-40)}), 41)}, 40,
       {"Pay"}, {false}, Cmd::Choice1, -1, 40, "", 0},
      {"gold exactly enough lets it be taken", {withRequired(MakeChoice("Pay", Req::Gold, 1, {Gold(-40)}), 40)}, 40,
       {"Pay"}, {true}, Cmd::Choice1, 0, 0, "Pay worked", 1},
      {"a class the squad lacks hides the choice, the next moves up to key 1",
       {MakeChoice("Cast", missing, 1, {Gold(5)}), MakeChoice("Walk", Req::None, 1, {Gold(7)})}, 100, {"Walk"}, {true},
       Cmd::Choice1, 1, 107, "Walk worked", 1},
      {"a met requirement shows in blue and key 2 takes the second",
       {MakeChoice("Rest", Req::Nighttime, 1, {}), withRequired(MakeChoice("Look", Req::Daytime, 1, {Gold(3)}), 0, "Coins"),
        MakeChoice("Wait", Req::None, 1, {})},
       100, {blue + "[Daytime]</color> Look " + green + "[Coins]</color>", "Wait"}, {true, true}, Cmd::Choice2, 2, 100,
       "Wait worked", 0},
      {"a key with no button takes nothing", {MakeChoice("Only", Req::None, 1, {Gold(1)})}, 100, {"Only"}, {true},
       Cmd::Choice3, -1, 100, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto story = std::make_shared<GauntletStory>();
    story->Title = "A Story";
    story->EncounterStory = "Something happens.";
    story->Choices = c.choices;
    g->SetTotalGold(c.gold);
    UIGauntletEventPopup* popup = UIGauntletEventPopup::Build(run.popups->transform(), "TestEventPopup");
    popup->Story = story;
    run.popups->QueueExistingPopup(popup);
    ASSERT_EQ(Popup(), popup);
    Frame();
    EXPECT_EQ(popup->_titleText->text(), "A Story");
    EXPECT_EQ(Labels(popup), c.labels);
    std::vector<bool> pressable;
    for (const auto& b : popup->ChoiceButtons()) pressable.push_back(b.button->interactable);
    EXPECT_EQ(pressable, c.pressable);
    EXPECT_FALSE(popup->LeaveButton->gameObject()->activeSelf()) << "a story with choices is left by a choice";

    popup->KeyboardCommand(c.key);
    Frame();
    EXPECT_EQ(popup->ChoiceTaken(), c.taken >= 0);
    const GauntletStory::Choice* selected = story->SelectedChoice();
    EXPECT_EQ(selected ? static_cast<int>(selected - story->Choices.data()) : -1, c.taken);
    EXPECT_EQ(g->TotalGold(), c.goldAfter);
    EXPECT_EQ(popup->RewardLines().size(), c.rewardLines);
    if (c.taken >= 0) {
      EXPECT_EQ(popup->_bodyText->text(), c.body);
      ASSERT_TRUE(popup->LeaveButton->gameObject()->activeSelf());
      popup->KeyboardCommand(Cmd::Continue);
    } else {
      EXPECT_EQ(popup->_bodyText->text(), "Something happens.") << "nothing was taken";
      popup->Close();
    }
    ASSERT_TRUE(Until([&] { return !Popup(); }));
    EXPECT_FALSE(Settings::HideBattlePopupTemp) << "only a shard story skips the battle popup";
  }

  // A choice left to chance shows its odds as ten slices; a sure one shows none.
  {
    auto story = std::make_shared<GauntletStory>();
    story->Choices = {MakeChoice("Risk", Req::None, 0.7f, {}), MakeChoice("Sure", Req::None, 1, {})};
    story->Choices[0].UseWheel = true;
    UIGauntletEventPopup* popup = UIGauntletEventPopup::Build(run.popups->transform(), "TestEventPopup");
    popup->Story = story;
    run.popups->QueueExistingPopup(popup);
    Frame();
    ASSERT_EQ(popup->ChoiceButtons().size(), 2u);
    EXPECT_EQ(popup->ChoiceButtons()[0].passSlices, 7);
    EXPECT_EQ(popup->ChoiceButtons()[0].failSlices, 3);
    EXPECT_EQ(popup->ChoiceButtons()[1].passSlices + popup->ChoiceButtons()[1].failSlices, 0);
    popup->Close();
    ASSERT_TRUE(Until([&] { return !Popup(); }));
  }

  // A story without choices is left at once.
  auto story = std::make_shared<GauntletStory>();
  story->Title = "Quiet";
  UIGauntletEventPopup* popup = UIGauntletEventPopup::Build(run.popups->transform(), "TestEventPopup");
  popup->Story = story;
  run.popups->QueueExistingPopup(popup);
  Frame();
  EXPECT_TRUE(popup->LeaveButton->gameObject()->activeSelf());
  popup->KeyboardCommand(Cmd::Continue);
  EXPECT_TRUE(Until([&] { return !Popup(); }));
}

// The storyline conclusion's order of unlocking, for the three shapes a shard story's outcome
// takes: a reward and a node to continue to, a reward only, and nothing but the heal.
TEST_F(ShardStoryTest, TheConclusionUnlocksRewardHealAndContinueInOrder) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  auto make = [](std::vector<Entry> success) {
    auto story = std::make_shared<GauntletStory>();
    story->Title = "The End";
    story->EncounterConclusion = "It is over.";
    story->Choices = {MakeChoice("Fight", Req::None, 1, std::move(success))};
    story->SetSelectedChoice(0);
    return story;
  };
  Entry next;
  next.AfterBattleNodeType = GauntletNodeType::Trader;
  HeroVisual* fallen = g->AllyHeroes().at(0);
  const int heal = 12;

  {
    SCOPED_TRACE("reward and continue: continue waits for both, in either order");
    events->Conclusion = make({Gold(40, true), Gold(15, true), next});
    const int shards = g->CompletedShardBattles();
    auto* popup = static_cast<UIStorylinePopup*>(run.popups->Queue_ShardBattleConclusion());
    ASSERT_EQ(Popup(), popup);
    EXPECT_EQ(popup->_titleTopText->text(), "The End");
    EXPECT_EQ(popup->_bodyText->text(), "It is over.");
    EXPECT_EQ(popup->_choice1Lbl->text(), Beautify("Gold +40")) << "only the first reward is offered";
    EXPECT_EQ(popup->_choice2Lbl->text(), Beautify("Continue to Trader"));
    EXPECT_EQ(popup->_healLbl->text(), Beautify("Heal the party for 12"));
    EXPECT_FALSE(popup->_choice2Btn->interactable);
    fallen->Die(0);
    Frame();
    const int gold = g->TotalGold();
    popup->KeyboardCommand(Cmd::Choice1);  // the heal's key
    EXPECT_TRUE(popup->HealUsed());
    EXPECT_FALSE(fallen->IsDead());
    EXPECT_EQ(fallen->Health(), std::min(5 + heal, fallen->MaxHealth())) << "revived with 5, then healed";
    EXPECT_FALSE(popup->_choice2Btn->interactable) << "the reward is not taken yet";
    popup->KeyboardCommand(Cmd::Choice2);
    EXPECT_EQ(Popup(), popup);
    ClickUI(popup->_choice1Btn->gameObject());
    EXPECT_EQ(g->TotalGold(), gold + 40);
    EXPECT_TRUE(popup->_choice2Btn->interactable);
    popup->KeyboardCommand(Cmd::Choice2);
    EXPECT_TRUE(Until([&] { return !Popup(); }));
    EXPECT_EQ(g->CompletedShardBattles(), shards + 1);
    EXPECT_TRUE(Current()->Used()) << "closing uses the node up";
  }
  {
    SCOPED_TRACE("reward only: taking it closes, the heal given up");
    events->Conclusion = make({Gold(25, true)});
    auto* popup = static_cast<UIStorylinePopup*>(run.popups->Queue_ShardBattleConclusion());
    EXPECT_FALSE(popup->_choice2Btn->gameObject()->activeSelf());
    const int gold = g->TotalGold();
    popup->OnChoice1_Clicked();
    EXPECT_EQ(g->TotalGold(), gold + 25);
    EXPECT_TRUE(Until([&] { return !Popup(); }));
  }
  {
    SCOPED_TRACE("only a heal: it says it continues and closes when pressed");
    events->Conclusion = make({});
    auto* popup = static_cast<UIStorylinePopup*>(run.popups->Queue_ShardBattleConclusion());
    EXPECT_FALSE(popup->_choice1Btn->gameObject()->activeSelf());
    EXPECT_FALSE(popup->_choice2Btn->gameObject()->activeSelf());
    EXPECT_EQ(popup->_healLbl->text(), Beautify("Heal the party for 12 and continue"));
    popup->OnHealTeam_Clicked();
    EXPECT_TRUE(Until([&] { return !Popup(); }));
  }
}

// Shards falling on the provinces when the start province is chosen: each province's monster nodes (never one the squad can step on
// next, nor the capital) become shard events with a story of the act for that province, the
// milestone's difficulty and a reward; growing shards take the new difficulty and a new story; the
// boss milestone's growth leaves them alone.
TEST_F(ShardStoryTest, ShardsFallOnEachProvincesMonsterNodesAndGrow) {
  StartOnMap();
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  const int perProvince = EconomyAsset::Get()->StartingShards;
  // The provinces the shipped content has a map for.
  std::vector<::Province> provinces;
  for (::Province p : {::Province::Vaviru, ::Province::Scorched_Lands, ::Province::Uzir})
    if (run.world->ProvinceOf(p)) provinces.push_back(p);
  ASSERT_FALSE(provinces.empty());
  auto shardsOf = [&](::Province p) {
    std::vector<UIGauntletNode*> out;
    for (UIGauntletNode* n : run.world->ProvinceOf(p)->Nodes())
      if (n->NodeType() == GauntletNodeType::ShardEvent) out.push_back(n);
    return out;
  };
  std::set<int> previewed;
  for (UIGauntletNode* n : run.world->AllNodes())
    if (n->NodeState() == GauntletNodeState::Preview) previewed.insert(n->ID);
  auto fall = [&](Milestone m, bool upgrade) {
    auto* show = static_cast<UIShardsFallingPopup*>(run.popups->Queue(GauntletNodeType::ShardFalling, nullptr, nullptr));
    ASSERT_TRUE(show);
    if (upgrade) show->InitShardUpgrade(m);
    else show->InitShardFall(m, ::Province::None);
    ASSERT_TRUE(Until([&] { return !Popup(); }, 60 * 15));
    Frames(60 * 4);  // the placements run on after the show (growing shards up to 0.8 s apart)
  };

  // The start province's choice dropped the easy shards (the schedule's first milestone).
  Frames(60);
  std::map<int, std::string> stories;
  for (::Province p : provinces) {
    SCOPED_TRACE(static_cast<int>(p));
    const std::vector<UIGauntletNode*> shards = shardsOf(p);
    UIGauntletProvince* province = run.world->ProvinceOf(p);
    EXPECT_EQ(static_cast<int>(shards.size()), perProvince) << "a shard on each of that many monster nodes";
    std::set<std::string> own;
    for (const auto& story : events->ActStories(p)) own.insert(story->ID);
    for (UIGauntletNode* n : shards) {
      ASSERT_TRUE(n->ShardBattle);
      EXPECT_TRUE(own.count(n->ShardBattle->ID)) << "a story of the act for the province";
      EXPECT_EQ(n->ShardDifficulty, Milestone::Easy);
      EXPECT_NE(events->GetAward(n), ShardEventReward::None);
      EXPECT_TRUE(n->Discovered());
      EXPECT_NE(n, province->CapitalNode());
      EXPECT_FALSE(previewed.count(n->ID)) << "a node the squad could step on keeps its kind";
      stories[n->ID] = n->ShardBattle->ID;
    }
    EXPECT_TRUE(province->ShardNode && province->ShardNode->NodeType() == GauntletNodeType::ShardEvent);
  }

  fall(Milestone::Normal, true);
  for (::Province p : provinces)
    for (UIGauntletNode* n : shardsOf(p)) {
      EXPECT_TRUE(stories.count(n->ID)) << "the same nodes grow";
      EXPECT_EQ(n->ShardDifficulty, Milestone::Normal);
      EXPECT_TRUE(n->ShardBattle);
    }

  fall(Milestone::Boss, true);
  for (::Province p : provinces)
    for (UIGauntletNode* n : shardsOf(p)) EXPECT_EQ(n->ShardDifficulty, Milestone::Normal) << "the boss growth leaves shards";
}

// The whole road, with screenshots: a shard node on the map, its encounter, the battle, the
// conclusion and the node the story continues to.
class ShardStoryRunTest : public ShardStoryTest {
 protected:
  void SetUp() override {
    ShardStoryTest::SetUp();
    display = test_support::OpenShotDisplay(1280, 720);
    Art::Load();
  }
  void TearDown() override {
    ShardStoryTest::TearDown();
    if (display) engine::Display::Close();
  }
  // Keeps a screenshot and says which texts of the popup a player could not read.
  std::vector<std::string> ShotFaults(BasePopup* popup, const std::string& name) {
    Frames(2);
    if (display) {
      std::filesystem::create_directories("screenshots");
      std::string error;
      EXPECT_TRUE(engine::Display::Screenshot("screenshots/shard_story_" + name + ".png", &error)) << error;
    }
    return test_support::ReadabilityFaults(test_support::TextKeys({popup->gameObject()}),
                                           [](const std::string&, const std::string&, const engine::Rect&) { return false; });
  }
  static std::set<std::string> Drawn() {
    std::set<std::string> out;
    for (const auto& t : test_support::DrawnTexts(false)) out.insert(t.text);
    return out;
  }
  bool display = false;
};

TEST_F(ShardStoryRunTest, AShardNodeTellsItsStoryFightsItsSuperEliteAndConcludes) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && !n->IsHazard(); });
  ASSERT_TRUE(target);
  // The node holds a story of the act for its province, as the map gives it one.
  std::shared_ptr<GauntletStory> asset = events->ActStories(::Province::Vaviru).front();
  ASSERT_TRUE(asset);
  target->SetNodeTypeField(GauntletNodeType::ShardEvent);
  target->ShardBattle = asset;
  std::shared_ptr<HeroAsset> superElite = WorldEvents::SuperEliteOf(*asset);
  ASSERT_TRUE(superElite);

  RunHistory* history = RunHistory::Existing();
  const int events0 = history && history->CurrentRun() ? history->CurrentRun()->TotalEvents : -1;
  target->MoveToNode();
  UIGauntletEventPopup* encounter = nullptr;
  ASSERT_TRUE(Until([&] { return (encounter = dynamic_cast<UIGauntletEventPopup*>(Popup())) != nullptr; }))
      << "the shard node opened no story encounter";
  Frames(3);
  if (events0 >= 0) EXPECT_EQ(history->CurrentRun()->TotalEvents, events0 + 1) << "the run's history counts the encounter";
  ASSERT_TRUE(encounter->Story);
  EXPECT_NE(encounter->Story, asset) << "the encounter works on a copy";
  EXPECT_EQ(encounter->Story, events->Conclusion) << "the copy is the one concluded";
  EXPECT_EQ(encounter->Story->ID, asset->ID);
  EXPECT_EQ(encounter->_titleTopText->text(), Localizer::Get("BattlePopup_Shard_Battle_Title"));
  EXPECT_EQ(encounter->_superEliteNameText->text(), superElite->Localized_Name());
  EXPECT_TRUE(encounter->_shardBattleGroup->activeSelf());
  ASSERT_EQ(encounter->ChoiceButtons().size(), asset->Choices.size());
  EXPECT_EQ(encounter->ChoiceButtons()[0].label->text(), Beautify(asset->Choices[0].Localized_Text()));
  EXPECT_EQ(ShotFaults(encounter, "encounter"), std::vector<std::string>{});
  {
    const std::set<std::string> drawn = Drawn();
    for (const std::string& text : {Beautify(asset->Localized_EncounterStory()), superElite->Localized_Name(),
                                    Beautify(asset->Choices[0].Localized_Text()),
                                    Beautify(asset->Choices[1].Localized_Text())})
      EXPECT_TRUE(drawn.count(text)) << "not drawn: " << text;
  }

  // The first choice, clicked: the node becomes the super elite's battle, queued behind.
  ClickUI(encounter->ChoiceButtons()[0].button->gameObject());
  EXPECT_TRUE(encounter->ChoiceTaken());
  EXPECT_EQ(asset->SelectedChoice(), nullptr) << "the shared story is untouched";
  EXPECT_EQ(encounter->_bodyText->text(), Beautify(asset->Choices[0].Success().Localized_Text()));
  EXPECT_EQ(target->NodeType(), GauntletNodeType::WorldEvent_SuperElite);
  ASSERT_TRUE(encounter->LeaveButton->gameObject()->activeSelf());
  ClickUI(encounter->LeaveButton->gameObject());

  // The battle starts without its preview, against the story's super elite.
  ASSERT_TRUE(Until([&] { return PlayersTurn(); }, 60 * 60)) << "the shard battle never started";
  HeroVisual* middle = scene.enemy.player->heroes->GetInLane(2);
  ASSERT_TRUE(middle && middle->heroAsset);
  EXPECT_EQ(middle->heroAsset->name, superElite->name);
  middle->Die(0);

  UIGauntletBattleWon* rewards = nullptr;
  ASSERT_TRUE(Until([&] { return (rewards = UIGauntletBattleWon::Instance()) && rewards->Shown(); }, 60 * 60));
  for (int step = 0; step < 20 && !test_support::AiRun::TakeRewards(*rewards); ++step) Frames(2);
  ASSERT_TRUE(rewards->ContinueClickable());
  const int goldBeforeConclusion = g->TotalGold();
  rewards->OnContinue_Clicked();

  UIStorylinePopup* conclusion = nullptr;
  ASSERT_TRUE(Until([&] { return (conclusion = dynamic_cast<UIStorylinePopup*>(Popup())) != nullptr; }))
      << "the won shard battle showed no conclusion";
  EXPECT_EQ(conclusion->Story(), events->Conclusion);
  EXPECT_EQ(conclusion->_titleTopText->text(), asset->Localized_Title());
  const GauntletStory::RewardEntry* next = conclusion->Story()->ConclusionContinuation();
  ASSERT_TRUE(next);
  EXPECT_EQ(ShotFaults(conclusion, "conclusion"), std::vector<std::string>{});
  EXPECT_TRUE(Drawn().count(Beautify(asset->Localized_EncounterConclusion())));

  ClickUI(conclusion->_healTeamBtn->gameObject());
  ClickUI(conclusion->_choice1Btn->gameObject());
  EXPECT_EQ(g->TotalGold(), goldBeforeConclusion + static_cast<int>(conclusion->Story()->ConclusionReward()->Amount()));
  ASSERT_TRUE(conclusion->_choice2Btn->interactable);
  ClickUI(conclusion->_choice2Btn->gameObject());
  EXPECT_EQ(target->NodeType(), next->AfterBattleNodeType) << "the node became what the story continues to";
  EXPECT_TRUE(Until([&] { return Popup() && Popup()->Kind == next->AfterBattleNodeType; }))
      << "the node the story continues to opens after the conclusion";
}

}  // namespace
}  // namespace shard_story_test
