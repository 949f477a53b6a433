// The single effects, one table on the small battle fixture: each row fires a card naming the
// effect at a slot the way the card-effect framework does and checks the board.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/ai_controller.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "commands/command.h"
#include "effects/one_offs/single_effects.h"
#include "foundation/characters/id_holder.h"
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
  using TraitSceneTest::local;
  using TraitSceneTest::MakeCard;
  using TraitSceneTest::Summon;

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

// The effects that move characters, each fired through the card-effect framework by a card of a
// local hero: who stands where once the moves have run (at the ends of the two frames after the
// command), and the disruption that the remote side's cards never make.
TEST_F(SingleEffects, ThePullTheTeleportsAndTheDisruptionMoveWhoTheirCardsSay) {
  // The enemy's AI would think again after a move; its think is the AI's own business.
  if (auto* ai = enemy()->GetComponent<AIController>()) engine::DestroyImmediate(ai);
  auto cast = [&](const std::string& cls, ICharacter* caster, BoardSlot* at, int v1 = 0) {
    auto card = MakeCard(cls, v1);
    held.push_back(card);
    Fire(*card, caster, at);
    Drain();
    Frame();
    Frame();
  };
  HeroVisual* me = Ally(0);
  HeroVisual* far = Foe(2);
  HeroVisual* near = Foe(0);
  fx.clear();
  cast("ApplyPull", me, FoeSlot(2), 1);  // into the caster's lane: trades with the enemy there
  EXPECT_EQ(FoeSlot(0)->Character(), far);
  EXPECT_EQ(FoeSlot(2)->Character(), near);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].amount, 1);

  cast("ApplyDisrupt", me, FoeSlot(0));  // the left lane's neighbour is the middle one
  EXPECT_EQ(FoeSlot(1)->Character(), far);
  EXPECT_EQ(FoeSlot(0)->Character(), Foe(1));
  // A card of the remote side (the networked mode's opponent) disrupts nobody.
  enemy()->IsRemote = true;
  cast("ApplyDisrupt", Foe(1), AllySlot(0));
  enemy()->IsRemote = false;
  EXPECT_EQ(AllySlot(0)->Character(), me);

  HeroVisual* mate = Ally(2);
  cast("Teleport", me, AllySlot(2));
  EXPECT_EQ(AllySlot(2)->Character(), me);
  EXPECT_EQ(AllySlot(0)->Character(), mate);
  EXPECT_TRUE(me->Effects()->Dashed);
  // To the lane of the slot aimed at: the ally of the enemy's middle lane trades with the caster.
  HeroVisual* middle = Ally(1);
  cast("TeleportToLane", me, FoeSlot(1));
  EXPECT_EQ(AllySlot(1)->Character(), me);
  EXPECT_EQ(AllySlot(2)->Character(), middle);

  // An interruption of a hero that casts nothing changes nothing.
  cast("InterruptCast", me, FoeSlot(1));
  EXPECT_EQ(FoeSlot(1)->Character(), far);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
