// The tutorial codex from its own scene's builder, with the shipped content: its lists, pages,
// videos and charts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/first_battle_support.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/video_player.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/tutorial/tutorial_codex.h"

namespace {

using engine::GameObject;

// The codex from its own scene's builder: a list shows alone with its title and closes the shown
// page; a page keeps the list, shows alone and plays its video when it has one, and a page
// without one pauses every video; every topic has its page, and the pages with a video are the
// codex's 28. The card chart's status icon, pointed at, shows its icon window, which stays when
// the pointer leaves the chart and the prompt comes back; the hero chart explains a bar the same
// way. The card chart's page can be read at 1280 x 720.
class TutorialCodexTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void TearDown() override {
    if (codex) engine::DestroyImmediate(codex->gameObject());
    display.Close();
    FirstBattleFixture::TearDown();
  }
  int ShownPages() const {
    int n = 0;
    for (const auto& page : codex->_allContent) n += page && page->activeSelf();
    return n;
  }
  int PlayingVideos() const {
    int n = 0;
    for (const auto& video : codex->_allVideos) n += video && video->isPlaying();
    return n;
  }
  Tutorial_Controller* codex = nullptr;
  test_support::ShotDisplay display;
};

TEST_F(TutorialCodexTest, ListsAndPagesShowOneAtATimeAndTheChartsExplainTheirParts) {
  display.Open();
  codex = Tutorial_Controller::Build();
  Frame();
  EXPECT_EQ(codex->_allContent.size(), static_cast<size_t>(CODEX_TOPICS));
  EXPECT_EQ(codex->_allVideos.size(), 28u);
  EXPECT_TRUE(codex->_basicList->activeSelf());
  EXPECT_EQ(codex->_listTitle->text(), "Combat Basics");

  codex->OnClick_Camping();
  EXPECT_TRUE(codex->_content[static_cast<int>(CodexTopic::Camping)]->activeSelf());
  EXPECT_TRUE(codex->_video[static_cast<int>(CodexTopic::Camping)]->isPlaying());
  EXPECT_TRUE(codex->_basicList->activeSelf()) << "a page changed the list";
  Frames(2);
  display.Keep("tutorial_codex_video_page");
  EXPECT_EQ(test_support::FaultsUnder({codex->gameObject()}), std::vector<std::string>{});
  Tutorial_Controller* c = codex;
  const struct {
    std::function<void()> open;
    CodexTopic topic;
    bool video;
  } pages[] = {{[c] { c->OnClick_RefundCast(); }, CodexTopic::RefundCast, true},
               {[c] { c->OnClick_Shrines(); }, CodexTopic::Shrines, false},
               {[c] { c->OnClick_Respawn(); }, CodexTopic::Respawn, true},
               {[c] { c->OnClick_Schools(); }, CodexTopic::Schools, false},
               {[c] { c->OnClick_Threat(); }, CodexTopic::Threat, false}};
  for (const auto& row : pages) {
    SCOPED_TRACE(static_cast<int>(row.topic));
    row.open();
    EXPECT_TRUE(c->_content[static_cast<int>(row.topic)]->activeSelf());
    EXPECT_EQ(ShownPages(), 1);
    EXPECT_EQ(PlayingVideos(), row.video ? 1 : 0);
  }
  codex->OnClick_Respawn();
  codex->OnClick_List_Exploration();
  EXPECT_EQ(ShownPages(), 0) << "a list left its page open";
  EXPECT_EQ(PlayingVideos(), 0);
  EXPECT_EQ(codex->_listTitle->text(), "Map Exploration");
  EXPECT_TRUE(codex->_explorationList->activeSelf());
  EXPECT_FALSE(codex->_basicList->activeSelf());
  codex->OnClick_List_Advanced();
  EXPECT_EQ(codex->_listTitle->text(), "Combat Advanced");
  EXPECT_FALSE(codex->_explorationList->activeSelf());

  // The card chart, pointed at as a player does.
  ClickUI(codex->_advancedList->transform()->Find("ComboWindowsButton")->gameObject());
  EXPECT_TRUE(codex->_content[static_cast<int>(CodexTopic::ComboWindows)]->activeSelf())
      << "its list button opens no page";
  codex->OnClick_List_Basic();
  ClickUI(codex->_basicList->transform()->Find("CardAnatomyAbilityButton")->gameObject());
  GameObject* page = codex->_content[static_cast<int>(CodexTopic::CardAnatomyAbility)].get();
  ASSERT_TRUE(page && page->activeSelf());
  auto* card = page->GetComponent<Tutorial_CardAnatomy>();
  ASSERT_TRUE(card && card->_statusIconWindow);
  EXPECT_EQ(card->_tipText->text(), "Hover over the Cards to learn more");
  HoverUI(page->transform()->Find("Chart/APCost")->gameObject());
  EXPECT_EQ(card->_tipText->text(),
            "AP Cost: Your Hero must have at least this much AP (Action Points) to play this card.");
  HoverUI(page->transform()->Find("Chart/StatusIcon")->gameObject());
  EXPECT_EQ(card->_tipText->text().rfind("Status Icon: Indicates what the card does.", 0), 0u);
  EXPECT_TRUE(card->_statusIconWindow->activeSelf());
  Frames(2);
  display.Keep("tutorial_codex_card_chart");
  EXPECT_EQ(test_support::FaultsUnder({page}), std::vector<std::string>{});
  HoverUI(page->transform()->Find("Title")->gameObject());  // off the chart
  EXPECT_EQ(card->_tipText->text(), "Hover over the Cards to learn more");
  EXPECT_TRUE(card->_statusIconWindow->activeSelf()) << "leaving the chart hid the icon window";

  codex->OnClick_HeroAnatomy();
  auto* hero = codex->_content[static_cast<int>(CodexTopic::HeroAnatomy)]->GetComponent<Tutorial_HeroAnatomy>();
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->_tipText->text(), "Hover over the Hero to learn more");
  hero->OnRollover_UltBar();
  EXPECT_EQ(hero->_tipText->text().rfind("Ultimate Bar: Each Hero has an Ultimate card", 0), 0u);
  hero->OnRollToggle(true);
  EXPECT_EQ(hero->_tipText->text().rfind("Ultimate Bar:", 0), 0u) << "entering the chart changed the tip";
  hero->OnRollToggle(false);
  EXPECT_EQ(hero->_tipText->text(), "Hover over the Hero to learn more");
}

}  // namespace
