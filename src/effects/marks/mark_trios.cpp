/*
 * Gives lasting traits their behaviour: they answer damage, hits and turn starts for as long as
 * they stand, and no handler here ends its own status. A handler first checks that the event
 * concerns its bearer or the right side, then queues a command or summons, and pops the trait's
 * icon to show that it acted. Per-turn state lives in the status and is cleared by its turn-start
 * handler.
 */
#include "effects/marks/mark_trios.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "board/status_icon.h"
#include "commands/cleanse_commands.h"
#include "commands/command.h"
#include "commands/status_applier_commands.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/statuses/hex_effects.h"
#include "engine/core/object.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"

// ---- CurseAura ----

void StatusEffect_CurseAura::OnBegin() { Listen(&StatusEffect_CurseAura::OnDamage); }

void StatusEffect_CurseAura::OnDamage(void*, EventDamage& e) {
  // Damage that took no health does not count, and below only Direct and Minion damage passes, so
  // other kinds of damage cost the source nothing.
  if (!IsBearer(e.Target) || !IsOtherSide(e.Source) || e.Health < 1) return;
  if (e.Type != DamageSource::Direct && e.Type != DamageSource::Minion) return;
  std::make_shared<ApplyHexCommand>(IdOf(e.Source), TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
  PopOwnIcon();
}

// ---- CorruptedSap ----

void StatusEffect_CorruptedSap::OnBegin() {
  // Read once, so the mode is fixed for the status's life. Mode 0 answers the first damaging blow
  // of a turn, 1 answers every one, and 2 answers any enemy hit even if no health was lost. Other
  // values listen to nothing.
  _value3 = CardAmount3();
  switch (_value3) {
    case 0:
      Listen(&StatusEffect_CorruptedSap::OnDamage);
      Listen(&StatusEffect_CorruptedSap::OnTurnStart);
      break;
    case 1: Listen(&StatusEffect_CorruptedSap::OnDamage); break;
    case 2: Listen(&StatusEffect_CorruptedSap::OnHit); break;
    default: break;
  }
}

void StatusEffect_CorruptedSap::Nullify(ICharacter* striker) {
  std::make_shared<ApplyNullifyCommand>(IdOf(striker), TargetID, 0)->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_CorruptedSap::OnDamage(void*, EventDamage& e) {
  if (!IsBearer(e.Target) || !IsOtherSide(e.Source) || _triggeredThisTurn) return;
  if (e.Type != DamageSource::Direct || e.Health < 1) return;
  Nullify(e.Source);
  // Set in mode 0 alone, because only that mode listens for the turn start that clears it. In mode
  // 1 the flag would silence the trait for good after one blow.
  if (_value3 == 0) _triggeredThisTurn = true;
}

void StatusEffect_CorruptedSap::OnHit(void*, EventOnHit& e) {
  if (IsBearer(e.Target) && IsOtherSide(e.Source)) Nullify(e.Source);
}

// Cleared when the bearer's side begins its turn, so one nullify covers the time up to the
// bearer's next turn, the enemy's turn included.
void StatusEffect_CorruptedSap::OnTurnStart(void*, EventTurnStarted& e) {
  if (IsBearersSide(e.Player)) _triggeredThisTurn = false;
}

// ---- CorpseHatch ----

void StatusEffect_CorpseHatch::OnBegin() {
  // Picks one of two ways to hatch: a super elite hatches at each start of its side's turn and not
  // at the end, any other bearer once when the status ends.
  HeroVisual* hero = BearerHero();
  if (hero && hero->IsSuperEliteMonster) {
    Listen(&StatusEffect_CorpseHatch::OnTurnStart);
    _isSuperElite = true;
  }
}

void StatusEffect_CorpseHatch::OnEnd() {
  if (!_isSuperElite) SpawnSpider();
}

void StatusEffect_CorpseHatch::OnTurnStart(void*, EventTurnStarted& e) {
  ICharacter* bearer = Target();
  if (bearer && e.Player == bearer->Owner()) SpawnSpider();
}

// The hatchling takes the summon slot of the bearer's lane on the bearer's side, replacing what
// stands there. A bearer off the board has no lane, and nothing hatches.
void StatusEffect_CorpseHatch::SpawnSpider() {
  if (!BattleContext::InBattle()) return;
  try {
    ICharacter* bearer = Target();
    Player* side = bearer ? bearer->Owner() : nullptr;
    PlayerArea* board = side ? side->Board : nullptr;
    BoardSlot* own = board ? board->GetSlot(bearer) : nullptr;
    if (!own) {
      GameLog::Warning("CorpseHatch: the bearer has no board slot; no hatchling summoned");
      return;
    }
    GameLog::Normal("Summoning Hatchling");
    BoardSlot* summon = board->GetSummonByLane(own->Lane);
    // A lane without a summon slot summons nothing, though the icon still pops.
    if (summon) side->PlayASummonFromWave(HATCHLING_CARD_ID, summon->ID, BearerHero());
    PopOwnIcon();
  } catch (const std::exception& e) {
    GameLog::Error(std::string("CorpseHatch: the hatchling could not be summoned: ") + e.what());
  }
}

// ---- Concealment ----

int StatusEffect_Concealment::RemainingDamage() const {
  // With amount 10, 4 taken leaves 6 and 13 taken leaves 0. The amount must not be negative, as
  // std::clamp needs its bounds in order.
  return std::clamp(Amount() - _damageTakenThisTurn, 0, Amount());
}

void StatusEffect_Concealment::ShowRemaining() {
  if (StatusIcon* s = IconObject() ? IconObject()->GetComponent<StatusIcon>() : nullptr) {
    s->ShowDuration();
    s->SetValue(RemainingDamage());
  }
}

void StatusEffect_Concealment::OnBegin() {
  ShowRemaining();
  Listen(&StatusEffect_Concealment::OnDamage);
  Listen(&StatusEffect_Concealment::OnTurnStart);
}

void StatusEffect_Concealment::OnDamage(void*, EventDamage& e) {
  if (!IsBearer(e.Target) || !IsOtherSide(e.Source) || e.Health < 1 || _appliedThisTurn) return;
  _damageTakenThisTurn += e.Health;
  // With amount 10, blows of 6 and 5 add up to 11 and bring stealth. The flag then ignores further
  // damage until the bearer's side starts its turn.
  if (_damageTakenThisTurn >= Amount()) {
    PopOwnIcon();
    std::make_shared<ApplyStealthCommand>(TargetID, TargetID, 1, 1, 1, Card().get())->AddToQueue();
    _appliedThisTurn = true;
  }
  ShowRemaining();
}

void StatusEffect_Concealment::OnTurnStart(void*, EventTurnStarted& e) {
  ICharacter* bearer = Target();
  if (!bearer || e.Player != bearer->Owner()) return;
  _appliedThisTurn = false;
  _damageTakenThisTurn = 0;
  ShowRemaining();
}

// ---- Contamination ----

void StatusEffect_Contamination::OnBegin() {
  // Acts at once instead of waiting for a turn start; the vulnerable lasts one turn, so the
  // handler renews it.
  Spread();
  Listen(&StatusEffect_Contamination::OnTurnStart);
}

void StatusEffect_Contamination::Spread() {
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (hero)
      std::make_shared<ApplyVulnerableCommand>(hero->ID(), TargetID, Amount(), 1, Card().get(), false)->AddToQueue();
}

void StatusEffect_Contamination::OnTurnStart(void*, EventTurnStarted& e) {
  // Goes by the local side's turn, not the bearer's, since the local heroes are the ones struck.
  if (e.Player != BattleContext::LocalSide()) return;
  Spread();
  PopOwnIcon();
}

// ---- appliers ----

namespace {
class ApplyConcealment : public ApplierTrio<ConcealmentCommand> {};
class ApplyContamination : public ApplierTrio<ContaminationCommand> {};
class ApplyCurseAura : public ApplierTrio<CurseAuraCommand> {};
class ApplyCorruptedSap : public ApplierTrio<CorruptedSapCommand, ApplierRules{.heroGuard = true}> {};
class ApplyCorpseHatch : public ApplierTrio<CorpseHatchCommand> {};
}  // namespace

// An applier missing from this list is not registered here, even though its class exists above.
void RegisterMarkTrioEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyConcealment);
  SHARDLANE_REGISTER_EFFECT(ApplyContamination);
  SHARDLANE_REGISTER_EFFECT(ApplyCurseAura);
  SHARDLANE_REGISTER_EFFECT(ApplyCorruptedSap);
  SHARDLANE_REGISTER_EFFECT(ApplyCorpseHatch);
}
