/*
 * Turns match events into answers for one enchanted character. OnBegin subscribes handlers through
 * Listen; a handler that answers first checks that the enchantment has not ended and that the
 * event concerns its bearer or the bearer's side, then as a rule queues a command sized by
 * Amount(). Retribution departs from this by healing directly and ending itself. Little is kept
 * between events: SerratedSpine has a flag for the current turn, and ToxicCloud holds the draw it
 * took until OnEnd returns it.
 */
#include "effects/enchantments/enchantments_r_to_w.h"

#include <memory>

#include "battle/card_logic.h"
#include "battle/minion.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "commands/burn_commands.h"
#include "effects/enchantments/enchant_support.h"
#include "effects/statuses/hex_effects.h"
#include "commands/hot_command.h"
#include "commands/shield_command.h"
#include "effects/statuses/spirit_faith.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"

using applier_common::Queue;
using enchant_support::RowGroup;

namespace {

// A missing card, or a card without an asset, counts as ComboType::None, so callers need no check
// of their own.
ComboType SchoolOf(const std::shared_ptr<CardLogic>& card) {
  return card && card->CardAsset ? card->CardAsset->comboType : ComboType::None;
}

}  // namespace

// ---- Retribution ----

void StatusEffect_Retribution::OnBegin() { Listen(&StatusEffect_Retribution::OnCardPlayed); }

void StatusEffect_Retribution::OnCardPlayed(void*, EventCardPlayed& e) {
  // Caster, card and asset are dereferenced below, so a play lacking one of them is ignored and
  // leaves the mark in place.
  if (Ended() || !IsBearer(e.Target) || !e.Caster || !e.Card || !e.Card->CardAsset) return;
  if (e.Card->CardAsset->comboType != ComboType::Arcana) return;
  e.Caster->Heal(HealType::Direct, Amount(), IdOf(e.Caster), true);
  // A second Arcana card finds Ended() true and heals nobody; cards of other schools returned
  // earlier and did not use the mark up.
  End();
}

// ---- Riposte ----

void StatusEffect_Enchant_Riposte::OnBegin() { Listen(&StatusEffect_Enchant_Riposte::OnHit); }

void StatusEffect_Enchant_Riposte::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  // The local shared_ptr keeps the card alive while its raw pointer is handed to the command.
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
  if (Ended() || _usedThisTurn || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  Queue(std::make_shared<ApplyVulnerableCommand>(IdOf(e.Source), TargetID, Amount(), 1, Card().get(), false));
  // Set as soon as the answer is queued: with Amount 2, three enemy hits in a row give one
  // Vulnerable of 2, to the first hitter.
  _usedThisTurn = true;
}

// Needs no Ended() check, since clearing the flag has no effect by itself and OnHit tests for the
// end.
void StatusEffect_Enchant_SerratedSpine::OnTurnStarted(void*, EventTurnStarted& e) {
  if (IsBearersSide(e.Player)) _usedThisTurn = false;
}

// ---- SharpenedBlade, VirulentSkin, EnchantWeapon ----

void StatusEffect_SharpenedBlade::OnBegin() { Listen(&StatusEffect_SharpenedBlade::OnHit); }

void StatusEffect_SharpenedBlade::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target)) return;
  // The receiver's id comes first and the applier's second; swapped, the bearer would be the one
  // made Vulnerable.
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
  PopOwnIcon();
}

// ---- SpiritualHalo ----

void StatusEffect_Enchant_SpiritualHalo::OnBegin() { Listen(&StatusEffect_Enchant_SpiritualHalo::OnTurnStart); }

// Waits for the enchant trigger event, not for EventTurnStarted as Survivalist and ToxicCloud do.
void StatusEffect_Enchant_SpiritualHalo::OnTurnStart(void*, EventEnchantEffectTrigger& e) {
  if (!Ended() && IsBearersSide(e.Player)) TriggerEffect();
}

// Checks neither Ended() nor whose turn it is; OnTurnStart does both, so another caller has to do
// the same.
void StatusEffect_Enchant_SpiritualHalo::TriggerEffect() {
  // The halo lights the row of the hero that cast it, not the bearer's.
  std::shared_ptr<CardLogic> card = Card();
  for (ICharacter* c : RowGroup(CasterID))
    Queue(std::make_shared<ApplySpiritCommand>(c, Target(), Amount(), 1, card.get()));
}

// ---- Survivalist ----

void StatusEffect_Enchant_Survivalist::OnBegin() { Listen(&StatusEffect_Enchant_Survivalist::OnTurnStart); }

void StatusEffect_Enchant_Survivalist::OnTurnStart(void*, EventTurnStarted& e) {
  ICharacter* bearer = Target();
  // The bearer is tested before Health() is read. The limit is inclusive: 7 health regenerates, 8
  // does not.
  if (Ended() || !bearer || !IsBearersSide(e.Player) || bearer->Health() > LOW_HEALTH) return;
  Queue(std::make_shared<ApplyHOTCommand>(TargetID, TargetID, Amount(), 1, Card().get(), false));
}

// ---- ToxicCloud ----

void StatusEffect_ToxicCloud::OnBegin() {
  Listen(&StatusEffect_ToxicCloud::OnTurnStart);
  _draw.Take(BearerHero());
}

// Pairs with Take in OnBegin; without it the hero's draw would stay reduced after the cloud is
// gone.
void StatusEffect_ToxicCloud::OnEnd() { _draw.GiveBack(BearerHero()); }

void StatusEffect_ToxicCloud::OnTurnStart(void*, EventTurnStarted& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  // The bearer is the victim here, so the enchantment's caster, not the bearer, is named as the
  // applier, and no card goes along.
  Queue(std::make_shared<ApplyPoisonCommand>(TargetID, CasterID, Amount(), 0, nullptr, true));
}

// ---- TemplarsSeal ----

void StatusEffect_Enchant_TemplarsSeal::OnBegin() {
  Listen(&StatusEffect_Enchant_TemplarsSeal::OnHeroDied);
  Listen(&StatusEffect_Enchant_TemplarsSeal::OnMinionDied);
}

void StatusEffect_Enchant_TemplarsSeal::OnHeroDied(void*, EventHeroDied& e) {
  if (!Ended() && IsBearer(e.KilledBy) && IsOtherSide(e.HeroKilled)) ActivateEffect();
}

void StatusEffect_Enchant_TemplarsSeal::OnMinionDied(void*, EventSummonDied& e) {
  // This event gives the killer as an id, not a character. The test against 0 keeps a death with
  // killer id 0 from matching an unset TargetID.
  if (!Ended() && e.KilledByID == TargetID && TargetID != 0 && IsOtherSide(e.SummonKilled)) ActivateEffect();
}

void StatusEffect_Enchant_TemplarsSeal::ActivateEffect() {
  std::shared_ptr<CardLogic> card = Card();
  // The row is read at the moment of the kill, and the health test skips the fallen: with members
  // at 4, 0 and 9 health, two shields are queued.
  for (ICharacter* c : RowGroup(TargetID))
    if (c->Health() >= 1)
      Queue(std::make_shared<ApplyShieldCommand>(SchoolOf(card), c, Target(), Amount(), card.get(), false));
}
