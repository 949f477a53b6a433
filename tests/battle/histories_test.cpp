// The card, damage and health histories of battle characters and the in-battle level.

#include <gtest/gtest.h>

#include "foundation/events/all_event_records.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/histories/character_level.h"
#include "histories_test_support.h"

using namespace battletest;

namespace {

// Mira and Tov stand on the same side, but only Mira's object carries the history, so events for
// Tov show that counting goes by owner and not by side.
class CardHistoryTest : public HistoryTest {
 protected:
  FakeHero* hero = nullptr;
  FakeHero* ally = nullptr;
  CardHistory* history = nullptr;

  void SetUp() override {
    HistoryTest::SetUp();
    hero = Make(local, 30, "Mira");
    ally = Make(local, 31, "Tov");
    history = hero->object->AddComponent<CardHistory>();
    Frame();  // Start subscribes
  }
  // Values come in pairs, turn count before battle count, for discards, then minions played, then
  // minions died. An expected {1, 1, 2, 2, 1, 1} thus reads as one discard, two spawns and one
  // death, in both the turn and the battle.
  std::vector<int> Counters() const {
    return {history->DiscardsThisTurn(),        history->DiscardsThisBattle(),  history->MinionsPlayedThisTurn(),
            history->MinionsPlayedThisBattle(), history->MinionsDiedThisTurn(), history->MinionsDiedThisBattle()};
  }
};

// Of the three discards only the first counts: the second carries false as its last argument and
// the third belongs to the ally. Both of the hero's spawns count, the ally's does not, and one of
// the three deaths does, which gives {1, 1, 2, 2, 1, 1}.
TEST_F(CardHistoryTest, CountsOnlyTheOwnersManualDiscardsSpawnsAndLostMinions) {
  EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(nullptr, hero->character(), true));
  EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(nullptr, hero->character(), false));  // by an effect
  EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(nullptr, ally->character(), true));
  EventMinionSpawned::Trigger(nullptr, EventMinionSpawned(nullptr, hero->hero()));
  EventMinionSpawned::Trigger(nullptr, EventMinionSpawned(nullptr, hero->hero()));
  EventMinionSpawned::Trigger(nullptr, EventMinionSpawned(nullptr, ally->hero()));

  // For the ownerless minion the minionHeroOwner service answers null, so its death must match no
  // hero and leave the counters alone.
  FakeMinion mine{hero}, theirs{ally}, ownerless{nullptr};
  auto died = [](FakeMinion& m) {
    EventSummonDied e(nullptr, 0);
    e.SummonKilled = m.minion();
    EventSummonDied::Trigger(nullptr, e);
  };
  died(mine);
  died(theirs);
  died(ownerless);

  EXPECT_EQ(Counters(), (std::vector<int>{1, 1, 2, 2, 1, 1}));
}

// The enemy's turn start changes nothing; the owner's clears only the first value of each pair, so
// {1, 1, 1, 1, 0, 0} becomes {0, 1, 0, 1, 0, 0}.
TEST_F(CardHistoryTest, OwnTurnStartClearsTurnCountersAndBattleCompletionClearsAll) {
  EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(nullptr, hero->character(), true));
  EventMinionSpawned::Trigger(nullptr, EventMinionSpawned(nullptr, hero->hero()));

  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy.player()));
  EXPECT_EQ(Counters(), (std::vector<int>{1, 1, 1, 1, 0, 0}));
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local.player()));
  EXPECT_EQ(Counters(), (std::vector<int>{0, 1, 0, 1, 0, 0}));

  // Another discard makes a turn count nonzero again, so the battle completion has both turn and
  // battle values to clear.
  EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(nullptr, hero->character(), true));
  EventGauntletBattleCompleted::Trigger(nullptr, EventGauntletBattleCompleted(BattleCompleteReason{}, nullptr));
  EXPECT_EQ(Counters(), (std::vector<int>(6, 0)));
}

TEST_F(CardHistoryTest, DestroyedHistoryStopsListening) {
  const int before = EventCardDiscarded::SubcriberCount();
  engine::Destroy(history);
  // The destruction takes effect during the frame, so the subscriber counts are read only after
  // it.
  Frame();
  EXPECT_EQ(EventCardDiscarded::SubcriberCount(), before - 1);
  EXPECT_EQ(EventTurnStarted::SubcriberCount(), 0);
  EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(nullptr, hero->character(), true));  // nobody left to count
}

// Only heroes of the local side keep card and health histories; an enemy's remove themselves
// before they ever listen.
TEST_F(HistoryTest, CardAndHealthHistoriesRemoveThemselvesFromEnemyCharacters) {
  FakeHero* foe = Make(enemy, 20, "Brute");
  foe->object->AddComponent<CardHistory>();
  foe->object->AddComponent<HealthHistory>();
  // Added beside the other two as a control: it has to survive on the same enemy object from which
  // they vanish.
  auto* damage = foe->object->AddComponent<DamageHistory>();
  Frame();
  Frame();
  EXPECT_EQ(foe->object->GetComponent<CardHistory>(), nullptr);
  EXPECT_EQ(foe->object->GetComponent<HealthHistory>(), nullptr);
  EXPECT_EQ(foe->object->GetComponent<DamageHistory>(), damage);  // every character keeps this one
  EXPECT_EQ(EventCardDiscarded::SubcriberCount(), 0);
  EXPECT_EQ(EventBattleStarted::SubcriberCount(), 0);
  // The one remaining listener is the damage history, which needs turn starts to clear its
  // entries; a count above one would mean that a removed history had subscribed.
  EXPECT_EQ(EventTurnStarted::SubcriberCount(), 1);
}

// Both amounts of a hit count and its damage type does not split the sum: source 21 reaches 4 + 0
// by Direct plus 3 + 2 by DOT, which is 9. A source that never hit, such as 99, yields 0.
TEST_F(HistoryTest, DamageHistorySumsThisTurnsHitsPerSourceAndKeepsTheLastHitAcrossTurns) {
  FakeHero* hero = Make(local, 30);
  auto* history = hero->object->AddComponent<DamageHistory>();
  Frame();
  EXPECT_EQ(history->Owner, hero->character());

  history->Add(DamageSource::Direct, 21, 4, 0);
  history->Add(DamageSource::Burn, 22, 9, 0);
  history->Add(DamageSource::DOT, 21, 3, 2);
  EXPECT_EQ(history->GetDamageFrom(21), 9);
  EXPECT_EQ(history->GetDamageFrom(22), 9);
  EXPECT_EQ(history->GetDamageFrom(99), 0);

  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy.player()));
  EXPECT_EQ(history->GetDamageFrom(21), 9);

  // The owner's own turn start empties the entries, yet the last hit outlives them: it is still
  // the DOT hit of source 21, with a total of 3 + 2 = 5.
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local.player()));
  EXPECT_EQ(history->GetDamageFrom(21), 0);
  EXPECT_TRUE(history->Entries().empty());
  EXPECT_EQ(history->LastDamageDealer.SourceID, 21);
  EXPECT_EQ(history->LastDamageDealer.Type, DamageSource::DOT);
  EXPECT_EQ(history->LastDamageDealer.Total(), 5);
}

// A history added before its object's character is known finds the character when it starts.
TEST_F(HistoryTest, DamageHistoryFindsALateCharacterWhenItStarts) {
  engine::GameObject* go = engine::GameObject::Create("Wisp");
  auto* history = go->AddComponent<DamageHistory>();
  // Nothing on the object is a character yet, so the lookup made while adding the component finds
  // no owner.
  EXPECT_EQ(history->Owner, nullptr);
  // Passing the existing object puts the character beside the history. This has to happen before
  // the frame, because the start of the history repeats the lookup then.
  FakeHero* minion = Make(local, 40, "Wisp", /*isHero=*/false, go);
  Frame();
  EXPECT_EQ(history->Owner, minion->character());
  history->Add(DamageSource::Minion, 21, 2, 0);
  // Clearing the entry proves that the owner found late is also the one whose turn starts are
  // compared.
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local.player()));
  EXPECT_EQ(history->GetDamageFrom(21), 0);
}

class HealthHistoryTest : public HistoryTest {
 protected:
  FakeHero* hero = nullptr;
  HealthHistory* history = nullptr;
  void SetUp() override {
    HistoryTest::SetUp();
    hero = Make(local, 30, "Mira");
    history = hero->object->AddComponent<HealthHistory>();
    Frame();
  }
};

// Amounts of zero or less are dropped rather than subtracted, so 3 + 4 gives 7. The owner's turn
// start moves that 7 into the previous total and zeroes the running ones; an enemy turn start
// leaves them as they are.
TEST_F(HealthHistoryTest, TurnTotalsIgnoreNonPositiveAmountsAndRollOverOnOwnTurnStart) {
  history->TakeDamage(-5);
  history->TakeDamage(0);
  history->TakeHealing(-2);
  EXPECT_EQ(history->TotalTurnDamage(), 0);
  EXPECT_EQ(history->TotalTurnHealing(), 0);

  history->TakeDamage(3);
  history->TakeDamage(4);
  history->TakeHealing(6);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy.player()));
  EXPECT_EQ(history->TotalTurnDamage(), 7);

  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local.player()));
  EXPECT_EQ(history->PreviousTotalTurnDamage(), 7);
  EXPECT_EQ(history->TotalTurnDamage(), 0);
  EXPECT_EQ(history->TotalTurnHealing(), 0);

  // With 7 in the previous total and 2 in the current one, the battle start has something to clear
  // in both.
  history->TakeDamage(2);
  EventBattleStarted::Trigger(nullptr, EventBattleStarted(nullptr));
  EXPECT_EQ(history->PreviousTotalTurnDamage(), 0);
  EXPECT_EQ(history->TotalTurnDamage(), 0);
}

// The hero's maximum is 60, so 50 + 20 stops at 60 and 10 - 25 stops at 0. The INT_MAX and INT_MIN
// rows demand that adding to 30 saturates at the bounds instead of overflowing an int.
TEST_F(HealthHistoryTest, WoundedHealthStaysWithinZeroAndMaximumHealth) {
  struct Case {
    bool add;
    int start, amount, expected;
  };
  const Case cases[] = {
      {false, 0, 5000, 60}, {false, 0, -3, 0},       {false, 0, 42, 42},     {true, 50, 20, 60},
      {true, 10, -25, 0},   {true, 30, INT_MAX, 60}, {true, 30, INT_MIN, 0},
  };
  for (const Case& c : cases) {
    // Puts each row on its own starting value, so no row depends on the result of the one before.
    history->SetWoundedHealth(c.start);
    if (c.add) history->AddWoundedHealth(c.amount);
    else history->SetWoundedHealth(c.amount);
    EXPECT_EQ(history->WoundedHealth(), c.expected) << (c.add ? "add " : "set ") << c.amount;
    EXPECT_EQ(history->TotalWounds(), 60 - c.expected);
  }
  // The log tells the requested amount together with the bounded result, not the unbounded sum.
  EXPECT_TRUE(Logged("Setting 5000 to Wounded health, making it 60"));
  EXPECT_TRUE(Logged("Adding 20 to Wounded health, making it 60"));
  EXPECT_GT(hero->displayRefreshes, 0);
}

TEST_F(HealthHistoryTest, InitialHealthIsTakenFromTheHeroThreeSecondsAfterTheStart) {
  // Changed after the history has started, so finding 37 later instead of the default 50 shows
  // that the health is read when the delay ends.
  hero->health = 37;
  Seconds(2.5f);
  EXPECT_EQ(history->WoundedHealth(), HealthHistory::INITIAL_WOUNDED_HEALTH);
  EXPECT_EQ(history->CurrentHealth(), 0);
  // Brings the wait to 3.5 seconds, past the three-second mark that 2.5 seconds had not reached.
  Seconds(1.0f);
  EXPECT_EQ(history->WoundedHealth(), 37);
  EXPECT_EQ(history->CurrentHealth(), 37);
  EXPECT_EQ(hero->displayRefreshes, 1);
  EXPECT_TRUE(Logged("Setting initial Wounded health to current Health - 37 for Mira"));
}

TEST_F(HistoryTest, InitialHealthIsTakenEvenWhenTheHeroCannotBeNamed) {
  // Replaces the fixture's naming service with one that throws. The log message with the hero's
  // name must not keep the health from being taken.
  EventRecordServices::Get().characterName = [](const ICharacter*) -> std::string {
    throw std::runtime_error("no name");
  };
  FakeHero* hero = Make(local, 30);
  hero->health = 12;
  auto* history = hero->object->AddComponent<HealthHistory>();
  Seconds(3.5f);
  EXPECT_EQ(history->WoundedHealth(), 12);
  EXPECT_EQ(history->CurrentHealth(), 12);
}

TEST_F(HealthHistoryTest, ResetToFullTakesTheMaximumHealth) {
  // The current health is still 0 here, and the result is the maximum of 60, not the hero's
  // present 50.
  history->ResetHealthToFull();
  EXPECT_EQ(history->CurrentHealth(), 60);
  EXPECT_TRUE(Logged("Resetting hp to Max Health"));
}

TEST_F(HistoryTest, HealthHistoryWithoutACharacterBoundsWoundedHealthAt99999) {
  auto* history = engine::GameObject::Create("Loose")->AddComponent<HealthHistory>();
  history->SetWoundedHealth(200000);
  EXPECT_EQ(history->WoundedHealth(), HealthHistory::NO_OWNER_MAX_HEALTH);
}

// ---- level ----

TEST_F(HistoryTest, LevelIncreasesHealByClassAndStackGrowingPowerStepsThatDecreaseAndResetTakeBack) {
  FakeHero* hero = Make(local, 30);
  // The class decides the heal per level, 23 for a Tank; the source id in the recorded heal is the
  // hero's own, 30.
  hero->asset.Class = HeroClass::Tank;
  hero->power = 1.0f;
  CharacterLevel level(hero->character());

  level.HeroIncrease();
  level.HeroIncrease();
  EXPECT_EQ(level.Current(), 3);
  EXPECT_FLOAT_EQ(hero->power, 1.3f);  // +0.1, then +0.2
  ASSERT_EQ(hero->heals.size(), 2u);
  EXPECT_EQ(hero->heals[0], std::make_tuple(HealType::Direct, 23, 30, true));

  // Takes back the latest step, 0.2, so power falls from 1.3 to 1.1 and the last step is again
  // 0.1. The reset below then removes that 0.1 as well.
  level.HeroDecrease();
  EXPECT_EQ(level.Current(), 2);
  EXPECT_FLOAT_EQ(hero->power, 1.1f);
  EXPECT_FLOAT_EQ(level.LastPowerPercent(), 0.1f);

  level.Reset();
  EXPECT_EQ(level.Current(), 1);
  EXPECT_FLOAT_EQ(hero->power, 1.0f);
  EXPECT_FLOAT_EQ(level.LastPowerPercent(), 0.1f);  // kept by a reset
  level.Reset();                                    // at level 1 nothing is taken back
  EXPECT_FLOAT_EQ(hero->power, 1.0f);
}

TEST_F(HistoryTest, LevelHealthPerClass) {
  const std::pair<HeroClass, int> cases[] = {
      {HeroClass::Tank, 23},     {HeroClass::Mage, 13},      {HeroClass::Assassin, 18}, {HeroClass::Support, 18},
      {HeroClass::Marksman, 15}, {HeroClass::Mercenary, 20}, {HeroClass::None, 10},
  };
  for (auto [heroClass, amount] : cases) {
    EXPECT_EQ(CharacterLevel::HeroLevelHealth(heroClass), amount) << static_cast<int>(heroClass);
    EXPECT_FLOAT_EQ(CharacterLevel::HeroLevelPowerPercent(heroClass), 0.1f);
  }
}

// Two milestones at 25 each give 50. Setting the hero also undoes the earlier increase, so the
// level returns to 1 and the power to 0.
TEST_F(HistoryTest, HeroSetGivesTwentyFivePercentCardBonusPerMilestone) {
  FakeHero* hero = Make(local, 30);
  CharacterLevel level(hero->character());
  level.HeroIncrease();
  milestone = 2;
  level.HeroSet();
  EXPECT_FLOAT_EQ(hero->cardBonus, 50.0f);
  EXPECT_EQ(level.Current(), 1);
  EXPECT_FLOAT_EQ(hero->power, 0.0f);
}

TEST_F(HistoryTest, EnemySetScalesHealthAndPowerByLevelDifficultyAndRank) {
  struct Case {
    HeroDifficulty difficulty;
    bool elite, superElite;
    int maxHealth, level;
    float health, power, energy;
  };
  const Case cases[] = {
      {HeroDifficulty::Hardcore, true, false, 100, 8, 87.0f, 0.545f * 1.3f * 1.4f, 0.135f},
      {HeroDifficulty::Easy, false, false, 100, 0, 40.0f, 0.5f, 0.13f},
      {HeroDifficulty::Boss, false, false, 100, 4, 44.0f, 0.5225f, 0.1325f},
      {HeroDifficulty::Normal, false, true, 50, 16, 68.0f, 0.59f * 1.1f * 2.2f, 0.14f},
      {HeroDifficulty::Difficult, true, true, 50, 8, 40.0f, 0.545f * 1.2f * 1.4f, 0.135f},  // elite wins
  };
  for (const Case& c : cases) {
    FakeHero* hero = Make(enemy, 20);
    hero->asset.HeroDifficulty = c.difficulty;
    hero->asset.MaxHealth = c.maxHealth;
    // Differs from the asset's maximum on purpose: the returned health is derived from the asset's
    // 100 or 50, while the heal must use the hero's own 77.
    hero->maxHealth = 77;
    hero->elite = c.elite;
    hero->superElite = c.superElite;
    CharacterLevel level(hero->character());
    SCOPED_TRACE(static_cast<int>(c.difficulty));
    EXPECT_EQ(level.EnemySet(c.level), c.health);
    EXPECT_NEAR(hero->power, c.power, 1e-5f);
    EXPECT_NEAR(hero->energy, c.energy, 1e-6f);
    EXPECT_EQ(level.Current(), c.level);
    ASSERT_EQ(hero->heals.size(), 1u);
    EXPECT_EQ(hero->heals[0], std::make_tuple(HealType::Direct, 77, 20, true));
  }
}

// The heroOf service answers null here, so EnemySet returns 0 and leaves the level at 1. The hero
// steps still move the level, but power, heals and card bonus stay untouched.
TEST_F(HistoryTest, LevelStepsOfACharacterThatIsNoHeroOnlyCountTheLevel) {
  FakeHero* minion = Make(local, 40, "Wisp", /*isHero=*/false);
  minion->power = 0.5f;
  CharacterLevel level(minion->character());
  EXPECT_EQ(level.EnemySet(8), 0.0f);
  EXPECT_EQ(level.Current(), 1);
  level.HeroIncrease();
  EXPECT_EQ(level.Current(), 2);
  level.HeroSet();
  EXPECT_EQ(level.Current(), 1);
  EXPECT_FLOAT_EQ(minion->power, 0.5f);
  EXPECT_TRUE(minion->heals.empty());
  EXPECT_FLOAT_EQ(minion->cardBonus, -1.0f);
}

}  // namespace
