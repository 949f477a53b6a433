// The spells that fly their own projectiles, pick their own targets, drop bombs or fire shots,
// cast in a built battle: what lands, on whom, at which moment, and the damage the shots deal.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/hero_status.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/command.h"
#include "spell_family_support.h"
#include "spells/spell_effect_base.h"
#include "spells/spell_effect_beams.h"

namespace spell_family_test {
namespace {

struct Case {
  std::string script;
  std::vector<int> slots;
  std::string expected;
  bool custom = true;  // the travelling template is one only the spell moves
  std::string extraTemplate = "";
  int extraMade = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.script; }

class FlightSpellsTest : public SpellFamilyTest, public testing::WithParamInterface<Case> {};

// Cast from the first knight at the middle ghoul.
TEST_P(FlightSpellsTest, LandsItsSlotsAtItsMoment) {
  const Case& c = GetParam();
  auto asset = AllPhases(c.script);
  if (c.custom) asset->TravelingTemplate = "FamCustom";
  scene.local.hero[0]->Effects()->SetCritChance(0);
  Cast(MakeCard(c.slots), asset, EnemyHeroSlot(1), true);
  if (!c.extraTemplate.empty()) {
    EXPECT_EQ(Made()[c.extraTemplate], c.extraMade);
  }
  EXPECT_EQ(Take(), c.expected);
  EXPECT_EQ(SpellErrors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Flights, FlightSpellsTest,
    testing::Values(
        Case{"SpellEffect_ArcaneBolt", {1, 2, 3}, "1 Ghoul2 @impact crit, 3 Ghoul2 @impact crit, impacted, ended"},
        Case{"SpellEffect_OrbOfAnihilation",
             {1, 2, 3},
             "1 Ghoul2 @travel-arrived crit, 2 Ghoul2 @travel-arrived crit, impacted, ended"},
        // Lands before the bounce, which goes from the lane's summon slot on to its hero.
        Case{"SpellEffect_Ricochet",
             {1, 3},
             "1 Ghoul2 @travel-arrived crit, 3 Ghoul2 @travel-arrived crit, impacted, ended",
             true,
             "FamOther1",
             1},
        // Its own crit roll against a chance of 0.
        Case{"SpellEffect_ArcaneVolley", {1, 2, 3}, "1 Ghoul2 @travel-arrived, impacted, ended", false},
        Case{"SpellEffect_Shatter",
             {1, 2, 3},
             "1 Ghoul2 @travel-arrived crit, 3 Ghoul2 @travel-arrived crit, impacted, ended",
             false},
        Case{"SpellEffect_PyroBurst", {1, 2, 3}, "1 Ghoul2 @impact crit, 3 Ghoul2 @impact crit, impacted, ended"},
        // The ray flashes at the lane's summon slot: a second firing visual.
        Case{"SpellEffect_PulseRay", {1, 2, 3}, "1 Ghoul2 @travel-arrived crit, impacted, ended", true, "FamFire", 2},
        // The first slot rolls its own crit as the drain starts; the second follows the cast.
        Case{"SpellEffect_LifeSyphon",
             {1, 2},
             "1 Ghoul2 @travel, 2 Ghoul2 @travel-arrived crit, impacted, ended",
             false},
        Case{"SpellEffect_SniperShot",
             {1, 2, 3},
             "1 Ghoul2 @travel-arrived crit, 2 Ghoul2 @travel-arrived crit, 3 Ghoul2 @travel-arrived crit, impacted, "
             "ended"},
        Case{"SpellEffect_ObsidianArrow", {1, 2}, "1 Ghoul2 @travel-arrived crit, impacted, ended"},
        Case{"SpellEffect_ArcaneTrap",
             {1, 2, 3},
             "1 Ghoul2 @impact crit, 3 Ghoul2 @impact crit, impacted, ended",
             false},
        // Armed as a trap: the first effect acts, carrying the others as its payload, never critical.
        Case{"SpellEffect_ExplosiveTrap", {1, 2, 3}, "1 Ghoul2 @travel-arrived, impacted, ended", false},
        Case{"SpellEffect_FlakCannon",
             {1, 2, 3},
             "1 Ghoul2 @fire crit, 3 Ghoul2 @fire crit, impacted, ended",
             false,
             "FamOther0",
             1},
        Case{"SpellEffect_Zap", {1, 2}, "1 Ghoul2 @travel-arrived crit, impacted, ended", false},
        Case{"SpellEffect_MechCannonStart",
             {1, 2, 3},
             "1 Ghoul2 @fire crit, 3 Ghoul2 @fire crit, impacted, ended",
             false}));

// The shot picks the remote side's healthiest living hero, whoever the card was aimed at.
TEST_F(SpellFamilyTest, HighNoonShootsTheHealthiestEnemy) {
  scene.enemy.hero[0]->SetHealth(12);
  scene.enemy.hero[1]->SetHealth(30);
  scene.enemy.hero[2]->SetHealth(30);
  Cast(MakeCard({1, 2, 3}), AllPhases("SpellEffect_HighNoon"), EnemyHeroSlot(0));
  EXPECT_EQ(Take(), "1 Ghoul2 @travel-arrived, impacted, ended");
  scene.enemy.hero[2]->SetHealth(60);
  Cast(MakeCard({1}), NoTemplates("SpellEffect_HighNoon"), EnemyHeroSlot(0), false, 0.1f);
  EXPECT_EQ(Take(), "1 Ghoul3 @none, impacted, ended");
}

// The beam's damage grows by one step every hit of the channel: amount / (ticks - 1) spread over
// half the duration, rounded with halves to the even neighbour. It lands no slot of the card.
TEST_F(SpellFamilyTest, AFocusedBeamDealsMoreEveryHit) {
  struct Beam {
    int amount, duration;
    std::vector<int> hits;
  };
  HoldCommandQueue();
  const int target = scene.enemy.hero[1]->ID();
  for (const Beam& b : {Beam{12, 4, {2, 4, 6, 8, 10}}, Beam{9, 4, {2, 3, 4, 6, 8, 9}}}) {
    CardLogic* card = MakeCard({1});
    card->CardAsset->specialAbilityAmount = b.amount;
    card->CardAsset->specialAbilityAmount2 = b.duration;
    HeroVisual* caster = scene.local.hero[0];
    SpellEffectBase* spell = SpellEffectBase::Create(NoTemplates("SpellEffect_FocusedBeam"), caster->boardSlot(),
                                                     EnemyHeroSlot(1), caster, card, false);
    ASSERT_TRUE(spell);
    spell->AutoDestroy = false;
    Frame();
    for (size_t i = 1; i < b.hits.size(); ++i) spell->Activate(caster->boardSlot(), EnemyHeroSlot(1));
    std::vector<std::string> expected;
    for (int h : b.hits) expected.push_back(std::to_string(h) + " to " + std::to_string(target));
    EXPECT_EQ(TakeQueuedDamage(), expected);
    engine::Destroy(spell->gameObject());
    Frame();
  }
  EXPECT_EQ(Log().size(), 11u * 2) << "an impact and an end for each hit, and no slot landed";
  EXPECT_EQ(SpellErrors(), "");
}

// A beam shorter than two ticks would divide its damage by nothing: it is read as two, and the
// card is named in the error.
TEST_F(SpellFamilyTest, AFocusedBeamTooShortIsReadAsTwoTicks) {
  CardLogic* card = MakeCard({1});
  card->CardAsset->specialAbilityAmount = 6;
  card->CardAsset->specialAbilityAmount2 = 1;
  HoldCommandQueue();
  Cast(card, NoTemplates("SpellEffect_FocusedBeam"), EnemyHeroSlot(1), false, 0.1f);
  EXPECT_EQ(Logged(engine::LogType::Error, "The focused beam of Family Card needs a duration"), 1);
  EXPECT_EQ(Take(), "impacted, ended");
  // Two ticks: the whole 6 in one step.
  EXPECT_EQ(TakeQueuedDamage(), std::vector<std::string>{"6 to " + std::to_string(scene.enemy.hero[1]->ID())});
}

// Each bomb lands the first effect on its own slot only: the lanes' summons and heroes, the last
// first; the spell ends a second after the last bomb, with no impact of its own.
TEST_F(SpellFamilyTest, AnAirstrikeBombsEachTargetOnce) {
  Cast(MakeCard({1, 2, 3}, AffectedTargets::All), NoTemplates("SpellEffect_Airstrike"), EnemyHeroSlot(1), false, 2.0f);
  const std::string log = Take();
  EXPECT_EQ(std::count(log.begin(), log.end(), '@'), 6) << log;
  EXPECT_EQ(log.find("impacted"), std::string::npos) << log;
  EXPECT_NE(log.find("1 Ghoul3 @none, "), std::string::npos) << log;
  EXPECT_LT(log.find("Ghoul3"), log.find("Ghoul2")) << log;
  EXPECT_LT(log.find("Ghoul2"), log.find("Ghoul1")) << log;
  EXPECT_EQ(log.substr(log.size() - 5), "ended");
  // A single target gets its one bomb and the strike still ends.
  Cast(MakeCard({1}), NoTemplates("SpellEffect_Airstrike"), EnemyHeroSlot(1), false, 2.0f);
  EXPECT_EQ(Take(), "1 Ghoul2 @none, ended");
  EXPECT_EQ(engine::GameObject::Find("airstrike start"), nullptr);
  EXPECT_EQ(SpellErrors(), "");
}

// Nine bombs, three passes from the last hero to the first, each on its own slot.
TEST_F(SpellFamilyTest, AnAcidBarrageDropsThreePassesOverTheHeroes) {
  int hits = 0;
  EventOnHit::Subcribe(EventOnHit::Handler([&](void*, EventOnHit&) { ++hits; }));
  Cast(MakeCard({1}, AffectedTargets::All), NoTemplates("SpellEffect_AcidBarrage"), EnemyHeroSlot(1), false, 4.0f);
  const std::string pass = "1 Ghoul3 @none, 1 Ghoul2 @none, 1 Ghoul1 @none";
  EXPECT_EQ(Take(), pass + ", " + pass + ", " + pass + ", ended");
  EXPECT_EQ(hits, 9);

  // The row variant lands the first two slots on the destination and announces the row's hits
  // before the impact.
  hits = 0;
  Cast(MakeCard({1, 2, 3}), NoTemplates("SpellEffect_AcidBarrage_Alt"), EnemyHeroSlot(1), false, 0.1f);
  EXPECT_EQ(Take(), "1 Ghoul2 @none, 2 Ghoul2 @none, impacted, ended");
  EXPECT_EQ(hits, 3 + 1) << "the row's three, then the pipeline's own for the first effect's target";
  EXPECT_EQ(SpellErrors(), "");
}

// A shot deals the card's Attack itself, bypassing the card's slots: a mech cannon of the card's
// school with its own crit roll, a falling star of no school, a trigger-happy shot through the
// caster's damage formula with the cast's crit, sent as no crit. A card whose spell asset carries
// no shot asset still fires, with its own templates, and says what it lacks.
TEST_F(SpellFamilyTest, RepeatShotsDealTheCardsAttack) {
  HoldCommandQueue();
  const std::string target = " to " + std::to_string(scene.enemy.hero[1]->ID());
  struct Shot {
    const char* script;
    float critChance;
    bool castCrit;
    std::string damage;
  };
  for (const Shot& shot : {Shot{"SpellEffect_MechCannon", 0, true, "4" + target + " of a school"},
                           Shot{"SpellEffect_MechCannon", 1.5f, false, "4" + target + " crit of a school"},
                           Shot{"SpellEffect_Starcall", 1.5f, false, "4" + target + " crit"},
                           Shot{"SpellEffect_TriggerHappy", 1.5f, false, "4" + target}}) {
    SCOPED_TRACE(shot.script);
    scene.local.hero[0]->Effects()->SetCritChance(shot.critChance);
    CardLogic* card = MakeCard({1, 2, 3});
    card->CardAsset->Attack = 4;
    card->CardAsset->comboType = ComboType::Elemental;
    Cast(card, NoTemplates(shot.script), EnemyHeroSlot(1), shot.castCrit, 0.2f);
    EXPECT_EQ(Take(), "impacted, ended") << "no slot lands";
    EXPECT_EQ(TakeQueuedDamage(), std::vector<std::string>{shot.damage});
  }
  EXPECT_EQ(Logged(engine::LogType::Error, "has no shot asset (its Objects list is empty)"), 4);
}

}  // namespace
}  // namespace spell_family_test
