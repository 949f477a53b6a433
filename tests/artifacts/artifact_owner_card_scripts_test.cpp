// The owner's-card-play and owner's-hand families of artifact scripts in a battle scene, one row
// per script and case; the deck's own handling of the played card runs as in a battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_families_support.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "status/base_status_effect.h"

namespace artifact_test {
namespace {

// Cards are played, cast, drawn and discarded for the wielder, and the artifacts' answers are read
// from heroes, cards, the draw pile and the list of artifact events. Three moments of a card are
// kept apart because scripts answer different ones: the start of a play, the play itself through
// Played, and the end of the cast through Ended. The tables compare the reading after an action
// with the one before it, while the single tests follow state over several plays, such as a limit
// per turn.
class OwnerCardArtifactsTest : public ArtifactFamiliesTest {
 protected:
  // Raises only the end of a cast, without playing the card first, so that scripts waiting for
  // that moment are tested apart from those that answer the play.
  void Ended(CardLogic* card, ICharacter* target) {
    EventAbilityEnded e(card, wielder, target);
    EventAbilityEnded::Trigger(nullptr, e);
    Settle();
  }
  // Setup, action and reading of a row are separate lambdas. Holding the card here keeps it alive
  // and lets all three speak of the same one.
  std::shared_ptr<CardLogic> subject;
};

// The familiar and the staffs for enemies or allies are tested from both sides. The row for the
// maul's health cost plays a card of cost 0, so its multiplier of 3 has nothing to multiply and
// the reading shows only the loss of 1.
TEST_F(OwnerCardArtifactsTest, CardPlayArtifactsAnswerTheOwnersPlays) {
  HeroVisual* ally = scene.local.hero[1];
  // Returns an action that makes a new card whenever it runs. The temporary card lives until the
  // call to Played is over, so the raw pointer stays valid throughout it.
  auto played = [this](ComboType school, ICharacter* target, int apCost = 2) {
    return [=, this] { Played(Card(RangeType::Melee, school, 0, apCost).get(), wielder, target); };
  };
  auto ended = [this](ICharacter* target) { return [=, this] { Ended(Card(RangeType::Melee).get(), target); }; };
  auto on = [this](EffectID id, ICharacter* c) { return [this, id, c] { return Count(id, c); }; };
  // Stacks does not add up repeated effects here: the druidic familiar triggers twice, yet the
  // ally's haste is expected to read 1.
  auto has = [this](EffectID id, ICharacter* c) { return [this, id, c] { return Stacks(id, c); }; };
  auto shield = [this] { return wielder->Shield(); };
  // clang-format off
  const std::vector<Row> rows = {
      {"chestguard: resilience for a card of its cost", "Artifact_VictoriousChestguard", {"1", "3"}, nullptr,
       played(ComboType::None, foe, 3), on(EffectID::Resilience, wielder), 1, "triggered"},
      {"chestguard: not for a card lowered below it", "Artifact_VictoriousChestguard", {"1", "3"}, nullptr,
       [this] {
         auto card = Card(RangeType::Melee, ComboType::None, 0, 3);
         // The card is made with a cost of 3, which would meet the chestguard's threshold of 3,
         // but it costs 2 when played. The script must therefore go by the current cost.
         card->SetCurrentAPCost(2);
         Played(card.get(), wielder, foe);
       },
       on(EffectID::Resilience, wielder), 0, ""},
      {"astral staff shocks the enemy a cast lands on", "Artifact_AstralStaff", {"1"}, nullptr, ended(foe),
       has(EffectID::Shock, foe), 1, ""},
      {"astral staff ignores a cast on an ally", "Artifact_AstralStaff", {"1"}, nullptr, ended(ally),
       has(EffectID::Shock, ally), 0, ""},
      {"druidic familiar hastes allies up to its limit", "Artifact_DruidicFamiliar", {"1", "2"}, nullptr,
       [=] {
         // Three casts against a limit of 2: the first two trigger, the second also uses the
         // artifact up, and the third leaves no event.
         for (int i = 0; i < 3; ++i) ended(ally)();
       },
       has(EffectID::Haste, ally), 1, "triggered triggered used"},
      {"druidic familiar ignores a cast on an enemy", "Artifact_DruidicFamiliar", {"1", "2"}, nullptr, ended(foe),
       has(EffectID::Haste, foe), 0, ""},
      {"verdant staff gives an ally thorns", "Artifact_VerdantStaff", {"1"}, nullptr, ended(ally),
       on(EffectID::Thorns, ally), 1, "triggered"},
      {"verdant staff ignores a cast on an enemy", "Artifact_VerdantStaff", {"1"}, nullptr, ended(foe),
       on(EffectID::Thorns, foe), 0, ""},
      {"divine staff gives an ally power worth the owner's intelligence", "Artifact_DivineStaff", {},
       [this] { wielder->Effects()->SetIntelligenceFlat(2); }, played(ComboType::None, ally),
       on(EffectID::Power, ally), 2, "triggered"},
      {"coif shields for a Light card", "Artifact_CeremonialCoif", {"2"}, nullptr, played(ComboType::Light, foe),
       shield, 2, "triggered"},
      {"coif: no shield for an Arcana card", "Artifact_CeremonialCoif", {"2"}, nullptr,
       played(ComboType::Arcana, foe), shield, 0, ""},
      {"jakkir shield for an Elemental card", "Artifact_JakkirShield", {"1"}, nullptr,
       played(ComboType::Elemental, foe), shield, 1, "triggered"},
      {"elemental maul costs health for a Nature card", "Artifact_ElementalMaul", {"3", "1"},
       [this] { wielder->SetHealth(20); }, played(ComboType::Nature, foe, 0), [this] { return Health(wielder); }, -1,
       ""},
  };
  // clang-format on
  Run(rows);
  // The divine staff row set this to 2 and no row sets it back.
  wielder->Effects()->SetIntelligenceFlat(0);
}

// The fury a played card gives: its cost times the maul's multiplier for Elemental and Nature
// cards; none for Light and Void cards under the coif; the cost for the others.
TEST_F(OwnerCardArtifactsTest, MaulAndCoifChangeTheFuryOfPlayedCards) {
  struct Case {
    const char* className;
    std::vector<std::string> parameters;
    ComboType school;
    // The expected fury for one card of cost 1: the maul's 2 makes it 2 for Nature and Elemental
    // and leaves Arcana at 1, while the coif turns Light into 0.
    int fury;
  };
  // Costs of 1, so that no fury reaches the ultimate; the scene's first frames settle the bar.
  Settle();
  for (const Case& c : {Case{"Artifact_ElementalMaul", {"2", "0"}, ComboType::Arcana, 1},
                        Case{"Artifact_ElementalMaul", {"2", "0"}, ComboType::Nature, 2},
                        Case{"Artifact_ElementalMaul", {"2", "0"}, ComboType::Elemental, 2},
                        Case{"Artifact_CeremonialCoif", {"1"}, ComboType::Light, 0},
                        Case{"Artifact_CeremonialCoif", {"1"}, ComboType::Arcana, 1}}) {
    SCOPED_TRACE(c.className);
    auto artifact = Equip(c.className, c.parameters);
    // Starting from an empty bar makes the reading the fury of this one card, not a sum over the
    // cases.
    wielder->SetHeroFury(0);
    Played(Card(RangeType::Melee, c.school, 0, 1).get(), wielder, foe);
    EXPECT_EQ(wielder->HeroFury(), c.fury);
    // Without this the maul's multiplier would still be on when the coif's cases run.
    Unequip(artifact);
  }
}

// The first arrow card of a turn is the owner's next draw; the second goes to the discard pile as
// usual; a card without the keyword never spends the quiver.
TEST_F(OwnerCardArtifactsTest, SentinelQuiverPutsTheTurnsFirstArrowBackOnTop) {
  Equip("Artifact_SentinelQuiver");
  auto arrow = [this] {
    auto card = Card(RangeType::Ranged);
    card->CardAsset->Arrow = true;
    return card;
  };
  // A ranged card without the keyword comes first, so the arrow that follows proves that the
  // quiver was not spent on it.
  Played(Card(RangeType::Ranged).get(), wielder, foe);
  EXPECT_EQ(Events(), "");
  auto first = arrow(), second = arrow();
  Played(first.get(), wielder, foe);
  // The draw pile holds card records, not cards in play, so the comparison is with the record of
  // the card.
  EXPECT_EQ(wielder->heroDeck->DrawPile().front(), first->CardAsset);
  Played(second.get(), wielder, foe);
  // The first arrow is still in front, so the second was not put on top of it.
  EXPECT_EQ(wielder->heroDeck->DrawPile().front(), first->CardAsset);
  EXPECT_EQ(Events(), "triggered used");
  TurnStarts(local());
  // The list of events is not emptied by reading it, so the earlier words stand before the "reset"
  // of the new turn.
  EXPECT_EQ(Events(), "triggered used reset");
}

// The canon's hex is on the target before the bullet card's own spell exists.
TEST_F(OwnerCardArtifactsTest, CursedCanonHexesTheTargetAtOnce) {
  Equip("Artifact_CursedCanon", {"1"});
  auto bullet = Card(RangeType::Ranged);
  bullet->CardAsset->Bullet = true;
  EventCardPlayStart ally(bullet.get(), scene.local.hero[1], foe, false);
  EventCardPlayStart::Trigger(nullptr, ally);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Hex, foe->ID())) << "an ally's bullet";
  EventCardPlayStart own(bullet.get(), wielder, foe, false);
  EventCardPlayStart::Trigger(nullptr, own);
  // A single frame is all the hex gets, in place of a full settling of the scene.
  Frame();
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Hex, foe->ID()));
  // One trigger in total, so the ally's bullet raised none either.
  EXPECT_EQ(Events(), "triggered");
}

// The codex row reads a constant 0, as only its event is of interest. The shard's row expects no
// change because the shard is already on when the first reading is taken; the lines after the
// table test its extra card directly.
TEST_F(OwnerCardArtifactsTest, HandArtifactsAnswerDrawsAndDiscards) {
  auto health = [this] { return Health(wielder); };
  // A wounded owner leaves room for the heal to show.
  auto wounded = [this] { wielder->SetHealth(20); };
  auto discarded = [this](bool manual) {
    return [=, this] {
      EventCardDiscarded e(Card(RangeType::Melee).get(), wielder, manual);
      EventCardDiscarded::Trigger(nullptr, e);
      Settle();
    };
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"warden ration heals for a draw into a hand of its size", "Artifact_WardenRation", {"1", "0"}, wounded,
       [this] { AddedToHand(Card(RangeType::Melee).get(), true); }, health, 1, ""},
      {"cursed trinket heals for a discard by hand", "Artifact_CursedTrinket", {"2"}, wounded, discarded(true), health,
       2, ""},
      {"cursed trinket ignores a discard by an effect", "Artifact_CursedTrinket", {"2"}, wounded, discarded(false),
       health, 0, ""},
      {"turban: an echo card of 1 costs 0", "Artifact_TamariiTurban", {"2"},
       [this] {
         subject = Card(RangeType::Melee, ComboType::None, 0, 1);
         // The keyword is what sets this card apart from the plain one in the next row. With
         // parameter 2 the card of cost 1 ends at 0, not below.
         subject->CardAsset->Echo = true;
       },
       [this] { AddedToHand(subject.get(), true); }, [this] { return subject->CurrentAPCost(); }, -1, ""},
      {"turban leaves a plain card alone", "Artifact_TamariiTurban", {"2"}, [this] { subject = Card(RangeType::Melee); },
       [this] { AddedToHand(subject.get(), true); }, [this] { return subject->CurrentAPCost(); }, 0, ""},
      {"runic codex flashes at the owner's turn end, empty hand or not", "Artifact_RunicCodex", {}, nullptr,
       [this] { TurnEnds(local()); }, [] { return 0; }, 0, "triggered"},
      {"initiative shard: one more card each turn while it lives", "Artifact_InitiativeShard", {"1"}, nullptr, [] {},
       [this] { return wielder->StartAbilityCards(); }, 0, ""},
  };
  // clang-format on
  const int draws = wielder->StartAbilityCards();
  Run(rows);
  EXPECT_EQ(wielder->StartAbilityCards(), draws) << "the shard gave its draw back";
  auto shard = Equip("Artifact_InitiativeShard", {"1"});
  EXPECT_EQ(wielder->StartAbilityCards(), draws + 1);
  Unequip(shard);
  // Ending the shard twice must not take its card away twice: the count goes from one more back to
  // the old number and stays there.
  Unequip(shard);
  EXPECT_EQ(wielder->StartAbilityCards(), draws);
}

}  // namespace
}  // namespace artifact_test
