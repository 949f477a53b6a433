// The single effects, one table on the small battle fixture: each row fires a card naming the
// effect at a slot the way the card-effect framework does and checks the board.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/card_logic.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "board/one_card_manager.h"
#include "commands/command.h"
#include "effects/single_effects.h"
#include "trait_scene_support.h"

namespace appliers_test {
namespace {

class SingleEffects : public TraitSceneTest {
 public:
  using TraitSceneTest::Ally;
  using TraitSceneTest::AllySlot;
  using TraitSceneTest::Drain;
  using TraitSceneTest::Fire;
  using TraitSceneTest::Foe;
  using TraitSceneTest::FoeSlot;
  using TraitSceneTest::MakeCard;
  using TraitSceneTest::Summon;
  using TraitSceneTest::local;

  // A hand of battle cards with these costs for the hero, in place of the one it held.
  void HandOfCosts(HeroVisual* hero, const std::vector<int>& costs) {
    Hand(hero, {});
    for (int cost : costs) {
      auto card = MakeCard("ApplyShield", 1, 0, 0, ComboType::None, AffectedTargets::Single, hero);
      card->SetCurrentAPCost(cost);
      engine::GameObject* go = engine::GameObject::Create("held card");
      go->AddComponent<IDHolder>()->SetUniqueID(card->ID);
      go->AddComponent<OneCardManager>()->cardAsset = card->CardAsset;
      hero->handVis->CardsInHand.push_back(go);
      held.push_back(card);
    }
  }
  std::vector<std::shared_ptr<CardLogic>> held;
};

TEST_F(SingleEffects, StealAPTakesFromTheTargetBelowZeroAndGivesTheCasterUpToItsMaximum) {
  Foe(0)->SetHeroAP(1);
  Ally(0)->SetHeroAP(Ally(0)->MaxHeroAP - 1);
  auto card = MakeCard("StealAP", 3);
  Fire(*card, Ally(0), FoeSlot(0));
  EXPECT_EQ(Foe(0)->HeroAP(), -2);
  EXPECT_EQ(Ally(0)->HeroAP(), Ally(0)->MaxHeroAP);
}

TEST_F(SingleEffects, ReduceRandomCardCostCheapensTheFirstCardOfTheHandNotBelowZero) {
  HandOfCosts(Ally(1), {2, 4});
  auto card = MakeCard("ReduceRandomCardCost", 5);
  Fire(*card, Ally(0), AllySlot(1));
  EXPECT_EQ(held[0]->CurrentAPCost(), 0);
  EXPECT_EQ(held[1]->CurrentAPCost(), 4);
  HandOfCosts(Ally(2), {});
  Fire(*card, Ally(0), AllySlot(2));  // an empty hand: nothing to cheapen
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(SingleEffects, GainShieldsGivesTheArmourOnceAtOnceAndOnceMoreByItsCommand) {
  auto card = MakeCard("GainShields", 4);
  Fire(*card, Ally(0), AllySlot(1));
  const int atOnce = Ally(1)->Armor();
  EXPECT_GE(atOnce, 4);
  Drain();
  EXPECT_EQ(Ally(1)->Armor(), 2 * atOnce);
}

TEST_F(SingleEffects, DestroyMinionGainShieldFromAttackTurnsAMinionIntoShieldForTheCaster) {
  Minion* wisp = Summon(local(), 1);
  wisp->ChangeAttackDamage(2);  // 3 attack
  auto card = MakeCard("DestroyMinionGainShieldFromAttack", 2);
  Fire(*card, Ally(0), AllySlot(4));
  EXPECT_TRUE(wisp->IsDead() || wisp->Health() <= 0) << "the minion dies at once";
  Drain();
  EXPECT_GE(Ally(0)->Shield(), 6);
  Fire(*card, Ally(0), FoeSlot(0));  // no minion there: nothing
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(SingleEffects, GainPermHPFromDamageShowsItsShareAndChangesNoHealth) {
  auto card = MakeCard("GainPermHPFromDamage", 4, 0, 50);
  const int health = Ally(0)->Health(), max = Ally(0)->MaxHealth();
  Fire(*card, Ally(0), FoeSlot(1));
  Drain();
  auto* effect = dynamic_cast<GainPermHPFromDamage*>(card->effect.get());
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->ReturnPercent, 50);
  EXPECT_GE(effect->ModifiedHeal, 4);
  EXPECT_EQ(Ally(0)->Health(), health);
  EXPECT_EQ(Ally(0)->MaxHealth(), max);
  EXPECT_TRUE(Command::CommandQueue().empty());
}

TEST_F(SingleEffects, ApplyAddCurrentComboStacksLeavesCombosAsTheyAre) {
  auto card = MakeCard("ApplyAddCurrentComboStacks", 1, 0, 0, ComboType::None, AffectedTargets::AOE);
  Fire(*card, Ally(0), AllySlot(1));
  Drain();
  EXPECT_EQ(Ally(1)->Combo()->Count(), 0);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
