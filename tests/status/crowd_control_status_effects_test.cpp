// The crowd-control statuses in the small battle: what each holds, how long it lasts on each
// side, whom it stops in the middle of a cast, and what it does to the bearer's hand and picture.

#include <memory>
#include <vector>

#include "battle/battle_scene_support.h"
#include "battle/card_logic.h"
#include "battle/minion_status.h"
#include "board/hand_visual.h"
#include "board/one_summon_manager.h"
#include "commands/status_applier_commands.h"
#include "effects/appliers_scene_support.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_match.h"
#include "status/crowd_control_status_effects.h"

namespace crowd_control_test {
namespace {

using appliers_test::EffectSceneTest;
using E = EffectID;

class CrowdControlTest : public EffectSceneTest {
 public:
  template <class T>
  T* Put(ICharacter* c, int duration, int amount = 1) {
    T* s = BaseStatusEffect::Add<T>(IdOf(c), Ally(0)->ID(), duration, amount, CardLogic::NO_CARD, false);
    Frame();  // launches and begins
    return s;
  }

 protected:
  static bool Has(ICharacter* c, E id) { return BaseStatusEffect::HasEffect(id, IdOf(c)); }
};

// A stun and a polymorph stop a hero's cast under way, a silence lets it go on; every one of
// them holds its flag until it ends.
TEST_F(CrowdControlTest, StunAndPolymorphStopACastAndSilenceDoesNot) {
  struct Row {
    const char* name;
    std::function<void(CrowdControlTest&, HeroVisual*)> put;
    E id;
    HeroEffects flag;
    bool interrupts;
  };
  const Row rows[] = {
      {"stun", [](CrowdControlTest& t, HeroVisual* h) { t.Put<StatusEffect_Stun>(h, 1); }, E::Stun,
       HeroEffects::Stunned, true},
      {"polymorph", [](CrowdControlTest& t, HeroVisual* h) { t.Put<StatusEffect_Polymorph>(h, 1); }, E::Polymorph,
       HeroEffects::Silenced, true},
      {"channelled stasis", [](CrowdControlTest& t, HeroVisual* h) { t.Put<StatusEffect_Stasis_Channeled>(h, 1); },
       E::Stasis_Channeled, HeroEffects::Stasis, true},
      {"silence", [](CrowdControlTest& t, HeroVisual* h) { t.Put<StatusEffect_Silence>(h, 1); }, E::Silence,
       HeroEffects::Silenced, false},
      {"blind", [](CrowdControlTest& t, HeroVisual* h) { t.Put<StatusEffect_Blind>(h, 1); }, E::Blind,
       HeroEffects::Blind, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HeroVisual* hero = Ally(1);
    hero->casting = true;
    r.put(*this, hero);
    EXPECT_EQ(hero->casting, !r.interrupts);
    EXPECT_TRUE(hero->Effects()->Has(r.flag));
    BaseStatusEffect::RemoveAllFromObject(hero->ID());
    EXPECT_FALSE(hero->Effects()->Has(r.flag));
    hero->casting = false;
    Drain();
  }
  // Two statuses of different kinds share the Silenced flag: the polymorph ending first leaves
  // the hero silenced while its silence lives.
  HeroVisual* hero = Ally(2);
  auto* polymorph = Put<StatusEffect_Polymorph>(hero, 1);
  auto* silence = Put<StatusEffect_Silence>(hero, 3);
  polymorph->End();
  EXPECT_TRUE(hero->Effects()->Has(HeroEffects::Silenced));
  silence->End();
  EXPECT_FALSE(hero->Effects()->Has(HeroEffects::Silenced));
  EXPECT_EQ(NewErrors(), 0);
}

// A stun on the local side loses its turn at the side's debuff trigger; on the enemy side when
// the enemy's turn opens. A stun made for two turns is capped to one decay at a time.
TEST_F(CrowdControlTest, AStunCountsDownOnItsOwnSidesTrigger) {
  HeroVisual* mine = Ally(0);
  HeroVisual* theirs = Foe(0);
  Put<StatusEffect_Stun>(mine, 2);
  Put<StatusEffect_Stun>(theirs, 1);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local()));
  EXPECT_TRUE(Has(mine, E::Stun));
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(enemy()));
  EXPECT_TRUE(Has(theirs, E::Stun));
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy()));
  EXPECT_FALSE(Has(theirs, E::Stun));
  EXPECT_FALSE(theirs->Effects()->Has(HeroEffects::Stunned));
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(local()));
  EXPECT_TRUE(Has(mine, E::Stun));
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(local()));
  EXPECT_FALSE(Has(mine, E::Stun));
  EXPECT_FALSE(mine->Effects()->Has(HeroEffects::Stunned));
}

// The battle with its board's presentation: hands and portraits.
class CrowdControlViewTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    BattleSceneSetup setup;
    setup.localHeroes = heroAssets;
    setup.enemyHeroes = monsterAssets;
    setup.views = true;
    Build(setup);
    gm()->InBattle = true;
  }
};

// A daze raises every card in the hero's hand to its asset's cost plus 2 and gives the costs
// back when it ends.
TEST_F(CrowdControlViewTest, ADazeRaisesTheHandsCostsWhileItLasts) {
  HeroVisual* hero = scene.local.hero[0];
  ASSERT_NE(hero->handVis, nullptr);
  for (int cost : {1, 3}) {
    auto asset = std::make_shared<CardAsset>();
    asset->name = "Cost " + std::to_string(cost);
    asset->APCost = cost;
    asset->Targets = TargetingOptions::EnemyHero;
    hero->handVis->GivePlayerACard(CardLogic::Create(asset, hero->Owner(), hero).get(), true, false, 0, false);
  }
  std::vector<CardLogic*> hand;
  for (engine::GameObject* token : hero->handVis->CardsInHand)
    if (CardLogic* card = HandVisual::LogicOf(token)) hand.push_back(card);
  ASSERT_FALSE(hand.empty());
  BaseStatusEffect::Add<StatusEffect_Daze>(hero->ID(), hero->ID(), 1, 1, CardLogic::NO_CARD, false);
  Frame();
  for (CardLogic* card : hand) EXPECT_EQ(card->CurrentAPCost(), card->CardAsset->APCost + 2);
  BaseStatusEffect::RemoveAllFromObject(hero->ID());
  for (CardLogic* card : hand) EXPECT_EQ(card->CurrentAPCost(), card->CardAsset->APCost);
}

// The channelled twins tint the bearer's picture while they hold it; a minion's silence ends
// with its flag and its picture white again.
TEST_F(CrowdControlTest, ChannelledTwinsTintTheBearerWhileTheyHold) {
  HeroVisual* hero = Foe(1);
  if (!hero->view.HeroPortraitImage)
    hero->view.HeroPortraitImage =
        engine::GameObject::Create("Portrait", hero->transform())->AddComponent<engine::Image>();
  Put<StatusEffect_Immobilize_Channeled>(hero, 1);
  EXPECT_TRUE(hero->Effects()->Has(HeroEffects::Immoblized));
  EXPECT_EQ(hero->view.HeroPortraitImage->color().g, 0.0f);
  BaseStatusEffect::RemoveAllFromObject(hero->ID());
  EXPECT_EQ(hero->view.HeroPortraitImage->color().g, 1.0f);

  Minion* minion = Summon(enemy(), 2);
  Put<StatusEffect_Silence_Channeled>(minion, 1);
  EXPECT_TRUE(minion->Effects->Has(MinionEffects::Silenced));
  // It lasts through the turns.
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(enemy()));
  EXPECT_TRUE(Has(minion, E::Silence_Channeled));
  BaseStatusEffect::RemoveAllFromObject(IdOf(minion));
  EXPECT_FALSE(minion->Effects->Has(MinionEffects::Silenced));
  if (minion->Manager && minion->Manager->SummonPortraitImage) {
    EXPECT_EQ(minion->Manager->SummonPortraitImage->color().g, 1.0f);
  }
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace crowd_control_test
