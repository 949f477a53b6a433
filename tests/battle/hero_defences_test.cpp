// The hero's heals and its shield, armour and ward: how flags scale them, what each grant and
// removal stores and raises, and the health changes outside the heal rules.

#include <string>
#include <vector>

#include "hero_rules_support.h"

namespace hero_rules_test {
namespace {

constexpr int OGRE = 400000;

// Records every EventHealed and EventShielded.
struct DefenceRecords {
  std::vector<int> healed;
  std::vector<std::pair<int, ShieldType>> shielded;
  DefenceRecords() {
    BaseEvent<EventHealed>::Subcribe(this, &DefenceRecords::OnHealed);
    BaseEvent<EventShielded>::Subcribe(this, &DefenceRecords::OnShielded);
  }
  ~DefenceRecords() {
    BaseEvent<EventHealed>::Unsubcribe(this, &DefenceRecords::OnHealed);
    BaseEvent<EventShielded>::Unsubcribe(this, &DefenceRecords::OnShielded);
  }
  void OnHealed(void*, EventHealed& e) { healed.push_back(e.Amount); }
  void OnShielded(void*, EventShielded& e) { shielded.emplace_back(e.Amount, e.Type); }
};

struct HealCase {
  const char* name;
  HealType type;
  std::vector<HeroEffects> flags;
  bool inBattle;
  int amount;
  int healed;
};

class HealTest : public HeroRulesTest, public ::testing::WithParamInterface<HealCase> {};

// The Ogre at 10 of 40 health is healed.
TEST_P(HealTest, ScalesByWoundAndWard) {
  const HealCase& c = GetParam();
  for (HeroEffects f : c.flags) ogre->Effects()->Set(f);
  ogre->SetHealth(10);
  manager->InBattle = c.inBattle;
  DefenceRecords records;
  EXPECT_EQ(ogre->Heal(c.type, c.amount, 600000, false), c.healed);
  EXPECT_EQ(ogre->Health(), std::min(10 + c.healed, 40));
  EXPECT_EQ(records.healed, std::vector<int>{c.healed});
}

INSTANTIATE_TEST_SUITE_P(
    Heals, HealTest,
    ::testing::Values(
        HealCase{"Plain", HealType::Direct, {}, true, 5, 5},
        HealCase{"WoundHalvesRoundingUp", HealType::Direct, {HeroEffects::Wound}, true, 5, 3},
        HealCase{"WardAddsHalf", HealType::Regen, {HeroEffects::Ward}, true, 5, 8},
        HealCase{"WoundAndWardCancel", HealType::Artifact, {HeroEffects::Wound, HeroEffects::Ward}, true, 5, 5},
        HealCase{"CampIsNeverScaled", HealType::Camp, {HeroEffects::Wound}, true, 5, 5},
        HealCase{"RefreshIsNeverScaled", HealType::Refresh, {HeroEffects::Ward}, true, 5, 5},
        HealCase{"HolyLocketStopsHealsInBattle", HealType::Direct, {HeroEffects::HolyLocket}, true, 10, 0},
        HealCase{"HolyLocketLetsHealsThroughOnTheMap", HealType::Direct, {HeroEffects::HolyLocket}, false, 10, 10},
        HealCase{"BeyondTheMaximumAnswersTheFullHeal", HealType::Direct, {}, true, 50, 50},
        HealCase{"NegativeHealTakesNothing", HealType::Direct, {}, true, -4, 0}),
    [](const ::testing::TestParamInfo<HealCase>& i) { return std::string(i.param.name); });

// A dead hero is not healed and no record is raised; a negative heal is reported.
TEST_F(HeroRulesTest, HealRefusesTheDeadAndReportsNegativeAmounts) {
  DefenceRecords records;
  ogre->SetState(HeroState::Dead);
  EXPECT_EQ(ogre->Heal(HealType::Direct, 5, 600000, true), 0);
  EXPECT_TRUE(records.healed.empty());
  ogre->SetState(HeroState::Alive);
  ogre->Heal(HealType::Direct, -4, 600000, true);
  EXPECT_EQ(Logged(engine::LogType::Error, "Heal amount is negative! value:-4 sourceID: 600000"), 1);
  EXPECT_EQ(ogre->Health(), 40);
}

// A heal in battle counts in the player's hero's health history.
TEST_F(HeroRulesTest, HealInBattleCountsInTheHealthHistory) {
  knight->SetHealth(10);
  knight->Heal(HealType::Direct, 6, 600000, false);
  EXPECT_EQ(knight->HealthHistory()->TotalTurnHealing(), 6);
  manager->InBattle = false;
  knight->Heal(HealType::Direct, 6, 600000, false);
  EXPECT_EQ(knight->HealthHistory()->TotalTurnHealing(), 6);
}

struct GrantCase {
  const char* name;
  char defence;  // 's' shield, 'a' armour, 'w' ward
  ShieldType type;
  std::vector<HeroEffects> flags;
  int woundStacks;
  int amount;
  int granted;
};

class GrantTest : public HeroRulesTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(GrantTest, GrantsByTheFlags) {
  const GrantCase& c = GetParam();
  for (HeroEffects f : c.flags) ogre->Effects()->Set(f);
  ogre->Effects()->SetWoundStacks(c.woundStacks);
  DefenceRecords records;
  int granted = c.defence == 's'   ? ogre->AddShield(c.type, c.amount, 600000)
                : c.defence == 'a' ? ogre->AddArmor(c.type, c.amount, 600000)
                                   : ogre->AddWard(c.type, c.amount, 600000);
  EXPECT_EQ(granted, c.granted);
  int stored = c.defence == 's' ? ogre->Shield() : c.defence == 'a' ? ogre->Armor() : ogre->Ward();
  EXPECT_EQ(stored, c.granted);
  ASSERT_EQ(records.shielded.size(), 1u);
  EXPECT_EQ(records.shielded[0], std::make_pair(c.granted, c.type));
}

INSTANTIATE_TEST_SUITE_P(
    Grants, GrantTest,
    ::testing::Values(
        GrantCase{"PlainShield", 's', ShieldType::Direct_Shield, {}, 0, 5, 5},
        GrantCase{"WardRaisesShieldRoundingUp", 's', ShieldType::Direct_Shield, {HeroEffects::Ward}, 0, 5, 8},
        GrantCase{"WardThenSunder", 's', ShieldType::Direct_Shield, {HeroEffects::Ward, HeroEffects::Sunder}, 0, 5, 4},
        GrantCase{"RefreshShieldIgnoresFlags", 's', ShieldType::Refresh, {HeroEffects::Sunder}, 0, 5, 5},
        GrantCase{"WoundTakesItsStacksFromArmour", 'a', ShieldType::Direct_Armor, {HeroEffects::Wound}, 2, 5, 3},
        GrantCase{"WoundCanLeaveNothing", 'a', ShieldType::Direct_Armor, {HeroEffects::Wound}, 5, 3, 0},
        GrantCase{"RefreshArmourIgnoresWound", 'a', ShieldType::Refresh, {HeroEffects::Wound}, 5, 3, 3},
        GrantCase{"WoundStacksWithoutTheFlagDoNothing", 'a', ShieldType::Direct_Armor, {}, 5, 3, 3},
        GrantCase{"WoundTakesFromWard", 'w', ShieldType::Direct_Ward, {HeroEffects::Wound}, 1, 4, 3}),
    [](const ::testing::TestParamInfo<GrantCase>& i) { return std::string(i.param.name); });

// Hex only lowers the ward reading while it lasts: grants and removals work on the stored ward,
// so the ward is whole again once the hex ends.
TEST_F(HeroRulesTest, HexLowersTheWardReadingButNeverTheStoredWard) {
  AddStacks<EffectID::Hex>(ogre, 3);
  ogre->SetWard(4);
  ogre->Effects()->Set(HeroEffects::Hex);
  EXPECT_EQ(ogre->Ward(), 1);
  EXPECT_EQ(ogre->AddWard(ShieldType::Direct_Ward, 2, 600000), 2);
  EXPECT_EQ(ogre->Ward(), 3);
  EXPECT_EQ(ogre->RemoveWard(1, 600000), 1);
  EXPECT_EQ(ogre->Ward(), 2);
  ogre->Effects()->Unset(HeroEffects::Hex);
  EXPECT_EQ(ogre->Ward(), 5);
}

// Removals may push the stored value below 0 (readings stay at 0) and raise Break; wearing down
// does the same silently; destroying clears all, unless NoDestoryShield protects the three.
TEST_F(HeroRulesTest, RemovalsWearAndDestroy) {
  ogre->SetShield(3);
  ogre->SetArmor(4);
  ogre->SetWard(2);
  DefenceRecords records;
  EXPECT_EQ(ogre->RemoveShield(5, 600000), 5);
  EXPECT_EQ(ogre->Shield(), 0);
  ogre->AddShield(ShieldType::Direct_Shield, 1, 600000);
  EXPECT_EQ(ogre->Shield(), 1);  // the grant starts from the reading, not from the debt
  EXPECT_EQ(ogre->RemoveArmor(1, 600000), 1);
  EXPECT_EQ(ogre->Armor(), 3);
  ICharacter* c = ogre;
  EXPECT_EQ(c->ReduceArmor(2, 600000), 2);
  EXPECT_EQ(c->ReduceWard(1, 600000), 1);
  EXPECT_EQ(ogre->Armor(), 1);
  EXPECT_EQ(ogre->Ward(), 1);
  EXPECT_EQ(records.shielded, (std::vector<std::pair<int, ShieldType>>{
                                  {5, ShieldType::Break}, {1, ShieldType::Direct_Shield}, {1, ShieldType::Break}}));

  ogre->Effects()->Set(HeroEffects::NoDestoryShield);
  c->DestroyShield();
  c->DestroyArmor();
  c->DestroyWard();
  EXPECT_EQ(ogre->Shield(), 1);
  EXPECT_EQ(ogre->Armor(), 1);
  EXPECT_EQ(ogre->Ward(), 1);
  ogre->Effects()->Unset(HeroEffects::NoDestoryShield);
  c->DestroyShield();
  c->DestroyArmor();
  c->DestroyWard();
  EXPECT_EQ(ogre->Shield() + ogre->Armor() + ogre->Ward(), 0);
  EXPECT_EQ(records.shielded.size(), 3u);  // destroying raises no EventShielded
}

// A dead hero's grants store nothing but still raise their record and answer the amount.
TEST_F(HeroRulesTest, GrantsOnTheDeadStoreNothing) {
  ogre->SetState(HeroState::Dead);
  DefenceRecords records;
  EXPECT_EQ(ogre->AddShield(ShieldType::Direct_Shield, 4, 600000), 4);
  EXPECT_EQ(ogre->AddArmor(ShieldType::Direct_Armor, 4, 600000), 4);
  EXPECT_EQ(ogre->Shield() + ogre->Armor(), 0);
  EXPECT_EQ(records.shielded.size(), 2u);
}

// Setting health outright works on the living only; a signed change in battle knocks out below
// 1 and counts the loss.
TEST_F(HeroRulesTest, HealthChangesOutsideTheHealRules) {
  ogre->HealToValue(12);
  EXPECT_EQ(ogre->Health(), 12);
  ogre->HealToValue(-1);
  EXPECT_EQ(ogre->Health(), 12);
  ogre->SetState(HeroState::Dead);
  ogre->HealToValue(30);
  EXPECT_EQ(ogre->Health(), 12);

  knight->ChangeHealth(-7);
  EXPECT_EQ(knight->Health(), 23);
  EXPECT_EQ(knight->HealthHistory()->TotalTurnDamage(), 7);
  knight->ChangeHealth(-40);
  EXPECT_EQ(knight->State(), HeroState::Dead);
}

// On the world map the loss that takes the last standing local hero shows the defeat panel.
TEST_F(HeroRulesTest, WorldMapLossOfTheLastHeroShowsDefeat) {
  HeroVisual* archer = MakeHero("Archer", Asset("Archer", HeroType::Hero, 20), local);
  HeroVisual* monk = MakeHero("Monk", Asset("Monk", HeroType::Hero, 20), local);
  archer->LoadHeroInfoFromAsset(true, false);
  monk->LoadHeroInfoFromAsset(true, false);
  local->heroes->hero2 = archer;
  local->heroes->hero3 = monk;
  engine::GameObject* panel = engine::GameObject::Create("Defeat panel");
  engine::GameObject* details = engine::GameObject::Create("Battle details");
  panel->SetActive(false);
  manager->_defeatPanel = panel;
  manager->_defeatPanel_battleDetailsBtn = details;
  manager->InBattle = false;
  archer->SetState(HeroState::Dead);
  monk->ChangeHealth(-20);
  EXPECT_EQ(monk->State(), HeroState::Dead);
  EXPECT_FALSE(panel->activeSelf());
  knight->ChangeHealth(-30);
  EXPECT_TRUE(panel->activeSelf()) << "the battle manager's defeat panel, without the battle details";
  EXPECT_FALSE(details->activeSelf());
}

// On the world map a loss written onto a hero already at 0 still counts as damage taken; in
// battle the write alone records nothing (the pipeline records its own damage).
TEST_F(HeroRulesTest, WorldMapWriteBelowZeroCountsAsDamage) {
  knight->SetHealth(0);
  knight->SetHealth(-5);
  EXPECT_EQ(knight->HealthHistory()->TotalTurnDamage(), 0);
  manager->InBattle = false;
  knight->SetHealth(-5);
  EXPECT_EQ(knight->HealthHistory()->TotalTurnDamage(), 5);
  EXPECT_EQ(knight->Health(), 0);
}

}  // namespace
}  // namespace hero_rules_test
