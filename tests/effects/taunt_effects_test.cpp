// Taunt and redirect on the small battle fixture, on real pending casts: which casts move, where
// they go, and when the taunt event is raised.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "board/targeting_arrow_visual.h"
#include "effects/casts/taunt_effects.h"
#include "foundation/characters/id_holder.h"

namespace appliers_test {
namespace {

class TauntTest : public EffectSceneTest {
 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    EventTaunted::Subcribe(_onTaunted);
  }
  void TearDown() override {
    EventTaunted::Unsubcribe(_onTaunted);
    EffectSceneTest::TearDown();
  }

  // The caster holds a long cast of a card of that range aimed at the target's slot.
  CastDelay* Pending(HeroVisual* caster, ICharacter* target, RangeType range = RangeType::Ranged, bool minion = false) {
    auto asset = std::make_shared<CardAsset>();
    asset->ID = "pending-" + std::to_string(++_made);
    asset->name = "Pending " + std::to_string(_made);
    asset->AbilityScriptName = "ApplyMight";
    asset->CastingTime = 100.0f;
    asset->rangeType = range;
    asset->IsMinion = minion;
    Player* side = caster->Owner();
    // A card object of the hero with its cast delay and arrow, as the hand's tokens carry them.
    engine::GameObject* token = engine::GameObject::Create(asset->name, caster->gameObject()->transform());
    token->tag = side == local() ? "BottomCard" : "TopCard";
    auto* cast = token->AddComponent<CastDelay>();
    BuildTargetingArrow(token, token->tag);
    std::shared_ptr<CardLogic> card = CardLogic::Create(asset, side, caster);
    _cards.push_back(card);
    token->AddComponent<IDHolder>()->SetUniqueID(card->ID);
    Frame();
    cast->StartDelayTargetedAbility(side->ID(), card->ID, IdOf(target), false);
    EXPECT_TRUE(caster->casting);
    return cast;
  }
  static ICharacter* AimedAt(CastDelay* cast) {
    return cast && cast->TargetSlot() ? cast->TargetSlot()->Character() : nullptr;
  }

  std::vector<std::pair<ICharacter*, ICharacter*>> taunted;  // (target, source)

 private:
  int _made = 0;
  std::vector<std::shared_ptr<CardLogic>> _cards;
  EventTaunted::Handler _onTaunted{[this](void*, EventTaunted& e) { taunted.emplace_back(e.Target, e.Source); }};
};

TEST_F(TauntTest, ATauntPullsThePendingCastOntoTheTaunterAndRaisesTheEventEvenWithoutOne) {
  CastDelay* cast = Pending(Foe(1), Ally(1));
  TauntCommand(Ally(2), Foe(1), true).StartCommandExecution();
  EXPECT_EQ(AimedAt(cast), Ally(2));
  // A hero that is not casting: the event all the same, nothing moved.
  TauntCommand(Ally(0), Foe(0), true).StartCommandExecution();
  const std::vector<std::pair<ICharacter*, ICharacter*>> expected = {{Foe(1), Ally(2)}, {Foe(0), Ally(0)}};
  EXPECT_EQ(taunted, expected);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TauntTest, SelfAndAllyCastsStayAndASummonMovesOnlyWhenAsked) {
  struct Case {
    const char* name;
    RangeType range;
    bool minion, redirectMinions;
    bool moves;
  };
  const Case cases[] = {
      {"a self cast", RangeType::Self, false, true, false},
      {"an ally cast", RangeType::RangedAlly, false, true, false},
      {"a summon without redirectMinions", RangeType::Ranged, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taunted.clear();
    CastDelay* cast = Pending(Foe(2), Foe(2), c.range, c.minion);
    TauntCommand(Ally(0), Foe(2), c.redirectMinions).StartCommandExecution();
    EXPECT_EQ(AimedAt(cast), Foe(2));
    EXPECT_TRUE(taunted.empty()) << "no event for a cast that stays";
    Foe(2)->InterruptCast();
    Frame();
  }
  // The applier: only while the hero's combo count reaches Value2.
  CastDelay* cast = Pending(Foe(1), Ally(1));
  Fire(*MakeCard("ApplyTauntIfComboCount", 1, 3), Ally(2), FoeSlot(1));
  Drain();
  EXPECT_EQ(AimedAt(cast), Ally(1));
  Fire(*MakeCard("ApplyTaunt", 1), Ally(2), FoeSlot(1));
  Drain();
  EXPECT_EQ(AimedAt(cast), Ally(2));
}

TEST_F(TauntTest, ARedirectPushesEnemyCastsAtAHeroOntoItsRowNeighbours) {
  // B in the middle: the enemy casting from B's lane goes to either neighbour; the one from
  // another lane goes to the slot of the redirect's caster's lane.
  CastDelay* fromMiddle = Pending(Foe(1), Ally(1));
  CastDelay* fromLeft = Pending(Foe(0), Ally(1));
  RedirectCommand(Ally(0), Ally(1), 1, nullptr).StartCommandExecution();
  EXPECT_EQ(AimedAt(fromLeft), Ally(0));
  EXPECT_TRUE(AimedAt(fromMiddle) == Ally(0) || AimedAt(fromMiddle) == Ally(2));
  for (HeroVisual* h : {Foe(0), Foe(1)}) h->InterruptCast();
  Frame();
  // At the end of the row: its only neighbour.
  CastDelay* atEnd = Pending(Foe(2), Ally(2));
  RedirectCommand(Ally(2), Ally(2), 1, nullptr).StartCommandExecution();
  EXPECT_EQ(AimedAt(atEnd), Ally(1));
  Foe(2)->InterruptCast();
  Frame();
  // A target in Stasis: "STASIS" and nothing moves.
  Ally(1)->Effects()->Set(HeroEffects::Stasis);
  CastDelay* stays = Pending(Foe(0), Ally(1));
  RedirectCommand(Ally(2), Ally(1), 1, nullptr).StartCommandExecution();
  EXPECT_EQ(AimedAt(stays), Ally(1));
  Ally(1)->Effects()->Unset(HeroEffects::Stasis);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
