// The unlock tracks on the shipped content: where a province's, the mastery's and a hero's awards
// stand, which milestones are lit before the animation and which by it, and how values round.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/first_battle_support.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/store_answers.h"
#include "support/checkout_paths.h"
#include "ui/history/unlock_progress.h"

namespace unlock_tracks_test {
namespace {

class UnlockTracksTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    store_answers::Install();
    root = engine::GameObject::Create("Screen");
    screen::MakeScreenCanvas(root, 10);
  }
  void TearDown() override {
    if (root) engine::DestroyImmediate(root);
    store_answers::Uninstall();
    FirstBattleFixture::TearDown();
  }
  UIUnlockProgress* Track() { return UIUnlockProgress::CreateRow(root->transform(), "Track", {1180, 84}); }
  static std::shared_ptr<ArtifactAsset> AnArtifactWithACard() {
    for (const auto& a : ArtifactCollection::Instance().All(ArtifactCollection::Source::All))
      if (a && a->ActiveCard.get()) return a;
    return nullptr;
  }
  static ProvinceUnlocksAsset::ArtifactEntry Entry(float percent, int level, std::shared_ptr<ArtifactAsset> a) {
    ProvinceUnlocksAsset::ArtifactEntry e;
    e._percent = percent;
    e._level = level;
    e.SetArtifact(std::move(a));
    return e;
  }
  // The keys of the milestones that are lit, and of those that carry an award.
  static std::vector<int> Lit(const UIUnlockProgress& t) {
    std::vector<int> keys;
    for (const auto& [key, e] : t._unlocks)
      if (e && e->Bright()) keys.push_back(key);
    return keys;
  }
  static std::vector<int> Awarded(const UIUnlockProgress& t) {
    std::vector<int> keys;
    for (const auto& [key, e] : t._unlocks)
      if (e && e->Item1()) keys.push_back(key);
    return keys;
  }
  engine::GameObject* root = nullptr;
};

TEST(UnlockTrackRounding, HalvesGoToTheEvenNeighbour) {
  const std::pair<float, int> cases[] = {{50.5f, 50}, {51.5f, 52}, {2.5f, 2}, {3.4f, 3}, {3.6f, 4}, {-0.5f, 0}};
  for (auto [v, expected] : cases) EXPECT_EQ(UIUnlockProgress::RoundToInt(v), expected) << v;
}

// A province track: awards at the milestone of their rounded percent (none between marks), the
// title and XP label of the province, and the marks below the start lit before the animation,
// which lights nothing more when start and end are equal.
TEST_F(UnlockTracksTest, AProvinceTrackPlacesItsArtifactsAndLightsTheMarksBelowItsStart) {
  std::shared_ptr<ArtifactAsset> artifact = AnArtifactWithACard();
  ASSERT_TRUE(artifact);
  auto province = std::make_shared<ProvinceUnlocksAsset>();
  province->_province = Province::Vaviru;
  province->_image = "Provinces/Images/Vaviru";
  // 0.505 rounds to mark 50 (a half to the even), 0.515 to 52 which is no mark, 0.6 lies past the end.
  province->_artifactUnlocks = {Entry(0.25f, 0, artifact), Entry(0.505f, 0, artifact), Entry(0.515f, 0, artifact),
                                Entry(0.6f, 0, artifact)};
  province->_abilityUnlocks = {Entry(0, 10, artifact)};
  UIUnlockProgress* t = Track();
  t->LoadProvince(province, nullptr);
  ASSERT_EQ(t->_unlocks.size(), 10u);
  EXPECT_EQ(t->_unlocks.begin()->first, 5);
  EXPECT_EQ(t->_unlocks.rbegin()->first, 50);
  EXPECT_EQ(Awarded(*t), (std::vector<int>{25, 50})) << "ability unlocks are the mastery track's";
  EXPECT_EQ(t->_unlocks[25]->Item1(), artifact) << "a province's award is the artifact itself";
  EXPECT_EQ(t->_unlocks[10]->_percentLbl->text(), "10%");
  EXPECT_EQ(t->_image->sprite(), "Provinces/Images/Vaviru");
  EXPECT_FALSE(t->_heroXPGroup->activeSelf());
  EXPECT_EQ(t->_xpLbl->text().substr(t->_xpLbl->text().size() - 2), "xp");

  t->UpdateProgress(0.25f, 0.25f);
  EXPECT_EQ(Lit(*t), (std::vector<int>{5, 10, 15, 20})) << "only the marks strictly below the start";
  Frames(60 * 4);
  EXPECT_EQ(Lit(*t), (std::vector<int>{5, 10, 15, 20})) << "no growth: the animation lights nothing";

  // Loading again replaces the milestones; without an asset the track keeps what it had.
  t->LoadProvince(province, nullptr);
  EXPECT_EQ(t->_unlocks.size(), 10u);
  EXPECT_EQ(Lit(*t), std::vector<int>{});
  t->LoadProvince(nullptr, nullptr);
  EXPECT_EQ(t->_unlocks.size(), 10u);
}

// The mastery track: 43 level marks from 4 to 130, the ability unlocks' active cards as awards at
// their level; at the full level every mark below 130 is lit at once and 130 only by the
// animation.
TEST_F(UnlockTracksTest, TheMasteryTrackShowsCardsByLevelAndLightsItsLastMarkByGrowing) {
  std::shared_ptr<ArtifactAsset> artifact = AnArtifactWithACard();
  ASSERT_TRUE(artifact);
  auto mastery = std::make_shared<ProvinceUnlocksAsset>();
  mastery->_province = Province::None;
  mastery->_abilityUnlocks = {Entry(0, 7, artifact), Entry(0, 8, artifact)};
  mastery->_artifactUnlocks = {Entry(0.04f, 0, artifact)};
  UIUnlockProgress* t = Track();
  t->LoadProvince(mastery, nullptr);
  ASSERT_EQ(t->_unlocks.size(), 43u);
  EXPECT_EQ(t->_unlocks.rbegin()->first, 130);
  EXPECT_EQ(Awarded(*t), std::vector<int>{7}) << "8 is no mark; artifact unlocks are the provinces'";
  EXPECT_EQ(t->_unlocks[7]->Item1(), artifact->ActiveCard.get());
  EXPECT_EQ(t->_unlocks[130]->_percentLbl->text(), "<size=70%>Lv.</size> 130");

  t->UpdateProgress(1, 1);
  EXPECT_EQ(Lit(*t).size(), 42u);
  EXPECT_FALSE(t->_unlocks[130]->Bright());
  t->UpdateProgress(0.9f, 1);
  Frames(60 * 4);
  EXPECT_TRUE(t->_unlocks[130]->Bright()) << "the growing bar reaches the last mark";
}

// The shipped tracks: the catalogue holds the mastery track and a track for each province of the
// campaign's map; the mastery track shows its ability cards at their levels, and every track's
// heading shows its picture from the art library (the art map names it).
TEST_F(UnlockTracksTest, TheShippedTracksHaveTheirAwardsAndTheirHeadingsPictures) {
  Art::Load();  // once per application: the map and the installed library
  ASSERT_FALSE(Art::LibraryFolder().empty()) << "the art library is not installed";
  std::map<Province, std::shared_ptr<ProvinceUnlocksAsset>> tracks;
  for (const auto& p : ArtifactCollection::Instance().Provinces()) tracks[p->Province()] = p;
  for (Province p : {Province::None, Province::Vaviru, Province::Uzir}) {
    SCOPED_TRACE(static_cast<int>(p));
    ASSERT_TRUE(tracks.count(p)) << "no track ships";
    UIUnlockProgress* t = Track();
    t->LoadProvince(tracks[p], nullptr);
    const std::optional<std::string> picture = Art::Icon(tracks[p]->Image());
    ASSERT_TRUE(picture) << "the art map names no picture for " << tracks[p]->Image();
    EXPECT_EQ(t->_image->sprite(), *picture);
    EXPECT_EQ(t->_image->sprite().rfind(Art::LIBRARY, 0), 0u) << t->_image->sprite();
    EXPECT_GE(Awarded(*t).size(), p == Province::None ? 10u : 1u);
    if (p == Province::None) {
      for (int key : Awarded(*t)) EXPECT_TRUE(std::dynamic_pointer_cast<CardAsset>(t->_unlocks[key]->Item1())) << key;
    }
    engine::DestroyImmediate(t->gameObject());
  }
}

// A hero's track: ten level marks shown without awards, the unlock cards above level 1 at their
// level (a level-1 card is a starter, not a milestone), the hero's name, level and XP; grown
// from nothing to level 3 it lights the marks 1 to 3 one after another and keeps 3 in view.
TEST_F(UnlockTracksTest, AHeroTrackPlacesItsUnlockCardsAboveLevelOneAndGrowsToItsLevel) {
  auto heroes = HeroCollection::Instance().All(HeroCollection::Source::All);
  ASSERT_FALSE(heroes.empty());
  std::shared_ptr<HeroAsset> hero = heroes.front()->Clone();
  auto cards = CardList::Instance().All();
  ASSERT_GE(cards.size(), 2u);
  hero->HeroCards.Unlocks.clear();
  for (auto [level, card] : {std::pair{HERO_LEVEL::Level_1, cards[0]}, std::pair{HERO_LEVEL::Level_3, cards[1]},
                             std::pair{HERO_LEVEL::Level_3, cards[0]}}) {
    HeroAsset::HeroCardsEntry::UnlockCard u;
    u.Level = level;
    u.Card.Set(card);
    hero->HeroCards.Unlocks.push_back(u);
  }
  UIUnlockProgress* t = Track();
  t->LoadHero(hero, nullptr);
  ASSERT_EQ(t->_unlocks.size(), 10u);
  EXPECT_EQ(Awarded(*t), std::vector<int>{3});
  EXPECT_EQ(t->_unlocks[3]->Item1(), cards[1]);
  EXPECT_EQ(t->_unlocks[3]->Item2(), cards[0]) << "two awards at one level";
  EXPECT_EQ(t->_name->text(), hero->Localized_Name());
  EXPECT_TRUE(t->_heroXPGroup->activeSelf());
  EXPECT_EQ(t->_currentLevel->text(), std::to_string(static_cast<int>(hero->Level())));
  EXPECT_EQ(t->_xpLbl->text(), std::to_string(hero->XP()) + " xp");

  t->UpdateProgress(0, 3);
  EXPECT_EQ(Lit(*t), std::vector<int>{});
  Frames(60 * 2);  // one second waited, half the growth: about level 1.5
  EXPECT_EQ(Lit(*t), std::vector<int>{1});
  Frames(60 * 2);
  EXPECT_EQ(Lit(*t), (std::vector<int>{1, 2, 3}));
  // The strip scrolls to the level's share of its ten marks, keeping the level reached in view.
  EXPECT_NEAR(t->_scrollView->horizontalNormalizedPosition(), 0.3f, 1e-3f);
  EXPECT_TRUE(t->_unlocks[3]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace unlock_tracks_test
