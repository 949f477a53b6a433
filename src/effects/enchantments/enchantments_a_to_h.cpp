/*
 * Carries out what a set of enchantments do while they lie on a character, the bearer. OnBegin
 * either subscribes handlers to battle events or changes the hero at once. A handler filters its
 * event by bearer or side and then, as a rule, queues commands built from the laid amount and card
 * instead of touching the board itself. Duel and Enchanted Quiver are the exceptions: they
 * activate a card or draw cards inside the handler. Balestra, Cripple and Crittermorph change
 * state directly at the start, so each has an OnEnd that takes the change back.
 */
#include "effects/enchantments/enchantments_a_to_h.h"

#include <algorithm>
#include <exception>
#include <memory>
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
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "commands/burn_commands.h"
#include "effects/enchantments/enchant_support.h"
#include "effects/enchantments/enchant_trios.h"
#include "commands/hot_command.h"
#include "commands/lose_health_command.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "commands/shield_command.h"
#include "effects/statuses/spirit_faith.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "status/over_time_status_effects.h"

using enchant_support::LiveOn;
using enchant_support::Round;
using applier_common::Queue;
using enchant_support::RowGroup;

namespace {

// Falls back to None when the card or its asset is missing, so a caller can pass the result on
// without its own null check.
ComboType SchoolOf(const CardLogic* card) {
  return card && card->CardAsset ? card->CardAsset->comboType : ComboType::None;
}

// The living characters in the slots (empty slots and the dead count nothing).
int LivingIn(const std::vector<BoardSlot*>& slots) {
  int n = 0;
  for (BoardSlot* slot : slots) {
    ICharacter* c = slot ? slot->Character() : nullptr;
    if (c && c->Health() > 0) ++n;
  }
  return n;
}

}  // namespace

// ---- AcrobaticManeuver ----

void StatusEffect_Enchant_AcrobaticManeuver::OnBegin() { Listen(&StatusEffect_Enchant_AcrobaticManeuver::OnHit); }

// The bearer must be the one hitting and the target must already be Vulnerable when the hit is
// reported. Target() here is the bearer, not the character that was hit, so the toughness goes to
// the bearer.
void StatusEffect_Enchant_AcrobaticManeuver::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Source) || !IsOtherSide(e.Target)) return;
  if (!BaseStatusEffect::HasEffect(EffectID::Vulnerable, IdOf(e.Target))) return;
  Queue(std::make_shared<ApplyToughnessCommand>(Target(), Target(), Amount(), 1, Card().get()));
}

// ---- ApexPredator ----

void StatusEffect_Enchant_ApexPredator::OnBegin() { Listen(&StatusEffect_Enchant_ApexPredator::OnTurnStart); }

// Only a hero bearer pays and gains. The damage is queued ahead of the power, and both use the
// same amount: with 3, the bearer takes 3 damage and is given 3 power.
void StatusEffect_Enchant_ApexPredator::OnTurnStart(void*, EventTurnStarted& e) {
  if (Ended() || !BearerHero() || !IsBearersSide(e.Player)) return;
  // The first id receives the damage and the second is its dealer, so the hit on the bearer is
  // credited to whoever laid the enchantment.
  Queue(std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::None, TargetID, CasterID, Amount(),
                                               false, Card().get(), true, false, false));
  Queue(std::make_shared<ApplyPowerCommand>(TargetID, CasterID, Amount(), 0, nullptr, true));
}

// ---- Attunement ----

void StatusEffect_Attunement::OnBegin() { Listen(&StatusEffect_Attunement::OnEnchantTrigger); }

// Reacts to the enchant trigger of the bearer's side, a different event from the turn start that
// Apex Predator listens for.
void StatusEffect_Attunement::OnEnchantTrigger(void*, EventEnchantEffectTrigger& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  ActivateEffect();
}

// Makes no check of its own; the handler has already ruled out an ended status and the other
// side's trigger.
void StatusEffect_Attunement::ActivateEffect() {
  Queue(std::make_shared<ApplyWardCommand>(Target(), Target(), Amount(), 1, Card().get()));
}

// ---- Balestra ----

namespace {

// Gives null unless the hero both carries the strike-stance flag and has a live stance status, so
// callers need a single test. A null hero, as for a minion bearer, is accepted.
StatusEffect_Stance_Strike* StrikeStanceOf(HeroVisual* hero) {
  if (!hero || !hero->Effects() || !hero->Effects()->Has(HeroEffects::StanceStrike)) return nullptr;
  return LiveOn<StatusEffect_Stance_Strike>(hero);
}

}  // namespace

// No event is subscribed and the amount is not used here: the whole effect is a boost switched on
// in the stance, if one is present at this moment.
void StatusEffect_Balestra::OnBegin() {
  if (StatusEffect_Stance_Strike* stance = StrikeStanceOf(BearerHero())) stance->BoostDamage();
}

// The stance is looked up afresh instead of being remembered from OnBegin, because it may have
// ended first and a kept pointer would then be stale.
void StatusEffect_Balestra::OnEnd() {
  if (StatusEffect_Stance_Strike* stance = StrikeStanceOf(BearerHero())) stance->RemoveBoostedDamage();
}

// ---- BlackSeed ----

void StatusEffect_Enchant_BlackSeed::OnBegin() {
  Listen(&StatusEffect_Enchant_BlackSeed::OnTurnStart);
  Listen(&StatusEffect_Enchant_BlackSeed::OnHeroDied);
}

// The bearer is named as both receiver and dealer, so the damage is not credited to the character
// who laid the seed.
void StatusEffect_Enchant_BlackSeed::OnTurnStart(void*, EventEnchantEffectTrigger& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  Queue(std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Void, TargetID, TargetID, Amount(),
                                               false, Card().get(), true, false, false));
}

void StatusEffect_Enchant_BlackSeed::OnHeroDied(void*, EventHeroDied& e) {
  // The death is reported before the dead host's statuses are removed, so the seed is still here.
  if (Ended() || !e.HeroKilled || !IsBearer(e.HeroKilled) || !BoardManager::instance) return;
  std::vector<ICharacter*> candidates;
  // Candidates are gathered from the slots next to the dead host. Empty slots, the host itself and
  // characters without health are passed over, since a dead target could not take the seed.
  for (BoardSlot* slot : BoardManager::instance->GetAdjacentTargets(TargetID, true)) {
    ICharacter* c = slot ? slot->Character() : nullptr;
    if (!c || IsBearer(c) || c->Health() < 1) continue;
    if (!CharacterAs<HeroVisual>(c) && !CharacterAs<Minion>(c)) continue;
    candidates.push_back(c);
  }
  if (candidates.empty()) return;
  // A lone candidate is taken without a random draw. Otherwise the upper bound of Range has to be
  // exclusive for the index to stay valid: three candidates give 0, 1 or 2.
  ICharacter* next =
      candidates.size() == 1 ? candidates.front() : candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  // The dead host becomes the caster of the new seed. The amount carries over, but the duration
  // starts again at SPREAD_DURATION, whatever was left on this one. A neighbour already seeded
  // keeps its first amount and only gains duration.
  Queue(std::make_shared<EnchantBlackSeedCommand>(Target(), next, Amount(), SPREAD_DURATION, Card().get()));
}

// ---- BloodFrenzy ----

void StatusEffect_Enchant_BloodFrenzy::OnBegin() {
  // The might comes from the third amount of the slot that laid the frenzy, whichever it is.
  _value3 = enchant_support::SlotAmount3(Card().get(), "ApplyEnchantBloodFrenzy");
  Listen(&StatusEffect_Enchant_BloodFrenzy::OnDamage);
}

// The source is not checked: damage to the other side counts whoever dealt it, as long as its
// Health part is at least 1.
void StatusEffect_Enchant_BloodFrenzy::OnDamage(void*, EventDamage& e) {
  if (Ended() || !IsOtherSide(e.Target) || e.Health < 1) return;
  // The amount is the price in health and _value3 the might gained. With 2 and 3, each qualifying
  // damage event costs the bearer 2 health and brings 3 might.
  Queue(std::make_shared<LoseHealthCommand>(Target(), Target(), Amount(), Card().get()));
  Queue(std::make_shared<ApplyMightCommand>(Target(), Target(), _value3, 1, Card().get()));
}

// ---- Chrysalis ----

void StatusEffect_Enchant_Chrysalis::OnBegin() { Listen(&StatusEffect_Enchant_Chrysalis::OnTurnStarted); }

void StatusEffect_Enchant_Chrysalis::OnTurnStarted(void*, EventTurnStarted& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  // The regeneration is read at the turn start and multiplied by the amount: 4 regen with an
  // amount of 3 gives a shield of 12. The regeneration itself is not changed here.
  StatusEffect_HOT* regen = LiveOn<StatusEffect_HOT>(Target());
  std::shared_ptr<CardLogic> card = Card();
  // The card is required too, since it supplies the shield's school. The same message is logged
  // for either absence, so it does not prove that the regeneration was missing.
  if (!regen || !card) {
    GameLog::Normal("Target has no Regen");
    return;
  }
  const int shield = regen->Amount() * Amount();
  if (shield < 1) return;
  Queue(std::make_shared<ApplyShieldCommand>(SchoolOf(card.get()), Target(), Target(), shield, card.get(), true));
}

// ---- Conviction ----

void StatusEffect_Enchant_Conviction::OnBegin() { Listen(&StatusEffect_Enchant_Conviction::OnTurnStart); }

void StatusEffect_Enchant_Conviction::OnTurnStart(void*, EventEnchantEffectTrigger& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  Queue(std::make_shared<ApplyFaithCommand>(Target(), Target(), Amount(), 1, Card().get()));
}

// ---- Cripple ----

void StatusEffect_Enchant_Cripple::OnBegin() {
  HeroVisual* hero = BearerHero();
  // Bosses and bearers that are not heroes lose no health.
  if (!hero || (hero->heroAsset && hero->heroAsset->IsBoss)) return;
  // The amount is a percentage, held between 0 and 1 so that 150 counts as 100 and the hero never
  // loses more than its current health.
  const float share = std::clamp(static_cast<float>(Amount()) * 0.01f, 0.0f, 1.0f);
  // The share is of current health, not of the maximum. At 90 health an amount of 30 takes 27 and
  // _kept becomes 0.7. Both values must be stored now, because OnEnd cannot work them out from the
  // health left by then.
  _taken = Round(share * static_cast<float>(hero->Health()));
  _kept = 1.0f - share;
  hero->ChangeHealth(-_taken);
}

void StatusEffect_Enchant_Cripple::OnEnd() {
  // The cripple gives back what it took: the health left is divided by the share the hero kept
  // (40 left of a 50 per cent cripple gives 80), never more than it took, so a small cripple never
  // heals the hero beyond where it stood and a hero worn down meanwhile gets back in proportion.
  HeroVisual* hero = BearerHero();
  // A hero that has died is not brought back, and nothing is returned if nothing was taken.
  if (!hero || _taken <= 0 || hero->Health() <= 0) return;
  const int health = hero->Health();
  // A cripple of 100 per cent leaves _kept at 0; that case adds back the whole loss instead of
  // dividing by zero.
  const int restored = _kept > 0.0f ? Round(static_cast<float>(health) / _kept) : health + _taken;
  // The cap matters after healing. A hero cut from 100 to 50 and then healed to 80 would come out
  // at 160 by division, but gets 80 + 50 = 130.
  hero->SetHealth(std::min(restored, health + _taken));
  // Cleared so that a second call would give nothing back.
  _taken = 0;
}

// ---- Crittermorph ----

void StatusEffect_Enchant_Crittermorph::OnBegin() {
  HeroVisual* hero = BearerHero();
  if (!hero) return;
  std::shared_ptr<CardLogic> card = Card();
  // Stun and vulnerability are only queued, while the morph below takes effect at once, so the
  // hero is already changed when those commands run. The amount sets the vulnerability; the stun
  // uses a fixed 1.
  Queue(std::make_shared<ApplyStunCommand>(TargetID, TargetID, 1, 1, card.get()));
  Queue(std::make_shared<ApplyVulnerableCommand>(TargetID, TargetID, Amount(), 1, card.get(), false));
  hero->SetCrittermorph(true);
}

// Only the morph is undone here; the stun and the vulnerability are statuses of their own.
void StatusEffect_Enchant_Crittermorph::OnEnd() {
  if (HeroVisual* hero = BearerHero()) hero->SetCrittermorph(false);
}

// ---- CrusaderAura ----

void StatusEffect_EnchantCrusaderAura::OnBegin() { Listen(&StatusEffect_EnchantCrusaderAura::OnEnchantTrigger); }

void StatusEffect_EnchantCrusaderAura::OnEnchantTrigger(void*, EventEnchantEffectTrigger& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  TriggerEffect();
}

// Queues a separate power command for each character of the bearer's row group, with the bearer as
// caster. Like Attunement's effect, it relies on the handler for the checks.
void StatusEffect_EnchantCrusaderAura::TriggerEffect() {
  std::shared_ptr<CardLogic> card = Card();
  for (ICharacter* c : RowGroup(TargetID))
    Queue(std::make_shared<ApplyPowerCommand>(IdOf(c), TargetID, Amount(), 1, card.get(), true));
}

// ---- DeathsDoor ----

void StatusEffect_Enchant_DeathsDoor::OnBegin() {
  HeroVisual* hero = BearerHero();
  if (!hero) return;
  // The amount is the new health itself, not a change to it: an amount of 1 leaves the hero at 1,
  // whatever it had before.
  hero->SetHealth(Amount());
  HoldHeroFlag(HeroEffects::DeathsDoor);
}

// ---- DeflectiveShield ----

void StatusEffect_Enchant_DeflectiveShield::OnBegin() { Listen(&StatusEffect_Enchant_DeflectiveShield::OnDamage); }

void StatusEffect_Enchant_DeflectiveShield::OnDamage(void*, EventDamage& e) {
  // Only direct and minion hits go back, so the returned artifact damage never bounces between
  // two shields.
  if (Ended() || !IsBearer(e.Target) || !e.Source || !IsOtherSide(e.Source)) return;
  if (e.Type != DamageSource::Direct && e.Type != DamageSource::Minion) return;
  // The amount is a percentage of the hit: 50 against a hit of 30 sends 15 back, in the same
  // school as the hit. The damage the bearer takes is not reduced here.
  const int back = Round(static_cast<float>(Amount()) * 0.01f * static_cast<float>(e.Amount()));
  Queue(std::make_shared<DealDamageCommand>(DamageSource::Artifact, e.Combo, IdOf(e.Source), TargetID, back, false,
                                               Card().get(), true, false, false));
}

// ---- Duel ----

void StatusEffect_Enchant_Duel::OnBegin() {
  // The card asset is fetched once and kept for every later duel. If it cannot be found, each turn
  // start logs a message and does nothing.
  _exposedWeaknessCard = CardList::Instance().FromID(EXPOSED_WEAKNESS_CARD_ID, true);
  Listen(&StatusEffect_Enchant_Duel::OnTurnStarted);
}

void StatusEffect_Enchant_Duel::OnTurnStarted(void*, EventTurnStarted& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  HeroVisual* hero = BearerHero();
  if (!hero || !_exposedWeaknessCard) {
    GameLog::Normal("Can't find an enemy for Duel");
    return;
  }
  // The duel is fought against the host's enemies, whichever side the host is on.
  Player* enemies = hero->Owner() == BattleContext::LocalSide() ? BattleContext::RemoteSide() : BattleContext::LocalSide();
  // Rebuilt at each turn start, so heroes that died since the last duel are never picked. With no
  // living enemy the turn passes without a log line.
  std::vector<HeroVisual*> living;
  for (HeroVisual* h : BattleContext::HeroesOf(enemies))
    if (h && h->Health() >= 1) living.push_back(h);
  if (living.empty()) return;
  HeroVisual* foe = living.size() == 1 ? living.front() : living[engine::Random::Range(0, static_cast<int>(living.size()))];
  // A failure while making or activating the card is logged and stops here, so it does not travel
  // out through the event being raised.
  try {
    std::shared_ptr<CardLogic> duel = CardLogic::Create(_exposedWeaknessCard, hero->Owner(), hero, -1);
    // A null result is turned into an exception so that both kinds of failure end in the same log
    // line.
    if (!duel) throw std::runtime_error("the card logic was not made");
    // The card's first effect is run directly on the chosen foe, with the bearer as its caster.
    duel->ActivateEffect1(hero, foe, false);
  } catch (const std::exception& ex) {
    GameLog::Normal(std::string("Can't find an enemy for Duel: ") + ex.what());
  }
}

// ---- EnchantedQuiver ----

void StatusEffect_Enchant_EnchantedQuiver::OnBegin() {
  Listen(&StatusEffect_Enchant_EnchantedQuiver::OnTurnBuffTrigger);
  Listen(&StatusEffect_Enchant_EnchantedQuiver::OnTurnBuffDefenseTrigger);
}

// The buff-offense step that counts the quiver's last turn away still draws: the tick ran first
// in the same raise, and the quiver stays in memory to the end of the frame.
void StatusEffect_Enchant_EnchantedQuiver::OnTurnBuffTrigger(void*, EventTurnBuffOffenseTrigger& e) {
  if (IsBearersSide(e.Player)) TriggerEffect();
}

// Unlike the offense step, this one does check for the end: a quiver whose last turn has been
// counted away draws nothing more here.
void StatusEffect_Enchant_EnchantedQuiver::OnTurnBuffDefenseTrigger(void*, EventTurnBuffDefenseTrigger& e) {
  if (!Ended() && IsBearersSide(e.Player)) TriggerEffect();
}

void StatusEffect_Enchant_EnchantedQuiver::TriggerEffect() {
  HeroVisual* hero = BearerHero();
  std::vector<std::shared_ptr<CardAsset>> arrows =
      hero && hero->heroDeck ? CardList::Instance().ArrowCards() : std::vector<std::shared_ptr<CardAsset>>{};
  if (arrows.empty()) {
    GameLog::Normal("No Arrow Cards");
    return;
  }
  // One arrow is picked per trigger, so all the draws of this trigger ask for the same card.
  std::shared_ptr<CardAsset> arrow = arrows[engine::Random::Range(0, static_cast<int>(arrows.size()))];
  for (int i = 0; i < Amount(); ++i) {
    hero->heroDeck->DrawNext(arrow);
    // The hand is counted again on each pass, because the draws before it may have filled it. At
    // the hand limit the draw is skipped.
    const int inHand = hero->handVis ? static_cast<int>(hero->handVis->CardsInHand.size()) : 0;
    if (inHand < hero->MaxAbilityCards() && hero->Owner()) hero->Owner()->DrawACard(hero, 0, false, nullptr, false);
  }
  hero->heroDeck->ShuffleDrawPile();
}

// ---- FireEmbrace ----

void StatusEffect_FireEmbrace::OnBegin() { Listen(&StatusEffect_FireEmbrace::OnCardPlayed); }

// Every card the bearer plays at the other side is examined, and its area shapes are measured
// around the card's target.
void StatusEffect_FireEmbrace::OnCardPlayed(void*, EventCardPlayed& e) {
  if (Ended() || !IsBearer(e.Caster) || !IsOtherSide(e.Target) || !e.Card || !e.Card->CardAsset) return;
  if (!BoardManager::instance) return;
  const CardAsset& a = *e.Card->CardAsset;
  auto names = [&a](AffectedTargets shape) {
    return a.affectedTargets == shape || a.affectedTargets_Second == shape || a.affectedTargets_Third == shape;
  };
  // Each shape counts once however many slots name it; different shapes add up.
  const int id = IdOf(e.Target);
  // Two living characters in the AOE and one in the row make 3. A character covered by two
  // different shapes is counted twice.
  int count = 0;
  if (names(AffectedTargets::AOE)) count += LivingIn(BoardManager::instance->GetAOETargets(id, false));
  if (names(AffectedTargets::InALine)) count += LivingIn(BoardManager::instance->GetInALineTargets(id));
  if (names(AffectedTargets::InARow)) count += LivingIn(BoardManager::instance->GetInARowTargets(id));
  // Reaching 2 is a threshold, not a multiplier: the bearer gets the plain amount of power whether
  // 2 or 6 were counted.
  if (count >= 2) Queue(std::make_shared<ApplyPowerCommand>(TargetID, TargetID, Amount(), 1, Card().get(), true));
}

// ---- Firestarter ----

void StatusEffect_Enchant_Firestarter::OnBegin() { Listen(&StatusEffect_Enchant_Firestarter::OnHit); }

void StatusEffect_Enchant_Firestarter::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  std::shared_ptr<CardLogic> card = Card();
  const int hitter = IdOf(e.Source);
  // The first burn is laid with the full amount and names both bearer and hitter. The second names
  // the hitter alone and uses half: an amount of 6 gives 3.
  Queue(std::make_shared<ApplyBurnCommand>(TargetID, hitter, Amount(), 1, card.get(), true));
  Queue(std::make_shared<ApplyBurnCommand>(hitter, hitter, Round(static_cast<float>(Amount()) * 0.5f), 1,
                                              card.get(), true));
}

// ---- ForceOfNature ----

void StatusEffect_Enchant_ForceOfNature::OnBegin() { Listen(&StatusEffect_Enchant_ForceOfNature::OnShieldChanged); }

void StatusEffect_Enchant_ForceOfNature::OnShieldChanged(void*, EventShieldChanged& e) {
  // Fires only when the shield breaks, going from above 0 to below 1. A fall from 5 to 2 does
  // nothing, and neither does a change that starts at 0.
  if (Ended() || !IsBearer(e.Character) || e.Previous <= 0 || e.Current >= 1) return;
  Queue(std::make_shared<ApplyResilienceCommannd>(Target(), Target(), Amount(), 1, Card().get()));
}

// ---- Germination ----

void StatusEffect_Enchant_Germination::OnBegin() { Listen(&StatusEffect_Enchant_Germination::OnTurnStarted); }

void StatusEffect_Enchant_Germination::OnTurnStarted(void*, EventTurnStarted& e) {
  HeroVisual* hero = BearerHero();
  if (Ended() || !hero || !IsBearersSide(e.Player) || !hero->handVis) return;
  // The regeneration equals the number of cards in hand at the turn start; the laid amount is not
  // used. Four cards give 4, and an empty hand queues nothing.
  const int cards = static_cast<int>(hero->handVis->CardsInHand.size());
  if (cards >= 1) Queue(std::make_shared<ApplyHOTCommand>(TargetID, TargetID, cards, 1, Card().get(), true));
}

// ---- GroundingShield ----

void StatusEffect_Enchant_GroundingShield::OnBegin() { Listen(&StatusEffect_Enchant_GroundingShield::OnTurnStart); }

void StatusEffect_Enchant_GroundingShield::OnTurnStart(void*, EventTurnStarted& e) {
  HeroVisual* hero = BearerHero();
  if (Ended() || !hero || !IsBearersSide(e.Player)) return;
  // Counts only the Nature cards in hand. Each is worth the full amount of shield: three cards
  // with an amount of 2 give 6.
  const int nature = applier_common::HandCountLogged(
      hero, [](const CardAsset& a) { return a.comboType == ComboType::Nature; }, "Card in hand without its card view",
      applier_common::MissingView::PassedOver);
  if (nature >= 1)
    Queue(std::make_shared<ApplyShieldCommand>(ComboType::None, hero, hero, nature * Amount(), Card().get(), false));
}

// ---- Hemokinesis ----

void StatusEffect_Enchant_Hemokinesis::OnBegin() { Listen(&StatusEffect_Enchant_Hemokinesis::OnTurnEnd); }

// Runs when the bearer's side ends its turn, and heals only if the bearer itself is hemorrhaging.
// A hemorrhage of 5 with an amount of 2 heals 10; the hemorrhage is read, not used up.
void StatusEffect_Enchant_Hemokinesis::OnTurnEnd(void*, EventTurnEnded& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  StatusEffect_Hemorrhage* hemorrhage = LiveOn<StatusEffect_Hemorrhage>(Target());
  if (!hemorrhage) return;
  Queue(std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, TargetID, TargetID,
                                         hemorrhage->Amount() * Amount(), true, Card().get(), true));
}
