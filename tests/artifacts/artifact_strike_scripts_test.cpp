// The strike family of artifact scripts (damage dealt or taken, hits, shocks) in a battle scene,
// one row per script and case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_families_support.h"
#include "board/hero_visual.h"
#include "commands/status_applier_commands.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace artifact_test {
namespace {

// Reports damage, hits and shocks between the wielder and the enemy heroes and checks what the
// wielder's strike artifacts do in answer. One table of rows drives it all: Run takes each row's
// preparation, action and reading, and compares the change in the reading and the artifact events
// with the expected ones. Blow carries the damage cases, with the target, source, split between
// health and shield, damage type and critical flag chosen by the row.
class StrikeArtifactsTest : public ArtifactFamiliesTest {
 protected:
  // Damage from the source to the target hero, raised by the hero itself.
  void Blow(HeroVisual* target, ICharacter* source, int health, int shield, DamageSource type = DamageSource::Direct,
            bool crit = false) {
    // The amounts only describe a blow to the handlers; no damage command is queued here. Health
    // changes that the rows expect therefore come from the artifact's answer.
    EventDamage e(target, IdOf(source), health, shield, 0, crit, type, ComboType::None);
    EventDamage::Trigger(target, e);
    Settle();
  }
};

// Thresholds are tested on both sides: the wraith's blade needs 5, so 3 health + 2 shield slows
// and 2 + 2 does not. Several rows that expect nothing strike the third enemy hero instead of the
// foe, who may carry effects from other rows.
TEST_F(StrikeArtifactsTest, StrikeArtifactsAnswerDamageHitsAndShocks) {
  // Builds a reading for one effect on one hero. The id and the pointer are copied into the inner
  // lambda, which is called long after this call returns.
  auto has = [this](EffectID id, ICharacter* c) { return [this, id, c] { return Stacks(id, c); }; };
  // Armour and shield would swallow part of the damage an artifact deals back, and the exact
  // health losses of 1 and 3 would not show.
  auto bare = [this] {
    for (HeroVisual* h : scene.enemy.hero) {
      h->SetArmor(0);
      h->SetShield(0);
    }
  };
  auto poisoned = [this, bare] {
    bare();
    // Three stacks are what the virulent blade sets off, hence the expected -3. Settling here puts
    // the poison on the foe before the first blow is reported.
    std::make_shared<ApplyPoisonCommand>(foe->ID(), wielder->ID(), 3, 3, nullptr, false)->AddToQueue();
    Settle();
  };
  auto foeHealth = [this] { return Health(foe); };
  // clang-format off
  const std::vector<Row> rows = {
      {"virulent blade sets a poison off at once", "Artifact_VirulentBlade", {}, poisoned,
       [this] {
         // The blows carry no damage, so the loss is the poison's alone. The second one shows the
         // limit: the poison goes off once, for 3, with a single trigger.
         Blow(foe, wielder, 0, 0);
         Blow(foe, wielder, 0, 0);
       },
       foeHealth, -3, "triggered used"},
      {"virulent blade: not on an enemy without poison", "Artifact_VirulentBlade", {}, nullptr,
       [this] { Blow(scene.enemy.hero[2], wielder, 1, 0); }, [] { return 0; }, 0, ""},
      {"pauldron heals for critical hits up to its limit", "Artifact_VanquishersPauldron", {"2", "2"},
       [this] { wielder->SetHealth(10); },
       [this] {
         // Three critical hits against a limit of two: each of the first two heals 2, giving 4,
         // and the third heals nothing, as the artifact is used up after the second.
         for (int i = 0; i < 3; ++i) Blow(foe, wielder, 2, 0, DamageSource::Direct, true);
       },
       [this] { return Health(wielder); }, 4, "triggered triggered used"},
      {"wraith's blade slows for health and shield taken together", "Artifact_WraithsBlade", {"5"}, nullptr,
       [this] { Blow(foe, wielder, 3, 2); }, has(EffectID::Slowed, foe), 1, ""},
      {"wraith's blade: one short", "Artifact_WraithsBlade", {"5"}, nullptr,
       [this] { Blow(scene.enemy.hero[2], wielder, 2, 2); }, has(EffectID::Slowed, scene.enemy.hero[2]), 0, ""},
      {"skaros sword shocks for damage to health", "Artifact_SkarosSword", {"1", "4"}, nullptr,
       [this] { Blow(foe, wielder, 4, 0); }, has(EffectID::Shock, foe), 1, "triggered"},
      {"skaros sword: nothing for a hit the shield took", "Artifact_SkarosSword", {"1", "4"}, nullptr,
       [this] { Blow(scene.enemy.hero[2], wielder, 0, 6); }, has(EffectID::Shock, scene.enemy.hero[2]), 0, ""},
      {"dark helm: rage for the owner's own damage", "Artifact_DarkHelm", {"1"}, nullptr,
       [this] { Blow(wielder, wielder, 2, 0, DamageSource::Artifact); }, has(EffectID::Rage, wielder), 1, "triggered"},
      {"dark helm ignores an enemy's damage", "Artifact_DarkHelm", {"1"},
       [this] { BaseStatusEffect::RemoveAllFromObject(wielder->ID()); }, [this] { Blow(wielder, foe, 2, 0); },
       has(EffectID::Rage, wielder), 0, ""},
      {"skaros hauberk strikes back at a direct hit", "Artifact_SkarosHauberk", {"1"}, bare,
       [this] { Blow(wielder, foe, 2, 0); }, foeHealth, -1, "triggered"},
      {"skaros hauberk ignores damage over time", "Artifact_SkarosHauberk", {"1"}, bare,
       [this] { Blow(wielder, foe, 2, 0, DamageSource::DOT); }, foeHealth, 0, ""},
      {"monk beads: haste when hit by an enemy", "Artifact_MonkBeads", {"1"}, nullptr, [this] { Hit(wielder, foe); },
       has(EffectID::Haste, wielder), 1, "triggered"},
      {"haunted mask hexes an enemy that hits the owner", "Artifact_HauntedMask", {"1"}, nullptr,
       [this] { Hit(wielder, foe); }, has(EffectID::Hex, foe), 1, "triggered"},
      {"phantom scythe leeches what the owner hits", "Artifact_PhantomScythe", {"1"}, nullptr,
       [this] { Hit(foe, wielder); }, has(EffectID::Leech, foe), 1, ""},
      {"crackling cell: armour for a shock on an enemy", "Artifact_CracklingCell", {}, [this] { wielder->SetArmor(0); },
       [this] {
         EventShocked e(foe->ID(), wielder->ID(), 3);
         EventShocked::Trigger(nullptr, e);
       },
       [this] { return wielder->Armor() > 0 ? 1 : 0; }, 1, ""},
      {"crackling cell: nothing for a shock on an ally", "Artifact_CracklingCell", {}, [this] { wielder->SetArmor(0); },
       [this] {
         // Differs from the row above only in the first id, the hero shocked; the wielder is the
         // source in both. The reading here is the plain armour value, so even one point gained
         // would fail the row.
         EventShocked e(scene.local.hero[1]->ID(), wielder->ID(), 3);
         EventShocked::Trigger(nullptr, e);
       },
       [this] { return wielder->Armor(); }, 0, ""},
  };
  // clang-format on
  Run(rows);
}

}  // namespace
}  // namespace artifact_test
