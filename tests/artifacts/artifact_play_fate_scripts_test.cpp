// The hand, card-play and combo families and the death, summon, battle-start, move, heal and
// deck family of artifact scripts in a battle scene, one row per script and case.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "artifacts/artifact_families_support.h"
#include "battle/battle_run_hooks.h"
#include "battle/hero_deck.h"
#include "battle/minion.h"
#include "board/hero_visual.h"
#include "commands/status_applier_commands.h"
#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace artifact_test {
namespace {

class PlayFateArtifactsTest : public ArtifactFamiliesTest {
 protected:
  // The combo has no cards behind it; the record names only the one who landed it, which is what
  // lets a row tell the owner's combos from an ally's.
  void Combo(ICharacter* by) {
    EventComboLanded e(by);
    EventComboLanded::Trigger(nullptr, e);
    Settle();
  }
  // The killer is given by its ID. Only the death record is raised: the helper does not change the
  // hero's state, so a test that needs a dead hero has to set that separately.
  void Died(HeroVisual* hero, int killedBy) {
    EventHeroDied e(hero, killedBy, EventHeroDied::Death::Killed);
    EventHeroDied::Trigger(hero, e);
    Settle();
  }
  // Keeps the card of a row alive from its setup through the draw to the reading of its cost.
  std::shared_ptr<CardLogic> subject;
};

// The blueprint rows, with 2 and 4 among their parameters, fit a cost raised by 2 and held to at
// most 4: 1 becomes 3, 3 would become 5 and stops at 4, and 6 comes down to 4. The table states
// these as changes of 2, 1 and -2.
TEST_F(PlayFateArtifactsTest, HandArtifactsChangeTheCardsTheOwnerDraws) {
  // Reads 0 while there is no card, so that a reading taken before any setup has made one does not
  // follow a null pointer.
  auto cost = [this] { return subject ? subject->CurrentAPCost() : 0; };
  // Builds a setup, not a card: the subject is replaced only when the row runs, so rows do not
  // share a card whose cost an earlier artifact has changed.
  auto drawn = [this](int apCost, RangeType range = RangeType::Melee, ComboType school = ComboType::None) {
    return [=, this] { subject = Card(range, school, 0, apCost); };
  };
  auto draw = [this] { AddedToHand(subject.get(), true); };
  auto health = [this] { return Health(wielder); };
  // clang-format off
  const std::vector<Row> rows = {
      {"blueprint: 1 costs 3", "Artifact_OldBlueprint", {"0", "2", "4"}, drawn(1), draw, cost, 2, ""},
      {"blueprint: 3 costs 4", "Artifact_OldBlueprint", {"0", "2", "4"}, drawn(3), draw, cost, 1, ""},
      {"blueprint: 6 costs 4", "Artifact_OldBlueprint", {"0", "2", "4"}, drawn(6), draw, cost, -2, ""},
      {"potion casts a drawn card at once", "Artifact_PotionofSwiftness", {},
       [this] {
         subject = Card(RangeType::Melee);
         // The reading is the enum as a number and the expected change is minus the value of Long,
         // so the card must end at the enum's value 0.
         subject->CastTurn = CastTurn::Long;
       },
       draw, [this] { return static_cast<int>(subject->CastTurn); }, -static_cast<int>(CastTurn::Long), ""},
      {"potion leaves a channelled card channelled", "Artifact_PotionofSwiftness", {},
       [this] {
         subject = Card(RangeType::Melee);
         // A channelled card is the exception: its cast time has to come through the draw
         // unchanged.
         subject->CastTurn = CastTurn::Channel;
       },
       draw, [this] { return static_cast<int>(subject->CastTurn); }, 0, ""},
      {"whistle cheapens a minion card", "Artifact_TrainingWhistle", {"1"},
       [this] {
         subject = Card(RangeType::Melee, ComboType::None, 0, 3);
         // The flag sits on the card's record. With it the whistle takes 1 off, so the cost of 3
         // becomes 2.
         subject->CardAsset->IsMinion = true;
       },
       draw, cost, -1, ""},
      {"shroud: an Arcana card costs more", "Artifact_ShroudofAscendance", {"1", "4"}, drawn(2, RangeType::Melee, ComboType::Arcana),
       draw, cost, 1, ""},
      {"shroud: a Light cast heals", "Artifact_ShroudofAscendance", {"1", "4"}, [this] { wielder->SetHealth(10); },
       [this] { AbilityEnded(Card(RangeType::Melee, ComboType::Light).get()); }, health, 4, "triggered"},
      {"twisted staff cheapens a drawn card and flashes after a cast", "Artifact_TwistedStaff", {"1", "1"}, drawn(2),
       [=, this] {
         draw();
         // The cast is of another card, so the subject remains merely drawn and keeps its lowered
         // cost of 1 while the staff flashes.
         AbilityEnded(Card(RangeType::Melee).get());
       },
       cost, -1, "triggered"},
  };
  // clang-format on
  Run(rows);
}

// Until the owner's first melee cast of a turn ends its melee draws are cheaper; then their costs
// go back and later melee draws that turn stay full.
TEST_F(PlayFateArtifactsTest, JoustingLanceAndTwinFlintlocksCheapenUntilTheFirstCast) {
  // The lance has a window that is open until the first melee cast ends. The steps go through it
  // in order: a draw while open, a cast that must not close it, the cast that does, a draw while
  // closed, and a draw after the turn end has opened it again.
  Equip("Artifact_JoustingLance", {"1"});
  auto before = Card(RangeType::Melee, ComboType::None, 0, 2);
  AddedToHand(before.get(), true);
  EXPECT_EQ(before->CurrentAPCost(), 1);
  AbilityEnded(Card(RangeType::Ranged).get());
  EXPECT_EQ(before->CurrentAPCost(), 1) << "a ranged cast does not close it";
  AbilityEnded(Card(RangeType::Melee).get());
  // The cast was of a different melee card, so closing the window reaches back to cards already in
  // the hand and gives them their full cost again.
  EXPECT_EQ(before->CurrentAPCost(), 2);
  // Drawn with the window closed, so it keeps its cost of 2.
  auto after = Card(RangeType::MeleeAOE, ComboType::None, 0, 2);
  AddedToHand(after.get(), true);
  EXPECT_EQ(after->CurrentAPCost(), 2);
  TurnEnds(local());
  auto next = Card(RangeType::Melee, ComboType::None, 0, 2);
  AddedToHand(next.get(), true);
  EXPECT_EQ(next->CurrentAPCost(), 1) << "open again after the owner's turn end";

  auto flintlocks = Equip("Artifact_TwinFlintlocks");
  auto held = Card(RangeType::Ranged, ComboType::None, 0, 3), free = Card(RangeType::Ranged, ComboType::None, 0, 0);
  // The cards are put in the hand directly, without a draw, so their lower cost can only come from
  // the start of the turn. The hand holds raw pointers to cards that this test owns.
  wielder->heroCards = {held.get(), free.get()};
  TurnStarts(local());
  EXPECT_EQ(held->CurrentAPCost(), 2);
  // A cost of 0 is not lowered any further.
  EXPECT_EQ(free->CurrentAPCost(), 0);
  AbilityEnded(Card(RangeType::Ranged).get());
  EXPECT_EQ(held->CurrentAPCost(), 3);
  auto late = Card(RangeType::Ranged, ComboType::None, 0, 3);
  AddedToHand(late.get(), false);
  EXPECT_EQ(late->CurrentAPCost(), 3) << "drawn after the first cast";
  // The cards die with this test, so the hand must let go of its pointers first.
  wielder->heroCards.clear();
}

// The cleaver's cards pierce armour while it lives; every record it changed gets its own pierce
// type back at its end, a healing card's as much as an enemy-targeting one's.
TEST_F(PlayFateArtifactsTest, RustyCleaverGivesEveryRecordItsPierceTypeBack) {
  auto cleaver = Equip("Artifact_RustyCleaver");
  auto strike = Card(RangeType::Melee), heal = Card(RangeType::Self);
  // Only the strike is given target slots; the heal has none set here, and it is the one whose
  // cast must not flash.
  strike->CardAsset->TargetBoardSlots = 512;
  // A pierce type other than None shows that the cleaver gives back what it found, and not one
  // fixed value for all cards.
  strike->CardAsset->cardPierceType = PierceType::PierceShield;
  AddedToHand(strike.get(), true);
  AddedToHand(heal.get(), true);
  EXPECT_EQ(strike->CardAsset->cardPierceType, PierceType::PierceArmor);
  EXPECT_EQ(heal->CardAsset->cardPierceType, PierceType::PierceArmor);
  // The heal's cast comes first and must leave no event, so the single "triggered" below belongs
  // to the strike.
  AbilityEnded(heal.get());
  AbilityEnded(strike.get());
  EXPECT_EQ(Events(), "triggered") << "only a card aimed at enemies flashes";
  // The change was written to the cards' records, not to the cards in play, so it would outlast
  // the artifact if its end did not undo it.
  Unequip(cleaver);
  EXPECT_EQ(strike->CardAsset->cardPierceType, PierceType::PierceShield);
  EXPECT_EQ(heal->CardAsset->cardPierceType, PierceType::None);
}

// Limits are tested by acting once more than the artifact allows: the list of events then ends in
// "used", and the extra action changes nothing. The helm rows vary the caster instead, since there
// the owner is the target and only an ally's card counts.
TEST_F(PlayFateArtifactsTest, PlayAndComboArtifactsAnswerTheOwnersCardsAndCombos) {
  HeroVisual* ally = scene.local.hero[1];
  auto health = [this] { return Health(wielder); };
  auto wounded = [this] { wielder->SetHealth(20); };
  auto played = [this](ComboType school, ICharacter* caster, ICharacter* target) {
    return [=, this] { Played(Card(RangeType::Melee, school).get(), caster, target); };
  };
  // Some rows that read Stacks clear the wielder's effects in their setup, so that an effect left
  // by an earlier row cannot hide the new one.
  auto has = [this](EffectID id) { return [this, id] { return Stacks(id, wielder); }; };
  auto ap = [this] { return wielder->HeroAP(); };
  // An empty pool leaves room for the AP that the combos give; at a full one a gain might not
  // show.
  auto lowAP = [this] { wielder->SetHeroAP(0); };
  // clang-format off
  const std::vector<Row> rows = {
      {"banner heals for a Void card", "Artifact_MaleficientBanner", {"2"}, wounded,
       played(ComboType::Void, wielder, foe), health, 2, ""},
      {"banner ignores a Light card", "Artifact_MaleficientBanner", {"2"}, wounded,
       played(ComboType::Light, wielder, foe), health, 0, ""},
      {"shiv trades health for cards up to its limit", "Artifact_SerratedShiv", {"1", "3", "2"}, wounded,
       [=, this] {
         // Three plays against a limit of 2: two of them cost 3 health each, hence -6, and the
         // third costs nothing.
         for (int i = 0; i < 3; ++i) played(ComboType::None, wielder, foe)();
       },
       health, -6, "triggered triggered used"},
      {"club gives might for an Elemental card", "Artifact_SpikedClub", {"1"}, nullptr,
       played(ComboType::Elemental, wielder, foe), [this] { return Count(EffectID::Might, wielder); }, 1, "triggered"},
      {"club ignores a Light card", "Artifact_SpikedClub", {"1"}, nullptr, played(ComboType::Light, wielder, foe),
       [this] { return Count(EffectID::Might, wielder); }, 0, ""},
      {"sunspire helm: thorns for an ally's Light card on the owner", "Artifact_SunspireHelm", {"2"}, nullptr,
       played(ComboType::Light, ally, wielder), [this] { return Count(EffectID::Thorns, wielder); }, 2, ""},
      {"sunspire helm: not for an enemy's", "Artifact_SunspireHelm", {"2"}, nullptr,
       played(ComboType::Light, foe, wielder), [this] { return Count(EffectID::Thorns, wielder); }, 0, ""},
      {"sunspire key heals for any card", "Artifact_SunspireKey", {"1"}, wounded, played(ComboType::None, wielder, foe),
       health, 1, ""},
      {"vangaard helm: resilience for a Nature card", "Artifact_VangaardHelm", {"1"},
       [this] { BaseStatusEffect::RemoveAllFromObject(wielder->ID()); }, played(ComboType::Nature, wielder, foe),
       has(EffectID::Resilience), 1, "triggered"},
      {"vangaard helm ignores an Elemental card", "Artifact_VangaardHelm", {"1"},
       [this] { BaseStatusEffect::RemoveAllFromObject(wielder->ID()); }, played(ComboType::Elemental, wielder, foe),
       has(EffectID::Resilience), 0, ""},
      {"gloves copy the first cast that is not an ultimate", "Artifact_SpellweaverGloves", {}, nullptr,
       [this] {
         // The ultimate is cast first, then two plain cards. The pile must grow by one in all:
         // copying both plain casts would give 2, and copying the ultimate as well would give 3.
         AbilityEnded(Card(RangeType::Melee, ComboType::None, 3).get());
         AbilityEnded(Card(RangeType::Melee).get());
         AbilityEnded(Card(RangeType::Melee).get());
       },
       [this] { return wielder->heroDeck->DrawPileSize(); }, 1, ""},
      {"last breath: AP for the turn's first combo", "Artifact_LastBreath", {"1"}, lowAP,
       [this] {
         Combo(wielder);
         // The second combo of the same turn gives no more AP, so the change stays at 1.
         Combo(wielder);
       },
       ap, 1, "triggered used"},
      {"last breath ignores an ally's combo", "Artifact_LastBreath", {"1"}, lowAP, [=, this] { Combo(ally); }, ap, 0,
       ""},
      {"nightveil: stealth for a combo", "Artifact_Nightveil", {}, nullptr, [this] { Combo(wielder); },
       has(EffectID::Stealth), 1, "triggered"},
      {"paragon of focus: AP and a card per combo, twice a turn", "Artifact_ParagonofFocus", {"1", "2"}, lowAP,
       [this] {
         // Two of the three combos pay 1 AP each. The reading covers only the AP, not the cards
         // drawn.
         for (int i = 0; i < 3; ++i) Combo(wielder);
       },
       ap, 2, "triggered triggered used"},
      {"shaman gage: toughness for a combo", "Artifact_ShamanGage", {"1"},
       [this] { BaseStatusEffect::RemoveAllFromObject(wielder->ID()); }, [this] { Combo(wielder); },
       has(EffectID::Toughness), 1, ""},
      {"skull basher: power for a combo", "Artifact_SkullBasher", {"1"}, nullptr, [this] { Combo(wielder); },
       [this] { return Count(EffectID::Power, wielder); }, 1, ""},
  };
  // clang-format on
  Run(rows);
}

// Where a script does two things, or only the presence of an effect matters, the reading folds
// this into one number. The tracker's rows differ only in the killer's ID, so they show that the
// script asks who made the kill.
TEST_F(PlayFateArtifactsTest, FateArtifactsAnswerDeathsSummonsMovesHealsAndTheDeck) {
  HeroVisual* ally = scene.local.hero[1];
  HeroVisual* enemyHero = scene.enemy.hero[1];
  auto hand = [this] { return HandSize(); };
  // Counts the heroes that have any armour, not how much. The scroll's row expects 2 of them,
  // after a setup that takes all armour off.
  auto armoured = [this] {
    int n = 0;
    for (HeroVisual* h : scene.local.hero) n += h->Armor() > 0 ? 1 : 0;
    return n;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"okubo maul cleanses the owner for a kill", "Artifact_OkuboMaul", {},
       [this] {
         // The poison goes on the wielder with the foe as its source. It is applied with 2 and 2
         // but reads as one in Stacks, which is why the cleanse is expected to change the reading
         // by -1.
         std::make_shared<ApplyPoisonCommand>(wielder->ID(), foe->ID(), 2, 2, nullptr, false)->AddToQueue();
         Settle();
       },
       [=, this] { Died(enemyHero, wielder->ID()); }, [this] { return Stacks(EffectID::Poison, wielder); }, -1, ""},
      {"tracker's breaches draw for a kill", "Artifact_TrackersBreaches", {"2"}, nullptr,
       [=, this] { Died(enemyHero, wielder->ID()); }, hand, 2, ""},
      {"tracker's breaches: not for an ally's kill", "Artifact_TrackersBreaches", {"2"}, nullptr,
       [=, this] { Died(enemyHero, ally->ID()); }, hand, 0, ""},
      {"scroll of protection armours the owner's row at its first death", "Artifact_ScrollofProtection", {"4"},
       [this] {
         for (HeroVisual* h : scene.local.hero) h->SetArmor(0);
       },
       [this] { Died(wielder, foe->ID()); }, armoured, 2, ""},
      {"medusa's gaze stuns the owner and fills its fury at the battle's start", "Artifact_MedusasGaze", {},
       [this] { wielder->SetHeroFury(0); },
       [this] {
         // The reading is the fury plus ten for a stun. From an empty bar, MaxFury + 10 takes both
         // a full bar and one stun; either of them alone falls short.
         EventMatchStarted e;
         EventMatchStarted::Trigger(nullptr, e);
         Settle();
       },
       [this] { return wielder->HeroFury() + 10 * Stacks(EffectID::Stun, wielder); }, wielder->MaxFury + 10, ""},
      {"plated greaves: resilience for an ally swapping in", "Artifact_PlatedGreaves", {"1"},
       [this] { BaseStatusEffect::RemoveAllFromObject(wielder->ID()); },
       [=, this] {
         EventHeroMoved e(ally, wielder, nullptr, nullptr, false, true, true);
         EventHeroMoved::Trigger(nullptr, e);
         Settle();
       },
       [this] { return Stacks(EffectID::Resilience, wielder); }, 1, "triggered"},
      {"silkweave: haste for what the owner shields", "Artifact_SilkweaveBandages", {"1", "1"}, nullptr,
       [=, this] {
         // The shield's source is the wielder and its receiver the ally, and the haste is looked
         // for on the receiver.
         EventShielded e(ally, 3, wielder->ID(), ShieldType::Direct_Shield);
         EventShielded::Trigger(nullptr, e);
         Settle();
       },
       [=, this] { return Stacks(EffectID::Haste, ally); }, 1, ""},
      {"shimering amulet: armour when the owner's energy is full", "Artifact_ShimeringAmulet", {"10"},
       [this] { wielder->SetArmor(0); },
       [this] {
         // The setup has taken the armour off, so the reading goes from 0 to 1 as soon as there is
         // any. The amount is not checked.
         EventHeroEnergy e(wielder, 1, true);
         EventHeroEnergy::Trigger(wielder, e);
         Settle();
       },
       [this] { return wielder->Armor() > 0 ? 1 : 0; }, 1, ""},
  };
  // clang-format on
  Run(rows);
}

// The spaulders' armour on a new minion is the share of the owner's maximum health, rounded.
TEST_F(PlayFateArtifactsTest, IronSpauldersArmourIsAShareOfTheOwnersMaximumHealth) {
  Equip("Artifact_IronSpaulders", {"10"});
  // The minion is placed first and its spawn announced afterwards by hand, so the script has a
  // real minion to put armour on.
  Minion* m = PlaceMinion(local(), Lane(wielder));
  EventMinionSpawned e(m, wielder);
  EventMinionSpawned::Trigger(nullptr, e);
  Settle();
  // The parameter 10 means a tenth: a maximum of 34 would give 3.4 and so 3 armour. The share is
  // taken from the owner's maximum, not from the minion's.
  EXPECT_EQ(m->Armor(), engine::Mathf::RoundToInt(0.1f * static_cast<float>(wielder->MaxHealth())));
}

// The run pays for the owner's first death in a battle only; the battle's completion arms it
// again.
TEST_F(PlayFateArtifactsTest, ScrollOfFateCostsTheRunAHeartAtTheFirstDeathOfABattle) {
  // Stands in for the run and keeps only the hearts, which the script reads and writes back
  // through these two hooks.
  struct Run : NullBattleRunHooks {
    float hearts = 3;
    float Hearts() const override { return hearts; }
    void SetHearts(float value) override { hearts = value; }
  };
  auto run = std::make_shared<Run>();
  BattleRunHooks::Install(run);
  Equip("Artifact_ScrollofFate", {"1"});
  Died(wielder, foe->ID());
  // The second death in the same battle must be free, so the hearts go from 3 to 2 and not to 1.
  Died(wielder, foe->ID());
  EXPECT_EQ(run->hearts, 2);
  EventGauntletBattleCompleted done(BattleCompleteReason::Victory, nullptr);
  EventGauntletBattleCompleted::Trigger(nullptr, done);
  Died(wielder, foe->ID());
  EXPECT_EQ(run->hearts, 1);
  // The hooks are installed for the whole process, not for this fixture, so they have to be taken
  // out again before other tests run.
  BattleRunHooks::Uninstall(run.get());
}

// The recipe book lends its number of consumables at a battle's pre-game, as far as the
// inventory's menu has room, and takes back at the battle's completion what is still there.
TEST_F(PlayFateArtifactsTest, RecipeBookLendsConsumablesForOneBattle) {
  struct Inventory : NullBattleRunHooks {
    // The run offers four items but has only one free place, while the book wants to lend two.
    // Entries count from 10, so they cannot be mistaken for item indexes, which run from 0 to 3.
    int items = 4, room = 1, nextEntry = 10;
    std::vector<int> equippedItems, entries, removed;
    int ConsumableItemCount() const override { return items; }
    // An empty result tells the caller that the menu is full. Otherwise the caller gets the number
    // of the new entry, the handle it needs later to take the item back.
    std::optional<int> EquipConsumable(int itemIndex) override {
      if (room < 1) return std::nullopt;
      --room;
      equippedItems.push_back(itemIndex);
      entries.push_back(nextEntry);
      // The entry is returned before the counter moves on, so it is the same number that was just
      // recorded.
      return nextEntry++;
    }
    void RemoveConsumable(int entry) override { removed.push_back(entry); }
  };
  auto run = std::make_shared<Inventory>();
  BattleRunHooks::Install(run);
  auto book = Equip("Artifact_RecipeBook", {"2"});
  EventMatchPregame pregame;
  EventMatchPregame::Trigger(nullptr, pregame);
  ASSERT_EQ(run->entries, std::vector<int>{10}) << "one free place: one item lent";
  EXPECT_GE(run->equippedItems[0], 0);
  // Which item is lent is left open; its index only has to be one that the run has.
  EXPECT_LT(run->equippedItems[0], run->items);
  EventGauntletBattleCompleted done(BattleCompleteReason::Victory, nullptr);
  EventGauntletBattleCompleted::Trigger(nullptr, done);
  EXPECT_EQ(run->removed, std::vector<int>{10});
  // A second completion without a new pre-game finds nothing left to take back, so the list of
  // removed entries must not grow.
  EventGauntletBattleCompleted::Trigger(nullptr, done);
  EXPECT_EQ(run->removed, std::vector<int>{10}) << "taken back once";
  // The book comes off while the inventory is still installed, so nothing it does at its end can
  // miss the run.
  Unequip(book);
  BattleRunHooks::Uninstall(run.get());

  // A run that knows no items has nothing to lend, and the log says so.
  const int warned = Logged(engine::LogType::Warning, "no consumable items to lend");
  Equip("Artifact_RecipeBook", {"2"});
  EventMatchPregame::Trigger(nullptr, pregame);
  // Warnings are counted as a difference, so those logged earlier do not matter. The new book must
  // warn exactly once, even though it wanted to lend two items.
  EXPECT_EQ(Logged(engine::LogType::Warning, "no consumable items to lend") - warned, 1);
}

// A fallen owner rises when an ally beside it falls; its own death, an enemy's or a faraway
// ally's does not raise it.
TEST_F(PlayFateArtifactsTest, ParagonOfGloryRaisesTheOwnerWhenAnAllyBesideItFalls) {
  Equip("Artifact_ParagonofGlory");
  // The state is set by hand because the script raises only an owner who is already dead.
  wielder->SetState(HeroState::Dead);
  // The deaths that must not raise the owner come before the one that does: once it is alive, the
  // later checks for Dead would mean nothing.
  Died(wielder, foe->ID());
  EXPECT_EQ(wielder->State(), HeroState::Dead) << "its own death";
  Died(scene.enemy.hero[0], wielder->ID());
  Died(scene.local.hero[2], foe->ID());
  EXPECT_EQ(wielder->State(), HeroState::Dead) << "an enemy, and an ally two slots away";
  Died(scene.local.hero[1], foe->ID());
  EXPECT_EQ(wielder->State(), HeroState::Alive);
  // The owner comes back with its full health, not with a share of it.
  EXPECT_EQ(wielder->Health(), wielder->MaxHealth());
}

// The tome heals once each time the owner's draw pile runs out.
TEST_F(PlayFateArtifactsTest, TomeOfInfinityHealsEachTimeTheDrawPileRunsOut) {
  Equip("Artifact_TomeofInfinity", {"5"});
  HeroDeck* deck = wielder->heroDeck;
  auto empty = [&] {
    for (const auto& card : deck->DrawPile()) deck->DrawPile_Remove(card);
    Settle();
  };
  // From 10 there is room for both heals of 5, first to 15 and then to 20.
  wielder->SetHealth(10);
  empty();
  EXPECT_EQ(wielder->Health(), 15);
  // The deck reports a change while the pile is still empty. The script has to answer the moment
  // the pile runs out, not every report that finds it empty.
  EventDeckChanged again(wielder);
  EventDeckChanged::Trigger(nullptr, again);
  Settle();
  EXPECT_EQ(wielder->Health(), 15) << "not again while the pile stays empty";
  // One card in the pile is enough to arm the tome again; taking it out is the second time the
  // pile runs dry.
  deck->DrawPile_Add(std::make_shared<CardAsset>());
  empty();
  EXPECT_EQ(wielder->Health(), 20);
}

}  // namespace
}  // namespace artifact_test
