// The slot-activation spells and the multi-target spells, cast in a built battle: which of the
// card's slots land, on whom, at which moment of the cast and in what order against the
// pipeline's impact and end.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "board/fx_shoot.h"
#include "spell_family_support.h"
#include "spells/spell_effect_base.h"

namespace spell_family_test {
namespace {

struct LandingCase {
  std::string script;
  std::vector<int> slots;  // the card's filled slots
  std::string expected;    // the log of the cast
  std::string extraTemplate = "";
  int extraMade = 0;  // visuals of extraTemplate made by the cast
};

void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.script; }

class SlotActivationSpellsTest : public SpellFamilyTest, public testing::WithParamInterface<LandingCase> {};

// Cast from the first knight at the middle ghoul with every phase template.
TEST_P(SlotActivationSpellsTest, LandsItsSlotsAtItsMoment) {
  const LandingCase& c = GetParam();
  CardLogic* card = MakeCard(c.slots);
  Cast(card, AllPhases(c.script), EnemyHeroSlot(1));
  if (!c.extraTemplate.empty()) {
    EXPECT_EQ(Made()[c.extraTemplate], c.extraMade);
  }
  EXPECT_EQ(Take(), c.expected);
  EXPECT_EQ(SpellErrors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Family, SlotActivationSpellsTest,
    testing::Values(
        LandingCase{"SpellEffect_Fireball", {1, 2, 3}, "1 Ghoul2 @impact, 3 Ghoul2 @impact, impacted, ended"},
        // An empty third slot is ordinary content: only the first lands, and nothing is wrong.
        LandingCase{"SpellEffect_Fireball", {1, 2}, "1 Ghoul2 @impact, impacted, ended"},
        LandingCase{
            "SpellEffect_Regenerate", {1, 3}, "1 Ghoul2 @travel-arrived, 3 Ghoul2 @travel-arrived, impacted, ended"},
        LandingCase{"SpellEffect_WildSprout", {1, 2, 3}, "1 Ghoul2 @travel-arrived, impacted, ended"},
        // Lands as the firing visual starts, before anything travels.
        LandingCase{"SpellEffect_HungeringSouls", {1, 2, 3}, "1 Ghoul2 @fire, 2 Ghoul2 @fire, impacted, ended"},
        // An empty second slot ends the hook: the third never lands.
        LandingCase{"SpellEffect_SonicSmash", {1, 3}, "1 Ghoul2 @impact, impacted, ended"},
        // The main impact and one to each of the lane's summon and hero.
        LandingCase{"SpellEffect_Decimate", {1, 2, 3}, "1 Ghoul2 @impact, impacted, ended", "FamImpact", 3},
        // The main flight and one to each of the lane's summon and hero, made before landing.
        LandingCase{"SpellEffect_DarkSacrafice",
                    {1, 2, 3},
                    "1 Ghoul2 @travel-arrived, 2 Ghoul2 @travel-arrived, impacted, ended",
                    "FamTravel",
                    3},
        LandingCase{"SpellEffect_UnstableConcoction",
                    {1, 2},
                    "1 Ghoul2 @impact, 2 Ghoul2 @impact, impacted, ended",
                    "FamOther0",
                    1},
        // Without a second effect the caster's visual is not made.
        LandingCase{"SpellEffect_UnstableConcoction", {1}, "1 Ghoul2 @impact, impacted, ended", "FamOther0", 0}));

// With no template at all, as the shipped cards are: every class still lands and ends in the frame
// it starts.
TEST_F(SpellFamilyTest, SlotActivationSpellsWithoutTemplatesLandAndEndAtOnce) {
  for (const char* script :
       {"SpellEffect_DarkSacrafice", "SpellEffect_UnstableConcoction", "SpellEffect_HungeringSouls"}) {
    SCOPED_TRACE(script);
    Cast(MakeCard({1, 2}), NoTemplates(script), EnemyHeroSlot(0), false, 0.1f);
    EXPECT_EQ(Take(), "1 Ghoul1 @none, 2 Ghoul1 @none, impacted, ended");
  }
  EXPECT_EQ(SpellErrors(), "");
}

// The lane visuals go to the summon and the hero of the destination's lane on the side facing the
// caster, also when the destination is the caster's own ally; an empty summon slot gets its
// placeholder.
TEST_F(SpellFamilyTest, LaneVisualsAimAtTheOpposingLane) {
  HeroVisual* caster = scene.local.hero[0];
  BoardSlot* ally = scene.local.hero[1]->boardSlot();
  SpellEffectBase::Create(AllPhases("SpellEffect_DarkSacrafice"), caster->boardSlot(), ally, caster, MakeCard({1, 2}),
                          false);
  std::vector<engine::GameObject*> aimedAt;
  for (int i = 0; i < 40 && aimedAt.empty(); ++i) {
    Frame();
    if (Made()["FamTravel"] < 3) continue;
    for (FXShoot* fx : engine::GameObject::FindObjectsOfType<FXShoot>())
      if (fx->gameObject()->name.find("FamTravel") != std::string::npos && !fx->IsFinished())
        aimedAt.push_back(fx->target.get());
  }
  ASSERT_EQ(aimedAt.size(), 2u);
  std::vector<engine::GameObject*> lane{EnemySummonSlot(1)->Item(), scene.enemy.hero[1]->gameObject()};
  std::sort(aimedAt.begin(), aimedAt.end());
  std::sort(lane.begin(), lane.end());
  EXPECT_EQ(aimedAt, lane);
  Settle();
  EXPECT_EQ(Take(), "1 Knight2 @travel-arrived, 2 Knight2 @travel-arrived, impacted, ended");
}

// ---- multi-target ----

// One projectile per slot of an area card; each slot takes the effect when its own projectile
// arrives, and the first arrival moves the spell on to its impact.
TEST_F(SpellFamilyTest, AMultishotLandsEachTargetAsItsProjectileArrives) {
  Cast(MakeCard({1}, AffectedTargets::AOE), AllPhases("SpellEffect_GenericMultishot"), EnemyHeroSlot(1));
  EXPECT_EQ(Made()["FamTravel"], 3);
  EXPECT_EQ(Take(), "1 Ghoul1 @travel-arrived, 1 Ghoul2 @impact, 1 Ghoul3 @impact, impacted, ended");

  Cast(MakeCard({1}, AffectedTargets::AOE), AllPhases("SpellEffect_GenericMultiImpact"), EnemyHeroSlot(1));
  EXPECT_EQ(Made()["FamImpact"], 3);
  // All three arrive in the same frame: the first completes the impact and the lingering visual
  // is up by the time the other two land.
  EXPECT_EQ(Take(), "1 Ghoul1 @impact-arrived, impacted, 1 Ghoul2 @linger, 1 Ghoul3 @linger, ended");

  // Nothing to launch: every target lands at once, then the spell moves on.
  Cast(MakeCard({1}, AffectedTargets::AOE), NoTemplates("SpellEffect_GenericMultishot"), EnemyHeroSlot(1));
  EXPECT_EQ(Take(), "1 Ghoul1 @none, 1 Ghoul2 @none, 1 Ghoul3 @none, impacted, ended");
  EXPECT_EQ(SpellErrors(), "");
}

// The bolt lands slot 1 at its arrival; the burst's first slot completes the impact (and, without
// a lingering template, the spell) before the burst's second slot is hit.
TEST_F(SpellFamilyTest, ABoltThenBurstEndsInsideItsFirstBurstSlot) {
  auto asset = AllPhases("SpellEffect_GenSingleBoltThenAllTargets");
  asset->LingeringTemplate.clear();
  Cast(MakeCard({1, 3}, AffectedTargets::Single, AffectedTargets::AOE), asset, EnemyHeroSlot(0));
  EXPECT_EQ(Take(), "1 Ghoul1 @travel-arrived, 3 Ghoul1 @impact, impacted, ended, 3 Ghoul2 @impact");

  // Without a third effect there is no burst to wait for: the spell still ends.
  Cast(MakeCard({1}), asset, EnemyHeroSlot(0));
  EXPECT_EQ(Take(), "1 Ghoul1 @travel-arrived, impacted, ended");
  EXPECT_EQ(SpellErrors(), "");
}

// The volley flies at the destination and its row neighbours on one shared progress, so it lands
// together in a third of one projectile's flight time.
TEST_F(SpellFamilyTest, AVolleyFliesTogetherAndLandsAtTheImpact) {
  auto asset = AllPhases("SpellEffect_FlysPointsAtEachTarget");
  asset->FiringTemplate.clear();
  asset->TravelingTemplate = "FamCustom";
  asset->ImpactTemplate.clear();
  asset->LingeringTemplate.clear();
  Log().clear();
  SpellEffectBase::Create(asset, scene.local.hero[0]->boardSlot(), EnemyHeroSlot(1), scene.local.hero[0], MakeCard({1}),
                          false);
  int frames = 0;
  while (std::find(Log().begin(), Log().end(), "ended") == Log().end() && frames < 40) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(Made()["FamCustom"], 3);
  // 0.2 s over three projectiles: two frames of 0.05 s, then the finishing frame.
  EXPECT_LE(frames, 4);
  EXPECT_EQ(Take(), "1 Ghoul2 @travel-arrived, impacted, ended");

  auto aimed = AllPhases("SpellEffect_AimedShot");
  aimed->TravelingTemplate = "FamCustom";
  Cast(MakeCard({1, 2, 3}), aimed, EnemyHeroSlot(2));
  EXPECT_EQ(Take(), "1 Ghoul3 @travel-arrived, impacted, ended");
  EXPECT_EQ(SpellErrors(), "");
}

// Each run hits the next occupied slot of the opposing side, from its last hero back to its first;
// once all have been hit a run lands nothing and still ends.
TEST_F(SpellFamilyTest, SkycallWalksTheOpposingSideOneRunAtATime) {
  CardLogic* card = MakeCard({1});
  HeroVisual* caster = scene.local.hero[1];
  SpellEffectBase* spell = SpellEffectBase::Create(NoTemplates("SpellEffect_Skycall"), caster->boardSlot(),
                                                   EnemyHeroSlot(0), caster, card, false);
  ASSERT_TRUE(spell);
  spell->AutoDestroy = false;
  Frame();
  for (int run = 0; run < 3; ++run) spell->Activate(caster->boardSlot(), EnemyHeroSlot(0));
  Frame();
  EXPECT_EQ(Take(),
            "1 Ghoul3 @none, impacted, ended, 1 Ghoul2 @none, impacted, ended, 1 Ghoul1 @none, impacted, ended, "
            "impacted, ended");
  engine::Destroy(spell->gameObject());
  Frame();
  EXPECT_EQ(SpellErrors(), "");
}

}  // namespace
}  // namespace spell_family_test
