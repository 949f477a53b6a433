// The run's codex as a player opens it (the menu bar's codex button, or the console's "codex"):
// one sorted list of the unlocked heroes, the monsters, their cards and the rule terms, a search
// that narrows it, and an entry's details or explanation on a press.

#include "ui/battle/help_codex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/tooltip_visual.h"
#include "campaign/world_map_support.h"
#include "engine/core/strings.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/console/console.h"
#include "persistence/hero_collection.h"
#include "support/screen_readability.h"
#include "ui/details/detail_pages.h"
#include "ui/details/hero_page.h"
#include "ui/details/item_details_panel.h"
#include "ui/map/map_camera_controller.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/hero_profile_popup.h"

namespace help_codex_test {
namespace {

std::vector<std::string> Names(const std::vector<UIHelpCodexEntry*>& entries) {
  std::vector<std::string> out;
  for (UIHelpCodexEntry* e : entries) out.push_back(e->gameObject()->name);
  return out;
}

class HelpCodexTest : public world_map_support::ShotRunSceneFixture {
 protected:
  UIHelpCodex* Codex() const {
    engine::GameObject* go = scene.gauntlet ? scene.gauntlet->_codex : nullptr;
    return go ? go->GetComponent<UIHelpCodex>() : nullptr;
  }
  // Opens the codex with the menu bar's codex button and lets its first frame pass.
  UIHelpCodex* OpenFromMenuBar() {
    UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
    if (!bar || !bar->_codexBtn) return nullptr;
    ClickObject(bar->_codexBtn->gameObject());
    return Codex();
  }
  UIHelpCodexEntry* Entry(UIHelpCodex& codex, const std::string& name) {
    for (UIHelpCodexEntry* e : codex.ShownEntries())
      if (e->gameObject()->name == name) return e;
    return nullptr;
  }
  void Press(UIHelpCodex& codex, UIHelpCodexEntry* entry) {
    ASSERT_TRUE(entry);
    entry->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(2);
  }
};

TEST_F(HelpCodexTest, TheListHoldsEveryHeroMonsterCardAndRuleTermSortedAndTheSearchNarrowsIt) {
  StartInVaviru();
  MapCameraController* cam = MapCameraController::Instance();
  ASSERT_TRUE(cam && BoardManager::instance);
  UIHelpCodex* codex = OpenFromMenuBar();
  ASSERT_TRUE(codex && codex->Shown()) << "the menu bar's codex button opens the codex";
  EXPECT_FALSE(BoardManager::instance->BoardInteractionON);
  EXPECT_FALSE(cam->ScrollingEnabled());

  const std::vector<UIHelpCodex::Data> items = UIHelpCodex::Items();
  ASSERT_EQ(codex->_buttonList.size(), items.size());
  const std::vector<std::string> all = Names(codex->ShownEntries());
  ASSERT_EQ(all.size(), items.size());
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(engine::ToLower(all[i - 1]), engine::ToLower(all[i])) << "at " << i;
  for (const auto& term : UIHelpCodex::RuleTerms())
    EXPECT_EQ(std::count(all.begin(), all.end(), term->name), 1) << term->name;

  // A hero's starter is among its cards and its unlocked cards: listed twice for that hero.
  std::vector<std::shared_ptr<HeroAsset>> heroes = HeroCollection::Instance().All(HeroCollection::Source::Unlocked);
  ASSERT_FALSE(heroes.empty());
  const std::shared_ptr<HeroAsset>& hero = heroes.front();
  const std::vector<std::shared_ptr<CardAsset>> starters = hero->HeroCards.Starters();
  ASSERT_FALSE(starters.empty());
  const auto sameCard = [&](const UIHelpCodex::Data& d) {
    auto* card = std::get_if<std::shared_ptr<CardAsset>>(&d);
    return card && *card == starters.front();
  };
  EXPECT_GE(std::count_if(items.begin(), items.end(), sameCard), 2) << starters.front()->name;
  EXPECT_EQ(std::count(all.begin(), all.end(), hero->name), 1);

  // The search field narrows by name, ignoring case; emptied, everything is back.
  codex->_search->SetText("DaMaGe");
  const std::vector<std::string> damage = Names(codex->ShownEntries());
  for (const char* term : {"Magical Damage", "Physical Damage", "True Damage"})
    EXPECT_EQ(std::count(damage.begin(), damage.end(), term), 1) << term;
  size_t expected = 0;
  for (const std::string& n : all) expected += engine::ToLower(n).find("damage") != std::string::npos ? 1 : 0;
  EXPECT_EQ(damage.size(), expected);
  Frames(2);
  KeepShot("help_codex_search");
  EXPECT_EQ(test_support::FaultsUnder({codex->gameObject()}), std::vector<std::string>{});
  codex->_search->SetText("");
  EXPECT_EQ(codex->ShownEntries().size(), all.size());
  Frames(2);
  KeepShot("help_codex");

  codex->_closeBtn->onClick.Invoke();
  EXPECT_FALSE(codex->Shown());
  EXPECT_TRUE(BoardManager::instance->BoardInteractionON);
  EXPECT_TRUE(cam->ScrollingEnabled());
  // The console's command opens the same codex, its list not made again.
  Console::SetEnabled(true);
  Console::Instance()->Exec("codex");
  Console::SetEnabled(false);
  Frames(2);
  EXPECT_TRUE(codex->Shown());
  EXPECT_EQ(codex->_listRoot->childCount(), static_cast<int>(items.size()));
}

// A rule term explains itself in the tooltip box and leaves the details panel as it was; a hero,
// a monster or a card opens its page and hides the box. The terms without a tip of their own (the
// shapes without a targeting tip, the damage kinds) show the box empty.
TEST_F(HelpCodexTest, AnEntryOpensItsPageOrExplainsItsRuleTerm) {
  StartInVaviru();
  UIHelpCodex* codex = OpenFromMenuBar();
  ASSERT_TRUE(codex && codex->_details && codex->_toolTips);
  UIItemDetails& details = *codex->_details;

  std::vector<std::shared_ptr<HeroAsset>> heroes = HeroCollection::Instance().All(HeroCollection::Source::Unlocked);
  std::vector<std::shared_ptr<HeroAsset>> monsters = HeroCollection::Instance().All(HeroCollection::Source::Monsters);
  ASSERT_FALSE(heroes.empty());
  ASSERT_FALSE(monsters.empty());
  struct Term {
    const char* name;
    size_t tips;
  };
  // The damage kinds and the crafted mark have no keyword text of their own: their box shows empty.
  for (const Term& t : {Term{"Bleed", 1}, Term{"AOE", 1}, Term{"All", 1}, Term{"Physical Damage", 0},
                        Term{"Crafted", 0}, Term{"In A Line", 0}, Term{"Location", 0}}) {
    Press(*codex, Entry(*codex, t.name));
    EXPECT_TRUE(codex->TooltipShown()) << t.name;
    EXPECT_EQ(codex->_toolTips->ShownTips().size(), t.tips) << t.name;
    EXPECT_FALSE(details.Shown()) << t.name;
  }
  // Narrowed to fit the list, the explanation beside it.
  codex->_search->SetText("aoe");
  Press(*codex, Entry(*codex, "AOE"));
  KeepShot("help_codex_rule_term");
  EXPECT_EQ(test_support::FaultsUnder({codex->gameObject()}), std::vector<std::string>{});
  codex->_search->SetText("");

  Press(*codex, Entry(*codex, heroes.front()->name));
  ASSERT_TRUE(details.Shown());
  ASSERT_TRUE(details.HeroPage());
  EXPECT_TRUE(details.HeroPage()->gameObject()->activeSelf()) << "a hero opens its hero page";
  EXPECT_FALSE(codex->TooltipShown());
  Press(*codex, Entry(*codex, "Bleed"));
  EXPECT_TRUE(codex->TooltipShown());
  EXPECT_TRUE(details.HeroPage()->gameObject()->activeSelf()) << "a rule term leaves the details as they were";

  const std::shared_ptr<HeroAsset>& monster = monsters.front();
  Press(*codex, Entry(*codex, monster->name));
  EXPECT_FALSE(codex->TooltipShown());
  ASSERT_TRUE(details.MonsterPage());
  EXPECT_TRUE(details.MonsterPage()->Shown()) << "a monster opens the monster page";

  const std::shared_ptr<CardAsset> card = heroes.front()->HeroCards.Starters().front();
  Press(*codex, Entry(*codex, card->name));
  ASSERT_TRUE(details.CardPage());
  EXPECT_TRUE(details.CardPage()->gameObject()->activeSelf()) << "a card opens the card page";
  Frames(2);
  KeepShot("help_codex_card");
}

}  // namespace
}  // namespace help_codex_test
