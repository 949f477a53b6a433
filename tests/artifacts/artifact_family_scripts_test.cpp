// The artifact scripts of the turn, card and combat families in a battle scene: one row per
// script and case, with the artifact equipped on the first hero through its holder, the trigger
// raised as the battle raises it, and what changed read off the board once the queue has run.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_battle_support.h"
#include "artifacts/artifact_card_scripts.h"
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

struct Row {
  const char* name;  // the case
  const char* className;
  std::vector<std::string> parameters;
  std::function<void()> arrange;  // before the artifact is equipped
  std::function<void()> trigger;
  std::function<int()> measure;  // read before the trigger and after the queue has run
  int change;
  const char* events;
};

class ArtifactFamiliesTest : public ArtifactBattleTest {
 protected:
  void Run(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      if (row.arrange) row.arrange();
      auto artifact = Equip(row.className, row.parameters);
      ASSERT_NE(wielder->GetComponent<HeroArtifacts>()->ScriptOf(artifact.get()), nullptr) << row.className;
      events.clear();
      const int before = row.measure();
      row.trigger();
      EXPECT_EQ(row.measure() - before, row.change);
      EXPECT_EQ(Events(), row.events);
      Unequip(artifact);
      Settle();
    }
  }

  // A battle card of the wielder's side with the asset's range, school and ultimate cost.
  std::shared_ptr<CardLogic> Card(RangeType range, ComboType school = ComboType::None, int ultimateCost = 0,
                                  int apCost = 2) {
    auto asset = std::make_shared<CardAsset>();
    asset->name = "Test card " + std::to_string(cards.size());
    asset->ID = asset->name;
    asset->rangeType = range;
    asset->comboType = school;
    asset->UltimateCost = ultimateCost;
    asset->APCost = apCost;
    cards.push_back(CardLogic::Create(asset, local(), wielder));
    return cards.back();
  }

  void Hit(ICharacter* target, ICharacter* source) {
    EventOnHit e(target, source, nullptr);
    EventOnHit::Trigger(nullptr, e);
    Settle();
  }
  void Damaged(ICharacter* target, ICharacter* source, int health, DamageSource type, ComboType combo,
               bool crit = false) {
    EventDamage e(target, IdOf(source), health, 0, 0, crit, type, combo);
    EventDamage::Trigger(nullptr, e);
    Settle();
  }
  void Played(CardLogic* card, ICharacter* caster, ICharacter* target) {
    EventCardPlayed e(card, caster, target, false);
    EventCardPlayed::Trigger(nullptr, e);
    Settle();
  }
  void AbilityEnded(CardLogic* card) {
    EventAbilityEnded e(card, wielder, foe);
    EventAbilityEnded::Trigger(nullptr, e);
    Settle();
  }
  void AddedToHand(CardLogic* card, bool turnDraw) {
    EventCardAddedToHand e(wielder, card, nullptr, turnDraw);
    EventCardAddedToHand::Trigger(nullptr, e);
    Settle();
  }

  int Health(HeroVisual* h) const { return h->Health(); }
  int Stacks(EffectID id, ICharacter* c) const { return BaseStatusEffect::HasEffect(id, IdOf(c)) ? 1 : 0; }
  int HexedEnemies() const {
    int n = 0;
    for (HeroVisual* h : scene.enemy.hero) n += Stacks(EffectID::Hex, h);
    return n;
  }
  // The cards the wielder has drawn from its draw pile.
  int HandSize() const { return -wielder->heroDeck->DrawPileSize(); }

  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(ArtifactFamiliesTest, TurnPhaseArtifactsActAtTheirOwnersTurnStartOrEnd) {
  auto own = [this] { TurnStarts(local()); };
  auto theirs = [this] { TurnStarts(enemy()); };
  auto ownEnd = [this] { TurnEnds(local()); };
  auto wounded = [this] { wielder->SetHealth(10); };
  auto health = [this] { return Health(wielder); };
  auto shield = [this] { return wielder->Shield(); };
  auto rowHealth = [this] {
    for (HeroVisual* h : scene.local.hero) h->SetHealth(5);
  };
  auto rowTotal = [this] {
    int sum = 0;
    for (HeroVisual* h : scene.local.hero) sum += h->Health();
    return sum;
  };
  auto ap = [this] { return wielder->HeroAP(); };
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
         wounded();
         wielder->heroCards.clear();
       },
       ownEnd, health, 5, ""},
      {"cape does nothing with a card in hand", "Artifact_TravelersCape", {"5"},
       [this, wounded] {
         wounded();
         wielder->heroCards.assign(1, Card(RangeType::Melee).get());
       },
       ownEnd, health, 0, ""},
  };
  Run(rows);
  wielder->heroCards.clear();
}

TEST_F(ArtifactFamiliesTest, CardArtifactsAnswerTheOwnersPlaysAndDraws) {
  auto shield = [this] { return wielder->Shield(); };
  auto health = [this] { return Health(wielder); };
  auto wounded = [this] { wielder->SetHealth(10); };
  auto playedBy = [this](ICharacter* caster, int ultimateCost) {
    return [this, caster, ultimateCost] { Played(Card(RangeType::Melee, ComboType::None, ultimateCost).get(), caster, foe); };
  };
  const std::vector<Row> rows = {
      {"barkskin shields for every card", "Artifact_BarkskinArmor", {"2"}, nullptr, playedBy(wielder, 0), shield, 2, ""},
      {"barkskin ignores an ally's card", "Artifact_BarkskinArmor", {"2"}, nullptr, playedBy(scene.local.hero[1], 0),
       shield, 0, ""},
      {"wood chime heals for an ultimate", "Artifact_WoodChime", {"6"}, wounded, playedBy(wielder, 3), health, 6,
       "triggered"},
      {"wood chime ignores other cards", "Artifact_WoodChime", {"6"}, wounded, playedBy(wielder, 0), health, 0, ""},
  };
  Run(rows);
}

TEST_F(ArtifactFamiliesTest, DrawArtifactsAnswerCardsEnteringTheOwnersHand) {
  auto hand = [this] { return HandSize(); };
  auto shield = [this] { return wielder->Shield(); };
  auto rangedEnds = [this] { AbilityEnded(Card(RangeType::Ranged).get()); };
  auto extraDraws = [this](int n) {
    return [this, n] {
      for (int i = 0; i < n; ++i) AddedToHand(Card(RangeType::Melee).get(), false);
    };
  };
  const std::vector<Row> rows = {
      {"training bow draws when a ranged ability ends", "Artifact_TrainingBow", {"2"}, nullptr, rangedEnds, hand, 2,
       "triggered used"},
      {"training bow ignores a melee ability", "Artifact_TrainingBow", {"2"}, nullptr,
       [this] { AbilityEnded(Card(RangeType::Melee).get()); }, hand, 0, ""},
      {"training bow once per turn", "Artifact_TrainingBow", {"1"}, nullptr,
       [&] {
         rangedEnds();
         rangedEnds();
       },
       hand, 1, "triggered used"},
      {"woodpipe shields for extra draws up to its limit", "Artifact_CarvedWoodpipe", {"2", "2"}, nullptr,
       extraDraws(3), shield, 4, "triggered triggered used"},
      {"woodpipe ignores the turn's draws", "Artifact_CarvedWoodpipe", {"2", "2"}, nullptr,
       [this] { AddedToHand(Card(RangeType::Melee).get(), true); }, shield, 0, ""},
  };
  Run(rows);
}

// The hunter's cloak lowers the cost of every Arcana or Nature card that enters its owner's hand,
// turn draws and the other side's turns included, and leaves other schools alone.
TEST_F(ArtifactFamiliesTest, HuntersCloakLowersArcanaAndNatureCardsAsTheyAreDrawn) {
  Equip("Artifact_HuntersCloak", {"1", "2"});
  auto arcana = Card(RangeType::Ranged, ComboType::Arcana, 0, 3);
  auto nature = Card(RangeType::Melee, ComboType::Nature, 0, 2);
  auto light = Card(RangeType::Melee, ComboType::Light, 0, 2);
  AddedToHand(arcana.get(), true);
  AddedToHand(nature.get(), false);
  AddedToHand(light.get(), false);
  EXPECT_EQ(arcana->CurrentAPCost(), 2);
  EXPECT_EQ(nature->CurrentAPCost(), 1);
  EXPECT_EQ(light->CurrentAPCost(), 2);
}

TEST_F(ArtifactFamiliesTest, CombatArtifactsAnswerHitsDamageAndMoves) {
  auto foeHealth = [this] { return Health(foe); };
  auto health = [this] { return Health(wielder); };
  auto wounded = [this] { wielder->SetHealth(10); };
  auto hitByFoe = [this] { Hit(wielder, foe); };
  auto hitByAlly = [this] { Hit(wielder, scene.local.hero[1]); };
  auto damage = [this](int amount, DamageSource type, ComboType combo, bool crit = false) {
    return [=, this] { Damaged(foe, wielder, amount, type, combo, crit); };
  };
  auto hand = [this] { return HandSize(); };
  const std::vector<Row> rows = {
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
         damage(3, DamageSource::Direct, ComboType::None, true)();
         damage(3, DamageSource::Direct, ComboType::None, true)();
       },
       hand, 1, "triggered used"},
      {"hatchet ignores a hit that is not critical", "Artifact_ReptarianHatchet", {"0", "2"}, nullptr,
       damage(3, DamageSource::Direct, ComboType::None), hand, 0, ""},
      {"explorer's boots draw on the owner's own move", "Artifact_ExploreresBoots", {}, nullptr,
       [this] {
         EventHeroMovedDelayed e(wielder, nullptr, scene.local.slots[0], scene.local.slots[1], false, false, true);
         EventHeroMovedDelayed::Trigger(nullptr, e);
         Settle();
       },
       hand, 1, "triggered"},
  };
  Run(rows);
}

// Until the first single or area ranged ability of the turn has ended, ranged cards cost one
// less; the quiver gives back exactly what it took, also from a card it could only lower to 0.
TEST_F(ArtifactFamiliesTest, OrnateQuiverLowersRangedCostsUntilTheFirstRangedAbilityEnds) {
  auto ranged = Card(RangeType::Ranged, ComboType::None, 0, 3);
  auto cheap = Card(RangeType::RangedAOE, ComboType::None, 0, 1);
  auto free = Card(RangeType::Ranged, ComboType::None, 0, 0);
  auto whole = Card(RangeType::AllEnemies, ComboType::None, 0, 2);
  auto melee = Card(RangeType::Melee, ComboType::None, 0, 2);
  wielder->heroCards = {ranged.get(), cheap.get(), free.get(), whole.get(), melee.get()};
  Equip("Artifact_OrnateQuiver", {"2"});
  TurnStarts(local());
  EXPECT_EQ(ranged->CurrentAPCost(), 1);
  EXPECT_EQ(cheap->CurrentAPCost(), 0);
  EXPECT_EQ(free->CurrentAPCost(), 0);
  EXPECT_EQ(whole->CurrentAPCost(), 0) << "a whole-side ranged card in hand is lowered too";
  EXPECT_EQ(melee->CurrentAPCost(), 2);

  events.clear();
  AbilityEnded(whole.get());
  EXPECT_EQ(Events(), "") << "ending a whole-side card does not spend the quiver";
  AbilityEnded(ranged.get());
  EXPECT_EQ(Events(), "triggered used");
  EXPECT_EQ(ranged->CurrentAPCost(), 3);
  EXPECT_EQ(cheap->CurrentAPCost(), 1) << "only what was taken comes back";
  EXPECT_EQ(whole->CurrentAPCost(), 2);

  auto drawn = Card(RangeType::Ranged, ComboType::None, 0, 3);
  AddedToHand(drawn.get(), false);
  EXPECT_EQ(drawn->CurrentAPCost(), 3) << "spent for this turn";
  TurnEnds(local());
  EXPECT_EQ(Events(), "triggered used reset");
  EXPECT_EQ(ranged->CurrentAPCost(), 3) << "given back once only";
  wielder->heroCards.clear();
}

// The first ranged card played in a turn is marked critical and spends the bow; the second is
// not; a drag dropped on no valid target takes the mark off; the next turn start resets it.
TEST_F(ArtifactFamiliesTest, VaviruianBowMarksTheFirstRangedCardOfEachTurn) {
  Equip("Artifact_VaviruianBow");
  EXPECT_TRUE(wielder->Effects()->Has(HeroEffects::VaviruianBow));
  auto first = Card(RangeType::Ranged), second = Card(RangeType::RangedAOE), melee = Card(RangeType::Melee);
  auto start = [this](CardLogic* card) {
    EventCardPlayStart e(card, wielder, foe, false);
    EventCardPlayStart::Trigger(nullptr, e);
  };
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
  TurnStarts(local());
  EXPECT_EQ(Events(), "triggered used reset reset") << "reset also after a turn without use";
  start(second.get());
  EXPECT_TRUE(second->VaviruianBow);
}

// The broad sword does the same for melee cards: the first melee card's damage is critical in
// the damage formula, the second's is not.
TEST_F(ArtifactFamiliesTest, BroadSwordMarksTheFirstMeleeCardOfEachTurn) {
  Equip("Artifact_BroadSword");
  auto ranged = Card(RangeType::Ranged), first = Card(RangeType::Melee), second = Card(RangeType::MeleeAOE);
  for (CardLogic* card : {ranged.get(), first.get(), second.get()}) {
    EventCardPlayStart e(card, wielder, foe, false);
    EventCardPlayStart::Trigger(nullptr, e);
  }
  EXPECT_FALSE(ranged->BroadSword);
  EXPECT_TRUE(first->BroadSword);
  EXPECT_FALSE(second->BroadSword);
  EXPECT_EQ(Events(), "triggered used");
}

}  // namespace
}  // namespace artifact_test
