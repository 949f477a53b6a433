// Running battle challenges: each decides its goal from battle events and raises one outcome.

#include <gtest/gtest.h>

#include "battle/battle_scene.h"
#include "battle/challenges/battle_challenge_asset.h"
#include "battle/challenges/battle_challenges.h"
#include "battle/game_manager.h"
#include "battle_test_support.h"
#include "board/hero_visual.h"
#include "engine/core/resources.h"
#include "foundation/events/all_event_records.h"
#include "support/knights_scene.h"

using namespace battletest;

namespace {

// A battle of knights against ghouls: the first knight is the player's hero, the first ghoul the
// enemy's. The battle manager answers whether the battle is in its pre-game or over.
class ChallengeTest : public AppTest {
 protected:
  BattleScene scene;
  HeroVisual* mine = nullptr;
  HeroVisual* foe = nullptr;
  std::vector<std::string> outcomes;  // "completed" / "failed", in order
  // The handlers capture this fixture, so they must be unsubscribed before it goes; they stay
  // members because the same object is passed to both Subcribe and Unsubcribe.
  EventHandler<EventBattleChallengeCompleted> onCompleted{
      [this](void*, EventBattleChallengeCompleted& e) { Note("completed", e.Challenge); }};
  EventHandler<EventBattleChallengeFailed> onFailed{
      [this](void*, EventBattleChallengeFailed& e) { Note("failed", e.Challenge); }};
  // A single asset serves each challenge in a test. Make rewrites its fields, and Note compares
  // its address with the one an outcome carries.
  std::shared_ptr<BattleChallengeAsset> asset = std::make_shared<BattleChallengeAsset>();

  // Pre-game is switched off here because incidents in it are ignored; a test that wants the
  // pre-game rule turns it back on for that step only.
  void SetUp() override {
    AppTest::SetUp();
    scene = test_support::BuildKnightsAgainstGhouls();
    scene.manager->IsPreGame = false;
    mine = scene.local.hero[0];
    foe = scene.enemy.hero[0];
    EventBattleChallengeCompleted::Subcribe(onCompleted);
    EventBattleChallengeFailed::Subcribe(onFailed);
  }
  // The handlers leave first, so anything raised while the scene is torn down is not recorded.
  // Resetting the scene then drops its pointers to destroyed objects before the base teardown
  // runs.
  void TearDown() override {
    EventBattleChallengeCompleted::Unsubcribe(onCompleted);
    EventBattleChallengeFailed::Unsubcribe(onFailed);
    if (scene.root) engine::DestroyImmediate(scene.root);
    scene = {};
    AppTest::TearDown();
  }
  void Note(const char* what, BattleChallengeAsset* challenge) {
    EXPECT_EQ(challenge, asset.get());
    outcomes.push_back(what);
  }
  // Overwrites the shared asset and then builds from it, so the title is "Goal" for any type. The
  // caller owns the result, and dropping it destroys the challenge.
  std::unique_ptr<BaseActiveBattleChallenge> Make(BattleChallengeID type, int goal = 0) {
    asset->Set("Goal", type, goal);
    return MakeActiveBattleChallenge(asset);
  }
  // The timestamp is what the match-time challenge measures against; the tests of the other types
  // leave it at 0.
  static void Complete(float at = 0.0f) {
    EventGauntletBattleCompleted e(BattleCompleteReason{}, nullptr);
    e.Timestamp = at;
    EventGauntletBattleCompleted::Trigger(nullptr, e);
  }
  static void Move(HeroVisual* h) {
    EventHeroMoved::Trigger(nullptr, EventHeroMoved(h, nullptr, nullptr, nullptr, false, true, true));
  }
  // The record is built without a hero and HeroKilled is filled in afterwards, since that field is
  // how the listener tells a local death from an enemy one.
  static void Die(HeroVisual* h) {
    EventHeroDied e(nullptr, 0, EventHeroDied::Death::Killed);
    e.HeroKilled = h;
    EventHeroDied::Trigger(nullptr, e);
  }
};

// The two "nothing may happen" challenges share their rule: the incident ignored in pre-game,
// after game over and for enemy heroes, failing at once otherwise; untouched, they complete.
TEST_F(ChallengeTest, NoSwapAndNoDeathsFailAtTheFirstLocalIncidentOfTheBattle) {
  struct Case {
    BattleChallengeID type;
    // A plain function pointer is enough because Move and Die are static and need nothing from the
    // fixture.
    void (*incident)(HeroVisual*);
  };
  const Case cases[] = {{BattleChallengeID::NoHeroSwap, &Move}, {BattleChallengeID::NoHeroDeaths, &Die}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    outcomes.clear();
    auto challenge = Make(c.type);
    // These challenges start out as completed and can only lose that state, so the flag is true
    // before anything has happened.
    EXPECT_TRUE(challenge->Completed);

    scene.manager->IsPreGame = true;
    c.incident(mine);
    scene.manager->IsPreGame = false;
    // Pre-game is already off again here, so game over alone has to keep this incident from
    // counting. Both flags are then cleared, which leaves the hero's side as the one reason the
    // foe's incident is ignored.
    scene.manager->SetGameOver(true);
    c.incident(mine);
    scene.manager->SetGameOver(false);
    c.incident(foe);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(challenge->Completed);

    c.incident(mine);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed"}));
    EXPECT_FALSE(challenge->Completed);
    EXPECT_TRUE(challenge->Failed);
    // After the failure, neither a second incident nor the end of the battle may raise anything
    // more; the count would otherwise reach 2 or 3.
    c.incident(mine);
    Complete();
    EXPECT_EQ(outcomes.size(), 1u);  // one outcome only
  }
}

TEST_F(ChallengeTest, UntouchedChallengesCompleteAndTheComboGoalFails) {
  const std::pair<BattleChallengeID, const char*> cases[] = {
      {BattleChallengeID::NoHeroSwap, "completed"},
      {BattleChallengeID::NoHeroDeaths, "completed"},
      {BattleChallengeID::ComboGoal, "failed"},
  };
  for (auto [type, expected] : cases) {
    // Outcomes gather across the whole test, so each row starts from an empty list to compare
    // against exactly one entry.
    outcomes.clear();
    auto challenge = Make(type, 3);
    // Landed combos are no incident to the two untouched types, so their rows still complete when
    // the battle ends.
    EventComboLanded::Trigger(nullptr, EventComboLanded(nullptr));
    EventComboLanded::Trigger(nullptr, EventComboLanded(nullptr));
    EventComboLanded::Trigger(nullptr, EventComboLanded(nullptr));
    Complete();
    EXPECT_EQ(outcomes, (std::vector<std::string>{expected})) << static_cast<int>(type);
    challenge->Dispose();
  }
}

// The goal is inclusive. With a goal of 60 and a start at 100, an end at 160 takes exactly 60 and
// completes, while 160.5 takes 60.5 and fails.
TEST_F(ChallengeTest, MatchTimeCompletesWithinTheGoalMeasuredFromTheMatchStart) {
  struct Case {
    bool heardStart;
    float start, end;
    const char* expected;
  };
  const Case cases[] = {
      {true, 100.0f, 160.0f, "completed"},
      {true, 100.0f, 160.5f, "failed"},
      {false, 100.0f, 59.0f, "completed"},  // made after the start: measured from time 0
      {false, 100.0f, 61.0f, "failed"},
  };
  for (const Case& c : cases) {
    outcomes.clear();
    EventMatchStarted early;
    early.Timestamp = c.start;
    // Raised before the challenge exists, this start must have no effect on it. The row ending at
    // 61 proves that: from time 0 it takes 61 and fails, while from 100 it would come to -39 and
    // pass.
    if (!c.heardStart) EventMatchStarted::Trigger(nullptr, early);
    auto challenge = Make(BattleChallengeID::MatchTimeGoal, 60);
    if (c.heardStart) EventMatchStarted::Trigger(nullptr, early);
    // Unlike the challenges that forbid an incident, this one is not completed until the battle's
    // end has been measured.
    EXPECT_FALSE(challenge->Completed);
    Complete(c.end);
    EXPECT_EQ(outcomes, (std::vector<std::string>{c.expected})) << c.start << " to " << c.end;
    EXPECT_EQ(challenge->Completed, std::string(c.expected) == "completed");
    EXPECT_EQ(challenge->Failed, std::string(c.expected) == "failed");
  }
}

TEST_F(ChallengeTest, TheFirstRaisedOutcomeWins) {
  auto challenge = Make(BattleChallengeID::ComboGoal);
  challenge->RaiseCompleted();
  challenge->RaiseFailed();
  challenge->RaiseCompleted();
  // The battle's end would make an undecided combo challenge fail, so this also shows that an
  // outcome raised by hand closes the challenge to later events.
  Complete();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"completed"}));
  EXPECT_EQ(challenge->GetName(), "Goal");
}

// Each Make result in the cast checks is a temporary that dies at the end of its statement. The
// zero count after them therefore depends on the destructors alone, as Dispose is not called on
// those objects.
TEST_F(ChallengeTest, EachTypeMakesItsClassAndDisposingOrDestroyingStopsListening) {
  EXPECT_NE(dynamic_cast<BattleChallengeNoSwap*>(Make(BattleChallengeID::NoHeroSwap).get()), nullptr);
  EXPECT_NE(dynamic_cast<BattleChallengeNoHeroDeaths*>(Make(BattleChallengeID::NoHeroDeaths).get()), nullptr);
  EXPECT_NE(dynamic_cast<BattleChallengeComboGoal*>(Make(BattleChallengeID::ComboGoal).get()), nullptr);
  EXPECT_NE(dynamic_cast<BattleChallengeMatchTime*>(Make(BattleChallengeID::MatchTimeGoal).get()), nullptr);
  EXPECT_EQ(MakeActiveBattleChallenge(nullptr), nullptr);
  EXPECT_EQ(EventGauntletBattleCompleted::SubcriberCount(), 0);  // every one above was destroyed

  auto challenge = Make(BattleChallengeID::NoHeroSwap);
  challenge->Dispose();
  // Disposing twice must be harmless: the second call finds the handlers already removed.
  challenge->Dispose();
  EXPECT_EQ(EventHeroMoved::SubcriberCount(), 0);
  // The challenge object is still alive here, so silence after a local move and a battle end comes
  // from Dispose and not from destruction.
  Move(mine);
  Complete();
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(ChallengeTest, ChallengeAssetsLoadFromTheContentAndABadTypeIsReportedWithItsFileAndField) {
  // The asset type has to be registered before the loads below, since the content names it only by
  // its "type" string.
  RegisterBattleChallengeAssetTypes();
  WriteContent("Battle Challenges/Quick.json",
               R"({"type": "BattleChallengeAsset", "_title": "Be quick", "_typeID": "MatchTimeGoal", "_goal": 90})");
  // The type may be given by name or by number; here 1 must load as NoHeroDeaths.
  WriteContent("Battle Challenges/Numbered.json",
               R"({"type": "BattleChallengeAsset", "_title": "Stay", "_typeID": 1, "_goal": 0})");
  WriteContent("Battle Challenges/Bad.json",
               R"({"type": "BattleChallengeAsset", "_title": "Odd", "_typeID": "Pacifist", "_goal": 1})");

  auto quick = engine::Resources::Load<BattleChallengeAsset>("Battle Challenges/Quick");
  ASSERT_TRUE(quick);
  EXPECT_EQ(quick->Title(), "Be quick");
  EXPECT_EQ(quick->Type(), BattleChallengeID::MatchTimeGoal);
  EXPECT_EQ(quick->Goal(), 90);
  auto numbered = engine::Resources::Load<BattleChallengeAsset>("Battle Challenges/Numbered");
  ASSERT_TRUE(numbered);
  EXPECT_EQ(numbered->Type(), BattleChallengeID::NoHeroDeaths);

  // A field problem is reported with its file and field; the field keeps its default.
  auto bad = engine::Resources::Load<BattleChallengeAsset>("Battle Challenges/Bad");
  ASSERT_TRUE(bad);
  // NoHeroSwap is the default left in place when "Pacifist" matches no type. The asset still
  // loads, so one bad field does not cost the whole file.
  EXPECT_EQ(bad->Type(), BattleChallengeID::NoHeroSwap);
  EXPECT_EQ(Errors("Bad.json: _typeID"), 1);
}

}  // namespace
