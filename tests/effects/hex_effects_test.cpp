// Hex on the small battle fixture: the command's refusals and the mantle, the status's ticks,
// ward and stack mirror, out-of-turn strikes, and the appliers that compute their amount.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "artifacts/artifact_flag_scripts.h"
#include "battle/hero_status.h"
#include "battle/minion_status.h"
#include "board/hero_visual.h"
#include "effects/statuses/hex_effects.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"

namespace appliers_test {
namespace {

// Ammunition under its id, as the ammo appliers read it.
struct TestAmmo : BaseStatusEffect {
  EffectID Effect() const override { return EffectID::Ammo; }
  EffectTypeID EffectType() const override { return EffectTypeID::Ammo; }
};

// Each test raises the turn and hit events by hand and reads the outcome straight off the heroes,
// so nothing here depends on a played turn.
class HexTest : public EffectSceneTest {
 protected:
  // Null when the hero carries no hex component. An ended status can still be attached, so a test
  // that removes stacks has to ask Ended() as well.
  StatusEffect_Hex* HexOn(HeroVisual* h) const { return h->gameObject()->GetComponent<StatusEffect_Hex>(); }
  int Stacks(HeroVisual* h) const { return BaseStatusEffect::GetStackCount(EffectID::Hex, h->ID()); }
  // Runs the command on the spot instead of queueing it. The caster defaults to Ally(0), which
  // matters where that hero wears an artifact.
  void Hex(HeroVisual* target, int amount, HeroVisual* from = nullptr) {
    ApplyHexCommand(target->ID(), (from ? from : Ally(0))->ID(), amount, 1, nullptr, false).StartCommandExecution();
    Frame();  // the status begins
  }
};

// The strike uses the count held before the tick's own loss, so 3 stacks deal 3 + 2 + 1 = 6 over
// three triggers.
TEST_F(HexTest, EachDoTTickStrikesWithTheStacksThenLosesOne) {
  HeroVisual* foe = Foe(2);
  int full = foe->Health();
  Hex(foe, 3);
  ASSERT_NE(HexOn(foe), nullptr);
  EXPECT_TRUE(foe->Effects()->Has(HeroEffects::Hex));
  EXPECT_EQ(foe->Effects()->HexStacks(), 3);

  int expectedHealth = full;
  for (int strike : {3, 2, 1}) {
    EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(enemy()));
    expectedHealth -= strike;
    EXPECT_EQ(foe->Health(), expectedHealth) << "strike " << strike;
    // The hero's mirrored count has to follow each tick: 2, then 1, then 0.
    EXPECT_EQ(foe->Effects()->HexStacks(), strike - 1);
  }
  EXPECT_EQ(Stacks(foe), 0);
  EXPECT_FALSE(foe->Effects()->Has(HeroEffects::Hex));
  // The other side's trigger never touches it.
  Hex(foe, 2);
  // Foe(2) stands on the enemy side, so the local side's trigger must leave both stacks in place.
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local()));
  EXPECT_EQ(Stacks(foe), 2);
}

TEST_F(HexTest, RefusedHeroesGetNothing) {
  struct Case {
    const char* name;
    HeroEffects flag;
    bool dead;
  };
  // HeroEffects::None marks the row that is refused for its state and not for a flag. The loop
  // then neither sets nor unsets anything on the hero's effects.
  const Case cases[] = {{"stasis", HeroEffects::Stasis, false},
                        {"immune to hex", HeroEffects::ImmuneHex, false},
                        {"no minor debuffs", HeroEffects::Enchant_NoMinorDebuffs, false},
                        {"dead", HeroEffects::None, true}};
  int lane = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Four cases share three lanes, so the last one lands on Foe(0) again. That is why each pass
    // ends by unsetting its flag and bringing the hero back to Alive.
    HeroVisual* foe = Foe(lane++ % 3);
    BaseStatusEffect::RemoveAllFromObject(foe->ID());
    Frame();
    if (c.flag != HeroEffects::None) foe->Effects()->Set(c.flag);
    if (c.dead) foe->SetState(HeroState::Dead);
    Hex(foe, 4);
    EXPECT_EQ(Stacks(foe), 0);
    if (c.flag != HeroEffects::None) foe->Effects()->Unset(c.flag);
    foe->SetState(HeroState::Alive);
  }
  // The command still completes and logs nothing.
  EXPECT_EQ(NewErrors(), 0);
}

// The minion starts with 20 health: one tick of 3 leaves 17 health and 2 stacks, in the status and
// in its mirror alike.
TEST_F(HexTest, AMinionIsHexedWithoutTheHeroRefusalsAndMirrorsTheStacks) {
  Minion* wisp = Summon(enemy(), 0, 20);
  ApplyHexCommand(wisp->ID(), Ally(0)->ID(), 3, 1, nullptr, false).StartCommandExecution();
  Frame();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Hex, wisp->ID()), 3);
  EXPECT_TRUE(wisp->Effects->Has(MinionEffects::Hex));
  EXPECT_EQ(wisp->Effects->HexStacks, 3);
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(enemy()));
  EXPECT_EQ(wisp->Health(), 17);
  EXPECT_EQ(wisp->Effects->HexStacks, 2);
}

// The first hex of 3 is doubled to 6. The second finds hex already there and adds a plain 3,
// giving 9, and the artifact event is not raised again.
TEST_F(HexTest, TheMantleMultipliesOnlyTheFirstHexOnATarget) {
  Equip<Artifact_WarlockMantle>(Ally(0), "Artifact_WarlockMantle", "2");
  int triggered = 0;
  EventArtifactTriggered::Handler count([&](void*, EventArtifactTriggered&) { ++triggered; });
  EventArtifactTriggered::Subcribe(count);
  Hex(Foe(2), 3);
  EXPECT_EQ(Stacks(Foe(2)), 6);
  Hex(Foe(2), 3);
  EXPECT_EQ(Stacks(Foe(2)), 9);
  EXPECT_EQ(triggered, 1);
  // A caster without the mantle hexes for the amount.
  Hex(Foe(1), 3, Ally(1));
  EXPECT_EQ(Stacks(Foe(1)), 3);
  EXPECT_EQ(triggered, 1);
  // The handler captures a local counter by reference, so it has to be unsubscribed before the
  // test returns.
  EventArtifactTriggered::Unsubcribe(count);
}

// The shown ward is the hero's ward less the hex stacks, held at zero: 4 against 6 shows 0, 4
// against 1 shows 3. The underlying 4 is kept, which is how it comes back in full.
TEST_F(HexTest, HexLowersTheWardTheHeroShowsUntilItEnds) {
  HeroVisual* foe = Foe(2);
  foe->SetWard(4);
  Hex(foe, 6);
  EXPECT_EQ(foe->Ward(), 0);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Hex, foe->ID(), 5);
  EXPECT_EQ(foe->Ward(), 3);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Hex, foe->ID(), 1);
  EXPECT_EQ(foe->Ward(), 4);
  EXPECT_EQ(foe->Effects()->HexStacks(), 0);
}

TEST_F(HexTest, AnOutOfTurnStrikeKeepsTheStacksAndBlightDoublesItUnderEternalTorment) {
  HeroVisual* foe = Foe(2);
  int full = foe->Health();
  Hex(foe, 4);
  // TriggerEffect strikes without spending stacks, unlike the turn tick. The argument marks a
  // strike from Blight, and it doubles only while the target has Eternal Torment: 4, then 4, then
  // 8 make 16.
  HexOn(foe)->TriggerEffect(false);
  EXPECT_EQ(foe->Health(), full - 4);
  EXPECT_EQ(Stacks(foe), 4);
  HexOn(foe)->TriggerEffect(true);  // no Eternal Torment: once
  EXPECT_EQ(foe->Health(), full - 8);
  foe->Effects()->Set(HeroEffects::EternalTorment);
  HexOn(foe)->TriggerEffect(true);
  EXPECT_EQ(foe->Health(), full - 16);
  EXPECT_EQ(Stacks(foe), 4);
}

TEST_F(HexTest, AppliersComputeTheirAmountWhenTheyRun) {
  struct Case {
    const char* effectClass;
    int v1, v2, v3;
    int existing;  // hex stacks the target carries first
    int expected;  // stacks after
  };
  // The bonus multiplies: 2 times 3 is 6 on a clean target, while a target already holding 1 stack
  // gets the plain 2 and ends at 3. Without a combo the 5 is not used.
  const Case cases[] = {
      {"ApplyHex", 3, 2, 0, 0, 3},
      {"ApplyHexBonusIfNoHex", 2, 3, 0, 0, 6},
      {"ApplyHexBonusIfNoHex", 2, 3, 0, 1, 3},
      {"ApplyHexBonusIfCombo", 2, 5, 0, 0, 2},
      // Nothing at all without health lost (the caster has no losses recorded).
      {"ApplyHexPerHPLostLastTurn", 2, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effectClass);
    HeroVisual* foe = Foe(2);
    // Every row hits the same hero, so stacks left from the row before would change both the total
    // and the choice of bonus.
    BaseStatusEffect::RemoveAllFromObject(foe->ID());
    Frame();
    if (c.existing > 0) Hex(foe, c.existing);
    auto card = MakeCard(c.effectClass, c.v1, c.v2, c.v3);
    Fire(*card, Ally(0), FoeSlot(2));
    // The stacks are read only after the queue has run, since that is when these appliers work out
    // their amount.
    Drain();
    EXPECT_EQ(Stacks(foe), c.expected);
  }
}

TEST_F(HexTest, TheAmmoAppliersReadTheCastersAmmunition) {
  auto bonus = MakeCard("ApplyHexBonusIfNoAmmo", 2, 3);
  // Clears the target before each cast, so every result is that cast's own stacks. The caster is
  // left alone and keeps its ammunition between calls.
  auto fire = [&](CardLogic& card) {
    BaseStatusEffect::RemoveAllFromObject(Foe(2)->ID());
    Frame();
    Fire(card, Ally(0), FoeSlot(2));
    Drain();
    return Stacks(Foe(2));
  };
  EXPECT_EQ(fire(*bonus), 2);  // no Ammo status at all: no bonus
  auto* ammo = BaseStatusEffect::Add<TestAmmo>(Ally(0)->ID(), Ally(0)->ID(), 1, 2, 0, false);
  Frame();
  EXPECT_EQ(fire(*bonus), 2);
  // The status stays on the caster with a count of zero. That differs from having no Ammo status,
  // and only this state earns the bonus: 2 times 3.
  ammo->SetAmount(0);  // spent
  EXPECT_EQ(fire(*bonus), 6);

  auto perAmmo = MakeCard("ApplyHexPerAmmo", 2, 0, 1);
  // The count comes from the card: the caster's Ammo status still holds zero here, yet 2 for each
  // of 3 used gives 6.
  perAmmo->SetAmmoUsed(3);
  EXPECT_EQ(fire(*perAmmo), 6);
  perAmmo->SetAmmoUsed(0);  // nothing used: nothing queued
  EXPECT_EQ(fire(*perAmmo), 0);
}

TEST_F(HexTest, InstantHexLandsInsideExecuteAndTheFXCarriesValue1) {
  auto card = MakeCard("ApplyHexInstantly", 3, 1);
  Fire(*card, Ally(0), FoeSlot(2));
  // Read before any Drain, so a hex that was merely queued would fail here.
  EXPECT_EQ(Stacks(Foe(2)), 3);
  // Stops the test when the list is empty, because the next checks index its first entry.
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].amount, 3);
  EXPECT_EQ(fx[0].to, FoeSlot(2)->Item());
}

// The neighbours give up 2 of 5 and 1 of 1. They lose the stacks inside Fire, while the middle
// hero receives the sum of 3 only once the queue has run.
TEST_F(HexTest, FromAdjacentTargetsMovesUpToValue2FromEachNeighbour) {
  Hex(Foe(0), 5);
  Hex(Foe(2), 1);
  auto card = MakeCard("ApplyHexFromAdjacentTargets", 0, 2);
  Fire(*card, Ally(0), FoeSlot(1));
  EXPECT_EQ(Stacks(Foe(0)), 3);
  EXPECT_EQ(Stacks(Foe(2)), 0);
  // No frame has passed since the last stack left, so the component may be gone or still attached;
  // if attached, it must have ended.
  EXPECT_EQ(HexOn(Foe(2)) ? HexOn(Foe(2))->Ended() : true, true);
  Drain();
  EXPECT_EQ(Stacks(Foe(1)), 3);
}

}  // namespace
}  // namespace appliers_test
