/*
 * Fires the turrets' shots and keeps a minion's lifesteal bonus. A turret's Begin gathers the
 * card, its spell assets and the enemy board and subscribes to the turn end; a matching turn end
 * then calls Attack with -1, which means choose a target. Attack either hands the shot to a spell
 * effect and stops there, or plays the generic projectile and queues the damage itself. The
 * lifesteal shares none of this: it adds a share in Begin and takes the same share back in End.
 */
#include "status/turret_status_effects.h"

#include <string>
#include <string_view>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/perlin_shaker.h"
#include "board/player_area.h"
#include "commands/card_effect_index.h"
#include "commands/damage_commands.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"
#include "spells/spell_effect_base.h"
#include "spells/spell_effect_turrets.h"
#include "status/expire_status_effects.h"
using command_support::BoardOf;
using command_support::ObjectID;
using command_support::SlotOf;

namespace {

// A substring test, so a longer tag that contains the kind matches too; a null object matches
// nothing.
bool TagNames(const engine::GameObject* go, std::string_view kind) {
  return go && go->tag.find(kind) != std::string::npos;
}
bool TagNamesAHitTarget(const engine::GameObject* go) {
  return TagNames(go, "Summon") || TagNames(go, "Hero") || TagNames(go, "Board");
}

}  // namespace

// ---- the turrets' shared set-up and firing ----

void TurretStatusEffect::Begin() {
  // Held as a shared pointer, which keeps the card alive for the raw pointers passed to spell
  // effects while the turret holds it.
  _cardLogic = Card();
  _cardFX = nullptr;
  _shot = nullptr;
  // A scene without a card effect index has no visual entry for any card: generic shots.
  if (_cardLogic && _cardLogic->CardAsset && CardFXManager::Instance()) {
    _cardFX = CardFXManager::Get(*_cardLogic->CardAsset);
    _shot = RepeatShotSpellEffect::ShotAssetOf(_cardFX.get());
  }
  _attackDelay = 1;
  // Shooter is virtual, so a subclass that resolves its own must do it before calling this.
  ICharacter* shooter = Shooter();
  PlayerArea* own = shooter ? BoardOf(shooter->Owner()) : nullptr;
  _enemyBoard = own ? own->EnemyBoard : nullptr;
  // A remote turret still subscribes but stays unstarted, and OnTurnEnded then skips it.
  if (!_isRemote) _started = true;
  _onTurnEnded.Keep(this, &TurretStatusEffect::OnTurnEnded);
}

void TurretStatusEffect::End() {
  if (Ended()) return;
  _onTurnEnded.Drop();
  BaseStatusEffect::End();
}

PlayerArea* TurretStatusEffect::EnemyBoard() const { return _enemyBoard.get(); }

BoardSlot* TurretStatusEffect::ShooterSlot() const { return SlotOf(Shooter()); }

// One shot at the end of each turn of the bearer's side.
void TurretStatusEffect::OnTurnEnded(void*, EventTurnEnded& e) {
  ICharacter* bearer = Target();
  if (Ended() || !_started || !bearer || !e.Player || bearer->Owner() != e.Player) return;
  try {
    Attack(-1);
  } catch (const std::exception& ex) {
    GameLog::Error(std::string("A turret's shot failed: ") + ex.what());
  }
}

// The object is written on every call, even when the slot comes back null: Attack gives up only on
// a null object, so one that stands off the enemy slots can still be shot at.
BoardSlot* TurretStatusEffect::EnemySlotOf(int targetID, engine::GameObject** object) const {
  *object = IDHolder::Contains(targetID) ? IDHolder::GetObjectWithID(targetID) : nullptr;
  PlayerArea* board = EnemyBoard();
  return *object && board ? board->GetSlot(*object) : nullptr;
}

void TurretStatusEffect::PlayGenericShot(engine::GameObject* to) const {
  DamageEffects::PlayCardFX(gameObject(), to, _cardLogic ? _cardLogic->CardAsset : nullptr, Amount(), true, false,
                            false);
}

// Amount is read when the command is queued, so stacks lost later don't weaken a shot already
// fired.
void TurretStatusEffect::QueueShotDamage(int targetID) const {
  std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, targetID, CasterID, Amount(), false,
                                      _cardLogic.get(), true, false, false)
      ->AddToQueue();
}

// ---- the cannon and the star call ----

void StatusEffect_MechCannon::Attack(int targetID) {
  PlayerArea* board = EnemyBoard();
  if (targetID == -1) {
    if (!board) return;
    std::vector<BoardSlot*> slots = board->HeroPositions();
    for (BoardSlot* s : board->SummonPositions()) slots.push_back(s);
    if (slots.empty()) return;
    // The upper bound has to be exclusive here: with 6 slots the index must run from 0 to 5.
    BoardSlot* picked = slots[engine::Random::Range(0, static_cast<int>(slots.size()))];
    engine::GameObject* object = picked ? picked->Item() : nullptr;
    targetID = ObjectID(object);
    if (_shot) {
      SpellEffectBase::Create(_shot->Script, ShooterSlot(), picked, Shooter(), _cardLogic.get(), false);
      return;
    }
    PlayGenericShot(object);
    // The projectile has already played; a target without one of the known tags, or no target at
    // all, just takes no damage.
    if (!TagNamesAHitTarget(object)) return;
  } else {
    engine::GameObject* object = nullptr;
    BoardSlot* slot = EnemySlotOf(targetID, &object);
    if (!object) return;
    if (_shot) {
      SpellEffectBase::Create(_shot->Script, ShooterSlot(), slot, Shooter(), _cardLogic.get(), false);
      return;
    }
    // A summon's or hero's id is read again from the object, a board object keeps the id passed
    // in, and anything else takes no damage.
    if (TagNames(object, "Summon") || TagNames(object, "Hero")) targetID = ObjectID(object);
    else if (!TagNames(object, "Board")) return;
  }
  QueueShotDamage(targetID);
}

// ---- the channelled auto turret ----

void StatusEffect_AutoTurret_Channeled::Begin() {
  try {
    _caster = IDHolder::GetICharacter(CasterID);
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return;  // no caster: the turret stays without set-up and never fires
  }
  TurretStatusEffect::Begin();
}

SpellEffectBase* StatusEffect_AutoTurret_Channeled::HeldSpellEffect() const { return _spellEffect.get(); }

void StatusEffect_AutoTurret_Channeled::Attack(int targetID) {
  ICharacter* caster = Shooter();
  PlayerArea* board = EnemyBoard();
  if (targetID == -1) {
    // Only a shot that picks its own target is held back; a call with a target id skips this test,
    // as does a caster that is no hero.
    if (HeroVisual* hero = AsHero(caster);
        hero && hero->Effects() &&
        (hero->Effects()->Has(HeroEffects::Silenced) || hero->Effects()->Has(HeroEffects::Stunned)))
      return;
    BoardSlot* from = ShooterSlot();
    if (!from || !board) return;
    BoardSlot* destination = board->GetSummonByLane(from->Lane);
    // An unoccupied summon slot can hold an EmptySlot character, so a null test alone would shoot
    // at it. A caster in lane 1 facing one there aims at the hero of lane 1 instead.
    if (!destination || dynamic_cast<EmptySlot*>(destination->Character()))
      destination = board->GetHeroByLane(from->Lane);
    if (!destination) return;
    if (_cardLogic && _cardLogic->CardAsset && _cardLogic->CardAsset->ID == SHAKING_CARD_ID)
      if (PerlinShaker* shaker = PerlinShaker::OfMainCamera()) shaker->DoShakeRot(0.1f, 0.2f, 0);
    if (_shot) {
      // The first shot makes the effect and later ones activate it again with fresh slots. If
      // creation gives null, nothing is stored and the next shot tries again.
      if (SpellEffectBase* held = _spellEffect.get()) {
        held->Activate(from, destination);
      } else if (SpellEffectBase* made =
                     SpellEffectBase::Create(_shot->Script, from, destination, caster, _cardLogic.get(), false)) {
        made->AutoDestroy = false;  // it carries every later shot too
        _spellEffect = made;
      }
      return;
    }
    engine::GameObject* object = destination->Item();
    PlayGenericShot(object);
    targetID = ObjectID(object);
    if (!TagNamesAHitTarget(object)) return;
  } else {
    engine::GameObject* object = nullptr;
    BoardSlot* slot = EnemySlotOf(targetID, &object);
    if (!object) return;
    if (_cardFX) {
      SpellEffectBase::Create(_cardFX, ShooterSlot(), slot, caster, _cardLogic.get(), false);
      return;
    }
    if (TagNames(object, "Summon") || TagNames(object, "Hero")) targetID = ObjectID(object);
    else if (!TagNames(object, "Board")) return;
  }
  QueueShotDamage(targetID);
}

void StatusEffect_AutoTurret_Channeled::End() {
  if (Ended()) return;
  // With AutoDestroy off the held effect is this status's to remove, so it must go here.
  if (SpellEffectBase* held = _spellEffect.get()) engine::Destroy(held->gameObject());
  _spellEffect = nullptr;
  TurretStatusEffect::End();
}

// ---- a minion's lifesteal ----

void StatusEffect_Minion_Lifesteal::Launch() {
  // Set before the base Launch, so the share is ready for whatever that sets going: a second
  // amount of 25 becomes 0.25, and no card gives 0.
  std::shared_ptr<CardLogic> card = Card();
  _lifeStealPercent =
      card && card->CardAsset ? static_cast<float>(card->CardAsset->specialAbilityAmount_Second) / 100.0f : 0.0f;
  BaseStatusEffect::Launch();
}

void StatusEffect_Minion_Lifesteal::Begin() {
  DoesntExpire = true;
  ApplyStatusIcon(StatusType::None, false);
  auto* minion = dynamic_cast<Minion*>(Target());
  if (minion && minion->Effects) {
    // Added rather than assigned, so several such statuses stack; _raised records it, so that End
    // takes back only what was really given.
    minion->Effects->LifestealPercent += _lifeStealPercent;
    _raised = true;
  }
}

void StatusEffect_Minion_Lifesteal::End() {
  if (Ended()) return;
  GameLog::Normal("Ending Minion Lifesteal");
  auto* minion = dynamic_cast<Minion*>(Target());
  HideExpireMarker(gameObject(), true);
  if (minion && _raised) {
    // A failure here is caught so that the base End still runs.
    try {
      if (minion->Effects) minion->Effects->LifestealPercent -= _lifeStealPercent;
      if (OneSummonManager* view = gameObject()->GetComponent<OneSummonManager>()) view->RemoveMinionSpecIcon();
    } catch (const std::exception& e) {
      GameLog::Error(std::string("Ending Minion Lifesteal: ") + e.what());
    }
  }
  _raised = false;
  BaseStatusEffect::End();
}

void StatusEffect_Minion_Lifesteal::OnDestroy() {
  // After a normal end the Ended test in End makes this call do nothing, so the share is not taken
  // back twice.
  End();
  BaseStatusEffect::OnDestroy();
}
