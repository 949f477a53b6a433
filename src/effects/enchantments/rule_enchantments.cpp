/*
 * Puts the working parts behind enchantments that bend a rule: OnBegin either changes the host at
 * once or subscribes handlers through Listen, and OnEnd takes back a change that would otherwise
 * outlast the status. Handlers leave early when the enchantment has ended or the event is not
 * theirs, then act in one of two ways. Some change the host, its piles or a live status directly,
 * and others put a command on the queue with the host as both source and target. Types whose whole
 * effect is a hero flag have no code here, because EnchantTrait names the flag for them.
 */
#include "effects/enchantments/rule_enchantments.h"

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

namespace {

bool IsEffect(const BaseStatusEffect* status, EffectID id) { return status && status->Effect() == id; }

// The card logic of a hand card object (through its id holder); null when it cannot be read.
std::shared_ptr<CardLogic> HandCardLogic(engine::GameObject* go) {
  IDHolder* holder = go ? go->GetComponent<IDHolder>() : nullptr;
  return holder ? CardLogic::Get(holder->UniqueID()) : nullptr;
}

}  // namespace

// ---- Balestra ----

namespace {

// Returns null unless the hero holds the StanceStrike flag and a live strike stance is found, so
// callers need only the one null test.
StatusEffect_Stance_Strike* StrikeStanceOf(HeroVisual* hero) {
  if (!hero || !hero->Effects() || !hero->Effects()->Has(HeroEffects::StanceStrike)) return nullptr;
  return LiveOn<StatusEffect_Stance_Strike>(hero);
}

}  // namespace

void StatusEffect_Balestra::OnBegin() {
  // Only a stance that already stands when Balestra begins is boosted by this call; without one,
  // nothing happens.
  if (StatusEffect_Stance_Strike* stance = StrikeStanceOf(BearerHero())) stance->BoostDamage();
}

void StatusEffect_Balestra::OnEnd() {
  // The stance is looked up afresh instead of being remembered from OnBegin, so one that ended in
  // the meantime is never reached through an old pointer.
  if (StatusEffect_Stance_Strike* stance = StrikeStanceOf(BearerHero())) stance->RemoveBoostedDamage();
}

// ---- Cripple ----

void StatusEffect_Enchant_Cripple::OnBegin() {
  HeroVisual* hero = BearerHero();
  // A boss or a minion leaves _taken at 0, and OnEnd reads that as nothing to give back.
  if (!hero || (hero->heroAsset && hero->heroAsset->IsBoss)) return;
  // The clamp keeps the share between 0 and 1: an amount over 100 cannot take more than the hero
  // has, and a negative one cannot turn the loss into a gain.
  const float share = std::clamp(static_cast<float>(Amount()) * 0.01f, 0.0f, 1.0f);
  // With 200 health and an amount of 25, the share is 0.25, so _taken is 50 and _kept is 0.75.
  _taken = Round(share * static_cast<float>(hero->Health()));
  _kept = 1.0f - share;
  hero->ChangeHealth(-_taken);
}

void StatusEffect_Enchant_Cripple::OnEnd() {
  // The cripple gives back what it took: the health left is divided by the share the hero kept
  // (40 left of a 50 per cent cripple gives 80), never more than it took, so a small cripple never
  // heals the hero beyond where it stood and a hero worn down meanwhile gets back in proportion.
  HeroVisual* hero = BearerHero();
  // A hero at 0 health gets nothing back, so the end of a cripple does not bring it back up.
  if (!hero || _taken <= 0 || hero->Health() <= 0) return;
  const int health = hero->Health();
  // A full cripple keeps a share of 0, which cannot be a divisor; the amount taken is then added
  // back whole.
  const int restored = _kept > 0.0f ? Round(static_cast<float>(health) / _kept) : health + _taken;
  // After 50 of 200 was taken, a hero worn down to 90 gets 90 / 0.75 = 120, below the cap of 140.
  // One healed up to 180 would reach 240 and is held to 230.
  hero->SetHealth(std::min(restored, health + _taken));
  _taken = 0;
}

// ---- Crittermorph ----

void StatusEffect_Enchant_Crittermorph::OnBegin() {
  HeroVisual* hero = BearerHero();
  if (!hero) return;
  std::shared_ptr<CardLogic> card = Card();
  // The stun and the Vulnerable are queued as statuses of their own, while the critter flag is set
  // at once. OnEnd clears only that flag and leaves the two statuses to their own durations.
  Queue(std::make_shared<ApplyStunCommand>(TargetID, TargetID, 1, 1, card.get()));
  Queue(std::make_shared<ApplyVulnerableCommand>(TargetID, TargetID, Amount(), 1, card.get(), false));
  hero->SetCrittermorph(true);
}

void StatusEffect_Enchant_Crittermorph::OnEnd() {
  if (HeroVisual* hero = BearerHero()) hero->SetCrittermorph(false);
}

// ---- DeathsDoor ----

void StatusEffect_Enchant_DeathsDoor::OnBegin() {
  HeroVisual* hero = BearerHero();
  if (!hero) return;
  // Health must be set before the flag is held: once DeathsDoor holds health at 1, setting it to
  // Amount would no longer take.
  hero->SetHealth(Amount());
  HoldHeroFlag(HeroEffects::DeathsDoor);
}

// ---- ImpenetrableBastion ----

void StatusEffect_ImpenetrableBastion::OnBegin() {
  Listen(&StatusEffect_ImpenetrableBastion::OnStatusEffectAdded);
  Listen(&StatusEffect_ImpenetrableBastion::OnStatusEffectUpdated);
}

void StatusEffect_ImpenetrableBastion::OnStatusEffectAdded(void*, EventStatusEffectAdded& e) {
  // Both caster and target must be the host, so Immune given by an ally is not doubled.
  if (Ended() || !IsBearer(e.Caster) || !IsBearer(e.Target) || !IsEffect(e.Effect, EffectID::Immune) || e.Amount < 1)
    return;
  // The event's status serves only to identify the kind; the amount is changed on the host's live
  // Immune. A first gain of 3 finds 3 there and makes it 6.
  if (StatusEffect_Immune* immune = LiveOn<StatusEffect_Immune>(Target()))
    immune->SetAmount(immune->Amount() + e.Amount);
}

void StatusEffect_ImpenetrableBastion::OnStatusEffectUpdated(void*, EventStatusEffectUpdated& e) {
  if (Ended() || !IsBearer(e.Caster) || !IsBearer(e.Target) || !IsEffect(e.Effect, EffectID::Immune)) return;
  StatusEffect_Immune* immune = LiveOn<StatusEffect_Immune>(Target());
  if (!immune) return;
  const int now = immune->Amount();
  // Only the rise is doubled, not the whole stack: going from 2 to 5 is a rise of 3 and ends at 8.
  // A fall, such as stacks being used up, is left as it is.
  if (now > e.PrevAmount) immune->SetAmount(now + (now - e.PrevAmount));
}

// ---- JuggernautAura ----

void StatusEffect_Enchant_JuggernautAura::OnBegin() { ReductionPercent = static_cast<float>(Amount()) * 0.01f; }

// ---- LuminousAegis ----

void StatusEffect_LuminousAegis::OnBegin() { Listen(&StatusEffect_LuminousAegis::OnEffectsRemoved); }

void StatusEffect_LuminousAegis::OnEffectsRemoved(void*, EventStatusEffectStacksRemoved& e) {
  if (Ended() || !IsEffect(e.Effect, EffectID::Immune)) return;
  // There is no bearer test, so Immune lost by either side counts. Three stacks removed with an
  // amount of 4 heal the host by 12, directly and not through the queue.
  if (ICharacter* host = Target()) host->Heal(HealType::Artifact, e.Amount * Amount(), CasterID, true);
}

// ---- MagicBullets ----

void StatusEffect_Enchant_MagicBullets::OnBegin() { Listen(&StatusEffect_Enchant_MagicBullets::OnAbilityEnded); }

void StatusEffect_Enchant_MagicBullets::OnAbilityEnded(void*, EventAbilityEnded& e) {
  HeroVisual* hero = BearerHero();
  if (Ended() || !hero || !hero->heroDeck || !IsBearer(e.Caster) || !e.Card || !e.Card->CardAsset) return;
  if (!e.Card->CardAsset->Bullet) return;
  // The bullet moves from the discard pile to the bottom of the draw pile; a bullet that is no
  // longer in the discard pile is not copied into the draw pile.
  HeroDeck* deck = hero->heroDeck;
  // The size before and after tells whether the removal found the bullet: a drop from 5 to 4 sends
  // it to the draw pile, while an unchanged 5 adds nothing.
  const int discarded = deck->DiscardPileSize();
  deck->DiscardPile_Remove(e.Card->CardAsset);
  if (deck->DiscardPileSize() < discarded) deck->DrawPile_Add(e.Card->CardAsset);
}

// ---- MantraOfSerenity ----

void StatusEffect_Enchant_MantraOfSerenity::OnBegin() {
  Listen(&StatusEffect_Enchant_MantraOfSerenity::OnSEAdded);
  Listen(&StatusEffect_Enchant_MantraOfSerenity::OnSEUpdated);
}

// Covers the Chi status first appearing, where the whole amount is new; OnSEUpdated covers later
// growth. Neither asks who gave the Chi.
void StatusEffect_Enchant_MantraOfSerenity::OnSEAdded(void*, EventStatusEffectAdded& e) {
  if (!Ended() && IsBearer(e.Target) && IsEffect(e.Effect, EffectID::Chi)) Shield(e.Amount);
}

void StatusEffect_Enchant_MantraOfSerenity::OnSEUpdated(void*, EventStatusEffectUpdated& e) {
  if (Ended() || !IsBearer(e.Target) || !IsEffect(e.Effect, EffectID::Chi)) return;
  // Chi going from 2 to 5 is a rise of 3, which with an amount of 4 gives 12 shield. Spending Chi
  // makes the rise negative and gives none.
  const int rise = e.CurrentAmount - e.PrevAmount;
  if (rise >= 1) Shield(rise);
}

void StatusEffect_Enchant_MantraOfSerenity::Shield(int chiGained) {
  Queue(std::make_shared<ApplyShieldCommand>(ComboType::None, Target(), Target(), chiGained * Amount(), Card().get(),
                                             true));
}

// ---- Pyromania ----

void StatusEffect_Pyromania::OnBegin() { Listen(&StatusEffect_Pyromania::OnBurned); }

void StatusEffect_Pyromania::OnBurned(void*, EventBurned& e) {
  if (Ended() || !IsBearer(e.Caster) || !IsBearer(e.Target)) return;
  // A burn of 3 with an amount of 2 gives 6 shield; a product of 0 or less queues no command.
  const int shield = Amount() * e.Amount;
  if (shield <= 0) return;
  Queue(std::make_shared<ApplyShieldCommand>(ComboType::None, Target(), Target(), shield, Card().get(), true));
}

// ---- Rampage ----

void StatusEffect_Enchant_Rampage::OnBegin() {
  // The subscriptions come before the hand test, so a host without a hand visual still pays health
  // for its abilities and still gets later cards at cost 0.
  Listen(&StatusEffect_Enchant_Rampage::OnAbilityEnd);
  Listen(&StatusEffect_Enchant_Rampage::OnCardAdded);
  HeroVisual* hero = BearerHero();
  if (!hero || !hero->handVis) return;
  // This pass reaches only the cards held now; those drawn later are set to 0 by OnCardAdded.
  for (engine::GameObject* go : hero->handVis->CardsInHand) {
    if (std::shared_ptr<CardLogic> card = HandCardLogic(go)) card->SetCurrentAPCost(0);
    else engine::Debug::Log("Can't get a card in hand from Rampage");
  }
}

void StatusEffect_Enchant_Rampage::OnEnd() {
  // Only the cards in the hand now go back, and to their printed cost.
  HeroVisual* hero = BearerHero();
  if (!hero || !hero->handVis) return;
  for (engine::GameObject* go : hero->handVis->CardsInHand) {
    if (std::shared_ptr<CardLogic> card = HandCardLogic(go)) card->ResetAPCost();
    else engine::Debug::Log("Can't get a card in hand from Rampage");
  }
}

void StatusEffect_Enchant_Rampage::OnCardAdded(void*, EventCardAddedToHand& e) {
  // The bearer is tested for null first, since otherwise an event without a hero would match an
  // enchantment without one.
  if (!Ended() && BearerHero() && e.Hero == BearerHero() && e.Card) e.Card->SetCurrentAPCost(0);
}

void StatusEffect_Enchant_Rampage::OnAbilityEnd(void*, EventAbilityEnded& e) {
  if (Ended() || !IsBearer(e.Caster)) return;
  // The loss is charged for each ability, whatever its card would have cost: four abilities with
  // an amount of 3 cost 12 health.
  Queue(std::make_shared<LoseHealthCommand>(Target(), Target(), Amount(), Card().get()));
}

// ---- Repentance ----

void StatusEffect_Enchant_Repentance::OnBegin() { Multiplier = Amount(); }
