// The stances and lasting auras on the small battle fixture: the two stances drop each other and
// give back exactly what they gave, Guard shields its bearer for every blow it deals, and the
// auras act on their own turn steps.

#include <gtest/gtest.h>

#include <climits>

#include "appliers_scene_support.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "commands/damage_commands.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"

namespace appliers_test {
namespace {

class StancesAndAurasTest : public EffectSceneTest {
 protected:
  void Apply(const std::string& cls, ICharacter* on, int v1, int v2 = 0) {
    auto card = MakeCard(cls, v1, v2);
    cards.push_back(card);
    Fire(*card, Ally(0), Slot(on));
    Drain();
  }
  BoardSlot* Slot(ICharacter* c) const {
    for (int i = 0; i < 6; ++i) {
      if (scene.local.slots[i]->Character() == c) return scene.local.slots[i];
      if (scene.enemy.slots[i]->Character() == c) return scene.enemy.slots[i];
    }
    return nullptr;
  }
  static bool Has(HeroVisual* h, HeroEffects f) { return h->Effects()->Has(f); }
  static bool Carries(ICharacter* c, EffectID id) { return BaseStatusEffect::HasEffect(id, IdOf(c)); }
  template <class S>
  static S* Find(ICharacter* c) {
    for (S* s : c->gameObject()->GetComponents<S>())
      if (!s->Ended()) return s;
    return nullptr;
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(StancesAndAurasTest, TheStancesDropEachOtherAndGiveBackTheirPower) {
  HeroVisual* h = Ally(1);
  const int power = h->Effects()->PowerFlat();
  Apply("ApplyStanceGuard", h, 1);
  EXPECT_TRUE(Has(h, HeroEffects::StanceGuard));
  Apply("ApplyStanceStrike", h, 1);
  EXPECT_FALSE(Carries(h, EffectID::Stance_Guard));
  EXPECT_FALSE(Has(h, HeroEffects::StanceGuard));
  EXPECT_TRUE(Has(h, HeroEffects::StanceStrike));
  EXPECT_EQ(h->Effects()->PowerFlat(), power + 2);
  // A boost counts once, and the stance's end takes the boost back with it.
  auto* strike = Find<StatusEffect_Stance_Strike>(h);
  ASSERT_NE(strike, nullptr);
  strike->BoostDamage();
  strike->BoostDamage();
  EXPECT_EQ(h->Effects()->PowerFlat(), power + 4);
  Apply("ApplyStanceGuard", h, 1);
  EXPECT_FALSE(Carries(h, EffectID::Stance_Strike));
  EXPECT_FALSE(Has(h, HeroEffects::StanceStrike));
  EXPECT_TRUE(Has(h, HeroEffects::StanceGuard));
  EXPECT_EQ(h->Effects()->PowerFlat(), power);
  // A minion takes a stance without a flag or power to hold.
  Minion* m = Summon(local(), 1);
  Apply("ApplyStanceStrike", m, 1);
  EXPECT_TRUE(Carries(m, EffectID::Stance_Strike));
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StancesAndAurasTest, GuardShieldsItsBearerForEveryBlowItDeals) {
  Apply("ApplyStanceGuard", Ally(0), 1);
  const int shield = Ally(0)->Shield();
  for (int lane = 0; lane < 3; ++lane)
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, Foe(lane)->ID(), Ally(0)->ID(), 1, false,
                                        nullptr, false, false, false)
        ->AddToQueue();
  Drain();
  EXPECT_EQ(Ally(0)->Shield() - shield, 6);
  // Blows taken give nothing.
  std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, Ally(0)->ID(), Foe(0)->ID(), 1, false,
                                      nullptr, false, false, false)
      ->AddToQueue();
  Drain();
  EXPECT_EQ(Ally(0)->Shield() - shield, 5);  // the blow took one point of the shield
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StancesAndAurasTest, TheAurasActOnTheirTurnSteps) {
  // Steadfast: resilience after each ability its bearer casts; a minion takes none.
  Apply("ApplySteadfast", Ally(0), 3);
  ASSERT_TRUE(Carries(Ally(0), EffectID::Steadfast));
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(cards.back().get(), Ally(1), Foe(0)));
  Drain();
  EXPECT_FALSE(Carries(Ally(0), EffectID::Resilience));
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(cards.back().get(), Ally(0), Foe(0)));
  Drain();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Resilience, Ally(0)->ID()), 3);
  Minion* m = Summon(local(), 2);
  Apply("ApplySteadfast", m, 3);
  EXPECT_FALSE(Carries(m, EffectID::Steadfast));

  // UnholyAura on an enemy: every local hero is hexed when the enemy's own turn starts.
  Apply("ApplyUnholyAura", Foe(1), 2);
  ASSERT_TRUE(Carries(Foe(1), EffectID::UnholyAura));
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local()));
  Drain();
  for (int lane = 0; lane < 3; ++lane) EXPECT_FALSE(Carries(Ally(lane), EffectID::Hex)) << lane;
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy()));
  Drain();
  for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Hex, Ally(lane)->ID()), 2);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StancesAndAurasTest, NightfallAndUntappedMagicActAtTheTurnsOfTheirSides) {
  // Nightfall on an enemy: every local hero is made vulnerable when the local turn starts, and
  // nothing happens when the enemy's own turn does. Minions take it; its amount is its duration.
  std::make_shared<NightfallCommand>(Foe(0), Foe(1), 3, nullptr)->AddToQueue();
  Drain();
  auto nightfall = BaseStatusEffect::GetEffects(EffectID::Nightfall, Foe(1)->ID());
  ASSERT_TRUE(nightfall && nightfall->size() == 1u);
  EXPECT_EQ(nightfall->front()->Duration(), 3);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy()));
  Drain();
  for (int lane = 0; lane < 3; ++lane) EXPECT_FALSE(Carries(Ally(lane), EffectID::Vulnerable)) << lane;
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local()));
  Drain();
  for (int lane = 0; lane < 3; ++lane)
    EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Vulnerable, Ally(lane)->ID()), 3) << lane;
  Minion* m = Summon(enemy(), 0);
  std::make_shared<NightfallCommand>(Foe(0), m, 1, nullptr)->AddToQueue();
  Drain();
  EXPECT_TRUE(Carries(m, EffectID::Nightfall));

  // UntappedMagic: the points left at the end of its side's turn become Overload, and are spent.
  Apply("ApplyUntappedMagic", Ally(1), 1);
  ASSERT_TRUE(Carries(Ally(1), EffectID::UntappedMagic));
  Ally(1)->SetHeroAP(3);
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(enemy()));
  EXPECT_EQ(Ally(1)->HeroAP(), 3);
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(local()));
  EXPECT_EQ(Ally(1)->HeroAP(), 0);
  Drain();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Overload, Ally(1)->ID()), 3);
  // With nothing left, an Overload of 0 is queued, which adds nothing.
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(local()));
  Drain();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Overload, Ally(1)->ID()), 3);
  // Only heroes take it.
  Apply("ApplyUntappedMagic", m, 1);
  EXPECT_FALSE(Carries(m, EffectID::UntappedMagic));
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StancesAndAurasTest, SpectralEmbraceStopsDamageOverTimeFromStacking) {
  BaseStatusEffect::Add<StatusEffect_Burn>(Ally(1)->ID(), Foe(0)->ID(), 1, 2, 0, false);
  Frame();
  Apply("ApplySpectralEmbrace", Ally(1), 1);
  ASSERT_TRUE(Has(Ally(1), HeroEffects::SpectralEmbrace));
  BaseStatusEffect::Add<StatusEffect_Burn>(Ally(1)->ID(), Foe(0)->ID(), 1, 3, 0, false);
  Frame();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Burn, Ally(1)->ID()), 2);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::SpectralEmbrace, Ally(1)->ID(), INT_MAX);
  EXPECT_FALSE(Has(Ally(1), HeroEffects::SpectralEmbrace));
}

}  // namespace
}  // namespace appliers_test
