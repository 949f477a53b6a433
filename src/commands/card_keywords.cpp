/*
 * Attaches keyword components to a hand card's token and drives them by battle events. Keywords
 * that subscribe do so in Start, after they have found their cast delay, and their handlers
 * resolve the card, hero and asset anew each time they need them. The two targeting keywords share
 * one path: an event changes the remembered target, a short coroutine waits, and Reaim then moves
 * the cast's slot, its arrow and the damage previews together. Echo can outlast its token by
 * leaving a waiting component on the hero.
 */
#include "commands/card_keywords.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "artifacts/artifact_rule_scripts.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/empty_slot_character.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "board/targeting_arrow_visual.h"
#include "commands/cost_keywords.h"
#include "effects/casts/taunt_effects.h"
#include "engine/core/random.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

namespace {

// InitialCastCO waits this long and then goes through Redirect, so the first re-aim comes 0.6 +
// 0.2 = 0.8 s after Start.
constexpr float INITIAL_CAST_SECONDS = 0.6f;
constexpr float REDIRECT_SECONDS = 0.2f;

template <class K>
void AddOnce(engine::GameObject* go) {
  if (!go->GetComponent<K>()) go->AddComponent<K>();
}

// The opposing side of a hero's side: the remote side for the local one, else the local side.
Player* OpposingSide(HeroVisual* hero) {
  Player* own = hero ? hero->Owner() : nullptr;
  GameManager* gm = GameManager::Instance;
  // Null tells Fixate's PickTarget that there is no side to choose from, and it leaves its target
  // as it was.
  if (!own || !gm) return nullptr;
  return own == gm->LocalPlayer() ? gm->RemotePlayer() : gm->LocalPlayer();
}

bool Stealthed(const HeroVisual* hero) {
  return hero && hero->Effects() && hero->Effects()->Has(HeroEffects::Stealthed);
}

// The hero standing in a slot, or null for an empty slot, a minion or nothing.
HeroVisual* HeroIn(BoardSlot* slot) { return slot ? CharacterAs<HeroVisual>(slot->Character()) : nullptr; }

}  // namespace

// This only adds. A flag that is off removes nothing, so a keyword from an earlier reading stays
// on the token until it is destroyed elsewhere.
void AttachCardKeywords(OneCardManager& token, const CardAsset& c) {
  engine::GameObject* go = token.gameObject();
  if (!go) return;
  // The order of OneCardManager::KeywordBehaviours.
  if (c.Bolster) AddOnce<CardKeywordBolster>(go);
  if (c.Resolve) AddOnce<CardKeywordResolve>(go);
  if (c.Focus) AddOnce<CardKeywordFocus>(go);
  if (c.Combo) AddOnce<CardKeywordCombo>(go);
  if (c.Catalyst) AddOnce<CardKeywordCatalyst>(go);
  if (c.Echo) AddOnce<CardKeywordEcho>(go);
  if (c.FreeIfLastCard) AddOnce<CardKeywordFreeIfLastCard>(go);
  if (c.Fixate) AddOnce<CardKeywordFixate>(go);
  if (c.ReduceCostPerChi) AddOnce<CardKeywordReduceCostPerChi>(go);
  if (c.ReduceAPPerElementalCardInHand) AddOnce<CardKeywordReduceCostPerElemental>(go);
  if (c.PlayableIfLastCard) AddOnce<CardKeywordPlayableIfLastCard>(go);
  if (c.ReduceAPPerDiscardsThisTurn) AddOnce<CardKeywordReduceCostPerDiscardThisTurn>(go);
  if (c.Cursed) AddOnce<CardKeywordCursed>(go);
}

// ---- the skeleton ----

bool CardKeyword::TakeCastDelay() {
  CastDelay* cd = GetComponent<CastDelay>();
  if (!cd) cd = GetComponentInChildren<CastDelay>(true);
  if (!cd) {
    // Callers must return at once on false, before they subscribe to anything, since this keyword
    // is on its way out.
    engine::Destroy(this);
    return false;
  }
  _castDelay = cd;
  return true;
}

// Overrides do their own clean-up first and call this last, as Echo and Fixate do.
void CardKeyword::OnDisable() { engine::Destroy(this); }

CastDelay* CardKeyword::castDelay() const { return _castDelay.get(); }

HeroVisual* CardKeyword::CardHero() const {
  CastDelay* cd = castDelay();
  return cd ? cd->HeroOwner() : nullptr;
}

CardLogic* CardKeyword::Card() const {
  if (CardLogic* held = HandVisual::LogicOf(gameObject())) return held;
  CastDelay* cd = castDelay();
  return cd ? cd->cl.get() : nullptr;
}

const CardAsset* CardKeyword::Asset() const {
  if (CardLogic* card = Card(); card && card->CardAsset) return card->CardAsset.get();
  CastDelay* cd = castDelay();
  // The view named by the cast delay comes first; the one on this object is used when there is no
  // cast delay or it names none.
  OneCardManager* view = cd && cd->manager ? cd->manager : GetComponent<OneCardManager>();
  return view && view->cardAsset ? view->cardAsset.get() : nullptr;
}

// ---- Catalyst ----

void CardKeywordCatalyst::Start() {
  if (!TakeCastDelay()) return;
  HeroVisual* hero = CardHero();
  // The draw belongs to Start, so it happens once per attached component: a token read again while
  // it still carries this keyword draws nothing more.
  if (Player* side = hero ? hero->Owner() : nullptr) side->DrawACard(hero, 0, false, nullptr, false);
}

// ---- Echo ----

void CardKeywordEcho::Start() {
  if (!TakeCastDelay()) return;
  // The id is stored because events are matched by number, even after the token has let go of the
  // card. 0 means no card was found, and the handlers then match nothing.
  if (CardLogic* card = Card()) _cardID = card->ID;
  _onAbilityEnded.Keep(this, &CardKeywordEcho::OnAbilityEnded);
  _onCardPlayed.Keep(this, &CardKeywordEcho::OnCardPlayed);
}

// _played marks the time between the card's play and the end of its ability. OnDisable reads it to
// decide whether an echo is still owed.
void CardKeywordEcho::OnCardPlayed(void*, EventCardPlayed& e) {
  if (e.Card && _cardID && e.Card->ID == _cardID) _played = true;
}

void CardKeywordEcho::OnAbilityEnded(void*, EventAbilityEnded& e) {
  if (!castDelay() || !e.Card || !_cardID || e.Card->ID != _cardID) return;
  // The echo is drawn here, so a later OnDisable must not hand it to the hero a second time.
  _played = false;
  if (const CardAsset* asset = Asset()) DrawEcho(CardHero(), *asset);
}

void CardKeywordEcho::OnDisable() {
  // The token leaves for the pool while its card's spell may still run: the hero waits in its
  // place.
  HeroVisual* hero = CardHero();
  // A card hidden without having been played, or one whose ability has already ended, leaves no
  // wait behind.
  CardLogic* card = _played ? CardLogic::Get(_cardID).get() : nullptr;
  GameManager* gm = GameManager::Instance;
  // A new waiting component is added each time, without looking for an existing one, so two played
  // Echo cards can wait on the same hero, each for its own id.
  if (card && card->CardAsset && hero && hero->isActiveAndEnabled() && gm && hero->Owner() == gm->LocalPlayer())
    hero->gameObject()->AddComponent<EchoAwaitingAbilityEnd>()->Await(_cardID, card->CardAsset);
  _played = false;
  CardKeyword::OnDisable();
}

void CardKeywordEcho::DrawEcho(HeroVisual* hero, const CardAsset& card) {
  Player* side = hero ? hero->Owner() : nullptr;
  if (!side) return;
  // Stays 0 unless the hero has the effect and its recorded script is found.
  int reduction = 0;
  if (hero->Effects() && hero->Effects()->Has(HeroEffects::EchoingTomb))
    if (auto* tome = RecordedScript<Artifact_EchoingTome>(hero->Effects(), HeroEffects::EchoingTomb))
      reduction = tome->EchoedCostReduction();
  // The changes go on a clone so that the played card's own asset keeps its type and flag.
  // Clearing Echo keeps the copy's token from getting this keyword, which would start another
  // echo.
  std::shared_ptr<CardAsset> copy = card.Clone();
  copy->Type = CardType::Expend;
  copy->Echo = false;
  side->DrawACard(hero, reduction, false, copy, true);
}

// Sharing ownership of the asset keeps it alive until the draw, whatever becomes of the token and
// the card.
void EchoAwaitingAbilityEnd::Await(int cardID, std::shared_ptr<CardAsset> card) {
  _cardID = cardID;
  _card = std::move(card);
  _onAbilityEnded.Keep(this, &EchoAwaitingAbilityEnd::OnAbilityEnded);
}

void EchoAwaitingAbilityEnd::OnAbilityEnded(void*, EventAbilityEnded& e) {
  if (!e.Card || e.Card->ID != _cardID) return;
  // Unsubscribed before the draw, so that another matching event raised during it cannot produce a
  // second copy.
  _onAbilityEnded.Drop();
  if (_card) CardKeywordEcho::DrawEcho(GetComponent<HeroVisual>(), *_card);
  engine::Destroy(this);
}

// ---- Cursed ----

void CardKeywordCursed::Start() {
  if (!TakeCastDelay()) return;
  _onAbilityEnded.Keep(this, &CardKeywordCursed::OnAbilityEnded);
}

void CardKeywordCursed::OnAbilityEnded(void*, EventAbilityEnded& e) {
  HeroVisual* hero = CardHero();
  if (!hero || e.Caster != static_cast<ICharacter*>(hero)) return;
  // Only a card still held curses: the cursed card's own play does not.
  const auto& hand = hero->handVis ? hero->handVis->CardsInHand : std::vector<engine::GameObject*>{};
  if (std::find(hand.begin(), hand.end(), gameObject()) == hand.end()) return;
  CardLogic* card = Card();
  // A curse without an effect of its own (an injury that only takes a hand slot) has nothing to
  // fire.
  if (!card || !card->effect) return;
  // An exception from the effect would otherwise leave through the event that called this handler.
  // It is logged here, and the card stays in hand to fire again at the next ability.
  try {
    card->ActivateEffect1(hero, hero, false);
  } catch (const std::exception& ex) {
    GameLog::Error("The curse of " + (card->CardAsset ? card->CardAsset->name : std::string("a card")) + " failed on " +
                   hero->Name() + ": " + ex.what());
  }
}

// ---- the targeting keywords ----

void TargetingKeyword::RecordOwner() { _owner = static_cast<engine::Component*>(CardHero()); }

// This is the hero recorded at Start, not the one the cast delay names now; OwnEnemyCast compares
// the two. The downcast holds because RecordOwner stores nothing but a HeroVisual.
HeroVisual* TargetingKeyword::Owner() const { return static_cast<HeroVisual*>(_owner.get()); }

// Each call starts its own wait and cancels no earlier one. Triggers close together therefore
// cause several Reaim calls, of which the later ones return early if the slot is already right.
void TargetingKeyword::Redirect() { StartCoroutine(RedirectCO(this)); }

engine::Routine TargetingKeyword::InitialCastCO(TargetingKeyword* self) {
  co_await engine::Seconds{INITIAL_CAST_SECONDS};
  self->Redirect();
}

// The target is read after the wait, so a change made during these 0.2 s is included.
engine::Routine TargetingKeyword::RedirectCO(TargetingKeyword* self) {
  co_await engine::Seconds{REDIRECT_SECONDS};
  self->Reaim();
}

// A true answer also means that castDelay() and Owner() are not null; Reaim and the OnDestroy
// methods rely on that and use the cast delay unchecked.
bool TargetingKeyword::OwnEnemyCast() const {
  CastDelay* cd = castDelay();
  HeroVisual* owner = Owner();
  const CardAsset* asset = Asset();
  return cd && owner && cd->HeroOwner() == owner && asset && asset->TargetsEnemyBoard();
}

void TargetingKeyword::RemovePreviewOf(ICharacter* character) const {
  if (character) PreviewDamage::RemoveAll(Owner(), character, Card());
}

void TargetingKeyword::Reaim() {
  // A cast not started yet has no slot, and a target gone has none to give: the cast stays, and
  // the next trigger tries again.
  if (!OwnEnemyCast()) return;
  CastDelay* cd = castDelay();
  BoardSlot* from = cd->TargetSlot();
  BoardSlot* to = AimSlot();
  // Stopping when the slot is unchanged also avoids adding the same previews again.
  if (!from || !to || from == to) return;
  // Previews are tied to owner, character and card. Those on the old slot's character are removed
  // before the cast moves, and new ones are added only once slot and arrow agree. An empty slot on
  // either side is simply passed over.
  RemovePreviewOf(from->Character());
  cd->SetTargetSlot(to);
  if (cd->targetingArrow) cd->targetingArrow->SetTarget(to);
  if (ICharacter* aimed = to->Character()) PreviewDamage::AddAll(Owner(), aimed, Card());
}

// ---- Fixate ----

void CardKeywordFixate::Start() {
  if (!TakeCastDelay()) return;
  // Must come before PickTarget, which finds the opposing side through the recorded owner.
  RecordOwner();
  if (castDelay()->targetingArrow) castDelay()->targetingArrow->ToggleFixate(true);
  _onHeroMoved.Keep(this, &CardKeywordFixate::OnHeroMoved);
  _onCardCasting.Keep(this, &CardKeywordFixate::OnCardCasting);
  _onTaunted.Keep(this, &CardKeywordFixate::OnTaunted);
  PickTarget();
  StartCoroutine(InitialCastCO(this));
}

bool CardKeywordFixate::TargetIsHero() const {
  return CharacterAs<HeroVisual>(IDHolder::Contains(_currentTarget) ? IDHolder::GetICharacter(_currentTarget)
                                                                    : nullptr);
}

void CardKeywordFixate::PickTarget() {
  Player* enemies = OpposingSide(Owner());
  if (!enemies || !enemies->heroes) return;
  ICharacter* kept =
      _currentTarget && IDHolder::Contains(_currentTarget) ? IDHolder::GetICharacter(_currentTarget) : nullptr;
  HeroVisual* keptHero = CharacterAs<HeroVisual>(kept);
  // A fallen hero is no target to keep: the weakest living one replaces it.
  if (!kept || (keptHero && keptHero->State() != HeroState::Alive) || (!keptHero && kept->Health() <= 0)) {
    // Cleared before the search, so that with no living enemy hero the card ends up without a
    // target and AimSlot leaves the cast where it is.
    _currentTarget = 0;
    kept = nullptr;
  }
  for (HeroVisual* hero : enemies->heroes->List()) {
    if (!hero || hero->State() != HeroState::Alive) continue;
    // The comparison is strict, so a tie keeps the earlier choice. With no kept target and healths
    // of 30, 12 and 12, the second hero is taken and the third does not replace it; a kept target
    // with 12 would stay as well.
    if (!kept || hero->Health() < kept->Health()) {
      kept = hero;
      _currentTarget = hero->ID();
    }
  }
}

// A hero knows its own slot, while a minion's has to be searched for on the board. A target that
// has gone gives null.
BoardSlot* CardKeywordFixate::AimSlot() const {
  if (!_currentTarget || !IDHolder::Contains(_currentTarget)) return nullptr;
  ICharacter* target = IDHolder::GetICharacter(_currentTarget);
  if (HeroVisual* hero = CharacterAs<HeroVisual>(target)) return hero->boardSlot();
  return target && BoardManager::instance ? BoardManager::instance->FindWhichSlot(target->gameObject()) : nullptr;
}

void CardKeywordFixate::OnTaunted(void*, EventTaunted& e) {
  if (!e.Target || e.Target != static_cast<ICharacter*>(Owner()) || !e.Source) return;
  // Just the remembered id changes here; the cast itself moves at the next Reaim. A source without
  // an id leaves the target alone.
  if (int id = IdOf(e.Source)) _currentTarget = id;
}

void CardKeywordFixate::OnHeroMoved(void*, EventHeroMoved& e) {
  // The target stays the same and only its slot is new, so no fresh pick is made.
  if (e.MovingHero && TargetIsHero() && e.MovingHero->ID() == _currentTarget) Redirect();
}

void CardKeywordFixate::OnCardCasting(void*, EventCardCasting& e) {
  if (!e.Caster || e.Caster != Owner()) return;
  // PickTarget chooses heroes only, so a minion became the target through a taunt. It is kept,
  // since a new pick could swap it for a hero with less health.
  if (_currentTarget && !TargetIsHero()) return;
  PickTarget();
  // A quick hero's cast can end before a delayed re-aim: the cast starting is aimed at once.
  Reaim();
  // The delayed pass catches a target that moves right after the immediate re-aim; if nothing has
  // changed, it does nothing.
  Redirect();
}

void CardKeywordFixate::OnDisable() {
  // The arrow belongs to the cast delay and can remain after this keyword, so its Fixate mark is
  // switched off before the base class destroys the component.
  if (CastDelay* cd = castDelay(); cd && cd->targetingArrow) cd->targetingArrow->ToggleFixate(false);
  CardKeyword::OnDisable();
}

void CardKeywordFixate::OnDestroy() {
  // The subscriptions go first, ahead of the early return below, so they are dropped whether or
  // not the cast is still this hero's.
  _onHeroMoved.Drop();
  _onCardCasting.Drop();
  _onTaunted.Drop();
  if (!OwnEnemyCast()) return;
  if (BoardSlot* slot = castDelay()->TargetSlot()) RemovePreviewOf(slot->Character());
  // The chosen target may no longer stand in the cast's slot, if it moved or was replaced after
  // the last re-aim, so its previews are removed as well.
  if (_currentTarget && IDHolder::Contains(_currentTarget)) RemovePreviewOf(IDHolder::GetICharacter(_currentTarget));
}

// ---- SmartTarget ----

void CardKeywordSmartTarget::Start() {
  // TakeCastDelay is not used: only a cast delay on this very object counts, not one on a child.
  CastDelay* cd = GetComponent<CastDelay>();
  if (!cd) {
    engine::Destroy(this);
    return;
  }
  _castDelay = cd;
  RecordOwner();
  _onHeroMoved.Keep(this, &CardKeywordSmartTarget::OnHeroMoved);
  _onCardCasting.Keep(this, &CardKeywordSmartTarget::OnCardCasting);
  _onTaunted.Keep(this, &CardKeywordSmartTarget::OnTaunted);
  PickTarget();
  StartCoroutine(InitialCastCO(this));
}

BoardSlot* CardKeywordSmartTarget::CurrentTarget() const { return _currentTarget.get(); }
BoardSlot* CardKeywordSmartTarget::AimSlot() const { return _currentTarget.get(); }

void CardKeywordSmartTarget::PickTarget() {
  HeroVisual* owner = Owner();
  BoardSlot* own = owner ? owner->boardSlot() : nullptr;
  Player* side = owner ? owner->Owner() : nullptr;
  PlayerArea* enemyBoard = side && side->Board ? side->Board->EnemyBoard : nullptr;
  // Without an own slot or an enemy board, the previous target is left standing.
  if (!own || !enemyBoard) return;
  const int lane = own->Lane;
  BoardSlot* opposite = enemyBoard->GetHeroByLane(lane);
  if (!opposite) return;
  HeroVisual* facing = HeroIn(opposite);
  if (facing && !facing->IsDead() && !Stealthed(facing)) {
    _currentTarget = opposite;
    return;
  }
  // From an outer lane the middle is the only alternative: if the hero facing lane 0 is stealthed,
  // lane 1 is tried but lane 2 is not.
  if (lane == 0 || lane == 2) {
    BoardSlot* middle = enemyBoard->GetHeroByLane(1);
    HeroVisual* there = HeroIn(middle);
    // A dead hero in the middle is still taken; a stealthed one, or none, is not.
    _currentTarget = there && !Stealthed(there) ? middle : nullptr;
  } else if (lane == 1 && BoardManager::instance) {
    // Neighbours are looked up by the id of the character opposite, so an empty opposite slot
    // yields no candidates.
    ICharacter* centre = opposite->Character();
    std::vector<BoardSlot*> around =
        centre ? BoardManager::instance->GetAdjacentTargets(IdOf(centre), true) : std::vector<BoardSlot*>{};
    std::erase_if(around, [](BoardSlot* s) {
      HeroVisual* h = HeroIn(s);
      return !h || h->IsDead() || Stealthed(h);
    });
    // One of the living, visible neighbours is drawn at random, so two picks on the same board can
    // differ.
    if (!around.empty()) _currentTarget = around[engine::Random::Range(0, static_cast<int>(around.size()))];
  }
  // The last resort is the opposite slot, even if it is empty or its hero is dead or stealthed. An
  // earlier target still held in the middle lane takes precedence over it.
  if (!_currentTarget.get()) _currentTarget = opposite;
}

void CardKeywordSmartTarget::OnHeroMoved(void*, EventHeroMoved&) {
  // A slot is aimed at, not a hero: a hero that moves away is not followed.
}

void CardKeywordSmartTarget::OnTaunted(void*, EventTaunted& e) {
  if (!e.Target || e.Target != static_cast<ICharacter*>(Owner()) || !e.Source || !BoardManager::instance) return;
  // The taunter's slot at this moment is stored, so the aim does not follow a taunter that moves
  // on.
  if (BoardSlot* slot = BoardManager::instance->FindWhichSlot(e.Source->gameObject())) _currentTarget = slot;
}

void CardKeywordSmartTarget::OnCardCasting(void*, EventCardCasting& e) {
  // A new pick is made only while a hero stands in the aimed slot. An empty slot or a minion, for
  // instance after a minion's taunt, keeps the aim as it is.
  if (!e.Caster || e.Caster != Owner() || !HeroIn(_currentTarget.get())) return;
  PickTarget();
  Redirect();
}

void CardKeywordSmartTarget::OnDestroy() {
  _onHeroMoved.Drop();
  _onCardCasting.Drop();
  _onTaunted.Drop();
  if (!OwnEnemyCast()) return;
  if (BoardSlot* slot = castDelay()->TargetSlot()) RemovePreviewOf(slot->Character());
}
