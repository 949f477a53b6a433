// The party's AP pool in the shipped first battle, as the AP box over the board shows it: full at
// the party's turn start, lowered by a summon it pays, refusing a card it cannot pay, and never
// below zero.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "campaign/first_battle_support.h"
#include "effects/resources/overload_effects.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/content/card_list.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "ui/battle/battle_overlays.h"

namespace {

// A shipped minion card a hero plays from its hand (its ability summons it).
constexpr const char* kLoyalHoundID = "ee33b79e-40bc-576f-9126-1108651b16eb";

class SideAPPoolTest : public first_battle_support::ShippedFirstBattleFixture {
 protected:
  Player* Party() const { return scene.local.player; }
  std::string Box() const { return UIGauntletAPBar::Instance()->_localAPLeftText->text(); }
  static std::string Reads(int left, int total) { return std::to_string(left) + "/" + std::to_string(total); }
  int Total() const { return static_cast<int>(Party()->TotalAP()); }

  HeroVisual* FirstHero() const {
    for (HeroVisual* hero : scene.local.hero)
      if (Alive(hero) && hero->handVis && hero->boardSlot()) return hero;
    return nullptr;
  }

  // Presses the card, pulls it out of the hand and lets it go over the world point.
  void DragTo(engine::GameObject* card, const engine::Vector3& to) {
    PullOutOfHand(card);
    engine::ScriptedInput::Move(ScreenOf(to));
    Frames(2);
    // The card keeps the offset from the pointer it had when it left the hand.
    const engine::Vector3 held = card->transform()->position();
    engine::ScriptedInput::Move(ScreenOf(to + engine::Vector3(to.x - held.x, to.y - held.y, 0)));
    Frames(2);
    engine::ScriptedInput::Release(ScreenOf(to + engine::Vector3(to.x - held.x, to.y - held.y, 0)));
    Frames(3);
  }

  // A hand card of the hero that costs AP and takes a target, made a delayed cast; null when the
  // hero holds none.
  engine::GameObject* DelayedCard(HeroVisual* hero) const {
    for (engine::GameObject* c : hero->handVis->CardsInHand) {
      CardLogic* logic = HandVisual::LogicOf(c);
      if (!logic || !logic->CardAsset || logic->CardAsset->Ultimate() || logic->CurrentAPCost() < 1 ||
          logic->CardAsset->Targets == TargetingOptions::NoTarget)
        continue;
      logic->CastTurn = CastTurn::Delay;
      return c;
    }
    return nullptr;
  }
  HeroVisual* TargetFor(engine::GameObject* card) const {
    const bool enemy = HandVisual::LogicOf(card)->CardAsset->TargetsEnemyBoard();
    for (HeroVisual* t : enemy ? scene.enemy.hero : scene.local.hero)
      if (Alive(t)) return t;
    return nullptr;
  }
};

TEST_F(SideAPPoolTest, TheBoxIsFullAtTheTurnStartAndASummonPaysFromIt) {
  ASSERT_GT(Total(), 0);
  EXPECT_FLOAT_EQ(Party()->UsableAP(), Party()->TotalAP()) << "the pool is full as the party's turn starts";
  EXPECT_EQ(Box(), Reads(Total(), Total()));

  HeroVisual* hero = FirstHero();
  ASSERT_TRUE(hero);
  hero->SetHeroAP(hero->MaxHeroAP);
  std::shared_ptr<CardLogic> hound =
      Party()->DrawACard(hero, 0, false, CardList::Instance().FromID(kLoyalHoundID, false), false);
  ASSERT_TRUE(hound && hound->CardAsset->IsMinion);
  Frames(90);  // the card's flight into the hand
  const int cost = hound->CurrentAPCost();
  ASSERT_GT(cost, 0);
  engine::GameObject* card = hero->handVis->ObjectOf(hound.get());
  ASSERT_TRUE(card && HandVisual::ViewOf(card)->CanBePlayedNow());
  BoardSlot* slot = Party()->Board->GetSummonByLane(hero->boardSlot()->Lane);
  ASSERT_TRUE(slot);

  const int heroAP = hero->HeroAP();
  DragTo(card, slot->transform()->position());
  for (int i = 0; i < 600 && !dynamic_cast<Minion*>(slot->Character()); ++i) Frame();
  EXPECT_TRUE(dynamic_cast<Minion*>(slot->Character())) << "the hound stands in its hero's lane";
  EXPECT_FLOAT_EQ(Party()->APLeft(), Party()->TotalAP() - static_cast<float>(cost))
      << "the summon is paid from the pool";
  EXPECT_EQ(hero->HeroAP(), heroAP) << "not from its hero's AP";
  EXPECT_EQ(Box(), Reads(Total() - cost, Total()));
}

// A summon's cost, less one under a reduced cost and never below nothing, is paid from its hero's
// Overload stacks first and from the pool for the rest; each case summons in its own hero's lane.
TEST_F(SideAPPoolTest, ASummonSpendsOverloadFirstAndNeverGivesThePoolAP) {
  struct Case {
    const char* name;
    int cost;
    bool reduced;
    int stacks;
    int poolPaid;
    int stacksLeft;
  };
  const Case cases[] = {
      {"a free summon under a reduced cost", 0, true, 0, 0, 0},
      {"Overload pays part, the pool the rest", 3, false, 1, 2, 0},
      {"Overload covers a reduced cost whole", 3, true, 4, 0, 2},
  };
  std::vector<HeroVisual*> heroes;
  for (HeroVisual* h : scene.local.hero)
    if (Alive(h) && h->handVis && h->boardSlot()) heroes.push_back(h);
  ASSERT_GE(heroes.size(), std::size(cases));

  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    HeroVisual* hero = heroes[i];
    hero->SetHeroAP(hero->MaxHeroAP);
    std::shared_ptr<CardLogic> hound =
        Party()->DrawACard(hero, 0, false, CardList::Instance().FromID(kLoyalHoundID, false), false);
    ASSERT_TRUE(hound && hound->CardAsset->IsMinion);
    Frames(90);  // the card's flight into the hand
    hound->SetCurrentAPCost(c.cost);
    if (c.reduced) hero->Effects()->Set(HeroEffects::ReducedAPCost);
    if (c.stacks > 0) {
      hero->Effects()->Set(HeroEffects::Overload);
      BaseStatusEffect::Add<StatusEffect_Overload>(hero->ID(), hero->ID(), 1, c.stacks, 0, false);
    }
    ASSERT_EQ(BaseStatusEffect::GetStackCount(EffectID::Overload, hero->ID()), c.stacks);
    Party()->SetAPLeft(Party()->TotalAP());
    engine::GameObject* card = hero->handVis->ObjectOf(hound.get());
    ASSERT_TRUE(card && HandVisual::ViewOf(card)->CanBePlayedNow());
    BoardSlot* slot = Party()->Board->GetSummonByLane(hero->boardSlot()->Lane);
    ASSERT_TRUE(slot && !dynamic_cast<Minion*>(slot->Character()));

    DragTo(card, slot->transform()->position());
    EXPECT_FLOAT_EQ(Party()->APLeft(), Party()->TotalAP() - static_cast<float>(c.poolPaid));
    EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Overload, hero->ID()), c.stacksLeft);
    if (c.stacks > 0) {
      EXPECT_EQ(hound->OverloadedAPUsed(), c.stacks - c.stacksLeft);
    }
    for (int f = 0; f < 600 && !dynamic_cast<Minion*>(slot->Character()); ++f) Frame();
    EXPECT_TRUE(dynamic_cast<Minion*>(slot->Character())) << "the hound stands in its hero's lane";
    hero->Effects()->Unset(HeroEffects::ReducedAPCost);
  }
}

// A delayed cast holds its cost on the pool: a card the pool cannot cover is not playable and a
// drag of it holds nothing; once the pool covers it, it holds its cost and the box shows the rest.
TEST_F(SideAPPoolTest, ACardThePoolCannotPayIsRefusedAndTheBoxNeverReadsBelowZero) {
  HeroVisual* hero = nullptr;
  engine::GameObject* card = nullptr;
  for (HeroVisual* h : scene.local.hero)
    if (!card && Alive(h) && h->handVis && (card = DelayedCard(h))) hero = h;
  ASSERT_TRUE(card) << "no card of the party takes a target and costs AP";
  CardLogic* logic = HandVisual::LogicOf(card);
  const int cost = logic->CurrentAPCost();
  ASSERT_LE(cost, Total());
  hero->SetHeroAP(hero->MaxHeroAP);
  ASSERT_GE(hero->HeroUsableAP(), cost);
  HeroVisual* target = TargetFor(card);
  ASSERT_TRUE(target);

  Party()->SetAPLeft(static_cast<float>(cost - 1));
  EXPECT_FALSE(HandVisual::ViewOf(card)->CanBePlayedNow()) << "the pool holds one AP too few";
  hero->CheckCardCost();
  EXPECT_FALSE(HandVisual::ViewOf(card)->CanBePlayedNow()) << "the hero's own check asks the pool as well";
  DragCard(card, target);
  Frames(10);
  EXPECT_FLOAT_EQ(Party()->PreviewAP(), 0) << "the refused drag held AP";
  EXPECT_GE(Party()->UsableAP(), 0);
  EXPECT_NE(Box().front(), '-') << Box();

  Party()->SetAPLeft(Party()->TotalAP());
  ASSERT_TRUE(HandVisual::ViewOf(card)->CanBePlayedNow());
  DragCard(card, target);
  Frames(10);
  EXPECT_FLOAT_EQ(Party()->PreviewAP(), static_cast<float>(cost));
  EXPECT_EQ(Box(), Reads(Total() - cost, Total()));
  EXPECT_GE(Party()->UsableAP(), 0);
}

}  // namespace
