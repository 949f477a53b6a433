/*
 * Checks three components that sit on a hero's game object: its combo state, its health
 * regeneration and the choice of its portrait frame. Each fixture builds on the battle app
 * fixture, which makes heroes and steps time, and adds the component or registry objects its tests
 * read. Combos and regeneration are observed through static event records, collected into a vector
 * that belongs to the running fixture and is reached by a global pointer. That pointer has to be
 * set before the handler is subscribed and cleared after the subscribers are. The frame tests
 * instead install a run hook and a default slate, then compare frame names.
 */
#include "battle/hero_combos.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/game_manager.h"
#include "battle/hero_slate.h"
#include "battle/hero_status.h"
#include "battle_hero_support.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

namespace {

using battlehero_test::BattleAppTest;

// A combo component whose state a test can set, since nothing in the game opens a combo.
class OpenableCombos : public HeroCombos {
 public:
  // Writes the protected state directly and raises no event, so a closed record seen afterwards
  // comes from the component itself. Calling it again overwrites the previous combo without
  // closing it.
  void Open(ComboType type, int count, ComboDuration duration = ComboDuration::Normal) {
    _comboActive = true;
    _type = type;
    _comboCount = count;
    _durationType = duration;
  }
};

// The parts of a close event worth comparing, copied out because the handler gets the event by
// reference.
struct Closed {
  void* sender;
  ICharacter* character;
  ComboType type;
};
// A plain function handler captures nothing, so it finds the running test's vector through this
// pointer. It is null between tests.
std::vector<Closed>* gClosed = nullptr;
void OnClosed(void* sender, EventComboClosed& e) { gClosed->push_back({sender, e.Character, e.Type}); }

class HeroCombosTest : public BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    gClosed = &closed;
    EventComboClosed::Subcribe(EventComboClosed::Handler::Function(&OnClosed));
    hero = MakeHero("Hero", Asset("Knight", HeroType::Hero, 40), enemy);
    combos = hero->gameObject()->AddComponent<OpenableCombos>();
  }
  // Subscribers go first: OnClosed dereferences gClosed unchecked, so a close raised during the
  // base teardown must find no listener.
  void TearDown() override {
    EventComboClosed::ClearSubcribers();
    gClosed = nullptr;
    BattleAppTest::TearDown();
  }
  std::vector<Closed> closed;
  HeroVisual* hero = nullptr;
  OpenableCombos* combos = nullptr;
};

// End raises a record even with nothing open. The three calls give None, Void, None: the last one
// shows that the second reset the school.
TEST_F(HeroCombosTest, EndRaisesTheClosedSchoolEveryTimeAndResets) {
  combos->End();
  combos->Open(ComboType::Void, 4);
  combos->End();
  combos->End();
  ASSERT_EQ(closed.size(), 3u);
  EXPECT_EQ(closed[0].type, ComboType::None);
  EXPECT_EQ(closed[1].type, ComboType::Void);
  EXPECT_EQ(closed[2].type, ComboType::None);
  for (const Closed& c : closed) {
    EXPECT_EQ(c.sender, combos);
    EXPECT_EQ(c.character, static_cast<ICharacter*>(hero));
  }
  EXPECT_FALSE(combos->Active());
  EXPECT_EQ(combos->Count(), 0);
}

// Points keep no count, but points above 0 say once that a combo was opened on the hero, by whom
// and of which school.
TEST_F(HeroCombosTest, AddSaysAComboWasOpenedAndLeavesNoCount) {
  std::vector<EventComboOpened> opened;
  EventComboOpened::Handler onOpened{[&](void*, EventComboOpened& e) { opened.push_back(e); }};
  // The handler captures a local vector by reference, so it must be unsubscribed before the test
  // returns.
  EventComboOpened::Subcribe(onOpened);
  HeroVisual* caster = MakeHero("Caster", Asset("Rogue", HeroType::Monster, 30), enemy);
  combos->Add(ComboType::Elemental, caster, nullptr, 5, ComboDuration::Extended, true);
  // A null caster with 1 point still raises a record, its Source null; the call after it has a
  // caster but 0 points and raises none.
  combos->Add(ComboType::Void, nullptr, nullptr, 1, ComboDuration::Normal, false);
  combos->Add(ComboType::Nature, caster, nullptr, 0, ComboDuration::Normal, false);
  // With no combo active, raising the count has no effect either: Count() is still 0 below.
  combos->IncreaseCount(3);
  EventComboOpened::Unsubcribe(onOpened);
  ASSERT_EQ(opened.size(), 2u) << "no points, no combo";
  EXPECT_EQ(opened[0].Target, static_cast<ICharacter*>(hero));
  EXPECT_EQ(opened[0].Source, static_cast<ICharacter*>(caster));
  EXPECT_EQ(opened[0].Type, ComboType::Elemental);
  EXPECT_EQ(opened[1].Source, nullptr);
  EXPECT_EQ(opened[1].Type, ComboType::Void);
  EXPECT_EQ(combos->Count(), 0);
  EXPECT_EQ(combos->Current(), ComboType::None);
  EXPECT_FLOAT_EQ(combos->ComboPercent(), 0.0f);
  EXPECT_FLOAT_EQ(combos->VoidPercent(), 0.0f);
}

TEST_F(HeroCombosTest, FinisherPercentsPerSchool) {
  struct Case {
    ComboType open;
    float (HeroCombos::*read)() const;
    float expected;
  };
  // A count of 4 throughout.
  const Case cases[] = {
      {ComboType::Void, &HeroCombos::VoidPercent, 0.12f},
      {ComboType::Void, &HeroCombos::ArcanePercent, 0.0f},
      {ComboType::Void, &HeroCombos::ComboPercent, 0.4f},
      {ComboType::Arcane, &HeroCombos::ArcanePercent, 1.0f},
      {ComboType::Arcane, &HeroCombos::ArcanaPercent, 0.0f},
      {ComboType::Elemental, &HeroCombos::ElementalPercent, 0.04f},
      {ComboType::Arcana, &HeroCombos::ArcanaPercent, 0.4f},
      {ComboType::Light, &HeroCombos::LightPercent, 0.4f},
      {ComboType::Nature, &HeroCombos::NaturePercent, 0.4f},
      {ComboType::Shock, &HeroCombos::ShockPercent, 0.4f},
      {ComboType::Wound, &HeroCombos::WoundPercent, 0.4f},
      {ComboType::Wound, &HeroCombos::ShockPercent, 0.0f},
      {ComboType::Combo, &HeroCombos::ComboPercent, 0.4f},
  };
  for (const Case& c : cases) {
    combos->Open(c.open, 4);
    EXPECT_FLOAT_EQ((combos->*c.read)(), c.expected) << "school " << static_cast<int>(c.open);
  }
}

// From 3, a decay of 2 leaves 1 and the combo stays open; one more reaches 0 and closes it with a
// single record.
TEST_F(HeroCombosTest, DecayCountClosesBelowOneExceptOnTheLocalSide) {
  combos->Open(ComboType::Light, 3);
  combos->DecayCount(2);
  EXPECT_EQ(combos->Count(), 1);
  EXPECT_EQ(combos->LabelText, "1x");
  EXPECT_TRUE(closed.empty());
  combos->DecayCount(1);
  EXPECT_EQ(closed.size(), 1u);
  EXPECT_FALSE(combos->Active());

  // The hero's side as the battle's local side: its combo does not decay.
  engine::GameObject::Create("Battle")->AddComponent<GameManager>()->_localPlayer = enemy;
  // Taking 5 from 3 would close the combo on the other side. Here the count stays 3, and the one
  // closed record is the earlier one.
  combos->Open(ComboType::Light, 3);
  combos->DecayCount(5);
  EXPECT_EQ(combos->Count(), 3);
  EXPECT_EQ(closed.size(), 1u);
}

TEST_F(HeroCombosTest, DurationAndTimeClamp) {
  struct Case {
    ComboDuration duration;
    float secs;
  };
  const Case cases[] = {
      {ComboDuration::Normal, 10.0f}, {ComboDuration::Reduced, 5.0f}, {ComboDuration::Extended, 20.0f}};
  for (const Case& c : cases) {
    combos->Open(ComboType::Nature, 1, c.duration);
    EXPECT_FLOAT_EQ(combos->DurationSecs(), c.secs);
    // Adding far more than the duration fills the time to its top, so whatever the previous row
    // left does not matter. Taking 3 then leaves 7, 2 or 17 seconds, and a huge removal stops at
    // 0.
    combos->IncreaseTime(100.0f);
    EXPECT_FLOAT_EQ(combos->GetComboRemainingTime(), c.secs);
    combos->IncreaseTime(-3.0f);
    EXPECT_FLOAT_EQ(combos->GetComboRemainingTime(), c.secs - 3.0f);
    combos->IncreaseTime(-1000.0f);
    EXPECT_FLOAT_EQ(combos->GetComboRemainingTime(), 0.0f);
  }
  // The percent scales the base duration: 20 seconds extended, times 0.5, gives 10.
  combos->DurationPercent = 0.5f;
  combos->Open(ComboType::Nature, 1, ComboDuration::Extended);
  EXPECT_FLOAT_EQ(combos->DurationSecs(), 10.0f);
}

// ---- regeneration ----

std::vector<int>* gTicks = nullptr;
void OnTick(void*, EventHeroRegenTick& e) { gTicks->push_back(e.Amount); }

class HeroRegenTest : public BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    gTicks = &ticks;
    EventHeroRegenTick::Subcribe(EventHeroRegenTick::Handler::Function(&OnTick));
    hero = MakeHero("Hero", Asset("Knight", HeroType::Hero, 40), enemy);
    regen = hero->gameObject()->AddComponent<HeroHealthRegen>();
    app->Step(0.01f);  // Start runs: subscriptions in place
  }
  void TearDown() override {
    EventHeroRegenTick::ClearSubcribers();
    gTicks = nullptr;
    BattleAppTest::TearDown();
  }
  // Steps of a tenth of a second.
  void Run(int tenths) {
    // Many small steps rather than one long one, so the timer is updated as it would be over a run
    // of frames.
    for (int i = 0; i < tenths; ++i) app->Step(0.1f);
  }
  std::vector<int> ticks;
  HeroVisual* hero = nullptr;
  HeroHealthRegen* regen = nullptr;
};

// The tick amount follows the hero's spirit, 3 here.
TEST_F(HeroRegenTest, TicksEverySecondOfABattleBySpiritUntilTheBattleCompletes) {
  EXPECT_EQ(regen->Owner, hero);
  hero->Effects()->SpiritFlat = 3;
  Run(20);
  EXPECT_TRUE(ticks.empty()) << "no tick before the battle starts";

  EventMatchStarted start;
  EventMatchStarted::Trigger(nullptr, start);
  EventMatchStarted::Trigger(nullptr, start);  // a second start does not double the ticks
  // 0.9 seconds in, no tick is due yet. The next 22 steps reach 3.1 seconds, past the third tick
  // but well short of the fourth, so rounding in the summed steps cannot change the count. Doubled
  // ticks would show as six.
  Run(9);
  EXPECT_TRUE(ticks.empty());
  Run(22);
  EXPECT_EQ(ticks, (std::vector<int>{3, 3, 3}));

  EventGauntletBattleCompleted done(BattleCompleteReason{}, nullptr);
  EventGauntletBattleCompleted::Trigger(nullptr, done);
  // Regeneration stops inside the event call, before another frame is stepped.
  EXPECT_FALSE(regen->Running());
  Run(30);
  EXPECT_EQ(ticks.size(), 3u);
}

// Without spirit, 3.5 seconds pass with no record, yet the timer keeps running: a zero amount
// suppresses the record, not the regeneration.
TEST_F(HeroRegenTest, NoHealBonusNoTickRecord) {
  EventMatchStarted start;
  EventMatchStarted::Trigger(nullptr, start);
  Run(35);
  EXPECT_TRUE(ticks.empty());
  EXPECT_TRUE(regen->Running());
}

// The counts are compared with those taken beforehand, since other objects may listen to the same
// events. The step after Destroy lets the removal take place before they are read again.
TEST_F(HeroRegenTest, DestroyedComponentStopsListening) {
  const int started = EventMatchStarted::SubcriberCount();
  const int completed = EventGauntletBattleCompleted::SubcriberCount();
  engine::Destroy(regen);
  app->Step(0.01f);
  EXPECT_EQ(EventMatchStarted::SubcriberCount(), started - 1);
  EXPECT_EQ(EventGauntletBattleCompleted::SubcriberCount(), completed - 1);
}

}  // namespace

// ---- portrait frame ----

namespace {

// The player's collection as the run answers it: each hero's chosen slate is "chosen-" and its name.
class Collection : public NullBattleRunHooks {
 public:
  std::string ChosenSlate(const HeroAsset& hero) const override { return "chosen-" + hero.name; }
};

// Supplies the two outside sources of a frame name: the run's hook for a hero's chosen slate, and
// the registry's default slate for a plain monster.
class HeroSlateTest : public BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    BattleRunHooks::Install(std::make_shared<Collection>());
    auto slate = std::make_shared<HeroSlateSkinAsset>();
    slate->ID = "default";
    engine::GameObject::Create("Registry")->AddComponent<GlobalDataHolder>()->DefaultSlateSkin = slate;
  }
};

// Rows run from highest precedence to lowest, and the upper ones also set flags of lower rank, so
// a changed order of checks shows up. A boss asset that is also elite gets the super elite frame,
// while Hardcore difficulty leaves an elite with the elite one.
TEST_F(HeroSlateTest, FrameChoiceFirstMatchWins) {
  struct Case {
    const char* what;
    HeroType type;
    bool elusive, corrupted, superElite, elite, bossAsset;
    HeroDifficulty difficulty;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {"hero, even if flagged", HeroType::Hero, true, true, true, true, true, HeroDifficulty::Boss, "chosen-A"},
      {"elusive", HeroType::Monster, true, true, true, true, false, HeroDifficulty::Easy, HeroSlate::ELLUSIVE},
      {"corrupted", HeroType::Monster, false, true, true, true, false, HeroDifficulty::Easy, HeroSlate::CORRUPTED_HERO},
      {"super elite", HeroType::Monster, false, false, true, true, false, HeroDifficulty::Easy, HeroSlate::SUPER_ELITE_MONSTER},
      {"boss asset, also elite", HeroType::Monster, false, false, false, true, true, HeroDifficulty::Easy, HeroSlate::SUPER_ELITE_MONSTER},
      {"boss difficulty", HeroType::Monster, false, false, false, false, false, HeroDifficulty::Boss, HeroSlate::SUPER_ELITE_MONSTER},
      {"elite", HeroType::Monster, false, false, false, true, false, HeroDifficulty::Hardcore, HeroSlate::ELITE_MONSTER},
      {"plain monster: the registry's default slate", HeroType::Monster, false, false, false, false, false, HeroDifficulty::Normal, "default"},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto asset = Asset("A", c.type, 10);
    asset->IsBoss = c.bossAsset;
    asset->HeroDifficulty = c.difficulty;
    // A new hero for each row, so no flag carries over from the one before.
    HeroVisual* hero = MakeHero(c.what, asset, enemy);
    hero->IsEllusive = c.elusive;
    hero->IsCorruptedHero = c.corrupted;
    hero->IsSuperEliteMonster = c.superElite;
    hero->IsEliteMonster = c.elite;
    EXPECT_EQ(HeroSlate::ChooseFrame(*hero), c.expected) << c.what;
  }
}

TEST_F(HeroSlateTest, LoadTakesTheGivenOrChosenFrame) {
  HeroVisual* hero = MakeHero("Elite", Asset("E", HeroType::Monster, 10), enemy);
  hero->IsEliteMonster = true;
  auto* slate = hero->gameObject()->AddComponent<HeroSlate>();
  slate->Load();
  EXPECT_EQ(slate->CurrentFrame(), HeroSlate::ELITE_MONSTER);
  // Asking for a frame by name replaces the loaded one, although the hero is flagged merely as
  // elite.
  slate->SuperEliteMonster();
  EXPECT_EQ(slate->CurrentFrame(), HeroSlate::SUPER_ELITE_MONSTER);
}

}  // namespace
