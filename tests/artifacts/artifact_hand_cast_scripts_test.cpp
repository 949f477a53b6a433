// The hand and cast families of artifact scripts in a battle scene: one row per script and case,
// the artifact equipped on the first hero through its holder, the trigger raised as the battle
// raises it, what changed read off the board once the queue has run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_families_support.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/hero_artifacts.h"
#include "board/hero_visual.h"
#include "commands/status_applier_commands.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "status/base_status_effect.h"

namespace artifact_test {
namespace {

// Adds readings and triggers that the rows below are built from. A row gives a name, the class,
// its parameters, a setup, a trigger, a reading, the expected change in that reading and the
// expected events. The number is a difference: a wielder set to 10 health and healed to 12 counts
// as 2.
class HandCastArtifactsTest : public ArtifactFamiliesTest {
 protected:
  int HandCards() const { return static_cast<int>(wielder->heroCards.size()); }
  // Summed over the enemy row, so one number shows how many slots were struck. The grenade
  // launcher with 1 damage gives -2 when aimed at the first slot, which has one neighbour, and -3
  // when aimed at the second.
  int EnemyHealth() const {
    int sum = 0;
    for (HeroVisual* h : scene.enemy.hero) sum += h->Health();
    return sum;
  }
  // Also a sum over the row: Artifact_IlasSpellbook with parameter 1 and a cast of 2 AP puts 2
  // Weak on each of three heroes, which reads as 6.
  int EnemyCount(EffectID id) const {
    int sum = 0;
    for (HeroVisual* h : scene.enemy.hero) sum += Count(id, h);
    return sum;
  }
  // Armor and shield would absorb part of a strike; with both at 0 the loss of health equals the
  // damage dealt.
  void BareEnemies() {
    for (HeroVisual* h : scene.enemy.hero) {
      h->SetArmor(0);
      h->SetShield(0);
    }
  }
  // A card of the wielder's whose record is changed first.
  template <class F>
  std::shared_ptr<CardLogic> CardWith(F change, RangeType range = RangeType::Melee, ComboType school = ComboType::None,
                                      int ultimateCost = 0, int apCost = 2) {
    // The change is written to the card's own record once the card is built, so it is in place
    // before any artifact gets to see the card.
    auto card = Card(range, school, ultimateCost, apCost);
    change(*card->CardAsset);
    return card;
  }
  // Mind the order of the costs: here the AP cost comes before the ultimate cost, while Card takes
  // the ultimate cost first. PlayedBy(ComboType::None, foe, 2, 3) is therefore a 2 AP card with an
  // ultimate cost of 3.
  void PlayedBy(ComboType school, ICharacter* target, int apCost = 2, int ultimateCost = 0) {
    Played(Card(RangeType::Melee, school, ultimateCost, apCost).get(), wielder, target);
  }
};

TEST_F(HandCastArtifactsTest, HandArtifactsChangeCardsInHandAndDrawAfterCasts) {
  auto hand = [this] { return HandSize(); };
  auto health = [this] { return Health(wielder); };
  // Lowered health leaves room for a heal to show; at full health the reading couldn't rise.
  auto wounded = [this] { wielder->SetHealth(10); };
  // Returns a trigger to be run later, so the range, school and cost are captured by value; they
  // would be gone by the time the row runs. Where a row needs two casts, the trigger is called on
  // the spot with a second pair of brackets.
  auto cast = [this](RangeType range, ComboType school = ComboType::None, int ultimateCost = 0) {
    return [=, this] { AbilityEnded(Card(range, school, ultimateCost).get()); };
  };
  // Shared by several rows and declared before them, because the hand stores bare pointers and the
  // readings look at the card after the trigger has finished.
  std::shared_ptr<CardLogic> retained;
  // Counts the copies by their card type and not by the size of the hand, so an ordinary card in
  // the hand wouldn't be taken for an echo. Empty places in the hand are skipped.
  auto expended = [this] {
    int n = 0;
    for (CardLogic* c : wielder->heroCards) n += c && c->CardAsset->Type == CardType::Expend ? 1 : 0;
    return n;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"adept vestment cheapens a retained card at the owner's turn end", "Artifact_AdeptVestment", {"1"},
       [&] {
         // The retained card costs 3 and drops to 2 by the parameter 1. The reading is negated,
         // going from -3 to -2, so the cheaper card shows as a change of 1.
         retained = CardWith([](CardAsset& a) { a.Retain = true; }, RangeType::Melee, ComboType::None, 0, 3);
         wielder->heroCards = {Card(RangeType::Melee).get(), retained.get()};
       },
       [this] { TurnEnds(local()); }, [&] { return -retained->CurrentAPCost(); }, 1, "triggered"},
      {"adept vestment flashes without a retained card", "Artifact_AdeptVestment", {"1"},
       [this] { wielder->heroCards.clear(); }, [this] { TurnEnds(local()); }, [] { return 0; }, 0, "triggered"},
      {"brass knuckles add hits to a multi-hit card", "Artifact_BrassKnuckles", {"2"}, nullptr,
       [&] {
         // Three hits make this a multi-hit card. It is created in the trigger, so the reading
         // before it still looks at the vestment's card from an earlier row, which has no bonus
         // hits.
         retained = CardWith([](CardAsset& a) { a.TotalHits = 3; });
         AddedToHand(retained.get(), true);
       },
       [&] { return retained ? retained->HitBonusAmount : 0; }, 2, "triggered"},
      {"brass knuckles leave a single hit alone", "Artifact_BrassKnuckles", {"2"}, [&] { retained = nullptr; },
       [&] {
         // The setup has dropped the card of the row above. Its bonus of 2 would otherwise be the
         // starting value, and this row would come out as -2 and not 0.
         retained = Card(RangeType::Melee);
         AddedToHand(retained.get(), true);
       },
       [&] { return retained ? retained->HitBonusAmount : 0; }, 0, ""},
      {"animated cape heals for an extra draw", "Artifact_AnimatedCape", {"2"}, wounded,
       [this] { AddedToHand(Card(RangeType::Melee).get(), false); }, health, 2, ""},
      {"animated cape ignores the turn's draws", "Artifact_AnimatedCape", {"2"}, wounded,
       [this] { AddedToHand(Card(RangeType::Melee).get(), true); }, health, 0, ""},
      {"deadly repeater echoes the first cast of a turn as an expendable copy", "Artifact_DeadlyRepeater", {},
       [this] { wielder->heroCards.clear(); },
       [=] {
         // Two casts with one echo expected: the second cast, ranged this time, finds the turn's
         // copy already made.
         cast(RangeType::Melee)();
         cast(RangeType::Ranged)();
       },
       expended, 1, ""},
      {"deadly repeater ignores an ultimate", "Artifact_DeadlyRepeater", {}, [this] { wielder->heroCards.clear(); },
       cast(RangeType::Melee, ComboType::None, 3), expended, 0, ""},
      {"shortsword draws for a cast that is not ranged, once a turn", "Artifact_Shortsword", {}, nullptr,
       [=] {
         // The second cast of the same turn must draw nothing. The "used" event after "triggered"
         // marks the artifact as spent.
         cast(RangeType::Melee)();
         cast(RangeType::Melee)();
       },
       hand, 1, "triggered used"},
      {"shortsword ignores a ranged cast", "Artifact_Shortsword", {}, nullptr, cast(RangeType::Ranged), hand, 0, ""},
      {"ammo crate draws for a cast that left the hand empty", "Artifact_AmmoCrate", {},
       [this] { wielder->heroCards.clear(); }, cast(RangeType::Ranged), hand, 1, "triggered used"},
      {"ammo crate waits while a card is left", "Artifact_AmmoCrate", {},
       [this] { wielder->heroCards.assign(1, Card(RangeType::Melee).get()); }, cast(RangeType::Ranged), hand, 0, ""},
      {"big game net draws for a minion card", "Artifact_BigGameNet", {}, nullptr,
       [this] { AbilityEnded(CardWith([](CardAsset& a) { a.IsMinion = true; }).get()); }, hand, 1, "triggered"},
      {"big game net ignores other cards", "Artifact_BigGameNet", {}, nullptr, cast(RangeType::Melee), hand, 0, ""},
      {"eye of thargar draws for Void and Elemental plays up to its limit", "Artifact_EyeofThargar", {"0", "2"},
       nullptr,
       [this] {
         // The limit is the second parameter, 2. The first two plays draw, the second of them also
         // raising "used", and the third matches by school but comes too late.
         PlayedBy(ComboType::Void, foe);
         PlayedBy(ComboType::Elemental, foe);
         PlayedBy(ComboType::Void, foe);
       },
       hand, 2, "triggered triggered used"},
      {"eye of thargar ignores a Nature play", "Artifact_EyeofThargar", {"0", "2"}, nullptr,
       [this] { PlayedBy(ComboType::Nature, foe); }, hand, 0, ""},
      {"eternal lantern adds fury for an ultimate", "Artifact_EternalLantern", {"1"},
       [this] { wielder->SetHeroFury(0); }, cast(RangeType::Melee, ComboType::None, 3),
       [this] { return wielder->HeroFury(); }, 1, "triggered"},
      {"eternal lantern ignores other casts", "Artifact_EternalLantern", {"1"}, [this] { wielder->SetHeroFury(0); },
       cast(RangeType::Melee), [this] { return wielder->HeroFury(); }, 0, ""},
  };
  // clang-format on
  Run(rows);
  // The hand's bare pointers may still name cards that go away with this test's locals, so they
  // are dropped first.
  wielder->heroCards.clear();
}

// The chakram's own active card costs one step less each further time it enters the hand.
TEST_F(HandCastArtifactsTest, ArcaneChakramCheapensItsActiveCardEachTimeItIsDrawnAgain) {
  auto active = std::make_shared<CardAsset>();
  active->ID = active->name = "Chakram throw";
  active->APCost = 3;
  // Built by hand and not through Equip, because the active card has to be attached to the
  // artifact before it is activated.
  auto chakram = ScriptArtifact("Artifact_ArcaneChakram", {"1"});
  chakram->ActiveCard = active;
  wielder->GetComponent<HeroArtifacts>()->Activate(chakram);
  std::vector<int> costs;
  for (int i = 0; i < 5; ++i) {
    // Each pass makes a new card from the same record, so the discount follows the record and not
    // a single card: a fresh copy arrives at the price its number of earlier draws has earned.
    auto card = CardLogic::Create(active, local(), wielder);
    AddedToHand(card.get(), true);
    costs.push_back(card->CurrentAPCost());
  }
  // The first draw pays the full 3, then each further one costs 1 less. The fifth would come to -1
  // and is held at 0.
  EXPECT_EQ(costs, (std::vector<int>{3, 2, 1, 0, 0}));
  auto other = Card(RangeType::Melee, ComboType::None, 0, 3);
  AddedToHand(other.get(), true);
  // By now the discount has reached its full depth, yet a card from another record keeps its cost
  // of 3.
  EXPECT_EQ(other->CurrentAPCost(), 3);
}

// Half a second after a cast that left the owner's hand empty the breastplate shields it, once a
// turn, and only while the party's turn runs.
TEST_F(HandCastArtifactsTest, GloriousBreastplateShieldsAnEmptyHandOnThePartysTurn) {
  // Answers for the battle whose turn it is, so the test can switch between the sides without
  // playing a real round.
  struct Turn : NullBattleRunHooks {
    bool party = false;
    bool PlayerTurn() const override { return party; }
  };
  auto turn = std::make_shared<Turn>();
  BattleRunHooks::Install(turn);
  Equip("Artifact_GloriousBreastplate", {"6"});
  wielder->heroCards.clear();
  wielder->SetShield(0);
  // Raises the record directly and then lets 0.7 seconds pass, enough for the half-second delay to
  // run out, before the queue is settled. A reading taken sooner would miss the shield.
  auto cast = [this] {
    EventAbilityEnded e(Card(RangeType::Melee).get(), wielder, foe);
    EventAbilityEnded::Trigger(nullptr, e);
    Seconds(0.7f);
    Settle();
  };
  cast();
  EXPECT_EQ(wielder->Shield(), 0) << "not on the enemy's turn";
  turn->party = true;
  // One card is put back so that the hand is the only thing that still prevents the shield; the
  // turn is already the party's.
  wielder->heroCards.assign(1, Card(RangeType::Melee).get());
  cast();
  EXPECT_EQ(wielder->Shield(), 0) << "a card is left";
  wielder->heroCards.clear();
  cast();
  cast();
  // Two casts with an empty hand give 6 and not 12, since the first one uses up the turn.
  EXPECT_EQ(wielder->Shield(), 6);
  // One pair of events in all: the two refused casts before it and the repeated one after it left
  // no trace.
  EXPECT_EQ(Events(), "triggered used");
  // The owner's turn start makes the breastplate ready again. The hand is still empty, so the deck
  // change alone brings the second 6, for 12 in total.
  TurnStarts(local());
  EventDeckChanged changed(wielder);
  EventDeckChanged::Trigger(nullptr, changed);
  Seconds(0.7f);
  Settle();
  EXPECT_EQ(wielder->Shield(), 12) << "a deck change checks too, in the next turn";
  // The hooks are installed globally, so they are taken out again; later tests would otherwise go
  // on asking this one whose turn it is.
  BattleRunHooks::Uninstall(turn.get());
}

TEST_F(HandCastArtifactsTest, CastArtifactsAnswerTheOwnersPlaysAndAbilities) {
  auto health = [this] { return Health(wielder); };
  auto wounded = [this] { wielder->SetHealth(10); };
  auto bare = [this] { BareEnemies(); };
  auto enemyHealth = [this] { return EnemyHealth(); };
  auto foeHas = [this](EffectID id) { return [this, id] { return Count(id, foe); }; };
  // For artifacts that answer the end of an ability and not the playing of a card. The target is
  // free to choose, because several of them act only when it is an enemy.
  auto ended = [this](ComboType school, ICharacter* target, int apCost = 2) {
    return [=, this] {
      EventAbilityEnded e(Card(RangeType::Melee, school, 0, apCost).get(), wielder, target);
      EventAbilityEnded::Trigger(nullptr, e);
      Settle();
    };
  };
  // Plays cards without a school, so that only their number counts. For the regalia with {"3",
  // "5"}, five plays heal 5 once, on the third; the fourth and fifth add nothing.
  auto plays = [this](int n) {
    return [this, n] {
      for (int i = 0; i < n; ++i) PlayedBy(ComboType::None, foe);
    };
  };
  HeroVisual* ally = scene.local.hero[1];
  // clang-format off
  const std::vector<Row> rows = {
      {"bulwark shields per AP of the cast", "Artifact_AncestralBulwark", {"2"}, nullptr,
       ended(ComboType::None, foe, 2), [this] { return wielder->Shield(); }, 4, "triggered"},
      {"trinket strikes every enemy hero for a costly card", "Artifact_CataclysmicTrinket", {"3", "3"}, bare,
       [this] { PlayedBy(ComboType::None, foe, 3); }, enemyHealth, -9, "triggered"},
      {"trinket ignores a card lowered below its minimum", "Artifact_CataclysmicTrinket", {"3", "3"}, bare,
       [this] {
         // The record says 3 AP, which would reach the minimum of 3, but the card's current cost
         // is lowered to 2. No damage follows, so the trinket goes by the current cost.
         auto card = Card(RangeType::Melee, ComboType::None, 0, 3);
         card->SetCurrentAPCost(2);
         Played(card.get(), wielder, foe);
       },
       enemyHealth, 0, ""},
      {"blade of justice: immune for an ultimate", "Artifact_BladeofJustice", {"1"}, nullptr,
       [this] { PlayedBy(ComboType::None, foe, 2, 3); }, [this] { return Stacks(EffectID::Immune, wielder); }, 1,
       "triggered"},
      {"blade of justice ignores other cards", "Artifact_BladeofJustice", {"1"}, nullptr,
       [this] { PlayedBy(ComboType::None, foe); }, [this] { return Stacks(EffectID::Immune, wielder); }, 0, ""},
      {"regalia heals on the third card of a turn only", "Artifact_BrilliantRegalia", {"3", "5"}, wounded, plays(5),
       health, 5, ""},
      {"regalia counts again from the owner's turn start", "Artifact_BrilliantRegalia", {"3", "5"}, wounded,
       [=, this] {
         // Four cards are played, but never three in one turn. Without the new count at the turn
         // start, the first card after it would be the third and heal 5.
         plays(2)();
         TurnStarts(local());
         plays(2)();
       },
       health, 0, ""},
      {"witchcap heals for an Arcana card", "Artifact_DustyWitchcap", {"1"}, wounded,
       [this] { PlayedBy(ComboType::Arcana, foe); }, health, 1, "triggered"},
      {"witchcap ignores a Light card", "Artifact_DustyWitchcap", {"1"}, wounded,
       [this] { PlayedBy(ComboType::Light, foe); }, health, 0, ""},
      {"emberflame burns the enemy an Elemental card is played at", "Artifact_EmberflameBracers", {"1"}, nullptr,
       [this] { PlayedBy(ComboType::Elemental, foe); }, [this] { return Stacks(EffectID::Burn, foe); }, 1,
       "triggered"},
      {"emberflame ignores an Elemental card on an ally", "Artifact_EmberflameBracers", {"1"}, nullptr,
       [=, this] { PlayedBy(ComboType::Elemental, ally); }, [=, this] { return Stacks(EffectID::Burn, ally); }, 0,
       ""},
      {"fire shard poisons by its second entry", "Artifact_FireShard", {"9", "2"}, nullptr,
       [this] { PlayedBy(ComboType::None, foe); }, foeHas(EffectID::Poison), 2, ""},
      {"grenade at the row's end strikes two slots", "Artifact_GrenadeLauncher", {"1"}, bare,
       [this] { PlayedBy(ComboType::None, scene.enemy.hero[0]); }, enemyHealth, -2, "triggered"},
      {"grenade in the middle strikes three", "Artifact_GrenadeLauncher", {"1"}, bare,
       [this] { PlayedBy(ComboType::None, scene.enemy.hero[1]); }, enemyHealth, -3, "triggered"},
      {"obsidian ring hexes the enemy of a Void cast", "Artifact_ObsidianRing", {"1"}, nullptr,
       ended(ComboType::Void, foe), [this] { return Stacks(EffectID::Hex, foe); }, 1, "triggered"},
      {"obsidian ring ignores a Light cast", "Artifact_ObsidianRing", {"1"}, nullptr, ended(ComboType::Light, foe),
       [this] { return Stacks(EffectID::Hex, foe); }, 0, ""},
      {"spellbook weakens every enemy hero per AP", "Artifact_IlasSpellbook", {"1"}, nullptr,
       ended(ComboType::None, ally, 2), [this] { return EnemyCount(EffectID::Weak); }, 6, "triggered"},
      {"spellbook: a free card weakens nobody", "Artifact_IlasSpellbook", {"1"}, nullptr,
       ended(ComboType::None, foe, 0), [this] { return EnemyCount(EffectID::Weak); }, 0, "triggered"},
      {"enchanted familiar does nothing", "Artifact_EnchantedFamiliar", {}, wounded,
       [this] { PlayedBy(ComboType::Arcana, foe); }, health, 0, ""},
      {"balista shocks the first enemy cast of a turn only", "Artifact_FirestormBalista", {"2"}, nullptr,
       [=, this] {
         // Two casts leave 2 Shock and not 4, as the balista is spent by the first.
         ended(ComboType::None, foe)();
         ended(ComboType::None, foe)();
       },
       foeHas(EffectID::Shock), 2, "triggered used"},
  };
  // clang-format on
  Run(rows);
}

// The executioner tries each ability its owner ends on an enemy: at a quarter of its health or
// less the enemy dies, its killer the owner whose ability hit it; above it, or an ally, is spared.
TEST_F(HandCastArtifactsTest, DreadfulExecutionerFinishesAnEnemyAtAQuarterOfItsHealth) {
  Equip("Artifact_DreadfulExecutioner", {});
  int killer = -1;
  // Kept as a named object because the same handler is given back to Unsubcribe at the end. It
  // writes to the local above, which each case then compares.
  EventHeroDied::Handler onDied{[&](void*, EventHeroDied& e) { killer = e.KilledByID; }};
  EventHeroDied::Subcribe(onDied);
  HeroVisual* ally = scene.local.hero[1];
  struct Case {
    const char* name;
    HeroVisual* target;
    int health;
    bool dies;
  };
  // Whole-number division rounds down: a maximum of 30 gives 7, so the cases would use 9, clearly
  // above a quarter, and 7, within it.
  const int quarter = foe->MaxHealth() / 4;
  ASSERT_GT(quarter, 1);
  // The foe appears twice and dies in the last case, so that case can't be moved forward.
  const Case cases[] = {{"an enemy above a quarter", foe, quarter + 2, false},
                        {"an ally at 1 health", ally, 1, false},
                        {"an enemy at a quarter", foe, quarter, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ability hit its target first: the hero's damage history names its killer.
    c.target->Damage(DamageSource::Direct, ComboType::None, 1, wielder->ID(), false, true);
    // Set after the hit, so the health the executioner judges is exact whatever the hit took off.
    c.target->SetHealth(c.health);
    // Cleared for each case, so a killer noted earlier can't pass for this one; -1 stays when
    // nobody dies.
    killer = -1;
    EventAbilityEnded e(Card(RangeType::Melee).get(), wielder, c.target);
    EventAbilityEnded::Trigger(nullptr, e);
    Settle();
    EXPECT_EQ(c.target->IsDead(), c.dies);
    EXPECT_EQ(killer, c.dies ? wielder->ID() : -1);
  }
  EventHeroDied::Unsubcribe(onDied);
}

// The familiar cleanses the owner's minor debuffs for each card the owner plays, and for no one
// else's.
TEST_F(HandCastArtifactsTest, AstralFamiliarCleansesMinorDebuffsForTheOwnersCards) {
  // The wielder is the one afflicted and the foe the caster. Both debuffs are in place before the
  // artifact is equipped, so the count before is taken without its influence.
  std::make_shared<ApplyPoisonCommand>(wielder->ID(), foe->ID(), 3, 3, nullptr, false)->AddToQueue();
  std::make_shared<ApplyWeakCommand>(wielder->ID(), foe->ID(), 3, 3, nullptr, false)->AddToQueue();
  Settle();
  auto debuffs = [this] { return Count(EffectID::Poison, wielder) + Count(EffectID::Weak, wielder); };
  const int before = debuffs();
  // With nothing to cleanse, the final comparison could never hold, so the test stops here if
  // neither debuff landed.
  ASSERT_GT(before, 0);
  Equip("Artifact_AstralFamiliar", {"1"});
  // An ally on the same side plays the card, which shows that belonging to the party isn't enough:
  // it must be the owner's own card.
  Played(Card(RangeType::Melee).get(), scene.local.hero[1], foe);
  EXPECT_EQ(debuffs(), before) << "an ally's card";
  PlayedBy(ComboType::None, foe);
  // Only a drop is required, so this holds whether one debuff or both are reduced.
  EXPECT_LT(debuffs(), before);
}

}  // namespace
}  // namespace artifact_test
