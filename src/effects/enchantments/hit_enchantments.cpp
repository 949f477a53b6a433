/*
 * Lets an enchantment react to hits, damage, card plays, shield changes, turn starts and deaths
 * around the character it stands on. OnBegin subscribes the handlers, which filter by role (host
 * as source, target, caster or killer) and by side, then mostly queue commands and leave the
 * outcome to them. Some act at once instead: Meltdown fires the target's burn, Retribution heals,
 * and Indomitability switches a flag on the hero. Retribution and LightOfDawn call End() after
 * their first answer, while the others go on answering until something else ends them. The order
 * in which commands are queued follows the order of the lines.
 */
#include "effects/enchantments/hit_enchantments.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "commands/lose_health_command.h"
#include "commands/shield_command.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "effects/enchantments/enchant_support.h"
#include "effects/enchantments/enchant_trios.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/statuses/devotion_corrupted.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "effects/statuses/spirit_faith.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "status/defensive_status_effects.h"
#include "status/over_time_status_effects.h"

using applier_common::Queue;
using enchant_support::LiveOn;
using enchant_support::Round;
using enchant_support::RowGroup;

namespace {

// The living characters in the slots (empty slots and the dead count nothing).
int LivingIn(const std::vector<BoardSlot*>& slots) {
  int n = 0;
  for (BoardSlot* slot : slots) {
    ICharacter* c = slot ? slot->Character() : nullptr;
    // Three slots holding characters with 5 and 0 health and nobody give a count of 1.
    if (c && c->Health() > 0) ++n;
  }
  return n;
}

// Gives ComboType::None when there is no card or the card has no asset, so damage and shield
// commands can still be built.
ComboType SchoolOf(const std::shared_ptr<CardLogic>& card) {
  return card && card->CardAsset ? card->CardAsset->comboType : ComboType::None;
}

}  // namespace

// ---- AcrobaticManeuver ----

void StatusEffect_Enchant_AcrobaticManeuver::OnBegin() { Listen(&StatusEffect_Enchant_AcrobaticManeuver::OnHit); }

void StatusEffect_Enchant_AcrobaticManeuver::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target)) return;
  // The Vulnerable has to be on the target when the hit is reported. The lookup goes by character
  // id, and without the status the hit earns nothing.
  if (!BaseStatusEffect::HasEffect(EffectID::Vulnerable, IdOf(e.Target))) return;
  Queue(std::make_shared<ApplyToughnessCommand>(Target(), Target(), Amount(), 1, Card().get()));
}

// ---- BloodFrenzy ----

void StatusEffect_Enchant_BloodFrenzy::OnBegin() {
  // The might comes from the third amount of the slot that laid the frenzy, whichever it is.
  _value3 = enchant_support::SlotAmount3(Card().get(), "ApplyEnchantBloodFrenzy");
  // Subscribed after _value3 is filled, so the first damage event already finds the right might
  // and not the default 0.
  Listen(&StatusEffect_Enchant_BloodFrenzy::OnDamage);
}

void StatusEffect_Enchant_BloodFrenzy::OnDamage(void*, EventDamage& e) {
  // The source of the damage is not looked at: harm to an enemy counts whoever dealt it. Health
  // below 1 means that none of it reached health, so the host neither pays nor gains. With Amount
  // 2 and _value3 3, an event that takes 1 health or 10 costs the host 2 and brings 3 might.
  if (Ended() || !IsOtherSide(e.Target) || e.Health < 1) return;
  Queue(std::make_shared<LoseHealthCommand>(Target(), Target(), Amount(), Card().get()));
  Queue(std::make_shared<ApplyMightCommand>(Target(), Target(), _value3, 1, Card().get()));
}

// ---- DeflectiveShield ----

void StatusEffect_Enchant_DeflectiveShield::OnBegin() { Listen(&StatusEffect_Enchant_DeflectiveShield::OnDamage); }

void StatusEffect_Enchant_DeflectiveShield::OnDamage(void*, EventDamage& e) {
  // Only direct and minion hits go back, so the returned artifact damage never bounces between
  // two shields.
  if (Ended() || !IsBearer(e.Target) || !e.Source || !IsOtherSide(e.Source)) return;
  // Widening this test to Artifact would let two shielded characters answer each other's returned
  // damage again and again.
  if (e.Type != DamageSource::Direct && e.Type != DamageSource::Minion) return;
  // Amount is a percentage, worked out in float because an integer division by 100 would drop the
  // fraction. With Amount 50 and a hit of 8, back is 4.
  const int back = Round(static_cast<float>(Amount()) * 0.01f * static_cast<float>(e.Amount()));
  // The returned damage keeps the school of the incoming hit, unlike Riposte, which takes the
  // school of its own card.
  Queue(std::make_shared<DealDamageCommand>(DamageSource::Artifact, e.Combo, IdOf(e.Source), TargetID, back, false,
                                            Card().get(), true, false, false));
}

// ---- FireEmbrace ----

void StatusEffect_FireEmbrace::OnBegin() { Listen(&StatusEffect_FireEmbrace::OnCardPlayed); }

void StatusEffect_FireEmbrace::OnCardPlayed(void*, EventCardPlayed& e) {
  // The played card's asset is read below for its shapes, so a play without card or asset is left
  // out here.
  if (Ended() || !IsBearer(e.Caster) || !IsOtherSide(e.Target) || !e.Card || !e.Card->CardAsset) return;
  // The shapes can be resolved to characters only through the board, so without one nothing is
  // granted.
  if (!BoardManager::instance) return;
  const CardAsset& a = *e.Card->CardAsset;
  // Looks for a shape in all three target fields of the asset and answers yes or no, which is why
  // a shape named twice is not added twice.
  auto names = [&a](AffectedTargets shape) {
    return a.affectedTargets == shape || a.affectedTargets_Second == shape || a.affectedTargets_Third == shape;
  };
  // Each shape counts once however many slots name it; different shapes add up.
  const int id = IdOf(e.Target);
  int count = 0;
  if (names(AffectedTargets::AOE)) count += LivingIn(BoardManager::instance->GetAOETargets(id, false));
  if (names(AffectedTargets::InALine)) count += LivingIn(BoardManager::instance->GetInALineTargets(id));
  if (names(AffectedTargets::InARow)) count += LivingIn(BoardManager::instance->GetInARowTargets(id));
  // An AOE card with three living characters in its area gives 3 and grants power; with one living
  // and two dead the count is 1 and nothing follows. The power uses the enchantment's card, not
  // the card played.
  if (count >= 2) Queue(std::make_shared<ApplyPowerCommand>(TargetID, TargetID, Amount(), 1, Card().get(), true));
}

// ---- Firestarter ----

void StatusEffect_Enchant_Firestarter::OnBegin() { Listen(&StatusEffect_Enchant_Firestarter::OnHit); }

void StatusEffect_Enchant_Firestarter::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  std::shared_ptr<CardLogic> card = Card();
  const int hitter = IdOf(e.Source);
  // Both burns name the hitter as applier, even the one on the hitter itself. With Amount 6 the
  // host gets 6 and the hitter 3; an odd Amount such as 5 hands 2.5 to Round.
  Queue(std::make_shared<ApplyBurnCommand>(TargetID, hitter, Amount(), 1, card.get(), true));
  Queue(std::make_shared<ApplyBurnCommand>(hitter, hitter, Round(static_cast<float>(Amount()) * 0.5f), 1, card.get(),
                                           true));
}

// ---- ForceOfNature ----

void StatusEffect_Enchant_ForceOfNature::OnBegin() { Listen(&StatusEffect_Enchant_ForceOfNature::OnShieldChanged); }

void StatusEffect_Enchant_ForceOfNature::OnShieldChanged(void*, EventShieldChanged& e) {
  // Reacts to the step from some protection to none: 5 to 0 passes, while 5 to 2, 0 to 0 and 0 to
  // 5 do not.
  if (Ended() || !IsBearer(e.Character) || e.Previous <= 0 || e.Current >= 1) return;
  Queue(std::make_shared<ApplyResilienceCommannd>(Target(), Target(), Amount(), 1, Card().get()));
}

// ---- ImposingStrength ----

void StatusEffect_Enchant_ImposingStrength::OnBegin() { Listen(&StatusEffect_Enchant_ImposingStrength::OnHit); }

void StatusEffect_Enchant_ImposingStrength::OnHit(void*, EventOnHit& e) {
  // The cast to HeroVisual yields null for a minion, so hits on enemy minions bring no thorns.
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target) || !CharacterAs<HeroVisual>(e.Target)) return;
  Queue(std::make_shared<ApplyThornsCommand>(TargetID, TargetID, Amount(), 1, Card().get(), true));
  PopOwnIcon();
}

// ---- Indomitability ----

void StatusEffect_Indomitability::OnBegin() {
  Listen(&StatusEffect_Indomitability::OnTurnStarted);
  Listen(&StatusEffect_Indomitability::OnDamage);
}

// Arms the flag again for the new turn. BearerHero() is null when no hero bears the enchantment,
// and Effects() is tested before use as well. Setting a flag that is still unspent does not stack
// it.
void StatusEffect_Indomitability::OnTurnStarted(void*, EventTurnStarted& e) {
  HeroVisual* hero = BearerHero();
  if (!Ended() && hero && hero->Effects() && IsBearersSide(e.Player)) hero->Effects()->Set(HeroEffects::Indomitability);
}

// Does no halving itself; it takes the flag away once damage to the bearer has been reported.
// Neither the side of the source nor e.Health is looked at, so damage from an ally, or damage that
// took no health, uses the flag up too.
void StatusEffect_Indomitability::OnDamage(void*, EventDamage& e) {
  HeroVisual* hero = BearerHero();
  if (!Ended() && hero && hero->Effects() && IsBearer(e.Target)) hero->Effects()->Unset(HeroEffects::Indomitability);
}

// ---- LightOfDawn ----

void StatusEffect_LightOfDawn::OnBegin() { Listen(&StatusEffect_LightOfDawn::OnHit); }

void StatusEffect_LightOfDawn::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source) || !e.Card || !e.Card->CardAsset) return;
  // The school comes from the card that hit, so hits of other schools return here and leave the
  // mark standing.
  if (e.Card->CardAsset->comboType != ComboType::Light) return;
  const int attacker = IdOf(e.Source);
  // The attacker is both receiver and applier, so the bearer gains nothing for itself from this
  // mark.
  Queue(std::make_shared<ApplyImmuneCommand>(attacker, attacker, Amount(), 1, 1, Card().get()));
  // With the mark ended, a second Light hit stops at the Ended() test and grants no further
  // Immune.
  End();
}

// ---- MantraOfConduction ----

void StatusEffect_Enchant_MantraOfConduction::OnBegin() { Listen(&StatusEffect_Enchant_MantraOfConduction::OnHit); }

void StatusEffect_Enchant_MantraOfConduction::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target)) return;
  // The id of the character hit goes first and the host's second, as in the other commands here
  // that put a status on an enemy.
  Queue(std::make_shared<ApplyShockCommand>(IdOf(e.Target), TargetID, Amount(), 1, Card().get(), true));
}

// ---- Meltdown ----

void StatusEffect_Enchant_Meltdown::OnBegin() { Listen(&StatusEffect_Enchant_Meltdown::OnCardplayed); }

void StatusEffect_Enchant_Meltdown::OnCardplayed(void*, EventCardPlayed& e) {
  if (Ended() || !IsBearer(e.Caster) || !e.Target || !IsOtherSide(e.Target)) return;
  try {
    // A target that is not burning is the ordinary case and returns quietly, without a log line.
    if (!BaseStatusEffect::HasEffect(EffectID::Burn, IdOf(e.Target))) return;
    StatusEffect_Burn* burn = LiveOn<StatusEffect_Burn>(e.Target);
    // HasEffect works by id and LiveOn by character, so the first may succeed while the second
    // finds no object. The throw sends that case to the log below instead of dereferencing null.
    if (!burn) throw std::runtime_error("no burn status on the target");
    // Called directly and not queued, so the burn strikes while the card-played event is still
    // being handled.
    burn->BurnDamage();
  } catch (const std::exception& ex) {
    // Exceptions derived from std::exception end here, those from BurnDamage included, so they do
    // not travel on into the code that raised the event.
    GameLog::Normal(std::string("Target doesn't have Burn: ") + ex.what());
  }
}

// ---- MoltenSkin ----

void StatusEffect_Enchant_MoltenSkin::OnBegin() { Listen(&StatusEffect_Enchant_MoltenSkin::OnHit); }

void StatusEffect_Enchant_MoltenSkin::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  // The host is the applier here, whereas Firestarter names the hitter for its burns.
  Queue(std::make_shared<ApplyBurnCommand>(IdOf(e.Source), TargetID, Amount(), 1, Card().get(), true));
}

// ---- PoisonCoating and PoisonousSkin: the poison carries the hitting card ----

void StatusEffect_Enchant_PoisonCoating::OnBegin() { Listen(&StatusEffect_Enchant_PoisonCoating::OnHit); }

void StatusEffect_Enchant_PoisonCoating::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target) || !e.Card || !e.Card->CardAsset) return;
  // Arrow is a property of the hitting card's asset, hence the card checks above; a hit without a
  // card brings no poison.
  if (!e.Card->CardAsset->Arrow) return;
  Queue(std::make_shared<ApplyPoisonCommand>(IdOf(e.Target), TargetID, Amount(), 1, e.Card, false));
}

void StatusEffect_Enchant_PoisonousSkin::OnBegin() { Listen(&StatusEffect_Enchant_PoisonousSkin::OnHit); }

void StatusEffect_Enchant_PoisonousSkin::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  // The card is passed on as the event gives it, with no test, because nothing here reads it; a
  // hit without a card is answered as well.
  Queue(std::make_shared<ApplyPoisonCommand>(IdOf(e.Source), TargetID, Amount(), 1, e.Card, false));
}

// ---- Retribution ----

void StatusEffect_Retribution::OnBegin() { Listen(&StatusEffect_Retribution::OnCardPlayed); }

void StatusEffect_Retribution::OnCardPlayed(void*, EventCardPlayed& e) {
  // The guards cover what is dereferenced below. The side of the caster is not tested, so an
  // ally's Arcana card triggers the mark too.
  if (Ended() || !IsBearer(e.Target) || !e.Caster || !e.Card || !e.Card->CardAsset) return;
  if (e.Card->CardAsset->comboType != ComboType::Arcana) return;
  // Runs at once and on the caster, whose own id is also passed along; End() follows, so one mark
  // heals once.
  e.Caster->Heal(HealType::Direct, Amount(), IdOf(e.Caster), true);
  End();
}

// ---- Riposte ----

void StatusEffect_Enchant_Riposte::OnBegin() { Listen(&StatusEffect_Enchant_Riposte::OnHit); }

void StatusEffect_Enchant_Riposte::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  // One local copy serves both the school lookup and the raw pointer, and keeps the card alive
  // until the command is built.
  std::shared_ptr<CardLogic> card = Card();
  Queue(std::make_shared<DealDamageCommand>(DamageSource::Direct, SchoolOf(card), IdOf(e.Source), TargetID, Amount(),
                                            false, card.get(), true, false, false));
}

// ---- SerratedSpine ----

void StatusEffect_Enchant_SerratedSpine::OnBegin() {
  Listen(&StatusEffect_Enchant_SerratedSpine::OnHit);
  Listen(&StatusEffect_Enchant_SerratedSpine::OnTurnStarted);
}

void StatusEffect_Enchant_SerratedSpine::OnHit(void*, EventOnHit& e) {
  // The flag is tested along with the guards, so later hits in the same span queue nothing, even
  // from a different enemy.
  if (Ended() || _usedThisTurn || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  Queue(std::make_shared<ApplyVulnerableCommand>(IdOf(e.Source), TargetID, Amount(), 1, Card().get(), false));
  _usedThisTurn = true;
}

// Turn starts of the other side leave the flag set, so the spine is ready again only when the
// bearer's own side begins a turn.
void StatusEffect_Enchant_SerratedSpine::OnTurnStarted(void*, EventTurnStarted& e) {
  if (IsBearersSide(e.Player)) _usedThisTurn = false;
}

// ---- SharpenedBlade, VirulentSkin, EnchantWeapon ----

void StatusEffect_SharpenedBlade::OnBegin() { Listen(&StatusEffect_SharpenedBlade::OnHit); }

void StatusEffect_SharpenedBlade::OnHit(void*, EventOnHit& e) {
  // Here the bearer must be the source and the enemy the target; VirulentSkin below tests the
  // reverse.
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target)) return;
  Queue(std::make_shared<ApplyVulnerableCommand>(IdOf(e.Target), TargetID, Amount(), 1, Card().get(), true));
}

void StatusEffect_Enchant_VirulentSkin::OnBegin() { Listen(&StatusEffect_Enchant_VirulentSkin::OnHit); }

void StatusEffect_Enchant_VirulentSkin::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  Queue(std::make_shared<ApplyHexCommand>(IdOf(e.Source), TargetID, Amount(), 1, Card().get(), true));
}

void StatusEffect_EnchantWeapon::OnBegin() { Listen(&StatusEffect_EnchantWeapon::OnHit); }

void StatusEffect_EnchantWeapon::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target)) return;
  Queue(std::make_shared<ApplyBurnCommand>(IdOf(e.Target), TargetID, Amount(), 1, Card().get(), true));
  // Reached only after a burn was queued, so hits that fail the guards do not pop the icon.
  PopOwnIcon();
}

// ---- TemplarsSeal ----

void StatusEffect_Enchant_TemplarsSeal::OnBegin() {
  Listen(&StatusEffect_Enchant_TemplarsSeal::OnHeroDied);
  Listen(&StatusEffect_Enchant_TemplarsSeal::OnMinionDied);
}

void StatusEffect_Enchant_TemplarsSeal::OnHeroDied(void*, EventHeroDied& e) {
  // Hero deaths carry the killer as a character, so IsBearer can compare it; minion deaths carry
  // an id and need the comparison below.
  if (!Ended() && IsBearer(e.KilledBy) && IsOtherSide(e.HeroKilled)) ActivateEffect();
}

void StatusEffect_Enchant_TemplarsSeal::OnMinionDied(void*, EventSummonDied& e) {
  // TargetID must be non-zero, or a death with killer id 0 would count as a kill by an enchantment
  // whose target id is 0.
  if (!Ended() && e.KilledByID == TargetID && TargetID != 0 && IsOtherSide(e.SummonKilled)) ActivateEffect();
}

// Shared by both death handlers and free of checks of its own, so callers must first settle that
// the seal is live and the kill was the bearer's.
void StatusEffect_Enchant_TemplarsSeal::ActivateEffect() {
  std::shared_ptr<CardLogic> card = Card();
  // Health is tested per member when the kill is handled, so a bearer that has itself dropped to 0
  // gets no shield while living neighbours still do.
  for (ICharacter* c : RowGroup(TargetID))
    if (c->Health() >= 1)
      Queue(std::make_shared<ApplyShieldCommand>(SchoolOf(card), c, Target(), Amount(), card.get(), false));
}
