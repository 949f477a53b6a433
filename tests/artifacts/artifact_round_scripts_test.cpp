// The stack, turn and board families of artifact scripts in a battle scene: statuses gained or
// laid by the owner, its turn starts and ends, its moves, summons and the deaths around it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_families_support.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "board/hero_visual.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/resilience_effects.h"
#include "effects/statuses/spirit_faith.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace artifact_test {
namespace {

// Fixture for the tests below, which share a pattern: equip one artifact on `wielder`, raise a
// battle event or queue a status command by hand, let the scene settle, then read the owner's
// numbers and the log of artifact events. The helpers raise just the events the scripts listen
// for, so no full match has to be played.
class RoundArtifactsTest : public ArtifactFamiliesTest {
 protected:
  // Raises the event alone and shifts nobody, so lanes read earlier stay valid. The swap flag
  // follows from `swapped`: null means a plain move. `mover` false stands for a hero that was
  // moved without doing it itself, as in the "pushed" row.
  void Moved(HeroVisual* moving, HeroVisual* swapped, bool mover) {
    EventHeroMoved e(moving, swapped, nullptr, nullptr, false, swapped != nullptr, mover);
    EventHeroMoved::Trigger(nullptr, e);
    Settle();
  }
  // Puts a minion in the owner's lane and announces it as the owner's summon. It settles before
  // returning, so the caller reads the minion with the artifact's changes already on it.
  Minion* Spawn() {
    Minion* m = PlaceMinion(local(), Lane(wielder));
    EventMinionSpawned e(m, wielder);
    EventMinionSpawned::Trigger(nullptr, e);
    Settle();
    return m;
  }
  // The target comes first and the caster second; swapping them turns "laid by the owner" into
  // "laid on the owner", which is what the two warden hood rows tell apart. The command is only
  // queued, so Settle has to run before anything is measured.
  void Poison(int targetID, int casterID, int stacks) {
    std::make_shared<ApplyPoisonCommand>(targetID, casterID, stacks, 3, nullptr, false)->AddToQueue();
    Settle();
  }
};

// A row holds its label, the script class, the parameters, a preparation, the action, a reading,
// the expected change in that reading and the expected artifact events. The number is a change and
// not a total: a heal from 10 to 16 is written as 6. An empty event string means the artifact must
// stay silent.
TEST_F(RoundArtifactsTest, StackArtifactsCountTheStacksTheOwnerGainsOrLays) {
  auto health = [this] { return Health(wielder); };
  auto wounded = [this] { wielder->SetHealth(10); };
  auto shield = [this] { return wielder->Shield(); };
  auto toughness = [this](int stacks) {
    // Captures `stacks` by value, because the returned action runs later, inside Run, when the
    // parameter of the outer lambda no longer exists.
    return [=, this] {
      std::make_shared<ApplyToughnessCommand>(wielder, wielder, stacks, 3, nullptr)->AddToQueue();
      Settle();
    };
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"cuirass: 3 new toughness heal 6", "Artifact_BlackCuirass", {"2"},
       [=, this] {
         // Health goes down to 10 to leave room for the heal, and old statuses are cleared so the
         // 3 stacks are all new: 3 stacks times 2 is 6. The next row skips the clearing on
         // purpose: toughness already there must not count again, so 2 more stacks heal 4.
         wounded();
         BaseStatusEffect::RemoveAllFromObject(wielder->ID());
       },
       toughness(3), health, 6, "triggered"},
      {"cuirass: 2 more heal 4", "Artifact_BlackCuirass", {"2"}, wounded, toughness(2), health, 4, "triggered"},
      {"warden hood: shield for poison the owner lays", "Artifact_WardenHood", {}, [this] { wielder->SetShield(0); },
       [this] { Poison(foe->ID(), wielder->ID(), 2); }, [this] { return wielder->Shield() > 0 ? 1 : 0; }, 1, "triggered"},
      {"warden hood: nothing for poison laid on the owner", "Artifact_WardenHood", {},
       [this] { wielder->SetShield(0); }, [this] { Poison(wielder->ID(), foe->ID(), 2); }, shield, 0, ""},
      {"souldrinker heals for weakness the owner lays, the flash after", "Artifact_Souldrinker", {"1"}, wounded,
       [this] {
         // The target is a hero of the owner's own side, so the heal depends on who laid the
         // weakness and not on whom it landed. 2 stacks at 1 health each give 2.
         std::make_shared<ApplyWeakCommand>(scene.local.hero[1]->ID(), wielder->ID(), 2, 2, nullptr, false)
             ->AddToQueue();
         Settle();
       },
       health, 2, "triggered"},
      {"magic mantle: resilience for a drop of overload", "Artifact_MagicMantle", {},
       [this] { BaseStatusEffect::RemoveAllFromObject(wielder->ID()); },
       [this] {
         // A negative amount is a drop; its size becomes the stacks, so -3 gives 3 resilience. The
         // row below sends +2 and expects neither stacks nor a flash.
         EventOverloadAmountChanged e(wielder->ID(), wielder->ID(), -3);
         EventOverloadAmountChanged::Trigger(nullptr, e);
         Settle();
       },
       [this] { return Count(EffectID::Resilience, wielder); }, 3, "triggered"},
      {"magic mantle: nothing for a rise", "Artifact_MagicMantle", {},
       [this] { BaseStatusEffect::RemoveAllFromObject(wielder->ID()); },
       [this] {
         EventOverloadAmountChanged e(wielder->ID(), wielder->ID(), 2);
         EventOverloadAmountChanged::Trigger(nullptr, e);
         Settle();
       },
       [this] { return Count(EffectID::Resilience, wielder); }, 0, ""},
  };
  // clang-format on
  Run(rows);
}

// While the owner's combo runs its toughness percent is raised once, however many combo cards
// land; the combo closing, or the artifact ending, takes it back.
TEST_F(RoundArtifactsTest, WintersHeartRaisesToughnessOnceWhileTheComboRuns) {
  HeroStatus* s = wielder->Effects();
  // Read before equipping, so each later check measures the artifact's share alone.
  const float base = s->ToughnessPercent();
  auto heart = Equip("Artifact_WintersHeart", {"20"});
  // Two landings in one combo: a bonus that stacked would show 0.4 here instead of the 0.2 that
  // "20" percent stands for.
  for (int i = 0; i < 2; ++i) {
    EventComboLanded e(wielder);
    EventComboLanded::Trigger(nullptr, e);
  }
  EXPECT_NEAR(s->ToughnessPercent(), base + 0.2f, 1e-5);
  EventComboClosed closed(wielder, ComboType::None);
  EventComboClosed::Trigger(nullptr, closed);
  EXPECT_NEAR(s->ToughnessPercent(), base, 1e-5);
  // Opens a combo again and leaves it open, so that the unequip itself has to take the bonus back,
  // with no closing event to do it.
  EventComboLanded again(wielder);
  EventComboLanded::Trigger(nullptr, again);
  Unequip(heart);
  EXPECT_NEAR(s->ToughnessPercent(), base, 1e-5);
}

TEST_F(RoundArtifactsTest, TurnArtifactsActAtTheOwnersTurnStartAndEnd) {
  auto own = [this] { TurnStarts(local()); };
  auto ownEnd = [this] { TurnEnds(local()); };
  auto health = [this] { return Health(wielder); };
  auto clean = [this] { BaseStatusEffect::RemoveAllFromObject(wielder->ID()); };
  auto enemyWeak = [this] {
    int n = 0;
    // Adds up the whole enemy side: one stack on each of three heroes reads as 3, matching the
    // three flashes expected in the nether orb row.
    for (HeroVisual* h : scene.enemy.hero) n += Stacks(EffectID::Weak, h);
    return n;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"paladin armour: 12 shield heal 4", "Artifact_PaladinArmor", {"2", "5"},
       [this] {
         // Only full steps of shield count: 12 shield over a step of 5 is 2 steps, at 2 health
         // each a heal of 4. With 4 shield no step is filled, so the next row expects 0 and no
         // flash.
         wielder->SetHealth(10);
         wielder->SetShield(12);
       },
       ownEnd, health, 4, "triggered"},
      {"paladin armour: 4 shield heal nothing", "Artifact_PaladinArmor", {"2", "5"},
       [this] {
         wielder->SetHealth(10);
         wielder->SetShield(4);
       },
       ownEnd, health, 0, ""},
      {"paladin armour: a step of 0 never heals", "Artifact_PaladinArmor", {"2", "0"},
       [this] {
         wielder->SetHealth(10);
         wielder->SetShield(12);
       },
       ownEnd, health, 0, ""},
      {"berseker's helm: power and vulnerability", "Artifact_BersekersHelm", {"1", "1"}, clean, own,
       [this] { return Stacks(EffectID::Power, wielder) + Stacks(EffectID::Vulnerable, wielder); }, 2, "triggered"},
      {"blackblood vial: shield and weakness", "Artifact_BlackbloodVial", {"4", "1"},
       [=, this] {
         // Both parts of the reading start from zero, so the expected 5 is 4 shield plus 1
         // weakness.
         clean();
         wielder->SetShield(0);
       },
       own, [this] { return wielder->Shield() + Stacks(EffectID::Weak, wielder); }, 5, "triggered"},
      {"molten glaive: might for health", "Artifact_MoltenGlaive", {"1", "2"}, [this] { wielder->SetHealth(20); }, own,
       health, -2, "triggered"},
      {"nether orb weakens every enemy hero, a flash each", "Artifact_NetherOrb", {"1"}, nullptr, own, enemyWeak, 3,
       "triggered triggered triggered"},
      {"sandwalker: a heal below the threshold", "Artifact_SandwalkerTunic", {"10", "3"},
       [this] { wielder->SetHealth(9); }, own, health, 3, ""},
      {"sandwalker: not at it", "Artifact_SandwalkerTunic", {"10", "3"}, [this] { wielder->SetHealth(10); }, own,
       health, 0, ""},
      {"ironbark: a heal per resilience stack", "Artifact_IronbarkBulwark", {"1"},
       [=, this] {
         // Clearing comes first so that exactly 2 stacks are present, and Settle puts them on
         // before the turn ends. They are part of the preparation; only the heal of 2 times 1 is
         // measured.
         clean();
         wielder->SetHealth(10);
         std::make_shared<ApplyResilienceCommannd>(wielder, wielder, 2, 3, nullptr)->AddToQueue();
         Settle();
       },
       ownEnd, health, 2, "triggered"},
      {"ironbark: nothing without resilience", "Artifact_IronbarkBulwark", {"1"},
       [=, this] {
         clean();
         wielder->SetHealth(10);
       },
       ownEnd, health, 0, ""},
      {"moonstone: a shield per spirit stack", "Artifact_MoonstoneChoker", {"2"},
       [=, this] {
         // Same order as for ironbark: clear, then lay 2 spirit stacks, worth 2 shield each, for
         // 4. The shield arrives without an artifact event, hence the empty string.
         clean();
         wielder->SetShield(0);
         std::make_shared<ApplySpiritCommand>(wielder, wielder, 2, 2, nullptr)->AddToQueue();
         Settle();
       },
       ownEnd, [this] { return wielder->Shield(); }, 4, ""},
      {"nothing on the other side's turn", "Artifact_SandwalkerTunic", {"10", "3"}, [this] { wielder->SetHealth(5); },
       [this] { TurnStarts(enemy()); }, health, 0, ""},
  };
  // clang-format on
  Run(rows);
}

TEST_F(RoundArtifactsTest, BoardArtifactsAnswerMovesSummonsAndDeaths) {
  HeroVisual* ally = scene.local.hero[1];
  auto hand = [this] { return HandSize(); };
  auto fury = [this] { return wielder->HeroFury(); };
  auto noFury = [this] {
    // A fixed maximum and an empty pool make the gain independent of the fury the scene started
    // with.
    wielder->MaxFury = 10;
    wielder->SetHeroFury(0);
  };
  // Shared by the summon rows through reference captures, so it has to outlive Run. It is null
  // until a summon row acts, and the war trophy reading returns 0 for null.
  Minion* spawned = nullptr;
  auto spawn = [&, this] { spawned = Spawn(); };
  // Places a fresh enemy minion when the action runs and reports it dead with 0 as the killer,
  // where the dagger row passes the owner's ID. The renegade armour therefore has to heal by lane
  // alone, whoever made the kill.
  auto laneDeath = [this](int lane) {
    return [=, this] {
      EventSummonDied e(PlaceMinion(enemy(), lane), 0);
      EventSummonDied::Trigger(nullptr, e);
      Settle();
    };
  };
  const int otherLane = Lane(scene.local.hero[2]);
  // clang-format off
  const std::vector<Row> rows = {
      {"fencing boots: a card for a move, once a turn", "Artifact_FencingBoots", {"0", "1"}, nullptr,
       [=, this] {
         // The second move must do nothing: one card, and a single "triggered used" pair in the
         // log.
         Moved(wielder, nullptr, true);
         Moved(wielder, nullptr, true);
       },
       hand, 1, "triggered used"},
      {"woolen boots: fury for a swap an ally made", "Artifact_WoolenBoots", {"1", "2"}, noFury,
       [=, this] { Moved(ally, wielder, true); }, fury, 1, "triggered"},
      {"woolen boots: nothing when pushed", "Artifact_WoolenBoots", {"1", "2"}, noFury,
       [this] { Moved(wielder, nullptr, false); }, fury, 0, ""},
      {"nomad's boots: might for every move", "Artifact_NomadsBoots", {"1"}, nullptr,
       [=, this] {
         Moved(wielder, nullptr, true);
         Moved(wielder, nullptr, true);
       },
       [this] { return Count(EffectID::Might, wielder); }, 2, "triggered triggered"},
      {"war trophy strengthens the summon", "Artifact_WarTrophy", {"1", "1"}, [&] { spawned = nullptr; }, spawn,
       [&] { return spawned ? spawned->AttackDamage() * 100 + spawned->Effects->HealthFlat() : 0; }, 101,
       "triggered"},
      {"juggernaut's buckle: armour worth the summon's health", "Artifact_JuggernautsBuckle", {},
       [this] { wielder->SetArmor(0); },
       [&, this] {
         // Spawn() would not do here, since the flat health of 4 must be set before the event is
         // raised for the armour to be worth 4.
         spawned = PlaceMinion(local(), Lane(wielder));
         spawned->Effects->SetHealthFlat(4);
         EventMinionSpawned e(spawned, wielder);
         EventMinionSpawned::Trigger(nullptr, e);
         Settle();
       },
       [this] { return wielder->Armor(); }, 4, "triggered"},
      {"horn of syrus flashes for every summon", "Artifact_HornOfSyrus", {"1"}, nullptr, spawn, [] { return 0; }, 0,
       "triggered"},
      {"renegade armour: a heal for a minion dying in the lane", "Artifact_RenegadeArmor", {"2"},
       [this] { wielder->SetHealth(10); }, laneDeath(Lane(wielder)), [this] { return Health(wielder); }, 2,
       "triggered"},
      {"renegade armour: not in another lane", "Artifact_RenegadeArmor", {"2"}, [this] { wielder->SetHealth(10); },
       laneDeath(otherLane), [this] { return Health(wielder); }, 0, ""},
      {"ceremonial dagger draws for a minion kill", "Artifact_CeremonialDagger", {}, nullptr,
       [this] {
         EventSummonDied e(PlaceMinion(enemy(), Lane(wielder)), wielder->ID());
         EventSummonDied::Trigger(nullptr, e);
         Settle();
       },
       hand, 1, ""},
  };
  // clang-format on
  Run(rows);
}

// Power at each turn start of the owner unless it moved or was swapped since the one before.
TEST_F(RoundArtifactsTest, WindsplitterGivesPowerForATurnWithoutAMove) {
  Equip("Artifact_Windsplitter", {"1"});
  TurnStarts(local());
  // The log keeps growing through the test, so the later check repeats these two entries before
  // its own.
  EXPECT_EQ(Events(), "triggered reset");
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Power, wielder->ID()));
  // Takes away the power of the first turn; otherwise it could still be there and spoil the final
  // check that none was given.
  BaseStatusEffect::RemoveAllFromObject(wielder->ID());
  Settle();
  // The ally is the one moving and the owner only the swapped hero. This logs "used", and the next
  // turn start then adds just "reset".
  Moved(scene.local.hero[1], wielder, false);
  TurnStarts(local());
  EXPECT_EQ(Events(), "triggered reset used reset") << "being swapped counts as moving";
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Power, wielder->ID()));
}

// The warrior's fate shortens the respawn once, at the first death, and gives it back at its end.
TEST_F(RoundArtifactsTest, WarriorsFateShortensTheRespawnOnceAndGivesItBack) {
  HeroStatus* s = wielder->Effects();
  const float base = s->RespawnReductionPercent;
  auto fate = Equip("Artifact_WarriorsFate", {"30"});
  // A second death must add nothing: the reduction stays at 0.3 above the base, not 0.6.
  for (int i = 0; i < 2; ++i) {
    EventHeroDied e(wielder, foe->ID(), EventHeroDied::Death::Killed);
    EventHeroDied::Trigger(wielder, e);
  }
  EXPECT_NEAR(s->RespawnReductionPercent, base + 0.3f, 1e-6);
  Unequip(fate);
  EXPECT_NEAR(s->RespawnReductionPercent, base, 1e-6);
}

// The trident leaves a new minion 1 maximum health and twice its attack.
TEST_F(RoundArtifactsTest, GladiatorsTridentTradesHealthForAttack) {
  Equip("Artifact_GladiatorsTrident");
  Minion* m = PlaceMinion(local(), Lane(wielder));
  // Health and attack are raised first so that both rules show: a maximum of 5 has to fall to 1,
  // and doubling an attack of 0 would prove nothing.
  m->Effects->SetHealthFlat(5);
  m->SetHealth(5);
  m->ChangeAttackDamage(3);
  // Has to be read before the event, which changes the attack. The checks follow the trigger
  // without Settle, so the script must act during the event itself.
  const int attack = m->AttackDamage();
  EventMinionSpawned e(m, wielder);
  EventMinionSpawned::Trigger(nullptr, e);
  EXPECT_EQ(m->MaxHealth(), 1);
  EXPECT_EQ(m->AttackDamage(), 2 * attack);
}

}  // namespace
}  // namespace artifact_test
