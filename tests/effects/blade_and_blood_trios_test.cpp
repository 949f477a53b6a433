// The lasting buffs from plating to the blood pact on the small battle fixture: who takes each
// one and with what numbers, and what each does when its moment comes (a heavy blow, a turn
// start, a cast of its bearer, a hit, a round end).

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "artifacts/artifact_flag_scripts.h"
#include "battle/calculate.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "commands/damage_commands.h"
#include "effects/lasting_buffs/blade_and_blood_trios.h"
#include "effects/statuses/hex_effects.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace appliers_test {
namespace {

class BladeAndBloodTriosTest : public EffectSceneTest {
 protected:
  // Fires the class at the character's slot from a card of Ally(0) and lets everything land.
  std::shared_ptr<CardLogic> Apply(const std::string& cls, ICharacter* on, int v1, int v2 = 0) {
    auto card = MakeCard(cls, v1, v2);
    cards.push_back(card);
    Fire(*card, Ally(0), SlotOf(on));
    Drain();
    return card;
  }
  // A plain direct blow, landed.
  void Hit(ICharacter* target, ICharacter* source, int amount) {
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, IdOf(target), IdOf(source), amount,
                                        false, nullptr, false, false, false)
        ->AddToQueue();
    Drain();
  }
  // A card of that school, cast by the character.
  void Cast(ICharacter* caster, ComboType school) {
    auto card = MakeCard("ApplyBlight", 0, 0, 0, school);
    cards.push_back(card);
    EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(card.get(), caster, Foe(0)));
    Frame();  // the dance answers at the end of the frame
    Drain();
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(BladeAndBloodTriosTest, EachTrioLandsOnTheTargetsItAcceptsWithItsNumbers) {
  const std::vector<TrioRow> rows = {
      // amount 0: nothing lands
      {"ApplyArmorPlating", 3, 0, false, false, EffectID::ArmorPlating, 3, 3},
      {"ApplyArmorPlating", 3, 0, true, false, EffectID::ArmorPlating, 3, 3},
      {"ApplyArmorPlating", 3, 0, false, true, EffectID::ArmorPlating, 0, 0},
      {"ApplyAscend", 2, 0, true, false, EffectID::Ascend, 0, 0},
      {"ApplyBestialFrenzy", 2, 0, true, false, EffectID::BestialFrenzy, 0, 0},
      {"ApplyBladeDance", 2, 0, true, false, EffectID::BladeDance, 0, 0},
      {"ApplyBladeParry", 4, 0, false, false, EffectID::BladeParry, 4, 4},
      {"ApplyBlight", 2, 0, false, false, EffectID::Blight, 2, 2},
      {"ApplyBloodFrenzy", 30, 2, true, false, EffectID::BloodFrenzy, 30, 2},
      {"ApplyBloodPact", 5, 0, false, false, EffectID::BloodPact, 1, 1},
      {"ApplyBloodPact", 5, 0, true, false, EffectID::BloodPact, 0, 0},
  };
  Minion* wisp = Summon(local(), 1, 30);
  ExpectTrioRows(rows, wisp);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BladeAndBloodTriosTest, ArmorPlatingAnswersOnlyHeavyBlowsFromTheOtherSide) {
  Apply("ApplyArmorPlating", Ally(1), 4);
  struct Blow {
    HeroVisual* from;
    int amount, shield;
  } blows[] = {{Foe(0), 11, 0}, {Foe(0), 12, 4}, {Ally(0), 20, 0}};
  for (const Blow& b : blows) {
    SCOPED_TRACE(b.amount);
    Ally(1)->DestroyShield();
    Hit(Ally(1), b.from, b.amount);
    EXPECT_EQ(Ally(1)->Shield(), b.shield);
    Ally(1)->Heal(HealType::Direct, 100, IdOf(Ally(1)), false);
  }
  // A blow the shield takes whole leaves the health untouched and gives nothing.
  Ally(1)->DestroyShield();
  Ally(1)->AddShield(ShieldType::Direct_Shield, 30, IdOf(Ally(1)));
  Hit(Ally(1), Foe(0), 15);
  EXPECT_EQ(Ally(1)->Shield(), 15);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BladeAndBloodTriosTest, AscendAndBestialFrenzyGiveAtTheirStartAndFrenzyAtEachOwnTurn) {
  Apply("ApplyAscend", Ally(1), 3);
  EXPECT_EQ(Stacks(Ally(1), EffectID::Power), 3);

  const int shield = Ally(2)->Shield();
  Apply("ApplyBestialFrenzy", Ally(2), 2);
  EXPECT_EQ(Ally(2)->Shield() - shield, 2);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy()));
  EXPECT_EQ(Ally(2)->Shield() - shield, 2);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local()));
  EXPECT_EQ(Ally(2)->Shield() - shield, 4);
  // Applied again: the old frenzy ends, the new one adds its armour once.
  Apply("ApplyBestialFrenzy", Ally(2), 2);
  EXPECT_EQ(Ally(2)->Shield() - shield, 6);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local()));
  EXPECT_EQ(Ally(2)->Shield() - shield, 8);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BladeAndBloodTriosTest, BladeDanceAnswersItsBearersElementalAndArcanaCasts) {
  Apply("ApplyBladeDance", Ally(0), 2, 3);
  const int shield = Ally(0)->Shield();
  Cast(Ally(1), ComboType::Elemental);
  Cast(Ally(0), ComboType::Nature);
  EXPECT_EQ(Stacks(Ally(0), EffectID::Might), 0);
  EXPECT_EQ(Ally(0)->Shield(), shield);
  Cast(Ally(0), ComboType::Elemental);
  EXPECT_EQ(Stacks(Ally(0), EffectID::Might), 2);
  Cast(Ally(0), ComboType::Arcana);
  EXPECT_EQ(Ally(0)->Shield() - shield, 3);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Might, IdOf(Ally(0)), INT_MAX);
  Drain();

  // Outplay doubles the dance's numbers; the rapier and the breastplate add theirs undoubled.
  Ally(0)->Effects()->Set(HeroEffects::Outplay);
  Equip<Artifact_DuelistsRapier>(Ally(0), "DuelistsRapier", "5");
  Equip<Artifact_RoyalBreastplate>(Ally(0), "RoyalBreastplate", "1");
  Cast(Ally(0), ComboType::Elemental);
  EXPECT_EQ(Stacks(Ally(0), EffectID::Might), 2 * 2 + 5);
  Ally(0)->DestroyShield();
  Cast(Ally(0), ComboType::Arcana);
  EXPECT_EQ(Ally(0)->Shield(), 3 * 2 + 1);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BladeAndBloodTriosTest, BladeDanceXGivesMightForEveryEnemyHit) {
  Apply("ApplyBladeDanceX", Ally(1), 2);
  EventOnHit::Trigger(nullptr, EventOnHit(Ally(1), Ally(0), nullptr));
  EventOnHit::Trigger(nullptr, EventOnHit(Ally(2), Foe(0), nullptr));
  Drain();
  EXPECT_EQ(Stacks(Ally(1), EffectID::Might), 0);
  EventOnHit::Trigger(nullptr, EventOnHit(Ally(1), Foe(0), nullptr));
  EventOnHit::Trigger(nullptr, EventOnHit(Ally(1), Foe(1), nullptr));
  Drain();
  EXPECT_EQ(Stacks(Ally(1), EffectID::Might), 4);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BladeAndBloodTriosTest, BladeParryTurnsAsideBlowsNotAboveItsAmountWhileItLasts) {
  Apply("ApplyBladeParry", Ally(1), 5);
  ASSERT_TRUE(Ally(1)->Effects()->Has(HeroEffects::BladeParry));
  auto taken = [&](int blow) {
    return Calculate::AdjustDamageByTargetEffects(DamageSource::Direct, blow, Foe(0), Ally(1), nullptr, false);
  };
  EXPECT_EQ(taken(5), 0);
  EXPECT_EQ(taken(6), 6);
  // A card's blow goes through the same formula.
  const int health = Ally(1)->Health();
  auto card = MakeCard("DealDamageToTargetInstantly", 1, 0, 0, ComboType::None, AffectedTargets::Single, Foe(0));
  Fire(*card, Foe(0), AllySlot(1));
  Drain();
  EXPECT_EQ(Ally(1)->Health(), health);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::BladeParry, IdOf(Ally(1)), INT_MAX);
  EXPECT_FALSE(Ally(1)->Effects()->Has(HeroEffects::BladeParry));
  EXPECT_EQ(taken(5), 5);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BladeAndBloodTriosTest, BlightRaisedAboveTwoSetsOffTheHexAndEnds) {
  // With a hex: the hex strikes at once for its amount.
  BaseStatusEffect::Add<StatusEffect_Hex>(IdOf(Ally(1)), IdOf(Foe(0)), 3, 4, 0, false);
  Frame();
  int health = Ally(1)->Health();
  Apply("ApplyBlight", Ally(1), 3);  // a first application never sets it off
  EXPECT_EQ(Stacks(Ally(1), EffectID::Blight), 3);
  EXPECT_EQ(Ally(1)->Health(), health);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Blight, IdOf(Ally(1)), INT_MAX);
  Drain();
  Apply("ApplyBlight", Ally(1), 2);
  Apply("ApplyBlight", Ally(1), 1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Blight, IdOf(Ally(1))));
  EXPECT_EQ(Ally(1)->Health(), health - 4);

  // Without a hex the blight just ends; a tick takes one stack.
  health = Ally(2)->Health();
  Apply("ApplyBlight", Ally(2), 2);
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local()));
  EXPECT_EQ(Stacks(Ally(2), EffectID::Blight), 1);
  Apply("ApplyBlight", Ally(2), 2);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Blight, IdOf(Ally(2))));
  EXPECT_EQ(Ally(2)->Health(), health);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BladeAndBloodTriosTest, BloodFrenzyHealsAShareOfEveryBlowItsBearerDealsToAnEnemy) {
  Apply("ApplyBloodFrenzy", Ally(0), 30, 1);
  Hit(Ally(0), Foe(0), 20);
  const int health = Ally(0)->Health();
  Hit(Ally(1), Ally(0), 10);  // an ally struck: nothing
  EXPECT_EQ(Ally(0)->Health(), health);
  Foe(0)->AddShield(ShieldType::Direct_Shield, 3, IdOf(Foe(0)));
  Hit(Foe(0), Ally(0), 10);  // 7 health and 3 shield: 30 % of 10
  EXPECT_EQ(Ally(0)->Health(), health + 3);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BladeAndBloodTriosTest, BloodPactFreesTheHandUntilTheRoundEnds) {
  // Two real cards in Ally(0)'s hand, as the hand holds them: an object with the card's id.
  if (!savedHands.count(Ally(0))) savedHands[Ally(0)] = Ally(0)->handVis;
  Ally(0)->handVis = engine::GameObject::Create("hand")->AddComponent<HandVisual>();
  std::vector<std::shared_ptr<CardLogic>> held;
  for (int cost : {2, 3}) {
    auto card = MakeCard("ApplyAscend", 1);
    card->CardAsset->APCost = cost;
    card->ResetAPCost();
    engine::GameObject* go = engine::GameObject::Create("held card");
    go->AddComponent<IDHolder>()->SetUniqueID(card->ID);
    Ally(0)->handVis->CardsInHand.push_back(go);
    held.push_back(card);
  }
  held[1]->SetCurrentAPCost(1);  // another effect had lowered it
  ASSERT_EQ(held[0]->CurrentAPCost(), 2);

  Apply("ApplyBloodPact", Ally(0), 1);
  for (auto& card : held) EXPECT_EQ(card->CurrentAPCost(), 0);
  auto drawn = MakeCard("ApplyAscend", 1);
  drawn->CardAsset->APCost = 2;
  drawn->ResetAPCost();
  auto other = MakeCard("ApplyAscend", 1, 0, 0, ComboType::None, AffectedTargets::Single, Ally(1));
  other->CardAsset->APCost = 2;
  other->ResetAPCost();
  EventCardAddedToHand::Trigger(nullptr, EventCardAddedToHand(Ally(0), drawn.get(), nullptr, false));
  EventCardAddedToHand::Trigger(nullptr, EventCardAddedToHand(Ally(1), other.get(), nullptr, false));
  EXPECT_EQ(drawn->CurrentAPCost(), 0);
  EXPECT_EQ(other->CurrentAPCost(), 2);

  EventRoundEnd::Trigger(nullptr, EventRoundEnd(enemy()));
  EXPECT_EQ(held[0]->CurrentAPCost(), 2);
  EXPECT_EQ(held[1]->CurrentAPCost(), 3);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::BloodPact, IdOf(Ally(0))));
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
