// The squad's blessings and curses on the small battle fixture's run: counts and announcements,
// the effects record and what a restore puts back, the stat changes of the held effects, and the
// curses that last one battle.

#include <gtest/gtest.h>

#include <string>

#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "campaign/core/team_effects.h"
#include "campaign/runflow_support.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/console/console.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace runflow_test {
namespace {

class TeamEffectsTest : public RunflowTest {
 protected:
  void SetUp() override {
    RunflowTest::SetUp();
    EventBlessingActivated::Subcribe(onBlessing);
    EventCurseActivated::Subcribe(onCurse);
  }
  void TearDown() override {
    EventBlessingActivated::Unsubcribe(onBlessing);
    EventCurseActivated::Unsubcribe(onCurse);
    RunflowTest::TearDown();
  }
  GauntletTeamEffects* Effects() {
    GauntletTeamEffects* e = run()->TeamEffects.get();
    EXPECT_NE(e, nullptr) << "the run adds the team effects when it activates";
    return e;
  }
  // A second holder, as a continued run makes it.
  GauntletTeamEffects* Fresh() {
    auto* holder = engine::GameObject::Create("restored");
    return holder->AddComponent<GauntletTeamEffects>();
  }
  int blessingEvents = 0, curseEvents = 0;
  EventBlessingActivated::Handler onBlessing{[this](void*, EventBlessingActivated&) { ++blessingEvents; }};
  EventCurseActivated::Handler onCurse{[this](void*, EventCurseActivated&) { ++curseEvents; }};
};

TEST_F(TeamEffectsTest, AddingAgainExtendsTheCountAndAnnouncesOnce) {
  Build();
  Frame();
  Effects()->Add(BlessingID::Blessing_of_Uzir, 3);
  Effects()->Add(BlessingID::Blessing_of_Uzir, 3);
  Effects()->Add(BlessingID::None, 3);
  Effects()->Add(static_cast<BlessingID>(99), 3);
  EXPECT_EQ(Effects()->Count(BlessingID::Blessing_of_Uzir), 6);
  EXPECT_EQ(Effects()->Blessings().size(), 1u);
  EXPECT_EQ(blessingEvents, 1);
  EXPECT_EQ(Effects()->Serialize(), R"({"effects":{"blessings":{"Blessing_of_Uzir":6},"curses":{}}})");
}

// "blessing" takes a blessing's number: 0, -1, both ends of int and one past are no blessing.
TEST_F(TeamEffectsTest, TheBlessingCommandTakesOnlyABlessingsNumber) {
  Build();
  Frame();
  std::vector<std::pair<std::string, Console::Color>> out;
  Console* console = Console::Instance();
  const int listener =
      console->AddOnExecOutput([&out](const std::string& t, const Console::Color& c) { out.emplace_back(t, c); });
  for (const char* word : {"0", "-1", "2147483647", "-2147483648", "2147483648"}) {
    out.clear();
    console->Exec(std::string("blessing ") + word);
    ASSERT_FALSE(out.empty()) << word;
    EXPECT_EQ(out.back(), std::make_pair(std::string(word) + " is not a blessing id", Console::WARNING)) << word;
  }
  EXPECT_TRUE(Effects()->Blessings().empty());
  console->Exec("blessing 1");
  console->RemoveOnExecOutput(listener);
  EXPECT_EQ(Effects()->Count(static_cast<BlessingID>(1)), GauntletTeamEffects::BATTLE_COUNT);
}

// A restore puts back exactly what was saved: the CursesLastLonger bonus was paid when the curse
// came, so a continued run does not pay it again, and nothing is announced a second time.
TEST_F(TeamEffectsTest, ARestoredRecordHoldsExactlyWhatWasSaved) {
  Build();
  Frame();
  auto bane = std::make_shared<BaneAsset>();
  bane->_effect = BaneAsset::ID::CursesLastLonger;
  bane->_maxRanks = 1;
  bane->_valuePerRank = 2;
  bane->CurrentRank(1);
  BaneAsset::ActiveBanes.push_back(bane);
  Effects()->Add(CurseID::Curse_Of_Blood, 3);
  Effects()->Add(BlessingID::Blessing_Of_Fortitude, 1);
  EXPECT_EQ(Effects()->Count(CurseID::Curse_Of_Blood), 5);
  const std::string record = Effects()->Serialize();
  blessingEvents = curseEvents = 0;

  GauntletTeamEffects* restored = Fresh();
  restored->Deserialize(record);
  EXPECT_EQ(restored->Count(CurseID::Curse_Of_Blood), 5);
  EXPECT_EQ(restored->Count(BlessingID::Blessing_Of_Fortitude), 1);
  EXPECT_EQ(restored->Serialize(), record);
  EXPECT_EQ(blessingEvents + curseEvents, 0);
}

TEST_F(TeamEffectsTest, ABrokenRecordIsReportedAndRestoresWhatCameBeforeTheFault) {
  Build();
  Frame();
  struct Case {
    const char* text;
    size_t blessings;
  } cases[] = {{"not json", 0},
               {"[]", 0},
               {R"({"effects":{}})", 0},
               {R"({"effects":{"blessings":{"Blessing_of_Uzir":2}}})", 1},
               {R"({"effects":{"blessings":{"Blessing_of_Uzir":"two"},"curses":{}}})", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int errors = Errors("TeamEffectsJSON");
    GauntletTeamEffects* restored = Fresh();
    restored->Deserialize(c.text);
    EXPECT_EQ(Errors("TeamEffectsJSON"), errors + 1);
    EXPECT_EQ(restored->Blessings().size(), c.blessings);
    EXPECT_TRUE(restored->Curses().empty());
  }
  // Unknown names are ignored; an empty text is nothing held.
  GauntletTeamEffects* restored = Fresh();
  const int errors = Errors("TeamEffectsJSON");
  restored->Deserialize(R"({"effects":{"blessings":{"Blessing_of_Nowhere":1},"curses":{}}})");
  restored->Deserialize("");
  EXPECT_EQ(Errors("TeamEffectsJSON"), errors);
  EXPECT_TRUE(restored->Blessings().empty());
}

TEST_F(TeamEffectsTest, HeldEffectsChangeTheHeroesUntilTheyAreRemoved) {
  Build();
  Frame();
  HeroVisual* hero = scene.local.hero[0];
  HeroVisual* foe = scene.enemy.hero[0];
  const int maxHealth = hero->MaxHealth();
  const int maxAP = hero->MaxHeroAP;
  const float arcana = hero->Effects()->ArcanaPowerPercent;
  const float foeHealth = foe->Effects()->HealthPercent();

  Effects()->Add(BlessingID::Blessing_of_Vitality, 3);
  Effects()->Add(BlessingID::Blessing_of_Arcana_Power, 3);
  Effects()->Add(BlessingID::Blessing_of_Wandering, 3);
  Effects()->Add(CurseID::Curse_Of_Rot, 3);
  Effects()->Add(CurseID::EnemyHealth, 3);
  EXPECT_EQ(hero->MaxHealth(), maxHealth + 8);
  EXPECT_EQ(hero->Health(), hero->MaxHealth()) << "full health stays full";
  EXPECT_FLOAT_EQ(hero->Effects()->ArcanaPowerPercent, arcana + 0.25f);
  EXPECT_EQ(hero->MaxHeroAP, maxAP - 1);
  EXPECT_FLOAT_EQ(foe->Effects()->HealthPercent(), foeHealth + 0.25f);

  Effects()->RemoveAllBlessings();
  Effects()->Remove(CurseID::Curse_Of_Rot);
  EXPECT_EQ(hero->MaxHealth(), maxHealth);
  EXPECT_FLOAT_EQ(hero->Effects()->ArcanaPowerPercent, arcana);
  EXPECT_EQ(hero->MaxHeroAP, maxAP);
  EXPECT_TRUE(Effects()->Blessings().empty());

  // The enemy health curse lasts until the next battle completes.
  scene.manager->InBattle = true;
  run()->BattleComplete(BattleCompleteReason::Victory);
  for (int i = 0; i < 400 && Effects()->Has(CurseID::EnemyHealth); ++i) Frame();
  EXPECT_FALSE(Effects()->Has(CurseID::EnemyHealth));
}

// The rows that put statuses on the heroes: the curses on the local side's first turn of a battle,
// the blessings at every local turn start (the enemy heroes weakened, the squad given might and
// thorns).
TEST_F(TeamEffectsTest, CursesStrikeTheFirstTurnAndBlessingsEveryTurn) {
  Build();
  Frame();
  Effects()->Add(CurseID::Curse_Of_Blood, 1);
  Effects()->Add(CurseID::Noxious_Curse, 1);
  Effects()->Add(BlessingID::Blessing_of_Withering, 1);
  Effects()->Add(BlessingID::Blessing_of_Empowerment, 1);
  Effects()->Add(BlessingID::Blessing_of_Thorns, 1);
  Player* local = scene.local.player;
  auto has = [](HeroVisual* h, EffectID id) { return BaseStatusEffect::HasEffect(id, h->ID()); };
  auto settle = [&] {
    for (int i = 0; i < 40; ++i) Frame();
  };

  EventReadyGame later(local, false, false);
  EventReadyGame::Trigger(this, later);
  settle();
  for (HeroVisual* hero : scene.local.hero) EXPECT_FALSE(has(hero, EffectID::Bleed)) << "only the first turn";
  EventReadyGame first(local, true, false);
  EventReadyGame::Trigger(this, first);
  EventTurnStarted turn(local);
  EventTurnStarted::Trigger(this, turn);
  settle();
  for (HeroVisual* hero : scene.local.hero) {
    SCOPED_TRACE(hero->gameObject()->name);
    EXPECT_TRUE(has(hero, EffectID::Bleed));
    EXPECT_TRUE(has(hero, EffectID::Poison));
    EXPECT_TRUE(has(hero, EffectID::Might));
    EXPECT_TRUE(has(hero, EffectID::Thorns));
    EXPECT_FALSE(has(hero, EffectID::Weak));
  }
  for (HeroVisual* foe : scene.enemy.hero) {
    if (!foe || !foe->gameObject()->activeSelf()) continue;
    EXPECT_TRUE(has(foe, EffectID::Weak)) << foe->gameObject()->name;
    EXPECT_FALSE(has(foe, EffectID::Might));
  }
}

}  // namespace
}  // namespace runflow_test
