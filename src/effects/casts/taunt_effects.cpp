/*
 * Moves pending casts from one slot to another, for Taunt and for Redirect. The card effects at
 * the end check the slot and queue a command; when the command runs it looks at the board afresh,
 * since casts and characters may have changed while it waited. Both commands share the same
 * retarget rule and the same step that points a cast, its arrow and its damage forecast at the new
 * slot. Taunt handles the one cast of the taunted hero, Redirect goes through the remote side's
 * heroes.
 */
#include "effects/casts/taunt_effects.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/hero_combos.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "board/targeting_arrow_visual.h"
#include "commands/damage_commands.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"

namespace {

// The pointer is borrowed from the cast's card logic and is null when there is no logic or no
// asset.
const CardAsset* CastCard(const CastDelay& cast) { return cast.cl ? cast.cl->CardAsset.get() : nullptr; }

// Points the pending cast and its arrow at the slot and forecasts its damage there.
void PointCastAt(CastDelay& cast, BoardSlot* to) {
  // The slot must not be null. The forecast at the old slot isn't removed here, so a caller takes
  // it off first; otherwise the same cast would be forecast in two places.
  cast.SetTargetSlot(to);
  if (cast.targetingArrow) cast.targetingArrow->SetTarget(to);
  PreviewDamage::AddAll(cast.HeroOwner(), to->Character(), cast.cl.get());
}

// Moves the pending cast to the slot, its damage forecast following it.
void MoveCast(CastDelay& cast, BoardSlot* to) {
  // This must come before the cast is pointed elsewhere, because TargetSlot() still has to give
  // the old slot.
  if (BoardSlot* from = cast.TargetSlot()) PreviewDamage::RemoveAll(cast.HeroOwner(), from->Character(), cast.cl.get());
  PointCastAt(cast, to);
}

}  // namespace

bool NeverRetargeted(const CastDelay& cast) {
  const CardAsset* card = CastCard(cast);
  // A cast without a card has no range to judge, so it stays where it is.
  if (!card) return true;
  switch (card->rangeType) {
    case RangeType::Self:
    case RangeType::RangedAlly:
    case RangeType::Minion:
    case RangeType::RangedAllyHeroes:
    case RangeType::RangedAllyMinion: return true;
    default: return false;
  }
}

// ---- TauntCommand ----

TauntCommand::TauntCommand(ICharacter* caster, HeroVisual* target, bool redirectMinions)
    : _caster(caster), _target(target), _redirectMinions(redirectMinions) {}

void TauntCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void TauntCommand::Run() {
  ICharacter* taunter = _caster.get();
  HeroVisual* taunted = AsHero(_target.get());
  if (!taunter || !taunted)
    throw std::runtime_error("TauntCommand - the " + std::string(taunter ? "taunted hero" : "taunter") +
                             " has left the battle");
  // A hero that is casting nothing skips the whole move and still gets the taunted event below.
  CastDelay* cast = taunted->casting ? taunted->castDelay() : nullptr;
  if (cast) {
    BoardSlot* to = BoardManager::instance ? BoardManager::instance->GetSlot(taunter) : nullptr;
    const CardAsset* card = CastCard(*cast);
    // Summons are tested before the range rule, so with the flag set a minion card is moved
    // whatever its range type.
    if (card && card->IsMinion) {
      if (!_redirectMinions) return;
      // The summon lands on the taunted hero's own side, in the taunter's lane.
      PlayerArea* own = taunted->Owner() ? taunted->Owner()->Board : nullptr;
      to = own && to ? own->GetSummonByLane(to->Lane) : nullptr;
    } else if (NeverRetargeted(*cast)) {
      return;
    }
    // Thrown before anything has been moved, so a failed taunt leaves the cast and its forecast
    // alone and triggers no event.
    if (!to) throw std::runtime_error("TauntCommand - the taunter stands on no slot");
    MoveCast(*cast, to);
  }
  EventTaunted::Trigger(this, EventTaunted(taunted, taunter));
}

// ---- RedirectCommand ----

RedirectCommand::RedirectCommand(ICharacter* caster, ICharacter* target, int amount, CardLogic* card)
    : _caster(caster), _target(target), _amount(amount), _cardID(card ? card->ID : 0) {}

void RedirectCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void RedirectCommand::Run() {
  // A target that has left is reported as an error, while one that is no hero or has no health
  // left ends the command quietly.
  if (_target.Gone()) throw std::runtime_error("RedirectCommand - the target has left the battle");
  ICharacter* target = _target.get();
  HeroVisual* hero = AsHero(target);
  if (!hero || hero->Health() <= 0) return;
  if (command_support::StasisRefuses(hero)) return;
  BoardManager* board = BoardManager::instance;
  GameManager* gm = GameManager::Instance;
  Player* remote = gm ? gm->RemotePlayer() : nullptr;
  BoardSlot* b = board ? board->GetSlot(hero) : nullptr;
  if (!b || !remote || !remote->heroes) return;
  HeroVisual* casterHero = AsHero(_caster.get());
  BoardSlot* casterSlot = casterHero && board ? board->GetSlot(casterHero) : nullptr;
  for (HeroVisual* enemy : remote->heroes->List()) {
    if (!enemy || !enemy->casting || !enemy->castingCard()) continue;
    // The try block sits inside the loop, so a failure with one enemy's cast is logged and the
    // next enemy is still handled.
    try {
      CastDelay* cast = enemy->castDelay();
      if (!cast) throw std::runtime_error("no pending cast");
      // Only casts aimed at the redirected hero's own slot are moved.
      if (NeverRetargeted(*cast) || cast->TargetSlot() != b) continue;
      PreviewDamage::RemoveAll(enemy, b->Character(), cast->cl.get());
      std::vector<BoardSlot*> candidates;
      // Slots in the hero's own lane are dropped, since the cast has to end up in a neighbouring
      // lane.
      for (BoardSlot* s : board->GetAdjacentTargets(hero->ID(), true))
        if (s && s->Lane != b->Lane) candidates.push_back(s);
      BoardSlot* to = nullptr;
      if (candidates.size() == 1) {
        to = candidates[0];
      } else if (candidates.size() == 2) {
        // With two neighbours and no caster lane to prefer, one is picked at random; the upper
        // bound is exclusive, so the index is 0 or 1.
        if (!casterSlot || casterSlot->Lane == b->Lane) {
          to = candidates[engine::Random::Range(0, 2)];
        } else {
          // The slot of the caster's own lane on B's board: its blocking minion when one stands there.
          BoardSlot* summon = b->Owner ? b->Owner->GetSummonByLane(casterSlot->Lane) : nullptr;
          auto* minion = summon ? dynamic_cast<Minion*>(summon->Character()) : nullptr;
          const CardAsset* card = minion ? minion->Card() : nullptr;
          // With the hero in lane 1 and the caster in lane 2, the cast goes to the lane 2 summon
          // slot if a blocking minion stands there, else to the lane 2 hero slot.
          to = card && card->Block ? summon : (b->Owner ? b->Owner->GetHeroByLane(casterSlot->Lane) : nullptr);
        }
      }
      if (!to) throw std::runtime_error("no neighbouring slot");
      PointCastAt(*cast, to);
    } catch (const std::exception& e) {
      GameLog::Normal(std::string("Can't find a new slot for Redirect: ") + e.what());
    }
  }
}

// ---- the card effects ----

namespace {

// The slot's hero is the one taunted, and it is that hero's combo that is counted, not the
// caster's. With a minimum of 3, a count of 2 queues nothing and a count of 3 queues the taunt. A
// Value1 of exactly 1 lets the taunt move summons as well.
void QueueTaunt(const AbilityEffects& effect, BoardSlot* slot, int minComboCount) {
  HeroVisual* hero = slot ? AsHero(slot->Character()) : nullptr;
  if (!hero) return;
  if (minComboCount > 0 && (!hero->Combo() || hero->Combo()->Count() < minComboCount)) return;
  std::make_shared<TauntCommand>(effect.Caster, hero, effect.Value1 == 1)->AddToQueue();
}

}  // namespace

void ApplyTaunt::Execute(BoardSlot* slot, bool) { QueueTaunt(*this, slot, 0); }

void ApplyTauntIfComboCount::Execute(BoardSlot* slot, bool) {
  // A Value2 below 1 asks for no combo at all.
  QueueTaunt(*this, slot, Value2);
}

void ApplyRedirect::Execute(BoardSlot* slot, bool) {
  // Only the slot is checked here; whether its character is a living hero is decided when the
  // command runs.
  if (!slot) return;
  std::make_shared<RedirectCommand>(Caster, slot->Character(), Value1, CardLogic)->AddToQueue();
}

void RegisterTauntEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyTaunt);
  SHARDLANE_REGISTER_EFFECT(ApplyTauntIfComboCount);
  SHARDLANE_REGISTER_EFFECT(ApplyRedirect);
}
