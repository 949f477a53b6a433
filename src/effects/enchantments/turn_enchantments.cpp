/*
 * Implements enchantments that answer battle events for the character they stand on. OnBegin
 * subscribes handlers through Listen. A handler filters its event, usually by whether the
 * enchantment has ended and whether the event is for the bearer's side, then works out its numbers
 * from current state and passes commands to Queue. Duel and EnchantedQuiver instead act directly,
 * through a card's effect and through the hero's deck. Three classes keep state of their own, set
 * in OnBegin: Duel its card, RadiantArmor its Devotion, and ToxicCloud the draw it took, which
 * OnEnd gives back.
 */
#include "effects/enchantments/turn_enchantments.h"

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
using enchant_support::RowGroup;

namespace {

// A missing card or a card without an asset counts as having no school, so callers may pass null.
ComboType SchoolOf(const CardLogic* card) {
  return card && card->CardAsset ? card->CardAsset->comboType : ComboType::None;
}

}  // namespace

// ---- ApexPredator ----

void StatusEffect_Enchant_ApexPredator::OnBegin() { Listen(&StatusEffect_Enchant_ApexPredator::OnTurnStart); }

// The bearer must be a hero: on another kind of character neither the damage nor the power is
// queued. With an Amount of 2 the hero is dealt 2 damage and given 2 power, the damage queued
// first.
void StatusEffect_Enchant_ApexPredator::OnTurnStart(void*, EventTurnStarted& e) {
  if (Ended() || !BearerHero() || !IsBearersSide(e.Player)) return;
  Queue(std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::None, TargetID, CasterID, Amount(),
                                            false, Card().get(), true, false, false));
  Queue(std::make_shared<ApplyPowerCommand>(TargetID, CasterID, Amount(), 0, nullptr, true));
}

// ---- Attunement ----

void StatusEffect_Attunement::OnBegin() { Listen(&StatusEffect_Attunement::OnEnchantTrigger); }

void StatusEffect_Attunement::OnEnchantTrigger(void*, EventEnchantEffectTrigger& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  ActivateEffect();
}

// Checks neither the side nor whether the enchantment has ended; OnEnchantTrigger does both before
// calling, and any other caller has to do the same.
void StatusEffect_Attunement::ActivateEffect() {
  Queue(std::make_shared<ApplyWardCommand>(Target(), Target(), Amount(), 1, Card().get()));
}

// ---- BlackSeed ----

void StatusEffect_Enchant_BlackSeed::OnBegin() {
  Listen(&StatusEffect_Enchant_BlackSeed::OnTurnStart);
  // The seed needs both subscriptions: one hurts the host on its enchant steps, the other passes
  // the seed on at its death.
  Listen(&StatusEffect_Enchant_BlackSeed::OnHeroDied);
}

// Runs on the enchant step despite its name: the event type in the signature decides what is
// answered, so changing that parameter would move the effect to another moment.
void StatusEffect_Enchant_BlackSeed::OnTurnStart(void*, EventEnchantEffectTrigger& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  // The host is named as both target and source, so the damage counts as its own; ApexPredator
  // names the caster as source instead.
  Queue(std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Void, TargetID, TargetID, Amount(),
                                            false, Card().get(), true, false, false));
}

void StatusEffect_Enchant_BlackSeed::OnHeroDied(void*, EventHeroDied& e) {
  // The death is reported before the dead host's statuses are removed, so the seed is still here.
  if (Ended() || !e.HeroKilled || !IsBearer(e.HeroKilled) || !BoardManager::instance) return;
  // Eligible neighbours are gathered before one is picked, so empty slots and unfit characters do
  // not weigh on the odds.
  std::vector<ICharacter*> candidates;
  for (BoardSlot* slot : BoardManager::instance->GetAdjacentTargets(TargetID, true)) {
    ICharacter* c = slot ? slot->Character() : nullptr;
    // Leaves out the dying host itself and any neighbour already at 0 health, such as one felled
    // before this death was reported.
    if (!c || IsBearer(c) || c->Health() < 1) continue;
    // Only a hero or a minion can take the seed; anything else standing in an adjacent slot is
    // passed over.
    if (!CharacterAs<HeroVisual>(c) && !CharacterAs<Minion>(c)) continue;
    candidates.push_back(c);
  }
  if (candidates.empty()) return;
  // A lone candidate is taken without a random roll. Otherwise the roll is used directly as an
  // index, which relies on Range leaving out its upper bound: with 2 candidates it must give 0 or
  // 1.
  ICharacter* next = candidates.size() == 1 ? candidates.front()
                                            : candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  // The Amount passes on undiminished. The new seed listens for deaths as well, so it can spread
  // again from its next host.
  Queue(std::make_shared<EnchantBlackSeedCommand>(Target(), next, Amount(), SPREAD_DURATION, Card().get()));
}

// ---- Chrysalis ----

void StatusEffect_Enchant_Chrysalis::OnBegin() { Listen(&StatusEffect_Enchant_Chrysalis::OnTurnStarted); }

// Looks the regeneration up anew each turn, since it may have come, grown or run out since the
// last one. Nothing is granted without it.
void StatusEffect_Enchant_Chrysalis::OnTurnStarted(void*, EventTurnStarted& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  StatusEffect_HOT* regen = LiveOn<StatusEffect_HOT>(Target());
  std::shared_ptr<CardLogic> card = Card();
  if (!regen || !card) {
    GameLog::Normal("Target has no Regen");
    return;
  }
  // Fixed here, before the command is queued: a regeneration of 4 with an Amount of 2 gives a
  // shield of 8, whatever happens to the regeneration afterwards.
  const int shield = regen->Amount() * Amount();
  if (shield < 1) return;
  Queue(std::make_shared<ApplyShieldCommand>(SchoolOf(card.get()), Target(), Target(), shield, card.get(), true));
}

// ---- Conviction ----

void StatusEffect_Enchant_Conviction::OnBegin() { Listen(&StatusEffect_Enchant_Conviction::OnTurnStart); }

// Like BlackSeed's handler of the same name, this answers the enchant step and not the turn start
// event.
void StatusEffect_Enchant_Conviction::OnTurnStart(void*, EventEnchantEffectTrigger& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  Queue(std::make_shared<ApplyFaithCommand>(Target(), Target(), Amount(), 1, Card().get()));
}

// ---- CrusaderAura ----

void StatusEffect_EnchantCrusaderAura::OnBegin() { Listen(&StatusEffect_EnchantCrusaderAura::OnEnchantTrigger); }

void StatusEffect_EnchantCrusaderAura::OnEnchantTrigger(void*, EventEnchantEffectTrigger& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  TriggerEffect();
}

// Does no filtering of its own; OnEnchantTrigger has checked the side and the ended state. The
// card is fetched once so that the whole row group's commands carry the same one.
void StatusEffect_EnchantCrusaderAura::TriggerEffect() {
  std::shared_ptr<CardLogic> card = Card();
  for (ICharacter* c : RowGroup(TargetID))
    Queue(std::make_shared<ApplyPowerCommand>(IdOf(c), TargetID, Amount(), 1, card.get(), true));
}

// ---- Duel ----

void StatusEffect_Enchant_Duel::OnBegin() {
  // Looked up once when the enchantment begins. The result may be null, which OnTurnStarted checks
  // before each duel.
  _exposedWeaknessCard = CardList::Instance().FromID(EXPOSED_WEAKNESS_CARD_ID, true);
  Listen(&StatusEffect_Enchant_Duel::OnTurnStarted);
}

// Needs a hero as host, since the card is played in that hero's name; on any other bearer it only
// logs.
void StatusEffect_Enchant_Duel::OnTurnStarted(void*, EventTurnStarted& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  HeroVisual* hero = BearerHero();
  if (!hero || !_exposedWeaknessCard) {
    GameLog::Normal("Can't find an enemy for Duel");
    return;
  }
  // The duel is fought against the host's enemies, whichever side the host is on.
  Player* enemies =
      hero->Owner() == BattleContext::LocalSide() ? BattleContext::RemoteSide() : BattleContext::LocalSide();
  std::vector<HeroVisual*> living;
  // Heroes at 0 health can still be in the list, so they are dropped before the pick; if none is
  // left the turn passes without a duel.
  for (HeroVisual* h : BattleContext::HeroesOf(enemies))
    if (h && h->Health() >= 1) living.push_back(h);
  if (living.empty()) return;
  HeroVisual* foe =
      living.size() == 1 ? living.front() : living[engine::Random::Range(0, static_cast<int>(living.size()))];
  // A failure while making the card or running its effect is logged and goes no further, so one
  // bad duel does not break off the turn start for whoever raised the event.
  try {
    // A fresh card logic is made for each duel, owned by the host's player with the host as its
    // hero, so the effect comes from the host and not from the enchantment's caster.
    std::shared_ptr<CardLogic> duel = CardLogic::Create(_exposedWeaknessCard, hero->Owner(), hero, -1);
    if (!duel) throw std::runtime_error("the card logic was not made");
    // Called directly and not through Queue: whatever the effect does at once happens inside this
    // handler.
    duel->ActivateEffect1(hero, foe, false);
  } catch (const std::exception& ex) {
    GameLog::Normal(std::string("Can't find an enemy for Duel: ") + ex.what());
  }
}

// ---- EnchantedQuiver ----

void StatusEffect_Enchant_EnchantedQuiver::OnBegin() {
  // Both steps lead to TriggerEffect, so when a turn raises both for the bearer's side, an Amount
  // of 2 gives up to 4 arrows.
  Listen(&StatusEffect_Enchant_EnchantedQuiver::OnTurnBuffTrigger);
  Listen(&StatusEffect_Enchant_EnchantedQuiver::OnTurnBuffDefenseTrigger);
}

// The buff-offense step that counts the quiver's last turn away still draws: the tick ran first
// in the same raise, and the quiver stays in memory to the end of the frame.
void StatusEffect_Enchant_EnchantedQuiver::OnTurnBuffTrigger(void*, EventTurnBuffOffenseTrigger& e) {
  if (IsBearersSide(e.Player)) TriggerEffect();
}

// Unlike the offense handler this one does test Ended, so a quiver that ended on the offense step
// gets its last draws there and not a second time here.
void StatusEffect_Enchant_EnchantedQuiver::OnTurnBuffDefenseTrigger(void*, EventTurnBuffDefenseTrigger& e) {
  if (!Ended() && IsBearersSide(e.Player)) TriggerEffect();
}

// One arrow is picked for the whole call, so an Amount of 3 means three of the same card and not
// three separate picks.
void StatusEffect_Enchant_EnchantedQuiver::TriggerEffect() {
  HeroVisual* hero = BearerHero();
  // A missing hero or deck leaves the list empty, so the check below covers those cases too, and
  // the loop can use hero and heroDeck without testing them again.
  std::vector<std::shared_ptr<CardAsset>> arrows =
      hero && hero->heroDeck ? CardList::Instance().ArrowCards() : std::vector<std::shared_ptr<CardAsset>>{};
  if (arrows.empty()) {
    GameLog::Normal("No Arrow Cards");
    return;
  }
  std::shared_ptr<CardAsset> arrow = arrows[engine::Random::Range(0, static_cast<int>(arrows.size()))];
  for (int i = 0; i < Amount(); ++i) {
    // Must come before the draw, so that the card DrawACard takes is the arrow.
    hero->heroDeck->DrawNext(arrow);
    // Counted again on each pass, so cards that have reached the hand meanwhile count against the
    // limit. A hero without a hand view counts as holding none.
    const int inHand = hero->handVis ? static_cast<int>(hero->handVis->CardsInHand.size()) : 0;
    // A full hand skips only the draw; the arrow has already been put in line in the deck by then.
    if (inHand < hero->MaxAbilityCards() && hero->Owner()) hero->Owner()->DrawACard(hero, 0, false, nullptr, false);
  }
  // Shuffled once, after the last pass: a shuffle between a push and its draw could move the arrow
  // away from the top.
  hero->heroDeck->ShuffleDrawPile();
}

// ---- Germination ----

void StatusEffect_Enchant_Germination::OnBegin() { Listen(&StatusEffect_Enchant_Germination::OnTurnStarted); }

// The size of the hand alone sets the regeneration and Amount plays no part: 5 cards of any school
// give 5, and an empty hand queues nothing.
void StatusEffect_Enchant_Germination::OnTurnStarted(void*, EventTurnStarted& e) {
  HeroVisual* hero = BearerHero();
  if (Ended() || !hero || !IsBearersSide(e.Player) || !hero->handVis) return;
  const int cards = static_cast<int>(hero->handVis->CardsInHand.size());
  if (cards >= 1) Queue(std::make_shared<ApplyHOTCommand>(TargetID, TargetID, cards, 1, Card().get(), true));
}

// ---- GroundingShield ----

void StatusEffect_Enchant_GroundingShield::OnBegin() { Listen(&StatusEffect_Enchant_GroundingShield::OnTurnStart); }

void StatusEffect_Enchant_GroundingShield::OnTurnStart(void*, EventTurnStarted& e) {
  HeroVisual* hero = BearerHero();
  if (Ended() || !hero || !IsBearersSide(e.Player)) return;
  // Cards in hand without a card view are logged and left out of the count, so they add no shield.
  const int nature = applier_common::HandCountLogged(
      hero, [](const CardAsset& a) { return a.comboType == ComboType::Nature; }, "Card in hand without its card view",
      applier_common::MissingView::PassedOver);
  // With 3 Nature cards and an Amount of 2 the shield is 6; without a Nature card no command is
  // queued.
  if (nature >= 1)
    Queue(std::make_shared<ApplyShieldCommand>(ComboType::None, hero, hero, nature * Amount(), Card().get(), false));
}

// ---- Hemokinesis ----

void StatusEffect_Enchant_Hemokinesis::OnBegin() { Listen(&StatusEffect_Enchant_Hemokinesis::OnTurnEnd); }

// Acts at the turn's end and reads the hemorrhage as it stands then: 3 with an Amount of 2 heals
// 6. The handler leaves the hemorrhage itself as it is.
void StatusEffect_Enchant_Hemokinesis::OnTurnEnd(void*, EventTurnEnded& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  StatusEffect_Hemorrhage* hemorrhage = LiveOn<StatusEffect_Hemorrhage>(Target());
  if (!hemorrhage) return;
  Queue(std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, TargetID, TargetID,
                                      hemorrhage->Amount() * Amount(), true, Card().get(), true));
}

// ---- HolyAura ----

void StatusEffect_Enchant_HolyAura::OnBegin() { Listen(&StatusEffect_Enchant_HolyAura::OnEnchantTrigger); }

void StatusEffect_Enchant_HolyAura::OnEnchantTrigger(void*, EventEnchantEffectTrigger& e) {
  if (!Ended() && IsBearersSide(e.Player)) TriggerHeal();
}

// Relies on OnEnchantTrigger for the side and ended checks. The bearer is the source of every
// heal, also of those that go to its neighbours.
void StatusEffect_Enchant_HolyAura::TriggerHeal() {
  std::shared_ptr<CardLogic> card = Card();
  for (ICharacter* c : RowGroup(TargetID))
    Queue(std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, IdOf(c), TargetID, Amount(), true,
                                        card.get(), true));
}

// ---- InspiringAura ----

void StatusEffect_Enchant_InspiringAura::OnBegin() {
  Listen(&StatusEffect_Enchant_InspiringAura::OnTurnStart);
  // The first grant comes at once, whichever side's turn it is. The power is given for 1 turn, so
  // OnTurnStart has to grant it again to keep the aura up.
  TriggerEffect();
}

void StatusEffect_Enchant_InspiringAura::OnTurnStart(void*, EventTurnStarted& e) {
  if (!Ended() && IsBearersSide(e.Player)) TriggerEffect();
}

void StatusEffect_Enchant_InspiringAura::TriggerEffect() {
  std::shared_ptr<CardLogic> card = Card();
  for (ICharacter* c : RowGroup(TargetID))
    Queue(std::make_shared<ApplyPowerCommand>(IdOf(c), TargetID, Amount(), 1, card.get(), true));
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

// Answers only hits on the bearer from the other side, so damage from its own side or from itself
// burns nobody.
void StatusEffect_Enchant_MoltenShield::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  // The Burn is read at the moment of the hit and Amount is not used: a bearer with 4 Burn gives
  // the hitter 4 Burn for 1 turn and keeps its own.
  StatusEffect_Burn* burn = LiveOn<StatusEffect_Burn>(Target());
  if (!burn) {
    GameLog::Normal("No Burn on Self");
    return;
  }
  if (burn->Amount() >= 1)
    Queue(std::make_shared<ApplyBurnCommand>(IdOf(e.Source), TargetID, burn->Amount(), 1, Card().get(), true));
}

// ---- ProtectionAura ----

void StatusEffect_Enchant_ProtectionAura::OnBegin() { Listen(&StatusEffect_Enchant_ProtectionAura::OnEnchantEffect); }

void StatusEffect_Enchant_ProtectionAura::OnEnchantEffect(void*, EventEnchantEffectTrigger& e) {
  if (!Ended() && IsBearersSide(e.Player)) TriggerEffect();
}

// Each member of the row group is shielded separately, with the bearer as the source; the caller
// has already checked the side.
void StatusEffect_Enchant_ProtectionAura::TriggerEffect() {
  std::shared_ptr<CardLogic> card = Card();
  for (ICharacter* c : RowGroup(TargetID))
    Queue(std::make_shared<ApplyShieldCommand>(ComboType::None, c, Target(), Amount(), card.get(), true));
}

// ---- RadiantArmor ----

void StatusEffect_Enchant_RadiantArmor::OnBegin() {
  Listen(&StatusEffect_Enchant_RadiantArmor::OnTurnStart);
  // The Devotion comes from the third amount of the slot that laid the armour, whichever it is.
  _devotion = enchant_support::SlotAmount3(Card().get(), "ApplyEnchantRadiantArmor");
  // Has to follow the reading of _devotion, which is still 0 before it: otherwise the first grant
  // would bring the shield without the Devotion.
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
    // A slot without a third amount leaves _devotion at 0, and the armour then gives its shield
    // alone.
    if (_devotion >= 1) Queue(std::make_shared<ApplyDevotionCommannd>(c, Target(), _devotion, 1, card.get()));
  }
}

// ---- RadiantFamiliar ----

void StatusEffect_Enchant_RadiantFamiliar::OnBegin() { Listen(&StatusEffect_Enchant_RadiantFamiliar::OnTurnStart); }

// Strengthens the bearer alone, not its row, and for 1 turn at a time, so the next turn start
// renews it.
void StatusEffect_Enchant_RadiantFamiliar::OnTurnStart(void*, EventTurnStarted& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  Queue(std::make_shared<ApplyPowerCommand>(TargetID, TargetID, Amount(), 1, Card().get(), true));
}

// ---- SpiritualHalo ----

void StatusEffect_Enchant_SpiritualHalo::OnBegin() { Listen(&StatusEffect_Enchant_SpiritualHalo::OnTurnStart); }

// The step is matched against the bearer's side although the Spirit goes to the caster's row. If
// the two stand on opposite sides, the caster's row gains on the bearer's step.
void StatusEffect_Enchant_SpiritualHalo::OnTurnStart(void*, EventEnchantEffectTrigger& e) {
  if (!Ended() && IsBearersSide(e.Player)) TriggerEffect();
}

void StatusEffect_Enchant_SpiritualHalo::TriggerEffect() {
  // The halo lights the row of the hero that cast it, not the bearer's.
  std::shared_ptr<CardLogic> card = Card();
  // Centred on CasterID where the sibling auras use TargetID, while the bearer is still named as
  // the source of the Spirit.
  for (ICharacter* c : RowGroup(CasterID))
    Queue(std::make_shared<ApplySpiritCommand>(c, Target(), Amount(), 1, card.get()));
}

// ---- Survivalist ----

void StatusEffect_Enchant_Survivalist::OnBegin() { Listen(&StatusEffect_Enchant_Survivalist::OnTurnStart); }

// Health is tested when the turn starts: a bearer at 7 regenerates, one at 8 does not, and healing
// later in the turn does not take the regeneration back.
void StatusEffect_Enchant_Survivalist::OnTurnStart(void*, EventTurnStarted& e) {
  ICharacter* bearer = Target();
  if (Ended() || !bearer || !IsBearersSide(e.Player) || bearer->Health() > LOW_HEALTH) return;
  Queue(std::make_shared<ApplyHOTCommand>(TargetID, TargetID, Amount(), 1, Card().get(), false));
}

// ---- ToxicCloud ----

void StatusEffect_ToxicCloud::OnBegin() {
  Listen(&StatusEffect_ToxicCloud::OnTurnStart);
  // The taken draw is kept in _draw so that OnEnd can return it; the two calls must stay paired,
  // or the hero's draw count stays changed after the cloud is gone.
  _draw.Take(BearerHero());
}

// Does not test Ended, because returning the draw is part of ending.
void StatusEffect_ToxicCloud::OnEnd() { _draw.GiveBack(BearerHero()); }

void StatusEffect_ToxicCloud::OnTurnStart(void*, EventTurnStarted& e) {
  if (Ended() || !IsBearersSide(e.Player)) return;
  // The poison is credited to the caster, not to the bearer, and carries no card.
  Queue(std::make_shared<ApplyPoisonCommand>(TargetID, CasterID, Amount(), 0, nullptr, true));
}
