// The standard-landing, per-target impact and landing, forge and item spells, cast in a built
// battle: which of the card's slots land, on whom, at which moment and in what order against the
// pipeline's impact and end, and that every cast ends, whatever its first effect reaches.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "foundation/log/game_log.h"
#include "spell_family_support.h"
#include "spells/spell_effect_base.h"

namespace spell_family_test {
namespace {

struct Case {
  std::string script;
  std::vector<int> slots;
  AffectedTargets kind;  // slot 1's targeting
  std::string expected;
  std::string extraTemplate = "";
  int extraMade = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.script; }

class LandingSpellsTest : public SpellFamilyTest, public testing::WithParamInterface<Case> {};

// Cast from the first knight at the middle ghoul with every phase template.
TEST_P(LandingSpellsTest, LandsItsSlotsAtItsMoment) {
  const Case& c = GetParam();
  Cast(MakeCard(c.slots, c.kind), AllPhases(c.script), EnemyHeroSlot(1));
  if (!c.extraTemplate.empty()) {
    EXPECT_EQ(Made()[c.extraTemplate], c.extraMade);
  }
  EXPECT_EQ(Take(), c.expected);
  EXPECT_EQ(SpellErrors(), "");
}

constexpr AffectedTargets ONE = AffectedTargets::Single;
constexpr AffectedTargets ROW = AffectedTargets::AOE;

INSTANTIATE_TEST_SUITE_P(
    StandardLanding, LandingSpellsTest,
    testing::Values(
        // "if named": the third lands, the second never does through the spell.
        Case{"SpellEffect_Headshot", {1, 2, 3}, ONE, "1 Ghoul2 @impact, 3 Ghoul2 @impact, impacted, ended"},
        Case{"SpellEffect_Headshot", {1, 2}, ONE, "1 Ghoul2 @impact, impacted, ended"},
        // The third effect lands on the caster, whoever stands at the destination.
        Case{"SpellEffect_Obliterate", {1, 3}, ONE, "1 Ghoul2 @impact, 3 Knight1 @impact, impacted, ended"},
        Case{"SpellEffect_BellyFlop", {1, 2, 3}, ONE, "1 Ghoul2 @impact, 2 Ghoul2 @impact, impacted, ended"},
        // Nothing lands while the impact plays; all lands as it arrives, before the impact event.
        Case{"SpellEffect_Pounce",
             {1, 2, 3},
             ONE,
             "1 Ghoul2 @impact-arrived, 2 Ghoul2 @impact-arrived, 3 Ghoul2 @impact-arrived, impacted, ended"},
        Case{"SpellEffect_AcaneVolleyStart", {1, 2, 3}, ONE, "1 Ghoul2 @fire, impacted, ended"},
        // One more impact visual to each slot the first effect reached.
        Case{"SpellEffect_Bladestorm",
             {1},
             ROW,
             "1 Ghoul1 @impact, 1 Ghoul2 @impact, 1 Ghoul3 @impact, impacted, ended",
             "FamImpact",
             4}));

INSTANTIATE_TEST_SUITE_P(
    PerTarget, LandingSpellsTest,
    testing::Values(
        // Three arrivals in one frame: the first completes the impact, the others land after it.
        Case{"SpellEffect_ReptarianArmy",
             {1},
             ROW,
             "1 Ghoul1 @impact-arrived, impacted, 1 Ghoul2 @linger, 1 Ghoul3 @linger, ended",
             "FamImpact",
             3},
        Case{"SpellEffect_IronWall",
             {1, 2, 3},
             ROW,
             "1 Ghoul1 @impact-arrived, impacted, 1 Ghoul2 @linger, 1 Ghoul3 @linger, ended",
             "FamImpact",
             3},
        // The third lands at once, before any arrival.
        Case{"SpellEffect_PrayerOfProtection",
             {1, 3},
             ROW,
             "3 Ghoul2 @impact, 1 Ghoul1 @impact-arrived, impacted, 1 Ghoul2 @linger, 1 Ghoul3 @linger, ended"},
        Case{"SpellEffect_BlessingOfVozivu",
             {1, 2},
             ROW,
             "2 Ghoul2 @impact, 1 Ghoul1 @impact-arrived, impacted, 1 Ghoul2 @linger, 1 Ghoul3 @linger, ended"},
        // The third lands at the impact's completion, right after the first arrival.
        Case{"SpellEffect_GrimFrenzy",
             {1, 3},
             ROW,
             "1 Ghoul1 @impact-arrived, 3 Ghoul2 @impact-arrived, impacted, 1 Ghoul2 @linger, 1 Ghoul3 @linger, ended"},
        // The second lands once, at the first arrival.
        Case{"SpellEffect_GiantMagnetoBomb",
             {1, 2, 3},
             ROW,
             "1 Ghoul1 @impact-arrived, 2 Ghoul2 @impact-arrived, impacted, 1 Ghoul2 @linger, 1 Ghoul3 @linger, ended"},
        Case{"SpellEffect_TailLash",
             {1, 3},
             ONE,
             "3 Ghoul2 @travel-arrived, 1 Ghoul2 @impact, impacted, ended",
             "FamOther0",
             1},
        // The rain lands each target at once; the first completes the impact and brings the rain.
        Case{"SpellEffect_SoothingRain",
             {1},
             ROW,
             "1 Ghoul1 @travel-arrived, impacted, 1 Ghoul2 @linger, 1 Ghoul3 @linger, ended",
             "FamOther0",
             1}));

INSTANTIATE_TEST_SUITE_P(
    ForgeAndItems, LandingSpellsTest,
    testing::Values(
        Case{"SpellEffect_MasterCrafter", {1, 2, 3}, ONE, "1 Ghoul2 @impact, 3 Ghoul2 @impact, impacted, ended"},
        Case{"SpellEffect_SindrasDevourer",
             {1, 2, 3},
             ONE,
             "1 Ghoul2 @impact-arrived, 2 Ghoul2 @impact-arrived, 3 Ghoul2 @impact-arrived, impacted, ended"},
        // A missing second slot ends the hook: the third is not reached.
        Case{"SpellEffect_SindrasDevourer", {1, 3}, ONE, "1 Ghoul2 @impact-arrived, impacted, ended"},
        Case{"SpellEffect_PhantomBlades", {1, 2, 3}, ONE, "1 Ghoul2 @impact, 3 Ghoul2 @impact, impacted, ended"},
        Case{"SpellEffect_VampiricStaff",
             {1, 2, 3},
             ONE,
             "1 Ghoul2 @impact-arrived, 2 Ghoul2 @impact-arrived, impacted, ended"}));

// A per-target landing always ends its cast: with nothing to launch the targets land at once;
// with nothing that qualifies (the shield goes only to the living) the impact completes at once.
TEST_F(SpellFamilyTest, APerTargetLandingEndsWhateverItsFirstEffectReaches) {
  for (const char* script : {"SpellEffect_IronWall", "SpellEffect_GiantMagnetoBomb", "SpellEffect_DivineAegis",
                             "SpellEffect_BlazingTail", "SpellEffect_GlacialSpike", "SpellEffect_Trample"}) {
    SCOPED_TRACE(script);
    Cast(MakeCard({1}, AffectedTargets::AOE), NoTemplates(script), EnemyHeroSlot(1), false, 0.2f);
    EXPECT_EQ(Take(), "1 Ghoul1 @none, 1 Ghoul2 @none, 1 Ghoul3 @none, impacted, ended");
  }
  // The enemies' summon row is empty: nobody living stands there to take the shield.
  Cast(MakeCard({1}, AffectedTargets::AOE), AllPhases("SpellEffect_DivineAegis"), EnemySummonSlot(1));
  EXPECT_EQ(Made()["FamLinger"], 1) << "only the pipeline's own lingering visual";
  EXPECT_EQ(Take(), "impacted, ended");
  EXPECT_EQ(SpellErrors(), "");
}

// Every spell that lands target by target ends its cast whatever keeps its arrivals from coming:
// a first effect that reaches no slot, a card whose first effect could not be made, and arrival
// visuals that go before they arrive (destroyed with the character they were stuck to).
TEST_F(SpellFamilyTest, EveryPerTargetSpellEndsWhenNoArrivalCanCome) {
  const auto nowhere = static_cast<AffectedTargets>(99);
  auto ends = [] { return std::count(Log().begin(), Log().end(), "ended"); };
  for (const char* script :
       {"SpellEffect_GenericMultishot", "SpellEffect_GenericMultiImpact", "SpellEffect_GenSingleBoltThenAllTargets",
        "SpellEffect_BlazingTail", "SpellEffect_Trample", "SpellEffect_ArmyOfTheDead", "SpellEffect_GrimFrenzy",
        "SpellEffect_BlessingOfVozivu", "SpellEffect_PrayerOfProtection", "SpellEffect_GlacialSpike",
        "SpellEffect_SoothingRain", "SpellEffect_DivineAegis", "SpellEffect_ReptarianArmy", "SpellEffect_SacredBulwark",
        "SpellEffect_TailLash", "SpellEffect_IronWall", "SpellEffect_GiantMagnetoBomb"}) {
    SCOPED_TRACE(script);
    logs.clear();
    Cast(MakeCard({1, 3}, nowhere, nowhere), AllPhases(script), EnemyHeroSlot(1));
    EXPECT_EQ(Take(), "impacted, ended") << "reaching no slot";

    // The first slot names no class the card could make: it holds only a second effect.
    CardLogic* noFirst = MakeCard({2});
    ASSERT_FALSE(noFirst->effect);
    Cast(noFirst, AllPhases(script), EnemyHeroSlot(1));
    EXPECT_EQ(ends(), 1) << "without a first effect: " << Take();

    // Every visual goes before it arrives.
    Log().clear();
    CardLogic* card = MakeCard({1, 2, 3}, AffectedTargets::AOE);
    HeroVisual* caster = scene.local.hero[0];
    ASSERT_TRUE(SpellEffectBase::Create(AllPhases(script), caster->boardSlot(), EnemyHeroSlot(1), caster, card, false));
    for (float t = 0; t < 2 * SpellEffectBase::PHASE_TIME_LIMIT && ends() == 0; t += DT) {
      for (FXShoot* fx : engine::GameObject::FindObjectsOfType<FXShoot>())
        if (!fx->IsFinished()) engine::Destroy(fx->gameObject());
      Frame();
    }
    EXPECT_EQ(ends(), 1) << "with its visuals gone: " << Take();
    Settle();
    Take();
  }
  EXPECT_EQ(SpellErrors().find("failed"), std::string::npos) << SpellErrors();
}

// The shield goes only to the living: a fallen hero in the row gets neither a visual nor the effect.
TEST_F(SpellFamilyTest, DivineAegisPassesOverTheFallen) {
  scene.enemy.hero[0]->SetHealth(0);
  scene.enemy.hero[0]->Die(0);
  Frame();
  ASSERT_TRUE(scene.enemy.hero[0]->IsDead());
  Cast(MakeCard({1}, AffectedTargets::AOE), AllPhases("SpellEffect_DivineAegis"), EnemyHeroSlot(1));
  EXPECT_EQ(Take(), "1 Ghoul2 @linger-arrived, impacted, 1 Ghoul3 @linger-arrived, ended");
}

// A spell run again (a channel's next hit) lands its targets and ends each run, though the first
// run's first arrival has already completed an impact.
TEST_F(SpellFamilyTest, APerTargetSpellRunAgainEndsEveryRun) {
  CardLogic* card = MakeCard({1, 2}, AffectedTargets::AOE);
  HeroVisual* caster = scene.local.hero[0];
  SpellEffectBase* spell = SpellEffectBase::Create(NoTemplates("SpellEffect_GiantMagnetoBomb"), caster->boardSlot(),
                                                   EnemyHeroSlot(1), caster, card, false);
  ASSERT_TRUE(spell);
  spell->AutoDestroy = false;
  Frame();
  spell->Activate(caster->boardSlot(), EnemyHeroSlot(1));
  const std::string run = "1 Ghoul1 @none, 1 Ghoul2 @none, 1 Ghoul3 @none, 2 Ghoul2 @none, impacted, ended";
  EXPECT_EQ(Take(), run + ", " + run);
  EXPECT_EQ(spell->RunsEnded(), 2);
  engine::Destroy(spell->gameObject());
  Frame();
}

// Names, as it lands on each slot, the character the cast was aimed at and its caster: what an
// arrival reads of them frames after the activation.
class AimRecordingEffect : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* c = slot ? slot->Character() : nullptr;
    Log().push_back((c ? c->Name() : std::string("?")) + " aimed at " + (Target ? Target->Name() : "nobody") + " by " +
                    (Caster ? Caster->Name() : "nobody"));
  }
};

// The arrivals of a per-target landing come after the activation: a target fallen by then is
// still the target the cast was aimed at, while a target whose object has gone leaves nothing
// to land for, so the arrivals still in flight land nowhere (and say so) rather than read it.
TEST_F(SpellFamilyTest, ArrivalsReadTheAimedTargetOnlyWhileItIsThere) {
  AbilityEffectsRegistry::Register<AimRecordingEffect>("TestAimRecordingEffect");
  struct Aim {
    const char* what;
    bool destroy;  // the target's object goes; else the target only dies
    std::string expected;
  };
  for (const Aim& aim : {Aim{"fallen", false,
                             "Ghoul1 aimed at Ghoul2 by Knight1, impacted, Ghoul2 aimed at Ghoul2 by Knight1, "
                             "Ghoul3 aimed at Ghoul2 by Knight1, ended"},
                         Aim{"gone", true, "impacted, ended"}}) {
    SCOPED_TRACE(aim.what);
    CardLogic* card = MakeCard({1}, AffectedTargets::AOE);
    card->effect = AbilityEffectsRegistry::Create("TestAimRecordingEffect");
    card->effect->Load("TestAimRecordingEffect", 1, 0, 0, card, AffectedTargets::AOE, ComboType::None, false);
    HeroVisual* caster = scene.local.hero[0];
    HeroVisual* target = scene.enemy.hero[1];
    Log().clear();
    Made().clear();
    ASSERT_TRUE(SpellEffectBase::Create(AllPhases("SpellEffect_ReptarianArmy"), caster->boardSlot(),
                                        target->boardSlot(), caster, card, false));
    // Up to the activation: the three arrivals are on their way, none has landed.
    for (float t = 0; t < 2 && Made()["FamImpact"] < 3; t += DT) Frame();
    ASSERT_EQ(Made()["FamImpact"], 3);
    ASSERT_TRUE(Log().empty()) << Take();
    if (aim.destroy) {
      engine::DestroyImmediate(target->gameObject());
    } else {
      target->SetHealth(0);
      target->Die(0);
    }
    Settle();
    EXPECT_EQ(Take(), aim.expected);
    if (aim.destroy) {
      EXPECT_NE(GameLog::Instance()->Read().find("its target went before the effect landed"), std::string::npos);
    }
    EXPECT_EQ(SpellErrors(), "");
  }
}

// Each blow rolls its own crit against the caster's chance; the cast's flag goes to the third
// effect only.
TEST_F(SpellFamilyTest, ThousandFistRollsItsFirstSlotsCritItself) {
  scene.local.hero[0]->Effects()->SetCritChance(0);
  Cast(MakeCard({1, 3}), AllPhases("SpellEffect_ThousandFist"), EnemyHeroSlot(1), true);
  EXPECT_EQ(Take(), "1 Ghoul2 @impact, 3 Ghoul2 @impact crit, impacted, ended");
  scene.local.hero[0]->Effects()->SetCritChance(1.5f);
  Cast(MakeCard({1}), NoTemplates("SpellEffect_ThousandFist"), EnemyHeroSlot(1), false, 0.1f);
  EXPECT_EQ(Take(), "1 Ghoul2 @none crit, impacted, ended");
}

}  // namespace
}  // namespace spell_family_test
