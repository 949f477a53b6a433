// The hero's damage pipeline: what reaches health in which order, what the hit queues for later
// frames and which records it raises.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_objectives_events.h"
#include "board/damage_effects.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "engine/ui/graphic.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "hero_rules_support.h"

namespace hero_rules_test {
namespace {

// Expected commands and history entries are compared against these ids, so they must match what
// the fixture hands out. The second enemy hero that two cases add is OGRE + 1.
constexpr int KNIGHT = 600000;
constexpr int OGRE = 400000;
constexpr int ENEMY_MINION = 400100;
constexpr int LOCAL_MINION = 600100;
// The last field of an expected damage command holds the damage source as a plain int, so the enum
// values are cast once here to keep the table readable.
constexpr int D_DIRECT = static_cast<int>(DamageSource::Direct);
constexpr int D_BACKLASH = static_cast<int>(DamageSource::Backlash);
constexpr int D_ARTIFACT = static_cast<int>(DamageSource::Artifact);

// The Knight (attacker, id 600000) hits the Ogre (40 health, id 400000); both stand in the first
// lane.
struct PipelineCase {
  // Becomes the last part of the test's name, so it must be unique in the table and use only
  // characters GoogleTest accepts there: letters, digits and underscores.
  const char* name;
  // May be null. It runs before the event recorder is made, so setting armour or a shield here
  // adds nothing to the expected records.
  std::function<void(HeroRulesTest&)> arrange;
  DamageSource source;
  ComboType combo;
  int amount;
  bool crit;
  bool pierce;
  // Not the same as health lost: a hit of 45 on 40 health answers 45, and the hit passed on in a
  // breach answers 12 while health stays at 40.
  int taken;   // Damage's answer
  int health;  // the Ogre's health afterwards
  // Compared as a whole list, so order and count both matter. The commands are left in the queue
  // and not run, so their effects do not show in the Ogre's health.
  std::vector<Cmd> queued;
  // In "damage a/b/c", a is what got through, b what the shield soaked and c what the ward
  // stopped. A hit of 12 on armour 3, ward 2 and shield 4 gives "damage 3/4/2"; the armour's share
  // appears in none of the three.
  std::vector<std::string> raised;
  std::function<void(HeroRulesTest&)> check;  // anything else to look at; may be empty
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failing case would be printed as raw bytes, since the struct has no other printer.
void PrintTo(const PipelineCase& c, std::ostream* os) { *os << c.name; }

// Dereferences Effects() unchecked, so the hero must already have its status sheet. The reference
// lets a case change the hero's own sheet rather than a copy.
HeroStatus& Sheet(HeroVisual* h) { return *h->Effects(); }

// clang-format off
const PipelineCase kCases[] = {
    {"PlainHit", nullptr, DamageSource::Direct, ComboType::Void, 10, false, false, 10, 30, {},
     {"start 10", "health 30", "damage 10/0/0"}, nullptr},
    {"MinionSoaksPartOfADirectHit",
     [](HeroRulesTest& t) { t.MinionInFront(t.ogre, ENEMY_MINION, 3, 4); },
     DamageSource::Direct, ComboType::Void, 10, false, false, 3, 37, {{"damage", ENEMY_MINION, KNIGHT, 7, D_DIRECT}},
     {"start 10", "health 37", "damage 3/0/0"}, nullptr},
    {"MinionSoaksAllAndAnImmuneStackIsStillSpent",
     [](HeroRulesTest& t) {
       // The minion's 3 and 4 let it take 7 of the 10 in the case above. This hit of 5 fits inside
       // that, so the whole 5 is queued for the minion and nothing is left for the hero.
       t.MinionInFront(t.ogre, ENEMY_MINION, 3, 4);
       Sheet(t.ogre).Set(HeroEffects::Immune);
       // The flag on the sheet and the stack count are held apart, so both are set. One stack goes
       // even though no damage reached the hero: 2 - 1 = 1.
       t.AddStacks<EffectID::Immune>(t.ogre, 2);
     },
     DamageSource::Direct, ComboType::Void, 5, false, false, 0, 40, {{"damage", ENEMY_MINION, KNIGHT, 5, D_DIRECT}},
     {"start 5", "health 40", "damage 0/0/0"},
     [](HeroRulesTest& t) { EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Immune, OGRE), 1); }},
    {"MinionDoesNotSoakOtherSources",
     [](HeroRulesTest& t) { t.MinionInFront(t.ogre, ENEMY_MINION, 3, 4); },
     DamageSource::Minion, ComboType::None, 6, false, false, 6, 34, {}, {"start 6", "health 34", "damage 6/0/0"},
     nullptr},
    {"PoisonIsNotStoppedByImmunity", [](HeroRulesTest& t) { Sheet(t.ogre).Set(HeroEffects::Immune); },
     DamageSource::Poison, ComboType::Nature, 6, false, false, 6, 34, {}, {"start 6", "health 34", "damage 6/0/0"},
     nullptr},
    {"BacklashIsStoppedByImmunity", [](HeroRulesTest& t) { Sheet(t.ogre).Set(HeroEffects::Immune); },
     DamageSource::Backlash, ComboType::None, 6, false, false, 0, 40, {}, {"start 6", "health 40", "damage 0/0/0"},
     nullptr},
    {"DeflectSendsHalfBackAlongTheLineAndStillHurts",
     [](HeroRulesTest& t) {
       // The Knight faces the Ogre in its lane, with its minion in front of it.
       Sheet(t.ogre).Set(HeroEffects::Deflect);
       // Half of 9 with the fraction dropped is 4. It is not split between the two: the Knight and
       // the minion in front of it are each sent 4, the Knight first, while the Ogre still takes
       // its full 9.
       t.MinionInFront(t.knight, LOCAL_MINION, 5, 0);
     },
     DamageSource::Direct, ComboType::Void, 9, false, false, 9, 31,
     {{"damage", KNIGHT, OGRE, 4, D_BACKLASH}, {"damage", LOCAL_MINION, OGRE, 4, D_BACKLASH}},
     {"start 9", "health 31", "damage 9/0/0"}, nullptr},
    {"AbsorbSwallowsTheHitWithoutARecord", [](HeroRulesTest& t) { Sheet(t.ogre).Set(HeroEffects::Absorb); },
     DamageSource::Direct, ComboType::Void, 7, false, false, 0, 40, {}, {"start 7"},
     [](HeroRulesTest& t) {
       // The absorbed amount is kept on the hero instead. The hit stops before the health and
       // damage records and before the history, so "start 7" is the only trace among the records.
       EXPECT_EQ(t.ogre->absorbedDamage, 7);
       EXPECT_TRUE(t.ogre->DamageHistory()->Entries().empty());
     }},
    {"AncestralBarrierTurnsTheHitIntoShield", [](HeroRulesTest& t) { Sheet(t.ogre).Set(HeroEffects::AncestralBarrier); },
     DamageSource::Direct, ComboType::Void, 6, false, false, 0, 40, {{"shield", OGRE, KNIGHT, 6, 0}},
     {"start 6", "health 40", "damage 0/0/0"},
     [](HeroRulesTest& t) { EXPECT_EQ(t.Logged(engine::LogType::Log, "Can't find Ancestral Barrier Script to remove"), 1); }},
    {"ResistanceTakesItsShare", [](HeroRulesTest& t) { Sheet(t.ogre).BaseResistArcana = 0.25f; },
     DamageSource::Direct, ComboType::Arcana, 10, false, false, 8, 32, {},
     {"start 10", "resisted 2", "health 32", "damage 8/0/0"}, nullptr},
    {"ResistanceOfAnotherSchoolDoesNothing", [](HeroRulesTest& t) { Sheet(t.ogre).BaseResistArcana = 0.25f; },
     DamageSource::Direct, ComboType::Void, 10, false, false, 10, 30, {}, {"start 10", "health 30", "damage 10/0/0"},
     nullptr},
    {"HighResistanceReportsAllItStopped", [](HeroRulesTest& t) { Sheet(t.ogre).ResistVoidPercent = 0.6f; },
     DamageSource::Direct, ComboType::Void, 10, false, false, 4, 36, {},
     {"start 10", "resisted 6", "health 36", "damage 4/0/0"}, nullptr},
    {"ArmourWardAndShieldInTurn",
     [](HeroRulesTest& t) {
       // 12 less 3 armour, 2 ward and 4 shield leaves 3, which takes health from 40 to 37.
       t.ogre->SetArmor(3);
       t.ogre->SetWard(2);
       t.ogre->SetShield(4);
     },
     DamageSource::Direct, ComboType::Void, 12, false, false, 3, 37, {},
     {"start 12", "shield 4", "health 37", "damage 3/4/2"},
     [](HeroRulesTest& t) {
       // Only the shield is used up by what it soaks. Armour and ward still hold their full value
       // for the next hit.
       EXPECT_EQ(t.ogre->Shield(), 0);
       EXPECT_EQ(t.ogre->Armor(), 3);
       EXPECT_EQ(t.ogre->Ward(), 2);
     }},
    {"ShieldLargerThanTheHitKeepsTheRest", [](HeroRulesTest& t) { t.ogre->SetShield(9); },
     DamageSource::Direct, ComboType::Void, 4, false, false, 0, 40, {}, {"start 4", "shield 4", "health 40", "damage 0/4/0"},
     [](HeroRulesTest& t) { EXPECT_EQ(t.ogre->Shield(), 5); }},
    {"HitEqualToTheShieldEmptiesIt", [](HeroRulesTest& t) { t.ogre->SetShield(4); },
     DamageSource::Direct, ComboType::Void, 4, false, false, 0, 40, {}, {"start 4", "shield 4", "health 40", "damage 0/4/0"},
     [](HeroRulesTest& t) { EXPECT_EQ(t.ogre->Shield(), 0); }},
    {"PiercingIgnoresResistanceAndDefences",
     [](HeroRulesTest& t) {
       // Against an ordinary hit this resistance stops 2 of 10, since 2.5 counts as 2. Here pierce
       // is set, so resistance, armour and shield are all passed over: the full 10 lands, no
       // "resisted" record is raised and the shield keeps its 4.
       Sheet(t.ogre).BaseResistArcana = 0.25f;
       t.ogre->SetArmor(3);
       t.ogre->SetShield(4);
     },
     DamageSource::Direct, ComboType::Arcana, 10, false, true, 10, 30, {}, {"start 10", "health 30", "damage 10/0/0"},
     [](HeroRulesTest& t) { EXPECT_EQ(t.ogre->Shield(), 4); }},
    {"NoPierceShieldKeepsTheDefences",
     [](HeroRulesTest& t) {
       // The hit has pierce set, yet with this flag the 3 armour counts again: 10 - 3 = 7.
       Sheet(t.ogre).Set(HeroEffects::NoPierceShield);
       t.ogre->SetArmor(3);
     },
     DamageSource::Direct, ComboType::Void, 10, false, true, 7, 33, {}, {"start 10", "health 33", "damage 7/0/0"},
     nullptr},
    {"ToughnessHalves", [](HeroRulesTest& t) { Sheet(t.ogre).Set(HeroEffects::Toughness); },
     DamageSource::Direct, ComboType::Void, 9, false, false, 4, 36, {}, {"start 9", "health 36", "damage 4/0/0"}, nullptr},
    {"ResilienceTakesItsStacks",
     [](HeroRulesTest& t) {
       // Each stack takes 1 off the hit, so 2 stacks turn 10 into 8. As with immunity, the flag
       // and the stacks are set separately.
       Sheet(t.ogre).Set(HeroEffects::Resilience);
       t.AddStacks<EffectID::Resilience>(t.ogre, 2);
     },
     DamageSource::Direct, ComboType::Void, 10, false, false, 8, 32, {}, {"start 10", "health 32", "damage 8/0/0"},
     nullptr},
    {"IndomitabilityHalvesLast",
     [](HeroRulesTest& t) {
       // The armour point and the halving together bring 10 down to 4; as with Toughness, where 9
       // becomes 4, the result is a whole number.
       Sheet(t.ogre).Set(HeroEffects::Indomitability);
       t.ogre->SetArmor(1);
     },
     DamageSource::Direct, ComboType::Void, 10, false, false, 4, 36, {}, {"start 10", "health 36", "damage 4/0/0"},
     nullptr},
    {"JuggernautAllyTakesItsShare",
     [](HeroRulesTest& t) {
       // The ally stands beside the Ogre, in the second lane.
       HeroVisual* ally = t.MakeHero("Brute", t.Asset("Brute", HeroType::Monster, 50), t.enemy);
       t.Stand(ally, t.enemySlots[1]);
       ally->LoadHeroInfoFromAsset(true, false);  // id 400001
       Sheet(ally).Set(HeroEffects::JuggernautAura);
       // 50 stacks share out half the hit. Half of 9 is 4.5, which counts as 4 on both sides: the
       // Ogre loses 4 and a command for 4 is queued for the ally, with the Ogre as its source.
       t.AddStacks<EffectID::Enchant_JuggernautAura>(ally, 50);
     },
     DamageSource::Direct, ComboType::Void, 9, false, false, 4, 36, {{"damage", OGRE + 1, OGRE, 4, D_ARTIFACT}},
     {"start 9", "health 36", "damage 4/0/0"}, nullptr},
    {"ShockIsNotShared",
     [](HeroRulesTest& t) {
       // The same ally and aura as in the case above; only the damage source differs. All 9 stays
       // with the Ogre and nothing is queued for the ally.
       HeroVisual* ally = t.MakeHero("Brute", t.Asset("Brute", HeroType::Monster, 50), t.enemy);
       t.Stand(ally, t.enemySlots[1]);
       ally->LoadHeroInfoFromAsset(true, false);
       Sheet(ally).Set(HeroEffects::JuggernautAura);
       t.AddStacks<EffectID::Enchant_JuggernautAura>(ally, 50);
     },
     DamageSource::Shock, ComboType::None, 9, false, false, 9, 31, {}, {"start 9", "health 31", "damage 9/0/0"}, nullptr},
    {"LifestealHealsTheAttackerAndNamesIt",
     [](HeroRulesTest& t) {
       // 0.2 of the 10 dealt is 2, and the one stack adds 1, so the heal is 3. It is queued with
       // the Knight as both target and source, and the "lifesteal" record comes before the
       // "damage" record.
       Sheet(t.knight).SetLifestealPercent(0.2f);
       Sheet(t.knight).SetLifeStealStacks(1);
     },
     DamageSource::Direct, ComboType::Void, 10, true, false, 10, 30, {{"heal", KNIGHT, KNIGHT, 3, 0}},
     {"start 10", "health 30", "lifesteal 3", "damage 10/0/0"}, nullptr},
    // The share a critical steal adds is the razorshard script's: the flag alone adds nothing.
    {"RazorshardWithoutItsScriptStealsThePlainShare",
     [](HeroRulesTest& t) {
       // No stack is set here, so the heal is just 0.2 of 10, which is 2, although the hit is a
       // critical one.
       Sheet(t.knight).SetLifestealPercent(0.2f);
       Sheet(t.knight).Set(HeroEffects::FengsRazordshard);
     },
     DamageSource::Direct, ComboType::Void, 10, true, false, 10, 30, {{"heal", KNIGHT, KNIGHT, 2, 0}},
     {"start 10", "health 30", "lifesteal 2", "damage 10/0/0"}, nullptr},
    {"BlackbloodVialStealsArmourInstead",
     [](HeroRulesTest& t) {
       // 0.3 of 10 gives 3 armour, put on the Knight during the hit itself: no heal is queued and
       // no "lifesteal" record is raised.
       Sheet(t.knight).SetLifestealPercent(0.3f);
       Sheet(t.knight).Set(HeroEffects::BlackbloodVial);
     },
     DamageSource::Direct, ComboType::Void, 10, false, false, 10, 30, {}, {"start 10", "health 30", "damage 10/0/0"},
     [](HeroRulesTest& t) { EXPECT_EQ(t.knight->Armor(), 3); }},
    {"NoLifestealFromASplash", [](HeroRulesTest& t) { Sheet(t.knight).SetLifestealPercent(0.5f); },
     DamageSource::Splash, ComboType::Void, 10, false, false, 10, 30, {}, {"start 10", "health 30", "damage 10/0/0"},
     nullptr},
    // The hit sends a one-stack stun back to the attacker for the status's duration.
    {"ReturnStatusStunsTheAttacker",
     [](HeroRulesTest& t) {
       // Returning a status needs no loss on the Ogre's side: the hit of 5 still lands in full,
       // and the stun is queued next to it.
       Sheet(t.ogre).Set(HeroEffects::ReturnStatus);
       Sheet(t.ogre).ReturnStatusCode = 2;
       Sheet(t.ogre).ReturnStatusDuration = 1;
     },
     DamageSource::Direct, ComboType::Void, 5, false, false, 5, 35, {{"ApplyStunCommand"}},
     {"start 5", "health 35", "damage 5/0/0"},
     [](HeroRulesTest& t) {
       // Calling back() on an empty queue is undefined, so this has to stop the check rather than
       // just report. The expected entry gives only the command's name, which is why target and
       // amount are looked at here. The pointer is borrowed; the queue still owns the command.
       ASSERT_FALSE(Command::CommandQueue().empty());
       auto* stun = dynamic_cast<ApplyStunCommand*>(Command::CommandQueue().back().get());
       ASSERT_NE(stun, nullptr);
       EXPECT_EQ(stun->_targetID, IdOf(t.knight));
       EXPECT_EQ(stun->_amount, 1);
     }},
    {"ReturnStatusIgnoresDamageOverTime",
     [](HeroRulesTest& t) {
       Sheet(t.ogre).Set(HeroEffects::ReturnStatus);
       Sheet(t.ogre).ReturnStatusCode = 2;
     },
     DamageSource::DOT, ComboType::Void, 5, false, false, 5, 35, {}, {"start 5", "health 35", "damage 5/0/0"},
     [](HeroRulesTest& t) {
       // The source is what makes the difference: the 5 damage lands as usual, but one warning is
       // logged in place of a queued stun.
       EXPECT_EQ(t.Logged(engine::LogType::Warning, "Ogre tried to damage themselves with return status"), 1);
     }},
    {"SyphonHealsWhoeverHitsTheHero",
     [](HeroRulesTest& t) {
       // 0.4 of 10 is 4, and the one stack adds 1, so 5 is healed. The command targets the Knight
       // and names the Ogre as source, and unlike lifesteal it raises no record of its own.
       Sheet(t.ogre).Set(HeroEffects::SyphonHealth);
       Sheet(t.ogre).SetSyphonHealthPercent(0.4f);
       Sheet(t.ogre).SetSyphonHealthStacks(1);
     },
     DamageSource::Direct, ComboType::Void, 10, false, false, 10, 30, {{"heal", KNIGHT, OGRE, 5, 0}},
     {"start 10", "health 30", "damage 10/0/0"}, nullptr},
    {"HitLargerThanHealthRecordsWhatWasLeft", nullptr, DamageSource::Direct, ComboType::Void, 45, false, false, 45, 0,
     {}, {"start 45", "health 0", "damage 45/0/0", "health 0"},  // the knock-out writes 0 once more
     [](HeroRulesTest& t) {
       // The history stores 40, the health that was there to lose, while Damage answers with the
       // full 45. The size is asserted first because the next line indexes the list.
       ASSERT_EQ(t.ogre->DamageHistory()->Entries().size(), 1u);
       EXPECT_EQ(t.ogre->DamageHistory()->Entries()[0].Health, 40);
       EXPECT_EQ(t.ogre->DamageHistory()->LastDamageDealer.SourceID, KNIGHT);
       EXPECT_EQ(t.ogre->State(), HeroState::Dead);
     }},
    {"TakeNoDamageRefusesWithAnEmptyRecord", [](HeroRulesTest& t) { t.manager->TakeNoDamage = true; },
     DamageSource::Direct, ComboType::Void, 10, false, false, 0, 40, {}, {},
     [](HeroRulesTest& t) {
       // The refusal comes before the start record, so nothing is raised, yet the history still
       // gains one entry, with 0 as its amount.
       ASSERT_EQ(t.ogre->DamageHistory()->Entries().size(), 1u);
       EXPECT_EQ(t.ogre->DamageHistory()->Entries()[0].Health, 0);
     }},
    {"ExposedEnemyInABreachPassesTheHitToTheShard",
     [](HeroRulesTest& t) {
       // The Ogre keeps its 40 health and the list ends at "start 12". What the shard is told
       // travels in a separate record, which ExposedEnemyHitRaisesTheBreachRecord listens for.
       t.run->battleType = NodeBattleID::Breach;
       t.ogre->SetState(HeroState::Exposed);
     },
     DamageSource::Direct, ComboType::Void, 12, false, false, 12, 40, {}, {"start 12"}, nullptr},
};
// clang-format on

class PipelineTest : public HeroRulesTest, public ::testing::WithParamInterface<PipelineCase> {};

// Runs one row of the table. The order matters: arrange first, then the recorder, then the hit, so
// that only the hit's own records are compared. The row's check comes last and may still look into
// the command queue, so Queued() has to leave the queue as it was.
TEST_P(PipelineTest, TakesRaisesAndQueues) {
  const PipelineCase& c = GetParam();
  if (c.arrange) c.arrange(*this);
  PipelineEvents events;
  // These are EXPECTs, not ASSERTs, so a wrong answer still shows the health, queue and records
  // that go with it.
  EXPECT_EQ(ogre->Damage(c.source, c.combo, c.amount, KNIGHT, c.crit, c.pierce), c.taken);
  EXPECT_EQ(ogre->Health(), c.health);
  EXPECT_EQ(Queued(), c.queued);
  EXPECT_EQ(events.raised, c.raised);
  // The lifesteal record names the hero the life was drawn from.
  if (!events.raised.empty() && events.lifestealSource) {
    EXPECT_EQ(events.lifestealSource, static_cast<ICharacter*>(ogre));
  }
  if (c.check) c.check(*this);
}

// The generator replaces the numeric index, giving names such as
// Hits/PipelineTest.TakesRaisesAndQueues/ToughnessHalves, so a single row can be picked with a
// test filter.
INSTANTIATE_TEST_SUITE_P(Hits, PipelineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PipelineCase>& i) { return std::string(i.param.name); });

// A hit on a dead hero is recorded with 0 and refused; outside a battle it is refused unrecorded.
TEST_F(HeroRulesTest, DeadHeroesAndHitsOutsideBattleAreRefused) {
  ogre->SetState(HeroState::Dead);
  EXPECT_EQ(ogre->Damage(DamageSource::Direct, ComboType::Void, 10, KNIGHT, false, false), 0);
  ASSERT_EQ(ogre->DamageHistory()->Entries().size(), 1u);
  EXPECT_EQ(ogre->DamageHistory()->Entries()[0].SourceID, KNIGHT);
  EXPECT_EQ(ogre->DamageHistory()->Entries()[0].Health, 0);

  // The Knight is used for this half because it is still alive with an empty history, so only the
  // missing battle can account for the refusal.
  manager->InBattle = false;
  EXPECT_EQ(knight->Damage(DamageSource::Direct, ComboType::Void, 10, OGRE, false, false), 0);
  EXPECT_TRUE(knight->DamageHistory()->Entries().empty());
  EXPECT_EQ(knight->Health(), 30);
}

// A handler of the start record that knocks the hero out ends the hit there.
TEST_F(HeroRulesTest, KnockOutDuringTheStartRecordEndsTheHit) {
  // Subscribed before the recorder, and the recorder still hears "start 10": the knock-out stops
  // the hit, not the delivery of the record.
  EventDamageStart::Handler kill([this](void*, EventDamageStart&) { ogre->SetState(HeroState::Dead); });
  BaseEvent<EventDamageStart>::Subcribe(kill);
  PipelineEvents events;
  EXPECT_EQ(ogre->Damage(DamageSource::Direct, ComboType::Void, 10, KNIGHT, false, false), 0);
  // The handler captures this test object, so it must be taken off before the test ends or later
  // hits would call into a dead object.
  BaseEvent<EventDamageStart>::Unsubcribe(kill);
  EXPECT_EQ(ogre->Health(), 40);
  EXPECT_EQ(events.raised, (std::vector<std::string>{"start 10"}));
}

// A source that is not on the board (its object is gone) still hurts: the records that must name
// it are skipped with an error, nothing that needs an attacker happens, and the hit lands.
TEST_F(HeroRulesTest, HitFromASourceNoLongerOnTheBoardStillLands) {
  // Syphon would normally queue a heal for the attacker. It is set here so that the empty queue
  // below shows that this step was skipped for want of one.
  Sheet(ogre).Set(HeroEffects::SyphonHealth);
  Sheet(ogre).SetSyphonHealthPercent(0.5f);
  PipelineEvents events;
  // 777777 is an id that no character in the scene has.
  EXPECT_EQ(ogre->Damage(DamageSource::Direct, ComboType::Void, 10, 777777, false, false), 10);
  EXPECT_EQ(ogre->Health(), 30);
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(events.raised, (std::vector<std::string>{"health 30"}));
  EXPECT_EQ(Logged(engine::LogType::Error, "EventDamageStart not raised"), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "EventDamage not raised"), 1);
}

// Taking health directly skips every rule, records the damage and knocks out below 1.
TEST_F(HeroRulesTest, DamageHealthDirectlyIgnoresDefencesAndKnocksOut) {
  knight->SetArmor(5);
  knight->SetShield(5);
  Sheet(knight).Set(HeroEffects::Immune);
  PipelineEvents events;
  // With 5 armour, 5 shield and immunity in place the full 12 still comes off: 30 - 12 = 18. The
  // next call takes the remaining 18, leaving 0, and the Knight dies.
  knight->DamageHealthDirectly(12, OGRE, ComboType::Void);
  EXPECT_EQ(knight->Health(), 18);
  EXPECT_EQ(knight->HealthHistory()->TotalTurnDamage(), 12);
  EXPECT_EQ(events.raised, (std::vector<std::string>{"health 18", "damage 12/0/0"}));
  knight->DamageHealthDirectly(18, OGRE, ComboType::Void);
  EXPECT_EQ(knight->State(), HeroState::Dead);
}

// The hero's own hits and heals float what happened: the immune icon on a blocked hit, the
// number a shield soaked, health taken directly, and a heal shown when asked.
TEST_F(HeroRulesTest, TheHerosHitsAndHealsFloatTheirNumbers) {
  RegisterDamageEffectsTemplates();
  // The language is fixed because the end of the test compares an English word.
  Settings::SetLanguage(Localizer::Languages::English);
  // Returns the texts that have floated since the last call and destroys their objects, so one
  // step's numbers do not leak into the next. An active image with an empty text counts as "icon",
  // and an item without a text as "?". The list is sorted so that the order in which objects are
  // found does not matter.
  auto floated = [] {
    std::vector<std::string> out;
    for (DamageEffects* item : engine::GameObject::FindObjectsOfType<DamageEffects>(true))
      out.push_back(item->StatusImg && item->StatusImg->gameObject()->activeSelf() && item->AmountText &&
                            item->AmountText->text().empty()
                        ? "icon"
                        : (item->AmountText ? item->AmountText->text() : std::string("?")));
    std::sort(out.begin(), out.end());
    for (DamageEffects* item : engine::GameObject::FindObjectsOfType<DamageEffects>(true))
      engine::DestroyImmediate(item->gameObject());
    return out;
  };
  Sheet(ogre).Set(HeroEffects::Immune);
  ogre->Damage(DamageSource::Direct, ComboType::Void, 6, KNIGHT, false, false);
  EXPECT_EQ(floated().size(), 1u);
  // Immunity has to go first, or the next hit would be blocked before it reached the shield.
  Sheet(ogre).Unset(HeroEffects::Immune);
  ogre->SetShield(4);
  ogre->Damage(DamageSource::Direct, ComboType::Void, 3, KNIGHT, false, false);
  // The shield of 4 soaks all 3, so this is the soaked amount and not health lost.
  EXPECT_EQ(floated(), (std::vector<std::string>{"-3"}));
  ogre->DamageHealthDirectly(5, KNIGHT, ComboType::Void);
  EXPECT_EQ(floated(), (std::vector<std::string>{"-5"}));
  ogre->Heal(HealType::Direct, 4, KNIGHT, true);
  EXPECT_EQ(floated(), (std::vector<std::string>{"+4"}));
  ogre->Heal(HealType::Direct, 4, KNIGHT, false);
  EXPECT_TRUE(floated().empty());

  // The words of a rule float at scale 1 in the word colour.
  Sheet(ogre).Set(HeroEffects::Deflect);
  ogre->Damage(DamageSource::Direct, ComboType::Void, 2, KNIGHT, false, false);
  bool counter = false;
  // Searches the objects directly instead of calling floated(), because the scale is needed too
  // and floated() destroys what it finds. Other numbers may float beside the word, so only the
  // matching text is examined.
  for (DamageEffects* item : engine::GameObject::FindObjectsOfType<DamageEffects>(true))
    if (item->AmountText && item->AmountText->text() == "<align=\"center\"><color=#FFD800FF>Counter!") {
      counter = true;
      EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1);
    }
  EXPECT_TRUE(counter);
}

// Without a camera every hit says so; a hit of 0 neither animates nor shakes.
TEST_F(HeroRulesTest, HitReactionWithoutACameraSaysSoOnlyForRealDamage) {
  ogre->TriggerDamageEffect(0);
  EXPECT_EQ(Logged(engine::LogType::Warning, "_mainCamera is null"), 0);
  ogre->TriggerDamageEffect(8);
  ogre->TriggerDamageEffect(2);
  // The count runs on from the start of the test: none for the hit of 0, then one each for 8 and
  // 2.
  EXPECT_EQ(Logged(engine::LogType::Warning, "_mainCamera is null"), 2);
}

// The breach shard hears of a hit on an exposed enemy through its own record.
TEST_F(HeroRulesTest, ExposedEnemyHitRaisesTheBreachRecord) {
  run->battleType = NodeBattleID::Breach;
  ogre->SetState(HeroState::Exposed);
  std::vector<std::pair<ICharacter*, int>> heard;
  // The checks inside the handler run only if the record is raised, so the comparison of the heard
  // list below is what proves that it was raised exactly once.
  EventBreachDamage::Handler shard([&](void*, EventBreachDamage& e) {
    EXPECT_EQ(e.Target, static_cast<ICharacter*>(ogre));
    EXPECT_EQ(e.Player, enemy);
    heard.emplace_back(e.Source, e.Damage);
  });
  BaseEvent<EventBreachDamage>::Subcribe(shard);
  // The hit is marked critical, yet the shard is told the same 12 that Damage answers, with the
  // Knight as the source.
  EXPECT_EQ(ogre->Damage(DamageSource::Direct, ComboType::Void, 12, KNIGHT, true, false), 12);
  BaseEvent<EventBreachDamage>::Unsubcribe(shard);
  EXPECT_EQ(heard, (std::vector<std::pair<ICharacter*, int>>{{knight, 12}}));
  EXPECT_EQ(ogre->Health(), 40);
}

}  // namespace
}  // namespace hero_rules_test
