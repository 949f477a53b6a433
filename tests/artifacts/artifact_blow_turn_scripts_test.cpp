// The blow family (hits and damage dealt or taken) and the turn-start family of artifact scripts
// in a battle scene, one row per script and case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_families_support.h"
#include "battle/battle_objectives_events.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "effects/statuses/hex_effects.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace artifact_test {
namespace {

// Raises damage, hit and turn-start events at equipped artifacts and compares a number read off
// the board before and after. The first two tests hand tables of rows to the inherited Run, which
// for each row arranges, equips, clears the event list, measures, triggers, measures again and
// unequips. The rows of a table share one scene, so what a row leaves behind meets the next one
// unless an arrange step resets it; the order of rows therefore matters. The last test works
// without a table because it needs two artifacts equipped at the same time.
class BlowTurnArtifactsTest : public ArtifactFamiliesTest {
 protected:
  // Damage dealt by the source to the target hero, raised by the hero itself as its damage
  // operation does.
  void Blow(HeroVisual* target, ICharacter* source, int health, int shield, DamageSource type = DamageSource::Direct,
            bool crit = false) {
    // Health and shield amounts are passed apart so that a row can show which of them a script
    // counts: 7 and 3 together reach the juggernaut's 10, while 0 and 3 heal nothing through the
    // scepter. The helper only reports damage and takes no health from the target itself.
    EventDamage e(target, IdOf(source), health, shield, 0, crit, type, ComboType::None);
    // The target goes in as the sender, where the inherited Damaged passes a null sender.
    EventDamage::Trigger(target, e);
    // What a script queues in answer has to run before Run takes its second measurement, or the
    // change would be read too early.
    Settle();
  }
  // The grips rows read the foe's health, so armour and shield are emptied first; otherwise they
  // could take part of the 2 damage struck back and the row would not see -2.
  void Bare() {
    for (HeroVisual* h : scene.enemy.hero) {
      h->SetArmor(0);
      h->SetShield(0);
    }
  }
  // A sum over the side shows the total of an area strike: 2 damage on three heroes reads as -6.
  int EnemyHealth() const {
    int sum = 0;
    for (HeroVisual* h : scene.enemy.hero) sum += h->Health();
    return sum;
  }
  // Counts hexed heroes, not hex stacks, since Stacks yields 1 or 0 for a hero. With one hero
  // hexed before the cutlass hit and all three after it, the change is 2.
  int EnemyHexed() const {
    int n = 0;
    for (HeroVisual* h : scene.enemy.hero) n += Stacks(EffectID::Hex, h);
    return n;
  }
};

TEST_F(BlowTurnArtifactsTest, BlowArtifactsAnswerDamageDealtAndTaken) {
  HeroVisual* ally = scene.local.hero[1];
  auto shield = [this] { return wielder->Shield(); };
  // Reads the number of stacks, for rows where the amount matters. The inner lambda copies id and
  // c because the outer call is long over when Run measures.
  auto on = [this](EffectID id, ICharacter* c) { return [this, id, c] { return Count(id, c); }; };
  // Reads presence only, 1 or 0, so a status already on the character hides a second application:
  // before and after would both be 1 and the change 0.
  auto has = [this](EffectID id, ICharacter* c) { return [this, id, c] { return Stacks(id, c); }; };
  // Builds the trigger for a blow by the wielder. Nothing is raised until Run calls the returned
  // lambda, by which time the artifact is equipped.
  auto dealt = [this](HeroVisual* target, int health, int shield) {
    return [=, this] { Blow(target, wielder, health, shield); };
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"juggernaut: health and shield taken reach the threshold", "Artifact_Juggernaut", {"10", "4"}, nullptr,
       dealt(foe, 7, 3), shield, 4, ""},
      {"juggernaut: one short", "Artifact_Juggernaut", {"10", "4"}, nullptr, dealt(foe, 6, 3), shield, 0, ""},
      {"juggernaut: damage to an ally counts", "Artifact_Juggernaut", {"10", "4"}, nullptr, dealt(ally, 10, 0), shield,
       4, ""},
      {"razor shard: a small hit gives might", "Artifact_RazorShard", {"3", "1"}, nullptr, dealt(foe, 3, 0),
       on(EffectID::Might, wielder), 1, ""},
      {"razor shard: a bigger one does not", "Artifact_RazorShard", {"3", "1"}, nullptr, dealt(foe, 4, 0),
       on(EffectID::Might, wielder), 0, ""},
      {"sunshatter: a big hit makes the enemy vulnerable", "Artifact_SunshatterBlade", {"8", "1"}, nullptr,
       dealt(foe, 8, 0), has(EffectID::Vulnerable, foe), 1, ""},
      {"sunshatter ignores an ally", "Artifact_SunshatterBlade", {"8", "1"}, nullptr, dealt(ally, 8, 0),
       has(EffectID::Vulnerable, ally), 0, ""},
      {"cutlass spreads a hex to both sides of a hexed enemy", "Artifact_SpectralCutlass", {"1"},
       [this] {
         // The hex goes on the middle hero so that it has a neighbour on both sides for the spread
         // to reach. The next row clears the statuses of the foe, which this spread has hexed,
         // since it needs an enemy without one.
         std::make_shared<ApplyHexCommand>(scene.enemy.hero[1]->ID(), foe->ID(), 1, 1, nullptr, false)->AddToQueue();
         // The hex is only a queued command until frames run; it must be in place before Run takes
         // the first measurement, which then reads 1.
         Settle();
       },
       dealt(scene.enemy.hero[1], 2, 0), [this] { return EnemyHexed(); }, 2, ""},
      {"cutlass: nothing from an enemy without a hex", "Artifact_SpectralCutlass", {"1"},
       [this] { BaseStatusEffect::RemoveAllFromObject(foe->ID()); }, dealt(foe, 2, 0), has(EffectID::Hex, foe), 0, ""},
      {"scepter heals up to its turn's total, the last heal passing it", "Artifact_VampiricScepter", {"2", "5"},
       [this] { wielder->SetHealth(10); },
       [=, this] {
         // With a heal of 2 and a total of 5, the first three hits bring 2, 4 and 6. The third
         // passes the total and uses the scepter up, so the fourth hit adds neither health nor an
         // event.
         for (int i = 0; i < 4; ++i) dealt(foe, 3, 0)();
       },
       [this] { return Health(wielder); }, 6, "triggered triggered triggered used"},
      {"scepter ignores a hit the shield took", "Artifact_VampiricScepter", {"2", "5"},
       [this] { wielder->SetHealth(10); }, dealt(foe, 0, 3), [this] { return Health(wielder); }, 0, ""},
      {"grips strike back at damage taken", "Artifact_SpikedGrips", {"0", "2"}, [this] { Bare(); },
       [this] { Blow(wielder, foe, 3, 0); }, [this] { return Health(foe); }, -2, ""},
      {"grips ignore artifact damage", "Artifact_SpikedGrips", {"0", "2"}, [this] { Bare(); },
       [this] { Blow(wielder, foe, 3, 0, DamageSource::Artifact); }, [this] { return Health(foe); }, 0, ""},
      {"hacker: armour for a critical hit taken", "Artifact_StormgaardHacker", {"0", "50"},
       [this] { wielder->SetArmor(0); }, [this] { Blow(wielder, foe, 8, 2, DamageSource::Direct, true); },
       [this] { return wielder->Armor(); }, 5, ""},
      {"hacker: not for the owner's own critical hit", "Artifact_StormgaardHacker", {"0", "50"},
       [this] { wielder->SetArmor(0); }, [this] { Blow(foe, wielder, 8, 2, DamageSource::Direct, true); },
       [this] { return wielder->Armor(); }, 0, ""},
      {"molten curio burns an enemy that hits the owner", "Artifact_MoltenCurio", {"1"}, nullptr,
       [this] { Hit(wielder, foe); }, has(EffectID::Burn, foe), 1, "triggered"},
      {"molten curio ignores an ally's hit", "Artifact_MoltenCurio", {"1"}, nullptr, [=, this] { Hit(wielder, ally); },
       has(EffectID::Burn, ally), 0, ""},
      {"poison shard poisons what the owner hits", "Artifact_PoisonShard", {"1"}, nullptr, [this] { Hit(foe, wielder); },
       has(EffectID::Poison, foe), 1, "triggered"},
      {"spiked shoulders bleed an enemy that hits the owner", "Artifact_SpikedShoulders", {"1"}, nullptr,
       [this] { Hit(wielder, foe); }, has(EffectID::Bleed, foe), 1, ""},
  };
  // clang-format on
  Run(rows);
}

TEST_F(BlowTurnArtifactsTest, TurnStartArtifactsActAtTheOwnersTurnStart) {
  // The trigger is the start of the local side's turn, the side the wielder stands on.
  auto own = [this] { TurnStarts(local()); };
  auto has = [this](EffectID id, ICharacter* c) { return [this, id, c] { return Stacks(id, c); }; };
  auto shield = [this] { return wielder->Shield(); };
  // Fury is read directly, so the banner and aegis rows set it to 0 first to start from a known
  // value.
  auto fury = [this] { return wielder->HeroFury(); };
  // The thief's pouch rows need the enemy hero in the wielder's own lane, which is looked up by
  // lane instead of assuming an index.
  BoardSlot* facingSlot = scene.enemy.area->GetHeroByLane(Lane(wielder));
  // A failed ASSERT leaves the test here, before the slot or its character is dereferenced below.
  ASSERT_TRUE(facingSlot && facingSlot->Character());
  auto* facing = dynamic_cast<HeroVisual*>(facingSlot->Character());
  ASSERT_NE(facing, nullptr);
  // The deck size is read from the deck the fixture built, so the matching stone fist row stays
  // right if the number of spare cards changes; 99 stands for a size that does not match.
  const std::string deck = std::to_string(wielder->heroDeck->CardCount());
  // Stone fist gets the pregame event ahead of the turn start. Both are raised inside the trigger
  // because Run equips the artifact just before it, so an earlier pregame would find no script
  // listening.
  auto pregameThenOwn = [this] {
    EventMatchPregame pregame;
    EventMatchPregame::Trigger(nullptr, pregame);
    TurnStarts(local());
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"stoneplate: immune", "Artifact_MeteorStoneplate", {"1"}, nullptr, own, has(EffectID::Immune, wielder), 1,
       "triggered"},
      {"paragon of wisdom: spirit", "Artifact_ParagonofWisdom", {"2"}, nullptr, own,
       [this] { return Count(EffectID::Spirit, wielder); }, 2, "triggered"},
      {"powder keg strikes every enemy hero", "Artifact_PowderKeg", {"2"},
       [this] {
         // Armour and shield are emptied so that each strike of 2 shows in full in the health
         // total.
         for (HeroVisual* h : scene.enemy.hero) {
           h->SetArmor(0);
           h->SetShield(0);
         }
       },
       own, [this] { return EnemyHealth(); }, -6, "triggered"},
      {"battleguard shields", "Artifact_PriestBattleguard", {"2"}, nullptr, own, shield, 2, ""},
      {"banner: no minion, no fury", "Artifact_RadiantBanner", {"2"}, [this] { wielder->SetHeroFury(0); }, own, fury, 0,
       ""},
      {"banner: fury per minion of the side", "Artifact_RadiantBanner", {"2"},
       [this] {
         // Leaves room above the 4 fury expected from two minions at 2 each, so the maximum cannot
         // cut the result.
         wielder->MaxFury = 10;
         wielder->SetHeroFury(0);
         // Nothing in the table takes these minions off again, so the row that expects no fury
         // without a minion has to come before this one.
         PlaceMinion(local(), Lane(wielder));
         PlaceMinion(local(), Lane(scene.local.hero[2]));
       },
       own, fury, 4, "triggered"},
      {"rakki's aspect: power for health", "Artifact_RakkisAspect", {"1", "2"}, [this] { wielder->SetHealth(20); }, own,
       [this] { return Health(wielder); }, -2, "triggered"},
      {"aegis: power, and no fury gain", "Artifact_ResplendentAegis", {"1"}, [this] { wielder->SetHeroFury(0); },
       [this] {
         TurnStarts(local());
         // The gain is attempted after the turn start and read back as 0, which shows that the
         // artifact blocks it; without this step an unchanged fury would prove nothing.
         wielder->SetHeroFury(wielder->HeroFury() + 2);
       },
       fury, 0, "triggered"},
      {"skaros chakram strikes the weakest enemy, the earlier on a tie", "Artifact_SkarosChakram", {"3"},
       [this] {
         // The second and third hero tie at 3, below the first at 7. The row measures the second
         // alone, so a strike on the third would show as 0 instead of -3.
         const int health[3] = {7, 3, 3};
         for (int i = 0; i < 3; ++i) {
           scene.enemy.hero[i]->SetHealth(health[i]);
           scene.enemy.hero[i]->SetArmor(0);
           scene.enemy.hero[i]->SetShield(0);
         }
       },
       own, [this] { return Health(scene.enemy.hero[1]); }, -3, "triggered"},
      {"standard of hope strengthens the side's minions", "Artifact_StandardofHope", {"1", "2"},
       [this] { PlaceMinion(local(), Lane(wielder)); }, own,
       [this] {
         // The minion is looked up again at each measurement, as the row is built before its
         // arrange step has placed one.
         auto* m = dynamic_cast<Minion*>(local()->Board->GetSummonByLane(Lane(wielder))->Character());
         // Without a minion both readings are 0, so the row fails on the missing change of 2
         // instead of dereferencing null.
         return m ? m->AttackDamage() : 0;
       },
       2, ""},
      {"stone fist: might for a deck of its size", "Artifact_StoneFist", {"1", deck}, nullptr, pregameThenOwn,
       has(EffectID::Might, wielder), 1, "triggered"},
      {"stone fist: nothing for another size", "Artifact_StoneFist", {"1", "99"},
       [this] { BaseStatusEffect::RemoveAllFromObject(wielder->ID()); }, pregameThenOwn,
       has(EffectID::Might, wielder), 0, ""},
      {"sunspire: immune", "Artifact_SunspireEmblem", {"1"},
       [this] { BaseStatusEffect::RemoveAllFromObject(wielder->ID()); }, own, has(EffectID::Immune, wielder), 1, ""},
      {"thief's pouch takes the facing enemy's shield", "Artifact_ThiefsPouch", {"5"}, [=] { facing->SetShield(3); },
       own, [=] { return facing->Shield(); }, -3, "triggered"},
      {"thief's pouch: nothing from an enemy without shield", "Artifact_ThiefsPouch", {"5"},
       [=] { facing->SetShield(0); }, own, shield, 0, ""},
      {"tribal bulwark: toughness", "Artifact_TribalBulwark", {"1"}, nullptr, own, has(EffectID::Toughness, wielder), 1,
       "triggered"},
  };
  // clang-format on
  Run(rows);
}

// The draw-cutting artifacts stack while they live and give the draws back, once, at their end;
// each gives power at its owner's turn start.
TEST_F(BlowTurnArtifactsTest, DrawCuttingArtifactsStackAndGiveTheirDrawsBack) {
  // Taken before anything is equipped, as the value both later checks are held against.
  const int draws = wielder->StartAbilityCards();
  auto gauntlet = Equip("Artifact_PredatorsGauntlet", {"1", "1"});
  auto tome = Equip("Artifact_TomeofMysteries", {"1", "2"});
  // The second parameters, 1 and 2, add up to the 3 draws cut.
  EXPECT_EQ(wielder->StartAbilityCards(), draws - 3);
  TurnStarts(local());
  // One power comes from each artifact, so the two add up on the same hero.
  EXPECT_EQ(Count(EffectID::Power, wielder), 2);
  EXPECT_EQ(Events(), "triggered") << "the tome does not flash";
  Unequip(gauntlet);
  Unequip(tome);
  // Checked only after both are gone: a cut given back twice would end above the starting value,
  // and one kept would end below it.
  EXPECT_EQ(wielder->StartAbilityCards(), draws);
}

}  // namespace
}  // namespace artifact_test
