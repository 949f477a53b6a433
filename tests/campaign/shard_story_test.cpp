// The shard stories as a player meets them on the campaign map. The story encounter shows the
// choices a story gives, with what each asks of the squad (hidden, blocked or pressable), takes the
// one clicked or keyed (1-3), rolls it and grants its outcome. A shard node reached on the map
// opens the encounter with its story and super elite, the choice clicked leads to the super
// elite's battle without the battle popup, and the won battle ends in the storyline conclusion:
// its reward, heal and continue unlock in order, and the node becomes what the story continues
// to. An event node tells a story of its province's list; choices preview the cards they promise,
// and outcomes offer a pick of three or upgrade abilities inside the encounter. Screenshots of the
// encounter, a card preview, the pick and the conclusion at 1280x720 are kept in
// build/test/screenshots.

#include <gtest/gtest.h>

#include "engine/input/input.h"

#include "foundation/presentation/enum_extensions.h"

#include "support/shot_sizes.h"

#include "ui/popups/event_reward_entry.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/map_battleground.h"
#include "board/status_icon.h"
#include "campaign/items/inventory.h"
#include "campaign/map/shard_battle_rewards.h"
#include "campaign/map/world_events.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/world_map_support.h"
#include "commands/damage_commands.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/profiles.h"
#include "persistence/run_history.h"
#include "support/ai_run.h"
#include "support/modifier_bar_icons.h"
#include "support/screen_readability.h"
#include "ui/map/backpack.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/menu_bar.h"
#include "ui/map/preview_card.h"
#include "ui/map/welcome_message.h"
#include "ui/popups/event_popup.h"
#include "ui/popups/storyline_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/rewards/card_picker.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/ui_card.h"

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

Entry Kind(R kind, float amount = 1, std::vector<std::shared_ptr<ArtifactAsset>> awarded = {}) {
  Entry e;
  e._reward = kind;
  e._amount = amount;
  e.AwardedArtifacts = std::move(awarded);
  return e;
}

std::shared_ptr<ArtifactAsset> ShippedArtifact(const std::string& path) {
  auto a = engine::Resources::Load<ArtifactAsset>(path);
  return a ? ArtifactCollection::Instantiate(*a) : nullptr;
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
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  // A class none of the squad's heroes has.
  Req MissingClass() const {
    const std::pair<Req, HeroClass> classes[] = {
        {Req::Tank, HeroClass::Tank},         {Req::Mage, HeroClass::Mage},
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
  // Queues an encounter of the story and shows it.
  UIGauntletEventPopup* Show(const std::shared_ptr<GauntletStory>& story) {
    UIGauntletEventPopup* popup = UIGauntletEventPopup::Build(run.popups->transform(), "TestEventPopup");
    popup->Story = story;
    run.popups->QueueExistingPopup(popup);
    Frame();
    return popup;
  }
  static std::shared_ptr<GauntletStory> StoryOf(std::vector<GauntletStory::Choice> choices) {
    auto story = std::make_shared<GauntletStory>();
    story->Title = "A Story";
    story->EncounterStory = "Something happens.";
    story->Choices = std::move(choices);
    return story;
  }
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
  // clang-format off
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
  // clang-format on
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

// Which story an event node tells: the kind by the drawn number, a regular story only of the
// run's story difficulty (or of none), one not told yet before one told, and none when the list
// lacks the kind.
TEST_F(ShardStoryTest, AnEventNodeDrawsItsStoryByKindDifficultyAndWhatWasTold) {
  using ST = GauntletStory::StoryType;
  auto story = [](const std::string& name, ST type, HeroDifficulty difficulty = HeroDifficulty::None) {
    auto s = std::make_shared<GauntletStory>();
    s->name = name;
    s->_typeID = type;
    s->_difficulty = difficulty;
    return s;
  };
  const std::vector<std::shared_ptr<GauntletStory>> list = {story("Hard", ST::Regular, HeroDifficulty::Difficult),
                                                            story("Easy", ST::Regular, HeroDifficulty::Easy),
                                                            story("Quest", ST::Quest),
                                                            story("Find", ST::Discovery),
                                                            story("Trade A", ST::Trade),
                                                            story("Trade B", ST::Trade)};
  const struct Case {
    const char* name;
    float r;
    std::vector<std::string> used;
    std::set<std::string> drawn;  // the stories the draw may give; empty: none
  } cases[] = {
      {"0.4 draws a regular story of the difficulty", 0.4f, {}, {"Easy"}},
      {"0.6 a quest", 0.6f, {}, {"Quest"}},
      {"0.8 a discovery", 0.8f, {}, {"Find"}},
      {"above 0.8 a trade, one not told yet first", 0.81f, {"Trade A"}, {"Trade B"}},
      {"every one told: among those told", 1.0f, {"Trade A", "Trade B"}, {"Trade A", "Trade B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 8; ++i) {
      std::shared_ptr<GauntletStory> drawn = UIGauntletEventPopup::DrawStory(list, c.r, HeroDifficulty::Easy, c.used);
      ASSERT_TRUE(drawn);
      EXPECT_TRUE(c.drawn.count(drawn->name)) << drawn->name;
    }
  }
  EXPECT_FALSE(UIGauntletEventPopup::DrawStory(list, 0.1f, HeroDifficulty::Normal, {}))
      << "no regular story of the difficulty: the caller draws again";
}

// An event node on the map opens the encounter with a story of the province's list, told on a
// copy and counted as told; the choice taken grants its outcome and Continue leaves.
TEST_F(ShardStoryTest, AnEventNodeOnTheMapTellsAStoryOfItsProvince) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && !n->IsHazard(); });
  ASSERT_TRUE(target);
  target->SetNodeTypeField(GauntletNodeType::Event);
  auto pack = engine::Resources::Load<ExtraDataAsset>(UIGauntletEventPopup::StoryListPath(::Province::Vaviru));
  ASSERT_TRUE(pack && !pack->Objects.empty());
  std::map<std::string, std::shared_ptr<GauntletStory>> listed;
  for (const auto& ref : pack->Objects)
    if (auto story = std::dynamic_pointer_cast<GauntletStory>(ref.get())) listed[story->ID] = story;
  const size_t told = g->UsedStories.size();

  target->MoveToNode();
  UIGauntletEventPopup* encounter = nullptr;
  ASSERT_TRUE(Until([&] { return (encounter = dynamic_cast<UIGauntletEventPopup*>(Popup())) != nullptr; }))
      << "the event node opened no story encounter";
  Frames(2);
  ASSERT_TRUE(encounter->Story);
  ASSERT_TRUE(listed.count(encounter->Story->ID)) << "not a story of Vaviru's list";
  const std::shared_ptr<GauntletStory>& asset = listed[encounter->Story->ID];
  EXPECT_NE(encounter->Story, asset) << "the encounter tells a copy";
  ASSERT_EQ(g->UsedStories.size(), told + 1);
  EXPECT_EQ(g->UsedStories.back(), asset->name);
  EXPECT_EQ(encounter->_titleText->text(), asset->Localized_Title());
  EXPECT_EQ(encounter->_bodyText->text(), Beautify(asset->Localized_EncounterStory()));
  EXPECT_FALSE(encounter->_shardBattleGroup->activeSelf());
  ASSERT_FALSE(encounter->ChoiceButtons().empty());

  // The story's last choice the squad can take that is sure and tells no follow-up of its own (no
  // battle of a reward script): its outcome is told and Leave ends the encounter.
  Frames(40);
  const UIGauntletEventPopup::ChoiceButton* sure = nullptr;
  for (const UIGauntletEventPopup::ChoiceButton& b : encounter->ChoiceButtons()) {
    const GauntletStory::Choice& c = encounter->Story->Choices[static_cast<size_t>(b.choice)];
    const auto& rewards = c.Success().Rewards;
    const bool scripted =
        std::any_of(rewards.begin(), rewards.end(), [](const auto& r) { return !r._customScript.empty(); });
    if (b.button->interactable && !c.UseWheel && c.SuccessPercent >= 1 && !scripted) sure = &b;
  }
  ASSERT_TRUE(sure) << asset->name << " has no sure choice without a follow-up";
  const UIGauntletEventPopup::ChoiceButton& last = *sure;
  ClickUI(last.button->gameObject());
  EXPECT_TRUE(encounter->ChoiceTaken());
  EXPECT_EQ(asset->SelectedChoice(), nullptr) << "the shared story is untouched";
  EXPECT_EQ(encounter->_bodyText->text(),
            Beautify(encounter->Story->Choices[static_cast<size_t>(last.choice)].Success().Localized_Text()));
  ASSERT_TRUE(encounter->LeaveButton->gameObject()->activeSelf());
  ClickUI(encounter->LeaveButton->gameObject());
  EXPECT_TRUE(Until([&] { return !Popup(); }));
}

// A choice that promises a card shows it while the pointer rests on its button: an ability as
// its card, a passive artifact as an artifact card, an enemy mutation as the mutation's card. The
// specific card taken is a new copy in the backpack, named in the outcome's line.
TEST_F(ShardStoryTest, AChoiceShowsTheCardItPromisesAndGivesACopy) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  std::shared_ptr<ArtifactAsset> ability = ShippedArtifact("Artifacts/Arcane Chakram");
  std::shared_ptr<ArtifactAsset> passive = ShippedArtifact("Artifacts/Arcane Orb");
  ASSERT_TRUE(ability && ability->ActiveCard.get() && passive && !passive->ActiveCard.get());
  UIGauntletEventPopup* popup =
      Show(StoryOf({MakeChoice("Take the chakram", Req::None, 1, {Kind(R::AbilitySpecific, 1, {ability})}),
                    MakeChoice("Take the orb", Req::None, 1, {Kind(R::ArtifactSpecific, 1, {passive})}),
                    MakeChoice("Drink", Req::None, 1, {Kind(R::MutationGigantism)}),
                    MakeChoice("Walk on", Req::None, 1, {Gold(5)})}));
  const auto& buttons = popup->ChoiceButtons();
  ASSERT_EQ(buttons.size(), 4u);
  UICard* abilityPreview = popup->_abilityCardPreview;
  UICard* artifactPreview = popup->_artifactCardPreview;
  EXPECT_FALSE(abilityPreview->gameObject()->activeSelf());

  HoverUI(buttons[0].button->gameObject());
  ASSERT_TRUE(abilityPreview->gameObject()->activeSelf());
  EXPECT_EQ(abilityPreview->Card->ID, ability->ActiveCard.get()->ID);
  EXPECT_FALSE(artifactPreview->gameObject()->activeSelf());
  HoverUI(buttons[1].button->gameObject());
  EXPECT_FALSE(abilityPreview->gameObject()->activeSelf()) << "leaving a button hides its preview";
  ASSERT_TRUE(artifactPreview->gameObject()->activeSelf());
  EXPECT_EQ(artifactPreview->ArtifactCard, passive);
  HoverUI(buttons[2].button->gameObject());
  ASSERT_TRUE(abilityPreview->gameObject()->activeSelf());
  EXPECT_EQ(abilityPreview->Card->ID, UIGauntletEventPopup::MutationCardID(R::MutationGigantism));
  HoverUI(buttons[3].button->gameObject());
  EXPECT_FALSE(abilityPreview->gameObject()->activeSelf() || artifactPreview->gameObject()->activeSelf())
      << "a choice promising gold previews nothing";

  HoverUI(buttons[0].button->gameObject());
  const size_t before = g->BackpackArtifacts.size();
  ClickUI(buttons[0].button->gameObject());
  EXPECT_FALSE(abilityPreview->gameObject()->activeSelf()) << "the preview goes with the choice list";
  ASSERT_EQ(g->BackpackArtifacts.size(), before + 1);
  const std::shared_ptr<ArtifactAsset>& given = g->BackpackArtifacts.back();
  EXPECT_EQ(given->ID, ability->ID);
  EXPECT_NE(given, ability) << "a copy of its own";
  ASSERT_EQ(popup->RewardLines().size(), 1u);
  EXPECT_EQ(popup->RewardLines()[0]->text(),
            engine::Format("{0}: {1} ", Localizer::Get("FlipCard_Ability"), ability->Localized_Name()));
  popup->KeyboardCommand(Cmd::Continue);
  EXPECT_TRUE(Until([&] { return !Popup(); }));
}

// An outcome that lets the player choose one of three opens the pick panel inside the encounter,
// without the gold alternative; the card taken goes to the backpack and gets its line.
TEST_F(ShardStoryTest, APickOfThreeOutcomeOffersItsCardsInsideTheEncounter) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  for (R kind : {R::Pick3_Ability, R::Pick3_Artifact}) {
    SCOPED_TRACE(static_cast<int>(kind));
    UIGauntletEventPopup* popup = Show(StoryOf({MakeChoice("Choose", Req::None, 1, {Kind(kind)})}));
    UIBattleWonPick* pick = popup->Pick3();
    ASSERT_TRUE(pick);
    EXPECT_FALSE(pick->Shown());
    popup->KeyboardCommand(Cmd::Choice1);
    Frame();
    ASSERT_TRUE(pick->Shown());
    EXPECT_FALSE(pick->GoldShown());
    ASSERT_FALSE(pick->Entries().empty());
    for (const auto& entry : pick->Entries()) {
      auto* card = dynamic_cast<UICard*>(entry.get());
      ASSERT_TRUE(card && card->ArtifactCard);
      EXPECT_EQ(card->ArtifactCard->ActiveCard.get() != nullptr, kind == R::Pick3_Ability);
    }
    EXPECT_TRUE(popup->RewardLines().empty()) << "nothing is listed before the pick";
    auto* chosen = dynamic_cast<UICard*>(pick->Entries().back().get());
    const std::shared_ptr<ArtifactAsset> artifact = chosen->ArtifactCard;
    ClickUI(chosen->gameObject());
    ASSERT_TRUE(pick->OkClickable());
    const int flying = g->FlightsInAir();
    ClickUI(pick->_okBtn->gameObject());
    EXPECT_FALSE(pick->Shown());
    EXPECT_NE(std::find(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), artifact),
              g->BackpackArtifacts.end());
    EXPECT_EQ(g->FlightsInAir(), flying + 1) << "the choice does not fly to the backpack";
    ASSERT_EQ(popup->RewardLines().size(), 1u);
    EXPECT_NE(popup->RewardLines()[0]->text().find(artifact->Localized_Name()), std::string::npos);
    popup->KeyboardCommand(Cmd::Continue);
    ASSERT_TRUE(Until([&] { return !Popup(); }));
  }
}

// The scavenger trades a consumable for a pick of three: the card taken is recorded, listed and
// flies to the backpack once, when OK takes it (nothing flies on the click that chooses it).
TEST_F(ShardStoryTest, TheScavengersPickFliesItsCardOnceWhenTaken) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  UIGauntletInventory* consumables = UIGauntletInventory::Of(g);
  ASSERT_TRUE(consumables);
  consumables->AddRandom(1);
  ASSERT_FALSE(consumables->BackpackConsumables().empty());
  Entry trade = Kind(R::None);
  trade._customScript = "SquirrelScavenger";
  UIGauntletEventPopup* popup = Show(StoryOf({MakeChoice("Trade", Req::None, 1, {trade})}));
  popup->KeyboardCommand(Cmd::Choice1);
  Frame();
  UICardPicker* list = popup->CardPicker();
  ASSERT_TRUE(list && list->Shown());
  ASSERT_FALSE(list->Potions().empty());
  list->OnPotion_Clicked(list->Potions().front().get());
  ClickUI(list->_okBtn->gameObject());
  Frame();
  UIBattleWonPick* pick = popup->Pick3();
  ASSERT_TRUE(pick && pick->Shown());
  EXPECT_FALSE(pick->GoldShown());
  ASSERT_FALSE(pick->Entries().empty());
  auto* chosen = dynamic_cast<UICard*>(pick->Entries().front().get());
  ASSERT_TRUE(chosen && chosen->ArtifactCard);
  const std::shared_ptr<ArtifactAsset> artifact = chosen->ArtifactCard;
  const int flying = g->FlightsInAir();
  ClickUI(chosen->gameObject());
  EXPECT_EQ(g->FlightsInAir(), flying) << "the card flew on the click that chose it";
  ClickUI(pick->_okBtn->gameObject());
  EXPECT_EQ(g->FlightsInAir(), flying + 1) << "the card taken must fly to the backpack exactly once";
  EXPECT_EQ(std::count(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), artifact), 1);
  EXPECT_EQ(popup->Story->Choices[0]._success.Rewards[0].AwardedArtifacts,
            (std::vector<std::shared_ptr<ArtifactAsset>>{artifact}));
  ASSERT_EQ(popup->RewardLines().size(), 1u);
  EXPECT_NE(popup->RewardLines()[0]->text().find(artifact->Localized_Name()), std::string::npos);
  popup->KeyboardCommand(Cmd::Continue);
  ASSERT_TRUE(Until([&] { return !Popup(); }));
}

// The artifact trade: the artifact given is gone from the hero who wore it, from every deck and
// from the backpack before the offer shows; the offer is of the next rarity; the one picked is recorded on the first
// choice's first success entry, listed as the encounter's reward and put in the backpack.
TEST_F(ShardStoryTest, TheShellCompanyTradesAnArtifactForOneARarityHigher) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  auto shell = engine::Resources::Load<GauntletStory>("Gauntlet/Stories/Shell Company");
  ASSERT_TRUE(shell);
  UIGauntletBackpack* backpack = UIGauntletBackpack::Instance();
  ASSERT_TRUE(backpack);
  HeroVisual* wearer = g->AllyHeroes().front();
  const std::pair<Artifact::Rarity, Artifact::Rarity> steps[] = {{Artifact::Rarity::Common, Artifact::Rarity::Rare},
                                                                 {Artifact::Rarity::Rare, Artifact::Rarity::Epic}};
  for (const auto& [given, offered] : steps) {
    SCOPED_TRACE(static_cast<int>(given));
    std::shared_ptr<ArtifactAsset> trinket = ShippedArtifact("Artifacts/Arcane Orb");
    ASSERT_TRUE(trinket);
    trinket->Rarity = given;
    g->AddArtifactToBackpack(trinket, false, {}, false);
    ASSERT_TRUE(backpack->AssignArtifact(trinket, -1, wearer, true));
    backpack->UseArtifact(trinket);
    ASSERT_TRUE(wearer->GetComponent<HeroArtifacts>()->IsActivated(trinket.get()));

    UIGauntletEventPopup* popup = Show(shell->Clone());
    popup->OnChoice_Clicked(0);
    Frame();
    UICardPicker* list = popup->CardPicker();
    ASSERT_TRUE(list && list->Shown());
    UICard* mine = nullptr;
    for (const auto& entry : list->Cards())
      if (entry->ArtifactCard == trinket) mine = entry.get();
    ASSERT_TRUE(mine) << "the list offers the squad's artifact";
    ClickUI(mine->gameObject());
    ClickUI(list->_okBtn->gameObject());
    Frame();
    EXPECT_EQ(std::count(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), trinket), 0);
    EXPECT_FALSE(wearer->GetComponent<HeroArtifacts>()->IsActivated(trinket.get())) << "taken off its hero";
    for (HeroDeck* deck : scene.local.player->decks->List())
      if (deck) {
        EXPECT_FALSE(deck->ContainsArtifact(trinket)) << "and out of every deck";
      }

    UIBattleWonPick* pick = popup->Pick3();
    ASSERT_TRUE(pick && pick->Shown());
    EXPECT_FALSE(pick->GoldShown());
    ASSERT_FALSE(pick->Entries().empty());
    // The offer is drawn at the next rarity (the catalogue holds such artifacts for the squad).
    ASSERT_FALSE(
        ArtifactCollection::Instance()
            .CreatePickPool(*Settings::CurrentTeam(), g->CurrentNodeProvince(), offered, false, nullptr, nullptr)
            .empty());
    auto* chosen = dynamic_cast<UICard*>(pick->Entries().front().get());
    ASSERT_TRUE(chosen && chosen->ArtifactCard);
    EXPECT_EQ(chosen->ArtifactCard->Rarity, offered) << chosen->ArtifactCard->name;
    const std::shared_ptr<ArtifactAsset> picked = chosen->ArtifactCard;
    ClickUI(chosen->gameObject());
    ClickUI(pick->_okBtn->gameObject());
    EXPECT_EQ(popup->Story->Choices[0]._success.Rewards[0].AwardedArtifacts,
              (std::vector<std::shared_ptr<ArtifactAsset>>{picked}));
    ASSERT_FALSE(popup->RewardLines().empty());
    EXPECT_NE(popup->RewardLines().back()->text().find(picked->Localized_Name()), std::string::npos);
    EXPECT_EQ(std::count(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), picked), 1);
    popup->KeyboardCommand(Cmd::Continue);
    ASSERT_TRUE(Until([&] { return !Popup(); }));
  }
}

// A shard story whose battle is an assault asking for more falls than its three enemies: the
// fallen rise again while the assault runs, and the last fall it asks for wins the battle.
TEST_F(ShardStoryTest, AnAssaultShardStoryIsWonAtTheFallItAsksFor) {
  StartOnMap();
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  std::shared_ptr<GauntletStory> asset;
  for (const auto& s : events->ActStories(::Province::Vaviru))
    if (s->ExtraData() && s->ExtraData()->Objects.size() > 1)
      if (auto q = std::dynamic_pointer_cast<QuestAsset>(s->ExtraData()->Objects[1].get());
          q && q->Type() == QuestType::WorldEvent_Assault)
        asset = s;
  ASSERT_TRUE(asset) << "a shard story of the act fights an assault";
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && !n->IsHazard(); });
  ASSERT_TRUE(target);
  target->SetNodeTypeField(GauntletNodeType::ShardEvent);
  target->ShardBattle = asset;
  target->MoveToNode();
  UIGauntletEventPopup* encounter = nullptr;
  ASSERT_TRUE(Until([&] { return (encounter = dynamic_cast<UIGauntletEventPopup*>(Popup())) != nullptr; }));
  Frames(3);
  encounter->OnChoice_Clicked(0);
  ClickUI(encounter->LeaveButton->gameObject());
  ASSERT_TRUE(Until([&] { return PlayersTurn(); }, 60 * 60)) << "the assault never started";
  ASSERT_TRUE(events->Running(WorldEventID::Assault));
  const int asked = events->Assault->AssaultEnemies;
  ASSERT_GT(asked, 3) << "the assault asks for more falls than the board holds enemies";
  for (HeroVisual* h : scene.enemy.player->heroes->List()) EXPECT_TRUE(h->CanRevive()) << "the assault's enemies rise";

  int falls = 0;
  std::optional<BattleCompleteReason> end;
  EventHeroDied::Handler count{[&](void*, EventHeroDied& e) {
    if (e.HeroKilled && e.HeroKilled->Owner() == scene.enemy.player) ++falls;
  }};
  EventGauntletBattleCompleted::Handler onEnd{[&](void*, EventGauntletBattleCompleted& e) { end = e.Reason; }};
  EventHeroDied::Subcribe(count);
  EventGauntletBattleCompleted::Subcribe(onEnd);
  // The party stands through it and strikes an enemy down now and then, turn after turn.
  scene.manager->TakeNoDamage = true;
  for (int i = 0; i < 60 * 60 * 5 && !end; ++i) {
    auto* assault = dynamic_cast<WorldEvent_Assault*>(events->Objective(WorldEventID::Assault));
    if (i % 60 == 0 && assault && assault->EnemiesLeft() > 0)
      for (HeroVisual* h : scene.enemy.player->heroes->List())
        if (h->State() == HeroState::Alive && h->Health() > 0) {
          h->Die(scene.local.player->heroes->hero1->ID());
          break;  // one fall at a time
        }
    if (PlayersTurn() && i % 240 == 0) scene.gauntlet->EndTurn();
    Frame();
  }
  EventHeroDied::Unsubcribe(count);
  EventGauntletBattleCompleted::Unsubcribe(onEnd);
  ASSERT_TRUE(end) << "the assault was held after " << falls << " falls";
  EXPECT_EQ(*end, BattleCompleteReason::Victory);
  EXPECT_EQ(falls, asked);
  EXPECT_TRUE(Until([&] { return !events->Running(WorldEventID::Assault); }));
  for (HeroVisual* h : scene.enemy.player->heroes->List()) EXPECT_FALSE(h->CanRevive()) << "its end keeps them down";
}

// A shard story whose battle fights a breach: the battle follows the breach's rules (a fallen
// enemy stays exposed, and the wounds it takes then go to the shard) and the world event's breach
// objective, whose shard health is its quest's; breaking the shard wins the battle.
TEST_F(ShardStoryTest, ABreachShardStoryFightsItsBreachToVictory) {
  StartOnMap();
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  std::shared_ptr<GauntletStory> asset;
  for (const auto& s : events->ActStories(::Province::Uzir))
    if (s->ExtraData() && s->ExtraData()->Objects.size() > 1)
      if (auto q = std::dynamic_pointer_cast<QuestAsset>(s->ExtraData()->Objects[1].get());
          q && q->Type() == QuestType::WorldEvent_Breach)
        asset = s;
  ASSERT_TRUE(asset) << "a shard story of the act fights a breach";
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && !n->IsHazard(); });
  ASSERT_TRUE(target);
  target->SetNodeTypeField(GauntletNodeType::ShardEvent);
  target->ShardBattle = asset;
  target->MoveToNode();
  UIGauntletEventPopup* encounter = nullptr;
  ASSERT_TRUE(Until([&] { return (encounter = dynamic_cast<UIGauntletEventPopup*>(Popup())) != nullptr; }));
  Frames(3);
  encounter->OnChoice_Clicked(0);
  ClickUI(encounter->LeaveButton->gameObject());
  ASSERT_TRUE(Until([&] { return PlayersTurn(); }, 60 * 60)) << "the breach battle never started";

  ASSERT_EQ(scene.gauntlet->CurrentBattleWorldEvent(), WorldEventID::Breach);
  auto* breach = dynamic_cast<WorldEvent_Breach*>(events->Objective(WorldEventID::Breach));
  ASSERT_TRUE(breach) << "the breach objective runs";
  const int shard = breach->ShardHealthLeft();
  EXPECT_EQ(shard, events->Breach->ShardHealth);
  bool won = false;
  EventGauntletBattleCompleted::Handler onEnd{
      [&](void*, EventGauntletBattleCompleted& e) { won = e.Reason == BattleCompleteReason::Victory; }};
  EventGauntletBattleCompleted::Subcribe(onEnd);
  HeroVisual* enemy = scene.enemy.player->heroes->GetInLane(1);
  HeroVisual* striker = scene.local.player->heroes->GetInLane(1);
  enemy->Die(striker->ID());
  ASSERT_TRUE(Until([&] { return enemy->State() == HeroState::Exposed; }, 60)) << "a fallen enemy stays exposed";
  auto hit = [&](int amount) {
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, enemy->ID(), striker->ID(), amount,
                                        false, nullptr, false, false, true)
        ->AddToQueue();
    Frames(30);
  };
  hit(shard / 2);
  EXPECT_LT(breach->ShardHealthLeft(), shard) << "the exposed enemy's wound went to the shard";
  EXPECT_FALSE(won);
  hit(shard);
  ASSERT_TRUE(Until([&] { return won; }, 60 * 10)) << "the broken shard wins the battle";
  EventGauntletBattleCompleted::Unsubcribe(onEnd);
}

// A reward script lets the player copy one card of the backpack, chosen in the encounter's card
// list: abilities (no ultimate, nor legendary) for one choice, passive artifacts (no boon) for the
// other. The list's OK waits for a choice unless the list is empty.
TEST_F(ShardStoryTest, TheCardListLetsThePlayerCopyOneOfTheSquadsCards) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  auto mack = engine::Resources::Load<GauntletStory>("Gauntlet/Stories/Mack the Copyist");
  ASSERT_TRUE(mack && mack->Choices.size() == 3);
  std::shared_ptr<ArtifactAsset> amulet = ShippedArtifact("Artifacts/Emberheart Amulet");
  std::shared_ptr<ArtifactAsset> chakram = ShippedArtifact("Artifacts/Arcane Chakram");
  std::shared_ptr<ArtifactAsset> legendary = ShippedArtifact("Artifacts/Emberheart Amulet");
  std::shared_ptr<ArtifactAsset> orb = ShippedArtifact("Artifacts/Arcane Orb");
  std::shared_ptr<ArtifactAsset> boon = ShippedArtifact("Artifacts/Arcane Orb");
  ASSERT_TRUE(amulet && chakram && legendary && orb && boon);
  legendary->Rarity = Artifact::Rarity::Legendary;
  boon->Rarity = Artifact::Rarity::Boon;

  const struct Case {
    const char* name;
    std::vector<std::shared_ptr<ArtifactAsset>> backpack;
    int choice;
    std::vector<std::shared_ptr<ArtifactAsset>> listed;  // what the list shows, in order
  } cases[] = {
      {"an ability to copy", {amulet, orb, legendary, chakram}, 0, {amulet, chakram}},
      {"a trinket to copy", {amulet, boon, orb}, 1, {orb}},
      {"nothing to copy", {orb}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g->BackpackArtifacts = c.backpack;
    UIGauntletEventPopup* popup = Show(mack->Clone());
    UICardPicker* list = popup->CardPicker();
    ASSERT_TRUE(list);
    popup->OnChoice_Clicked(c.choice);
    Frame();
    ASSERT_TRUE(list->Shown());
    std::vector<std::string> shown, expected;
    for (const auto& entry : list->Cards()) shown.push_back(c.choice == 0 ? entry->Card->ID : entry->ArtifactCard->ID);
    for (const auto& a : c.listed) expected.push_back(c.choice == 0 ? a->ActiveCard.get()->ID : a->ID);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(list->OkClickable(), c.listed.empty());
    const size_t before = g->BackpackArtifacts.size();
    if (!c.listed.empty()) {
      ClickUI(list->Cards().front()->gameObject());
      ClickUI(list->Cards().back()->gameObject());
      EXPECT_TRUE(list->Cards().size() == 1 || list->Cards().front()->Darkened()) << "the first pick was put out";
      ASSERT_TRUE(list->OkClickable());
    }
    ClickUI(list->_okBtn->gameObject());
    EXPECT_FALSE(list->Shown());
    if (c.listed.empty()) {
      EXPECT_EQ(g->BackpackArtifacts.size(), before);
    } else {
      ASSERT_EQ(g->BackpackArtifacts.size(), before + 1);
      const std::shared_ptr<ArtifactAsset>& copy = g->BackpackArtifacts.back();
      const std::shared_ptr<ArtifactAsset>& picked = c.listed.back();
      EXPECT_NE(copy, picked) << "a new artifact next to the one it was made from";
      const std::string copied = c.choice == 0 ? copy->ActiveCard.get()->ID : copy->ID;
      EXPECT_EQ(copied, c.choice == 0 ? picked->ActiveCard.get()->ID : picked->ID);
    }
    popup->KeyboardCommand(Cmd::Continue);
    ASSERT_TRUE(Until([&] { return !Popup(); }));
  }
}

// An outcome that upgrades abilities upgrades the squad's abilities that have an upgrade, one
// after another with Continue hidden meanwhile: in the backpack and on the hero that carries one
// (taken off, the upgrade put on). Passive artifacts, cards without an upgrade and upgrades are
// left; more upgrades than abilities upgrade each once.
TEST_F(ShardStoryTest, AnUpgradeOutcomeUpgradesTheSquadsAbilitiesInPlace) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  std::shared_ptr<ArtifactAsset> packed = ShippedArtifact("Artifacts/Emberheart Amulet");
  std::shared_ptr<ArtifactAsset> carried = ShippedArtifact("Artifacts/Emberheart Amulet");
  std::shared_ptr<ArtifactAsset> noUpgrade = ShippedArtifact("Artifacts/Arcane Chakram");
  std::shared_ptr<ArtifactAsset> passive = ShippedArtifact("Artifacts/Arcane Orb");
  ASSERT_TRUE(packed && carried && noUpgrade && passive);
  ASSERT_TRUE(packed->ActiveCard.get() && packed->ActiveCard.get()->HasUpgrade());
  std::shared_ptr<ArtifactAsset> already = packed->ActiveCard.get()->Upgrade()->ToArtifact();
  ASSERT_TRUE(already);
  // The backpack's list holds every card the squad owns, the carried ones too.
  g->BackpackArtifacts = {packed, noUpgrade, passive, already};
  for (HeroDeck* d : scene.local.player->decks->List())
    for (const auto& a : d->Artifacts()) g->BackpackArtifacts.push_back(a);
  HeroVisual* hero = scene.local.player->heroes->List().at(0);
  HeroDeck* deck = scene.local.player->decks->List().at(0);
  auto* heroArtifacts = hero->GetComponent<HeroArtifacts>();
  ASSERT_TRUE(deck && heroArtifacts);
  deck->AddArtifact(carried);
  g->BackpackArtifacts.push_back(carried);
  heroArtifacts->Activate(carried);

  const auto candidates = UIGauntletEventPopup::UpgradeCandidates();
  auto has = [&](const std::shared_ptr<ArtifactAsset>& a) {
    return std::find(candidates.begin(), candidates.end(), a) != candidates.end();
  };
  EXPECT_TRUE(has(packed) && has(carried));
  EXPECT_FALSE(has(noUpgrade) || has(passive) || has(already));

  UIGauntletEventPopup* popup = Show(StoryOf(
      {MakeChoice("Sharpen", Req::None, 1, {Kind(R::UpgradeRandom, static_cast<float>(candidates.size() + 1))})}));
  popup->KeyboardCommand(Cmd::Choice1);
  Frame();
  EXPECT_TRUE(popup->Upgrading());
  EXPECT_FALSE(popup->LeaveButton->gameObject()->activeSelf()) << "Continue waits for the upgrades";
  ASSERT_TRUE(Until([&] { return !popup->Upgrading(); }, 60 * 2 * static_cast<int>(candidates.size() + 2)));
  EXPECT_TRUE(popup->LeaveButton->gameObject()->activeSelf());

  const std::string upgradedName = packed->ActiveCard.get()->Upgrade()->ToArtifact()->name;
  auto named = [&](const std::vector<std::shared_ptr<ArtifactAsset>>& list, const std::string& name) {
    return std::count_if(list.begin(), list.end(), [&](const auto& a) { return a && a->name == name; });
  };
  EXPECT_EQ(std::find(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), packed), g->BackpackArtifacts.end());
  // The packed amulet's upgrade, the upgrade that was there, and each carried amulet's upgrade.
  size_t carriedUpgrades = 0;
  for (HeroDeck* d : scene.local.player->decks->List())
    carriedUpgrades += d->FindAll([&](const ArtifactAsset& a) { return a.name == upgradedName; }).size();
  EXPECT_GE(carriedUpgrades, 1u);
  EXPECT_EQ(named(g->BackpackArtifacts, upgradedName), static_cast<long>(2 + carriedUpgrades))
      << "the backpack's amulet upgraded, the upgrade left, each carried amulet's upgrade listed";
  EXPECT_EQ(std::find(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), carried), g->BackpackArtifacts.end());
  for (const auto& a : {noUpgrade, passive, already})
    EXPECT_NE(std::find(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), a), g->BackpackArtifacts.end());
  EXPECT_FALSE(deck->ContainsArtifact(carried));
  EXPECT_FALSE(heroArtifacts->IsActivated(carried.get()));
  auto onHero = deck->FindAll([&](const ArtifactAsset& a) { return a.name == upgradedName; });
  ASSERT_EQ(onHero.size(), 1u) << "the carried amulet upgraded on its hero";
  EXPECT_TRUE(heroArtifacts->IsActivated(onHero.front().get()));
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

// The squad speaks at the run's moments: closing the start province's welcome banner opens a
// welcome line (not before: over the banner neither would read), a major fall of shards counts towards a remark on the
// shards, and a storyline's conclusion brings the final boss's taunt, in the form the run will meet.
TEST_F(ShardStoryTest, TheRunsMomentsOpenTheSquadsAndTheFinalBosssLines) {
  Settings::SetHideCharacterDialogues(false);
  if (Profile* profile = Profile::Current()) profile->HideCharacterDialogues = false;
  BuildRun();
  GameManager_Gauntlet* g = scene.gauntlet;
  UIGauntletDialogueManager* dm = UIGauntletDialogueManager::Instance();
  ASSERT_TRUE(dm);
  auto opened = [&](DialogueType kind) { return dm->DialogueOpen() && dm->CurrentDialogueType() == kind; };
  auto squadSpeaks = [&] {
    EXPECT_TRUE(dm->_leftChatGroup->activeSelf());
    EXPECT_FALSE(dm->_heroLeftNameTxt->text().empty());
    EXPECT_FALSE(dm->_dialogueTxt->text().empty());
  };

  run.world->OnVaviruStart_Clicked();
  EXPECT_FALSE(opened(DialogueType::Welcome)) << "a welcome line over the province's welcome banner";
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  dm->CloseDialogueWindowNow();
  auto* welcome = g->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>();
  ASSERT_TRUE(welcome && welcome->Shown() && !welcome->_closeButtons.empty());
  welcome->_closeButtons.front()->onClick.Invoke();
  EXPECT_TRUE(opened(DialogueType::Welcome)) << "closing the welcome banner opened no welcome line";
  squadSpeaks();
  dm->CloseDialogueWindowNow();
  // The run's first shards fall once the banner has gone.
  ASSERT_TRUE(Until([&] { return Popup() != nullptr; }, 120)) << "no shards fell after the welcome";
  ASSERT_TRUE(Until(
      [&] {
        world_map_support::PutAwayQuestPicker();
        return !Popup();
      },
      60 * 15));
  dm->CloseDialogueWindowNow();

  // The third major fall of shards: the shard line (the count restarts after it).
  dm->_shardTurnCurrent = 1;
  dm->_shardTurnLimit = 3;
  for (int fall = 0; fall < 2; ++fall) {
    auto* show =
        static_cast<UIShardsFallingPopup*>(run.popups->Queue(GauntletNodeType::ShardFalling, nullptr, nullptr));
    ASSERT_TRUE(show);
    show->InitShardFall(Milestone::Normal, ::Province::None);
    ASSERT_TRUE(Until([&] { return !Popup(); }, 60 * 15));
    if (fall == 0) {
      EXPECT_FALSE(dm->DialogueOpen()) << "a shard line before the limit";
    }
  }
  EXPECT_TRUE(opened(DialogueType::Shard)) << "the shards fell without the squad's remark";
  EXPECT_EQ(dm->_shardTurnCurrent, 0);
  squadSpeaks();
  dm->CloseDialogueWindowNow();

  // A storyline's conclusion: the final boss taunts in its run's form.
  g->_vekorsPrimaryType = ComboType::Void;
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  auto story = std::make_shared<GauntletStory>();
  story->Title = "The End";
  story->EncounterConclusion = "It is over.";
  story->Choices = {MakeChoice("Fight", Req::None, 1, {})};
  story->SetSelectedChoice(0);
  events->Conclusion = story;
  ASSERT_TRUE(run.popups->Queue_ShardBattleConclusion());
  EXPECT_TRUE(opened(DialogueType::VekorTaunt)) << "the conclusion brought no taunt";
  EXPECT_TRUE(dm->_rightChatGroup->activeSelf());
  EXPECT_EQ(dm->_heroRightNameTxt->text(), g->GetVekorForm(true)->Localized_Name());
  EXPECT_EQ(dm->_dialogueTxt->text(), Localizer::Get("Dialog_Vekor_Shard_1"));
}

// Shards falling on the provinces when the start province is chosen: each province's monster nodes (never one the squad
// can step on next, nor the capital) become shard events with a story of the act for that province, the milestone's
// difficulty and a reward; growing shards take the new difficulty and a new story; the boss milestone's growth leaves
// them alone.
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
    auto* show =
        static_cast<UIShardsFallingPopup*>(run.popups->Queue(GauntletNodeType::ShardFalling, nullptr, nullptr));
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
    for (UIGauntletNode* n : shardsOf(p))
      EXPECT_EQ(n->ShardDifficulty, Milestone::Normal) << "the boss growth leaves shards";
}

// One node made a shard at once keeps its province's shard node as it was; the shards bursting
// leave each province's shard node and its neighbours (capitals spared) used up and empty.
TEST_F(ShardStoryTest, AShardOnOneNodeAndTheShardsBursting) {
  StartOnMap();
  WorldEvents* events = WorldEvents::Instance();
  UIGauntletProvince* vaviru = run.world->ProvinceOf(::Province::Vaviru);
  ASSERT_TRUE(events && vaviru);
  UIGauntletNode* beside = Reachable([](UIGauntletNode* n) { return !n->IsHazard(); });
  ASSERT_TRUE(beside);
  UIGauntletNode* shard = nullptr;
  for (UIGauntletNode* n : vaviru->Nodes())
    if (n != beside && n != Current() && n != vaviru->CapitalNode() && n->NodeType() == GauntletNodeType::Monster)
      shard = n;
  ASSERT_TRUE(shard);
  vaviru->ShardNode = nullptr;

  run.world->AssignSpecificShardNode(::Province::Vaviru, Milestone::Hard, shard);
  EXPECT_EQ(shard->NodeType(), GauntletNodeType::ShardEvent);
  EXPECT_EQ(shard->ShardDifficulty, Milestone::Hard);
  ASSERT_TRUE(shard->ShardBattle);
  EXPECT_EQ(shard->ShardBattle->Province(), ::Province::Vaviru);
  EXPECT_NE(events->GetAward(shard), ShardEventReward::None);
  EXPECT_TRUE(shard->Discovered());
  EXPECT_FALSE(vaviru->ShardNode) << "the province's shard node is left as it was";
  run.world->AssignSpecificShardNode(::Province::Vaviru, Milestone::Hard, nullptr);  // nothing

  // The squad's neighbour is the shard; its other neighbours burst with it.
  vaviru->ShardNode = beside;
  std::vector<UIGauntletNode*> around;
  for (UIGauntletNode* n : beside->NeighborNodes())
    if (n->NodeType() != GauntletNodeType::Capital) around.push_back(n);
  const size_t capitals = beside->NeighborNodes().size() - around.size();
  for (::Province p : {::Province::Uzir, ::Province::Scorched_Lands})
    if (UIGauntletProvince* other = run.world->ProvinceOf(p)) other->ShardNode = nullptr;  // left alone
  run.world->ExplodeCurrentShards();
  for (UIGauntletNode* n : around) {
    SCOPED_TRACE(n->ID);
    EXPECT_TRUE(n->Used());
    EXPECT_EQ(n->NodeType(), GauntletNodeType::None);
  }
  EXPECT_TRUE(beside->Used());
  EXPECT_EQ(beside->NodeType(), GauntletNodeType::None);
  size_t capitalsLeft = 0;
  for (UIGauntletNode* n : beside->NeighborNodes()) capitalsLeft += n->NodeType() == GauntletNodeType::Capital;
  EXPECT_EQ(capitalsLeft, capitals) << "capitals are spared";
}

// The whole road, with screenshots: a shard node on the map, its encounter, the battle, the
// conclusion and the node the story continues to.
// A shard story whose copy lost its battle is told from the shipped story with the same text: the
// super elite of that story's battle shows. One with no such story is told as it is, after an
// error. The encounter grows in as it shows, ending at the window as laid out, and while a shard
// story is shown the super elite's health follows the battle popup that opens for its fight.
TEST_F(ShardStoryTest, AShardStoryThatLostItsBattleIsToldFromTheShippedOneAndFollowsTheBattlePopup) {
  StartOnMap();
  std::shared_ptr<GauntletStory> shipped;
  for (const char* folder : UIGauntletEventPopup::SHARD_STORY_FOLDERS)
    for (const auto& s : engine::Resources::LoadAll<GauntletStory>(folder))
      if (!shipped && s->TypeID() == GauntletStory::StoryType::Shard && WorldEvents::SuperEliteOf(*s)) shipped = s;
  ASSERT_TRUE(shipped);
  std::shared_ptr<GauntletStory> lost = shipped->Clone();
  lost->_extraData = nullptr;
  ASSERT_FALSE(lost->ExtraData());
  const int lostBefore = Logged(engine::LogType::Error, "WorldEvents - Runtime NextStory.ExtraData is NULL!");
  UIGauntletEventPopup* popup = Show(lost);
  ASSERT_TRUE(popup->Story && popup->Story->ExtraData()) << "the story was not swapped";
  EXPECT_NE(popup->Story, lost);
  EXPECT_TRUE(popup->_shardBattleGroup->activeSelf());
  EXPECT_EQ(popup->_superEliteNameText->text(), WorldEvents::SuperEliteOf(*shipped)->Localized_Name());
  EXPECT_GT(Logged(engine::LogType::Error, "WorldEvents - Runtime NextStory.ExtraData is NULL!"), lostBefore);

  // Growing in: from 0.8 to 1.25 in half a second; grown, the window is drawn at its own size.
  EXPECT_LT(popup->Zoom()->localScale().x, 0.9f);
  Frames(40);
  EXPECT_FLOAT_EQ(popup->Zoom()->localScale().x, UIGauntletEventPopup::SHOWN_SCALE);
  EXPECT_NEAR(popup->Zoom()->localScale().x * popup->Zoom()->GetChild(0)->localScale().x, 1.0f, 1e-5f);

  // The battle popup for the fight sets the super elite up: the health shown becomes its own.
  std::vector<HeroVisual*> enemies = scene.gauntlet->EnemyHeroes();
  ASSERT_GT(enemies.size(), 1u);
  HeroVisual* middle = enemies[1];
  auto tougher = std::make_shared<HeroAsset>(*middle->heroAsset);
  tougher->MaxHealth += 25;
  middle->heroAsset = tougher;
  EventBattlePopupOpened opened(GauntletNodeType::ShardEvent);
  EventBattlePopupOpened::Trigger(this, opened);
  EXPECT_EQ(popup->_superEliteHealth->text(), std::to_string(middle->MaxHealth()) + " " + Localizer::Get("Health"));

  // No shipped story tells this one: it is told as it is.
  std::shared_ptr<GauntletStory> unknown = lost->Clone();
  unknown->EncounterStory = "A shard nobody wrote about.";
  const int unmatchedBefore = Logged(engine::LogType::Error, "Cannot find matching story to clone from!");
  UIGauntletEventPopup* plain = UIGauntletEventPopup::Build(run.popups->transform(), "Unmatched");
  plain->Story = unknown;
  plain->Kind = GauntletNodeType::ShardEvent;
  plain->gameObject()->SetActive(true);
  plain->InitEvent();
  EXPECT_EQ(plain->Story, unknown);
  EXPECT_GT(Logged(engine::LogType::Error, "Cannot find matching story to clone from!"), unmatchedBefore);
  EXPECT_EQ(plain->_bodyText->text(), Beautify(unknown->Localized_EncounterStory()));
  engine::Destroy(plain->gameObject());
}

// A shard story the player has closed hears no more battle popups: its handler goes with the
// window, and the next battle popup reaches only what is still on the screen.
TEST_F(ShardStoryTest, AClosedShardStoryNoLongerFollowsTheBattlePopup) {
  StartOnMap();
  std::shared_ptr<GauntletStory> shipped;
  for (const char* folder : UIGauntletEventPopup::SHARD_STORY_FOLDERS)
    for (const auto& s : engine::Resources::LoadAll<GauntletStory>(folder))
      if (!shipped && s->TypeID() == GauntletStory::StoryType::Shard && s->ExtraData()) shipped = s;
  ASSERT_TRUE(shipped);
  const int listeners = EventBattlePopupOpened::SubcriberCount();
  engine::Ref<UIGauntletEventPopup> popup = Show(shipped->Clone());
  ASSERT_TRUE(popup && popup->_shardBattleGroup->activeSelf());
  ASSERT_EQ(EventBattlePopupOpened::SubcriberCount(), listeners + 1) << "the shown shard story follows the popup";

  popup->Close();
  Frame();
  ASSERT_FALSE(popup) << "the closed story was not destroyed";
  EXPECT_EQ(EventBattlePopupOpened::SubcriberCount(), listeners) << "the closed story still listens";
  EventBattlePopupOpened opened(GauntletNodeType::ShardEvent);
  EventBattlePopupOpened::Trigger(this, opened);
  EXPECT_EQ(EventBattlePopupOpened::SubcriberCount(), listeners);
}

// The shipped shard stories that weaken or strengthen their super elite, as a player plays them:
// the choice taken shows its icon at once, and the battle it leads to starts with the super elite
// changed by its share of maximum health (straight off its health, or through its damage with
// armour pierced, or onto its flat health bonus).
TEST_F(ShardStoryTest, AShippedShardStorysRewardChangesItsSuperEliteAtTheBattlesStart) {
  StartOnMap();
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  // The shipped Vaviru story with such a reward, and the choice that carries it.
  std::shared_ptr<GauntletStory> asset;
  int choice = -1;
  const ShardBattleRewards::Member* member = nullptr;
  for (const auto& s : events->ActStories(::Province::Vaviru))
    for (size_t c = 0; c < s->Choices.size() && !asset; ++c)
      for (const auto& r : s->Choices[c]._success.Rewards)
        if (const auto* m = ShardBattleRewards::Find(r._customScript); m && !asset) {
          asset = s, choice = static_cast<int>(c), member = m;
        }
  ASSERT_TRUE(asset) << "no shipped Vaviru shard story names a shard battle reward";
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && !n->IsHazard(); });
  ASSERT_TRUE(target);
  target->SetNodeTypeField(GauntletNodeType::ShardEvent);
  target->ShardBattle = asset;
  target->ShardDifficulty = Milestone::Easy;
  target->MoveToNode();
  UIGauntletEventPopup* encounter = nullptr;
  ASSERT_TRUE(Until([&] { return (encounter = dynamic_cast<UIGauntletEventPopup*>(Popup())) != nullptr; }));
  Frames(3);
  ClickUI(encounter->ChoiceButtons()[static_cast<size_t>(choice)].button->gameObject());
  EXPECT_EQ(test_support::CustomModifierIcons(),
            std::vector<std::string>{std::string(member->title) + ": " + member->message});
  ClickUI(encounter->LeaveButton->gameObject());

  // The battle's first turn: the super elite already carries the change.
  ASSERT_TRUE(Until([&] { return PlayersTurn(); }, 60 * 60)) << "the shard battle never started";
  HeroVisual* elite = scene.enemy.player->heroes->GetInLane(2);
  ASSERT_TRUE(elite && elite->heroAsset);
  EXPECT_EQ(elite->heroAsset->name, WorldEvents::SuperEliteOf(*asset)->name);
  using K = ShardBattleRewards::Kind;
  const int share = ShardBattleRewards::Share(member->amount, elite->MaxHealth());
  if (member->kind == K::SuperEliteHealth) {
    EXPECT_EQ(elite->Health(), elite->MaxHealth() - share);
  } else if (member->kind == K::SuperEliteDamage) {
    EXPECT_LT(elite->Health(), elite->MaxHealth());
  } else {
    EXPECT_EQ(elite->Effects()->HealthFlat, share);
  }
  EXPECT_GT(Logged(engine::LogType::Log, member->name), 0) << "the reward names itself in the log";
}

class ShardStoryRunTest : public ShardStoryTest {
 protected:
  void SetUp() override {
    ShardStoryTest::SetUp();
    display.Open(1280, 720);
  }
  void TearDown() override {
    ShardStoryTest::TearDown();
    display.Close();
  }
  // Keeps a screenshot and says which texts of the popup a player could not read.
  std::vector<std::string> ShotFaults(BasePopup* popup, const std::string& name) {
    Frames(40);  // an encounter grows in as it shows
    display.Keep("shard_story_" + name);
    return test_support::FaultsUnder({popup->gameObject()});
  }
  test_support::ShotDisplay display;
};

// What a player sees of a promised card and of a pick of three inside the encounter, at 1280x720.
TEST_F(ShardStoryRunTest, ThePromisedCardAndThePickOfThreeCanBeRead) {
  StartOnMap();
  std::shared_ptr<ArtifactAsset> ability = ShippedArtifact("Artifacts/Arcane Chakram");
  ASSERT_TRUE(ability);
  auto story =
      StoryOf({MakeChoice("Buy the chakram on her anvil", Req::None, 1, {Kind(R::AbilitySpecific, 1, {ability})}),
               MakeChoice("Kneel and pray", Req::None, 1, {Kind(R::Pick3_Ability)})});
  story->Choices[0].RewardDescription = "Arcane Chakram";
  UIGauntletEventPopup* popup = Show(story);
  Frames(40);  // grown in: the button stays under the pointer
  HoverUI(popup->ChoiceButtons()[0].button->gameObject());
  ASSERT_TRUE(popup->_abilityCardPreview->gameObject()->activeSelf());
  EXPECT_EQ(ShotFaults(popup, "card_preview"), std::vector<std::string>{});
  EXPECT_TRUE(test_support::DrawnStrings(false).count(ability->ActiveCard.get()->Localized_Name()))
      << "the promised card's name is not drawn";

  ClickUI(popup->ChoiceButtons()[1].button->gameObject());
  UIBattleWonPick* pick = popup->Pick3();
  ASSERT_TRUE(pick->Shown());
  EXPECT_EQ(ShotFaults(popup, "pick3"), std::vector<std::string>{});
  const std::set<std::string> drawn = test_support::DrawnStrings(false);
  for (const auto& entry : pick->Entries()) {
    auto* card = dynamic_cast<UICard*>(entry.get());
    ASSERT_TRUE(card && card->Card);
    EXPECT_TRUE(drawn.count(card->Card->Localized_Name())) << "not drawn: " << card->Card->Localized_Name();
  }
  EXPECT_TRUE(drawn.count(Localizer::Get("Pick3_OK")));
}

// A promised enemy mutation with a long rules text (Volatile Blood's), on the card the encounter
// shows: every line of the text stands inside the card's panel, clear of its border by the
// card's margin, whole, and readable at 1280x720.
TEST_F(ShardStoryRunTest, APromisedMutationsLongRulesTextStaysClearOfTheCardsBorder) {
  StartOnMap();
  UIGauntletEventPopup* popup =
      Show(StoryOf({MakeChoice("Drink the black blood", Req::None, 1, {Kind(R::MutationVolatileBlood)}),
                    MakeChoice("Walk on", Req::None, 1, {Gold(5)})}));
  Frames(40);
  HoverUI(popup->ChoiceButtons()[0].button->gameObject());
  UICard* card = popup->_abilityCardPreview;
  ASSERT_TRUE(card->gameObject()->activeSelf());
  ASSERT_TRUE(card->Card);
  EXPECT_EQ(card->Card->ID, UIGauntletEventPopup::MutationCardID(R::MutationVolatileBlood));
  EXPECT_EQ(ShotFaults(popup, "mutation_card"), std::vector<std::string>{});
  const auto c = engine::RectTransform::Of(card->_front->transform()->Find("Panel")->gameObject())->GetWorldCorners();
  const engine::Rect panel{c[0].x, 720 - c[2].y, c[2].x - c[0].x, c[2].y - c[0].y};
  // The margin in screen pixels at the card's scale on the screen, a pixel of slack.
  const float margin = UICard::DESCRIPTION_MARGIN * panel.width / (UICard::SIZE.x - 10) - 1;
  const std::string text = card->_descLbl->text();
  int lines = 0;
  for (const test_support::DrawnText& t : test_support::DrawnTexts(false)) {
    if (t.owner != "Description" || t.text != text) continue;
    EXPECT_FALSE(t.truncated);
    for (const engine::Rect& r : t.lines) {
      ++lines;
      EXPECT_TRUE(r.x >= panel.x + margin && r.xMax() <= panel.xMax() - margin)
          << "a line at " << r.x << ".." << r.xMax() << " touches the border of " << panel.x << ".." << panel.xMax();
    }
  }
  EXPECT_GT(lines, 1) << "the text was not drawn";
}

TEST_F(ShardStoryRunTest, AShardNodeTellsItsStoryFightsItsSuperEliteAndConcludes) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  WorldEvents* events = WorldEvents::Instance();
  ASSERT_TRUE(events);
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode() && !n->IsHazard(); });
  ASSERT_TRUE(target);
  // The node holds a story of the act for its province, as the map gives it one: one whose battle
  // is its super elite's (its extra data names no other world-event quest).
  std::shared_ptr<GauntletStory> asset;
  for (const auto& s : events->ActStories(::Province::Vaviru))
    if (!asset && s->ExtraData() && s->ExtraData()->Objects.size() == 1) asset = s;
  ASSERT_TRUE(asset);
  target->SetNodeTypeField(GauntletNodeType::ShardEvent);
  target->ShardBattle = asset;
  target->ShardDifficulty = Milestone::Hard;
  std::shared_ptr<HeroAsset> superElite = WorldEvents::SuperEliteOf(*asset);
  ASSERT_TRUE(superElite);

  RunHistory* history = RunHistory::Existing();
  const int events0 = history && history->CurrentRun() ? history->CurrentRun()->TotalEvents : -1;
  target->MoveToNode();
  UIGauntletEventPopup* encounter = nullptr;
  ASSERT_TRUE(Until([&] { return (encounter = dynamic_cast<UIGauntletEventPopup*>(Popup())) != nullptr; }))
      << "the shard node opened no story encounter";
  Frames(3);
  if (events0 >= 0) {
    EXPECT_EQ(history->CurrentRun()->TotalEvents, events0 + 1) << "the run's history counts the encounter";
  }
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
    const std::set<std::string> drawn = test_support::DrawnStrings(false);
    for (const std::string& text :
         {Beautify(asset->Localized_EncounterStory()), superElite->Localized_Name(),
          Beautify(asset->Choices[0].Localized_Text()), Beautify(asset->Choices[1].Localized_Text())})
      EXPECT_TRUE(drawn.count(text)) << "not drawn: " << text;
  }

  // The super elite's essence gem beside its portrait is the library's picture of its tier, and
  // the pointer on it says what the gem is.
  {
    engine::Image* gem = encounter->_superEliteEssenceIcon;
    if (!Art::LibraryFolder().empty()) {
      EXPECT_EQ(gem->sprite().rfind(std::string(Art::LIBRARY) + "/", 0), 0u) << "the gem is drawn as " << gem->sprite();
    }
    HoverUI(gem->gameObject());
    EXPECT_TRUE(test_support::DrawnStrings(false).count(Localizer::Get("EventPopup_EssenceGem_Tip")))
        << "the gem says nothing";
    engine::ScriptedInput::Move({10, 10});
    Frames(2);
    EXPECT_FALSE(test_support::DrawnStrings(false).count(Localizer::Get("EventPopup_EssenceGem_Tip")));
  }

  // The super elite's profile opens over the encounter and closes by its back button.
  ClickUI(encounter->_showCardsBtn->gameObject());
  ASSERT_TRUE(encounter->ProfileShown());
  ClickUI(encounter->ProfileShown()->transform()->Find("BackButton")->gameObject());
  Frame();
  EXPECT_FALSE(encounter->ProfileShown());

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
  // The battle bar says it is a shard battle, and how hard a shard: the box the player reads the
  // battle's kind from, with the node's difficulty beside it.
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  ASSERT_TRUE(bar && bar->BattleBarShown());
  EXPECT_TRUE(bar->_battleShardRO->activeInHierarchy()) << "the shard battle's bar shows no shard box";
  EXPECT_EQ((std::vector<bool>{bar->_battleShardIcon_Easy->activeSelf(), bar->_battleShardIcon_Normal->activeSelf(),
                               bar->_battleShardIcon_Hard->activeSelf()}),
            (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(bar->_battleNormalRO->activeSelf() || bar->_battleEliteRO->activeSelf());
  display.Keep("battle_bar_shard_1280x720");
  EXPECT_TRUE(test_support::DrawnStrings(false).count(Localizer::Get("MenuBar_ShardBattle")));
  EXPECT_EQ(test_support::FaultsUnder({bar->gameObject()}), std::vector<std::string>{});

  // Every marker beside the enemies is a picture that says what it is. A card's mark on an enemy
  // (its passive, its rituals) shows the card's own picture, none a placeholder square, and the
  // pointer on it shows the card.
  const bool library = !Art::LibraryFolder().empty();
  for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands())
    if (c.kind == engine::DrawCommand::Kind::Rect && c.rect.sprite.rfind(GlobalSettings::PLACEHOLDER_FOLDER, 0) == 0) {
      for (const char* part : {"IconMask", "Icon", "Shard", "ShardIcon", "SuperElitePortrait"}) {
        EXPECT_NE(c.owner, part) << "a square without a picture: " << c.rect.sprite;
      }
    }
  StatusIcon* mark = nullptr;
  for (HeroVisual* h : scene.enemy.player->heroes->List())
    for (StatusIcon* icon : h->gameObject()->GetComponentsInChildren<StatusIcon>(false)) {
      if (icon->statusType != StatusType::CardImage || !icon->CardLogic || !icon->CardLogic->CardAsset) continue;
      EXPECT_EQ(icon->iconImage->sprite(), Art::CardPictureOf(*icon->CardLogic->CardAsset))
          << icon->CardLogic->CardAsset->name;
      if (!mark) mark = icon;
    }
  ASSERT_TRUE(mark) << "no enemy carries a card's mark";
  UIGauntletPreviewCard* preview = UIGauntletPreviewCard::Instance();
  ASSERT_TRUE(preview);
  engine::ScriptedInput::Move(ScreenOf(mark->transform()->position()));
  Frames(3);
  EXPECT_TRUE(preview->Shown()) << "the pointer on " << mark->CardLogic->CardAsset->name << "'s mark shows nothing";
  // The shard the battle is fought over is the library's crystal, and says so under the pointer.
  engine::GameObject* shard = nullptr;
  for (auto* ground : engine::GameObject::FindObjectsOfType<Map_Battleground>())
    if (ground->_shardGeo && ground->_shardGeo->activeInHierarchy()) shard = ground->_shardGeo.get();
  ASSERT_TRUE(shard) << "the shard battle shows no shard";
  if (library) {
    EXPECT_EQ(shard->GetComponent<engine::SpriteRenderer>()->sprite.rfind(std::string(Art::LIBRARY) + "/", 0), 0u);
  }
  engine::ScriptedInput::Move(ScreenOf(shard->transform()->position()));
  Frames(3);
  EXPECT_FALSE(preview->Shown());
  ASSERT_TRUE(g->_statusEffectLabelText);
  EXPECT_TRUE(test_support::DrawnStrings(false).count(Localizer::Get("Battleground_Shard_Tip")))
      << "the shard says nothing";
  // The bar's shard box: its crystal and hooded super elite are pictures, and hovering the box
  // says what they are.
  HoverUI(bar->_battleShardRO);
  EXPECT_TRUE(test_support::DrawnStrings(false).count(Localizer::Get("MenuBar_ShardBattle_Info")));
  engine::ScriptedInput::Move({640, 330});
  Frames(2);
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
  EXPECT_TRUE(test_support::DrawnStrings(false).count(Beautify(asset->Localized_EncounterConclusion())));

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
// The outcome's lines name each reward by its kind and amount, and show what it gives where the
// pointer rests on them: a curse its description in a box, an artifact or an ability its card; an
// enemies' bonus has a description but no box. The popup reads cleanly with a card shown.
TEST_F(ShardStoryTest, TheOutcomesLinesNameEachRewardAndShowWhatItGivesOnHover) {
  StartOnMap();
  std::shared_ptr<ArtifactAsset> ability = ShippedArtifact("Artifacts/Arcane Chakram");
  std::shared_ptr<ArtifactAsset> passive = ShippedArtifact("Artifacts/Arcane Orb");
  ASSERT_TRUE(ability && passive);
  UIGauntletEventPopup* popup = Show(StoryOf({MakeChoice(
      "Go", Req::None, 1,
      {Gold(30), Gold(-20), Kind(R::AddHealth, 10), Kind(R::RemoveHealth, 5), Kind(R::Camp), Kind(R::CurseOfBlood),
       Kind(R::ArtifactSpecific, 1, {passive}), Kind(R::AbilitySpecific, 1, {ability}), Kind(R::PowerBonusEnemy)})}));
  popup->KeyboardCommand(Cmd::Choice1);
  Frame();
  const auto& lines = popup->RewardEntries();
  ASSERT_EQ(lines.size(), 9u);
  GlobalSettings* gs = GlobalSettings::Instance();
  enum class Hover { None, Box, Artifact, Ability };
  const struct {
    std::string label, description;
    Hover hover;
  } want[] = {
      {engine::Format(Localizer::Get("EventReward_GainGold"), 30), "", Hover::None},
      {engine::Format(Localizer::Get("EventReward_LoseGold"), 20), "", Hover::None},
      {engine::Format(Localizer::Get("EventReward_AddHealth"), 10), "", Hover::None},
      {engine::Format(Localizer::Get("EventReward_LoseHealth"), 5), "", Hover::None},
      {Localizer::Get("EventReward_Camp"), "", Hover::None},
      {EnumExtensions::Localize(R::CurseOfBlood), gs->GetCurseDescription(lines[5]->Reward().AwardedCurse), Hover::Box},
      {engine::Format("{0}: {1} ", Localizer::Get("Artifact"), passive->Localized_Name()), "", Hover::Artifact},
      {engine::Format("{0}: {1} ", Localizer::Get("FlipCard_Ability"), ability->Localized_Name()), "", Hover::Ability},
      {Localizer::Get("EventReward_EnemyPowerBonus"), gs->GetCurseDescription(CurseID::EnemyPower), Hover::None},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(want[i].label);
    UIEventRewardEntry* line = lines[i].get();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->_lbl->text(), want[i].label);
    EXPECT_EQ(line->_description->text(), want[i].description);
    HoverUI(line->gameObject());
    EXPECT_EQ(line->DescriptionShown(), want[i].hover == Hover::Box);
    EXPECT_EQ(line->ArtifactCardShown(), want[i].hover == Hover::Artifact);
    EXPECT_EQ(line->AbilityCardShown(), want[i].hover == Hover::Ability);
    if (want[i].hover == Hover::Artifact) {
      EXPECT_EQ(line->_artifactCard->ArtifactCard, passive);
    }
    if (want[i].hover == Hover::Ability) {
      ASSERT_TRUE(line->_abilityCard->Card) << "the ability's card was not loaded";
      EXPECT_EQ(line->_abilityCard->Card->ID, ability->ActiveCard.get()->ID);
    }
  }
  EXPECT_FALSE(lines[7]->DescriptionShown());
  // The ability's card over the popup, read on the three window shapes.
  EXPECT_EQ(test_support::LookAtEachSize("story_reward_lines", {popup->gameObject()}, [&](int n) { Frames(n); }),
            std::vector<std::string>{});
  engine::ScriptedInput::Move({10, 10});
  Frames(2);
  for (const auto& line : lines)
    EXPECT_FALSE(line->AbilityCardShown() || line->ArtifactCardShown() || line->DescriptionShown());
  popup->KeyboardCommand(Cmd::Continue);
  EXPECT_TRUE(Until([&] { return Popup() != popup; })) << "the encounter stays";
}

}  // namespace shard_story_test
