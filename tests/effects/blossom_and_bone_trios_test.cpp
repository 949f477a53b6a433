// The lasting statuses from the blossoms to the cold embrace on the small battle fixture: who takes
// each, whom the blossoms heal, the bone spike's bonus, the answers to blows and deaths, and the
// flags the boss passive and the cold embrace hold.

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
#include "commands/status_applier_commands.h"
#include "effects/lasting_buffs/blossom_and_bone_trios.h"
#include "effects/status_appliers/trio_status.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/campaign_types.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace appliers_test {
namespace {

// A second status that holds one of the cold embrace's flags.
class StatusEffect_TestMinorWard : public TrioStatus<StatusIdentity{.id = EffectID::Enchant_PestilentGash,
                                                                    .type = EffectTypeID::Mark,
                                                                    .heroFlag = HeroEffects::Enchant_NoMinorDebuffs}> {
};

// Fixture whose helpers drain the command queue before returning, so a test can read health,
// stacks and flags straight after each call.
class BlossomAndBoneTriosTest : public EffectSceneTest {
 protected:
  // The card is made for Ally(0) even when another caster is passed; the caster changes only who
  // fires it. Fire hands the effect a raw pointer to the card, so the card is stored in cards to
  // outlive this call.
  std::shared_ptr<CardLogic> Apply(const std::string& cls, ICharacter* on, int v1, int v2 = 0,
                                   ICharacter* caster = nullptr) {
    auto card = MakeCard(cls, v1, v2);
    cards.push_back(card);
    Fire(*card, caster ? caster : Ally(0), SlotOf(on));
    Drain();
    return card;
  }
  // The blow goes through the queue as a real damage command. Its source type is a parameter
  // because some statuses answer direct blows only.
  void Hit(ICharacter* target, ICharacter* source, int amount, DamageSource type = DamageSource::Direct) {
    std::make_shared<DealDamageCommand>(type, ComboType::None, IdOf(target), IdOf(source), amount, false, nullptr,
                                        false, false, false)
        ->AddToQueue();
    Drain();
  }
  // Statuses may answer the event by queueing commands, so the queue is run out before anything is
  // checked.
  void TurnStart(Player* side) {
    EventTurnStarted::Trigger(nullptr, EventTurnStarted(side));
    Drain();
  }
  static bool Has(HeroVisual* h, HeroEffects f) { return h->Effects()->Has(f); }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(BlossomAndBoneTriosTest, EachTrioLandsOnBattleHeroesOnly) {
  // One value can serve twice: Blossom's 3 lands as amount 3 and duration 3. The bone spike reads
  // its duration from the second value (2 and 5), and the boss passive lands as 1 and 1 though its
  // card says 4.
  const std::vector<TrioRow> rows = {
      // amount 0: nothing lands
      {"ApplyBlossom", 3, 0, false, false, EffectID::Blossom, 3, 3},
      {"ApplyBlossom", 3, 0, true, false, EffectID::Blossom, 0, 0},
      {"ApplyCannibalizeX", 3, 0, false, true, EffectID::CannibalizeX, 0, 0},
      {"ApplyBossPassive", 4, 0, false, false, EffectID::BossPassive, 1, 1},
      {"ApplyBossPassive", 4, 0, true, false, EffectID::BossPassive, 0, 0},
      // The bone spike's own command tests neither health nor Stasis.
      {"ApplyBoneSpike", 2, 5, false, true, EffectID::BoneSpike, 2, 5},
      {"ApplyBoneSpike", 2, 5, true, false, EffectID::BoneSpike, 0, 0},
  };
  Minion* wisp = Summon(local(), 1, 30);
  ExpectTrioRows(rows, wisp);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BlossomAndBoneTriosTest, TheBlossomsHealTheWeakestLivingHeroAtTheirSidesTurnStart) {
  // Local heroes: the first one fallen, the third lowest by percent; enemies: the second lowest by
  // health.
  Hit(Ally(0), Foe(0), 100000);
  // A fallen hero has the lowest health of all, so the heal would go to it if the search did not
  // pass over the dead.
  ASSERT_EQ(Ally(0)->Health(), 0);
  // Ally(2) loses half of its maximum and Ally(1) a quarter, which leaves Ally(2) the weakest hero
  // still standing on the local side.
  Hit(Ally(2), Foe(0), Ally(2)->MaxHealth() / 2);
  Hit(Ally(1), Foe(0), Ally(1)->MaxHealth() / 4);
  Hit(Foe(1), Ally(1), Foe(1)->MaxHealth() - 1);
  Hit(Foe(2), Ally(1), 3);

  // Both statuses sit on an enemy hero, so the two heals must land on different sides. The amounts
  // differ too, 3 and 2, so the Regen stacks show which status gave them.
  Apply("ApplyBlossom", Foe(1), 3, 0, Foe(1));
  Apply("ApplyBlossomX", Foe(1), 2, 0, Foe(1));
  TurnStart(local());
  // The bearer is an enemy, so the local side's turn start sets nothing off.
  EXPECT_EQ(Stacks(Ally(2), EffectID::Regen), 0);
  TurnStart(enemy());
  // Blossom goes to the player's side whoever bears it; BlossomX to the bearer's own.
  EXPECT_EQ(Stacks(Ally(0), EffectID::Regen), 0);
  EXPECT_EQ(Stacks(Ally(1), EffectID::Regen), 0);
  EXPECT_EQ(Stacks(Ally(2), EffectID::Regen), 3);
  EXPECT_EQ(Stacks(Foe(1), EffectID::Regen), 2);
  EXPECT_EQ(Stacks(Foe(2), EffectID::Regen), 0);

  // The wild raiment multiplies Blossom's heal, not BlossomX's.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Regen, IdOf(Ally(2)), INT_MAX);
  // Both heroes' Regen is cleared so that the next counts hold only what the coming turn start
  // gives.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Regen, IdOf(Foe(1)), INT_MAX);
  // The artifact's parameter is the factor: Blossom's 3 becomes 3 x 2 = 6, while BlossomX still
  // gives 2.
  Equip<Artifact_WildRaiment>(Foe(1), "WildRaiment", "2");
  TurnStart(enemy());
  EXPECT_EQ(Stacks(Ally(2), EffectID::Regen), 6);
  EXPECT_EQ(Stacks(Foe(1), EffectID::Regen), 2);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BlossomAndBoneTriosTest, BoneSpikeRaisesTheBoneSpikeCardsUntilTheBattleEnds) {
  // A second application adds to the first instead of replacing it: 2 + 3 = 5 in BoneSpikeBonus.
  Apply("ApplyBoneSpike", Ally(0), 2);
  Apply("ApplyBoneSpike", Ally(0), 3);
  EXPECT_EQ(Ally(0)->Effects()->BoneSpikeBonus, 5);
  CardAsset spike, plus, other;
  spike.ID = StatusEffect_BoneSpike::BoneSpikeCardID;
  plus.ID = StatusEffect_BoneSpike::BoneSpikePlusCardID;
  other.ID = "another card";
  // Asks the damage formula directly with a base of 4, so no card is fired. The asset's ID decides
  // whether the bonus counts: 4 + 5 = 9 for the two bone spike cards, 4 for any other.
  auto dealt = [&](CardAsset& a) {
    return Calculate::DamageBoneSpike(DamageSource::Direct, ComboType::None, 4, Ally(0), Foe(0), nullptr, &a);
  };
  EXPECT_EQ(dealt(spike), 9);
  EXPECT_EQ(dealt(plus), 9);
  EXPECT_EQ(dealt(other), 4);
  // The end of the battle must clear both the bonus and the status within the event itself, since
  // no frame runs before the checks.
  EventGauntletBattleCompleted::Trigger(nullptr, EventGauntletBattleCompleted(BattleCompleteReason{}, nullptr));
  EXPECT_EQ(Ally(0)->Effects()->BoneSpikeBonus, 0);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::BoneSpike, IdOf(Ally(0))));
  EXPECT_EQ(dealt(spike), 4);
  EXPECT_EQ(NewErrors(), 0);
}

// The frenzy holds one answer per turn. A blow uses it up only if it is direct, comes from the
// other side and reaches the bearer's health.
TEST_F(BlossomAndBoneTriosTest, BroodyFrenzyPoisonsTheFirstDirectBlowerOfEachTurn) {
  Apply("ApplyBroodyFrenzy", Ally(1), 2);
  Hit(Ally(1), Foe(0), 3, DamageSource::Poison);  // not a direct blow
  Ally(1)->AddShield(ShieldType::Direct_Shield, 10, IdOf(Ally(1)));
  Hit(Ally(1), Foe(0), 4);   // the shield took it all
  Hit(Ally(1), Ally(0), 4);  // an ally
  EXPECT_EQ(Stacks(Foe(0), EffectID::Poison) + Stacks(Ally(0), EffectID::Poison), 0);
  // What is left of the shield would otherwise stand between the next blow and the bearer's
  // health.
  Ally(1)->DestroyShield();
  // Foe(0) is poisoned now, which also shows that the blows refused above did not use up the
  // turn's answer. Foe(1) strikes second in the same turn and gets nothing.
  Hit(Ally(1), Foe(0), 4);
  Hit(Ally(1), Foe(1), 4);
  EXPECT_EQ(Stacks(Foe(0), EffectID::Poison), 2);
  EXPECT_EQ(Stacks(Foe(1), EffectID::Poison), 0);
  // The enemy side's turn start does not renew the answer; only the start of the bearer's own
  // side's turn does, as the next blow after it shows.
  TurnStart(enemy());
  Hit(Ally(1), Foe(1), 4);
  EXPECT_EQ(Stacks(Foe(1), EffectID::Poison), 0);
  TurnStart(local());
  Hit(Ally(1), Foe(1), 4);
  EXPECT_EQ(Stacks(Foe(1), EffectID::Poison), 2);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BlossomAndBoneTriosTest, TheCannibalsFeedOnDeathsInTheLaneAndAmongAllies) {
  // The damage comes first to leave room for the heals, which could not show on a hero at full
  // health.
  Hit(Ally(1), Foe(0), 20);
  Apply("ApplyCannibalize", Ally(1), 3);
  int health = Ally(1)->Health();
  // This minion stands in lane 0 and the bearer in lane 1, so its death feeds nobody. The death
  // events are triggered by hand, without the minion being killed.
  Minion* otherLane = Summon(local(), 0);
  EventSummonDied::Trigger(nullptr, EventSummonDied(otherLane, 0));
  Drain();
  EXPECT_EQ(Ally(1)->Health(), health);
  // A death in the bearer's lane counts whichever side the minion was on. Each is worth 3, so the
  // health compared against is read again after each pass.
  for (Player* side : {local(), enemy()}) {
    Minion* inLane = Summon(side, 1);
    EventSummonDied::Trigger(nullptr, EventSummonDied(inLane, 0));
    Drain();
    EXPECT_EQ(Ally(1)->Health(), health + 3);
    health = Ally(1)->Health();
  }

  Hit(Ally(2), Foe(0), 20);
  Apply("ApplyCannibalizeX", Ally(2), 4);
  health = Ally(2)->Health();
  // Neither the bearer's own death nor an enemy hero's feeds it. Only the event is sent, so
  // Ally(2) is still alive to be healed by the ally's death that follows.
  EventHeroDied::Trigger(nullptr, EventHeroDied(Ally(2), IdOf(Foe(0)), EventHeroDied::Death::Killed));
  EventHeroDied::Trigger(nullptr, EventHeroDied(Foe(0), IdOf(Ally(0)), EventHeroDied::Death::Killed));
  Drain();
  EXPECT_EQ(Ally(2)->Health(), health);
  EventHeroDied::Trigger(nullptr, EventHeroDied(Ally(0), IdOf(Foe(0)), EventHeroDied::Death::Killed));
  Drain();
  EXPECT_EQ(Ally(2)->Health(), health + 4);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BlossomAndBoneTriosTest, BossPassiveAndColdEmbraceHoldTheirFlagsWhileTheyLast) {
  Apply("ApplyBossPassive", Ally(1), 1);
  EXPECT_TRUE(Has(Ally(1), HeroEffects::Enchant_BossPassive));
  // The stun is sent from the other side as a real command and must be turned away while the boss
  // passive holds its flag.
  std::make_shared<ApplyStunCommand>(IdOf(Ally(1)), IdOf(Foe(0)), 1, 1, nullptr)->AddToQueue();
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stun, IdOf(Ally(1))));
  BaseStatusEffect::RemoveEffectFromObject(EffectID::BossPassive, IdOf(Ally(1)), INT_MAX);
  EXPECT_FALSE(Has(Ally(1), HeroEffects::Enchant_BossPassive));

  Apply("ApplyColdEmbrace", Ally(2), 1);
  EXPECT_TRUE(Has(Ally(2), HeroEffects::Enchant_NoMinorDebuffs));
  EXPECT_TRUE(Has(Ally(2), HeroEffects::Enchant_NoMajorDebuffs));
  // The embrace holds two flags at once, and with both up neither of these debuffs may land.
  std::make_shared<ApplyWeakCommand>(IdOf(Ally(2)), IdOf(Foe(0)), 2, 2, nullptr, false)->AddToQueue();
  std::make_shared<ApplyVulnerableCommand>(IdOf(Ally(2)), IdOf(Foe(0)), 2, 2, nullptr, false)->AddToQueue();
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Weak, IdOf(Ally(2))));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Vulnerable, IdOf(Ally(2))));

  // A flag another status still holds outlasts the embrace's end.
  BaseStatusEffect::Add<StatusEffect_TestMinorWard>(IdOf(Ally(2)), IdOf(Ally(2)), 1, 1, 0, false);
  // The ward needs a frame to begin and take its hold on the flag before the embrace is removed.
  Frame();
  BaseStatusEffect::RemoveEffectFromObject(EffectID::ColdEmbrace, IdOf(Ally(2)), INT_MAX);
  EXPECT_TRUE(Has(Ally(2), HeroEffects::Enchant_NoMinorDebuffs));
  EXPECT_FALSE(Has(Ally(2), HeroEffects::Enchant_NoMajorDebuffs));
  // With the last status holding it gone, the flag drops at once, without waiting for a frame.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Enchant_PestilentGash, IdOf(Ally(2)), INT_MAX);
  EXPECT_FALSE(Has(Ally(2), HeroEffects::Enchant_NoMinorDebuffs));
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
