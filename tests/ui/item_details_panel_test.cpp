// The item-details panel on the shipped content: which page a close goes back to (the one level
// of origin), and what each page shows of a shipped hero, card, artifact, consumable and rune.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/first_battle_support.h"
#include "campaign/map/hero_profile_popup.h"
#include "engine/core/object.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/rune_asset.h"
#include "persistence/card_list.h"
#include "persistence/hero_collection.h"
#include "ui/details/detail_pages.h"
#include "ui/details/hero_page.h"
#include "ui/details/item_details_panel.h"

namespace item_details_panel_test {
namespace {

class ItemDetailsPanelTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void TearDown() override {
    if (panel) engine::DestroyImmediate(panel->gameObject());
    FirstBattleFixture::TearDown();
  }
  std::shared_ptr<HeroAsset> AHero() {
    auto heroes = HeroCollection::Instance().All(HeroCollection::Source::All);
    return heroes.empty() ? nullptr : heroes.front();
  }
  std::shared_ptr<CardAsset> ACard() {
    auto cards = CardList::Instance().All();
    return cards.empty() ? nullptr : cards.front();
  }
  std::shared_ptr<RuneAsset> ARune() {
    auto& runes = RuneAsset::All();
    return runes.empty() ? nullptr : runes.front();
  }
  UIItemDetails* panel = nullptr;
};

// The page on screen after each step, and whether the panel is still up.
std::string OnScreen(const UIItemDetails& p) {
  if (!p.Shown()) return "closed";
  std::string out;
  auto add = [&](const auto* page, const char* name) {
    if (page && page->gameObject()->activeSelf()) out += out.empty() ? name : std::string("+") + name;
  };
  add(p.HeroPage(), "hero");
  add(p.MonsterPage(), "monster");
  add(p.CardPage(), "card");
  add(p.ArtifactPage(), "artifact");
  add(p.ConsumablePage(), "consumable");
  add(p.RunePage(), "rune");
  return out.empty() ? "empty" : out;
}

TEST_F(ItemDetailsPanelTest, ClosingGoesBackOneLevelToTheHeroOrMonsterPage) {
  panel = UIItemDetails::Create(nullptr);
  const std::shared_ptr<HeroAsset> hero = AHero();
  const std::shared_ptr<CardAsset> card = ACard();
  const std::shared_ptr<RuneAsset> rune = ARune();
  ASSERT_TRUE(hero && card && rune);

  enum class Step { Hero, Monster, Card, NoCard, Rune, Close };
  struct Case {
    const char* name;
    std::vector<std::pair<Step, const char*>> steps;  // each step and the page on screen after it
  } cases[] = {
      {"hero, its card, back to the hero, closed",
       {{Step::Hero, "hero"}, {Step::Card, "card"}, {Step::Close, "hero"}, {Step::Close, "closed"}}},
      {"monster, its card, back to the monster",
       {{Step::Monster, "monster"}, {Step::Card, "card"}, {Step::Close, "monster"}, {Step::Close, "closed"}}},
      {"a rune from the hero page closes all", {{Step::Hero, "hero"}, {Step::Rune, "rune"}, {Step::Close, "closed"}}},
      {"a card with none changes nothing", {{Step::Hero, "hero"}, {Step::NoCard, "hero"}, {Step::Close, "closed"}}},
      {"a hero over the hero page keeps the hero origin",
       {{Step::Hero, "hero"}, {Step::Hero, "hero"}, {Step::Close, "hero"}, {Step::Close, "closed"}}},
      {"a card straight after a card records no origin", {{Step::Card, "card"}, {Step::Card, "card"}, {Step::Close, "closed"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int i = 0;
    for (const auto& [step, expected] : c.steps) {
      switch (step) {
        case Step::Hero: panel->Show(hero, false); break;
        case Step::Monster: panel->ShowMonster(hero); break;
        case Step::Card: panel->Show(card, false, nullptr); break;
        case Step::NoCard: panel->Show(std::shared_ptr<CardAsset>(), false, nullptr); break;
        case Step::Rune: panel->Show(rune); break;
        case Step::Close: panel->OnClose_Clicked(); break;
      }
      EXPECT_EQ(OnScreen(*panel), expected) << "after step " << i++;
    }
  }
  EXPECT_NE(UIGauntletHeroProfilePopup::Instance(), panel->MonsterPage()) << "the panel's monster page is its own";
}

}  // namespace
}  // namespace item_details_panel_test
