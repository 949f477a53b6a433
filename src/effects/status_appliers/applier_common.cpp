/*
 * Gives the applier effects their shared steps: finding characters and slots, counting stacks,
 * cards and casts, queueing commands and playing projectiles. The common form hands its command to
 * Queue and then plays the projectile with the same amount, so the visual does not wait for the
 * command's outcome. Nothing is kept between calls; board, hand and caster state is read afresh
 * each time. Exceptions from the board's area queries are logged here and do not reach the
 * applier.
 */
#include "effects/status_appliers/applier_common.h"

#include <exception>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/damage_effects.h"
#include "board/empty_slot_character.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace applier_common {

namespace {

// Drops the projectile when either end has no object, so callers can pass slot items and game
// objects unchecked.
void PlayCardFX(engine::GameObject* caster, engine::GameObject* target, const std::shared_ptr<CardAsset>& card,
                int amount, bool dtDamage, bool dtHeal = false) {
  if (!caster || !target) return;
  DamageEffects::PlayCardFX(caster, target, card, amount, dtDamage, dtHeal, false);
}

void ShootFireball(engine::GameObject* caster, engine::GameObject* target) {
  if (!caster || !target) return;
  DamageEffects::ShootFireball(caster, target, StatusType::Summon);
}

std::shared_ptr<CardAsset> AssetOf(const AbilityEffects& effect) {
  return effect.CardLogic ? effect.CardLogic->CardAsset : nullptr;
}

}  // namespace

ICharacter* SlotCharacter(BoardSlot* slot) { return slot ? slot->Character() : nullptr; }

int SlotCharacterID(BoardSlot* slot) { return IdOf(SlotCharacter(slot)); }

std::vector<BoardSlot*> Area(ICharacter* around, bool neighbours) {
  if (!BoardManager::instance || !around) return {};
  try {
    return neighbours ? BoardManager::instance->GetAdjacentTargets(IdOf(around), true)
                      : BoardManager::instance->GetAOETargets(IdOf(around), false);
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return {};
  }
}

void ExecuteCommonForm(const AbilityEffects& effect, BoardSlot* slot, bool showDefaultFX, const MakeCommand& make) {
  if (!slot) return;
  int amount = effect.Value1;
  // Only a missing slot stops the form: a slot without a character still makes a command, with
  // target id 0, and the projectile is requested even if make returns null.
  std::shared_ptr<Command> command = make(SlotCharacterID(slot), IdOf(effect.Caster), amount, effect.Value2,
                                          effect.CardLogic, IntellectOn(effect.Value3));
  Queue(command);
  PlayDefaultFX(effect, slot, amount, showDefaultFX);
}

void PlayDefaultFX(const AbilityEffects& effect, BoardSlot* slot, int amount, bool showDefaultFX) {
  if (!showDefaultFX || !slot) return;
  // The cast yields null for a missing caster as well as for one that is not a hero, so the one
  // test below covers both.
  auto* hero = dynamic_cast<HeroVisual*>(effect.Caster.get());
  if (!hero) return;
  PlayCardFX(hero->gameObject(), slot->Item(), AssetOf(effect), amount, false);
}

void PlaySlotFX(const AbilityEffects& effect, BoardSlot* slot, int amount, bool showDefaultFX) {
  if (!showDefaultFX || !slot || !effect.Caster) return;
  if (auto* hero = dynamic_cast<HeroVisual*>(effect.Caster.get()))
    PlayCardFX(hero->gameObject(), slot->gameObject(), AssetOf(effect), amount, true);
  else if (command_support::IsMinion(effect.Caster)) ShootFireball(effect.Caster->gameObject(), slot->gameObject());
}

void PlayEffectFX(const AbilityEffects& effect, engine::GameObject* from, engine::GameObject* to, int amount,
                  bool dtDamage, bool dtHeal) {
  if (!effect.Caster) return;
  if (dynamic_cast<HeroVisual*>(effect.Caster.get())) PlayCardFX(from, to, AssetOf(effect), amount, dtDamage, dtHeal);
  else if (command_support::IsMinion(effect.Caster)) ShootFireball(from, to);
}

// Falls back to the given slot in four cases: no board, a character id of 0, an empty row or a
// query that throws. Only a null slot gives an empty list.
std::vector<BoardSlot*> SplashSlots(BoardSlot* slot) {
  if (!slot) return {};
  int id = SlotCharacterID(slot);
  if (BoardManager::instance && id != 0) {
    try {
      std::vector<BoardSlot*> row = BoardManager::instance->GetAOETargets(id, false);
      if (!row.empty()) return row;
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
  return {slot};
}

ICharacter* ToLaneCharacter(const AbilityEffects& effect, BoardSlot* slot) {
  if (!slot || !effect.Caster) return nullptr;
  PlayerArea* own = command_support::BoardOf(effect.Caster->Owner());
  PlayerArea* enemy = own ? own->EnemyBoard : nullptr;
  if (!enemy) return nullptr;
  // A summon slot can hold a character that is not a minion, such as the empty placeholder, so the
  // type is tested before it wins over the lane's hero.
  if (BoardSlot* summon = enemy->GetSummonByLane(slot->Lane))
    if (ICharacter* c = summon->Character(); c && command_support::IsMinion(c)) return c;
  BoardSlot* hero = enemy->GetHeroByLane(slot->Lane);
  return hero ? hero->Character() : nullptr;
}

int FlaggedStacks(ICharacter* c, EffectID id, HeroEffects heroFlag, MinionEffects minionFlag) {
  if (HeroVisual* hero = AsHero(c)) {
    // The flag is the gate: without it the answer is 0, whatever the stack count for that id would
    // say.
    if (!hero->Effects() || !hero->Effects()->Has(heroFlag)) return 0;
  } else if (MinionStatus* sheet = command_support::MinionSheet(c)) {
    if (!sheet->Has(minionFlag)) return 0;
  } else {
    return 0;
  }
  return BaseStatusEffect::GetStackCount(id, IdOf(c));
}

int HandCountLogged(ICharacter* holder, const std::function<bool(const CardAsset&)>& test, const char* missing,
                    MissingView rule) {
  HeroVisual* hero = AsHero(holder);
  if (!hero || !hero->handVis) return 0;
  int n = 0;
  for (engine::GameObject* go : hero->handVis->CardsInHand) {
    OneCardManager* view = go ? go->GetComponent<OneCardManager>() : nullptr;
    if (!view || !view->cardAsset) {
      GameLog::Normal(missing);
      if (rule == MissingView::PassedOver) continue;
      // With three cards that pass the test and the second without its view, EndsCount returns 1,
      // PassedOver returns 2 and CountsZero returns 0.
      return rule == MissingView::CountsZero ? 0 : n;
    }
    if (!test || test(*view->cardAsset)) ++n;
  }
  return n;
}

bool MinionInCastersLane(ICharacter* caster) {
  HeroVisual* hero = AsHero(caster);
  BoardSlot* slot = hero ? hero->boardSlot() : nullptr;
  if (!slot || !slot->Owner) return false;
  BoardSlot* summon = slot->Owner->GetSummonByLane(slot->Lane);
  return summon && command_support::IsMinion(summon->Character());
}

bool SlotFallen(const AbilityEffects& effect, ICharacter* slotCharacter) {
  if (!slotCharacter || slotCharacter->Health() >= 1) return false;
  const bool aimedAtEmpty = !effect.Target || dynamic_cast<EmptySlot*>(effect.Target.get());
  // A placeholder with health 0 gives true when Target is a hero and false when Target is null or
  // itself a placeholder. Any other character below 1 health gives true whatever Target is.
  return !(dynamic_cast<EmptySlot*>(slotCharacter) && aimedAtEmpty);
}

int RemoteHeroesAimingAt(ICharacter* character) {
  GameManager* gm = GameManager::Instance;
  Player* remote = gm ? gm->RemotePlayer() : nullptr;
  if (!character || !remote || !remote->heroes) return 0;
  int aiming = 0;
  for (HeroVisual* h : remote->heroes->List()) {
    if (!h || !h->casting) continue;
    CastDelay* cd = h->castDelay();
    // Compares with whoever stands in the aimed slot now, so a character who has moved out of it
    // is no longer counted.
    if (cd && cd->TargetSlot() && cd->TargetSlot()->Character() == character) ++aiming;
  }
  return aiming;
}

void Queue(const std::shared_ptr<Command>& command) {
  if (command) command->AddToQueue();
}

// A standard exception is logged and goes no further, so the Execute that called this carries on
// with its remaining steps.
void RunNow(const std::shared_ptr<Command>& command) {
  if (!command) return;
  try {
    command->RunNow();
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

}  // namespace applier_common
