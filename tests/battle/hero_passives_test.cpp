// The rule-flag, heal and empty hero passives on the heroes of the small battle: what a running
// passive holds on its owner and gives back at its end, and the heals the battle's own hits and
// heals set off.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "battle/class_passives.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/appliers_scene_support.h"
#include "foundation/events/records_heroes.h"

namespace hero_passives_test {
namespace {

class HeroPassivesTest : public appliers_test::EffectSceneTest {
 protected:
  std::vector<int> HealsOf(HeroVisual* hero) {
    std::vector<int> out;
    for (auto& [target, amount] : heals)
      if (target == hero) out.push_back(amount);
    return out;
  }
  // Health taken away before the passive starts; not recorded.
  void Hurt(HeroVisual* h, int amount) {
    h->DamageHealthDirectly(amount, Foe(0)->ID(), ComboType::None);
    heals.clear();
  }
  void SetUp() override {
    EffectSceneTest::SetUp();
    EventHealed::Subcribe(_onHealed);
  }
  void TearDown() override {
    EventHealed::Unsubcribe(_onHealed);
    EffectSceneTest::TearDown();
  }
  std::vector<std::pair<ICharacter*, int>> heals;

 private:
  EventHealed::Handler _onHealed{[this](void*, EventHealed& e) { heals.push_back({e.Target, e.Amount}); }};
};

// Each rule-flag passive holds its flag while running; a second start sets nothing more and a
// second end takes nothing more off (the respawn time of 8 is 4 while Sansea's blessing runs).
TEST_F(HeroPassivesTest, RuleFlagPassivesHoldTheirRuleWhileRunning) {
  HeroVisual* owner = Ally(0);
  HeroStatus* fx = owner->Effects();
  struct Row {
    std::function<std::unique_ptr<IHeroPassive>()> make;
    HeroPassive::PassiveID id;
    std::function<bool()> holds;
  };
  const Row rows[] = {
      {[] { return std::make_unique<ColdBloodedPassive>(); }, HeroPassive::PassiveID::ColdBlooded,
       [&] { return fx->Has(HeroEffects::ReducedDamageFromMinions); }},
      {[] { return std::make_unique<IndomitableWillPassive>(); }, HeroPassive::PassiveID::IndomitableWill,
       [&] { return fx->Has(HeroEffects::IndomitableWill); }},
      {[] { return std::make_unique<LightechSuitPassive>(); }, HeroPassive::PassiveID::LightechSuit,
       [&] { return fx->Has(HeroEffects::LightechSuit); }},
      {[] { return std::make_unique<SanseasBlessingPassive>(); }, HeroPassive::PassiveID::SanseasBlessing,
       [&] { return fx->CalcRespawnTime(8) == 4; }},
  };
  ASSERT_EQ(fx->CalcRespawnTime(8), 8);
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.id));
    std::unique_ptr<IHeroPassive> p = r.make();
    EXPECT_EQ(p->ID(), r.id);
    EXPECT_FALSE(r.holds());
    p->Start(owner);
    p->Start(owner);
    EXPECT_TRUE(p->Activated());
    EXPECT_EQ(p->Owner(), owner);
    EXPECT_TRUE(r.holds());
    p->End();
    p->End();
    EXPECT_FALSE(p->Activated());
    EXPECT_FALSE(r.holds());
    EXPECT_EQ(fx->CalcRespawnTime(8), 8);
  }
}

// Way of the mountain: 1 % of maximum health every second tick (rounded half to even), and a hit
// on the owner holds the healing off for ten ticks.
TEST_F(HeroPassivesTest, WayOfTheMountainRegeneratesOutOfCombat) {
  HeroVisual* owner = Ally(1);
  Hurt(owner, 30);
  WayOfTheMountainPassive mountain;
  mountain.Start(owner);
  const int each = static_cast<int>(std::nearbyint(static_cast<float>(owner->MaxHealth()) * 0.01f));
  Seconds(1.05f);
  EXPECT_EQ(HealsOf(owner), std::vector<int>{each}) << "the first tick heals";
  Seconds(2.0f);
  EXPECT_EQ(HealsOf(owner).size(), 2u) << "then every second tick";
  DealDamageCommand(DamageSource::Direct, ComboType::None, owner->ID(), Foe(0)->ID(), 1, false, nullptr, false, false,
                    false)
      .StartCommandExecution();
  heals.clear();
  Seconds(9.0f);
  EXPECT_TRUE(HealsOf(owner).empty()) << "a hit holds the healing off";
  Seconds(1.5f);
  EXPECT_EQ(HealsOf(owner).size(), 1u) << "the tenth tick after the hit heals at once";
  mountain.End();
  heals.clear();
  Seconds(3.0f);
  EXPECT_TRUE(HealsOf(owner).empty());
}

// Necrotic bond: a hit by one of the owner's minions heals the owner for half of it (health and
// shield together, rounded half to even); the owner's own hits and another hero's minion give
// nothing.
TEST_F(HeroPassivesTest, NecroticBondHealsTheOwnerFromItsMinionsHits) {
  HeroVisual* owner = Ally(0);
  Hurt(owner, 20);
  Minion* own = Summon(local(), 0);
  Minion* other = Summon(local(), 1);
  NecroticBondPassive bond;
  bond.Start(owner);
  auto hit = [&](ICharacter* source, int health, int shield) {
    EventDamage::Trigger(
        this, EventDamage(Foe(0), IdOf(source), health, shield, 0, false, DamageSource::Minion, ComboType::None));
  };
  hit(own, 7, 2);
  hit(owner, 8, 0);
  hit(other, 8, 0);
  EXPECT_EQ(HealsOf(owner), std::vector<int>{4});  // round(4.5)
  bond.End();
  hit(own, 8, 0);
  EXPECT_EQ(HealsOf(owner).size(), 1u);
}

// Vozivu's blessing: the owner heals for a tenth of each heal it gives another (rounded half to
// even); its own heals give nothing, so no chain arises.
TEST_F(HeroPassivesTest, VozivusBlessingSharesTheOwnersHealsOfOthers) {
  HeroVisual* owner = Ally(0);
  HeroVisual* ally = Ally(1);
  Hurt(owner, 20);
  Hurt(ally, 30);
  VozivusBlessingPassive blessing;
  blessing.Start(owner);
  ally->Heal(HealType::Direct, 25, owner->ID(), true);
  EXPECT_EQ(HealsOf(owner), std::vector<int>{2});  // round(2.5)
  owner->Heal(HealType::Direct, 5, owner->ID(), true);
  EXPECT_EQ(HealsOf(owner).size(), 2u) << "only the owner's own heal";
}

// The passives without effect: the shroud records its owner, war paint only marks itself running.
TEST_F(HeroPassivesTest, PassivesWithoutEffect) {
  ShroudOfShadowsPassive shroud;
  WarPaintPassive paint;
  shroud.Start(Ally(0));
  paint.Start(Ally(0));
  EXPECT_EQ(shroud.Owner(), Ally(0));
  EXPECT_EQ(paint.Owner(), nullptr);
  EXPECT_TRUE(shroud.Activated() && paint.Activated());
  shroud.End();
  paint.End();
  EXPECT_FALSE(shroud.Activated() || paint.Activated());
}

}  // namespace
}  // namespace hero_passives_test
