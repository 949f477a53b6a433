/*
 * Gives a bearer one lasting extra rule for each mutation class. MutationStatus::OnBegin fixes the
 * order: sheet change, picture card, icon, then Subscribe, and OnEnd undoes the sheet change once.
 * After that the classes are driven by battle events; their handlers first check that the status
 * is live and that the event concerns the bearer or its side. Damage, thorns, teleports and extra
 * AI turns go out as queued commands, while sheet shares, deck cards and copied buffs are changed
 * directly.
 */
#include "status/mutation_status_effects.h"

#include <cmath>
#include <exception>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/damage_effects.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/status_icon.h"
#include "commands/board_commands.h"
#include "commands/card_keywords.h"
#include "commands/damage_commands.h"
#include "commands/flow_commands.h"
#include "commands/status_applier_commands.h"
#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "spells/spell_effect_base.h"

namespace {

// Does nothing for a null icon or one without a StatusIcon, so callers can pass MutationIcon()
// unchecked, even for a minion bearer or after the icon is gone.
void SetIconValue(engine::GameObject* icon, int value) {
  if (StatusIcon* s = icon ? icon->GetComponent<StatusIcon>() : nullptr) s->SetValue(value);
}

void ShowIconDuration(engine::GameObject* icon) {
  if (StatusIcon* s = icon ? icon->GetComponent<StatusIcon>() : nullptr) s->ShowDuration();
}

}  // namespace

// OnBegin creates no card when this returns null, yet still asks for the card icon, so a new
// mutation needs its own case here.
const char* MutationCardID(EffectID id) {
  switch (id) {
    case EffectID::VolatileBlood: return "d0cb882d-5736-45c1-93d4-0acf836abfb3";
    case EffectID::Gigantism: return "655d5b9f-0928-4c9c-8d79-8684f770abeb";
    case EffectID::UnbearableStench: return "6348ad11-f378-4505-bd59-5cff68c6974d";
    case EffectID::ApexPredator: return "633d1ddf-9b28-4d2c-b380-f12d91763665";
    case EffectID::VoidWings: return "753a35e6-40e9-43f6-9b93-6c2bbebd1252";
    case EffectID::Soulstealer: return "ef5b9058-6ce6-4ea8-9aa9-ec78d3cfbcad";
    case EffectID::ThickSkull: return "5e291b41-4361-4b46-8419-cd8237f45c8a";
    case EffectID::Mimic: return "53d271e3-3bb0-418a-b7a6-a7a969472233";
    case EffectID::Tentacles: return "3b538f87-7648-464d-8d32-0af189a00410";
    case EffectID::HightenedSenses: return "c17979af-7289-4ec8-b5d1-16fb2a4efcdc";
    case EffectID::ExtraArms: return "d7a4c1ee-0fab-41b3-9fbd-94353b1bc985";
    case EffectID::CorruptedSkin: return "166a5a88-8057-43dc-98e4-03ac406d8af3";
    default: return nullptr;
  }
}

// ---- the shared pattern ----

void MutationStatus::OnBegin() {
  if (HeroVisual* hero = BearerHero()) {
    BeginOnHero(hero);
    // Remembered only after BeginOnHero returns: if that throws, OnEnd has nothing marked to undo.
    _heroBearer = hero;
    _heroBegun = true;
    if (const char* cardID = MutationCardID(Effect()))
      if (std::shared_ptr<CardLogic> card = CardLogic::Create(cardID, hero->Owner(), hero, -1))
        UpdatedCardLogicID(card->ID);
    _icon = ApplyStatusIcon(StatusType::CardImage, false);
  }
  // Comes last because a subscriber may write to the icon, as Volatile Blood does with its
  // countdown.
  Subscribe();
}

void MutationStatus::OnEnd() {
  if (!_heroBegun) return;
  // Cleared before the undo, so a second call cannot take the same share off the sheet twice. The
  // hero is the one stored at Begin, and the undo is skipped if it no longer exists.
  _heroBegun = false;
  if (HeroVisual* hero = _heroBearer.get()) EndOnHero(hero);
}

// ---- Volatile Blood ----

void StatusEffect_VolatileBlood::Subscribe() {
  DoesntExpire = true;
  Listen(&StatusEffect_VolatileBlood::OnHeroDied);
  Listen(&StatusEffect_VolatileBlood::OnTurnStarted);
  if (engine::GameObject* icon = MutationIcon()) {
    ShowIconDuration(icon);
    SetIconValue(icon, TURN_COUNT - _turnCount);
  }
}

void StatusEffect_VolatileBlood::OnTurnStarted(void*, EventTurnStarted& e) {
  if (Ended() || !BearersTurn(e.Player)) return;
  // The icon starts at 3. Three turn starts bring the count to 1, 2 and 3 and the icon to 2, 1 and
  // 0; the fourth makes it 4, which explodes, resets the count to 0 and shows 3 again.
  if (++_turnCount > TURN_COUNT) {
    Explode();
    _turnCount = 0;
  }
  SetIconValue(MutationIcon(), TURN_COUNT - _turnCount);
}

void StatusEffect_VolatileBlood::Explode() {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local) return;
  // Each amount is fixed from the victim's health when the blast is queued, so damage dealt by
  // earlier commands in the queue does not shrink later ones. A victim at 40 health is dealt 12;
  // one at 1 health rounds down to 0.
  auto blast = [this](ICharacter* victim) {
    const int amount = engine::Mathf::RoundToInt(0.3f * static_cast<float>(victim->Health()));
    std::make_shared<DealDamageCommand>(DamageSource::StatusEffect, ComboType::None, IdOf(victim), TargetID, amount,
                                        false, nullptr, true, false, false)
        ->AddToQueue();
  };
  // The victims are always the local player's heroes and minions, whichever side carries the
  // mutation; the bearer itself is passed over.
  if (local->heroes)
    for (HeroVisual* hero : {local->heroes->hero1, local->heroes->hero2, local->heroes->hero3})
      if (hero && !IsBearer(hero)) blast(hero);
  if (local->Board)
    for (BoardSlot* slot : local->Board->SummonPositions())
      if (ICharacter* c = slot ? slot->Character() : nullptr; c && dynamic_cast<Minion*>(c)) blast(c);
}

void StatusEffect_VolatileBlood::OnHeroDied(void*, EventHeroDied& e) {
  if (Ended() || !e.HeroKilled || !IsBearer(e.HeroKilled)) return;
  // A dead carrier never explodes; its end cannot fail in a way that matters to the death.
  try {
    End();
  } catch (const std::exception& ex) {
    GameLog::Error(std::string("Volatile Blood could not end with its carrier's death: ") + ex.what());
  }
}

// ---- Gigantism ----

void StatusEffect_Gigantism::BeginOnHero(HeroVisual* hero) {
  HeroStatus* sheet = hero->Effects();
  if (!sheet) return;
  // The percentage goes up first so that the refill below reads a maximum that includes the bonus.
  // There is no EndOnHero here, which is why the bonus outlives the mutation.
  sheet->SetHealthPercent(sheet->HealthPercent() + HEALTH_BONUS);
  hero->SetHealth(hero->MaxHealth());
  hero->UpdateHealth();
}

// ---- Unbearable Stench ----

void StatusEffect_UnbearableStench::Subscribe() { Listen(&StatusEffect_UnbearableStench::OnTurnStarted); }

void StatusEffect_UnbearableStench::OnTurnStarted(void*, EventTurnStarted& e) {
  if (Ended() || !BearersTurn(e.Player)) return;
  std::make_shared<ApplyThornsCommand>(TargetID, TargetID, 2, 2, nullptr, false)->AddToQueue();
}

// ---- Apex Predator ----

void StatusEffect_ApexPredator::Subscribe() {
  Listen(&StatusEffect_ApexPredator::OnCardQueued);
  // The subscription covers cards queued from now on; this call covers those already in the hand.
  ReviveAddEffect();
}

void StatusEffect_ApexPredator::ReviveAddEffect() {
  HeroVisual* hero = BearerHero();
  if (!hero || !hero->handVis) return;
  for (engine::GameObject* card : hero->handVis->CardsInHand) {
    // The try sits inside the loop so that one failing card does not keep the rest of the hand
    // from being redirected.
    try {
      OneCardManager* token = card ? card->GetComponent<OneCardManager>() : nullptr;
      if (!token || !token->IsCardToken) continue;
      CardKeywordFixate* fixate = card->GetComponent<CardKeywordFixate>();
      if (!fixate) fixate = card->AddComponent<CardKeywordFixate>();
      fixate->Redirect();
    } catch (const std::exception& e) {
      GameLog::Normal(std::string("Couldn't add Apex Predator to current hand: ") + e.what());
    }
  }
}

void StatusEffect_ApexPredator::OnCardQueued(void*, EventCardEnemyQueued& e) {
  if (Ended() || !e.Hero || !IsBearer(e.Hero) || !e.CardManager || !e.CardManager->IsCardToken) return;
  if (!e.Card || !e.Card->CardAsset || !e.Card->CardAsset->TargetsEnemyBoard()) return;
  e.CardManager->gameObject()->AddComponent<CardKeywordFixate>()->Redirect();
}

// ---- Void Wings ----

void StatusEffect_VoidWings::Subscribe() { Listen(&StatusEffect_VoidWings::OnDamage); }

void StatusEffect_VoidWings::OnDamage(void*, EventDamage& e) {
  // Only direct damage counts, so damage over time or status damage from the other side never
  // moves the bearer.
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source) || e.Type != DamageSource::Direct) return;
  StartCoroutine(Teleport());
}

// Works with ids across its waits and looks the heroes up again after them, because either hero
// can disappear between frames. After the first two frames it reads the status only once, for the
// bearer's id.
engine::Routine StatusEffect_VoidWings::Teleport() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  const int selfID = TargetID;
  int partnerID = 0;
  Player* side = nullptr;
  try {
    HeroVisual* self = AsHero(IDHolder::FindICharacter(selfID));
    side = self ? self->Owner() : nullptr;
    if (!side) co_return;
    std::vector<HeroVisual*> partners;
    if (side && side->heroes)
      for (HeroVisual* h : side->heroes->List())
        if (h && h != self && !BaseStatusEffect::HasEffect(EffectID::BossPassive, h->ID())) partners.push_back(h);
    if (partners.empty()) co_return;
    HeroVisual* partner = partners[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(partners.size())))];
    // Stored before the recast work, so a failure further down is logged and the swap still takes
    // place, only without the recasts.
    partnerID = partner->ID();
    // Both heroes give up the card they are casting and cast it again once they stand in their
    // new places.
    AIController* controller = side->GetComponent<AIController>();
    auto* ai = controller ? dynamic_cast<AI_Gauntlet*>(controller->Current()) : nullptr;
    if (!ai) throw std::runtime_error("the side of " + self->gameObject()->name + " has no enemy AI to recast");
    // Both recasts are ordered before either cast is interrupted, because the card to recast is
    // read from the cast still running.
    for (HeroVisual* h : {self, partner}) {
      CastDelay* cast = h->casting ? h->castDelay() : nullptr;
      if (cast) ai->Recast(h, cast->cl.get());
    }
    for (HeroVisual* h : {self, partner})
      if (h->casting) h->InterruptAndRefund();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Void Wings - choosing the partner and stopping the casts failed: ") +
                            e.what());
  }
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // Still 0 when the block above failed before a partner was drawn. A missing side or an empty
  // partner list has already left the routine.
  if (partnerID == 0) co_return;
  std::make_shared<TeleportCommand>(partnerID, selfID, nullptr)->AddToQueue();
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // The thinks are queued after the teleport command and two more frames, so that each hero
  // chooses from its new place.
  for (int id : {selfID, partnerID}) {
    HeroVisual* h = AsHero(IDHolder::FindICharacter(id));
    if (h && h->Owner()) std::make_shared<AIThinkCommand>(h->Owner(), h, 0.01f, false, true)->AddToQueue();
  }
}

// ---- Soulstealer ----

void StatusEffect_Soulstealer::BeginOnHero(HeroVisual* hero) {
  // Added to the current value and later subtracted, never assigned, so lifesteal from other
  // sources survives: 0.25 becomes 0.75 and returns to 0.25.
  if (HeroStatus* s = hero->Effects()) s->SetLifestealPercent(s->LifestealPercent() + LIFE_STEAL);
}

void StatusEffect_Soulstealer::EndOnHero(HeroVisual* hero) {
  if (HeroStatus* s = hero->Effects()) s->SetLifestealPercent(s->LifestealPercent() - LIFE_STEAL);
}

// ---- Thick Skull ----

// The flag is held as the trio statuses hold theirs: another status that refuses minor debuffs
// keeps it when the skull ends.
void StatusEffect_ThickSkull::BeginOnHero(HeroVisual*) { HoldHeroFlag(HeroEffects::Enchant_NoMinorDebuffs); }

// ---- Mimic ----

void StatusEffect_Mimic::Subscribe() {
  Listen(&StatusEffect_Mimic::OnBuffAdded);
  Listen(&StatusEffect_Mimic::OnBuffUpdated);
}

// The test on the caster's side also stops the mimic from feeding on itself: its copies name the
// bearer as caster, so the events they raise are turned away here.
bool StatusEffect_Mimic::Copies(const BaseStatusEffect* status, const ICharacter* caster) const {
  if (Ended() || !status || status == this || !IsOtherSide(caster) || IdOf(caster) == 0) return false;
  const EffectTypeID type = status->EffectType();
  return type == EffectTypeID::Buff || type == EffectTypeID::BuffDefense || type == EffectTypeID::Regen;
}

void StatusEffect_Mimic::OnBuffAdded(void*, EventStatusEffectAdded& e) {
  if (!Copies(e.Effect, e.Caster)) return;
  BaseStatusEffect::AddSameClass(*e.Effect, TargetID, TargetID, e.Amount, e.Amount, 0, false);
}

void StatusEffect_Mimic::OnBuffUpdated(void*, EventStatusEffectUpdated& e) {
  if (!Copies(e.Effect, e.Caster)) return;
  // A restack from 5 to 8 copies 3. An update that lowers the amount or leaves it alone copies
  // nothing, so the bearer's copy is not reduced along with the original.
  const int delta = e.CurrentAmount - e.PrevAmount;
  if (delta >= 1) BaseStatusEffect::AddSameClass(*e.Effect, TargetID, TargetID, delta, delta, 0, false);
}

// ---- Tentacles ----

void StatusEffect_Tentacles::Subscribe() {
  // Looked up once; if the catalogue returns no card, OnHit does nothing.
  _card = CardList::Instance().FromID(CARD_ID, true);
  Listen(&StatusEffect_Tentacles::OnHit);
}

void StatusEffect_Tentacles::OnHit(void*, EventOnHit& e) {
  if (Ended() || !_card || !IsBearer(e.Source) || !IsOtherSide(e.Target)) return;
  HeroVisual* victim = AsHero(e.Target);
  // Minions and heroes without a deck are passed over.
  if (victim && victim->heroDeck) victim->heroDeck->DrawPile_Add(_card);
}

// ---- Hightened Senses ----

void StatusEffect_HightenedSenses::BeginOnHero(HeroVisual* hero) {
  _hv = hero;
  if (HeroStatus* s = hero->Effects()) s->ReduceDamagePercent += _currentDamageReduction;
  // Listening starts here rather than in Subscribe, so a minion bearer gets no handlers from this
  // mutation.
  Listen(&StatusEffect_HightenedSenses::OnHit);
  Listen(&StatusEffect_HightenedSenses::OnTurnStarted);
}

void StatusEffect_HightenedSenses::EndOnHero(HeroVisual*) {
  HeroVisual* hero = _hv.get();
  if (HeroStatus* s = hero ? hero->Effects() : nullptr) s->ReduceDamagePercent -= _currentDamageReduction;
}

// Keeps one rule: the hero's ReduceDamagePercent contains exactly _currentDamageReduction from
// this mutation. EndOnHero relies on it to remove the right share, so change the field only
// through this method once the mutation has begun. Without a sheet neither value changes.
void StatusEffect_HightenedSenses::SetShare(float share) {
  HeroStatus* s = _hv ? _hv->Effects() : nullptr;
  if (!s) return;
  s->ReduceDamagePercent -= _currentDamageReduction;
  _currentDamageReduction = share;
  s->ReduceDamagePercent += _currentDamageReduction;
}

void StatusEffect_HightenedSenses::OnHit(void*, EventOnHit& e) {
  if (Ended() || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  // From 0.5, successive hits leave 0.4, 0.3, 0.2, 0.1 and about 0. The clamp keeps further hits,
  // or float rounding, from turning the share into extra damage taken.
  const float worn = _currentDamageReduction - 0.1f;
  SetShare(worn < 0.0f ? 0.0f : worn);
}

void StatusEffect_HightenedSenses::OnTurnStarted(void*, EventTurnStarted& e) {
  if (Ended() || !BearersTurn(e.Player)) return;
  SetShare(MAX_DMG_REDUCTION);
}

// ---- Extra Arms ----

void StatusEffect_ExtraArms::Subscribe() {
  Listen(&StatusEffect_ExtraArms::OnSpellEffectEnded);
  Listen(&StatusEffect_ExtraArms::OnTurnStart);
}

void StatusEffect_ExtraArms::OnTurnStart(void*, EventTurnStarted& e) {
  if (Ended() || !BearersTurn(e.Player)) return;
  _activated = false;
  // Turn starts 1 and 2 leave the proc closed. The third opens it and resets the count, and the
  // fourth counts as 1 and closes it, so an unused proc is lost at the side's next turn start.
  if (++_currentTurn < TURN_TO_PROC) {
    _canProc = false;
  } else {
    _canProc = true;
    _currentTurn = 0;
  }
}

void StatusEffect_ExtraArms::OnSpellEffectEnded(void*, EventSpellEffectEnded& e) {
  if (Ended() || !_canProc || _activated || !e.SpellEffect || !IsBearer(e.SpellEffect->Caster())) return;
  HeroVisual* hero = BearerHero();
  if (!hero || !hero->Owner()) return;
  // Set before the think is queued, so the spell that this extra think leads to cannot earn
  // another one in the same turn.
  _activated = true;
  DamageEffects::CreateTextEffect(hero->transform()->position(), "Extra Arms", 1, 0, 1);
  std::make_shared<AIThinkCommand>(hero->Owner(), hero, 0.01f, false, true)->AddToQueue();
}

// ---- Corrupted Skin ----

void StatusEffect_CorruptedSkin::BeginOnHero(HeroVisual* hero) {
  HeroStatus* s = hero->Effects();
  if (!s) return;
  _skin = std::make_unique<Artifact_CorruptedSkin>(hero);
  // The sheet gets a raw pointer while this status owns the record, so the record must live for as
  // long as the flag is set.
  s->Set(HeroEffects::CorruptedSkin, _skin.get());
}

void StatusEffect_CorruptedSkin::EndOnHero(HeroVisual* hero) {
  // The flag comes off before the record is destroyed, or the sheet would be left pointing at
  // freed memory. _skin is null if Begin found no sheet, and then there is no flag of ours to
  // clear.
  if (HeroStatus* s = hero->Effects(); s && _skin) s->Unset(HeroEffects::CorruptedSkin);
  _skin.reset();
}
