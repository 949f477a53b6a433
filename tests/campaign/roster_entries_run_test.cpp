// A hero tile shown during a run (a province's heroes and bestiary, the game-over unlock list)
// opens what the run has: the run's own hero page for a hero, owned or not, and the run's hero
// profile for a monster.

#include <gtest/gtest.h>

#include <memory>

#include "campaign/first_battle_support.h"
#include "engine/ui/event_data.h"
#include "foundation/assets/hero_asset.h"
#include "persistence/hero_collection.h"
#include "ui/collection/roster_entries.h"
#include "ui/details/hero_page.h"
#include "ui/popups/hero_profile_popup.h"

namespace roster_entries_run_test {
namespace {

class RosterEntriesRunTest : public first_battle_support::ShippedFirstBattleFixture {};

TEST_F(RosterEntriesRunTest, ARunsHeroTileOpensTheRunsOwnPages) {
  ASSERT_TRUE(run()->_heroInfoPage && run()->_heroProfile);
  auto* page = run()->_heroInfoPage->GetComponent<UIItemDetailsHero>();
  ASSERT_TRUE(page);
  std::shared_ptr<HeroAsset> hero = HeroCollection::Instance().FromName("Warden");
  auto monsters = HeroCollection::Instance().All(HeroCollection::Source::Monsters);
  ASSERT_TRUE(hero && !monsters.empty());

  UIHeroEntry* tile = UIHeroEntry::Create(scene.root->transform());
  tile->Load(hero, false, true, false, false, true);
  engine::PointerEventData left;
  left.pointerId = -1;
  tile->OnClick(left);
  EXPECT_TRUE(run()->_heroInfoPage->activeInHierarchy()) << "a hero not owned opens too";
  EXPECT_EQ(page->Hero(), hero);
  page->OnBackBtn_Clicked();

  UIHeroEntry* monster = UIHeroEntry::Create(scene.root->transform());
  monster->Load(monsters.front(), true, true, false, false, true);
  monster->OnClick(left);
  EXPECT_TRUE(run()->_heroProfile->activeInHierarchy());
  EXPECT_FALSE(run()->_heroInfoPage->activeSelf()) << "a monster opens the profile, not the hero page";
}

}  // namespace
}  // namespace roster_entries_run_test
