/*
 * Turns match events into the effects of lasting enchantments. OnBegin either subscribes handlers
 * through Listen or, for the two that only hold a number, copies Amount into a public field. A
 * handler tests Ended() and whether the event concerns its host, then usually queues commands, so
 * the outcome arrives through the command queue. Immune doubling, Luminous Aegis, Magic Bullets,
 * Meltdown and Rampage's card costs act directly on the live object instead. The auras put their
 * work in a public trigger method that loops over the host's row group and makes no Ended() or
 * side test of its own.
 */
#include "effects/enchantments/enchantments_h_to_r.h"

#include <exception>
#include <memory>
#include <string>

#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "commands/burn_commands.h"
#include "effects/statuses/devotion_corrupted.h"
#include "effects/enchantments/enchant_support.h"
#include "commands/lose_health_command.h"
#include "commands/shield_command.h"
#include "commands/shock_command.h"
#include "engine/core/application.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "status/defensive_status_effects.h"
#include "status/over_time_status_effects.h"

using enchant_support::LiveOn;
using applier_common::Queue;
using enchant_support::RowGroup;

namespace {

// A null status simply counts as no match, so handlers can pass an event's effect without testing
// it first.
bool IsEffect(const BaseStatusEffect* status, EffectID id) { return status && status->Effect() == id; }

// The card logic of a hand card object (through its id holder); null when it cannot be read.
std::shared_ptr<CardLogic> HandCardLogic(engine::GameObject* go) {
  // A null object and an object without an IDHolder both come out as null here, so callers need
  // just one test.
  IDHolder* holder = go ? go->GetComponent<IDHolder>() : nullptr;
  return holder ? CardLogic::Get(holder->UniqueID()) : nullptr;
}

}  // namespace

// ---- HolyAura ----

void StatusEffect_Enchant_HolyAura::OnBegin() { Listen(&StatusEffect_Enchant_HolyAura::OnEnchantTrigger); }

// The side test matters because the event is raised for a Player, and without it the aura would
// also heal on the enemy's enchant step.
void StatusEffect_Enchant_HolyAura::OnEnchantTrigger(void*, EventEnchantEffectTrigger& e) {
  if (!Ended() && IsBearersSide(e.Player)) TriggerHeal();
}

// Queues one heal per character in the row group. The card is fetched once into a local
// shared_ptr, which keeps the raw pointer given to each command valid throughout the loop.
void StatusEffect_Enchant_HolyAura::TriggerHeal() {
  std::shared_ptr<CardLogic> card = Card();
  for (ICharacter* c : RowGroup(TargetID))
    Queue(std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, IdOf(c), TargetID, Amount(), true,
                                        card.get(), true));
}

// ---- ImpenetrableBastion ----

void StatusEffect_ImpenetrableBastion::OnBegin() {
  // Two events are needed: one reports Immune that is new on the host, the other reports a change
  // to Immune already there.
  Listen(&StatusEffect_ImpenetrableBastion::OnStatusEffectAdded);
  Listen(&StatusEffect_ImpenetrableBastion::OnStatusEffectUpdated);
}

// For new Immune the whole amount is a gain, so it is added once more to the live status: a gain
// of 2 on a live amount of 2 becomes 4.
void StatusEffect_ImpenetrableBastion::OnStatusEffectAdded(void*, EventStatusEffectAdded& e) {
  // Caster and target must both be the host, so Immune given by an ally, or given by the host to
  // somebody else, is not doubled.
  if (Ended() || !IsBearer(e.Caster) || !IsBearer(e.Target) || !IsEffect(e.Effect, EffectID::Immune) || e.Amount < 1)
    return;
  if (StatusEffect_Immune* immune = LiveOn<StatusEffect_Immune>(Target())) immune->SetAmount(immune->Amount() + e.Amount);
}

void StatusEffect_ImpenetrableBastion::OnStatusEffectUpdated(void*, EventStatusEffectUpdated& e) {
  if (Ended() || !IsBearer(e.Caster) || !IsBearer(e.Target) || !IsEffect(e.Effect, EffectID::Immune)) return;
  StatusEffect_Immune* immune = LiveOn<StatusEffect_Immune>(Target());
  if (!immune) return;
  const int now = immune->Amount();
  // Only the rise is doubled, not the whole stack: from 3 to 5 the rise is 2, so the amount is set
  // to 7. A fall or an unchanged amount is left alone, otherwise losing stacks would be altered
  // too.
  if (now > e.PrevAmount) immune->SetAmount(now + (now - e.PrevAmount));
}

// ---- ImposingStrength ----

void StatusEffect_Enchant_ImposingStrength::OnBegin() { Listen(&StatusEffect_Enchant_ImposingStrength::OnHit); }

void StatusEffect_Enchant_ImposingStrength::OnHit(void*, EventOnHit& e) {
  // The cast to HeroVisual is what leaves minions out; hitting an enemy minion gives no thorns.
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target) || !CharacterAs<HeroVisual>(e.Target)) return;
  Queue(std::make_shared<ApplyThornsCommand>(TargetID, TargetID, Amount(), 1, Card().get(), true));
  // Reached only after a hit that passed every test above, so the icon does not pop for ignored
  // hits.
  PopOwnIcon();
}

// ---- Indomitability ----

void StatusEffect_Indomitability::OnBegin() {
  // These two handlers work as a pair on one hero flag: the turn start raises it and damage to the
  // host lowers it.
  Listen(&StatusEffect_Indomitability::OnTurnStarted);
  Listen(&StatusEffect_Indomitability::OnDamage);
}

// A host that is not a hero has no hero effects to set, so the null tests make this a no-op for
// it.
void StatusEffect_Indomitability::OnTurnStarted(void*, EventTurnStarted& e) {
  HeroVisual* hero = BearerHero();
  if (!Ended() && hero && hero->Effects() && IsBearersSide(e.Player)) hero->Effects()->Set(HeroEffects::Indomitability);
}

// Does not look at the size or source of the damage: whichever damage event names the host first
// uses up the flag until the next turn start of its side.
void StatusEffect_Indomitability::OnDamage(void*, EventDamage& e) {
  HeroVisual* hero = BearerHero();
  if (!Ended() && hero && hero->Effects() && IsBearer(e.Target)) hero->Effects()->Unset(HeroEffects::Indomitability);
}

// ---- InspiringAura ----

void StatusEffect_Enchant_InspiringAura::OnBegin() {
  // The subscription covers later turns only, so the direct call after it is what makes the first
  // grant; without it the row would wait for the side's next turn start.
  Listen(&StatusEffect_Enchant_InspiringAura::OnTurnStart);
  TriggerEffect();
}

void StatusEffect_Enchant_InspiringAura::OnTurnStart(void*, EventTurnStarted& e) {
  if (!Ended() && IsBearersSide(e.Player)) TriggerEffect();
}

// The row group is worked out anew on each call, so the power goes to whoever stands beside the
// host at that moment.
void StatusEffect_Enchant_InspiringAura::TriggerEffect() {
  std::shared_ptr<CardLogic> card = Card();
  for (ICharacter* c : RowGroup(TargetID))
    Queue(std::make_shared<ApplyPowerCommand>(IdOf(c), TargetID, Amount(), 1, card.get(), true));
}

// ---- JuggernautAura ----

void StatusEffect_Enchant_JuggernautAura::OnBegin() { ReductionPercent = static_cast<float>(Amount()) * 0.01f; }

// ---- LightOfDawn ----

void StatusEffect_LightOfDawn::OnBegin() { Listen(&StatusEffect_LightOfDawn::OnHit); }

void StatusEffect_LightOfDawn::OnHit(void*, EventOnHit& e) {
  // A hit without a card has no combo type to read, so it is ignored and the mark stays.
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source) || !e.Card || !e.Card->CardAsset) return;
  if (e.Card->CardAsset->comboType != ComboType::Light) return;
  const int attacker = IdOf(e.Source);
  // The attacker is passed as both target and source of the Immune; the host appears only through
  // the mark's card.
  Queue(std::make_shared<ApplyImmuneCommand>(attacker, attacker, Amount(), 1, 1, Card().get()));
  // Ending comes last, after Amount and Card have been read for the command. From here the Ended()
  // test turns away further hits, so the mark pays out once.
  End();
}

// ---- LuminousAegis ----

void StatusEffect_LuminousAegis::OnBegin() { Listen(&StatusEffect_LuminousAegis::OnEffectsRemoved); }

// There is deliberately no test of whose Immune was removed, so only the effect's id decides.
void StatusEffect_LuminousAegis::OnEffectsRemoved(void*, EventStatusEffectStacksRemoved& e) {
  if (Ended() || !IsEffect(e.Effect, EffectID::Immune)) return;
  // The heal is the product of stacks and Amount: 3 stacks removed with Amount 2 heal 6. It is
  // called directly on the host and credited to the enchantment's caster.
  if (ICharacter* host = Target()) host->Heal(HealType::Artifact, e.Amount * Amount(), CasterID, true);
}

// ---- MagicBullets ----

void StatusEffect_Enchant_MagicBullets::OnBegin() { Listen(&StatusEffect_Enchant_MagicBullets::OnAbilityEnded); }

void StatusEffect_Enchant_MagicBullets::OnAbilityEnded(void*, EventAbilityEnded& e) {
  HeroVisual* hero = BearerHero();
  // The deck belongs to a hero, so a minion host stops here, as does an ability that ended without
  // a readable card.
  if (Ended() || !hero || !hero->heroDeck || !IsBearer(e.Caster) || !e.Card || !e.Card->CardAsset) return;
  if (!e.Card->CardAsset->Bullet) return;
  // The bullet moves from the discard pile to the bottom of the draw pile; a bullet that is no
  // longer in the discard pile is not copied into the draw pile.
  HeroDeck* deck = hero->heroDeck;
  // The size before the removal is kept because comparing sizes is how the code learns whether the
  // card was found: 5 falling to 4 means it was taken out and may be added to the draw pile, still
  // 5 means it was not there.
  const int discarded = deck->DiscardPileSize();
  deck->DiscardPile_Remove(e.Card->CardAsset);
  if (deck->DiscardPileSize() < discarded) deck->DrawPile_Add(e.Card->CardAsset);
}

// ---- MantraOfConduction ----

void StatusEffect_Enchant_MantraOfConduction::OnBegin() { Listen(&StatusEffect_Enchant_MantraOfConduction::OnHit); }

void StatusEffect_Enchant_MantraOfConduction::OnHit(void*, EventOnHit& e) {
  // Unlike ImposingStrength there is no hero test, so enemy minions receive Shock as well.
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target)) return;
  Queue(std::make_shared<ApplyShockCommand>(IdOf(e.Target), TargetID, Amount(), 1, Card().get(), true));
}

// ---- MantraOfSerenity ----

void StatusEffect_Enchant_MantraOfSerenity::OnBegin() {
  Listen(&StatusEffect_Enchant_MantraOfSerenity::OnSEAdded);
  Listen(&StatusEffect_Enchant_MantraOfSerenity::OnSEUpdated);
}

// The caster is not tested, so Chi given to the host by another character also yields shield.
void StatusEffect_Enchant_MantraOfSerenity::OnSEAdded(void*, EventStatusEffectAdded& e) {
  if (!Ended() && IsBearer(e.Target) && IsEffect(e.Effect, EffectID::Chi)) Shield(e.Amount);
}

void StatusEffect_Enchant_MantraOfSerenity::OnSEUpdated(void*, EventStatusEffectUpdated& e) {
  if (Ended() || !IsBearer(e.Target) || !IsEffect(e.Effect, EffectID::Chi)) return;
  // Only newly gained stacks count. With Amount 4, Chi going from 2 to 5 gives 3 times 4, that is
  // 12 shield; spending Chi makes the difference negative and gives nothing.
  const int rise = e.CurrentAmount - e.PrevAmount;
  if (rise >= 1) Shield(rise);
}

void StatusEffect_Enchant_MantraOfSerenity::Shield(int chiGained) {
  Queue(std::make_shared<ApplyShieldCommand>(ComboType::None, Target(), Target(), chiGained * Amount(), Card().get(),
                                             true));
}

// ---- Meltdown ----

void StatusEffect_Enchant_Meltdown::OnBegin() { Listen(&StatusEffect_Enchant_Meltdown::OnCardplayed); }

void StatusEffect_Enchant_Meltdown::OnCardplayed(void*, EventCardPlayed& e) {
  // The explicit null test covers cards played without a target.
  if (Ended() || !IsBearer(e.Caster) || !e.Target || !IsOtherSide(e.Target)) return;
  try {
    // A target without Burn is the ordinary case and returns silently; the log message below is
    // for a target that reports Burn but has no live status object.
    if (!BaseStatusEffect::HasEffect(EffectID::Burn, IdOf(e.Target))) return;
    StatusEffect_Burn* burn = LiveOn<StatusEffect_Burn>(e.Target);
    if (!burn) throw std::runtime_error("no burn status on the target");
    // Strikes through the Burn status itself, so the damage follows that status's own rules and
    // not this enchantment's Amount.
    burn->BurnDamage();
  } catch (const std::exception& ex) {
    // The catch keeps a standard exception from escaping into the event dispatch. It also covers
    // one thrown by BurnDamage, so the text after the colon tells the real cause.
    GameLog::Normal(std::string("Target doesn't have Burn: ") + ex.what());
  }
}

// ---- MoltenShield ----

void StatusEffect_Enchant_MoltenShield::OnBegin() {
  Listen(&StatusEffect_Enchant_MoltenShield::OnTurnStart);
  Listen(&StatusEffect_Enchant_MoltenShield::OnHit);
}

void StatusEffect_Enchant_MoltenShield::OnTurnStart(void*, EventTurnStarted& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  Queue(std::make_shared<ApplyShieldCommand>(ComboType::None, Target(), Target(), Amount(), Card().get(), true));
}

// The strength comes from the host's own Burn, not from Amount: a host with Burn 4 puts Burn 4 on
// the hitter, and its own stacks are not reduced here.
void StatusEffect_Enchant_MoltenShield::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  StatusEffect_Burn* burn = LiveOn<StatusEffect_Burn>(Target());
  if (!burn) {
    GameLog::Normal("No Burn on Self");
    return;
  }
  if (burn->Amount() >= 1)
    Queue(std::make_shared<ApplyBurnCommand>(IdOf(e.Source), TargetID, burn->Amount(), 1, Card().get(), true));
}

// ---- MoltenSkin ----

void StatusEffect_Enchant_MoltenSkin::OnBegin() { Listen(&StatusEffect_Enchant_MoltenSkin::OnHit); }

void StatusEffect_Enchant_MoltenSkin::OnHit(void*, EventOnHit& e) {
  // In contrast to MoltenShield, the host need not be burning.
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  Queue(std::make_shared<ApplyBurnCommand>(IdOf(e.Source), TargetID, Amount(), 1, Card().get(), true));
}

// ---- PoisonCoating and PoisonousSkin: the poison carries the hitting card ----

void StatusEffect_Enchant_PoisonCoating::OnBegin() { Listen(&StatusEffect_Enchant_PoisonCoating::OnHit); }

void StatusEffect_Enchant_PoisonCoating::OnHit(void*, EventOnHit& e) {
  // The card has to be present because its Arrow flag decides whether the hit counts.
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target) || !e.Card || !e.Card->CardAsset) return;
  if (!e.Card->CardAsset->Arrow) return;
  Queue(std::make_shared<ApplyPoisonCommand>(IdOf(e.Target), TargetID, Amount(), 1, e.Card, false));
}

void StatusEffect_Enchant_PoisonousSkin::OnBegin() { Listen(&StatusEffect_Enchant_PoisonousSkin::OnHit); }

// Mirrors PoisonCoating with the roles turned round: the host is the one hit, and the kind of card
// does not matter.
void StatusEffect_Enchant_PoisonousSkin::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  Queue(std::make_shared<ApplyPoisonCommand>(IdOf(e.Source), TargetID, Amount(), 1, e.Card, false));
}

// ---- ProtectionAura ----

void StatusEffect_Enchant_ProtectionAura::OnBegin() { Listen(&StatusEffect_Enchant_ProtectionAura::OnEnchantEffect); }

void StatusEffect_Enchant_ProtectionAura::OnEnchantEffect(void*, EventEnchantEffectTrigger& e) {
  if (!Ended() && IsBearersSide(e.Player)) TriggerEffect();
}

// The host is passed as the source of each shield, including those on its neighbours.
void StatusEffect_Enchant_ProtectionAura::TriggerEffect() {
  std::shared_ptr<CardLogic> card = Card();
  for (ICharacter* c : RowGroup(TargetID))
    Queue(std::make_shared<ApplyShieldCommand>(ComboType::None, c, Target(), Amount(), card.get(), true));
}

// ---- Pyromania ----

void StatusEffect_Pyromania::OnBegin() { Listen(&StatusEffect_Pyromania::OnBurned); }

void StatusEffect_Pyromania::OnBurned(void*, EventBurned& e) {
  // Both ends must be the host, so Burn received from an enemy or laid on an enemy gives no
  // shield.
  if (Ended() || !IsBearer(e.Caster) || !IsBearer(e.Target)) return;
  // With Amount 3, a Burn of 2 gives 6 shield. A product of zero or less queues nothing.
  const int shield = Amount() * e.Amount;
  if (shield <= 0) return;
  Queue(std::make_shared<ApplyShieldCommand>(ComboType::None, Target(), Target(), shield, Card().get(), true));
}

// ---- RadiantArmor ----

void StatusEffect_Enchant_RadiantArmor::OnBegin() {
  Listen(&StatusEffect_Enchant_RadiantArmor::OnTurnStart);
  // The Devotion comes from the third amount of the slot that laid the armour, whichever it is.
  _devotion = enchant_support::SlotAmount3(Card().get(), "ApplyEnchantRadiantArmor");
  // Must come after _devotion is read: the field starts at 0, and an earlier call would make the
  // first grant without Devotion.
  TriggerEffect();
}

void StatusEffect_Enchant_RadiantArmor::OnTurnStart(void*, EventTurnStarted& e) {
  if (!Ended() && IsBearersSide(e.Player)) TriggerEffect();
}

void StatusEffect_Enchant_RadiantArmor::TriggerEffect() {
  // Like the sibling auras, each character of the row group gets the grant once.
  std::shared_ptr<CardLogic> card = Card();
  for (ICharacter* c : RowGroup(TargetID)) {
    Queue(std::make_shared<ApplyShieldCommand>(ComboType::None, c, Target(), Amount(), card.get(), false));
    // A slot whose third amount is below 1 still grants the shield, just no Devotion.
    if (_devotion >= 1) Queue(std::make_shared<ApplyDevotionCommannd>(c, Target(), _devotion, 1, card.get()));
  }
}

// ---- RadiantFamiliar ----

void StatusEffect_Enchant_RadiantFamiliar::OnBegin() { Listen(&StatusEffect_Enchant_RadiantFamiliar::OnTurnStart); }

void StatusEffect_Enchant_RadiantFamiliar::OnTurnStart(void*, EventTurnStarted& e) {
  // Nothing is granted when the enchantment begins, so the first power arrives at the next turn
  // start of the host's side, and for the host alone.
  if (Ended() || !IsBearersSide(e.Player)) return;
  Queue(std::make_shared<ApplyPowerCommand>(TargetID, TargetID, Amount(), 1, Card().get(), true));
}

// ---- Rampage ----

void StatusEffect_Enchant_Rampage::OnBegin() {
  // Listening starts before the hand is examined, so a host without a hand still pays health for
  // its abilities. The loop covers cards already held, and OnCardAdded covers those that arrive
  // later.
  Listen(&StatusEffect_Enchant_Rampage::OnAbilityEnd);
  Listen(&StatusEffect_Enchant_Rampage::OnCardAdded);
  HeroVisual* hero = BearerHero();
  if (!hero || !hero->handVis) return;
  for (engine::GameObject* go : hero->handVis->CardsInHand) {
    // A card that cannot be read is logged and skipped, so the rest of the hand still becomes
    // free.
    if (std::shared_ptr<CardLogic> card = HandCardLogic(go))
      card->SetCurrentAPCost(0);
    else
      engine::Debug::Log("Can't get a card in hand from Rampage");
  }
}

void StatusEffect_Enchant_Rampage::OnEnd() {
  // Only the cards in the hand now go back, and to their printed cost.
  HeroVisual* hero = BearerHero();
  // A host without a hand has no costs to put back.
  if (!hero || !hero->handVis) return;
  for (engine::GameObject* go : hero->handVis->CardsInHand) {
    if (std::shared_ptr<CardLogic> card = HandCardLogic(go))
      card->ResetAPCost();
    else
      engine::Debug::Log("Can't get a card in hand from Rampage");
  }
}

void StatusEffect_Enchant_Rampage::OnCardAdded(void*, EventCardAddedToHand& e) {
  // BearerHero() is tested for null first; otherwise an event with a null hero would match a host
  // that is not a hero.
  if (!Ended() && BearerHero() && e.Hero == BearerHero() && e.Card) e.Card->SetCurrentAPCost(0);
}

// Answers the end of the ability, so the health is lost after the cast, with the host as both
// target and source of the loss.
void StatusEffect_Enchant_Rampage::OnAbilityEnd(void*, EventAbilityEnded& e) {
  if (Ended() || !IsBearer(e.Caster)) return;
  Queue(std::make_shared<LoseHealthCommand>(Target(), Target(), Amount(), Card().get()));
}

// ---- Repentance ----

void StatusEffect_Enchant_Repentance::OnBegin() { Multiplier = Amount(); }
