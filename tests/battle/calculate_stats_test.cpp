// The heal, armour, health, stack and combo formulas.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/class_passives.h"
#include "calculate_support.h"

namespace calculate_test {
namespace {

using E = HeroEffects;

// One formula applied by a caster to an amount.
struct AmountCase {
  std::string name;
  // Roles and not pointers, because Fresh() replaces the heroes and minions before the case runs;
  // Pick turns a role into the current object afterwards.
  Who caster;
  Who target;
  int amount;
  int expected;
  // Does nothing by default, so a row can stop after its expected value and run on bare sheets.
  std::function<void(CalculateTest&)> arrange = [](CalculateTest&) {};
  ComboType type = ComboType::None;
};

class CalculateStatsTest : public CalculateTest {
 protected:
  // Fresh() has to come before arrange, which writes through pointers such as S and M, and those
  // must already point at the new sheets. Sheet bonuses of one row therefore don't reach the next,
  // and the trace names the row that failed.
  void Run(const std::vector<AmountCase>& cases,
           const std::function<int(const AmountCase&, ICharacter*, ICharacter*)>& formula) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      Fresh();
      if (c.arrange) c.arrange(*this);
      EXPECT_EQ(formula(c, Pick(c.caster, false), Pick(c.target, true)), c.expected);
    }
  }
};

// The percent part is taken from the amount alone and rounded by itself: 10 + 2 + 1, plus 0.25 *
// 10 = 2.5 counted as 2, gives 15. Taken from 13 it would be 3.25 and the result 16. The bonuses
// sit on the hero's sheet, so a minion caster gets none of them.
TEST_F(CalculateStatsTest, Heal) {
  auto bonuses = [](CalculateTest& t) {
    t.S->HealBonusFlat = 2;
    t.S->SpiritFlat = 1;
    t.S->HealBonusPercent = 0.25f;
  };
  Run({{"hero flat, spirit and percent of the amount", Who::Hero, Who::Hero, 10, 15, bonuses},
       {"school terms", Who::Hero, Who::Hero, 5, 8,
        [](CalculateTest& t) {
          t.S->NaturePowerFlat = 1;
          t.S->NaturePowerPercent = 0.5f;
        },
        ComboType::Nature},
       {"other school's terms", Who::Hero, Who::Hero, 5, 5, [](CalculateTest& t) { t.S->NaturePowerFlat = 1; },
        ComboType::Void},
       {"minion caster heals as given", Who::Minion, Who::Hero, 10, 10, bonuses},
       {"negative result raised to zero", Who::Hero, Who::Hero, 10, 0,
        [](CalculateTest& t) { t.S->HealBonusFlat = -20; }},
       {"no caster, negative raised", Who::Nobody, Who::Hero, -4, 0}},
      [](const AmountCase& c, ICharacter* caster, ICharacter* target) {
        return Calculate::Heal(HealType::Direct, c.type, caster, target, c.amount, nullptr);
      });
}

// Built like the heal: 5 + 1 + 1, plus 2.5 counted as 2, gives 9, and the school row is 4 + 2 + 1
// = 7. The difference is at the bottom end, where 5 - 10 stays -5.
TEST_F(CalculateStatsTest, Armor) {
  auto bonuses = [](CalculateTest& t) {
    t.S->ShieldBonusFlat = 1;
    t.S->SpiritFlat = 1;
    t.S->ShieldBonusPercent = 0.5f;
  };
  Run({{"hero flat, spirit and percent of the amount", Who::Hero, Who::Hero, 5, 9, bonuses},
       {"school terms", Who::Hero, Who::Minion, 4, 7,
        [](CalculateTest& t) {
          t.S->VoidPowerFlat = 2;
          t.S->VoidPowerPercent = 0.25f;
        },
        ComboType::Void},
       {"onto a dead hero", Who::Hero, Who::Hero, 5, 0,
        [bonuses](CalculateTest& t) {
          bonuses(t);
          // The caster keeps the bonuses that made 9 in the first row, so the 0 comes from the
          // target's state alone.
          t.target->SetState(HeroState::Dead);
        }},
       {"onto a dead minion", Who::Hero, Who::Minion, 5, 0,
        [bonuses](CalculateTest& t) {
          bonuses(t);
          t.minionTarget->Die(0);
        }},
       {"minion caster grants as given", Who::Minion, Who::Other, 5, 5, bonuses},
       {"not clamped at zero", Who::Hero, Who::Other, 5, -5, [](CalculateTest& t) { t.S->ShieldBonusFlat = -10; }}},
      [](const AmountCase& c, ICharacter* caster, ICharacter* target) {
        return Calculate::Armor(ShieldType::Direct_Armor, c.type, caster, target, c.amount);
      });
}

// Base and flat make 5, half of that is 2.5 and rounds to 2, so 7. The breastplate's agility joins
// after the percent: 7 + 3 = 10, where adding it before would give 8 + 4 = 12. The formula takes
// just the owner, so the target and amount columns are fillers.
TEST_F(CalculateStatsTest, ArmorBase) {
  auto base = [](CalculateTest& t) {
    t.S->BaseArmor = 4;
    t.S->SetArmorFlat(1);
    t.S->ArmorPercent = 0.5f;
  };
  Run({{"base, flat and percent halves to even", Who::Hero, Who::Nobody, 0, 7, base},
       {"breastplate adds agility", Who::Hero, Who::Nobody, 0, 10,
        [base](CalculateTest& t) {
          base(t);
          t.S->Set(E::RoyalBreastplate);
          t.S->SetAgilityFlat(3);
        }},
       {"agility alone adds nothing", Who::Hero, Who::Nobody, 0, 7,
        [base](CalculateTest& t) {
          base(t);
          t.S->SetAgilityFlat(3);
        }},
       {"minion", Who::Minion, Who::Nobody, 0, 0},
       {"nobody", Who::Nobody, Who::Nobody, 0, 0}},
      [](const AmountCase&, ICharacter* owner, ICharacter*) { return Calculate::ArmorBase(owner); });
}

// A monster's passive holder adds its act bonus before the percent: late in the act an easy
// monster takes the content's full act bonus.
TEST_F(CalculateStatsTest, AMonstersPassiveBonusComesBeforeThePercent) {
  auto run = std::make_shared<battlehero_test::StagedRun>();
  run->actTurnPercent = 1.0f;
  BattleRunHooks::Install(run);
  Fresh();
  // Fresh() gives the caster an asset of type Hero, so the type is changed after it and before the
  // bonus is read.
  caster->heroAsset->Type = HeroType::Monster;
  S->SetHealthPercent(0.1f);
  const int bonus = caster->GetPassiveHPBonus();
  // With a bonus of zero the next check would hold whichever step came first.
  ASSERT_GT(bonus, 0);
  EXPECT_EQ(Calculate::MaxHealth(caster), 100 + bonus + engine::Mathf::RoundToInt(0.1f * (100 + bonus)));
  BattleRunHooks::Uninstall(run.get());
}

TEST_F(CalculateStatsTest, MaxHealth) {
  auto sheet = [](CalculateTest& t) {
    t.S->HealthFlat = 10;
    t.S->SetHealthPercent(0.1f);
    t.S->SetHealthPercentPenalty(0.5f);
  };
  // 100 + 10 = 110, and a tenth more makes 121. Half of 121 is 60.5; rounded to 60 and taken off,
  // it leaves 61.
  Run({{"flat, percent, then penalty on the result", Who::Hero, Who::Nobody, 0, 61, sheet},
       {"boss gets the run's extra health", Who::Hero, Who::Nobody, 0, 81,
        [sheet](CalculateTest& t) {
          sheet(t);
          t.caster->heroAsset->IsBoss = true;
          auto run = std::make_shared<battlehero_test::StagedRun>();
          // Joins after the penalty: 61 + 20 = 81. Added to the base health, the 20 would be
          // halved along with the rest.
          run->extraBossHealth = 20;
          BattleRunHooks::Install(run);
        }},
       {"minion card health, flat and percent", Who::Minion, Who::Nobody, 0, 27,
        [](CalculateTest& t) {
          auto card = std::make_shared<CardAsset>();
          card->MaxHealth = 20;
          // The minion's base health comes from this card: 20 + 5 = 25, and the tenth, 2.5, counts
          // as 2, so 27.
          t.minion->SummonCard = card;
          t.M->SetHealthFlat(5);
          t.M->SetHealthPercent(0.1f);
        }},
       {"other character", Who::Other, Who::Nobody, 0, 0}},
      [](const AmountCase&, ICharacter* owner, ICharacter*) { return Calculate::MaxHealth(owner); });
}

// The curse on the sheet reads the same max health as the formula.
TEST_F(CalculateStatsTest, TheSheetsCurseReadsTheFormulasMaxHealth) {
  S->HealthFlat = 10;
  S->SetHealthPercent(0.1f);
  ASSERT_EQ(Calculate::MaxHealth(caster), 121);
  // The 121 is pinned first, so a wrong value below points at the curse and not at the health it
  // reads.
  S->CurseStacks = 1;
  EXPECT_EQ(S->CurseDamage(), 12);
}

TEST_F(CalculateStatsTest, EffectStacks) {
  struct Case {
    std::string name;
    EffectTypeID type;
    Who caster;
    int amount;
    int expected;
    std::function<void(CalculateTest&)> arrange = [](CalculateTest&) {};
  };
  auto intellect = [](CalculateTest& t) {
    t.S->SetIntelligenceFlat(2);
    t.S->SetIntelligencePercent(0.5f);
  };
  auto hood = [intellect](CalculateTest& t) {
    intellect(t);
    // Kept in the fixture because the hood's flag and number last as long as the object does; a
    // hood local to this lambda would be gone before the formula ran.
    t.hood = t.MakeHood(4);
  };
  // With intellect, 3 + 2 plus 1.5 rounded to 2 gives 7; the hood's 4 comes on top unscaled,
  // making 11. Without a caster a negative amount passes through, unlike in Heal.
  std::vector<Case> cases = {
      {"crowd control is never scaled", EffectTypeID::CC, Who::Hero, 3, 3, intellect},
      {"intellect flat, percent of the amount", EffectTypeID::DoT, Who::Hero, 3, 7, intellect},
      {"hood adds to damage over time", EffectTypeID::DoT, Who::Hero, 3, 11, hood},
      {"hood does not add to buffs", EffectTypeID::Buff, Who::Hero, 3, 7, hood},
      {"minion caster", EffectTypeID::DoT, Who::Minion, 3, 3, intellect},
      {"nobody, negative kept", EffectTypeID::Debuff, Who::Nobody, -2, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.arrange(*this);
    EXPECT_EQ(Calculate::EffectStacks(c.type, Pick(c.caster, false), c.amount, CardLogic::NO_CARD, nullptr),
              c.expected);
    // The hood was made for this case's caster, so it goes before the next Fresh() replaces that
    // hero. The this-> is needed because the local lambda of the same name hides the member.
    this->hood.reset();
  }
}

// The bonus goes to the cards a ritual curse on the caster remembers; no status remembers a card
// yet (the ritual curse status is not built), so the amount passes, raised to zero.
TEST_F(CalculateStatsTest, RitualCurseBonusWaitsForTheCurseStatus) {
  S->RitualCurseBonus = 2;
  // The marker puts the status on the caster but holds no card, so the bonus of 2 must not show
  // below, whether the card is named by its asset or by its id.
  Carry(caster, EffectID::RitualCurse);
  auto curse = CardNamed("curse+");
  auto card = CardLogic::Create(curse, local, caster);
  ASSERT_NE(card, nullptr);

  EXPECT_EQ(Calculate::StacksRitualCurse(3, caster, CardLogic::NO_CARD, curse.get()), 3);
  EXPECT_EQ(Calculate::StacksRitualCurse(3, caster, card->ID, nullptr), 3);
  EXPECT_EQ(Calculate::StacksRitualCurse(-3, caster, CardLogic::NO_CARD, nullptr), 0);
  EXPECT_EQ(Calculate::StacksRitualCurse(-3, minion, card->ID, nullptr), 0);
  // Intellect's flat part goes through the curse step, its percent does not.
  S->SetIntelligenceFlat(1);
  S->SetIntelligencePercent(0.5f);
  // 4 + 1 = 5 leaves the curse step unchanged, then half of the original 4 adds 2.
  EXPECT_EQ(Calculate::EffectStacks(EffectTypeID::Debuff, caster, 4, card->ID, nullptr), 4 + 1 + 2);
}

TEST_F(CalculateStatsTest, ComboCount) {
  struct Case {
    float haste;
    int agilityFlat;
    float agilityPercent;
    int amount;
    int expected;
  };
  // Haste is rounded half to even before it is added: 0.5 gives 0, while 1.5 and 2.5 both give 2.
  // Agility's percent works on the amount with the flat part included: 2 + 1 = 3, plus 1.5 rounded
  // to 2, is 5; from the 2 alone it would be 4.
  for (const Case& c : std::vector<Case>{
           {0.5f, 0, 0, 1, 1}, {1.5f, 0, 0, 1, 3}, {2.5f, 0, 0, 1, 3}, {0, 1, 0.5f, 2, 5}, {0, 0, 0.5f, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << "haste " << c.haste << " agility " << c.agilityFlat << "/" << c.agilityPercent
                                    << " amount " << c.amount);
    Fresh();
    S->HasteStacks = c.haste;
    S->SetAgilityFlat(c.agilityFlat);
    S->SetAgilityPercent(c.agilityPercent);
    EXPECT_EQ(Calculate::ComboCount(caster, c.amount), c.expected);
  }
  // The hero's sheet still holds the last case's agility percent, and the minion's count ignores
  // it.
  EXPECT_EQ(Calculate::ComboCount(minion, 2), 2);

  // The target's own combo count: none without a combo.
  EXPECT_EQ(Calculate::ComboTargetCount(target, caster), 0);
  EXPECT_EQ(Calculate::ComboTargetCount(nullptr, caster), 0);
}

}  // namespace
}  // namespace calculate_test
