/*
 * Boss marks react to battle events or act once when they begin. A reacting mark calls Listen in
 * OnBegin, and its handler first checks who was hit, who acted or whose turn started before it
 * does anything. Answers are mostly commands put on the queue, built from the Amount read at that
 * moment, so a changed stack count shows in the next reaction. Petrification and DarkVeil also
 * keep a running count that the start of a turn of the bearer's side clears. CelestialBond changes
 * a hero's stats directly and so has to undo that in OnEnd.
 */
#include "status/boss_marks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <vector>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/status_icon.h"
#include "commands/card_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"

namespace {

// Does nothing for a null icon or an object without a StatusIcon, so a mark without an icon still
// has its effect.
void PopIcon(engine::GameObject* icon) {
  if (StatusIcon* s = icon ? icon->GetComponent<StatusIcon>() : nullptr) s->PopIcon();
}

// The local player's heroes hero1, hero2, hero3 (dead ones included, absent ones skipped).
std::vector<HeroVisual*> LocalHeroes() {
  // With no game manager, local player or hero set the list is empty, and the callers' loops
  // simply do nothing.
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  std::vector<HeroVisual*> out;
  if (!local || !local->heroes) return out;
  for (HeroVisual* h : {local->heroes->hero1, local->heroes->hero2, local->heroes->hero3})
    if (h) out.push_back(h);
  return out;
}

// A null on either side counts as no difference, so a mark does not react once its bearer is gone
// or when the event names no caster.
bool OwnersDiffer(const ICharacter* a, const ICharacter* b) { return a && b && a->Owner() != b->Owner(); }

}  // namespace

// ---- AcidFumes ----

int StatusEffect_AcidFumes::Reflected(int amount, int health, int shield) {
  // Amount is a percentage of health and shield damage together. nearbyint rounds halves to the
  // even number in the default rounding mode: at Amount 50, damage of 5 gives 2.5 and reflects 2,
  // while 7 gives 3.5 and reflects 4.
  const float share = static_cast<float>(amount) * 0.01f;
  return static_cast<int>(std::nearbyint(share * static_cast<float>(health + shield)));
}

void StatusEffect_AcidFumes::OnBegin() { Listen(&StatusEffect_AcidFumes::OnDamage); }

void StatusEffect_AcidFumes::OnDamage(void*, EventDamage& e) {
  if (!IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  const int reflected = Reflected(Amount(), e.Health, e.Shield);
  // Small hits can round to nothing: 10 percent of 4 is 0.4, so no command is queued. The type
  // test also stops a loop: the reflected damage is sent as Artifact, which is not answered here,
  // so two bearers cannot throw damage back and forth.
  if (reflected < 1 || (e.Type != DamageSource::Direct && e.Type != DamageSource::Minion)) return;
  std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::None, IdOf(e.Source), TargetID, reflected,
                                      false, nullptr, true, false, false)
      ->AddToQueue();
  PopIcon(IconObject());
}

// ---- the marks of the bearer's turn start ----

template <EffectID Id, TurnMarkKind K, bool AtBegin>
void BearerTurnMark<Id, K, AtBegin>::OnBegin() {
  this->Listen(&BearerTurnMark::OnTurnStart);
  // With AtBegin the mark acts once as it begins and again at each later turn start of its side;
  // without it the first effect waits for such a turn start.
  if (AtBegin) TriggerEffect();
}

template <EffectID Id, TurnMarkKind K, bool AtBegin>
void BearerTurnMark<Id, K, AtBegin>::OnTurnStart(void*, EventTurnStarted& e) {
  ICharacter* bearer = this->Target();
  if (bearer && e.Player == bearer->Owner()) TriggerEffect();
}

// K is fixed per instantiation, so one mark class takes one branch of the switch. There is no
// default: a new TurnMarkKind needs its own case, or command is still null when AddToQueue is
// called on it.
template <EffectID Id, TurnMarkKind K, bool AtBegin>
void BearerTurnMark<Id, K, AtBegin>::TriggerEffect() {
  ICharacter* bearer = this->Target();
  if (!bearer) return;
  const int id = this->TargetID;
  const int amount = this->Amount();
  // Null once the card that applied the mark is gone, since the status holds it only weakly.
  CardLogic* card = this->Card().get();
  std::shared_ptr<Command> command;
  switch (K) {
    case TurnMarkKind::Toughness:
      command = std::make_shared<ApplyToughnessCommand>(bearer, bearer, amount, 1, card);
      break;
    case TurnMarkKind::Resilience:
      command = std::make_shared<ApplyResilienceCommannd>(bearer, bearer, amount, 1, card);
      break;
    case TurnMarkKind::Regeneration: command = std::make_shared<ApplyHOTCommand>(id, id, amount, 1, card, false); break;
    // INT_MAX stands where the other kinds pass the amount, so the number of stacks has no
    // influence on this cleanse.
    case TurnMarkKind::MinorCleanse: command = std::make_shared<ApplyCleanseCommand>(id, id, INT_MAX, false); break;
    case TurnMarkKind::Might: command = std::make_shared<ApplyMightCommand>(bearer, bearer, amount, 1, card); break;
  }
  command->AddToQueue();
}

// ---- the marks that answer hits and damage ----

namespace {
// One turn of Stasis on the bearer, from the bearer.
void QueueStasis(int bearerID, CardLogic* card) {
  std::make_shared<ApplyStasisCommand>(bearerID, bearerID, 1, 1, 1, card)->AddToQueue();
}

void ShowIconValue(engine::GameObject* icon, int value, bool first) {
  if (StatusIcon* s = icon ? icon->GetComponent<StatusIcon>() : nullptr) {
    // Only the first call, from OnBegin, switches the number on; later calls just change its
    // value.
    if (first) s->ShowDuration();
    s->SetValue(value);
  }
}
}  // namespace

void StatusEffect_SilkCocoon::OnBegin() { Listen(&StatusEffect_SilkCocoon::OnDamage); }

void StatusEffect_SilkCocoon::OnDamage(void*, EventDamage& e) {
  if (!IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  // Each damage event is measured alone, shield damage included. At Amount 10, one hit of 6 health
  // and 4 shield brings Stasis, but two hits of 6 do not. The icon pops either way.
  if (e.Health + e.Shield >= Amount()) QueueStasis(TargetID, nullptr);
  PopIcon(IconObject());
}

void StatusEffect_CorrosiveChitin::OnBegin() { Listen(&StatusEffect_CorrosiveChitin::OnHit); }

void StatusEffect_CorrosiveChitin::OnHit(void*, EventOnHit& e) {
  if (!IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  std::make_shared<ApplyPoisonCommand>(IdOf(e.Source), TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
  PopIcon(IconObject());
}

void StatusEffect_GoldenSkin::OnBegin() { Listen(&StatusEffect_GoldenSkin::OnDamage); }

void StatusEffect_GoldenSkin::OnDamage(void*, EventDamage& e) {
  // Damage taken wholly by the shield (Health 0, Shield 8) does not bring the immunity.
  if (!IsBearer(e.Target) || !IsOtherSide(e.Source) || e.Health < 1) return;
  if (e.Type != DamageSource::Direct && e.Type != DamageSource::Minion) return;
  std::make_shared<ApplyImmuneCommand>(TargetID, TargetID, 1, 1, 1, nullptr)->AddToQueue();
  PopIcon(IconObject());
}

int StatusEffect_Petrification::UpdateValue() const {
  // Hits still needed: Amount 3 after one hit gives 2. The inner max keeps the upper bound from
  // falling below 0, because std::clamp is undefined when its bounds are reversed.
  return std::clamp(Amount() - _turnHitCount, 0, std::max(0, Amount()));
}

void StatusEffect_Petrification::ShowValue() { ShowIconValue(IconObject(), UpdateValue(), false); }

void StatusEffect_Petrification::OnBegin() {
  ShowIconValue(IconObject(), UpdateValue(), true);
  Listen(&StatusEffect_Petrification::OnHit);
  Listen(&StatusEffect_Petrification::OnTurnStarted);
}

void StatusEffect_Petrification::OnHit(void*, EventOnHit& e) {
  if (!IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  ++_turnHitCount;
  ShowValue();
  PopIcon(IconObject());
  if (_turnHitCount >= Amount()) {
    QueueStasis(TargetID, nullptr);
    // Counting starts afresh after Stasis is queued, so at Amount 3 hits three and six of the same
    // turn both bring it. DarkVeil, by contrast, does so once until its reset.
    _turnHitCount = 0;
  }
}

void StatusEffect_Petrification::OnTurnStarted(void*, EventTurnStarted& e) {
  // Only a turn of the bearer's own side clears the count, so hits add up from one such start to
  // the next.
  if (!IsBearersSide(e.Player)) return;
  _turnHitCount = 0;
  ShowValue();
}

int StatusEffect_DarkVeil::UpdateValue() const {
  // Damage left before Stasis, held at 0 when a hit overshoots: Amount 20 with 25 taken shows 0,
  // not -5.
  return std::clamp(Amount() - _damageTakenThisTurn, 0, std::max(0, Amount()));
}

void StatusEffect_DarkVeil::ShowValue() { ShowIconValue(IconObject(), UpdateValue(), false); }

void StatusEffect_DarkVeil::OnBegin() {
  ShowIconValue(IconObject(), UpdateValue(), true);
  Listen(&StatusEffect_DarkVeil::OnDamage);
  Listen(&StatusEffect_DarkVeil::OnTurnStart);
}

void StatusEffect_DarkVeil::OnDamage(void*, EventDamage& e) {
  // Once Stasis is queued, further damage is neither counted nor shown until the bearer's side
  // starts its next turn.
  if (_stasisActivatedThisTurn || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  // Health damage of every type counts, shield damage does not, but only the four types below can
  // set off Stasis. At Amount 20, 15 from another type and then 5 Direct reach it; 20 from another
  // type alone waits for the next event of a listed type.
  _damageTakenThisTurn += e.Health;
  ShowValue();
  PopIcon(IconObject());
  const bool sets = e.Type == DamageSource::Direct || e.Type == DamageSource::Artifact ||
                    e.Type == DamageSource::Minion || e.Type == DamageSource::Bane;
  if (_damageTakenThisTurn >= Amount() && sets) {
    _stasisActivatedThisTurn = true;
    QueueStasis(TargetID, Card().get());
  }
}

void StatusEffect_DarkVeil::OnTurnStart(void*, EventTurnStarted& e) {
  if (!IsBearersSide(e.Player)) return;
  _damageTakenThisTurn = 0;
  _stasisActivatedThisTurn = false;
  ShowValue();
}

// ---- Insanity and TemporalRip: the other side's turn starts ----

void StatusEffect_Insanity::OnBegin() {
  Listen(&StatusEffect_Insanity::OnTurnStart);
  // Looked up once and kept for the status's life. If the list has no such card, the turn handler
  // finds null and does nothing.
  _cardToAdd = CardList::Instance().FromID(INSANITY_CARD_ID, true);
}

void StatusEffect_Insanity::OnTurnStart(void*, EventTurnStarted& e) {
  ICharacter* bearer = Target();
  if (!bearer || e.Player == bearer->Owner() || !_cardToAdd) return;
  // The heroes come from LocalHeroes, not from e.Player. Each gets Amount copies, so Amount 2 with
  // three decks adds six cards, and each pile is shuffled once after its last copy is in.
  for (HeroVisual* hero : LocalHeroes()) {
    if (!hero->heroDeck) continue;
    for (int i = 0; i < Amount(); ++i) hero->heroDeck->DrawPile_Add(_cardToAdd);
    hero->heroDeck->ShuffleDrawPile();
  }
  PopIcon(IconObject());
}

void StatusEffect_TemporalRip::OnBegin() { Listen(&StatusEffect_TemporalRip::OnTurnStart); }

void StatusEffect_TemporalRip::OnTurnStart(void*, EventTurnStarted& e) {
  ICharacter* bearer = Target();
  if (!bearer || e.Player == bearer->Owner()) return;
  // The difference is passed on unclamped: a hero with 1 AP under Amount 3 has SetHeroAP called
  // with -2.
  for (HeroVisual* hero : LocalHeroes()) hero->SetHeroAP(hero->HeroAP() - Amount());
  PopIcon(IconObject());
}

// ---- Oblivion and VividNightmares: enemy casts ----

void StatusEffect_Oblivion::OnBegin() { Listen(&StatusEffect_Oblivion::OnAbilityEnd); }

void StatusEffect_Oblivion::OnAbilityEnd(void*, EventAbilityEnded& e) {
  // Any ability of the other side counts, whatever its card, and each one that ends queues its own
  // damage.
  if (!OwnersDiffer(e.Caster, Target())) return;
  std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Void, IdOf(e.Caster), TargetID, Amount(),
                                      false, Card().get(), true, false, false)
      ->AddToQueue();
}

void StatusEffect_VividNightmares::OnBegin() { Listen(&StatusEffect_VividNightmares::OnAbilityEnd); }

void StatusEffect_VividNightmares::OnAbilityEnd(void*, EventAbilityEnded& e) {
  // An exception from the discard is logged here and does not reach the code that raised the
  // event.
  try {
    auto* caster = dynamic_cast<HeroVisual*>(e.Caster);
    if (!caster || !OwnersDiffer(caster, Target())) return;
    // Casting an ultimate costs no card. An event without a card or card asset passes this test
    // and does cost one.
    if (e.Card && e.Card->CardAsset && e.Card->CardAsset->Ultimate()) return;
    if (!caster->handVis) return;
    std::vector<CardLogic*> candidates;
    for (engine::GameObject* object : caster->handVis->CardsInHand) {
      CardLogic* logic = HandVisual::LogicOf(object);
      // Ultimates in hand are never picked, so a hand holding nothing else loses nothing.
      if (logic && logic->CardAsset && !logic->CardAsset->Ultimate()) candidates.push_back(logic);
    }
    if (candidates.empty()) return;
    // A single candidate is taken without drawing a random number. Otherwise the pick relies on
    // Range leaving out its upper bound: three candidates give indexes 0 to 2.
    CardLogic* chosen = candidates.size() == 1
                            ? candidates[0]
                            : candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    Player* side = caster->Owner();
    const int sideID = side ? side->ID() : 0;
    // The id is copied first so that nothing reads chosen after the discard has run. Both commands
    // run at once instead of being queued, the discard before the destruction.
    const int cardID = chosen->ID;
    std::make_shared<DiscardCommand>(cardID, sideID, caster->ID(), true)->RunNow();
    std::make_shared<DestroyCardCommand>(cardID, sideID, false)->RunNow();
  } catch (const std::exception& e) {
    GameLog::Error(std::string("VividNightmares: the discard failed: ") + e.what());
  }
}

// ---- the marks that act once ----

void StatusEffect_MassConfusion::OnBegin() {
  // No listener is set, so the cards go in only when the mark begins: Amount copies for each local
  // hero that has a deck.
  std::shared_ptr<CardAsset> card = CardList::Instance().FromID(MASS_CONFUSION_CARD_ID, true);
  if (card)
    for (HeroVisual* hero : LocalHeroes())
      if (hero->heroDeck)
        for (int i = 0; i < Amount(); ++i) hero->heroDeck->DrawPile_Add(card);
  PopIcon(IconObject());
}

void StatusEffect_ChosensSeal::OnBegin() {
  ICharacter* bearer = Target();
  if (!bearer) return;
  // Two cleanses that differ only in their last flag, queued ahead of the shield. Neither depends
  // on Amount, which sets only the shield.
  std::make_shared<ApplyCleanseCommand>(TargetID, TargetID, INT_MAX, true)->AddToQueue();
  std::make_shared<ApplyCleanseCommand>(TargetID, TargetID, INT_MAX, false)->AddToQueue();
  std::make_shared<ApplyShieldCommand>(ComboType::None, bearer, bearer, Amount(), nullptr, false)->AddToQueue();
  PopIcon(IconObject());
}

namespace {
HeroVisual* MiddleHeroOf(const ICharacter* bearer) {
  Player* side = bearer ? bearer->Owner() : nullptr;
  return side && side->heroes ? side->heroes->hero2 : nullptr;
}
}  // namespace

void StatusEffect_CelestialBond::OnBegin() {
  if (HeroVisual* middle = MiddleHeroOf(Target()))
    if (HeroStatus* s = middle->Effects()) {
      // Added to the hero's total rather than assigned, so reductions from other sources survive
      // both this and the subtraction in OnEnd. Amount plays no part.
      s->ReduceDamagePercent += REDUCTION;
      // Remembered only when the share was really given; a hero without a HeroStatus leaves
      // _bonded empty and OnEnd takes nothing back.
      _bonded = middle;
    }
  PopIcon(IconObject());
}

void StatusEffect_CelestialBond::OnEnd() {
  // The share is taken back from the hero that got it, also when the bond ends after the battle
  // (a boss's fall ends the battle before it clears the statuses): taken from whoever stands in
  // the middle then, or not at all, it would stay on the hero or drift to another.
  HeroVisual* bonded = _bonded.get();
  // Cleared before the share is taken back, so a second OnEnd cannot subtract it twice.
  _bonded = nullptr;
  if (bonded)
    if (HeroStatus* s = bonded->Effects()) s->ReduceDamagePercent -= REDUCTION;
}

// The entries are the appliers, not the status classes, so a new mark's applier needs its own line
// here to be registered with these.
void RegisterSpecialStatusEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyAcidFumes);
  SHARDLANE_REGISTER_EFFECT(ApplyDemonicShroud);
  SHARDLANE_REGISTER_EFFECT(ApplyPlatedSkin);
  SHARDLANE_REGISTER_EFFECT(ApplyDarkRegeneration);
  SHARDLANE_REGISTER_EFFECT(ApplyMagicImmunity);
  SHARDLANE_REGISTER_EFFECT(ApplyInsanity);
  SHARDLANE_REGISTER_EFFECT(ApplyTemporalRip);
  SHARDLANE_REGISTER_EFFECT(ApplyOblivion);
  SHARDLANE_REGISTER_EFFECT(ApplyVividNightmares);
  SHARDLANE_REGISTER_EFFECT(ApplyMassConfusion);
  SHARDLANE_REGISTER_EFFECT(ApplyChosensSeal);
  SHARDLANE_REGISTER_EFFECT(ApplyCelestialBond);
  SHARDLANE_REGISTER_EFFECT(ApplySilkCocoon);
  SHARDLANE_REGISTER_EFFECT(ApplyCorrosiveChitin);
  SHARDLANE_REGISTER_EFFECT(ApplyGoldenSkin);
  SHARDLANE_REGISTER_EFFECT(ApplyPetrification);
  SHARDLANE_REGISTER_EFFECT(ApplyDarkVeil);
  SHARDLANE_REGISTER_EFFECT(ApplyTitanicStrength);
}
