#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <stdexcept>
#include <vector>

#include "artifacts/base_artifact_script.h"
#include "battle/minion_status_support.h"
#include "board/status_icon.h"
#include "foundation/types/combat_types.h"

namespace minionstatus_test {
namespace {

constexpr int kLastFlag = static_cast<int>(MinionEffects::Ward);

// ---- a fresh sheet ----

TEST_F(MinionStatusTest, FreshSheetHasItsDefaultsAndTakesTheMinionOnItsObject) {
  EXPECT_EQ(sheet->Owner, minion);
  for (int f = 0; f < 128; ++f) EXPECT_FALSE(sheet->Has(static_cast<MinionEffects>(f))) << "flag " << f;
  EXPECT_FLOAT_EQ(sheet->CritDamage, 1.0f);
  EXPECT_FLOAT_EQ(sheet->PowerPercent(), 0.0f);
  EXPECT_FLOAT_EQ(sheet->OvergrowthPercent(), 0.0f);
  EXPECT_EQ(sheet->HealthFlat(), 0);
  EXPECT_EQ(sheet->Get(MinionEffects::Immune), nullptr);

  // An object without a minion leaves the sheet without an owner.
  EXPECT_EQ(engine::GameObject::Create("Other")->AddComponent<MinionStatus>()->Owner, nullptr);
}

// ---- clamps ----

struct ClampCase {
  const char* name;
  std::function<void(MinionStatus&, double)> set;
  std::function<double(const MinionStatus&)> get;
  double lo, hi;
};

// clang-format off
#define CLAMP_CASE(Name, lo, hi)                                                               \
  ClampCase {                                                                                  \
    #Name, [](MinionStatus& s, double v) { s.Set##Name(static_cast<decltype(s.Name())>(v)); }, \
        [](const MinionStatus& s) { return static_cast<double>(s.Name()); }, lo, hi            \
  }
// clang-format on

// Below the floor stores the floor, above the ceiling the ceiling, inside passes unchanged.
// PowerPercent is read with no power stacks, so it shows what is stored.
TEST_F(MinionStatusTest, SettersClampToTheirBounds) {
  const ClampCase cases[] = {
      CLAMP_CASE(HealthFlat, 0, 1000), CLAMP_CASE(HealthPercent, 0, 1000),    CLAMP_CASE(WardFlat, 0, 1000),
      CLAMP_CASE(PowerFlat, 0, 999),   CLAMP_CASE(PowerPercentStacks, 0, 10), CLAMP_CASE(PowerPercent, 0, 100),
  };
  for (const ClampCase& c : cases) {
    MinionStatus& s = *engine::GameObject::Create(c.name)->AddComponent<MinionStatus>();
    c.set(s, -5);
    EXPECT_DOUBLE_EQ(c.get(s), c.lo) << c.name << " below";
    c.set(s, c.hi + 200);
    EXPECT_DOUBLE_EQ(c.get(s), c.hi) << c.name << " above";
    c.set(s, 7);
    EXPECT_DOUBLE_EQ(c.get(s), 7) << c.name << " inside";
  }
}

TEST_F(MinionStatusTest, ClampMakesAddThenSubtractLossy) {
  sheet->SetPowerFlat(995);
  sheet->SetPowerFlat(sheet->PowerFlat() + 10);
  EXPECT_EQ(sheet->PowerFlat(), 999);
  sheet->SetPowerFlat(sheet->PowerFlat() - 10);
  EXPECT_EQ(sheet->PowerFlat(), 989);

  sheet->SetHealthFlat(4);
  sheet->SetHealthFlat(sheet->HealthFlat() - 9);
  sheet->SetHealthFlat(sheet->HealthFlat() + 9);
  EXPECT_EQ(sheet->HealthFlat(), 9);
}

// ---- read-outs that add stacks ----

TEST_F(MinionStatusTest, PowerPercentAddsATenthPerStackInSinglePrecision) {
  sheet->SetPowerPercentStacks(3);
  EXPECT_EQ(sheet->PowerPercent(), 0.3f);  // 0.30000001, bit for bit
  sheet->SetPowerPercent(0.25f);
  EXPECT_FLOAT_EQ(sheet->PowerPercent(), 0.55f);
  // The stacks' share is not stored: taking the stacks back leaves the base.
  sheet->SetPowerPercentStacks(0);
  EXPECT_FLOAT_EQ(sheet->PowerPercent(), 0.25f);
  // Stacks are capped at 10, so their share at 1.
  sheet->SetPowerPercent(0);
  sheet->SetPowerPercentStacks(14);
  EXPECT_FLOAT_EQ(sheet->PowerPercent(), 1.0f);

  sheet->OvergrowthStacks = 3;
  EXPECT_FLOAT_EQ(sheet->OvergrowthPercent(), 1.5f);
}

struct MaxHealthCase {
  int cardMaxHealth, healthFlat;
  float healthPercent;
  int expected;
};

// m = card + flat; m + round(percent x m), halves to the even neighbour.
TEST_F(MinionStatusTest, MaxHealthAddsFlatThenPercentRoundedHalfToEven) {
  const MaxHealthCase cases[] = {
      {10, 5, 0.5f, 23},  // 15 + round(7.5)
      {10, 5, 0.1f, 17},  // 15 + round(1.5)
      {5, 0, 0.5f, 7},    // 5 + round(2.5): down to the even 2
      {7, 0, 0.5f, 11},   // 7 + round(3.5): up to the even 4
      {10, 0, 0.0f, 10}, {0, 0, 3.0f, 0},
  };
  for (const MaxHealthCase& c : cases) {
    sheet->SetHealthFlat(c.healthFlat);
    sheet->SetHealthPercent(c.healthPercent);
    EXPECT_EQ(sheet->CalcMaxHealth(c.cardMaxHealth), c.expected)
        << c.cardMaxHealth << " + " << c.healthFlat << ", " << c.healthPercent;
  }
}

// ---- flags ----

// Each flag is its own bit: setting one shows no other, and clearing it leaves the others.
TEST_F(MinionStatusTest, EachFlagIsItsOwnBit) {
  for (int f = 0; f <= kLastFlag; ++f) {
    const auto flag = static_cast<MinionEffects>(f);
    sheet->Set(flag);
    for (int g = 0; g <= kLastFlag; ++g)
      EXPECT_EQ(sheet->Has(static_cast<MinionEffects>(g)), f == g) << "set " << f << ", read " << g;
    sheet->Unset(flag);
    EXPECT_FALSE(sheet->Has(flag)) << f;
  }
  // Setting twice is still one bit: one Unset clears it.
  sheet->Set(MinionEffects::Stunned);
  sheet->Set(MinionEffects::Stunned);
  sheet->Unset(MinionEffects::Stunned);
  EXPECT_FALSE(sheet->Has(MinionEffects::Stunned));
}

TEST_F(MinionStatusTest, AFlagKeepsTheScriptThatSetItUntilUnset) {
  BaseArtifactScript first(nullptr, nullptr), second(nullptr, nullptr);
  sheet->Set(MinionEffects::Immune, &first);
  EXPECT_EQ(sheet->Get(MinionEffects::Immune), &first);
  sheet->Set(MinionEffects::Immune);  // a status effect sets it again, with no script
  EXPECT_EQ(sheet->Get(MinionEffects::Immune), &first);
  sheet->Set(MinionEffects::Immune, &second);
  EXPECT_EQ(sheet->Get(MinionEffects::Immune), &second);
  sheet->Set(MinionEffects::Expire, &first);

  sheet->Unset(MinionEffects::Immune);
  EXPECT_FALSE(sheet->Has(MinionEffects::Immune));
  EXPECT_EQ(sheet->Get(MinionEffects::Immune), nullptr);
  sheet->Set(MinionEffects::Immune);  // the dropped script does not come back
  EXPECT_EQ(sheet->Get(MinionEffects::Immune), nullptr);
  EXPECT_EQ(sheet->Get(MinionEffects::Expire), &first);
}

struct AnyAllCase {
  std::vector<MinionEffects> asked;
  bool any, all;
};

TEST_F(MinionStatusTest, HasORAndHasANDOverLists) {
  sheet->Set(MinionEffects::Stunned);
  sheet->Set(MinionEffects::Ward);
  const AnyAllCase cases[] = {
      {{}, false, true},
      {{MinionEffects::Stunned}, true, true},
      {{MinionEffects::Silenced}, false, false},
      {{MinionEffects::Silenced, MinionEffects::Ward}, true, false},
      {{MinionEffects::Ward, MinionEffects::Stunned}, true, true},
  };
  for (const AnyAllCase& c : cases) {
    EXPECT_EQ(sheet->HasOR(c.asked), c.any) << c.asked.size() << " flags";
    EXPECT_EQ(sheet->HasAND(c.asked), c.all) << c.asked.size() << " flags";
  }
  EXPECT_TRUE(sheet->HasOR({MinionEffects::Burn, MinionEffects::Ward}));
  EXPECT_FALSE(sheet->HasAND({MinionEffects::Burn, MinionEffects::Ward}));
}

TEST_F(MinionStatusTest, AValueThatIsNoFlagThrowsAndStoresNothing) {
  BaseArtifactScript script(nullptr, nullptr);
  const auto outside = static_cast<MinionEffects>(128);
  const auto negative = static_cast<MinionEffects>(-1);
  EXPECT_THROW(sheet->Has(outside), std::out_of_range);
  EXPECT_THROW(sheet->Set(negative, &script), std::out_of_range);
  EXPECT_EQ(sheet->Get(negative), nullptr);
  EXPECT_THROW(sheet->Unset(outside), std::out_of_range);
  // The highest bit of the set is still a bit.
  sheet->Set(static_cast<MinionEffects>(127));
  EXPECT_TRUE(sheet->Has(static_cast<MinionEffects>(127)));
}

// ---- damage ----

// The damage formula gets the minion as caster: its power stacks add to a direct hit and to no
// other source, and the target's own effects apply, as to a hit that lands.
TEST_F(MinionStatusTest, CalcDamageIsTheFormulaWithTheMinionAsCaster) {
  EXPECT_EQ(sheet->CalcDamage(DamageSource::Direct, ComboType::Nature, nullptr, 12), 12);
  sheet->PowerStacks = 3;
  EXPECT_EQ(sheet->CalcDamage(DamageSource::Direct, ComboType::Nature, nullptr, 12), 15);
  EXPECT_EQ(sheet->CalcDamage(DamageSource::Splash, ComboType::Nature, nullptr, 12), 12);
  EXPECT_EQ(sheet->CalcDamage(DamageSource::Direct, ComboType::Nature, ogre, 12), 15);
  ogre->Effects()->Set(HeroEffects::Immune);
  EXPECT_EQ(sheet->CalcDamage(DamageSource::Direct, ComboType::Nature, ogre, 12), 0);
  ogre->Effects()->Unset(HeroEffects::Immune);
  ogre->Effects()->Set(HeroEffects::NoDmgFromMinions);
  EXPECT_EQ(sheet->CalcDamage(DamageSource::Direct, ComboType::Nature, ogre, 12), 0);
}

// ---- removal and refresh lists ----

std::vector<StatusCall> Calls(const char* op, std::initializer_list<EffectID> ids, int objectID, int count) {
  std::vector<StatusCall> out;
  for (EffectID e : ids) out.push_back({op, static_cast<int>(e), objectID, count});
  return out;
}

std::vector<StatusCall> operator+(std::vector<StatusCall> a, const std::vector<StatusCall>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct RegistryCase {
  const char* name;
  std::function<void(MinionStatus&)> run;
  std::vector<StatusCall> expected;  // registry calls, in order
  bool refreshesHealth;              // the health display is redrawn
};

// Each stack count the statuses start with; the counts the lists are asked to take stay within it,
// and the largest count takes them all.
constexpr int kStacks = 5;

// Every id the lists name, once, and one they do not name.
std::vector<EffectID> EveryListedIdAndAnOutsider(const std::vector<StatusCall>& listed) {
  std::vector<EffectID> all;
  for (const StatusCall& c : listed) {
    const auto id = static_cast<EffectID>(c.effect);
    if (std::find(all.begin(), all.end(), id) == all.end()) all.push_back(id);
  }
  all.push_back(EffectID::Absorb);
  return all;
}

// With a status of every listed id on the minion, each operation works exactly its own ids, in
// its order, with the count it was given, and those that say so redraw the minion's health bar.
TEST_F(MinionStatusTest, RemovalAndRefreshVisitTheirListsInOrder) {
  using E = EffectID;
  const int id = kMinionID;
  const auto negative = [&](int count) {
    return Calls("remove",
                 {E::Burn, E::Curse, E::DelayedDamage, E::DOT, E::DOT_RampUp, E::Hex, E::Polymorph, E::Poison, E::Shock,
                  E::Slowed, E::Weak},
                 id, count);
  };
  const auto positive = [&](int count) {
    return Calls("remove",
                 {E::CC_Reduction, E::CritChance, E::Deflect, E::Endurance, E::Fury, E::Regen, E::Immune, E::Lifesteal,
                  E::Stealth, E::SummonUpgrade, E::Thorns, E::Ward},
                 id, count);
  };
  const RegistryCase cases[] = {
      {"RemoveAllNegativeStatuses", [](MinionStatus& s) { s.RemoveAllNegativeStatuses(2); }, negative(2), true},
      {"RemoveAllMajorDebuffs", [](MinionStatus& s) { s.RemoveAllMajorDebuffs(1); },
       Calls("remove", {E::Bleed, E::Immobilize, E::Silence, E::Stun, E::Wound}, id, 1), false},
      {"RemoveAllPositiveStatuses", [](MinionStatus& s) { s.RemoveAllPositiveStatuses(3); }, positive(3), true},
      {"RemoveAllMajorBuffs", [](MinionStatus& s) { s.RemoveAllMajorBuffs(1); },
       Calls("remove", {E::Haste, E::Power}, id, 1), false},
      {"RefreshAllNegativeStatuses", [](MinionStatus& s) { s.RefreshAllNegativeStatuses(); },
       Calls("refresh",
             {E::Bleed, E::Burn, E::Curse, E::DelayedDamage, E::DOT, E::DOT_RampUp, E::Immobilize, E::Hex, E::Polymorph,
              E::Poison, E::Shock, E::Silence, E::Slowed, E::Stun, E::Weak, E::Wound},
             id, 0),
       true},
      {"RefreshAllPositiveStatuses", [](MinionStatus& s) { s.RefreshAllPositiveStatuses(); },
       Calls("refresh",
             {E::CC_Reduction, E::CritChance, E::Deflect, E::Endurance, E::Fury, E::Haste, E::Regen, E::Immune,
              E::Lifesteal, E::Power, E::Stealth, E::SummonUpgrade, E::Thorns, E::Ward},
             id, 0),
       true},
      {"RemoveAllStatuses", [](MinionStatus& s) { s.RemoveAllStatuses(); }, negative(kStacks) + positive(kStacks),
       true},
      {"RemoveSpecificStatus", [](MinionStatus& s) { s.RemoveSpecificStatus(E::Stun); },
       Calls("remove", {E::Stun}, id, kStacks), false},
  };
  std::vector<StatusCall> listed;
  for (const RegistryCase& c : cases) listed = listed + c.expected;
  const std::vector<EffectID> all = EveryListedIdAndAnOutsider(listed);
  for (const RegistryCase& c : cases) {
    ClearStatuses();
    recorded->Put(kMinionID, all, kStacks);
    TakeHealthRedrawn();
    c.run(*sheet);
    EXPECT_EQ(calls, c.expected) << c.name;
    EXPECT_EQ(TakeHealthRedrawn(), c.refreshesHealth) << c.name;
  }
}

// Removing all ends what the lists leave, but not an injury, which goes on its own; a single
// stack removal ends the newest of the status.
TEST_F(MinionStatusTest, RemoveAllStatusesSparesInjuriesAndAStackRemovalEndsTheNewest) {
  using E = EffectID;
  const std::vector<BaseStatusEffect*> statuses =
      recorded->Put(kMinionID, {E::Burn, E::Bleed, E::Haste, E::Absorb, E::Enchant_Celerity}, kStacks);
  BaseStatusEffect* injury = recorded->Put(kMinionID, {E::Condition_Gash}, 1, EffectTypeID::Injury)[0];
  sheet->RemoveAllStatuses();
  for (BaseStatusEffect* s : statuses) EXPECT_TRUE(s->Ended()) << static_cast<int>(s->Effect());
  EXPECT_FALSE(injury->Ended());
  sheet->RemoveInjuries();
  EXPECT_TRUE(injury->Ended());

  ClearStatuses();
  BaseStatusEffect* older = recorded->Put(kMinionID, {E::Burn}, 1)[0];
  Frames(1);
  BaseStatusEffect* newer = recorded->Put(kMinionID, {E::Burn}, 1)[0];
  ASSERT_GT(newer->Timestamp, older->Timestamp);
  sheet->RemoveSpecificStatusStack(E::Burn);
  EXPECT_TRUE(newer->Ended());
  EXPECT_FALSE(older->Ended());
}

// A sheet that belongs to no minion would name id 0, the battle-wide character: it asks nothing.
TEST_F(MinionStatusTest, ASheetWithoutAMinionTouchesNothing) {
  const std::vector<BaseStatusEffect*> statuses =
      recorded->Put(kMinionID, {EffectID::Burn, EffectID::Stun, EffectID::Haste}, kStacks);
  BaseStatusEffect* injury = recorded->Put(kMinionID, {EffectID::Condition_Gash}, 1, EffectTypeID::Injury)[0];
  sheet->Owner = nullptr;
  TakeHealthRedrawn();
  sheet->RemoveAllStatuses();
  sheet->RemoveAllMajorDebuffs(1);
  sheet->RemoveAllMajorBuffs(1);
  sheet->RefreshAllNegativeStatuses();
  sheet->RefreshAllPositiveStatuses();
  sheet->RemoveSpecificStatus(EffectID::Stun);
  sheet->RemoveSpecificStatusStack(EffectID::Stun);
  sheet->RemoveInjuries();
  sheet->HideStatusDetails();
  EXPECT_TRUE(calls.empty());
  for (BaseStatusEffect* s : statuses) EXPECT_FALSE(s->Ended()) << static_cast<int>(s->Effect());
  EXPECT_FALSE(injury->Ended());
  EXPECT_FALSE(TakeHealthRedrawn());
}

// ---- status details ----

// Showing turns the battle manager's overlay on and opens the details of the stacks under the
// minion's view; hiding closes them and leaves the overlay on.
TEST_F(MinionStatusTest, StatusDetailsTurnTheOverlayOnAndHideLeavesIt) {
  ASSERT_TRUE(view->StatusIconHolder);
  engine::GameObject* stackObject = engine::GameObject::Create("Stack", view->StatusIconHolder->transform());
  auto* stack = stackObject->AddComponent<StatusIconStack>();
  stack->statusType = StatusType::Weak;
  engine::GameObject::Create("Icon", stackObject->transform());
  stack->statusDetailsText =
      engine::GameObject::Create("Details", stackObject->transform())->AddComponent<engine::Text>();
  stack->statusDetailsText->gameObject()->SetActive(false);
  Frames(1);

  manager->HeroStatusDetailsOverlayOn = false;
  sheet->ShowStatusDetails();
  EXPECT_TRUE(manager->HeroStatusDetailsOverlayOn);
  EXPECT_TRUE(stack->statusDetailsText->gameObject()->activeSelf());
  sheet->HideStatusDetails();
  EXPECT_FALSE(stack->statusDetailsText->gameObject()->activeSelf());
  EXPECT_TRUE(manager->HeroStatusDetailsOverlayOn);
}

}  // namespace
}  // namespace minionstatus_test
