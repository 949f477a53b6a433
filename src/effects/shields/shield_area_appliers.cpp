/*
 * Gives shield or armour beyond a single slot, or sizes it by health, damage taken, ward or
 * minions. An Execute gathers slots or counts, works out an amount and queues it, but three paths
 * differ: one copies the caster's shield from a coroutine some frames later, one adds shield
 * straight to minions, and ApplyShieldMissingHP leaves all sizing to its own command. Classes that
 * run the school-less formula here switch the command's formula off, so it is applied once. The
 * amount kept in a field is what the visual receives, and in a loop over slots that is the last
 * slot's amount.
 */
#include "effects/shields/shield_area_appliers.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace {

using applier_common::Area;
using applier_common::SlotCharacter;
using applier_fx::QueueArmor;
using applier_fx::QueueShield;

void ArmorFX(const AbilityEffects& e, BoardSlot* slot, int amount, bool show) {
  applier_fx::Armor(e.Caster, e.CardLogic, slot, amount, show);
}
void SlotFX(const AbilityEffects& e, BoardSlot* slot, int amount, bool show) {
  applier_common::PlaySlotFX(e, slot, amount, show);
}
// Toward the slot's item with the heal flag: a hero caster's card projectile, a minion caster's
// summon projectile.
void HealFX(const AbilityEffects& e, BoardSlot* slot, int amount, bool show) {
  // Slot and caster are both dereferenced on the next line, so a missing one means no visual.
  if (!show || !slot || !e.Caster) return;
  applier_common::PlayEffectFX(e, e.Caster->gameObject(), slot->Item(), amount, false, true);
}

// The armour formula with no school.
int PlainFormula(const AbilityEffects& e, ICharacter* target, int amount) {
  // Callers queue the result with the command's own formula off; leaving it on would count the
  // formula's changes twice.
  return Calculate::Armor(ShieldType::Direct_Shield, ::ComboType::None, e.Caster, target, amount);
}

// The minions standing in the summon slots of the side.
std::vector<Minion*> MinionsOf(Player* side) {
  // The result is a separate list, so a caller may change the board while walking it. A missing
  // side or board gives an empty list, and empty slots or slots holding something else are passed
  // over.
  std::vector<Minion*> out;
  if (side && side->Board)
    for (BoardSlot* s : side->Board->SummonPositions())
      if (Minion* m = s ? AsMinion(s->Character()) : nullptr) out.push_back(m);
  return out;
}

// Null before a GameManager exists; MinionsOf then returns an empty list, so the counts come to 0.
Player* Local() { return GameManager::Instance ? GameManager::Instance->LocalPlayer() : nullptr; }
Player* Remote() { return GameManager::Instance ? GameManager::Instance->RemotePlayer() : nullptr; }

}  // namespace

// ---- rows, neighbours, minions ----

void ApplyShieldAndCurrentToAdjacent::Execute(BoardSlot* slot, bool showDefaultFX) {
  // This runs at once, not through the queue, so when the slot holds the caster its new shield is
  // already there for the copy started below.
  applier_fx::RunShieldNow(*this, SlotCharacter(slot), Value1);
  // Only a caster that is an engine component can carry the coroutine; any other caster gives the
  // first shield and no copies. The coroutine gets a CharacterRef and a shared card because both
  // must outlast this call.
  if (auto* on = dynamic_cast<engine::Component*>(Caster.get()))
    on->StartCoroutine(
        ApplyShieldToAlliesCO(CharacterRef(Caster), Value2, ComboType, command_support::Share(CardLogic)));
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

engine::Routine ApplyShieldAndCurrentToAdjacent::ApplyShieldToAlliesCO(CharacterRef from, int cap, ::ComboType school,
                                                                       std::shared_ptr<::CardLogic> card) {
  // The shield is read only after these waits, so whatever the caster gains or loses in the
  // meantime changes the copies.
  co_await engine::EndOfFrame{};
  co_await engine::NextFrame{};
  co_await engine::EndOfFrame{};
  ICharacter* source = from.get();
  // The caster may have gone during the waits; then nobody receives a copy.
  if (!source) co_return;
  int amount = source->Shield();
  // A caster with 12 shield and a cap of 8 passes on 8; with a cap of 0 it passes on 12.
  if (cap > 0) amount = std::clamp(amount, 0, cap);
  for (BoardSlot* s : Area(source, true)) {
    ICharacter* c = s ? s->Character() : nullptr;
    // Leaves the caster out, which would otherwise add its own shield to itself. The amount was
    // read before the loop, so each neighbour gets the same number.
    if (!c || IdOf(c) == IdOf(source)) continue;
    applier_common::Queue(std::make_shared<ApplyShieldCommand>(school, c, source, amount, card.get(), true));
  }
}

void ApplyShieldCurrentToAdjacent::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  _modifiedShield = Value1 + (Caster ? Caster->Shield() : 0);
  // The caster must not be given its own shield again: with Value1 3 and 5 shield on the caster,
  // another character gets 8 and the caster gets 3. The shield is queued, so later slots handled
  // before the command runs still read 5.
  bool own = target && Caster && IdOf(target) == IdOf(Caster);
  QueueShield(*this, target, own ? Value1 : _modifiedShield);
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

void ApplyShieldAndHalfToAlliedMinions::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  QueueShield(*this, target, Value1);
  if (AsHero(Caster)) {
    // Half is taken once, from the formula for the slot's target, and each minion gets that same
    // number: a formula result of 8 gives 4 each.
    int half = engine::Mathf::RoundToInt(static_cast<float>(applier_fx::ShieldFormula(*this, target, Value1)) * 0.5f);
    // Added directly, so the minions have it before the target's queued shield lands. A target
    // that is itself one of these minions gets both.
    for (Minion* m : MinionsOf(Caster->Owner())) m->AddShield(ShieldType::Direct_Shield, half, IdOf(Caster));
  }
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldIfComboSplashShield::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // The two branches exclude each other: with the combo, Value1 gives no shield at all, and the
  // target receives Value2 as part of its row.
  if (CardLogic && CardLogic->ComboActive) {
    for (BoardSlot* s : applier_common::SplashSlots(slot)) QueueShield(*this, SlotCharacter(s), Value2);
  } else {
    QueueShield(*this, target, Value1);
  }
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldSplashIfFree::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Without a card the effect is not treated as free and takes the branch for the caster. That
  // branch shields the caster even when the slot holds someone else.
  if (CardLogic && CardLogic->CurrentAPCost() < 1) {
    for (BoardSlot* s : applier_common::SplashSlots(slot)) QueueShield(*this, SlotCharacter(s), Value1);
  } else {
    QueueShield(*this, Caster, Value1);
  }
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldSplashPerShock::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Leaves before the visual as well, so a target without Shock shows nothing.
  if (!damage_common::Carries(target, EffectID::Shock)) return;
  int shock = damage_common::Stacks(target, EffectID::Shock);
  for (BoardSlot* s : Area(Caster, false)) {
    ICharacter* c = SlotCharacter(s);
    // The formula depends on who receives the shield, so it runs per character: 3 Shock and a
    // formula result of 4 give 12.
    _modifiedShield = shock * PlainFormula(*this, c, Value1);
    QueueShield(*this, c, _modifiedShield, false);
  }
  // Comes after the loop, and the stacks were counted before it, so clearing them does not shrink
  // the shields.
  if (Value3 == 1) damage_common::RemoveStacks(target, EffectID::Shock, damage_common::ALL_STACKS);
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

// ---- health, the last hit, ward, minions ----

void ApplyShieldMaxHealth::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // An empty slot counts as 0 maximum health.
  _modifiedArmor = applier_fx::ShieldFormula(*this, target, target ? target->MaxHealth() : 0);
  QueueArmor(*this, target, _modifiedArmor);
  SlotFX(*this, slot, _modifiedArmor, showDefaultFX);
}

void ApplyShieldPerDamageDealt::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Only a hero's last hit counts; any other target gives nothing, rather than the amount an
  // earlier slot of the card left behind.
  HeroVisual* hero = AsHero(SlotCharacter(slot));
  ::DamageHistory* history = hero ? hero->DamageHistory() : nullptr;
  // The formula is run for the caster, since the caster receives the armour, while the damage
  // comes from the slot hero's history.
  _modifiedArmor = history ? applier_fx::ShieldFormula(*this, Caster, history->LastDamageDealer.Total()) : 0;
  if (hero) QueueArmor(*this, Caster, _modifiedArmor);
  SlotFX(*this, slot, _modifiedArmor, showDefaultFX);
}

namespace {
template <class F>
void ShieldFromLostHealth(ModifiedShieldApplier& e, int& modified, BoardSlot* slot, bool show, F lost) {
  // The caster's history sets the size, but the slot's character receives the shield. A caster
  // that is not a hero, or has no history, counts as having lost nothing.
  HeroVisual* hero = AsHero(e.Caster);
  HealthHistory* history = hero ? hero->HealthHistory() : nullptr;
  int amount = history ? lost(*history) : 0;
  if (amount > 0) {
    // The flag below turns the command's formula off because it has already been applied here.
    modified = PlainFormula(e, SlotCharacter(slot), amount);
    QueueShield(e, SlotCharacter(slot), modified, false);
  }
  SlotFX(e, slot, modified, show);
}
}  // namespace

void ApplyShieldPerHealthLostThisTurn::Execute(BoardSlot* slot, bool showDefaultFX) {
  ShieldFromLostHealth(*this, _modifiedShield, slot, showDefaultFX,
                       [](const HealthHistory& h) { return h.TotalTurnDamage(); });
}

void ApplyShieldPerHealthLostThisAndLastTurn::Execute(BoardSlot* slot, bool showDefaultFX) {
  // With 6 damage this turn and 4 the turn before, the formula starts from 10.
  ShieldFromLostHealth(*this, _modifiedShield, slot, showDefaultFX,
                       [](const HealthHistory& h) { return h.TotalTurnDamage() + h.PreviousTotalTurnDamage(); });
}

void ApplyShieldPerWard::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* c = SlotCharacter(slot);
  // Ward is read from each slot's character, but the armour goes to the card's main target, so a
  // card covering several slots adds up their ward on one character.
  int amount = applier_fx::ShieldFormula(*this, c, c ? c->Ward() : 0);
  QueueArmor(*this, Target, amount, false);
  SlotFX(*this, slot, amount, showDefaultFX);
}

void ApplyShieldPerMinion::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Value1 2 with three minions on one side and one on the other gives 8; with no minions nothing
  // is queued.
  _amountToShield = Value1 * static_cast<int>(MinionsOf(Local()).size() + MinionsOf(Remote()).size());
  if (_amountToShield > 0) QueueShield(*this, SlotCharacter(slot), _amountToShield);
  HealFX(*this, slot, _amountToShield, showDefaultFX);
}

void ApplyShieldPerAllMinionHealth::Execute(BoardSlot* slot, bool showDefaultFX) {
  int health = 0;
  for (Minion* m : MinionsOf(Local())) health += m->Health();
  // Value1 is a flat base here, not a factor: Value1 5 and minions at 3 and 4 health give 12, and
  // an empty board still gives 5.
  _amountToShield = Value1 + health;
  if (_amountToShield > 0) QueueShield(*this, SlotCharacter(slot), _amountToShield);
  HealFX(*this, slot, _amountToShield, showDefaultFX);
}

void ApplyShieldPerMinionHPMult::Execute(BoardSlot* slot, bool showDefaultFX) {
  int amount = 0;
  if (Minion* m = AsMinion(SlotCharacter(slot))) {
    // Health must be read before the sacrifice, and the minion is not touched after it. With
    // Value1 2, a minion at 6 health gives the caster 12.
    int health = m->Health();
    if (Value3 > 0) m->Die(IdOf(Caster));
    amount = Value1 * health;
    if (amount > 0) QueueShield(*this, Caster, amount);
  }
  HealFX(*this, slot, amount, showDefaultFX);
}

void ApplyShieldMissingHP::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Ids are passed because the command looks both characters up when it runs; the hero's health at
  // that moment decides the amount.
  applier_common::Queue(std::make_shared<ApplyShieldMissingHPCommand>(ComboType, applier_common::SlotCharacterID(slot),
                                                                      IdOf(Caster), Value1, Value2, Value3, CardLogic));
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

// The duration and the card are accepted but not stored. The percentage is kept as a float to be
// compared with a fractional health percentage.
ApplyShieldMissingHPCommand::ApplyShieldMissingHPCommand(::ComboType type, int targetID, int casterID, int amount, int,
                                                         int percentToAdd, CardLogic*)
    : _type(type),
      _targetID(targetID),
      _casterID(casterID),
      _amount(amount),
      _percentToAdd(static_cast<float>(percentToAdd)) {}

void ApplyShieldMissingHPCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

// The armour form stands for a health threshold: a hero at or below that share of its maximum
// health gains it. (Compared with the whole-number quotient of health by maximum health, every
// threshold of 1 or more would pass at any health.)
void ApplyShieldMissingHPCommand::Run() {
  HeroVisual* hero = AsHero(command_support::Resolve(_targetID));
  // A hero below 1 health skips the Stasis question, and with it the notice, and carries on.
  if (!hero || (hero->Health() >= 1 && command_support::StasisRefuses(hero))) return;
  // A caster gone by then still lets the shield land, without its bonuses.
  ICharacter* caster = IDHolder::Contains(_casterID) ? command_support::Resolve(_casterID) : nullptr;
  if (_percentToAdd <= 0) {
    // A hero at 30 of 50 health with an amount of 25 is missing 20, so 5 goes into the formula.
    const int missing = hero->MaxHealth() - hero->Health();
    const int shield = engine::Mathf::RoundToInt(static_cast<float>(missing) * static_cast<float>(_amount) * 0.01f);
    hero->AddShield(ShieldType::Direct_Shield, Calculate::Armor(ShieldType::Direct_Shield, _type, caster, hero, shield),
                    _casterID);
    return;
  }
  // Guards the division below.
  if (hero->MaxHealth() < 1) return;
  // Stays fractional so the limit is exact: with a threshold of 25, 15 of 60 health passes and 16
  // of 60, about 26.7, does not. The amount is then flat armour, not a percentage.
  const float healthPercent = static_cast<float>(hero->Health()) * 100.0f / static_cast<float>(hero->MaxHealth());
  if (healthPercent <= _percentToAdd)
    hero->AddArmor(ShieldType::Direct_Armor, Calculate::Armor(ShieldType::Direct_Armor, _type, caster, hero, _amount),
                   _casterID);
}

// Separate from RegisterShieldEffects, so both have to be called. ApplyShieldMissingHPCommand has
// no line because it is a command made by an effect, not an effect a card names.
void RegisterShieldAreaEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyShieldAndCurrentToAdjacent);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldCurrentToAdjacent);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldAndHalfToAlliedMinions);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldIfComboSplashShield);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldSplashIfFree);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldSplashPerShock);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldMaxHealth);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerDamageDealt);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerHealthLostThisTurn);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerHealthLostThisAndLastTurn);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerWard);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerMinion);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerAllMinionHealth);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerMinionHPMult);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldMissingHP);
}
