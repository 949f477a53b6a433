// Toxic, the armour, ward and shock transfers, the trap applier, the channel effects, the
// absorb-ally-damage stance and the big voodoo potion on the small battle fixture.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/calculate.h"
#include "battle/hero_status.h"
#include "effects/status_appliers/transfer_trap_toxic_appliers.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "status/channel_status_effects.h"
#include "status/effect_id.h"
#include "status/return_status_effects.h"
#include "status/shock_status_effect.h"

namespace appliers_test {
namespace {

class TransferTrapChannelTest : public EffectSceneTest {
 protected:
  std::shared_ptr<CardLogic> Apply(const std::string& cls, BoardSlot* slot, int v1, int v2 = 0, int v3 = 0,
                                   ICharacter* caster = nullptr) {
    auto card = MakeCard(cls, v1, v2, v3);
    cards.push_back(card);
    Fire(*card, caster ? caster : Ally(0), slot);
    Drain();
    return card;
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(TransferTrapChannelTest, ToxicIsAsStrongAsTheCastersHit) {
  auto probe = MakeCard("ApplyToxic", 4, 2);
  const int hit = Calculate::Damage(DamageSource::Direct, ComboType::None, 4, Ally(0), Foe(0), probe.get(), false,
                                    false, true, nullptr);
  Apply("ApplyToxic", FoeSlot(0), 4, 2);
  BaseStatusEffect* toxic = Status(Foe(0), EffectID::Toxic);
  ASSERT_NE(toxic, nullptr);
  EXPECT_EQ(toxic->Amount(), hit);
  EXPECT_EQ(toxic->Duration(), 2);

  // A minion's toxin is its card's amount as it stands.
  Minion* wisp = Summon(local(), 0, 30);
  Apply("ApplyToxic", FoeSlot(1), 4, 2, 0, wisp);
  EXPECT_EQ(Stacks(Foe(1), EffectID::Toxic), 4);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TransferTrapChannelTest, TransfersCopyTheCastersOwnStatToTheMainTargetAndBreakItsShield) {
  struct Case {
    const char* cls;
    int armour, ward;  // what Ally(1) gains
  } cases[] = {{"ApplyTransferArmor", 7, 0}, {"ApplyTransferWard", 0, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    Ally(0)->DestroyArmor();
    Ally(0)->DestroyShield();
    Ally(0)->DestroyWard();
    Ally(0)->AddArmor(ShieldType::Direct_Armor, 7, IdOf(Ally(0)));
    Ally(0)->AddShield(ShieldType::Direct_Shield, 5, IdOf(Ally(0)));
    Ally(0)->AddWard(ShieldType::Direct_Ward, 9, IdOf(Ally(0)));
    Ally(1)->DestroyArmor();
    Apply(c.cls, AllySlot(1), 0, 1);
    EXPECT_EQ(Ally(1)->Armor(), c.armour);
    EXPECT_EQ(Stacks(Ally(1), EffectID::Ward), c.ward);  // the ward comes as the ward status
    EXPECT_EQ(Ally(0)->Armor(), 7);
    EXPECT_EQ(Ally(0)->Shield(), 0);
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Ward, IdOf(Ally(1)), INT_MAX);
    Drain();
  }
  // A minion caster transfers nothing.
  Minion* wisp = Summon(local(), 2, 30);
  Ally(1)->DestroyArmor();
  Apply("ApplyTransferArmor", AllySlot(1), 0, 0, 0, wisp);
  EXPECT_EQ(Ally(1)->Armor(), 0);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TransferTrapChannelTest, ShockMovesWholeToEachRowNeighbour) {
  struct Case {
    int lane;
    std::vector<int> shocked;  // the foe lanes that hold 3 shock afterwards
  } cases[] = {{1, {0, 2}}, {0, {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lane);
    BaseStatusEffect::Add<StatusEffect_Shock>(IdOf(Foe(c.lane)), IdOf(Ally(0)), 2, 3, 0, false);
    Drain();
    Apply("ApplyTransferShockToAdjacent", FoeSlot(c.lane), 0, 2);
    for (int lane = 0; lane < 3; ++lane) {
      const bool shocked = std::find(c.shocked.begin(), c.shocked.end(), lane) != c.shocked.end();
      EXPECT_EQ(Stacks(Foe(lane), EffectID::Shock), shocked ? 3 : 0) << "foe lane " << lane;
      BaseStatusEffect::RemoveEffectFromObject(EffectID::Shock, IdOf(Foe(lane)), INT_MAX);
    }
    Drain();
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TransferTrapChannelTest, TrapCarriesTheCardsOtherEffectsOntoItsTarget) {
  auto asset = std::make_shared<CardAsset>();
  asset->ID = "test-trap";
  asset->name = "Test Trap";
  asset->AbilityScriptName = "ApplyTrap";
  asset->specialAbilityAmount = 1;
  asset->AbilityScriptName_Second = "DealDamageToTarget";
  asset->specialAbilityAmount_Second = 4;
  auto card = CardLogic::Create(asset, local(), Ally(0));
  ASSERT_TRUE(card && card->effect && card->effect2);
  card->ActivateTrap(Ally(0), Foe(1));
  Drain();
  auto list = BaseStatusEffect::GetEffects(EffectID::Trap, IdOf(Foe(1)));
  ASSERT_TRUE(list && !list->empty());
  auto* trap = static_cast<StatusEffect_Trap*>(list->front());
  EXPECT_EQ(trap->effect.get(), card->effect2.get());
  EXPECT_EQ(trap->effect2, nullptr);
  EXPECT_EQ(trap->specialAbilityAmount, 4);
  // The trap keeps its card, and with it the effects it fires, for as long as it stands.
  std::weak_ptr<CardLogic> held = card;
  card.reset();
  EXPECT_FALSE(held.expired());
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TransferTrapChannelTest, ChannelsCarryTheirAmountsAndTheirTicks) {
  Minion* wisp = Summon(local(), 1, 30);
  Apply("ChannelDealDamage", FoeSlot(0), 6, 3, 3, wisp);
  auto* damage = static_cast<StatusEffect_ChanneledDamage*>(Status(Foe(0), EffectID::Damage_Channeled));
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->Amount(), 6);
  EXPECT_EQ(damage->numTicks, 3);

  Apply("ChannelHeal", AllySlot(1), 5, 2, 4);
  auto* heal = static_cast<StatusEffect_ChanneledHeal*>(Status(Ally(1), EffectID::Heal_Channeled));
  ASSERT_NE(heal, nullptr);
  EXPECT_EQ(heal->Amount(), 5);
  EXPECT_EQ(heal->numTicks, 4);

  // The generic channel passes no tick count: its marker holds the whole amount as one tick and
  // no interval, rather than dividing by zero.
  Apply("Channel", AllySlot(2), 4, 3, 9);
  auto* channel = static_cast<StatusEffect_Channel*>(Status(Ally(2), EffectID::Generic_Channeled));
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->numTicks, 0);
  EXPECT_FLOAT_EQ(channel->figures.amountPerTick, 4.0f);
  EXPECT_FLOAT_EQ(channel->figures.tickInterval, 0.0f);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TransferTrapChannelTest, AbsorbAllyDamageGivesASelfCasterItsStanceAndVoodooGivesItsBuffs) {
  // Self-cast, the caster takes the stance for the card's second value in turns (its first value,
  // 0 here as on the shipped card, is no amount of the stance); cast on an ally, nothing.
  auto self = MakeCard("AbilityAbsorbAllyDamage", 0, 2);
  cards.push_back(self);
  self->effect->ActivateEffect(0, 2, 0, Ally(0), Ally(0), false, self.get(), AffectedTargets::Single, ComboType::None,
                               false);
  Apply("AbilityAbsorbAllyDamage", AllySlot(1), 0, 2);
  Drain();
  const auto stances = BaseStatusEffect::GetEffects(EffectID::Stance_AbsorbAllyDamage, IdOf(Ally(0)));
  ASSERT_TRUE(stances && stances->size() == 1u) << "the self-caster has no absorb stance";
  EXPECT_EQ(stances->front()->Duration(), 2);
  EXPECT_EQ(stances->front()->Amount(), 1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stance_AbsorbAllyDamage, IdOf(Ally(1))));

  const int before = BaseStatusEffect::GetAllEffectsCount(IdOf(Ally(1)));
  Apply("AbilityBigVoodooPotion", AllySlot(1), 3, 1);
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(IdOf(Ally(1))), before + 3);
  Minion* wisp = Summon(local(), 2, 30);
  Apply("AbilityBigVoodooPotion", scene.local.slots[5], 3, 1);
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(IdOf(wisp)), 0);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
