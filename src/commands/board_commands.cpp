/*
 * Moves characters between board slots and breaks off casts. Pull and disrupt hand two heroes to
 * StartSwap, which lets casting enemies recast and then starts SwapHeroesRoutine on the battle
 * manager; minions and teleports call Move directly. Pull and disrupt note slots when they are
 * built but read the occupants when they run, so the checks are made at run time.
 */
#include "commands/board_commands.h"

#include <exception>
#include <string>

#include "battle/ai_controller.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "commands/flow_commands.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"

using namespace command_support;

namespace {

// A hero without an effects sheet counts as not having the flag.
bool HasFlag(HeroVisual* hero, HeroEffects flag) { return hero->Effects() && hero->Effects()->Has(flag); }
bool IsBoss(HeroVisual* hero) { return hero->heroAsset && hero->heroAsset->IsBoss; }

// Bosses and the heroes with the boss or immovable passive stay where they are; the tests run in
// this order for the pair.
bool Immovable(HeroVisual* a, HeroVisual* b) {
  // One such hero refuses the swap for both, since neither can take the other's slot alone.
  return IsBoss(a) || IsBoss(b) || HasFlag(a, HeroEffects::Enchant_BossPassive) ||
         HasFlag(b, HeroEffects::Enchant_BossPassive) || HasFlag(a, HeroEffects::Enchant_ImmovablePassive) ||
         HasFlag(b, HeroEffects::Enchant_ImmovablePassive);
}

// False without a battle manager or an owner. A true answer therefore also proves that Owner() is
// set, which the callers rely on.
bool IsEnemySide(HeroVisual* hero) {
  GameManager* gm = GameManager::Instance;
  return gm && hero->Owner() && hero->Owner() == gm->RemotePlayer();
}

// An enemy hero that is alive and casting is told to cast the same card again once it has moved.
void RecastIfCasting(HeroVisual* hero) {
  if (!IsEnemySide(hero) || hero->Health() < 1 || !hero->casting) return;
  CastDelay* cast = hero->castDelay();
  AIController* ai = hero->Owner()->GetComponent<AIController>();
  // Recast belongs to AI_Gauntlet, so under another strategy the hero moves without being told to
  // cast again.
  auto* strategy = ai ? dynamic_cast<AI_Gauntlet*>(ai->Current()) : nullptr;
  if (strategy && cast) strategy->Recast(hero, cast->cl.get());
}

void StartSwap(HeroVisual* source, HeroVisual* dest, int sourceID, int destID) {
  RecastIfCasting(source);
  RecastIfCasting(dest);
  GameManager* gm = GameManager::Instance;
  if (!gm) throw std::runtime_error("no battle manager to run the move on");
  gm->StartCoroutine(SwapHeroesRoutine(source, dest, sourceID, destID));
}

}  // namespace

engine::Routine SwapHeroesRoutine(engine::Ref<HeroVisual> source, engine::Ref<HeroVisual> dest, int sourceID,
                                  int destID) {
  // The handles are read again after each wait, because a hero can be gone by then; the one that
  // remains still moves.
  co_await engine::EndOfFrame{};
  // Both IDs were fixed before anyone moved. With source in slot 4 and dest in slot 5, source goes
  // to 5 and dest to 4, without asking a hero that has already moved.
  if (HeroVisual* s = source.get()) s->Move(destID, false, false, false);
  if (HeroVisual* d = dest.get()) d->Move(sourceID, false, false, false);
  co_await engine::EndOfFrame{};
  for (const engine::Ref<HeroVisual>& ref : {source, dest}) {
    HeroVisual* hero = ref.get();
    if (hero && IsEnemySide(hero) && hero->Health() > 0)
      std::make_shared<AIThinkCommand>(hero->Owner(), hero, 0.01f, false, true)->RunNow();
  }
}

// ---- pull ----

ApplyPullCommand::ApplyPullCommand(ICharacter* target, ICharacter* caster, CardLogic* cl)
    : _cardLogic(Share(cl)),
      _target(target),
      _caster(caster),
      _casterSlot(SlotOf(caster)),
      _sourceSlot(SlotOf(target)) {}

void ApplyPullCommand::StartCommandExecution() {
  CatchAndLog([this] {
    ICharacter* target = _target.get();
    ICharacter* caster = _caster.get();
    // A target that has left ends the pull quietly, while a missing caster is an error that
    // CatchAndLog records.
    if (!target) return;
    if (!caster) throw std::runtime_error("the caster has left the battle");
    BoardSlot* casterSlot = _casterSlot.get();
    PlayerArea* casterBoard = BoardOf(caster->Owner());
    PlayerArea* enemyBoard = casterBoard ? casterBoard->EnemyBoard : nullptr;
    if (!casterSlot || !enemyBoard) throw std::runtime_error("the caster stands on no board with an enemy side");

    if (IsMinion(target)) {
      auto* minion = dynamic_cast<Minion*>(target);
      BoardSlot* laneSlot = enemyBoard->GetSummonByLane(casterSlot->Lane);
      BoardSlot* source = _sourceSlot.get();
      if (!minion || !laneSlot || !source) throw std::runtime_error("the pulled minion or its slots are gone");
      // The minion already stands in the caster's lane, so there is nothing to pull.
      if (laneSlot == source) return;
      // The occupant leaves first. With the pulled minion in slot 7 and the lane slot 8, the
      // occupant goes to 7 and then the minion to 8.
      if (auto* other = dynamic_cast<Minion*>(laneSlot->Character())) other->Move(source->ID);
      minion->Move(laneSlot->ID);
      return;
    }

    HeroVisual* hero = AsHero(target);
    BoardSlot* laneSlot = enemyBoard->GetHeroByLane(casterSlot->Lane);
    HeroVisual* hero2 = laneSlot ? AsHero(laneSlot->Character()) : nullptr;
    // A lane without an enemy hero refuses the pull: heroes trade places and do not move into an
    // empty slot.
    if (!hero || !hero2 || hero->IsDead()) return;
    if (InStasis(hero)) {
      StasisRefuses(hero);
      return;
    }
    if (InStasis(hero2) || Immovable(hero, hero2)) return;
    // Read now and not taken from _sourceSlot, since the hero may have moved after the command was
    // built.
    BoardSlot* from = SlotOf(hero);
    BoardSlot* to = SlotOf(hero2);
    if (!from || !to) throw std::runtime_error("a pulled hero stands in no slot");
    StartSwap(hero, hero2, from->ID, to->ID);
  });
}

// ---- disrupt ----

DisruptCommand::DisruptCommand(int playerID, int targetID, int neighborSlotID, bool send)
    : Command(playerID), _send(send) {
  Player* side = Owner();
  PlayerArea* board = side ? BoardOf(side) : nullptr;
  PlayerArea* enemyBoard = board ? board->EnemyBoard : nullptr;
  // Leaves both slots empty, and the command then does nothing when it runs.
  if (!enemyBoard) return;
  BoardSlot* target = enemyBoard->GetSlot(IDHolder::GetObjectWithID(targetID));
  _targetBS = target;
  if (!target) return;
  int neighbour = neighborSlotID;
  // Here -1 means that the caller named no neighbour. With IDs 10, 11 and 12 for lanes 0, 1 and 2,
  // slots 10 and 12 both choose 11, and slot 11 draws 10 or 12. The draw happens at construction,
  // so the choice is settled before the command runs.
  if (neighbour == -1) {
    if (target->Lane == 0) neighbour = target->ID + 1;
    else if (target->Lane == 2) neighbour = target->ID - 1;
    else neighbour = engine::Random::Range(0, 2) == 0 ? target->ID - 1 : target->ID + 1;
  }
  _neighborBS = enemyBoard->GetSlot(neighbour);
}

void DisruptCommand::StartCommandExecution() {
  BoardSlot* targetSlot = _targetBS.get();
  // No target slot is a quiet end, but a target slot without its neighbour is an error.
  if (!targetSlot) return;
  BoardSlot* neighbourSlot = _neighborBS.get();
  if (!neighbourSlot) throw std::runtime_error("the neighbour slot of the disruption is gone");
  ICharacter* target = targetSlot->Character();

  if (HeroVisual* hero = AsHero(target)) {
    if (InStasis(hero)) {
      ShowText(targetSlot->gameObject(), "STASIS");
      return;
    }
    HeroVisual* neighbour = AsHero(neighbourSlot->Character());
    if (hero->IsDead() || !neighbour || Immovable(hero, neighbour)) return;
    StartSwap(hero, neighbour, targetSlot->ID, neighbourSlot->ID);
    return;
  }
  if (auto* minion = dynamic_cast<Minion*>(target)) {
    auto* other = dynamic_cast<Minion*>(neighbourSlot->Character());
    // Kept for the neighbour, which moves second here and takes the slot the target has just left.
    const int from = targetSlot->ID;
    minion->Move(neighbourSlot->ID);
    if (other) other->Move(from);
  }
}

// ---- teleport ----

TeleportCommand::TeleportCommand(int targetID, int casterID, CardAsset*)
    : _target(IDHolder::GetICharacter(targetID)), _caster(IDHolder::GetICharacter(casterID)) {}

void TeleportCommand::StartCommandExecution() {
  // A hero that has left the battle is an error; a character that is present but no hero just ends
  // the command below.
  if (_target.Gone() || _caster.Gone()) throw std::runtime_error("a teleported hero has left the battle");
  HeroVisual* target = AsHero(_target.get());
  HeroVisual* caster = AsHero(_caster.get());
  if (!target || !caster) return;
  if (InStasis(caster) || InStasis(target)) {
    ShowText(target->gameObject(), "STASIS");
    return;
  }
  BoardSlot* targetSlot = SlotOf(target);
  BoardSlot* casterSlot = SlotOf(caster);
  if (!targetSlot || !casterSlot) throw std::runtime_error("a teleported hero stands in no slot");
  // Both IDs are copied before the first Move, or the target would be sent to a slot read after
  // the caster had already changed places.
  const int targetSlotID = targetSlot->ID;
  const int casterSlotID = casterSlot->ID;
  caster->Move(targetSlotID, false, false, true);
  target->Move(casterSlotID, false, false, false);
  if (HeroStatus* sheet = caster->Effects()) sheet->Dashed = true;
}

// ---- interrupt ----

InterruptCastCommand::InterruptCastCommand(int targetID)
    : _targetID(targetID), _target(IDHolder::GetICharacter(targetID)) {}

void InterruptCastCommand::StartCommandExecution() {
  if (_target.Gone()) throw std::runtime_error("the interrupted hero has left the battle");
  HeroVisual* hero = AsHero(_target.get());
  // StasisRefuses both answers the question and shows the refusal, so no text is needed here.
  if (!hero || StasisRefuses(hero)) return;
  if (HasFlag(hero, HeroEffects::Enchant_BossPassive) || !hero->casting) return;
  if (IsEnemySide(hero)) {
    hero->InterruptCast();
    hero->Owner()->DrawACard(hero, 0, false, nullptr, false);
    // Goes through the queue, unlike the think after a swap, which runs at once.
    std::make_shared<AIThinkCommand>(hero->Owner(), hero, 0.01f, false, false)->AddToQueue();
  } else {
    hero->InterruptAndRefund();
  }
}
