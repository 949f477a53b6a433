// What every artifact script shares: its parameter reads, its flags on the owner's sheet, the
// per-turn use limit with its icon events, and the end of a script that is destroyed while active.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artifact_scripts_support.h"
#include "battle/hero_status.h"
#include "foundation/events/records_match.h"

namespace artifact_test {
namespace {

using H = HeroEffects;

TEST_F(ArtifactScriptTest, ParametersAreReadByPositionAndBadOnesReadZeroWithAnError) {
  struct Case {
    const char* text;
    bool asFraction;
    float expected;
    bool logged;
  };
  const Case cases[] = {
      {"7", false, 7, false},       {" -3 ", false, -3, false},    {"2.5", false, 0, true},
      {"seven", false, 0, true},    {"25", true, 0.25f, false},    {"250", true, 1.0f, false},
      {"-300", true, -1.0f, false}, {"12.5", true, 0.125f, false}, {"", true, 0, true},
  };
  for (const Case& c : cases) {
    logs.clear();
    auto artifact = ScriptArtifact("Artifact_Probe", {c.text});
    BaseArtifactScript script(knight, artifact.get());
    const float read = c.asFraction ? script.ToPercent01(1) : static_cast<float>(script.ToInt(1));
    EXPECT_FLOAT_EQ(read, c.expected) << '"' << c.text << '"';
    EXPECT_EQ(Logged(engine::LogType::Error, "") > 0, c.logged) << '"' << c.text << '"';
  }

  // An entry the record does not have reads 0 and is logged, for both kinds of read.
  logs.clear();
  auto artifact = ScriptArtifact("Artifact_Probe");
  BaseArtifactScript script(knight, artifact.get());
  EXPECT_EQ(script.ToInt(1), 0);
  EXPECT_EQ(script.ToPercent01(3), 0.0f);
  EXPECT_EQ(Logged(engine::LogType::Error, "has no passive bonus"), 2);
}

TEST_F(ArtifactScriptTest, FlagsGoOnTheOwnersSheetWithOrWithoutTheScript) {
  auto artifact = ScriptArtifact("Artifact_Probe");
  BaseArtifactScript script(knight, artifact.get());
  HeroStatus* sheet = knight->Effects();

  script.SetFlag(H::VoltaBlaster);
  script.SetFlag(H::VodooTrinket, false);
  EXPECT_TRUE(sheet->Has(H::VoltaBlaster));
  EXPECT_EQ(sheet->Get(H::VoltaBlaster), &script);
  EXPECT_TRUE(sheet->Has(H::VodooTrinket));
  EXPECT_EQ(sheet->Get(H::VodooTrinket), nullptr);

  script.UnsetFlag(H::VoltaBlaster);
  EXPECT_FALSE(sheet->Has(H::VoltaBlaster));
  EXPECT_EQ(sheet->Get(H::VoltaBlaster), nullptr);

  EXPECT_TRUE(script.IsOwnerSide(local));
  EXPECT_FALSE(script.IsOwnerSide(enemy));
  EXPECT_FALSE(script.IsOwnerSide(nullptr));

  // A script without an owner has nowhere to put a flag and no side.
  BaseArtifactScript orphan(nullptr, artifact.get());
  orphan.SetFlag(H::Razorblade);
  EXPECT_FALSE(sheet->Has(H::Razorblade));
  EXPECT_FALSE(orphan.IsOwnerSide(nullptr));
  EXPECT_EQ(orphan.OwnerID(), 0);
}

TEST_F(ArtifactScriptTest, TurnLimitFiresUpToItsLimitAndResetsAtEveryTurnStart) {
  struct Case {
    const char* name;
    int limit;
    bool raiseTriggered;
    int occasions;
    int fired;
    std::vector<std::string> events;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"twice per turn", 2, true, 3, 2,
       {"triggered Cloak by knight", "triggered Cloak by knight", "used Cloak", "reset Cloak"}},
      {"once per turn, no flash", 1, false, 2, 1, {"used Cloak", "reset Cloak"}},
      // A limit entry that is missing reads 0: the artifact never fires, yet still resets.
      {"no limit entry", 0, true, 2, 0, {"reset Cloak"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    events.clear();
    auto artifact = ScriptArtifact("Cloak");
    BaseArtifactScript script(knight, artifact.get());
    ArtifactTurnLimit limit(&script, c.limit);
    int fired = 0;
    for (int i = 0; i < c.occasions; ++i) limit.TryUse([&] { ++fired; }, c.raiseTriggered);
    limit.TurnReset();
    EXPECT_EQ(fired, c.fired) << c.name;
    EXPECT_EQ(events, c.events) << c.name;
    EXPECT_EQ(limit.Count(), 0) << c.name;
  }
}

TEST_F(ArtifactScriptTest, TurnLimitRaisesTheFlashBeforeTheEffectAndTheGreyAfterIt) {
  auto artifact = ScriptArtifact("Cloak");
  BaseArtifactScript script(knight, artifact.get());
  ArtifactTurnLimit limit(&script, 1);
  limit.TryUse([&] { events.push_back("effect"); });
  EXPECT_EQ(events, (std::vector<std::string>{"triggered Cloak by knight", "effect", "used Cloak"}));
}

// A script class that lets go of a subscription in its own Deactivate and has no destructor of
// its own: only the table's wrapper can run that Deactivate when it is destroyed while active.
struct Listener : BaseArtifactScript {
  Listener(HeroVisual* owner, ArtifactAsset* artifact) : BaseArtifactScript(owner, artifact) {
    EventTurnStarted::Subcribe(this, &Listener::OnTurn);
  }
  void Deactivate() override {
    EventTurnStarted::Unsubcribe(this, &Listener::OnTurn);
    ++*ended;
    BaseArtifactScript::Deactivate();
  }
  void OnTurn(void*, EventTurnStarted&) { ++*heard; }
  static inline int* ended = nullptr;
  static inline int* heard = nullptr;
};

TEST_F(ArtifactScriptTest, ScriptDestroyedWhileActiveRunsItsOwnDeactivate) {
  int ended = 0, heard = 0;
  Listener::ended = &ended;
  Listener::heard = &heard;
  ArtifactScriptRegistry registry;
  registry.Add<Listener>("Artifact_Listener");
  auto artifact = ScriptArtifact("Artifact_Listener");

  auto active = registry.Create("Artifact_Listener", knight, artifact.get());
  active.reset();
  EXPECT_EQ(ended, 1);
  EventTurnStarted turn(local);
  EventTurnStarted::Trigger(nullptr, turn);
  EXPECT_EQ(heard, 0) << "no handler outlives its script";

  // One already deactivated is not ended again.
  auto done = registry.Create("Artifact_Listener", knight, artifact.get());
  done->Deactivate();
  done.reset();
  EXPECT_EQ(ended, 2);
  Listener::ended = Listener::heard = nullptr;
}

}  // namespace
}  // namespace artifact_test
