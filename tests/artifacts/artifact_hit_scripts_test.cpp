// The hit family of artifact scripts in a battle scene: what the owner's hits, the casts landing
// on it and its damage set off, one row per script and case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_families_support.h"
#include "board/hero_visual.h"
#include "commands/burn_commands.h"
#include "foundation/events/records_heroes.h"
#include "status/base_status_effect.h"

namespace artifact_test {
namespace {

// Artifacts are put through hits, casts and damage records, and the rows check what changed on a
// hero and which artifact events followed. A row runs an optional setup, then its action, and
// compares the reading after the action with the one before it, so -1 means one less than the
// setup left. Hits go through Hit, which takes the target first and the caster second. Damage goes
// through Dealt, which raises a record naming the wielder as the source and settles the scene, so
// that what the artifact set off has landed when the row reads.
class HitArtifactsTest : public ArtifactFamiliesTest {
 protected:
  // With 5, 8, 3 the hero at index 1 is the healthiest, as the dawnbreaker rows need; with 3, 5, 8
  // index 0 is the weakest, for the bolas. With 5, 3, 3 indexes 1 and 2 tie, and a hit on 2 must
  // still count as a hit on the weakest.
  void Healths(int a, int b, int c) {
    const int h[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) scene.enemy.hero[i]->SetHealth(h[i]);
  }
  // Damage the wielder dealt to the target, with the shield it took.
  void Dealt(ICharacter* target, int health, int shield, DamageSource type, bool crit = false) {
    // The record is raised by hand instead of by a real attack, so a row picks health, shield,
    // source and the critical flag freely. The helper itself takes no health from the target.
    EventDamage e(target, wielder->ID(), health, shield, 0, crit, type, ComboType::None);
    EventDamage::Trigger(nullptr, e);
    Settle();
  }
};

// The rows act on the same few heroes, so a setup has to establish whatever its reading depends
// on. Near misses mark the conditions of a script: an ally instead of an enemy, a plain hit
// instead of a critical one. The mask has no condition on sides, so its row for an ally expects
// Weak as well.
TEST_F(HitArtifactsTest, HitArtifactsAnswerTheOwnersHitsAndTheCastsOnIt) {
  HeroVisual* ally = scene.local.hero[1];
  auto hitFoe = [this] { Hit(foe, wielder); };
  // Count serves where the size of an effect matters: the bolas with parameter 2 expect might to
  // change by 2.
  auto on = [this](EffectID id, ICharacter* c) { return [this, id, c] { return Count(id, c); }; };
  auto has = [this](EffectID id, ICharacter* c) { return [this, id, c] { return Stacks(id, c); }; };
  // Armour or shield would soak up part of the extra strike. Without them the whip's -1 and the
  // chopper's -2 are exactly their parameters, which also shows that the hit by itself costs no
  // health.
  auto bare = [this] {
    foe->SetArmor(0);
    foe->SetShield(0);
  };
  auto foeHealth = [this] { return Health(foe); };
  // The index is captured by value because the outer call has long returned when the row runs the
  // inner one.
  auto hitEnemy = [this](int i) { return [this, i] { Hit(scene.enemy.hero[i], wielder); }; };
  // clang-format off
  const std::vector<Row> rows = {
      {"mace wounds what the owner hits", "Artifact_BattleMace", {"1"}, nullptr, hitFoe, has(EffectID::Wound, foe), 1,
       ""},
      {"mace ignores the owner's hit on an ally", "Artifact_BattleMace", {"1"}, nullptr, [=, this] { Hit(ally, wielder); },
       has(EffectID::Wound, ally), 0, ""},
      {"hammer shields the owner for its hit", "Artifact_OrnateHammer", {"1"}, nullptr, hitFoe,
       [this] { return wielder->Shield(); }, 1, "triggered"},
      {"whip strikes the hit enemy again", "Artifact_BarbedWhip", {"1"}, bare, hitFoe, foeHealth, -1, ""},
      {"book of aeons slows the first hit of a turn", "Artifact_BookOfAeons", {}, nullptr,
       [=] {
         hitFoe();
         // The second hit must add nothing: the events hold a single "triggered", followed by
         // "used".
         hitFoe();
       },
       has(EffectID::Slowed, foe), 1, "triggered used"},
      {"dawnbreaker: the healthiest enemy hero becomes vulnerable", "Artifact_Dawnbreaker", {"1"},
       [this] { Healths(5, 8, 3); }, hitEnemy(1), has(EffectID::Vulnerable, scene.enemy.hero[1]), 1, ""},
      {"dawnbreaker: another enemy does not", "Artifact_Dawnbreaker", {"1"}, [this] { Healths(5, 8, 3); },
       hitEnemy(0), has(EffectID::Vulnerable, scene.enemy.hero[0]), 0, ""},
      {"bolas: the enemy with the least health gives might", "Artifact_EntanglingBolas", {"2"},
       [this] { Healths(3, 5, 8); }, hitEnemy(0), on(EffectID::Might, wielder), 2, "triggered used"},
      {"bolas: a tie for the least counts", "Artifact_EntanglingBolas", {"2"}, [this] { Healths(5, 3, 3); },
       hitEnemy(2), on(EffectID::Might, wielder), 2, "triggered used"},
      {"bolas: not while a weaker enemy lives", "Artifact_EntanglingBolas", {"2"}, [this] { Healths(3, 5, 8); },
       hitEnemy(1), on(EffectID::Might, wielder), 0, ""},
      {"torch burns what the owner hits", "Artifact_ExplorersTorch", {"1"}, nullptr, hitFoe, has(EffectID::Burn, foe),
       1, "triggered"},
      {"chopper strikes again with Arcana", "Artifact_HeavyChopper", {"2"}, bare, hitFoe, foeHealth, -2, ""},
      {"chalice: spirit for an enemy cast on the owner", "Artifact_HolyChalice", {"1"}, nullptr,
       [this] { Hit(wielder, foe); }, on(EffectID::Spirit, wielder), 1, ""},
      {"chalice ignores an ally's cast", "Artifact_HolyChalice", {"1"}, nullptr, [=, this] { Hit(wielder, ally); },
       on(EffectID::Spirit, wielder), 0, ""},
      {"helm: resilience for an ally's cast on the owner", "Artifact_DefendersHelm", {"1"}, nullptr,
       [=, this] { Hit(wielder, ally); }, on(EffectID::Resilience, wielder), 1, ""},
      {"helm: and for the owner's own", "Artifact_DefendersHelm", {"1"}, nullptr, [this] { Hit(wielder, wielder); },
       on(EffectID::Resilience, wielder), 1, ""},
      {"helm ignores an enemy's hit", "Artifact_DefendersHelm", {"1"}, nullptr, [this] { Hit(wielder, foe); },
       on(EffectID::Resilience, wielder), 0, ""},
      {"mask weakens what the owner hits critically", "Artifact_AssassinMask", {"1"}, nullptr,
       [this] { Dealt(foe, 3, 0, DamageSource::Direct, true); }, has(EffectID::Weak, foe), 1, "triggered"},
      {"mask: an ally hit critically too", "Artifact_AssassinMask", {"1"}, nullptr,
       [=, this] { Dealt(ally, 3, 0, DamageSource::Direct, true); }, has(EffectID::Weak, ally), 1, "triggered"},
      {"mask ignores a plain hit", "Artifact_AssassinMask", {"1"}, nullptr,
       [this] { Dealt(foe, 3, 0, DamageSource::Direct); }, has(EffectID::Weak, foe), 0, ""},
      {"axe lays damage over time for a direct hit", "Artifact_GreatDoubleAxe", {"25", "2"}, nullptr,
       [this] { Dealt(foe, 10, 3, DamageSource::Direct); }, has(EffectID::DOT, foe), 1, ""},
      {"axe ignores artifact damage", "Artifact_GreatDoubleAxe", {"25", "2"}, nullptr,
       [=, this] { Dealt(ally, 10, 3, DamageSource::Artifact); }, has(EffectID::DOT, ally), 0, ""},
      {"lash shields for damage on a burning enemy (through the owner's intellect)", "Artifact_InfernalLash", {"2"},
       [this] {
         // The reading is 1 once the shield is 2 or more, so it has to start below that. A
         // threshold is used because the owner's intellect can change the amount.
         wielder->SetShield(0);
         std::make_shared<ApplyBurnCommand>(foe->ID(), wielder->ID(), 3, 3, nullptr, false)->AddToQueue();
         // The burn is only queued by the line above; it has to be on the target before the damage
         // record arrives, or the lash finds no burning enemy.
         Settle();
       },
       [this] { Dealt(foe, 3, 0, DamageSource::Direct); }, [this] { return wielder->Shield() >= 2 ? 1 : 0; }, 1,
       "triggered"},
      {"lash ignores an enemy without a burn", "Artifact_InfernalLash", {"2"}, nullptr,
       [=, this] { Dealt(scene.enemy.hero[2], 3, 0, DamageSource::Direct); }, [this] { return wielder->Shield(); }, 0,
       ""},
  };
  // clang-format on
  Run(rows);
}

// The axe's damage over time is a quarter of what the hit took, health and shield: 13 x 0.25 is 3.
TEST_F(HitArtifactsTest, GreatDoubleAxeLaysAShareOfHealthAndShieldTaken) {
  Equip("Artifact_GreatDoubleAxe", {"25", "2"});
  Dealt(foe, 10, 3, DamageSource::Direct);
  auto effects = BaseStatusEffect::GetEffects(EffectID::DOT, foe->ID());
  // The lookup can give a null list, so both the pointer and the size are asserted before the
  // first entry is read.
  ASSERT_TRUE(effects && effects->size() == 1);
  EXPECT_EQ(effects->front()->Amount(), 3);
}

}  // namespace
}  // namespace artifact_test
