// A run's first quests and a capital's quest board, on the run scene with a quest collection that
// holds starting and capital quests: the picker's offers and rerolls draw without repeats, Continue
// begins the offers once; the board's takes begin a quest once and empty the board. Screenshots
// go to the build folder (screenshots/quest_picker.png, quest_board.png).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "campaign/quests/quest_collection.h"
#include "campaign/world_map_support.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "ui/popups/capital_popup.h"
#include "ui/quests/quest_picker_popup.h"
#include "ui/quests/quest_screens.h"
#include "ui/shop/town_popup.h"

namespace quest_picker_test {
namespace {

using T = GauntletNodeType;

std::shared_ptr<QuestAsset> MakeQuest(const std::string& name, ::Province province, QuestPickUp pickup,
                                      QuestTurnIn turnIn = QuestTurnIn::Random) {
  auto q = std::make_shared<QuestAsset>();
  q->name = name;
  q->ID = name + "-id";
  q->_pickup = pickup;
  q->_turnIn = turnIn;
  q->_type = QuestType::Kill;
  q->_killAmount = 3;
  q->_startingProvince = province;
  q->ObjectiveText = "Defeat 3 enemies in " + name.substr(0, name.find(' '));
  q->_description = "Make the roads safe again.";
  QuestAsset::RewardEntry gold;
  gold._amount = 50;
  q->_rewards = {gold};
  return q;
}

// The shipped collection with three starting quests per province and Vaviru's capital quests
// added, taken out again when the test ends (the collection asset is shared by the binary).
// clang-format off
class QuestPickerTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void SetUp() override {
    ShotRunSceneFixture::SetUp();
    keepQuestPicker = true;
    collection = engine::Resources::Load<CollectionAsset>(QuestCollection::ASSET_PATH);
    ASSERT_TRUE(collection);
    shipped = collection->Starters;
    const std::pair<::Province, const char*> provinces[] = {
        {::Province::Vaviru, "Vaviru"}, {::Province::Scorched_Lands, "Scorched"}, {::Province::Uzir, "Uzir"}};
    for (const auto& [p, name] : provinces)
      for (const char* n : {" Watch", " Patrol", " Hunt"}) Add(MakeQuest(std::string(name) + n, p, QuestPickUp::Starting));
    Add(MakeQuest("Vaviru Landmark Oath", ::Province::Vaviru, QuestPickUp::Vaviru_Capital, QuestTurnIn::Vaviru_Landmark));
    Add(MakeQuest("Vaviru Bounty", ::Province::Vaviru, QuestPickUp::Vaviru_Capital));
    Add(MakeQuest("Vaviru Escort", ::Province::Vaviru, QuestPickUp::Vaviru_Capital));
    QuestCollection::ClearAll();
  }
  void TearDown() override {
    ShotRunSceneFixture::TearDown();
    if (collection) collection->Starters = shipped;
    QuestCollection::ClearAll();
  }
  void Add(std::shared_ptr<QuestAsset> q) { collection->Starters.emplace_back(std::shared_ptr<engine::Asset>(std::move(q))); }
  static int ActiveNamed(const std::string& name) {
    int n = 0;
    for (const auto& q : QuestCollection::Instance().ActiveQuests()) n += q->name == name;
    return n;
  }

  std::shared_ptr<CollectionAsset> collection;
  std::vector<AssetRef<engine::Asset>> shipped;
};
// clang-format on

// A new run's first popup is the picker: the first offer from the start province, every offer a
// run copy, and a province's quests drawn without repeats through the offers and the rerolls (one
// each). Continue begins the three offers once and closes the picker.
TEST_F(QuestPickerTest, TheFirstQuestsArePickedRerolledOnceAndBegunOnce) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  UIQuestPickerPopup* picker = nullptr;
  ASSERT_TRUE(Until([&] { return (picker = dynamic_cast<UIQuestPickerPopup*>(Popup())) != nullptr; }))
      << "the run began without the quest picker";
  std::map<::Province, std::vector<std::string>> drawn;
  auto note = [&](int i) {
    const auto& q = picker->_pickedQuests[static_cast<size_t>(i)];
    ASSERT_TRUE(q) << "offer " << i << " is empty";
    drawn[q->StartingProvince()].push_back(q->name);
    EXPECT_EQ(picker->_titleLbls[static_cast<size_t>(i)]->text(), q->Localized_Name());
    EXPECT_EQ(picker->_provinceLbls[static_cast<size_t>(i)]->text(), EnumExtensions::Localize(q->StartingProvince()));
    for (const auto& t : QuestCollection::Instance().Templates())
      EXPECT_NE(q.get(), t.get()) << "an offer is a template";
  };
  for (int i = 0; i < UIQuestPickerPopup::OFFERS; ++i) note(i);
  EXPECT_EQ(picker->_pickedQuests[0]->StartingProvince(), ::Province::Vaviru)
      << "the first offer is the start province's";
  Frames(40);
  KeepShot("quest_picker");
  EXPECT_EQ(test_support::FaultsUnder({picker->gameObject()}), std::vector<std::string>{});

  for (int i = 0; i < UIQuestPickerPopup::OFFERS; ++i) {
    ClickObject(picker->_rerollBtns[static_cast<size_t>(i)]->gameObject());
    EXPECT_FALSE(picker->_rerollBtns[static_cast<size_t>(i)]->interactable);
    note(i);
  }
  EXPECT_EQ(picker->_pickedQuests[0]->StartingProvince(), ::Province::Vaviru);
  const std::string kept = picker->_pickedQuests[1]->name;
  picker->RerollBtn_Two();
  EXPECT_EQ(picker->_pickedQuests[1]->name, kept) << "an offer rerolled twice";
  for (const auto& [province, names] : drawn) {
    const std::vector<std::string> firstLap(names.begin(), names.begin() + std::min<size_t>(names.size(), 3));
    EXPECT_EQ(std::set<std::string>(firstLap.begin(), firstLap.end()).size(), firstLap.size())
        << "a quest came back before its province's others were drawn";
  }

  std::vector<std::string> offered;
  for (const auto& q : picker->_pickedQuests) offered.push_back(q->name);
  // A second press in the same frame (the picker goes at the frame's end) begins nothing more.
  picker->OnContine_Clicked();
  picker->OnContine_Clicked();
  ASSERT_TRUE(Until([&] { return !Popup(); }));
  std::map<std::string, int> expected;
  for (const std::string& n : offered) ++expected[n];
  for (const auto& [name, count] : expected) EXPECT_EQ(ActiveNamed(name), count) << name;
  EXPECT_EQ(QuestCollection::Instance().ActiveQuests().size(), offered.size()) << "a quest began twice";
}

// The capital's town offers its board: three quests, the landmark's first; a take begins the
// quest once and lowers the town's remaining quests; with all three taken the board says so and its
// badge goes, also when it opens again.
TEST_F(QuestPickerTest, TheCapitalsBoardBeginsEachQuestOnce) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return dynamic_cast<UIQuestPickerPopup*>(Popup()) != nullptr; }));
  dynamic_cast<UIQuestPickerPopup*>(Popup())->OnContine_Clicked();
  ASSERT_TRUE(Until([&] { return !Popup(); }));
  const size_t begun = QuestCollection::Instance().ActiveQuests().size();

  UIGauntletNode* capital = run.world->Vaviru()->CapitalNode();
  run.world->SetCurrentNode(capital, true);
  auto* popup = dynamic_cast<UICapitalPopup*>(run.popups->Queue(T::Capital, nullptr, capital));
  ASSERT_TRUE(popup);
  popup->OnCapital_Clicked();
  auto* town = dynamic_cast<UIGauntletVillagePopup*>(Popup());
  ASSERT_TRUE(town);
  Frames(30);
  ASSERT_TRUE(town->_questBoardButton->gameObject()->activeSelf()) << "the capital's town has no quest board";
  ClickObject(town->_questBoardButton->gameObject());
  UIQuestBoard* board = town->_questBoard.get();
  ASSERT_TRUE(board && board->Shown());
  EXPECT_TRUE(board->_badge->activeSelf());
  ASSERT_TRUE(board->_offers[0].quest);
  EXPECT_EQ(board->_offers[0].quest->TurnIn(), QuestTurnIn::Vaviru_Landmark) << board->_offers[0].quest->name;
  for (const auto& offer : board->_offers) {
    ASSERT_TRUE(offer.quest);
    EXPECT_EQ(offer.btnLbl->text(), offer.quest->Localized_Name());
    EXPECT_TRUE(offer.holder->activeSelf());
  }
  Frames(40);
  KeepShot("quest_board");
  EXPECT_EQ(test_support::FaultsUnder({town->gameObject()}), std::vector<std::string>{});

  const std::string first = board->_offers[0].quest->name;
  ClickObject(board->_offers[0].button->gameObject());
  board->Quest1Btn_Clicked();
  EXPECT_EQ(ActiveNamed(first), 1) << "a take began its quest other than once";
  EXPECT_FALSE(board->_offers[0].holder->activeSelf());
  EXPECT_EQ(town->RemainingQuests(), 2);
  EXPECT_TRUE(board->_bodyLbl->text().empty());
  board->Quest2Btn_Clicked();
  board->Quest3Btn_Clicked();
  EXPECT_EQ(QuestCollection::Instance().ActiveQuests().size(), begun + 3);
  EXPECT_EQ(town->RemainingQuests(), 0);
  EXPECT_EQ(board->_bodyLbl->text(), Localizer::Get("QuestBoard_NoQuests"));
  EXPECT_FALSE(board->_badge->activeSelf());
  board->OnClose_Clicked();
  ClickObject(town->_questBoardButton->gameObject());
  EXPECT_EQ(board->_bodyLbl->text(), Localizer::Get("QuestBoard_NoQuests"));
  for (const auto& offer : board->_offers) EXPECT_FALSE(offer.holder->activeSelf()) << "a taken quest came back";
}

// With the shipped quests alone: a run in either province is offered three starting quests (none
// blank, the first of its province), each with its reward, and that province's capital board
// lists three quests, its landmark quest first.
class ShippedQuestsTest : public world_map_support::RunSceneFixture {
 protected:
  void SetUp() override {
    RunSceneFixture::SetUp();
    keepQuestPicker = true;
  }
  void TearDown() override {
    RunSceneFixture::TearDown();
    QuestCollection::ClearAll();
  }
};

TEST_F(ShippedQuestsTest, TheShippedQuestsFillThePickerAndEachCapitalsBoard) {
  const struct {
    ::Province province;
    QuestTurnIn landmark;
  } starts[] = {{::Province::Vaviru, QuestTurnIn::Vaviru_Landmark}, {::Province::Uzir, QuestTurnIn::Uzir_Landmark}};
  for (const auto& start : starts) {
    SCOPED_TRACE(EnumExtensions::Localize(start.province));
    QuestCollection::ClearAll();
    BuildRun();
    if (start.province == ::Province::Vaviru) run.world->OnVaviruStart_Clicked();
    else run.world->OnUzirStart_Clicked();
    CloseWelcome();
    UIQuestPickerPopup* picker = nullptr;
    ASSERT_TRUE(Until([&] { return (picker = dynamic_cast<UIQuestPickerPopup*>(Popup())) != nullptr; }));
    for (int i = 0; i < UIQuestPickerPopup::OFFERS; ++i) {
      const auto& q = picker->_pickedQuests[static_cast<size_t>(i)];
      ASSERT_TRUE(q) << "offer " << i << " is blank";
      EXPECT_FALSE(q->Rewards().empty()) << q->name;
      EXPECT_FALSE(picker->_questLbls[static_cast<size_t>(i)]->text().empty()) << q->name;
    }
    EXPECT_EQ(picker->_pickedQuests[0]->StartingProvince(), start.province);
    picker->OnContine_Clicked();
    ASSERT_TRUE(Until([&] { return !Popup(); }));
    EXPECT_EQ(QuestCollection::Instance().ActiveQuests().size(), 3u);

    UIGauntletProvince* province = run.world->ProvinceOf(start.province);
    UIGauntletNode* capital = province->CapitalNode();
    run.world->SetCurrentNode(capital, true);
    auto* popup = dynamic_cast<UICapitalPopup*>(run.popups->Queue(T::Capital, nullptr, capital));
    ASSERT_TRUE(popup);
    popup->OnCapital_Clicked();
    auto* town = dynamic_cast<UIGauntletVillagePopup*>(Popup());
    ASSERT_TRUE(town);
    Frames(30);
    ClickObject(town->_questBoardButton->gameObject());
    UIQuestBoard* board = town->_questBoard.get();
    ASSERT_TRUE(board && board->Shown());
    for (const auto& offer : board->_offers) ASSERT_TRUE(offer.quest) << "the board has a blank offer";
    EXPECT_EQ(board->_offers[0].quest->TurnIn(), start.landmark);
    board->OnClose_Clicked();
    town->Close();
    Frame();
  }
}

// A quest list item names its quest; a shard quest reads in gold as a shard.
TEST_F(QuestPickerTest, AQuestLineNamesItsQuest) {
  auto hunt = MakeQuest("Vaviru Hunt", ::Province::Vaviru, QuestPickUp::Random);
  auto shard = MakeQuest("Breach", ::Province::Uzir, QuestPickUp::WorldEvent_Normal);
  engine::GameObject* root = engine::GameObject::Create("Lines");
  UIQuest* line = UIQuest::Create(root->transform(), "Line");
  line->Load(hunt);
  EXPECT_EQ(line->_nameLbl->text(), "Vaviru Hunt");
  EXPECT_EQ(line->Story(), hunt);
  line->Load(shard);
  EXPECT_EQ(line->_nameLbl->text(), "<color=#FFCF5D>Shard Breach");
  engine::DestroyImmediate(root);
}

}  // namespace
}  // namespace quest_picker_test
