// The turn-start, battle-start and movement family and the death and minion family of artifact
// scripts in a battle scene, one row per script and case; minions stand in summon slots as the
// board places them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_families_support.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/minion.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/status_applier_commands.h"
#include "engine/core/object.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace artifact_test {
namespace {

// Feeds turn starts, hero moves, minion spawns and deaths, and poison into a battle scene and
// checks how the artifact equipped on the wielder answers. Two of the tests fill a table and hand
// it to Run: a row gives the artifact and its parameters, an optional preparation, an action, a
// reading, the change expected in that reading, and the artifact events. The lambdas the rows
// share work on the same heroes and minions, so a row's preparation decides where its reading
// starts. The other three tests equip one artifact and follow it step by step.
class StartMinionArtifactsTest : public ArtifactFamiliesTest {
 protected:
  // Raises the move event directly instead of moving a hero on the board. The swap flag is derived
  // from whether a swapped hero is given; mover tells whether the moving hero made the move itself
  // or was displaced by it.
  void Moved(HeroVisual* moving, HeroVisual* swapped, bool mover) {
    EventHeroMoved e(moving, swapped, nullptr, nullptr, false, swapped != nullptr, mover);
    EventHeroMoved::Trigger(nullptr, e);
    Settle();
  }
  // The minion must already stand in its slot, since this only announces it. The caster is the
  // hero the summon is credited to.
  void Spawned(Minion* m, HeroVisual* caster) {
    EventMinionSpawned e(m, caster);
    EventMinionSpawned::Trigger(nullptr, e);
    Settle();
  }
};

// Expected numbers are changes, not totals: the girdle row starts at 10 health and expects 2, so
// the owner ends at 12. Rows that must do nothing sit beside the row that fires and differ in one
// condition, such as whose turn starts or who made the move.
TEST_F(StartMinionArtifactsTest, TurnStartAndMoveArtifactsActForTheirOwner) {
  auto own = [this] { TurnStarts(local()); };
  auto theirs = [this] { TurnStarts(enemy()); };
  // Starting from 10 leaves room below the maximum for the heals of 2 and 3 to show in full.
  auto wounded = [this] { wielder->SetHealth(10); };
  auto health = [this] { return Health(wielder); };
  auto shield = [this] { return wielder->Shield(); };
  auto thorns = [this] { return Count(EffectID::Thorns, wielder); };
  // The amulet's card count is taken from the wielder's real deck, so the rows hold for any deck
  // size. With 20 cards the parameters are 20, which is met and gives the shield, and 21, which is
  // not.
  const std::string deck = std::to_string(wielder->heroDeck->CardCount());
  const std::string deckPlusOne = std::to_string(wielder->heroDeck->CardCount() + 1);
  // The spear row needs an enemy standing opposite the wielder, so the test stops here if the lane
  // has no slot or the slot is empty; the slot is tested before it is dereferenced.
  BoardSlot* facingSlot = scene.enemy.area->GetHeroByLane(Lane(wielder));
  ASSERT_TRUE(facingSlot && facingSlot->Character());
  ICharacter* facing = facingSlot->Character();
  HeroVisual* ally = scene.local.hero[1];
  // clang-format off
  const std::vector<Row> rows = {
      {"girdle heals at the owner's turn start", "Artifact_HeavyGirdle", {"2"}, wounded, own, health, 2, ""},
      {"girdle ignores the enemy's", "Artifact_HeavyGirdle", {"2"}, wounded, theirs, health, 0, ""},
      {"paragon of fortitude gives resilience", "Artifact_ParagonofFortitude", {"1"}, nullptr, own,
       [this] { return Stacks(EffectID::Resilience, wielder); }, 1, ""},
      {"amulet shields a deck of its size", "Artifact_ShimmeringAmulet", {deck, "3"}, nullptr, own, shield, 3, ""},
      {"amulet: one card short, nothing", "Artifact_ShimmeringAmulet", {deckPlusOne, "3"}, nullptr, own, shield, 0,
       ""},
      {"claw heals nobody without a minion in the lane", "Artifact_ClawofMaldorn", {"3"}, wounded, own, health, 0, ""},
      {"claw heals with the owner's minion in its lane", "Artifact_ClawofMaldorn", {"3"},
       [=, this] {
         // The minion is placed during preparation so that it is already in the lane when the turn
         // start is raised.
         wounded();
         PlaceMinion(local(), Lane(wielder));
       },
       own, health, 3, "triggered"},
      {"combat staff gives might", "Artifact_CombatStaff", {"1"}, nullptr, own,
       [this] { return Count(EffectID::Might, wielder); }, 1, "triggered"},
      {"spear burns the living enemy hero facing the owner", "Artifact_HellfireSpear", {"2"}, nullptr, own,
       [=, this] { return Stacks(EffectID::Burn, facing); }, 1, "triggered"},
      {"defender's mark does nothing", "Artifact_DefendersMark", {}, wounded, own, health, 0, ""},
      {"sabaton: thorns for the owner's own move", "Artifact_FlameguardSabaton", {"2"}, nullptr,
       [this] { Moved(wielder, nullptr, true); }, thorns, 2, "triggered"},
      {"sabaton: and once for a swap an ally made", "Artifact_FlameguardSabaton", {"2"}, nullptr,
       [=, this] {
         // One swap raises two events, one for each hero, and only the ally is the mover. The
         // wielder appears in both, yet the row expects 2 thorns and one trigger; counting both
         // events would give 4 and two.
         Moved(ally, wielder, true);
         Moved(wielder, ally, false);
       },
       thorns, 2, "triggered"},
      {"sabaton: nothing when pushed", "Artifact_FlameguardSabaton", {"2"}, nullptr,
       [this] { Moved(wielder, nullptr, false); }, thorns, 0, ""},
  };
  // clang-format on
  Run(rows);
}

// Every damage over time put on the owner, new or stacked onto, loses the robes' amount.
TEST_F(StartMinionArtifactsTest, ApprenticeRobesShrinkEveryDamageOverTimeOnTheOwner) {
  Equip("Artifact_ApprenticeRobes", {"2"});
  auto poison = [this](int stacks) {
    std::make_shared<ApplyPoisonCommand>(wielder->ID(), foe->ID(), stacks, 3, nullptr, false)->AddToQueue();
    Settle();
    // Returns the running total on the wielder, so the second application reads 2 although it
    // lowered the stacks by 1.
    return Count(EffectID::Poison, wielder);
  };
  EXPECT_EQ(poison(5), 3);
  EXPECT_EQ(poison(1), 2) << "3 + 1 - 2";
  EXPECT_EQ(Events(), "triggered triggered");
  // Without this the last poison would stack onto the 2 already there and read 2 + 1 - 2 = 1, and
  // the case of a new effect reduced below one stack would not be reached.
  BaseStatusEffect::RemoveAllFromObject(wielder->ID());
  Settle();
  EXPECT_EQ(poison(1), 0) << "a new one of 1 ends at once";
}

TEST_F(StartMinionArtifactsTest, MinionArtifactsActOnTheOwnersSummonsAndDeaths) {
  // Shared by reference between the actions and the readings below. Preparations set it back to
  // null so that the reading before the summon is 0 and not that of an earlier row's minion.
  Minion* spawned = nullptr;
  auto spawn = [&] {
    spawned = PlaceMinion(local(), Lane(wielder));
    Spawned(spawned, wielder);
  };
  // Packs two values into one number: attack times 100 plus the flat health bonus. The horn's 1
  // and 2 read 102, the dragonheart's 2 and 5 read 205. This works while the placed minion has no
  // attack of its own and the bonus stays below 100.
  auto attackAndHealth = [&] { return spawned ? spawned->AttackDamage() * 100 + spawned->Effects->HealthFlat() : 0; };
  auto shield = [this] { return wielder->Shield(); };
  auto dies = [this](Player* side, int lane) {
    // Captures side and lane by value, because the returned action runs after the call that made
    // it has ended.
    return [=, this] {
      Minion* m = PlaceMinion(side, lane);
      EventSummonDied e(m, 0);
      EventSummonDied::Trigger(nullptr, e);
      Settle();
    };
  };
  const int lane = Lane(wielder);
  const int otherLane = Lane(scene.local.hero[2]);
  // clang-format off
  const std::vector<Row> rows = {
      {"trophy: an enemy minion dying in the owner's lane", "Artifact_BeastslayersTrophy", {"2"}, nullptr,
       dies(enemy(), lane), shield, 2, ""},
      {"trophy: the owner side's own too", "Artifact_BeastslayersTrophy", {"2"}, nullptr, dies(local(), lane), shield,
       2, ""},
      {"trophy: not in another lane", "Artifact_BeastslayersTrophy", {"2"}, nullptr, dies(enemy(), otherLane),
       shield, 0, ""},
      {"horn: more attack and health for the owner's summon", "Artifact_CommandersHorn", {"1", "2"},
       [&] { spawned = nullptr; }, spawn, attackAndHealth, 102, "triggered"},
      {"horn ignores an ally's summon", "Artifact_CommandersHorn", {"1", "2"}, [&] { spawned = nullptr; },
       [&] {
         // Storing the ally's minion matters: the reading then looks at a real minion without
         // bonuses, not at the 0 returned for null.
         spawned = PlaceMinion(local(), otherLane);
         Spawned(spawned, scene.local.hero[2]);
       },
       attackAndHealth, 0, ""},
      {"dragonheart: stronger summon", "Artifact_Dragonheart", {"2", "5", "3"}, [&] { spawned = nullptr; }, spawn,
       attackAndHealth, 205, "triggered"},
      {"dragonheart: the owner pays health", "Artifact_Dragonheart", {"2", "5", "3"}, nullptr, spawn,
       [this] { return Health(wielder); }, -3, "triggered"},
      {"foul familiar marks the summon to expire", "Artifact_FoulFamiliar", {}, [&] { spawned = nullptr; }, spawn,
       [&] { return spawned && spawned->Effects->Has(MinionEffects::Expire) ? 1 : 0; }, 1, ""},
      {"dark ephigy fires the summon's death effects", "Artifact_DarkEphigy", {}, nullptr, spawn, [] { return 0; }, 0,
       "triggered"},
  };
  // clang-format on
  Run(rows);
}

// The infusion heals the fallen owner's neighbours to full and cleanses them, once.
TEST_F(StartMinionArtifactsTest, InfusionScrollRestoresTheOwnersNeighboursWhenItFalls) {
  HeroVisual* ally = scene.local.hero[1];
  Equip("Artifact_InfusionScroll");
  auto fall = [this] {
    EventHeroDied e(wielder, foe->ID(), EventHeroDied::Death::Killed);
    EventHeroDied::Trigger(wielder, e);
    Settle();
  };
  ally->SetHealth(5);
  std::make_shared<ApplyPoisonCommand>(ally->ID(), foe->ID(), 2, 2, nullptr, false)->AddToQueue();
  Settle();
  fall();
  EXPECT_EQ(ally->Health(), ally->MaxHealth());
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Poison, ally->ID()));
  // Lowered again so that a second heal would be visible; at full health the check could not tell
  // one use from two.
  ally->SetHealth(5);
  fall();
  EXPECT_EQ(ally->Health(), 5) << "once in the script's life";
}

// The demonic scroll cannot be made without its card id, and says why.
TEST_F(StartMinionArtifactsTest, DemonicScrollWithoutItsCardIDIsNotMadeAndSaysWhy) {
  auto scroll = Equip("Artifact_DemonicScroll");
  // Equip hands back the record even though no script came of it, so the holder is asked for the
  // script by that record.
  EXPECT_EQ(wielder->GetComponent<HeroArtifacts>()->ScriptOf(scroll.get()), nullptr);
  EXPECT_EQ(Errors("Script not found! - Artifact_DemonicScroll"), 1);
  EXPECT_EQ(Errors("needs the summon's card id"), 1);
}

}  // namespace
}  // namespace artifact_test
