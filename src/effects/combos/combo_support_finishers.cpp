// The status and support finishers: the combo count turned into statuses, healing, shields,
// combo points, cards, action points, fury or minion attacks instead of a hit. Most queue one
// command per character they reach, gated on a count above 0; a few act at once.

#include <functional>
#include <memory>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_combos.h"
#include "battle/minion.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/burn_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "commands/shield_command.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "commands/wound_command.h"
#include "effects/combos/combo_finishers.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "engine/core/math.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"

using namespace combo_finisher;
using applier_common::SlotCharacter;

namespace {

// Who the command goes to: the slot character, the caster, or every slot of the caster's row
// group (its neighbours and itself, on its side, empty slots included).
enum class To { Slot, Caster, CasterArea };

// One row of the table below: how n is counted, who receives the command, whether an n of 0 is
// dropped, whether the finisher visual plays, and how the command is built. CommandFinisher reads
// the row and holds no numbers of its own.
struct Rule {
  // n for the executing slot's character.
  std::function<int(const AbilityEffects&, ICharacter* slotCharacter)> count;
  // The receiver is independent of whose count is read: a Caster row can still take its n from the
  // slot character through DividedRule.
  To to;
  bool gated;  // nothing is queued for n of 0 or below
  // Independent of gated: the visual plays even when n came to 0 and nothing was queued.
  bool visual;
  // Called once per receiver with the same n. The target is never null here, because
  // CommandFinisher filters the receivers first.
  std::function<std::shared_ptr<Command>(const AbilityEffects&, ICharacter* target, int n)> make;
};

// Ignores the slot, so each slot the card runs for gets the same n: a main target with 3 points
// and a Value1 of 2 give 6 everywhere.
int MultipliedRule(const AbilityEffects& e, ICharacter*) { return Multiplied(e); }
// Follows the executing slot's own count once Value2 is 1 or more: 7 points with a Value2 of 2
// give 3, and Value1 plays no part.
int DividedRule(const AbilityEffects& e, ICharacter* slot) { return Divided(e, slot); }

// Empty slots drop out here, so a caster with one occupied neighbour yields two characters.
std::vector<ICharacter*> CasterArea(const AbilityEffects& e) {
  std::vector<ICharacter*> out;
  for (BoardSlot* s : applier_common::Area(e.Caster.get(), false))
    if (ICharacter* c = SlotCharacter(s)) out.push_back(c);
  return out;
}

class CommandFinisher : public AbilityEffects {
 public:
  explicit CommandFinisher(const Rule& rule) : _rule(rule) {}
  // Counts n once, before anything is queued, so all receivers of one call get the same amount. A
  // Caster or CasterArea row queues again for each slot Execute is called with.
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* slotCharacter = SlotCharacter(slot);
    // The slot character may be null on an empty slot, so a count rule has to accept null.
    const int n = _rule.count(*this, slotCharacter);
    // An ungated row goes on with an n of 0 and leaves it to the command to deal with that.
    if (!_rule.gated || n > 0) {
      std::vector<ICharacter*> to;
      switch (_rule.to) {
        case To::Slot: to = {slotCharacter}; break;
        case To::Caster: to = {Caster}; break;
        case To::CasterArea: to = CasterArea(*this); break;
      }
      // The Slot and Caster lists can hold a null entry; this check is what keeps it away from the
      // make functions, which use the target without testing it.
      for (ICharacter* c : to)
        if (c) applier_common::Queue(_rule.make(*this, c, n));
    }
    if (_rule.visual) Visual(*this);
  }

 private:
  // A reference into the static table of CommandRules, not a copy: a Rule passed in from elsewhere
  // must outlive the effect.
  const Rule& _rule;
};

int Id(const ICharacter* c) { return IdOf(c); }

// Serves both damage-over-time rows, which differ only in how n is counted. Neither is gated, so
// an n of 0 is queued as well.
std::shared_ptr<Command> Dot(const AbilityEffects& e, ICharacter* t, int n) {
  return std::make_shared<ApplyDOTCommand>(Id(t), Id(e.Caster), n, e.Value2, e.CardLogic, true);
}
// The heals sized by the combo count pass calculate as false; only the lifesteal row, sized by a
// past hit, passes true.
std::shared_ptr<Command> Heal(const AbilityEffects& e, ICharacter* t, int n, bool calculate) {
  return std::make_shared<HealCommand>(HealType::Direct, e.ComboType, Id(t), Id(e.Caster), n, true, nullptr, calculate);
}
std::shared_ptr<Command> Shield(const AbilityEffects& e, ICharacter* t, int n) {
  return std::make_shared<ApplyShieldCommand>(e.ComboType, t, e.Caster, n, e.CardLogic, true);
}

// The Backlash rows apply Thorns. They count with DividedRule, so Value2 is used twice: as the
// divisor of the count and as the value handed to the command next to n.
std::shared_ptr<Command> Thorns(const AbilityEffects& e, ICharacter* t, int n) {
  return std::make_shared<ApplyThornsCommand>(Id(t), Id(e.Caster), n, e.Value2, e.CardLogic, false);
}
std::shared_ptr<Command> Wrath(const AbilityEffects& e, ICharacter* t, int n) {
  return std::make_shared<ApplyWrathCommand>(Id(t), Id(e.Caster), n, e.Value2, e.CardLogic, false);
}
// Power stacks for one turn, unscaled.
std::shared_ptr<Command> Power(const AbilityEffects& e, ICharacter* t, int n) {
  // The fixed 1 is the number of turns. Value2 is not needed for the duration, which leaves it
  // free to be the divisor in MainCountPerValue2.
  return std::make_shared<ApplyPowerCommand>(Id(t), Id(e.Caster), n, 1, e.CardLogic, false);
}

// The main target's count, divided by Value2 (rounded down) when Value2 is above 0, then times
// Value1: unlike the divided count, both branches read the main target.
int MainCountPerValue2(const AbilityEffects& e, ICharacter*) {
  int count = CountOf(MainTarget(e));
  // Divides before multiplying, so leftover points are lost: 7 points, Value2 2 and Value1 3 give
  // 3 x 3 = 9, not 10. With a Value2 of 0 the same card gives 21.
  if (e.Value2 > 0) count = engine::Mathf::FloorToInt(static_cast<float>(count) / static_cast<float>(e.Value2));
  return count * e.Value1;
}

// The main target's combo percent (its count x 10 per cent) of its maximum health.
int PercentOfMaxHealth(const AbilityEffects& e, ICharacter*) {
  ICharacter* main = MainTarget(e);
  const HeroCombos* combo = main ? main->Combo() : nullptr;
  if (!combo) return 0;
  // The percent is a fraction: 3 points on a main target with 40 maximum health give 0.3 x 40 =
  // 12. The health is the main target's even when the slot character receiving the effect is
  // someone else.
  return engine::Mathf::RoundToInt(combo->ComboPercent() * static_cast<float>(main->MaxHealth()));
}

// Value1 per cent, times the main target's count, of the last hit the main target took.
int LastHitShare(const AbilityEffects& e, ICharacter*) {
  ICharacter* main = MainTarget(e);
  ::DamageHistory* history = main ? main->DamageHistory() : nullptr;
  // Read while Execute runs, not when the queued heal resolves. Without a main target or a history
  // the share is 0.
  const int last = history ? history->LastDamageDealer.Total() : 0;
  // Value1 20, 3 points and a last hit of 50 give 0.2 x 3 x 50 = 30. Nothing caps the share: with
  // a Value1 of 50 the same 3 points give 150 per cent of the hit.
  return engine::Mathf::RoundToInt(static_cast<float>(e.Value1) * 0.01f * static_cast<float>(CountOf(main)) *
                                   static_cast<float>(last));
}

// Each row reads: effect name, then count rule, receiver, gated, visual, make. The table is built
// on the first call and lives until the program ends, which the references held by the effects and
// their factories rely on.
const std::vector<std::pair<const char*, Rule>>& CommandRules() {
  static const std::vector<std::pair<const char*, Rule>> rules = {
      {"ComboFinisherDOT", {MultipliedRule, To::Slot, false, false, Dot}},
      {"ComboFinisherDOTPercentHP", {PercentOfMaxHealth, To::Slot, false, false, Dot}},
      {"ComboFinisherBurn",
       {DividedRule, To::Slot, true, false,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          // Value2 is both divisor and command value: 6 points with a Value2 of 2 queue an n of 3
          // together with that same 2.
          return std::make_shared<ApplyBurnCommand>(Id(t), Id(e.Caster), n, e.Value2, e.CardLogic, false);
        }}},
      {"ComboFinisherShock",
       {MultipliedRule, To::Slot, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          return std::make_shared<ApplyShockCommand>(Id(t), Id(e.Caster), n, e.Value2, e.CardLogic, false);
        }}},
      {"ComboFinisherWound",
       {MultipliedRule, To::Slot, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          return std::make_shared<ApplyWoundCommand>(Id(t), Id(e.Caster), n, e.Value2, e.CardLogic, false);
        }}},
      {"ComboFinisherCleanse",
       {DividedRule, To::Caster, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          // The combo on the slot character sets n, but the caster is the one cleansed.
          return std::make_shared<ApplyCleanseCommand>(Id(t), Id(e.Caster), n, false);
        }}},
      {"ComboFinisherHeal",
       {MultipliedRule, To::Caster, false, true,
        [](const AbilityEffects& e, ICharacter* t, int n) { return Heal(e, t, n, false); }}},
      {"ComboFinisherHealSplash",
       {MultipliedRule, To::CasterArea, false, true,
        [](const AbilityEffects& e, ICharacter* t, int n) { return Heal(e, t, n, false); }}},
      {"ComboFinisherRegeneration",
       {MultipliedRule, To::Caster, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          // Passes 0 where the Hot function of the school finishers passes Value2, so Value2 has
          // no effect on this row.
          return std::make_shared<ApplyHOTCommand>(Id(t), Id(e.Caster), n, 0, e.CardLogic, false);
        }}},
      {"ComboFinisherShield", {DividedRule, To::Caster, true, true, Shield}},
      {"ComboFinisherShieldSplash", {DividedRule, To::CasterArea, true, true, Shield}},
      {"ComboFinisherLifesteal",
       {LastHitShare, To::Slot, false, true,
        [](const AbilityEffects& e, ICharacter* t, int n) { return Heal(e, t, n, true); }}},
      {"ComboFinisherBleed",
       {MultipliedRule, To::Slot, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          return std::make_shared<ApplyBleedCommand>(Id(t), Id(e.Caster), n, e.Value2, e.CardLogic, false);
        }}},
      {"ComboFinisherWeak",
       {DividedRule, To::Slot, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          // Value2 is already spent as the divisor, so the value after n is a fixed 1.
          return std::make_shared<ApplyWeakCommand>(Id(t), Id(e.Caster), n, 1, e.CardLogic, false);
        }}},
      {"ComboFinisherBacklash", {DividedRule, To::Caster, true, true, Thorns}},
      {"ComboFinisherBacklashSplash", {DividedRule, To::CasterArea, true, true, Thorns}},
      {"ComboFinisherWrath", {MultipliedRule, To::Caster, true, false, Wrath}},
      {"ComboFinisherWrathSplash", {MultipliedRule, To::CasterArea, true, false, Wrath}},
      // Queued whatever n is: the status base refuses a ward of 0.
      {"ComboFinisherWard",
       {MultipliedRule, To::Caster, false, false,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          return std::make_shared<ApplyWardCommand>(t, e.Caster, n, e.Value2, e.CardLogic);
        }}},
      {"ComboFinisherRoot",
       {DividedRule, To::Slot, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          return std::make_shared<ApplyImmobilizeCommand>(Id(t), Id(e.Caster), n, 1, e.CardLogic);
        }}},
      {"ComboFinisherSilence",
       {DividedRule, To::Slot, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          return std::make_shared<ApplySilenceCommand>(Id(t), Id(e.Caster), n, 1, e.CardLogic);
        }}},
      {"ComboFinisherStun",
       {DividedRule, To::Slot, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          // The 1 is the number of turns, the place where FireStun passes Value2; here the combo
          // raises the amount and not the duration.
          return std::make_shared<ApplyStunCommand>(Id(t), Id(e.Caster), n, 1, e.CardLogic);
        }}},
      {"ComboFinisherPowerStacks", {MultipliedRule, To::Slot, true, true, Power}},
      {"ComboFinisherPower", {MultipliedRule, To::Slot, true, true, Power}},
      {"ComboFinisherPowerSplash", {MainCountPerValue2, To::CasterArea, true, true, Power}},
      {"ComboFinisherPoison",
       {MultipliedRule, To::Slot, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          // The count is multiplied and the value after n is fixed, so Value2 changes nothing for
          // this row or for Vulnerable below.
          return std::make_shared<ApplyPoisonCommand>(Id(t), Id(e.Caster), n, 1, e.CardLogic, false);
        }}},
      {"ComboFinisherVulnerable",
       {MultipliedRule, To::Slot, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          return std::make_shared<ApplyVulnerableCommand>(Id(t), Id(e.Caster), n, 1, e.CardLogic, false);
        }}},
      {"ComboFinisherImmune",
       {DividedRule, To::Caster, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          return std::make_shared<ApplyImmuneCommand>(Id(t), Id(e.Caster), n, 1, 1, e.CardLogic);
        }}},
      {"ComboFinisherDispel",
       {DividedRule, To::Slot, true, true,
        [](const AbilityEffects& e, ICharacter* t, int n) -> std::shared_ptr<Command> {
          // Dispel is carried out by the Nullify command, which gets only the two ids and n.
          return std::make_shared<ApplyNullifyCommand>(Id(t), Id(e.Caster), n);
        }}},
  };
  return rules;
}

// ---- the members that act at once ----

// The run's one fury value rises by the divided count, whichever side casts.
class ComboFinisherFury : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    BattleRunHooks& run = BattleRunHooks::Current();
    // Added at once and without a gate or cap, once per slot Execute runs for. An empty slot adds
    // 0 when Value2 is 1 or more, but still adds the multiplied count when it is below 1.
    run.SetTeamFury(run.TeamFury() + Divided(*this, SlotCharacter(slot)));
  }
};

// The slot character's tracker is asked for the main target's count x (Value1 - 1) more points.
class ComboFinisherMultStacks : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* c = SlotCharacter(slot);
    // Asks for the difference, not the product: with 4 points and a Value1 of 3 it asks for 8
    // more, which brings a main target to 12. A Value1 of 1 asks for 0.
    if (HeroCombos* combo = c ? c->Combo() : nullptr) combo->IncreaseCount(CountOf(MainTarget(*this)) * (Value1 - 1));
  }
};

// The multiplied count, held within 0..Value2 when Value2 is not 0.
class ComboFinisherComboPoint : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    int n = Multiplied(*this);
    // With 5 points, Value1 2 and Value2 6, the 10 is cut to 6. A Value2 of 0 switches off both
    // bounds, not just the upper one.
    if (Value2 != 0) n = n < 0 ? 0 : (n > Value2 ? Value2 : n);
    ICharacter* c = SlotCharacter(slot);
    if (HeroCombos* combo = c ? c->Combo() : nullptr) combo->IncreaseCount(n);
    Visual(*this);
  }
};

// The two branches read different characters: the slot character when Value2 divides, the main
// target otherwise. With 5 points on either and a Value1 of 3, a Value2 of 2 draws 2 x 3 = 6 cards
// and a Value2 of 0 draws 15.
class ComboFinisherCardDraw : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    const int count = Value2 > 0 ? CountOf(SlotCharacter(slot)) / Value2 : CountOf(MainTarget(*this));
    DrawCards(*this, count * Value1);
    Visual(*this);
  }
};

// The main target's combo percent of its action-point maximum; a main target that is not a
// battle hero has none to give.
class ComboFinisherStealAP : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    // The cast gives null both for a missing main target and for one that is not a hero, so one
    // test covers both.
    auto* main = dynamic_cast<HeroVisual*>(MainTarget(*this));
    // The share is taken from the maximum, not from the points left, and is passed unrounded: 3
    // points against a maximum of 5 give 1.5, which StealAP rounds to 2.
    if (main && main->Combo()) StealAP(*this, main->Combo()->ComboPercent() * main->MaxEnergy());
    Visual(*this);
  }
};

// The minion in the caster's own lane attacks the slot character's count / Value2 times and dies.
class ComboFinisherMyMinionMultiAttack : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    // A Value2 of 0 means no attacks; unlike the divided count there is no fall back to Value1,
    // which this class does not use. 7 points with a Value2 of 3 give 2 attacks.
    const int attacks = Value2 != 0 ? CountOf(SlotCharacter(slot)) / Value2 : 0;
    // Each step can end the chain quietly: no attacks, no summon slot in the lane, or no minion
    // standing on it. The visual below plays regardless.
    if (attacks > 0)
      if (BoardSlot* own = damage_common::OwnLaneSummonSlot(Caster))
        if (Minion* minion = AsMinion(own->Character())) minion->MultiAttack(attacks, true, 0);
    Visual(*this);
  }
};

}  // namespace

void RegisterComboSupportFinisherEffects() {
  using R = AbilityEffectsRegistry;
  // The loop must bind by reference: the factory captures a reference to the row and runs long
  // after the loop, so a copy made per pass would leave it dangling. Each call of the factory
  // makes a new effect, while the Rule is shared.
  for (const auto& [name, rule] : CommandRules())
    R::Register(name, [&rule = rule] { return std::unique_ptr<AbilityEffects>(new CommandFinisher(rule)); });
  // The classes that act at once have no row in the table, so each needs its own line here.
  SHARDLANE_REGISTER_EFFECT(ComboFinisherFury);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherMultStacks);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherComboPoint);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherCardDraw);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherStealAP);
  SHARDLANE_REGISTER_EFFECT(ComboFinisherMyMinionMultiAttack);
}
