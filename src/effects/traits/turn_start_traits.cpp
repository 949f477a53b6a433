/*
 * Carries out the traits that work at the start of their bearer's side's turn, plus one that
 * answers the bearer's own casts. For the former, the shared listener has checked the status and
 * the side before OnTurn runs, so each OnTurn only finds its targets and queues commands for them.
 * The cast-driven trait subscribes by itself and makes those checks in its own handler. Targets
 * are the bearer, a row on the board, or heroes of the bearer's side.
 */
#include "effects/traits/turn_start_traits.h"

#include <memory>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/burn_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/resilience_effects.h"
#include "effects/statuses/spirit_faith.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"

namespace {

// Who an Erosion or Fire Ritual reaches: the row of a super-elite hero bearer (nobody outside a
// battle), else the bearer alone.
std::vector<ICharacter*> SpreadOf(ICharacter* bearer, int bearerID) {
  HeroVisual* hero = AsHero(bearer);
  if (hero && hero->IsSuperEliteMonster)
    return BattleContext::InBattle() ? trait_support::RowOf(bearerID) : std::vector<ICharacter*>{};
  // The single entry may be a null bearer, which is why the callers take ids through IdOf and do
  // not dereference the entries.
  return {bearer};
}

}  // namespace

void StatusEffect_Erosion::OnTurn() {
  for (ICharacter* c : SpreadOf(Target(), TargetID))
    std::make_shared<ApplyCleanseCommand>(IdOf(c), TargetID, Amount(), false)->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_FireRitual::OnTurn() {
  for (ICharacter* c : SpreadOf(Target(), TargetID))
    std::make_shared<ApplyPowerCommand>(IdOf(c), TargetID, Amount(), 1, Card().get(), false)->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_FlameOn::OnTurn() {
  // The other side's hero slot in the bearer's lane; nothing when either is missing (a bearer
  // that stands in no slot, an empty facing slot).
  ICharacter* bearer = Target();
  BoardSlot* own = command_support::SlotOf(bearer);
  PlayerArea* board = bearer ? command_support::BoardOf(bearer->Owner()) : nullptr;
  PlayerArea* facing = board ? board->EnemyBoard : nullptr;
  // The bearer's lane number is looked up on the enemy board, so a bearer in lane 1 faces the hero
  // slot of lane 1 there.
  BoardSlot* across = own && facing ? facing->GetHeroByLane(own->Lane) : nullptr;
  ICharacter* faced = across ? across->Character() : nullptr;
  // Each lookup above yields null once an earlier one has failed, so this one test covers the
  // whole chain; the icon then stays still too.
  if (!faced) return;
  // The row is centred on the faced hero, not on the bearer.
  for (ICharacter* c : trait_support::RowOf(IdOf(faced)))
    std::make_shared<ApplyBurnCommand>(IdOf(c), TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_GrudgeX::OnBegin() {
  // HealthPercent is a share from 0 to 1, so the card's per cent is scaled to match: 40 becomes
  // 0.4.
  _healthThresh = static_cast<float>(CardAmount2()) * 0.01f;
  TurnStartTrait::OnBegin();
}

void StatusEffect_GrudgeX::OnTurn() {
  ICharacter* bearer = Target();
  // Strictly below: with a threshold of 50, a bearer at exactly half health gets nothing.
  if (!bearer || !(bearer->HealthPercent() < _healthThresh)) return;
  std::make_shared<ApplyToughnessCommand>(bearer, bearer, Amount(), 1, Card().get())->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_HolyFervor::OnTurn() {
  ICharacter* bearer = Target();
  // This trait shows no icon of its own, so the passive event is its signal where others pop
  // theirs.
  RaisePassiveTriggered(bearer);
  std::make_shared<ApplyShieldCommand>(ComboType::None, bearer, bearer, Amount(), Card().get(), true)->AddToQueue();
}

void StatusEffect_HolyFervorX::OnTurn() {
  ICharacter* bearer = Target();
  // Health is not looked at here, so a fallen hero in the list is sent the command as well.
  for (HeroVisual* h : trait_support::HeroesOf(bearer ? bearer->Owner() : nullptr))
    std::make_shared<ApplyImmuneCommand>(h->ID(), TargetID, Amount(), 1, 1, Card().get())->AddToQueue();
  PopOwnIcon();
}

void StatusEffect_ProtectionOfVozivu::OnBegin() { Listen(&StatusEffect_ProtectionOfVozivu::OnAbilityEnded); }

void StatusEffect_ProtectionOfVozivu::OnAbilityEnded(void*, EventAbilityEnded& e) {
  // A cast without a target, or at the bearer's own side, earns no Faith; the null test on the
  // target has to come before its owner is read.
  if (Ended() || !IsBearer(e.Caster) || !e.Target || e.Target->Owner() == e.Caster->Owner()) return;
  ICharacter* bearer = Target();
  RaisePassiveTriggered(bearer);
  std::make_shared<ApplyFaithCommand>(bearer, bearer, Amount(), 1, Card().get())->AddToQueue();
}

void StatusEffect_ProtectionOfVozivuX::OnTurn() {
  ICharacter* bearer = Target();
  // Compares shares, not points: a hero at 30 of 100 (0.3) is chosen before one at 20 of 40 (0.5).
  HeroVisual* weakest = trait_support::LowestLiving(trait_support::HeroesOf(bearer ? bearer->Owner() : nullptr),
                                                    [](HeroVisual* h) { return h->HealthPercent(); });
  // LowestLiving falls back to the first hero when all have fallen, so this does not stop a shield
  // going to a fallen one.
  if (!weakest) return;
  std::make_shared<ApplyShieldCommand>(ComboType::None, weakest, bearer, Amount(), Card().get(), true)->AddToQueue();
  PopOwnIcon();
}

// A trait added to this group needs its applier listed here to enter the table.
void RegisterTurnStartTraits() {
  SHARDLANE_REGISTER_EFFECT(ApplyErosion);
  SHARDLANE_REGISTER_EFFECT(ApplyFireRitual);
  SHARDLANE_REGISTER_EFFECT(ApplyFlameOn);
  SHARDLANE_REGISTER_EFFECT(ApplyGrudgeX);
  SHARDLANE_REGISTER_EFFECT(ApplyHolyFervor);
  SHARDLANE_REGISTER_EFFECT(ApplyHolyFervorX);
  SHARDLANE_REGISTER_EFFECT(ApplyProtectionOfVozivu);
  SHARDLANE_REGISTER_EFFECT(ApplyProtectionOfVozivuX);
}
