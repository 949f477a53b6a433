// The traits that answer hits on their bearer and those driven by the damage it takes, on the
// small battle fixture.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/calculate.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/traits/damage_taken_traits.h"
#include "effects/traits/hit_answer_traits.h"
#include "effects/traits/retaliation_traits.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "trait_scene_support.h"

namespace appliers_test {
namespace {

// The bearers stand on the enemy side, so an Ally is the opposing hitter and another Foe is a
// hitter from the bearer's own side.
class HitTraitTest : public TraitSceneTest {
 protected:
  void GiveTrait(const std::string& applier, HeroVisual* bearer, int amount, int amount2 = 0) {
    TraitSceneTest::GiveTrait(applier, bearer, amount, amount2);
  }
};

// The hits that must be ignored come first, while nobody is poisoned or slowed yet, so an answer
// to the wrong hit would show at once.
TEST_F(HitTraitTest, TheTraitsAnswerTheOtherSidesHitsOnTheirBearerOnly) {
  HeroVisual* bearer = Foe(1);
  GiveTrait("ApplyFoulStench", bearer, 2);
  GiveTrait("ApplyFrostFur", bearer, 1);
  Struck(bearer, Foe(0));   // its own side
  Struck(Foe(2), Ally(0));  // another target
  EXPECT_FALSE(Has(EffectID::Poison, Foe(0)));
  EXPECT_FALSE(Has(EffectID::Poison, Ally(0)));
  // Every hit poisons; only the first in each turn cycle slows.
  Struck(bearer, Ally(0));
  Struck(bearer, Ally(1));
  EXPECT_TRUE(Has(EffectID::Poison, Ally(0)));
  EXPECT_TRUE(Has(EffectID::Poison, Ally(1)));
  EXPECT_TRUE(Has(EffectID::Slowed, Ally(0)));
  EXPECT_FALSE(Has(EffectID::Slowed, Ally(1)));
  // A new turn rearms the slow. Ally(1) came second in the last cycle and got only poison; now it
  // is first and is slowed.
  NextTurn(enemy());
  Struck(bearer, Ally(1));
  EXPECT_TRUE(Has(EffectID::Slowed, Ally(1)));
  EXPECT_EQ(NewErrors(), 0);
}

// The answering traits are marks under their own ids, whichever family base carries their answer:
// the Mark type and the picture each reports (Living Flame none).
TEST_F(HitTraitTest, TheAnsweringTraitsAreMarksUnderTheirOwnIds) {
  // One row for each trait: the applier that grants it, the id it must be found under, and its
  // picture.
  struct Row {
    const char* applier;
    EffectID id;
    StatusType icon;
  };
  const Row rows[] = {
      {"ApplySearinSkin", EffectID::SearinSkin, StatusType::CardImage},
      {"ApplyEmergencyProtocol", EffectID::EmergencyProtocol, StatusType::CardImage},
      {"ApplyFieryFlare", EffectID::FieryFlare, StatusType::CardImage},
      {"ApplyLivingFlame", EffectID::LivingFlame, StatusType::None},
      {"ApplyEngage", EffectID::Engage, StatusType::CardImage},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.applier);
    HeroVisual* bearer = Foe(1);
    GiveTrait(r.applier, bearer, 1, 10);
    const auto all = BaseStatusEffect::GetEffects(r.id, bearer->ID());
    // The list can be null as well as empty, and both are ruled out before its first entry is
    // read.
    ASSERT_TRUE(all && !all->empty());
    const BaseStatusEffect* status = all->front();
    EXPECT_EQ(status->Effect(), r.id);
    EXPECT_EQ(status->EffectType(), EffectTypeID::Mark);
    EXPECT_EQ(status->Icon(), r.icon);
    // All rows use the same bearer, so its marks are wiped before the next trait is given.
    BaseStatusEffect::Clear();
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(HitTraitTest, FieryFlareAnswersTheFirstDirectHitThatTakesHealthOnly) {
  HeroVisual* bearer = Foe(0);
  GiveTrait("ApplyFieryFlare", bearer, 2);
  // The shield of 5 swallows the first hit of 3 whole, so no health is lost and no burn follows.
  // The later hit of 6 is more than the shield ever held and must reach health.
  bearer->AddShield(ShieldType::Direct_Shield, 5, bearer->ID());
  Hit(bearer, Ally(0), 3);                        // all absorbed
  Hit(bearer, Ally(0), 1, DamageSource::DOT);     // damage over time
  Hit(bearer, Ally(0), 1, DamageSource::Minion);  // a minion's strike
  EXPECT_FALSE(Has(EffectID::Burn, Ally(0)));
  Hit(bearer, Ally(1), 6);
  Hit(bearer, Ally(2), 6);
  // The burn has the trait's amount of 2 and goes to Ally(1), the first direct hitter to take
  // health. Ally(2) strikes just as hard and gets nothing, because the answer is already spent.
  EXPECT_EQ(Stacks(EffectID::Burn, Ally(1)), 2);
  EXPECT_FALSE(Has(EffectID::Burn, Ally(2)));
}

TEST_F(HitTraitTest, FinalBiteKillsAStrikingMinionAndEmpowersItsBearer) {
  HeroVisual* bearer = Foe(2);
  GiveTrait("ApplyFinalBite", bearer, 2);
  // A hero's strike comes first to show that the trait answers minions only: no Power yet.
  Struck(bearer, Ally(0));
  EXPECT_FALSE(Has(EffectID::Power, bearer));
  Minion* wisp = Summon(local(), 2);
  Struck(bearer, wisp);
  // Either sign of death is accepted, health at zero or the dead state.
  EXPECT_TRUE(wisp->Health() <= 0 || wisp->IsDead());
  EXPECT_TRUE(Has(EffectID::Power, bearer));
}

// The trait's second value, 10, is the damage mark. The first 6 falls short, the 6 from Foe(0) is
// ignored, and the next 6 brings the count to 12, which pays Power to the whole row, bearer
// included.
TEST_F(HitTraitTest, EngageGivesItsRowPowerOnceATurnsDamageReachesItsMark) {
  HeroVisual* bearer = Foe(1);
  GiveTrait("ApplyEngage", bearer, 2, 10);
  Hit(bearer, Ally(0), 6);
  EXPECT_FALSE(Has(EffectID::Power, bearer));
  Hit(bearer, Foe(0), 6);  // its own side does not count
  EXPECT_FALSE(Has(EffectID::Power, bearer));
  Hit(bearer, Ally(0), 6);
  for (HeroVisual* h : {Foe(0), Foe(1), Foe(2)}) EXPECT_TRUE(Has(EffectID::Power, h)) << h->Name();
  // Fetched while the trait is on the bearer and read again after the turn changes, so the same
  // status must outlive the turn with only its count reset.
  auto* engage =
      dynamic_cast<StatusEffect_Engage*>(BaseStatusEffect::GetEffects(EffectID::Engage, bearer->ID())->front());
  ASSERT_TRUE(engage);
  // 12 and not 18: the hit from the bearer's own side was left out of the count.
  EXPECT_EQ(engage->Count(), 12);
  NextTurn(enemy());
  EXPECT_EQ(engage->Count(), 0);
}

TEST_F(HitTraitTest, GrudgeAndFeralInstinctFollowTheBearersHealth) {
  HeroVisual* h = Foe(0);
  GiveTrait("ApplyGrudge", h, 2);
  GiveTrait("ApplyFeralInstinct", h, 50, 25);
  // The baseline, taken before this test lowers any health.
  const float plain = Calculate::DamagePercent(DamageSource::Direct, ComboType::None, h, Ally(0), nullptr, nullptr);
  // One point above half, so Feral Instinct with its threshold of 50 percent must still be off.
  h->SetHealth(h->MaxHealth() / 2 + 1);
  Drain();
  EXPECT_FALSE(h->Effects()->Has(HeroEffects::FeralInstinct));
  Hit(h, Foe(1), 1);  // Grudge counts its own side's hits too
  // Grudge adds its 2 for each loss of health, whatever the cause, so two losses make 4.
  EXPECT_EQ(Stacks(EffectID::Rage, h), 4) << "one loss of health to SetHealth, one to the hit";
  // Exactly half already counts as low. The trait's 25 then shows up as 0.25 on the damage
  // percent.
  h->SetHealth(h->MaxHealth() / 2);
  Drain();
  EXPECT_TRUE(h->Effects()->Has(HeroEffects::FeralInstinct));
  EXPECT_FLOAT_EQ(Calculate::DamagePercent(DamageSource::Direct, ComboType::None, h, Ally(0), nullptr, nullptr),
                  plain + 0.25f);
  // The flag follows health in both directions: healing back to full takes it away again.
  h->SetHealth(h->MaxHealth());
  Drain();
  EXPECT_FALSE(h->Effects()->Has(HeroEffects::FeralInstinct));
}

TEST_F(HitTraitTest, EmergencyProtocolAndHoloArmorAnswerHitsThatTakeHealth) {
  // The two traits sit on different heroes so that the Stasis of one cannot affect the answer of
  // the other.
  GiveTrait("ApplyEmergencyProtocol", Foe(0), 1);
  GiveTrait("ApplyHoloArmor", Foe(2), 1);
  // Damage over time must not set off either trait. Were one spent here, the ordinary hits below
  // would find nothing left to answer with.
  Hit(Foe(0), Ally(0), 2, DamageSource::DOT);
  Hit(Foe(2), Ally(0), 2, DamageSource::DOT);
  EXPECT_FALSE(Has(EffectID::Stasis, Foe(0)));
  EXPECT_FALSE(Has(EffectID::Immune, Foe(2)));
  Hit(Foe(0), Ally(0), 2);
  Hit(Foe(2), Ally(0), 2);
  EXPECT_TRUE(Has(EffectID::Stasis, Foe(0)));
  EXPECT_TRUE(Has(EffectID::Immune, Foe(2)));
}

}  // namespace
}  // namespace appliers_test
