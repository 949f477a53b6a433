/*
 * Handles two traits bound to a hero's revival. GangUp on a super-elite bearer places a
 * GangUpRevivalWatch on the hero's object; it waits for a revival, pauses, has the bearer's side
 * play the Gang Up card, then destroys itself. FleePassive pays the run gold for damage the other
 * side does to the bearer, and when the bearer side's turn resolution ends it turns the hero into
 * a newly rolled enemy by reviving it. State that must outlast a revival can't live in a status,
 * which is why the watch is a component.
 */
#include "effects/traits/revival_traits.h"

#include <memory>
#include <string>

#include "battle/ai_controller.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/card_commands.h"
#include "commands/damage_commands.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "spells/game_fx_manager.h"

// ---- GangUp ----

std::shared_ptr<Command> ApplyGangUp::MakeCommand(ICharacter* target, int amount, int) {
  HeroVisual* hero = AsHero(target);
  // The last argument is false for a target that is not a hero.
  return std::make_shared<GangUpCommand>(Caster, target, amount, CardLogic, hero && hero->IsSuperEliteMonster);
}

void StatusEffect_GangUp::OnBegin() {
  HeroVisual* hero = BearerHero();
  if (!hero || !hero->IsSuperEliteMonster) return;
  // Each Gang Up a super-elite bearer begins waits for a revival of its own.
  hero->gameObject()->AddComponent<GangUpRevivalWatch>()->BearerID = TargetID;
}

void GangUpRevivalWatch::Awake() { _revive.Keep(this, &GangUpRevivalWatch::OnHeroRevived); }

void GangUpRevivalWatch::OnHeroRevived(void*, EventHeroRevive& e) {
  if (!_waiting) return;
  // The first revival of any hero spends the wait.
  _waiting = false;
  _revive.Drop();
  HeroVisual* bearer = e.Revived;
  std::shared_ptr<CardAsset> card;
  // The card is fetched only when the revived hero is this watch's bearer; otherwise it stays null
  // and the watch is destroyed without casting.
  if (bearer && bearer->ID() == BearerID) card = CardList::Instance().FromID(StatusEffect_GangUp::CARD_ID, true);
  if (card) StartCoroutine(CastCO(card));
  else engine::Destroy(this);
}

engine::Routine GangUpRevivalWatch::CastCO(std::shared_ptr<CardAsset> card) {
  co_await engine::Seconds{1};
  // Looks the bearer up again by ID, because it may have gone during the one-second wait. The card
  // is then played only for a side that has an AIController.
  auto* bearer = dynamic_cast<HeroVisual*>(IDHolder::FindICharacter(BearerID));
  Player* side = bearer ? bearer->Owner() : nullptr;
  if (side && side->gameObject()->GetComponent<AIController>()) {
    // Works on a copy, so making this cast an instant Expend card leaves the card from the list as
    // it was.
    auto clone = std::make_shared<CardAsset>(*card);
    clone->CastTurn = CastTurn::Instant;
    clone->Type = CardType::Expend;
    std::shared_ptr<CardLogic> logic = CardLogic::Create(clone, side, bearer, -1);
    BoardSlot* own = command_support::SlotOf(bearer);
    PlayerArea* board = command_support::BoardOf(side);
    // The target is the enemy hero slot in the bearer's own lane. An empty slot still serves as
    // target, with -1 given for its player.
    BoardSlot* facing = own && board ? board->GetEnemyHeroSlot(own->Lane) : nullptr;
    Player* facingSide = facing && facing->Owner ? facing->Owner->PlayerOwner : nullptr;
    if (logic && facing)
      std::make_shared<PlayAnAbilityCardCommand>(side->ID(), logic->ID, facing->ID, facingSide ? facingSide->ID() : -1,
                                                 bearer->ID(), true, -1, -1)
          ->AddToQueue();
  }
  // Reached whether or not the card was queued, so no spent watch stays on the hero.
  engine::Destroy(this);
}

// ---- FleePassive ----

void StatusEffect_FleePassive::OnBegin() {
  Listen(&StatusEffect_FleePassive::OnDamage);
  Listen(&StatusEffect_FleePassive::OnTurnResEnded);
}

void StatusEffect_FleePassive::OnDamage(void*, EventDamage& e) {
  // Hits of any damage type pay, one gold per point: a hit whose amount is 7 adds 7 gold.
  if (!Ended() && IsBearer(e.Target) && IsOtherSide(e.Source)) GainGold(e.Amount());
}

void StatusEffect_FleePassive::GainGold(int incomingAmount) {
  // A hit that did nothing pays nothing and shows no text.
  if (incomingAmount < 1) return;
  BattleRunHooks& run = BattleRunHooks::Current();
  run.AddTotalGold(incomingAmount);
  HeroVisual* hero = BearerHero();
  if (hero) run.GoldShower(hero, incomingAmount);
  if (engine::GameObject* go = Target() ? Target()->gameObject() : nullptr)
    DamageEffects::CreateTextEffect(go->transform()->position() + engine::Vector3{0, 2.5f, 0},
                                    std::to_string(incomingAmount) + " Gold!", 2.0f, 0, 1.0f);
}

void StatusEffect_FleePassive::OnTurnResEnded(void*, EventTurnResolutionEnded& e) {
  HeroVisual* hero = BearerHero();
  if (Ended() || !hero || !IsBearersSide(e.Player)) return;
  // The smoke appears even when the hero turns out unable to revive; without the effects manager
  // only the picture is skipped.
  if (GameFXManager* fx = GameFXManager::Instance)
    // Upright, as the plain smoke template stands.
    GameFXManager::Place(fx->FXEllusiveSmokePoof(), hero->transform()->position(), engine::Quaternion());
  if (!hero->CanRevive()) return;
  // The new enemy is rolled before the revival. Keep Revive as the last step, since this status
  // has ended once it returns and its members should not be used after that.
  hero->RollNewEnemy();
  // The revival ends every status of the hero, this one with them.
  hero->Revive(1.0f, hero->ID(), true, true, 0, true);
}

void RegisterRevivalTraits() {
  SHARDLANE_REGISTER_EFFECT(ApplyGangUp);
  SHARDLANE_REGISTER_EFFECT(FleePassive);
}
