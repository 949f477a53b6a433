/*
 * Keeps a card's AP cost, or its lock, in step with the battle around the hero that holds it. Each
 * keyword's Start gives up unless TakeCastDelay succeeds; after that the threat keywords poll on a
 * timer and the others react to events. Handlers look up hero and card afresh and do nothing when
 * either they need is gone. Hand and chi changes go through short coroutines on the hero, which
 * hold engine::Ref handles and test them again after each wait, since the card may leave
 * meanwhile.
 */
#include "commands/cost_keywords.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "effects/resources/chi.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace {

constexpr float THREAT_CHECK_SECONDS = 0.25f;
// Used twice by each recount: the cost is set after 0.1 s and its display refreshed after 0.2 s.
constexpr float RECOUNT_STEP_SECONDS = 0.1f;

// The cast is unchecked, so the ref must have been made from a HeroVisual; a null ref gives null.
HeroVisual* HeroOf(const engine::Ref<engine::Component>& ref) { return static_cast<HeroVisual*>(ref.get()); }

bool HeroHas(const HeroVisual* hero, HeroEffects flag) { return hero && hero->Effects() && hero->Effects()->Has(flag); }

// Null when the hero has no side or no GameManager exists; callers must test for it.
Player* OpposingSide(HeroVisual* hero) {
  Player* own = hero ? hero->Owner() : nullptr;
  GameManager* gm = GameManager::Instance;
  if (!own || !gm) return nullptr;
  return own == gm->LocalPlayer() ? gm->RemotePlayer() : gm->LocalPlayer();
}

// A hero without a hand view counts as holding 0 cards, which the last-card keywords treat like an
// almost empty hand.
int HandSize(const HeroVisual* hero) {
  return hero && hero->handVis ? static_cast<int>(hero->handVis->CardsInHand.size()) : 0;
}

}  // namespace

// ---- Bolster and Resolve ----

void ThreatCostKeyword::TakeEnemies() {
  // Clearing first keeps a second call from listing an enemy twice. The list is a snapshot:
  // CastsAimedAtHero reads it and not the side's current heroes.
  _enemies.clear();
  Player* enemies = OpposingSide(CardHero());
  if (!enemies || !enemies->heroes) return;
  for (HeroVisual* h : enemies->heroes->List())
    if (h) _enemies.emplace_back(static_cast<engine::Component*>(h));
}

int ThreatCostKeyword::CastsAimedAtHero() const {
  HeroVisual* hero = CardHero();
  int count = 0;
  for (const auto& ref : _enemies) {
    HeroVisual* enemy = HeroOf(ref);
    CastDelay* cast = enemy ? enemy->castDelay() : nullptr;
    BoardSlot* slot = cast ? cast->TargetSlot() : nullptr;
    // A cast aims at a slot, so what counts is who stands there now: if the hero leaves the slot,
    // the next check no longer counts that cast. Each enemy adds at most 1.
    if (slot && hero && slot->Character() == static_cast<ICharacter*>(hero)) ++count;
  }
  return count;
}

// Called at the end of each completed check, whether or not the cost changed, because playability
// also has to follow the new cost on screen.
void ThreatCostKeyword::RefreshHand() const {
  HeroVisual* hero = CardHero();
  if (Player* side = hero ? hero->Owner() : nullptr) side->HighlightPlayableCards(false);
  if (CastDelay* cd = castDelay()) cd->ShowCardCostPlayable();
}

// Checks before the first wait, so the cost is right from the start, then repeats four times a
// second until the coroutine is ended from outside.
engine::Routine ThreatCostKeyword::CheckTargetedCO(ThreatCostKeyword* self) {
  while (true) {
    self->CheckTargeted();
    co_await engine::Seconds{THREAT_CHECK_SECONDS};
  }
}

void CardKeywordBolster::Start() {
  if (!TakeCastDelay()) return;
  TakeEnemies();
  StartCoroutine(CheckTargetedCO(this));
}

void CardKeywordBolster::CheckTargeted() {
  CardLogic* card = Card();
  const CardAsset* asset = Asset();
  if (!card || !asset) return;
  // Counting from the asset's cost, not the card's current one, keeps the repeated checks from
  // adding up.
  _startingAPCost = asset->APCost;
  HeroVisual* hero = CardHero();
  int count = CastsAimedAtHero();
  for (HeroEffects flag : {HeroEffects::ChampionsFavor, HeroEffects::Tenacity, HeroEffects::SacredBastion})
    count += HeroHas(hero, flag) ? 1 : 0;
  // With a cost of 3, one cast aimed at the hero and Tenacity give 3 - 2 = 1; four reasons would
  // give -1, which is held at 0.
  if (count >= 1) card->SetCurrentAPCost(std::max(_startingAPCost - count, 0));
  else card->ResetAPCost();
  RefreshHand();
}

void CardKeywordResolve::Start() {
  if (!TakeCastDelay()) return;
  TakeEnemies();
  StartCoroutine(CheckTargetedCO(this));
}

void CardKeywordResolve::CheckTargeted() {
  CardLogic* card = Card();
  if (!card) return;
  // The reset has to come first: the loop below lowers the current cost, so without it every check
  // would take off more.
  card->ResetAPCost();
  int lower = CastsAimedAtHero() + (HeroHas(CardHero(), HeroEffects::ChampionsFavor) ? 1 : 0);
  // Stops at 0 even with reductions left: a cost of 2 under three casts goes 2, 1, 0 and the third
  // is dropped.
  for (; lower > 0 && card->CurrentAPCost() >= 1; --lower) card->SetCurrentAPCost(card->CurrentAPCost() - 1);
  RefreshHand();
}

// ---- Focus ----

void CardKeywordFocus::Start() {
  if (!TakeCastDelay()) return;
  _onCardPlayed.Keep(this, &CardKeywordFocus::OnCardPlayed);
}

void CardKeywordFocus::OnCardPlayed(void*, EventCardPlayed& e) {
  HeroVisual* hero = CardHero();
  CardLogic* card = Card();
  // Only cards played by this card's own hero count, not those of other heroes on its side.
  if (!hero || !card || e.Caster != static_cast<ICharacter*>(hero)) return;
  // The cut is lasting and adds up from one card to the next: 3 becomes 2, then 1, then 0, where
  // it stays.
  if (card->CurrentAPCost() > 0) card->SetCurrentAPCost(card->CurrentAPCost() - 1);
}

// ---- Combo ----

void CardKeywordCombo::Start() {
  if (!TakeCastDelay()) return;
  // With EmeraldLance on the hero the combo starts active, without waiting for a matching ability.
  if (HeroHas(CardHero(), HeroEffects::EmeraldLance))
    castDelay()->StartCoroutine(ActivateComboCO(engine::Ref<CardKeywordCombo>(this)));
  _onAbilityEnded.Keep(this, &CardKeywordCombo::OnAbilityEnded);
  _onTurnEnded.Keep(this, &CardKeywordCombo::OnTurnEnded);
}

// Runs on the CastDelay and lets two frames end before activating; the ref is tested afterwards
// because the keyword may be destroyed in between.
engine::Routine CardKeywordCombo::ActivateComboCO(engine::Ref<CardKeywordCombo> self) {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (CardKeywordCombo* combo = self.get()) combo->ActivateCombo();
}

void CardKeywordCombo::OnAbilityEnded(void*, EventAbilityEnded& e) {
  HeroVisual* hero = CardHero();
  const CardAsset* own = Asset();
  if (!hero || !own || !e.Caster || !e.Card || !e.Card->CardAsset) return;
  // The ability may come from any hero of the same side, as long as its card shares this card's
  // comboType.
  if (e.Caster->Owner() != hero->Owner() || e.Card->CardAsset->comboType != own->comboType) return;
  ActivateCombo();
}

void CardKeywordCombo::ActivateCombo() {
  CardLogic* card = Card();
  const CardAsset* asset = Asset();
  if (!card || !asset) return;
  _comboActive = true;
  card->ComboActive = true;
  // A nonzero _reducedBy means this turn's cut is already in place, so further matching abilities
  // do not lower the cost again.
  if (asset->ReduceAPIfCombo > 0 && _reducedBy == 0) {
    const int before = card->CurrentAPCost();
    card->SetCurrentAPCost(before - asset->ReduceAPIfCombo);
    // Read back instead of assumed, so the turn's end returns exactly what was taken. A cost of 3
    // with a reduction of 2 becomes 1 and stores 2.
    _reducedBy = before - card->CurrentAPCost();
  }
  if (CastDelay* cd = castDelay(); cd && cd->manager) cd->manager->ToggleGlows();
}

void CardKeywordCombo::OnTurnEnded(void*, EventTurnEnded& e) {
  HeroVisual* hero = CardHero();
  CardLogic* card = Card();
  if (!hero || !card || e.Player != hero->Owner()) return;
  // Adds the cut back instead of resetting the cost, so changes made by other effects during the
  // turn survive: 1 + 2 = 3 in the example above.
  if (_reducedBy > 0) card->SetCurrentAPCost(card->CurrentAPCost() + _reducedBy);
  _reducedBy = 0;
  // EmeraldLance keeps the combo flag and glow past the turn, but the cost cut has been returned
  // all the same and comes back only with the next activation.
  if (!HeroHas(hero, HeroEffects::EmeraldLance)) {
    _comboActive = false;
    card->ComboActive = false;
    if (CastDelay* cd = castDelay(); cd && cd->manager) cd->manager->ToggleGlows();
  }
}

// ---- the hand-count keywords ----

void HandCountKeyword::Start() {
  if (!TakeCastDelay()) return;
  ListenToTheHand();
  Recount();
}

void HandCountKeyword::ListenToTheHand() {
  _onDeckChanged.Keep(this, &HandCountKeyword::OnDeckChanged);
  _onAdded.Keep(this, &HandCountKeyword::OnCardAddedToHand);
  _onRemoved.Keep(this, &HandCountKeyword::OnCardRemovedFromHand);
}

void HandCountKeyword::OnHandOf(const ICharacter* target) {
  HeroVisual* hero = CardHero();
  if (hero && target == static_cast<const ICharacter*>(hero)) Recount();
}

void HandCountKeyword::OnDeckChanged(void*, EventDeckChanged& e) { OnHandOf(e.Target); }
void HandCountKeyword::OnCardAddedToHand(void*, EventCardAddedToHand& e) { OnHandOf(e.Hero); }
void HandCountKeyword::OnCardRemovedFromHand(void*, EventCardRemovedFromHand& e) { OnHandOf(e.Target); }

// Starts a fresh delayed count for each change. Overlapping counts do no harm, since the Apply
// methods work from the whole hand and not from the change.
void HandCountKeyword::Recount() {
  HeroVisual* hero = CardHero();
  if (!hero) return;
  hero->StartCoroutine(RecountCO(engine::Ref<HandCountKeyword>(this), _castDelay,
                                 engine::Ref<engine::Component>(static_cast<engine::Component*>(hero))));
}

// Takes the CastDelay as its own ref, so the display refresh at the end does not depend on the
// keyword still being there.
engine::Routine HandCountKeyword::RecountCO(engine::Ref<HandCountKeyword> self, engine::Ref<CastDelay> cd,
                                            engine::Ref<engine::Component> hero) {
  co_await engine::Seconds{RECOUNT_STEP_SECONDS};
  if (HandCountKeyword* k = self.get())
    if (CardLogic* card = k->Card(); card && HeroOf(hero)) k->Apply(HeroOf(hero), *card);
  co_await engine::Seconds{RECOUNT_STEP_SECONDS};
  if (CastDelay* delay = cd.get()) delay->ShowCardCostPlayable();
}

void CardKeywordFreeIfLastCard::Apply(HeroVisual* hero, CardLogic& card) {
  // The card itself is in the hand while it waits there, so a size of 1 means it is the last one;
  // at 2 the normal cost returns.
  if (HandSize(hero) < 2) card.SetCurrentAPCost(0);
  else card.ResetAPCost();
}

void CardKeywordPlayableIfLastCard::Apply(HeroVisual* hero, CardLogic&) {
  // Changes the lock and not the cost: two cards in hand lock it, one unlocks it.
  if (CastDelay* cd = castDelay()) cd->CardLocked = HandSize(hero) > 1;
}

void CardKeywordReduceCostPerElemental::Start() {
  if (!TakeCastDelay()) return;
  // Must be read before the first recount, which overwrites the current cost; later counts all
  // subtract from this value.
  if (CardLogic* card = Card()) _startingCost = card->CurrentAPCost();
  ListenToTheHand();
  HeroVisual* hero = CardHero();
  if (hero)
    _co = hero->StartCoroutine(RecountCO(engine::Ref<HandCountKeyword>(this), _castDelay,
                                         engine::Ref<engine::Component>(static_cast<engine::Component*>(hero))));
}

void CardKeywordReduceCostPerElemental::OnDestroy() {
  // Stops the first count only; those started later by Recount end on their own ref test.
  if (_co.running()) _co.Stop();
}

void CardKeywordReduceCostPerElemental::Apply(HeroVisual* hero, CardLogic& card) {
  int elementals = 0;
  if (hero && hero->handVis)
    for (engine::GameObject* c : hero->handVis->CardsInHand) {
      OneCardManager* view = HandVisual::ViewOf(c);
      if (view && view->cardAsset && view->cardAsset->comboType == ComboType::Elemental) ++elementals;
    }
  // A starting cost of 5 with three elementals in hand gives 2; a cost of 2 with four gives -2,
  // held at 0. This card counts too if it is elemental and in the hand.
  card.SetCurrentAPCost(std::max(_startingCost - elementals, 0));
}

// ---- Chi ----

void CardKeywordReduceCostPerChi::Start() {
  if (!TakeCastDelay()) return;
  HeroVisual* hero = CardHero();
  if (hero) hero->StartCoroutine(GetCurrentAPCostCO(engine::Ref<CardKeywordReduceCostPerChi>(this)));
  _onAdded.Keep(this, &CardKeywordReduceCostPerChi::OnStatusAdded);
  _onUpdated.Keep(this, &CardKeywordReduceCostPerChi::OnStatusUpdated);
  _onDecayed.Keep(this, &CardKeywordReduceCostPerChi::OnStatusDecayed);
  _onChiEnded.Keep(this, &CardKeywordReduceCostPerChi::OnChiEnded);
}

// Reads the base cost after one step, not in Start, and only then asks for the first recount, so
// that count subtracts from the value just read.
engine::Routine CardKeywordReduceCostPerChi::GetCurrentAPCostCO(engine::Ref<CardKeywordReduceCostPerChi> self) {
  co_await engine::Seconds{RECOUNT_STEP_SECONDS};
  if (CardKeywordReduceCostPerChi* k = self.get()) {
    if (CardLogic* card = k->Card()) k->_startingAPCost = card->CurrentAPCost();
    k->Recount();
  }
}

void CardKeywordReduceCostPerChi::Recount() {
  HeroVisual* hero = CardHero();
  CardLogic* card = Card();
  if (!hero || !card) return;
  // The card and base cost are handed over by value, so the coroutine does not need the keyword to
  // finish its work.
  hero->StartCoroutine(CheckCardCostCO(engine::Ref<CardKeywordReduceCostPerChi>(this), _castDelay,
                                       engine::Ref<engine::Component>(static_cast<engine::Component*>(hero)),
                                       card->shared_from_this(), _startingAPCost));
}

engine::Routine CardKeywordReduceCostPerChi::CheckCardCostCO(engine::Ref<CardKeywordReduceCostPerChi>,
                                                             engine::Ref<CastDelay> cd,
                                                             engine::Ref<engine::Component> hero,
                                                             std::shared_ptr<CardLogic> card, int startingCost) {
  co_await engine::Seconds{RECOUNT_STEP_SECONDS};
  try {
    HeroVisual* h = HeroOf(hero);
    // The throw only leads to the log line below; the coroutine then goes on to its last wait and
    // tests the CastDelay again.
    if (!h || !cd.get()) throw std::runtime_error("the card or its hero is gone");
    auto* chi = h->gameObject()->GetComponent<StatusEffect_Chi>();
    // Four AP with 3 chi gives 1; a hero without the chi component pays the full starting cost.
    card->SetCurrentAPCost(chi ? startingCost - chi->Amount() : startingCost);
  } catch (const std::exception& e) {
    GameLog::Normal(std::string("KeywordReduceCost couldn't find CastDelay: ") + e.what());
  }
  co_await engine::Seconds{RECOUNT_STEP_SECONDS};
  if (CastDelay* delay = cd.get()) delay->ShowCardCostPlayable();
}

void CardKeywordReduceCostPerChi::OnChiChanged(ICharacter* target, const BaseStatusEffect* effect) {
  HeroVisual* hero = CardHero();
  // Added, updated and decayed statuses all pass through here; those on other characters or of
  // another kind are ignored.
  if (hero && target == static_cast<ICharacter*>(hero) && effect && effect->Effect() == EffectID::Chi) Recount();
}

void CardKeywordReduceCostPerChi::OnStatusAdded(void*, EventStatusEffectAdded& e) { OnChiChanged(e.Target, e.Effect); }
void CardKeywordReduceCostPerChi::OnStatusUpdated(void*, EventStatusEffectUpdated& e) {
  OnChiChanged(e.Target, e.Effect);
}
void CardKeywordReduceCostPerChi::OnStatusDecayed(void*, EventStatusEffectDecayed& e) {
  OnChiChanged(e.Target, e.Effect);
}

void CardKeywordReduceCostPerChi::OnChiEnded(void*, EventChiEnded& e) {
  HeroVisual* hero = CardHero();
  CardLogic* card = Card();
  // No chi is left to count, so the base cost is written at once, without the delayed recount.
  if (hero && card && e.Target == static_cast<ICharacter*>(hero)) card->SetCurrentAPCost(_startingAPCost);
}

// ---- discards ----

void CardKeywordReduceCostPerDiscardThisTurn::Start() {
  if (!TakeCastDelay()) return;
  if (CardLogic* card = Card()) _startingAPCost = card->CurrentAPCost();
  _onDiscarded.Keep(this, &CardKeywordReduceCostPerDiscardThisTurn::OnCardDiscarded);
  _onTurnEnded.Keep(this, &CardKeywordReduceCostPerDiscardThisTurn::OnTurnEnded);
}

void CardKeywordReduceCostPerDiscardThisTurn::OnCardDiscarded(void*, EventCardDiscarded& e) {
  HeroVisual* hero = CardHero();
  CardLogic* card = Card();
  // Only manual discards by this hero lower the cost, by 1 each: 4 becomes 2 after two of them.
  if (hero && card && e.ManualDiscard && e.Caster == static_cast<ICharacter*>(hero))
    card->SetCurrentAPCost(card->CurrentAPCost() - 1);
}

void CardKeywordReduceCostPerDiscardThisTurn::OnTurnEnded(void*, EventTurnEnded& e) {
  HeroVisual* hero = CardHero();
  CardLogic* card = Card();
  // Writes the cost noted in Start outright when the hero's own side ends its turn, so other
  // changes made to it since are undone as well, unlike the combo's give-back.
  if (hero && card && e.Player == hero->Owner()) card->SetCurrentAPCost(_startingAPCost);
}
