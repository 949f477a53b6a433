// The status trio: an applier queues one command per target slot, the command tests its target
// when the queue runs it and adds or stacks the status, and the status holds its flag and its
// handlers from its first frame until it ends.

#include "effects/status_appliers/applier_trio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "commands/battle_commands_support.h"
#include "commands/trio_command.h"
#include "effects/status_appliers/trio_status.h"
#include "foundation/events/records_cards.h"

namespace {

using cmdtest::RecordingHero;

// A stacking debuff that holds Burn on a hero and Curse on a minion, and counts the abilities
// its bearer ends.
class StatusEffect_Probe : public TrioStatus<StatusIdentity{.id = EffectID::Curse,
                                                            .type = EffectTypeID::Debuff,
                                                            .heroFlag = HeroEffects::Burn,
                                                            .minionFlag = static_cast<int>(MinionEffects::Curse)}> {
 public:
  int heard = 0;

 protected:
  void OnBegin() override { Listen(&StatusEffect_Probe::OnAbilityEnded); }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (IsBearer(e.Caster) && IsOtherSide(e.Target)) ++heard;
  }
};

// An enchantment-like status whose stacks are its duration.
class StatusEffect_ProbeTimed
    : public TrioStatus<StatusIdentity{.id = EffectID::Enchant_Duel, .type = EffectTypeID::Enchant}> {};

// A mark: applied again, the old one ends and a new one starts.
class StatusEffect_ProbeMark
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Mark_Pacify, .type = EffectTypeID::Mark, .heroFlag = HeroEffects::Blind}> {};

class ProbeCommand : public TrioCommand<StatusEffect_Probe, kAmountOnly> {
  using TrioCommand::TrioCommand;
};
class ProbeAnyCommand : public TrioCommand<StatusEffect_Probe, TrioRules{.shape = TrioShape::AmountOnly,
                                                                         .targets = TrioTargets::HeroOrMinion}> {
  using TrioCommand::TrioCommand;
};
class ProbeStackingCommand : public StackingTrioCommand<StatusEffect_Probe> {
  using StackingTrioCommand::StackingTrioCommand;
};

// Found by ids when it runs, minions accepted, no health test (the hex-like rules).
class ProbeIdCommand : public IdTrioCommand<StatusEffect_Probe, TrioRules{.shape = TrioShape::AmountOnly,
                                                                          .targets = TrioTargets::HeroOrMinion,
                                                                          .healthCheck = false}> {
  using IdTrioCommand::IdTrioCommand;
};

class ApplyProbe : public ApplierTrio<ProbeCommand> {};
class ApplyProbeById : public ApplierTrio<ProbeIdCommand> {};
class ApplyProbeToHeroes : public ApplierTrio<ProbeCommand, ApplierRules{.heroGuard = true}> {};
class ApplyProbeInstantly : public ApplierTrio<ProbeCommand, ApplierRules{.instantly = true}> {};
class ApplyProbeStacking : public ApplierTrio<ProbeStackingCommand> {};
// Value1 per Probe stack the target already has, nothing when that comes to 0.
class ApplyProbePerProbe : public ApplierTrio<ProbeCommand, ApplierRules{.skipBelowOne = true}> {
 protected:
  int TrioAmount(ICharacter* target) override {
    return Value1 * BaseStatusEffect::GetStackCount(EffectID::Curse, command_support::IDOf(target));
  }
};

class ApplierTrioTest : public cmdtest::BattleCommandTest {
 protected:
  void SetUp() override {
    BattleCommandTest::SetUp();
    caster = MakeHero("Caster", local, 1, 501);
    target = MakeHero("Target", enemy, 1, 601);
    caster->SetHealth(30);
    target->SetHealth(30);
    minion = MakeMinion("Minion", enemy, 1, 701);
    card = MakeCard("Probe card", local, caster);
  }

  // Runs the effect on the slot's character as a single-target cast of the card.
  template <class Applier>
  void Cast(BoardSlot* slot, int amount, int duration) {
    Applier applier;
    applier.Load("ApplyProbe", amount, duration, 0, card.get(), AffectedTargets::Single, ComboType::None, false);
    applier.ActivateEffect(amount, duration, 0, slot->Character(), caster, false, card.get(), AffectedTargets::Single,
                           ComboType::None, false);
  }

  static StatusEffect_Probe* ProbeOn(int id) {
    auto list = BaseStatusEffect::GetEffects(EffectID::Curse, id);
    return list && !list->empty() ? static_cast<StatusEffect_Probe*>(list->front()) : nullptr;
  }

  RecordingHero* caster = nullptr;
  RecordingHero* target = nullptr;
  cmdtest::StandInMinion* minion = nullptr;
  std::shared_ptr<CardLogic> card;
};

TEST_F(ApplierTrioTest, AppliedStatusArrivesThroughTheQueueStacksAndLeavesCleanly) {
  Cast<ApplyProbe>(enemySlots[1], 3, 0);
  // Nothing changes before the queue runs the command.
  ASSERT_EQ(Command::CommandQueue().size(), 1u);
  ASSERT_NE(WaitingAt<ProbeCommand>(0), nullptr);
  EXPECT_EQ(WaitingAt<ProbeCommand>(0)->_cardID, card->ID);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Curse, 601));

  Frame();
  EXPECT_TRUE(Command::CommandQueue().empty());
  StatusEffect_Probe* status = ProbeOn(601);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->Amount(), 3);
  EXPECT_EQ(status->Duration(), 3);  // amount-only: the amount is also the duration
  EXPECT_EQ(status->CasterID, 501);
  EXPECT_EQ(status->CardLogicID, card->ID);

  Frame();  // the status begins
  EXPECT_TRUE(target->Effects()->Has(HeroEffects::Burn));
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(card.get(), target, caster));
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(card.get(), caster, target));  // not its bearer
  EXPECT_EQ(status->heard, 1);

  // Applied again, a stacking status adds the new amount to the one there.
  Cast<ApplyProbe>(enemySlots[1], 4, 0);
  Frame();
  EXPECT_EQ(ProbeOn(601), status);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Curse, 601), 7);

  status->End();
  EXPECT_FALSE(target->Effects()->Has(HeroEffects::Burn));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Curse, 601));
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(card.get(), target, caster));
  EXPECT_EQ(status->heard, 1);  // its handler went with it
  status->End();                // a second end changes nothing
}

TEST_F(ApplierTrioTest, CommandTestsItsTargetWhenItRuns) {
  enum class Kind { HeroOnly, HeroOrMinion, Stacking };
  struct Case {
    const char* name;
    Kind kind;
    const char* who;  // "hero", "dead", "stasis", "minion", "other"
    int amount;
    int stacks;  // on the target afterwards
    bool stasisText;
  };
  const Case cases[] = {
      {"living hero", Kind::HeroOnly, "hero", 3, 3, false},
      {"dead hero", Kind::HeroOnly, "dead", 3, 0, false},
      {"hero in stasis", Kind::HeroOnly, "stasis", 3, 0, true},
      {"minion, hero-only", Kind::HeroOnly, "minion", 3, 0, false},
      {"minion, hero or minion", Kind::HeroOrMinion, "minion", 3, 3, false},
      {"stasis, hero or minion", Kind::HeroOrMinion, "stasis", 3, 0, true},
      {"neither hero nor minion", Kind::HeroOrMinion, "other", 3, 0, false},
      {"stacking ignores stasis", Kind::Stacking, "stasis", 3, 3, false},
      {"stacking ignores health", Kind::Stacking, "dead", 3, 3, false},
      {"stacking skips minions", Kind::Stacking, "minion", 3, 0, false},
      {"amount 0 adds nothing", Kind::HeroOnly, "hero", 0, 0, false},
  };
  int nextID = 900;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TakeFloating();
    ICharacter* who = nullptr;
    const std::string name = std::string("T") + std::to_string(nextID);
    if (std::string(c.who) == "minion") {
      who = MakeMinion(name, enemy, 2, nextID);
    } else if (std::string(c.who) == "other") {
      who = MakeOther(name, nextID);
    } else {
      RecordingHero* hero = MakeHero(name, enemy, 2, nextID);
      hero->SetHealth(std::string(c.who) == "dead" ? 0 : 20);
      if (std::string(c.who) == "stasis") hero->Effects()->Set(HeroEffects::Stasis);
      who = hero;
    }
    std::shared_ptr<Command> command;
    if (c.kind == Kind::HeroOnly) command = std::make_shared<ProbeCommand>(caster, who, c.amount, card.get());
    if (c.kind == Kind::HeroOrMinion) command = std::make_shared<ProbeAnyCommand>(caster, who, c.amount, card.get());
    if (c.kind == Kind::Stacking)
      command = std::make_shared<ProbeStackingCommand>(who, caster, c.amount, c.amount, card.get());
    command->AddToQueue();
    Frame();
    EXPECT_TRUE(Command::CommandQueue().empty());
    EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Curse, nextID), c.stacks);
    EXPECT_EQ(TakeFloating() == std::vector<std::string>{"STASIS"}, c.stasisText);
    ++nextID;
  }

  // A command made for no character at all completes without doing anything.
  std::make_shared<ProbeCommand>(caster, nullptr, 3, card.get())->AddToQueue();
  Frame();
  EXPECT_TRUE(Command::CommandQueue().empty());
}

TEST_F(ApplierTrioTest, ShapesFeedDurationAndAmount) {
  struct Case {
    TrioShape shape;
    int amount, duration;
    int addedDuration, addedAmount;
  };
  const Case cases[] = {
      {TrioShape::AmountOnly, 3, 9, 3, 3},  {TrioShape::AmountAndDuration, 3, 9, 9, 3},
      {TrioShape::Fixed, 3, 9, 1, 1},       {TrioShape::AmountAsDuration, 3, 9, 3, 9},
      {TrioShape::DurationOne, 3, 9, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    auto [duration, amount] = TrioCommandBase::AddNumbers(c.shape, c.amount, c.duration);
    EXPECT_EQ(duration, c.addedDuration);
    EXPECT_EQ(amount, c.addedAmount);
  }

  // An enchantment applied twice lengthens its duration and keeps its first amount.
  using EnchantCommand = TrioCommand<StatusEffect_ProbeTimed, kAmountAndDuration>;
  std::make_shared<EnchantCommand>(caster, target, 2, 3, card.get())->AddToQueue();
  std::make_shared<EnchantCommand>(caster, target, 5, 4, card.get())->AddToQueue();
  Frame();
  Frame();
  auto list = BaseStatusEffect::GetEffects(EffectID::Enchant_Duel, 601);
  ASSERT_TRUE(list && list->size() == 1u);
  EXPECT_EQ(list->front()->Duration(), 7);
  EXPECT_EQ(list->front()->Amount(), 2);
}

TEST_F(ApplierTrioTest, ApplierRulesDecideWhatIsQueuedAndWhen) {
  // An empty slot still gets its command, which then finds no one to give the status to.
  Cast<ApplyProbe>(enemySlots[0], 3, 0);
  EXPECT_EQ(Command::CommandQueue().size(), 1u);
  Frame();
  EXPECT_TRUE(Command::CommandQueue().empty());

  // The hero guard queues nothing for a slot without a hero.
  Cast<ApplyProbeToHeroes>(enemySlots[0], 3, 0);
  Cast<ApplyProbeToHeroes>(enemySlots[4], 3, 0);  // the minion
  EXPECT_TRUE(Command::CommandQueue().empty());
  Cast<ApplyProbeToHeroes>(enemySlots[1], 3, 0);
  EXPECT_EQ(Command::CommandQueue().size(), 1u);
  Command::Clear();

  // Instantly: the status is there when Execute returns, with nothing left in the queue.
  Cast<ApplyProbeInstantly>(enemySlots[1], 2, 0);
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Curse, 601), 2);

  // A target-first command is made with the slot's character as its target.
  Cast<ApplyProbeStacking>(enemySlots[1], 4, 1);
  ASSERT_NE(WaitingAt<ProbeStackingCommand>(0), nullptr);
  EXPECT_EQ(WaitingAt<ProbeStackingCommand>(0)->_target.get(), target);
  EXPECT_EQ(WaitingAt<ProbeStackingCommand>(0)->_caster.get(), caster);
  Frame();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Curse, 601), 6);

  // An id command carries the slot character's id and the caster's, with intellect scaling on.
  Cast<ApplyProbeById>(enemySlots[4], 5, 0);
  auto* byId = WaitingAt<ProbeIdCommand>(0);
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(byId->_targetID, 701);
  EXPECT_EQ(byId->_casterID, 501);
  EXPECT_TRUE(byId->_applyIntellect);
  Frame();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Curse, 701), 5);
  Frame();  // on a minion the status holds the minion flag
  EXPECT_TRUE(minion->GetComponent<MinionStatus>()->Has(MinionEffects::Curse));
  ProbeOn(701)->End();
  EXPECT_FALSE(minion->GetComponent<MinionStatus>()->Has(MinionEffects::Curse));

  // An id that names no one is logged and the command still completes.
  std::make_shared<ProbeIdCommand>(4242, 501, 5, 0, card.get(), false)->AddToQueue();
  Frame();
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_TRUE(LoggedAny("4242"));
}

TEST_F(ApplierTrioTest, ComputedAmountIsTakenWhenTheApplierRuns) {
  Cast<ApplyProbePerProbe>(enemySlots[1], 2, 0);
  EXPECT_TRUE(Command::CommandQueue().empty());  // no stacks yet: nothing to give

  std::make_shared<ProbeCommand>(caster, target, 3, card.get())->StartCommandExecution();
  Cast<ApplyProbePerProbe>(enemySlots[1], 2, 0);
  ASSERT_NE(WaitingAt<ProbeCommand>(0), nullptr);
  EXPECT_EQ(WaitingAt<ProbeCommand>(0)->_amount, 6);
  // The stacks change before the queue gets to the command; what it gives does not.
  std::make_shared<ProbeCommand>(caster, target, 4, card.get())->StartCommandExecution();
  Frame();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Curse, 601), 3 + 4 + 6);
}

TEST_F(ApplierTrioTest, MarkAppliedAgainEndsTheOldOneAndBeginsAfresh) {
  using MarkCommand = TrioCommand<StatusEffect_ProbeMark, kAmountAndDuration>;
  std::make_shared<MarkCommand>(caster, target, 2, 5, card.get())->StartCommandExecution();
  Frame();
  auto first = BaseStatusEffect::GetEffects(EffectID::Mark_Pacify, 601);
  ASSERT_TRUE(first && first->size() == 1u);
  BaseStatusEffect* old = first->front();
  EXPECT_TRUE(target->Effects()->Has(HeroEffects::Blind));

  std::make_shared<MarkCommand>(caster, target, 4, 5, card.get())->StartCommandExecution();
  EXPECT_TRUE(old->Ended());
  // The old mark took its flag with it; the new one sets it again when it begins.
  EXPECT_FALSE(target->Effects()->Has(HeroEffects::Blind));
  Frame();
  EXPECT_TRUE(target->Effects()->Has(HeroEffects::Blind));
  auto now = BaseStatusEffect::GetEffects(EffectID::Mark_Pacify, 601);
  ASSERT_TRUE(now && now->size() == 1u);
  EXPECT_NE(now->front(), old);
  EXPECT_EQ(now->front()->Amount(), 4);
}

}  // namespace
