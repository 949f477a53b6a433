// The hero and summon cards of team lists: the hero card's dividers per hundred health, its
// fields and the missing record; the summon card's fields and its hover, which only a top-menu
// card has.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/first_battle_support.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/hero_collection.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/collection/hero_display.h"

namespace hero_display_test {
namespace {

class HeroDisplayTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    root = engine::GameObject::Create("Screen");
    screen::MakeScreenCanvas(root, 10);
  }
  void TearDown() override {
    if (root) engine::DestroyImmediate(root);
    display.Close();
    FirstBattleFixture::TearDown();
  }
  std::shared_ptr<HeroAsset> AHero() {
    auto heroes = HeroCollection::Instance().All(HeroCollection::Source::All);
    return heroes.empty() ? nullptr : heroes.front()->Clone();
  }
  static std::vector<float> Lines(const DB_HeroVisual& v) {
    std::vector<float> xs;
    for (engine::Transform* line : v.HealthBarLinesStart->transform()->children())
      xs.push_back(engine::RectTransform::Of(line->gameObject())->anchoredPosition().x);
    return xs;
  }
  engine::GameObject* root = nullptr;
  test_support::ShotDisplay display;
};

// One divider per full hundred of health, 406 units at full health apart in all, and a second
// load replaces the lines; the card names the record by its asset name, shows its health and
// level 1, and takes the class colour on its border only when asked.
TEST_F(HeroDisplayTest, AHeroCardDividesItsHealthBarByHundredsAndShowsItsRecord) {
  std::shared_ptr<HeroAsset> hero = AHero();
  ASSERT_TRUE(hero);
  DB_HeroVisual* v = DB_HeroVisual::Build(root->transform(), {0, 0});
  v->heroAsset = hero;
  const struct {
    int health;
    std::vector<float> lines;
  } cases[] = {{250, {162.4f, 324.8f}},
               {99, {}},
               {100, {406}},
               {1000, {40.6f, 81.2f, 121.8f, 162.4f, 203, 243.6f, 284.2f, 324.8f, 365.4f, 406}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health);
    hero->MaxHealth = c.health;
    v->LoadHeroInfoFromAsset();
    const std::vector<float> xs = Lines(*v);
    ASSERT_EQ(xs.size(), c.lines.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.lines[i], 1e-3f);
    EXPECT_EQ(v->HealthText->text(), std::to_string(c.health));
  }
  EXPECT_EQ(v->NameText->text(), hero->name);
  EXPECT_EQ(v->LevelText->text(), "1");
  EXPECT_FALSE(v->HeroPortraitImage->sprite().empty());

  hero->ClassColorA = {255, 0, 0, 255};
  const engine::Color plain = v->HeroPortraitBorder->color();
  v->LoadHeroInfoFromAsset();
  EXPECT_EQ(v->HeroPortraitBorder->color(), plain) << "no colour without ColorizePortrait";
  v->ColorizePortrait = true;
  v->LoadHeroInfoFromAsset();
  EXPECT_EQ(v->HeroPortraitBorder->color(), engine::Color(1, 0, 0, 1));
}

// Without a record the card reports it and keeps what it showed; a card given its record before
// its first frame loads itself.
TEST_F(HeroDisplayTest, AHeroCardWithoutARecordLogsAndKeepsItsFields) {
  DB_HeroVisual* v = DB_HeroVisual::Build(root->transform(), {0, 0});
  v->NameText->SetText("before");
  Frame();
  EXPECT_EQ(Logged(engine::LogType::Error, DB_HeroVisual::NO_HERO_ERROR), 0) << "no record, no load at the start";
  v->LoadHeroInfoFromAsset();
  EXPECT_EQ(Logged(engine::LogType::Error, DB_HeroVisual::NO_HERO_ERROR), 1);
  EXPECT_EQ(v->NameText->text(), "before");

  DB_HeroVisual* self = DB_HeroVisual::Build(root->transform(), {250, 0});
  self->heroAsset = AHero();
  Frame();
  EXPECT_EQ(self->NameText->text(), self->heroAsset->name);
}

// A summon card shows the card's name, attack and health; only a top-menu card answers the
// pointer: it grows under it, shrinks back when it leaves, and is put back at once when hidden.
TEST_F(HeroDisplayTest, ASummonCardShowsItsCardAndGrowsUnderThePointerOnlyOnTheTopMenu) {
  std::shared_ptr<CardAsset> card;
  for (const auto& c : CardList::Instance().All())
    if (c && c->MaxHealth > 0) {
      card = c;
      break;
    }
  ASSERT_TRUE(card);
  DB_OverviewSummon* s = DB_OverviewSummon::Build(root->transform(), {0, 0});
  s->heroSummon = card;
  Frame();
  EXPECT_EQ(s->NameText->text(), card->Localized_Name());
  EXPECT_EQ(s->AttackText->text(), std::to_string(card->Attack));
  EXPECT_EQ(s->HealthText->text(), std::to_string(card->MaxHealth));
  EXPECT_FALSE(s->SummonEffectImage->gameObject()->activeSelf());

  engine::Transform* body = s->TargetToScale->transform();
  HoverUI(s->gameObject());
  Frames(30);
  EXPECT_EQ(body->localScale(), engine::Vector3(1, 1, 1)) << "not a top-menu card: the pointer is ignored";
  EXPECT_FALSE(s->SummonPortraitOutlineImage->gameObject()->activeSelf());

  engine::ScriptedInput::Move({5, 5});
  Frames(2);
  s->TopMenu = true;
  HoverUI(s->gameObject());
  Frames(30);
  EXPECT_NEAR(body->localScale().x, 1.2f, 1e-3f);
  EXPECT_TRUE(s->SummonPortraitOutlineImage->gameObject()->activeSelf());
  engine::ScriptedInput::Move({5, 5});
  Frames(30);
  EXPECT_NEAR(body->localScale().x, 1, 1e-3f);
  EXPECT_FALSE(s->SummonPortraitOutlineImage->gameObject()->activeSelf());

  HoverUI(s->gameObject());
  s->gameObject()->SetActive(false);
  EXPECT_EQ(body->localScale(), engine::Vector3(1, 1, 1));
  Frames(30);
  EXPECT_EQ(body->localScale(), engine::Vector3(1, 1, 1)) << "the grow tween stopped with the card";
}

// Both cards side by side can be read at 1280 x 720.
TEST_F(HeroDisplayTest, TheCardsCanBeRead) {
  display.Open();
  engine::Image* bg = screen::Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720},
                                  engine::Color(0.04f, 0.05f, 0.07f, 1));
  (void)bg;
  DB_HeroVisual* v = DB_HeroVisual::Build(root->transform(), {-150, 0});
  v->heroAsset = AHero();
  ASSERT_TRUE(v->heroAsset);
  v->heroAsset->MaxHealth = 250;  // two dividers on the bar
  v->ColorizePortrait = true;
  DB_OverviewSummon* s = DB_OverviewSummon::Build(root->transform(), {150, 0});
  for (const auto& c : CardList::Instance().All())
    if (c && c->MaxHealth > 0) {
      s->heroSummon = c;
      break;
    }
  Frames(3);
  display.Keep("hero_display_cards");
  EXPECT_EQ(test_support::FaultsUnder({root}), std::vector<std::string>{});
}

}  // namespace
}  // namespace hero_display_test
