// The hero-stat abilities on the small battle fixture (no intellect, no armour bonuses): what each
// changes on its target, read off the board once the queue has run.

#include <gtest/gtest.h>

#include <string>

#include "appliers_scene_support.h"
#include "effects/resources/overload_effects.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace appliers_test {
namespace {

class HeroStatAbilitiesTest : public EffectSceneTest {
 protected:
  std::shared_ptr<CardLogic> Cast(const std::string& cls, HeroVisual* caster, BoardSlot* at, int v1, int v2 = 0,
                                  int v3 = 0, bool crit = false) {
    auto card = MakeCard(cls, v1, v2, v3, ComboType::None, AffectedTargets::Single, caster);
    cards.push_back(card);
    Fire(*card, caster, at, true, crit);
    Drain();
    return card;
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(HeroStatAbilitiesTest, TheCastersOwnDefenceIsMultipliedOntoTheTarget) {
  struct Row {
    const char* cls;
    int v1;
    bool self;
    int gained;
  };
  // The caster holds 4 of each.
  const std::vector<Row> rows = {
      {"AbilityMultCurrentShield", 3, true, 8},
      {"AbilityMultCurrentShield", 1, true, 0},
      {"AbilityMultCurrentArmor", 2, false, 4},
  };
  for (const Row& r : rows) {
    Ally(0)->SetShield(4);
    Ally(0)->SetArmor(4);
    Ally(0)->SetWard(4);
    HeroVisual* to = r.self ? Ally(0) : Ally(1);
    to->SetShield(r.self ? 4 : 0);
    to->SetArmor(r.self ? 4 : 0);
    to->SetWard(r.self ? 4 : 0);
    const bool shield = std::string(r.cls) == "AbilityMultCurrentShield";
    auto read = [&] { return shield ? to->Shield() : to->Armor(); };
    const int before = read();
    Cast(r.cls, Ally(0), r.self ? AllySlot(0) : AllySlot(1), r.v1, 2);
    EXPECT_EQ(read() - before, r.gained) << r.cls << " x" << r.v1;
  }
  // The caster's ward becomes a ward status on the target, for Value2 turns.
  Ally(0)->SetWard(4);
  Cast("AbilityMultCurrentWard", Ally(0), AllySlot(2), 3, 2);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Ward, Ally(2)->ID()), 8);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(HeroStatAbilitiesTest, HealthOverloadAndCrowdControlChangeAtOnce) {
  Foe(1)->SetHealth(4);
  Cast("AbilityChangeHealth", Ally(0), FoeSlot(1), 5);
  EXPECT_TRUE(Foe(1)->IsDead());
  Ally(1)->SetHealth(10);
  Cast("AbilityChangeHealth", Ally(0), AllySlot(1), 2, 5);
  EXPECT_EQ(Ally(1)->Health(), 13);
  // Up to Value2 of the locked stacks become Overload; the rest stay locked.
  BaseStatusEffect::Add<StatusEffect_OverloadLocked>(Ally(0)->ID(), Ally(0)->ID(), 1, 5, 0, false);
  Frame();
  Cast("AbilityOverloadUnlockAll", Ally(0), AllySlot(0), 0, 3);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Overload, Ally(0)->ID()), 3);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::OverloadLocked, Ally(0)->ID()), 2);
  // Crowd-control reduction of 0 is nothing; of 2 lands on a hero.
  Cast("AbilityCCReduction", Ally(0), AllySlot(2), 0, 0);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::CC_Reduction, Ally(2)->ID()));
  Cast("AbilityCCReduction", Ally(0), AllySlot(2), 2, 0);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::CC_Reduction, Ally(2)->ID()), 2);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(HeroStatAbilitiesTest, ACriticalCastRaisesOnlyTheHitsThatComeAfterIt) {
  // Execute runs inside the activation: the card's own amount.
  int before = Foe(1)->Health();
  auto card = Cast("AbilityCritDamage", Ally(0), FoeSlot(1), 10, 0, 50, true);
  EXPECT_EQ(before - Foe(1)->Health(), 10);
  // A hit the spell effect defers past the activation strikes with the raised amount.
  before = Foe(1)->Health();
  card->effect->Execute(FoeSlot(1), false);
  Drain();
  EXPECT_EQ(before - Foe(1)->Health(), 15);
  // The remote side's heroes strike through their own path.
  enemy()->IsRemote = true;
  before = Ally(1)->Health();
  Cast("AbilityCritDamage", Foe(0), AllySlot(1), 10);
  EXPECT_EQ(Ally(1)->Health(), before);
  enemy()->IsRemote = false;
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
