// The artifact scripts of the turn, card and combat families in a battle scene: one row per
// script and case, with the artifact equipped on the first hero through its holder, the trigger
// raised as the battle raises it, and what changed read off the board once the queue has run.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_card_scripts.h"
#include "artifacts/artifact_families_support.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"

namespace artifact_test {
namespace {

// Drives the turn, card, draw and combat artifacts with raised events and checks both the change
// on the board and the exact order of "triggered", "used" and "reset". Most cases are rows for the
// inherited Run, whose scene carries over from row to row, so the measurements are differences and
// the arrange steps set whatever must be known. Artifacts that lower costs or mark cards get tests
// of their own, because they need several events in sequence with checks in between. Cards made by
// Card are owned by the fixture's cards list, while the hero's hand is filled with plain pointers
// to them.
TEST_F(ArtifactFamiliesTest, TurnPhaseArtifactsActAtTheirOwnersTurnStartOrEnd) {
  auto own = [this] { TurnStarts(local()); };
  // The enemy's turn start serves the counter-cases: the same artifact and arrangement must then
  // give no change and no event.
  auto theirs = [this] { TurnStarts(enemy()); };
  // Safeguard and cape are driven by the end of the turn instead of its start.
  auto ownEnd = [this] { TurnEnds(local()); };
  // Healing rows start from 10 whatever earlier rows did to the hero, so the balm takes it to 14.
  auto wounded = [this] { wielder->SetHealth(10); };
  auto health = [this] { return Health(wielder); };
  auto shield = [this] { return wielder->Shield(); };
  // The three heroes start at 5, 15 in total. The garment heals 3 on each of two slots, which
  // makes 21 and a change of 6.
  auto rowHealth = [this] {
    for (HeroVisual* h : scene.local.hero) h->SetHealth(5);
  };
  // The row total shows how many slots were healed; the wielder's health alone would read 3 either
  // way.
  auto rowTotal = [this] {
    int sum = 0;
    for (HeroVisual* h : scene.local.hero) sum += h->Health();
    return sum;
  };
  // One brilliance row starts at 1 AP and gains the full 2, the other starts one below the maximum
  // and gains only 1, which shows the cap.
  auto ap = [this] { return wielder->HeroAP(); };
  // Counts stacks, so the dominion's 2 shows as an amount and not just as presence.
  auto thorns = [this] { return Count(EffectID::Thorns, wielder); };
  // clang-format off
  const std::vector<Row> rows = {
      {"balm heals at the owner's turn start", "Artifact_CleansingBalm", {"4"}, wounded, own, health, 4, "triggered"},
      {"balm ignores the enemy's turn start", "Artifact_CleansingBalm", {"4"}, wounded, theirs, health, 0, ""},
      {"targon shields", "Artifact_WoodenTargon", {"5"}, nullptr, own, shield, 5, "triggered"},
      {"garment at the row's end heals two slots", "Artifact_MoonlightGarment", {"3"}, rowHealth, own, rowTotal, 6,
       "triggered"},
      {"crown hexes every enemy hero", "Artifact_MaleficientCrown", {"2"}, nullptr, own,
       [this] { return HexedEnemies(); }, 3, "triggered"},
      {"brilliance adds AP", "Artifact_BoonofBrilliance", {"2"}, [this] { wielder->SetHeroAP(1); }, own, ap, 2, ""},
      {"brilliance stops at the maximum", "Artifact_BoonofBrilliance", {"2"},
       [this] { wielder->SetHeroAP(wielder->MaxHeroAP - 1); }, own, ap, 1, ""},
      {"madness adds AP", "Artifact_BoonofMadness", {"1"}, [this] { wielder->SetHeroAP(1); }, own, ap, 1, ""},
      {"void power costs health through armour", "Artifact_VoidPower", {"3"}, [this] { wielder->SetArmor(5); }, own,
       health, -3, ""},
      {"safeguard shields an owner without shield", "Artifact_RunicSafeguard", {"4"},
       [this] { wielder->SetShield(0); }, ownEnd, shield, 4, ""},
      {"safeguard does nothing while 1 shield is left", "Artifact_RunicSafeguard", {"4"},
       [this] { wielder->SetShield(1); }, ownEnd, shield, 0, ""},
      {"cape heals an owner with an empty hand", "Artifact_TravelersCape", {"5"},
       [this, wounded] {
         // Health is lowered as well, so the cape's heal of 5 starts from the same 10 as in the
         // row with a card in hand.
         wounded();
         // The empty hand is the cape's condition, so it is made explicitly here.
         wielder->heroCards.clear();
       },
       ownEnd, health, 5, ""},
      {"cape does nothing with a card in hand", "Artifact_TravelersCape", {"5"},
       [this, wounded] {
         wounded();
         // Puts one card straight into the hand without drawing it. The pointer stays valid after
         // this statement because Card also stores the shared pointer in the fixture's list.
         wielder->heroCards.assign(1, Card(RangeType::Melee).get());
       },
       ownEnd, health, 0, ""},
      {"dominion gives thorns at the owner's turn start", "Artifact_AgharsDominion", {"2"}, nullptr, own, thorns, 2,
       ""},
      {"dominion ignores the enemy's turn start", "Artifact_AgharsDominion", {"2"}, nullptr, theirs, thorns, 0, ""},
      {"holy locket wards at the owner's turn start", "Artifact_HolyLocket", {"3"}, nullptr, own,
       [this] { return Stacks(EffectID::Ward, wielder); }, 1, "triggered"},
  };
  // clang-format on
  Run(rows);
  // The last cape row left a pointer in the hand. The cards list is a member of the derived
  // fixture and is destroyed before the members of its bases, so the hand is emptied while the
  // card still exists. An ASSERT that fails inside Run returns only from Run, so this line is
  // still reached.
  wielder->heroCards.clear();
}

TEST_F(ArtifactFamiliesTest, CardArtifactsAnswerTheOwnersPlaysAndDraws) {
  auto shield = [this] { return wielder->Shield(); };
  auto health = [this] { return Health(wielder); };
  auto wounded = [this] { wielder->SetHealth(10); };
  // A cost of 3 makes the card an ultimate and 0 an ordinary one; the caster tells the owner's
  // plays from an ally's. The card is created when the trigger runs, so three calls for the cloth
  // shoulders play three different cards.
  auto playedBy = [this](ICharacter* caster, int ultimateCost) {
    return [this, caster, ultimateCost] {
      Played(Card(RangeType::Melee, ComboType::None, ultimateCost).get(), caster, foe);
    };
  };
  // The caster is fixed to the wielder and the target varies, which is how the wand's rows tell an
  // enemy from an ally.
  auto playedAt = [this](ComboType school, ICharacter* target) {
    return [this, school, target] { Played(Card(RangeType::Melee, school).get(), wielder, target); };
  };
  // Raises the end of an ability without a play before it, so the oxblade is seen to answer the
  // end alone.
  auto ended = [this](ComboType school) {
    return [this, school] { AbilityEnded(Card(RangeType::Melee, school).get()); };
  };
  auto own = [this](EffectID id) { return [this, id] { return Count(id, wielder); }; };
  // The poison of one wand row is still on the foe in the next. Only the change counts, so a
  // second row adding 2 passes just as the first does.
  auto foePoison = [this] { return Count(EffectID::Poison, foe); };
  // clang-format off
  const std::vector<Row> rows = {
      {"cloth shoulders give spirit up to their limit", "Artifact_ClothShoulders", {"1", "2"}, nullptr,
       [=, this] {
         // At 1 spirit a play and a limit of 2, the third play gives nothing, and "used" follows
         // the second "triggered".
         for (int i = 0; i < 3; ++i) playedBy(wielder, 0)();
       },
       own(EffectID::Spirit), 2, "triggered triggered used"},
      {"might of the forrest gives power for an ultimate", "Artifact_MightoftheForrest", {"2"}, nullptr,
       playedBy(wielder, 3), own(EffectID::Power), 2, "triggered"},
      {"might of the forrest ignores other cards", "Artifact_MightoftheForrest", {"2"}, nullptr, playedBy(wielder, 0),
       own(EffectID::Power), 0, ""},
      {"venomancer's wand poisons the enemy a Nature card is played at", "Artifacts_VenomancersWand", {"2"}, nullptr,
       playedAt(ComboType::Nature, foe), foePoison, 2, "triggered"},
      {"venomancer's wand: a Void card too", "Artifacts_VenomancersWand", {"2"}, nullptr,
       playedAt(ComboType::Void, foe), foePoison, 2, "triggered"},
      {"venomancer's wand ignores a Nature card on an ally", "Artifacts_VenomancersWand", {"2"}, nullptr,
       playedAt(ComboType::Nature, scene.local.hero[1]), [this] { return Count(EffectID::Poison, scene.local.hero[1]); },
       0, ""},
      {"venomancer's wand ignores a Light card", "Artifacts_VenomancersWand", {"2"}, nullptr,
       playedAt(ComboType::Light, foe), foePoison, 0, ""},
      {"templar oxblade gives thorns when a Light ability ends", "Artifact_TemplarOxblade", {"1"}, nullptr,
       ended(ComboType::Light), own(EffectID::Thorns), 1, "triggered"},
      {"templar oxblade ignores an Elemental ability", "Artifact_TemplarOxblade", {"1"}, nullptr,
       ended(ComboType::Elemental), own(EffectID::Thorns), 0, ""},
      {"barkskin shields for every card", "Artifact_BarkskinArmor", {"2"}, nullptr, playedBy(wielder, 0), shield, 2, ""},
      {"barkskin ignores an ally's card", "Artifact_BarkskinArmor", {"2"}, nullptr, playedBy(scene.local.hero[1], 0),
       shield, 0, ""},
      {"wood chime heals for an ultimate", "Artifact_WoodChime", {"6"}, wounded, playedBy(wielder, 3), health, 6,
       "triggered"},
      {"wood chime ignores other cards", "Artifact_WoodChime", {"6"}, wounded, playedBy(wielder, 0), health, 0, ""},
  };
  // clang-format on
  Run(rows);
}

TEST_F(ArtifactFamiliesTest, DrawArtifactsAnswerCardsEnteringTheOwnersHand) {
  // HandSize is the negated size of the draw pile, so two cards drawn read as a change of +2. The
  // spare cards added in SetUp are what the artifacts draw.
  auto hand = [this] { return HandSize(); };
  auto shield = [this] { return wielder->Shield(); };
  // Makes a new ranged card at each call, so the row that ends two abilities does so with two
  // different cards.
  auto rangedEnds = [this] { AbilityEnded(Card(RangeType::Ranged).get()); };
  // The false flag marks these as draws outside the turn's own draw. Only the event is raised and
  // no card leaves the pile, so the woodpipe is measured by shield: three draws, two of them
  // answered with 2 each, make 4.
  auto extraDraws = [this](int n) {
    return [this, n] {
      for (int i = 0; i < n; ++i) AddedToHand(Card(RangeType::Melee).get(), false);
    };
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"training bow draws when a ranged ability ends", "Artifact_TrainingBow", {"2"}, nullptr, rangedEnds, hand, 2,
       "triggered used"},
      {"training bow ignores a melee ability", "Artifact_TrainingBow", {"2"}, nullptr,
       [this] { AbilityEnded(Card(RangeType::Melee).get()); }, hand, 0, ""},
      {"training bow once per turn", "Artifact_TrainingBow", {"1"}, nullptr,
       [&] {
         // Both abilities end within one turn, as no turn event lies between them. The second must
         // neither draw nor add to the events.
         rangedEnds();
         rangedEnds();
       },
       hand, 1, "triggered used"},
      {"woodpipe shields for extra draws up to its limit", "Artifact_CarvedWoodpipe", {"2", "2"}, nullptr,
       extraDraws(3), shield, 4, "triggered triggered used"},
      {"woodpipe ignores the turn's draws", "Artifact_CarvedWoodpipe", {"2", "2"}, nullptr,
       [this] { AddedToHand(Card(RangeType::Melee).get(), true); }, shield, 0, ""},
  };
  // clang-format on
  Run(rows);
}

// The hunter's cloak lowers the cost of every Arcana or Nature card that enters its owner's hand,
// turn draws and the other side's turns included, and leaves other schools alone.
TEST_F(ArtifactFamiliesTest, HuntersCloakLowersArcanaAndNatureCardsAsTheyAreDrawn) {
  // Equipped before the cards are announced, since the cost is lowered in answer to the card
  // entering the hand.
  Equip("Artifact_HuntersCloak", {"1", "2"});
  // Costs are given explicitly and lie above the reduction of 1, so 3 becomes 2 and the Nature
  // card's 2 becomes 1 with no floor at 0 involved.
  auto arcana = Card(RangeType::Ranged, ComboType::Arcana, 0, 3);
  auto nature = Card(RangeType::Melee, ComboType::Nature, 0, 2);
  auto light = Card(RangeType::Melee, ComboType::Light, 0, 2);
  // Announced as a turn draw while the next two are not, so both kinds are covered; no turn start
  // is raised in this test.
  AddedToHand(arcana.get(), true);
  AddedToHand(nature.get(), false);
  AddedToHand(light.get(), false);
  EXPECT_EQ(arcana->CurrentAPCost(), 2);
  EXPECT_EQ(nature->CurrentAPCost(), 1);
  // The Light card has the same starting cost and the same kind of draw as the Nature card, so the
  // school alone accounts for the difference.
  EXPECT_EQ(light->CurrentAPCost(), 2);
}

TEST_F(ArtifactFamiliesTest, CombatArtifactsAnswerHitsDamageAndMoves) {
  // Nature's might is measured here: half of 3 is 1.5 and strikes for 2, half of 1 is 0.5 and
  // strikes for 0. That fits rounding halves to the even number; rounding them up would give 1 in
  // the second row.
  auto foeHealth = [this] { return Health(foe); };
  auto health = [this] { return Health(wielder); };
  auto wounded = [this] { wielder->SetHealth(10); };
  // The wielder is the target and the foe the source. The same event with an ally as the source is
  // the counter-case for artifacts that answer enemies only.
  auto hitByFoe = [this] { Hit(wielder, foe); };
  auto hitByAlly = [this] { Hit(wielder, scene.local.hero[1]); };
  // The wielder deals the damage and the foe takes it. Damaged passes the amount as health damage
  // with a shield part of 0, so an amount of 0 stands for a hit that did not reach health.
  auto damage = [this](int amount, DamageSource type, ComboType combo, bool crit = false) {
    return [=, this] { Damaged(foe, wielder, amount, type, combo, crit); };
  };
  auto hand = [this] { return HandSize(); };
  auto foePoison = [this] { return Count(EffectID::Poison, foe); };
  // Sums stacks over the side, so it catches poison on a hero other than the foe: 2 for the single
  // dealer hit back by the caltrops, 6 for the censer's 2 on each of three heroes.
  auto enemyPoison = [this] {
    int n = 0;
    for (HeroVisual* h : scene.enemy.hero) n += Count(EffectID::Poison, h);
    return n;
  };
  // For the thornbark, starting at 12 with a threshold of 10: 8 crosses it, 5 is already below, 11
  // goes back above and 9 crosses again. Two crossings at 2 thorns each give 4.
  auto healthSteps = [this](std::vector<int> steps) {
    return [this, steps] {
      for (int h : steps) {
        wielder->SetHealth(h);
        // Each step settles before the next, so the thorns of one crossing are applied before
        // health moves again.
        Settle();
      }
    };
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"thornguard poisons an enemy that hits the owner", "Artifact_Thornguard", {"1"}, nullptr, hitByFoe, foePoison,
       1, "triggered"},
      {"thornguard ignores an ally's hit", "Artifact_Thornguard", {"1"}, nullptr, hitByAlly,
       [this] { return Count(EffectID::Poison, scene.local.hero[1]); }, 0, ""},
      {"caltrops poison a card's caster once, not again for its damage", "Artifact_ToxicCaltrops", {"2"}, nullptr,
       [this] {
         // The foe plays the card at the wielder and then deals its damage. Poison for both events
         // would make 4, so the expected 2 shows that the damage of a card already answered is
         // left out.
         Played(Card(RangeType::Melee).get(), foe, wielder);
         Damaged(wielder, foe, 3, DamageSource::Direct, ComboType::None);
       },
       foePoison, 2, ""},
      {"caltrops poison another damage dealer", "Artifact_ToxicCaltrops", {"2"}, nullptr,
       [this] { Damaged(wielder, scene.enemy.hero[1], 3, DamageSource::DOT, ComboType::Nature); }, enemyPoison, 2,
       ""},
      {"caltrops ignore artifact damage", "Artifact_ToxicCaltrops", {"2"}, nullptr,
       [this] { Damaged(wielder, foe, 3, DamageSource::Artifact, ComboType::None); }, foePoison, 0, ""},
      {"censer poisons every enemy hero for the owner's combo", "Artifact_NoxiousCenser", {"2"}, nullptr,
       [this] {
         // The combo event names the hero who landed it, and that is what separates this row from
         // the one for an ally.
         EventComboLanded e(wielder);
         EventComboLanded::Trigger(nullptr, e);
         Settle();
       },
       enemyPoison, 6, "triggered"},
      {"censer ignores an ally's combo", "Artifact_NoxiousCenser", {"2"}, nullptr,
       [this] {
         // The same event for another hero of the same side: being an ally is not enough, it has
         // to be the owner.
         EventComboLanded e(scene.local.hero[1]);
         EventComboLanded::Trigger(nullptr, e);
         Settle();
       },
       enemyPoison, 0, ""},
      {"thornbark: thorns each time health falls below the threshold from above it", "Artifact_ThornbarkArmor",
       {"10", "2"}, [this] { wielder->SetHealth(12); }, healthSteps({8, 5, 11, 9}),
       [this] { return Count(EffectID::Thorns, wielder); }, 4, ""},
      {"nature's might: half of 3 shield rounds to 2", "Artifact_NaturesMight", {"50"},
       [this] { wielder->SetShield(3); }, hitByFoe, foeHealth, -2, "triggered"},
      {"nature's might: half of 1 shield rounds to 0", "Artifact_NaturesMight", {"50"},
       [this] { wielder->SetShield(1); }, hitByFoe, foeHealth, 0, ""},
      {"nature's might ignores an ally's hit", "Artifact_NaturesMight", {"50"}, [this] { wielder->SetShield(4); },
       hitByAlly, foeHealth, 0, ""},
      {"warden tunic heals over time when hit", "Artifact_WardenTunic", {"4"}, nullptr, hitByFoe,
       [this] { return Stacks(EffectID::Regen, wielder); }, 1, ""},
      {"warden tunic ignores an ally's hit", "Artifact_WardenTunic", {"4"}, nullptr, hitByAlly,
       [this] { return Stacks(EffectID::Regen, wielder); }, 0, ""},
      {"timeworn staff hexes what the owner hits", "Artifact_TimewornStaff", {"2"}, nullptr,
       [this] { Hit(foe, wielder); }, [this] { return Stacks(EffectID::Hex, foe); }, 1, "triggered"},
      {"sparring staff heals on direct damage", "Artifact_SparringStaff", {"2"}, wounded,
       damage(3, DamageSource::Direct, ComboType::None), health, 2, ""},
      {"sparring staff heals on splash damage", "Artifact_SparringStaff", {"2"}, wounded,
       damage(3, DamageSource::Splash, ComboType::None), health, 2, ""},
      {"sparring staff ignores damage over time", "Artifact_SparringStaff", {"2"}, wounded,
       damage(3, DamageSource::DOT, ComboType::None), health, 0, ""},
      {"trunksplitter gives resilience for damage to health", "Artifact_Trunksplitter", {"1"}, nullptr,
       damage(3, DamageSource::Direct, ComboType::Nature), [this] { return Stacks(EffectID::Resilience, wielder); },
       1, "triggered"},
      {"trunksplitter ignores a hit the shield took", "Artifact_Trunksplitter", {"1"}, nullptr,
       damage(0, DamageSource::Direct, ComboType::Nature), [this] { return Stacks(EffectID::Resilience, wielder); },
       0, ""},
      {"hatchet draws on a critical direct hit, up to its limit", "Artifact_ReptarianHatchet", {"0", "1"}, nullptr,
       [=] {
         // Two critical hits against a limit of one draw: the first draws and uses the hatchet up,
         // the second changes nothing.
         damage(3, DamageSource::Direct, ComboType::None, true)();
         damage(3, DamageSource::Direct, ComboType::None, true)();
       },
       hand, 1, "triggered used"},
      {"hatchet ignores a hit that is not critical", "Artifact_ReptarianHatchet", {"0", "2"}, nullptr,
       damage(3, DamageSource::Direct, ComboType::None), hand, 0, ""},
      {"explorer's boots draw on the owner's own move", "Artifact_ExploreresBoots", {}, nullptr,
       [this] {
         // Reports a move between two slots of the wielder's side. Only the event is raised here;
         // this step does not put the hero on another slot.
         EventHeroMovedDelayed e(wielder, nullptr, scene.local.slots[0], scene.local.slots[1], false, false, true);
         EventHeroMovedDelayed::Trigger(nullptr, e);
         Settle();
       },
       hand, 1, "triggered"},
  };
  // clang-format on
  Run(rows);
}

// Until the first single or area ranged ability of the turn has ended, ranged cards cost one
// less; the quiver gives back exactly what it took, also from a card it could only lower to 0.
TEST_F(ArtifactFamiliesTest, OrnateQuiverLowersRangedCostsUntilTheFirstRangedAbilityEnds) {
  // The five costs separate the cases for a reduction of 2: 3 can be lowered in full, 1 only by 1
  // and 0 not at all, while the last two cards tell a whole-side range from a melee one.
  auto ranged = Card(RangeType::Ranged, ComboType::None, 0, 3);
  auto cheap = Card(RangeType::RangedAOE, ComboType::None, 0, 1);
  auto free = Card(RangeType::Ranged, ComboType::None, 0, 0);
  auto whole = Card(RangeType::AllEnemies, ComboType::None, 0, 2);
  auto melee = Card(RangeType::Melee, ComboType::None, 0, 2);
  // The hand is filled directly, before the turn starts, so that the quiver finds these cards in
  // it.
  wielder->heroCards = {ranged.get(), cheap.get(), free.get(), whole.get(), melee.get()};
  Equip("Artifact_OrnateQuiver", {"2"});
  TurnStarts(local());
  EXPECT_EQ(ranged->CurrentAPCost(), 1);
  // Only 1 of the possible 2 is taken, and the quiver has to remember that amount per card for the
  // return below.
  EXPECT_EQ(cheap->CurrentAPCost(), 0);
  EXPECT_EQ(free->CurrentAPCost(), 0);
  EXPECT_EQ(whole->CurrentAPCost(), 0) << "a whole-side ranged card in hand is lowered too";
  EXPECT_EQ(melee->CurrentAPCost(), 2);

  // Drops what equipping and the turn start recorded, so the checks that follow begin from an
  // empty list.
  events.clear();
  // The whole-side card ends first on purpose. If it ended after the ranged one, the quiver would
  // already be spent and the check would show nothing.
  AbilityEnded(whole.get());
  EXPECT_EQ(Events(), "") << "ending a whole-side card does not spend the quiver";
  AbilityEnded(ranged.get());
  EXPECT_EQ(Events(), "triggered used");
  EXPECT_EQ(ranged->CurrentAPCost(), 3);
  // Returning the full 2 would leave this card at 2, dearer than it was made.
  EXPECT_EQ(cheap->CurrentAPCost(), 1) << "only what was taken comes back";
  EXPECT_EQ(whole->CurrentAPCost(), 2);

  // The card enters the hand after the quiver was spent and keeps its full 3.
  auto drawn = Card(RangeType::Ranged, ComboType::None, 0, 3);
  AddedToHand(drawn.get(), false);
  EXPECT_EQ(drawn->CurrentAPCost(), 3) << "spent for this turn";
  // The end of the turn resets the quiver. The costs were already returned, so a second return
  // here would lift the ranged card above 3.
  TurnEnds(local());
  EXPECT_EQ(Events(), "triggered used reset");
  EXPECT_EQ(ranged->CurrentAPCost(), 3) << "given back once only";
  // The hand holds plain pointers to the cards above, so it is emptied before they are destroyed.
  wielder->heroCards.clear();
}

// The first ranged card played in a turn is marked critical and spends the bow; the second is
// not; a drag dropped on no valid target takes the mark off; the next turn start resets it.
TEST_F(ArtifactFamiliesTest, VaviruianBowMarksTheFirstRangedCardOfEachTurn) {
  Equip("Artifact_VaviruianBow");
  // The flag on the hero is set by equipping alone, before a card is played.
  EXPECT_TRUE(wielder->Effects()->Has(HeroEffects::VaviruianBow));
  auto first = Card(RangeType::Ranged), second = Card(RangeType::RangedAOE), melee = Card(RangeType::Melee);
  // No frames are run here, so the checks after each call require the mark and the events to be
  // there as soon as the event returns.
  auto start = [this](CardLogic* card) {
    EventCardPlayStart e(card, wielder, foe, false);
    EventCardPlayStart::Trigger(nullptr, e);
  };
  // A melee card comes first to show that it neither gets the mark nor spends the bow for the
  // ranged card after it.
  start(melee.get());
  EXPECT_FALSE(melee->VaviruianBow);
  EXPECT_EQ(Events(), "");
  start(first.get());
  EXPECT_TRUE(first->VaviruianBow);
  EXPECT_EQ(Events(), "triggered used");
  start(second.get());
  EXPECT_FALSE(second->VaviruianBow) << "used up this turn";
  TurnStarts(local());
  EXPECT_EQ(Events(), "triggered used reset");
  // A second turn start with no card played in between still adds a "reset", so the event does not
  // depend on the bow having been used.
  TurnStarts(local());
  EXPECT_EQ(Events(), "triggered used reset reset") << "reset also after a turn without use";
  // The same card that was refused above is now marked. This shows that the refusal came from the
  // spent turn and that a RangedAOE card qualifies.
  start(second.get());
  EXPECT_TRUE(second->VaviruianBow);
}

// The broad sword does the same for melee cards: the first melee card's damage is critical in
// the damage formula, the second's is not.
TEST_F(ArtifactFamiliesTest, BroadSwordMarksTheFirstMeleeCardOfEachTurn) {
  Equip("Artifact_BroadSword");
  auto ranged = Card(RangeType::Ranged), first = Card(RangeType::Melee), second = Card(RangeType::MeleeAOE);
  // The order matters: the ranged card goes first, so the mark on the next card proves that the
  // ranged one did not spend the sword.
  for (CardLogic* card : {ranged.get(), first.get(), second.get()}) {
    EventCardPlayStart e(card, wielder, foe, false);
    EventCardPlayStart::Trigger(nullptr, e);
  }
  EXPECT_FALSE(ranged->BroadSword);
  EXPECT_TRUE(first->BroadSword);
  EXPECT_FALSE(second->BroadSword);
  // One pair of events for three cards: neither the ranged card nor the second melee card adds to
  // the list.
  EXPECT_EQ(Events(), "triggered used");
}

}  // namespace
}  // namespace artifact_test
