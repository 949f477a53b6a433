// The chapter panel as a player meets it: the threat clock enters act Two, the act's shards fall,
// and once their show has closed the panel announces the chapter, the starting cards' new rarity
// and the heroes' card power of the milestone. Its texts by milestone and its quest lines. The
// screenshot at 1280 x 720 is kept in the build folder's screenshots/.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/battle_context.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/world_map_support.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "ui/map/welcome_message.h"
#include "ui/popups/milestone_popup.h"

namespace milestone_popup_test {
namespace {

using T = GauntletNodeType;

class MilestonePopupTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void SetUp() override {
    ShotRunSceneFixture::SetUp();
    StartInVaviru();
    panel = UIGauntletMilestonePopup::Instance();
  }
  // The clock set to that share of its length, as the squad's moves set it.
  void SetThreat(float fraction) {
    GameManager_Gauntlet* g = scene.gauntlet;
    g->SetTurns(static_cast<int>(fraction * static_cast<float>(g->MaxTurns) + 0.5f));
  }
  bool Shown() const { return panel && panel->gameObject()->activeSelf(); }

  UIGauntletMilestonePopup* panel = nullptr;
};

// Act Two begins: the shards' show comes first and the panel waits for it; then the panel shows
// chapter 2, the Legendary upgrade with its icon, the world-events line, and every hero's card
// power is the milestone's (Normal, 2 x 25); the menu bar reads act 2. Its close button hides it;
// the act does not announce itself a second time.
TEST_F(MilestonePopupTest, ANewActIsAnnouncedAfterItsShardsHaveFallen) {
  ASSERT_TRUE(panel) << "the run scene builds the chapter panel";
  EXPECT_FALSE(Shown());
  // The player has begun: the province's welcome is closed.
  auto* welcome = scene.gauntlet->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>();
  ASSERT_TRUE(welcome);
  welcome->CloseMessage();
  ASSERT_TRUE(Until([&] { return !welcome->Shown(); }));
  SetThreat(0.40f);
  Frame();
  ASSERT_TRUE(Popup() && Popup()->Kind == T::ShardFalling) << "the act's shards fall first";
  EXPECT_FALSE(Shown()) << "the panel waits for the show";
  ASSERT_TRUE(Until([&] { return Shown(); }, 60 * 30)) << "the panel shows once the map is free";
  EXPECT_FALSE(Popup());

  EXPECT_EQ(panel->_titleText->text(), "Chapter 2");
  EXPECT_EQ(panel->_worldEventsText->text(), "New World Events for Chapter 2 have appeared!");
  EXPECT_EQ(panel->_newCardRarityText->text(),
            "All your Starting Ability Cards have been upgraded to <color=#FFC300>Legendary</color>.\n"
            "This increases the overall Power of the Card Damage, Healing, and Shielding.");
  EXPECT_EQ(panel->_rarityIcon->sprite(),
            GlobalSettings::Instance()->GetAbilityRarityIcon(Artifact::Rarity::Legendary));
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    EXPECT_FLOAT_EQ(hero->Effects()->PowerHeroCardsBonusPercent(), 50.0f) << hero->gameObject()->name;

  Frames(40);  // the grow-in ends
  KeepShot("milestone_popup");
  EXPECT_EQ(test_support::FaultsUnder({panel->gameObject()}), std::vector<std::string>{});
  const std::set<std::string> drawn = test_support::DrawnStrings();
  for (const char* text : {"Chapter 2", "New World Events for Chapter 2 have appeared!"})
    EXPECT_TRUE(drawn.count(text)) << text;
  EXPECT_TRUE(drawn.count(Localizer::Get("Popup_Leave")));
  EXPECT_TRUE(drawn.count(Localizer::Get("Act") + " 2")) << "the menu bar's act follows the clock";

  ClickUI(panel->_closeButton->gameObject());
  EXPECT_FALSE(Shown());
  SetThreat(0.50f);
  Frames(60);
  EXPECT_FALSE(Shown()) << "one announcement per act";
}

// The upgrade line by milestone: Rare, Epic (magenta, with the Epic icon), Legendary, then
// Common from Hard on with the icon left as it was; the chapter is the act the run is in.
TEST_F(MilestonePopupTest, TheUpgradeLineAndTheChapterFollowTheMilestone) {
  using M = Milestone;
  const struct {
    M milestone;
    const char* word;
    int chapter;
  } rows[] = {
      {M::VeryEasy, "<color=#006BFF>Rare</color>", 0},
      {M::Easy, "<color=#F100FF>Epic</color>", 1},
      {M::Normal, "<color=#FFC300>Legendary</color>", 2},
      {M::Hard, "Common", 3},
      {M::Cataclysm, "Common", 4},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(UIGauntletMilestonePopup::RarityWord(r.milestone), r.word) << static_cast<int>(r.milestone);
    EXPECT_EQ(UIGauntletMilestonePopup::Chapter(r.milestone), r.chapter) << static_cast<int>(r.milestone);
  }
  // At the run's start (Easy) the panel names Epic with its icon; at Hard the icon stays.
  panel->UpdateRarityText();
  const std::string epic = GlobalSettings::Instance()->GetAbilityRarityIcon(Artifact::Rarity::Epic);
  EXPECT_EQ(panel->_rarityIcon->sprite(), epic);
  EXPECT_NE(panel->_newCardRarityText->text().find("<color=#F100FF>Epic</color>"), std::string::npos);
  scene.gauntlet->SetTurns(scene.gauntlet->MaxTurns * 7 / 10);
  ASSERT_EQ(scene.gauntlet->CurrentMilestone(), M::Hard);
  panel->UpdateRarityText();
  EXPECT_NE(panel->_newCardRarityText->text().find("upgraded to Common."), std::string::npos);
  EXPECT_EQ(panel->_rarityIcon->sprite(), epic);
}

// A first quest fills line 1 with its province's crest, a second fills line 2 and leaves line 1;
// clearing the list leaves both lines as they were.
TEST_F(MilestonePopupTest, QuestLinesAreWrittenAsTheirQuestsArrive) {
  auto first = engine::Resources::Load<QuestAsset>("Quests/Cleric's Trial");
  auto second = engine::Resources::Load<QuestAsset>("Quests/Shard Assault");
  ASSERT_TRUE(first && second);
  const std::string line1 = first->Localized_Name() + ": " + first->Localized_ObjectiveText();
  const std::string line2 = second->Localized_Name() + ": " + second->Localized_ObjectiveText();
  panel->AddQuest(first, Province::Uzir);
  EXPECT_EQ(panel->_newQuest1Text->text(), line1);
  EXPECT_EQ(panel->_newQuest2Text->text(), "");
  EXPECT_EQ(panel->_province1Icon->sprite(), GlobalSettings::Instance()->GetProvinceIcon(Province::Uzir));
  EXPECT_TRUE(panel->_province1Icon->gameObject()->activeSelf());
  EXPECT_FALSE(panel->_province2Icon->gameObject()->activeSelf());
  panel->_newQuest1Text->SetText("kept");
  panel->AddQuest(second, Province::Vaviru);
  EXPECT_EQ(panel->_newQuest1Text->text(), "kept");
  EXPECT_EQ(panel->_newQuest2Text->text(), line2);
  panel->ClearQuestList();
  EXPECT_TRUE(panel->_activeQuests.empty() && panel->_activeQuestProvinces.empty());
  EXPECT_EQ(panel->_newQuest1Text->text(), "kept");
  EXPECT_EQ(panel->_newQuest2Text->text(), line2);
  EXPECT_EQ(panel->_titleText->text(), "Chapter 1");
}

}  // namespace
}  // namespace milestone_popup_test
