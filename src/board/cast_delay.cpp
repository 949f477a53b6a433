/*
 * Runs a card's cast from its start until the card is played, refunded or sent away.
 * StartDelayTargetedAbility and StartDelaySummon fix the side, card, target slot and casting time,
 * hand the card to the hero and set delayRunning; while that flag is set, Update counts towards a
 * periodic Recheck that follows the target or cancels the hero's cast. PlayCardNow,
 * ReturnCardToHand, SendCardToDiscardPile and SendCardToExpend end it by clearing the flag and
 * cancelling the arrow. The hero, side and slot can vanish in mid-cast, so they are read through
 * accessors that may give null. The same component also decides whether a card in hand looks
 * playable.
 */
#include "board/cast_delay.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "battle/battle_queue.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "board/targeting_arrow_visual.h"
#include "commands/card_commands.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/helpers/shown.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace {

// The card's visual states (the card location's numbering).
constexpr VisualStates kBottomHand = VisualStates::BottomHand;
constexpr VisualStates kTopHand = VisualStates::TopHand;
constexpr VisualStates kCasting = VisualStates::Casting;

// Matches the part anywhere in the tag, so a longer tag that contains "Top" or "Bottom" counts as
// well; a null object has no tag.
bool TagHas(const engine::GameObject* go, const char* part) { return go && go->tag.find(part) != std::string::npos; }

Player* PlayerByID(int id) {
  if (GameManager::Instance) return GameManager::Instance->GetPlayer(id);
  GameLog::Error("Player NOT found: " + std::to_string(id));
  return nullptr;
}

void ResetBoardTargeting() {
  if (!BoardManager::instance) return;
  BoardManager::instance->ResetTargetingLocations();
  BoardManager::instance->ResetAllTargetingOptions();
}

ICharacter* CharacterIn(BoardSlot* slot) { return slot ? slot->Character() : nullptr; }

// A null slot is allowed and reads as "a slot", so the failure text can be built even when the
// slot itself has gone.
std::string ForecastFailure(const char* step, BoardSlot* slot, const char* why) {
  return std::string("CastDelay - could not ") + step + " the cast on " +
         (slot ? slot->gameObject()->name : std::string("a slot")) + ": " + why;
}

// The card's id holder among the object and its parents: the first that stands for no character
// (a hero or minion above the card holds its own id, not the card's).
IDHolder* CardHolderOf(engine::GameObject* go) {
  for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    engine::GameObject* at = t->gameObject();
    // The character test comes before the holder test at each level. An object that carries both
    // ends the climb with null, and a card beneath a hero is never mistaken for that hero.
    if (IDHolder::ComponentCharacter(at)) return nullptr;
    if (auto* holder = at->GetComponent<IDHolder>()) return holder;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the held hero, side and slot

void CastDelay::NoteGone(const char* part, bool& logged) const {
  // The flag belongs to the reference being read. Recheck reads the hero and the slot every
  // period, so without it one lost object would fill the log for the rest of the cast.
  if (logged) return;
  logged = true;
  GameLog::Warning("CastDelay - the cast of card " + std::to_string(UniqueID) + " on " + gameObject()->name + ": its " +
                   part + " is gone, the cast goes on without it");
}

// A null pointer in a reference that still differs from an empty one means the hero was set and
// has gone since, which is logged. A hero never set gives null silently. Side and TargetSlot work
// the same way.
HeroVisual* CastDelay::HeroOwner() const {
  HeroVisual* hero = _heroOwner.get();
  if (!hero && _heroOwner != engine::Ref<HeroVisual>()) NoteGone("casting hero", _heroGoneLogged);
  return hero;
}

Player* CastDelay::Side() const {
  Player* side = _side.get();
  if (!side && _side != engine::Ref<Player>()) NoteGone("side", _sideGoneLogged);
  return side;
}

::BoardSlot* CastDelay::TargetSlot() const {
  ::BoardSlot* slot = _targetSlot.get();
  if (!slot && _targetSlot != engine::Ref<::BoardSlot>()) NoteGone("target slot", _targetSlotGoneLogged);
  return slot;
}

// Setting a new hero rearms the warning, so a pooled token can report a loss again in a later
// cast.
void CastDelay::SetHeroOwner(HeroVisual* hero) {
  _heroOwner = hero;
  _heroGoneLogged = false;
}

void CastDelay::SetSide(Player* side) {
  _side = side;
  _sideGoneLogged = false;
}

void CastDelay::SetTargetSlot(::BoardSlot* slot) {
  _targetSlot = slot;
  _targetSlotGoneLogged = false;
}

// ---------------------------------------------------------------- lifecycle

void CastDelay::Awake() { FindParts(); }

// Fills only the links that are still empty, so both cast starts can call it again without undoing
// what was set before. CardFront is taken from the manager and must come after it.
void CastDelay::FindParts() {
  if (!_heroOwner.get()) SetHeroOwner(GetComponentInParent<HeroVisual>());
  if (!targetingArrow) targetingArrow = GetComponent<TargetingArrowVisual>();
  if (!targetingArrow) targetingArrow = GetComponentInChildren<TargetingArrowVisual>(true);
  if (!manager) manager = GetComponentInParent<OneCardManager>();
  if (!handVis) handVis = GetComponentInParent<HandVisual>();
  if (!CardFront && manager) CardFront = manager->CardFront;
  if (!whereCard) whereCard = GetComponentInParent<WhereIsTheCardOrSummon>();
}

void CastDelay::Start() {
  FindParts();
  // Read again without the emptiness test of FindParts, so a hand found earlier gives way to the
  // one the token sits under now.
  handVis = GetComponentInParent<HandVisual>();
  if (HeroVisual* hero = HeroOwner()) SetSide(hero->Owner());
  // Greying one card must leave the others as they are: the card's own copy of the material.
  mat = CardImageMaterial{};
  _cardMat = &mat;
  _cardFace = manager ? manager->GetComponentInChildren<BetterCardRotation>(true) : nullptr;
  // The local side's own arrows show no hover preview.
  if (Side() && GameManager::Instance && Side() == GameManager::Instance->LocalPlayer() && targetingArrow &&
      targetingArrow->_tavHoverPreview && targetingArrow->_tavHoverPreview->collider)
    targetingArrow->_tavHoverPreview->collider->SetEnabled(false);
  // cl is replaced only when the holder's id leads to a card; a failed lookup keeps the one
  // already held.
  if (IDHolder* holder = CardHolderOf(gameObject()))
    if (auto found = CardLogic::Get(holder->UniqueID())) cl = found;
}

void CastDelay::OnDestroy() {
  // A card object that goes while its cast waits must not be resumed by the queue.
  BattleQueue::Remove(this);
}

bool CastDelay::IsTop() const { return TagHas(gameObject(), "Top"); }
bool CastDelay::IsBottom() const { return TagHas(gameObject(), "Bottom"); }

// Moves and pooling act on the manager's object when there is one, because that is the whole card;
// this component's own object stands in otherwise.
engine::GameObject* CastDelay::Token() const { return manager ? manager->gameObject() : gameObject(); }

// The asset on show wins over the one in the card's logic, so the pictures and the arrow match
// what the player sees. Null when neither has one.
std::shared_ptr<CardAsset> CastDelay::CardAssetNow() const {
  if (manager) {
    if (manager->cardAsset) return manager->cardAsset;
  }
  return cl ? cl->CardAsset : nullptr;
}

// The manager's front is read at each call and goes before the copy FindParts took.
engine::GameObject* CastDelay::Front() const {
  engine::GameObject* front = manager ? manager->CardFront : nullptr;
  return front ? front : CardFront;
}

VisualStates CastDelay::CurrentVisualState() const {
  if (!whereCard) return _visualState;
  return whereCard->VisualState();
}

// The state is stored in both places because CurrentVisualState falls back on _visualState when
// there is no whereCard.
void CastDelay::SetVisualState(VisualStates state) {
  _visualState = state;
  if (whereCard) whereCard->SetVisualState(state);
}

void CastDelay::CastingSortingOrder() {
  if (whereCard) whereCard->SetCastingSortingOrder();
}

// ---------------------------------------------------------------- wiring

void AddCastDelay(engine::GameObject* token) {
  if (!token) return;
  // Parts already present are kept, so a second call adds nothing. The arrow may follow the
  // component, since FindParts looks for it again in Start and at each start of a cast.
  if (!token->GetComponent<CastDelay>()) token->AddComponent<CastDelay>();
  if (!token->GetComponentInChildren<TargetingArrowVisual>(true)) BuildTargetingArrow(token, token->tag);
}

// ---------------------------------------------------------------- starting a cast

void CastDelay::StartDelayTargetedAbility(int playerID, int cardID, int targetID, bool) {
  FindParts();
  SetSide(PlayerByID(playerID));
  UniqueID = cardID;
  TargetID = targetID;
  std::shared_ptr<CardLogic> card = CardLogic::Get(cardID);
  ::BoardSlot* slot = nullptr;
  // A lookup that throws is logged and leaves slot null, so the check below refuses the cast
  // together with the other missing parts.
  try {
    engine::GameObject* target = IDHolder::GetObjectWithID(targetID);
    slot = BoardManager::instance ? BoardManager::instance->FindWhichSlot(target) : nullptr;
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  // Without a hero, a card or a slot to aim at there is no cast to start: refusing it here keeps
  // the hero from counting down a cast that can never be played.
  HeroVisual* hero = HeroOwner();
  if (!hero || !card || !slot) {
    GameLog::Error("Can't start the cast of card " + std::to_string(cardID) + " at " + std::to_string(targetID) +
                   (hero ? "" : ": no casting hero") + (card ? "" : ": no such card") +
                   (slot ? "" : ": the target stands in no board slot"));
    return;
  }
  // Up to here neither the hero, the forecast nor delayRunning has been touched, so a refused
  // start leaves no cast to undo.
  SetTargetSlot(slot);
  cl = CardLogic::Get(UniqueID);
  std::shared_ptr<CardAsset> asset = cl->CardAsset;
  // The hero reads the casting time when the cast starts, so it is this card's, not the last one's.
  maxTime = asset ? asset->CastingTime : 0.0f;
  hero->CastFromHero(gameObject(), true);
  // The forecast goes to whoever stands in the slot now, null for nobody. EndDelay and
  // ReturnCardToHand ask for its removal again.
  PreviewDamage::AddAll(hero, CharacterIn(slot), cl.get());
  abilityCard = true;
  // Each cast begins with a full recheck period and a cleared failure flag. Without the clearing,
  // a pooled token whose last cast lost its target would never check again.
  delayRunning = true;
  _checkTimer = 0;
  _recheckFailed = false;
  MoveCardToCastingLocation();
  if (IsBottom()) Show(RefundCard, true);
  std::shared_ptr<CardAsset> viewAsset = CardAssetNow();
  if (!hero->IsDead() && viewAsset) {
    // The hero's portrait shows the card's picture while it casts.
    if (auto skin = viewAsset->Skin(); skin && hero->view.HeroPortraitImage)
      hero->view.HeroPortraitImage->SetSprite(Art::SkinPictureOf(*skin));
  }
  // Must be read before the state becomes Casting: EndDelay puts tempState back, and in the other
  // order the card would stay in the casting state after its cast.
  tempState = CurrentVisualState();
  CastingSortingOrder();
  SetVisualState(kCasting);
  if (targetingArrow) targetingArrow->ActivateTargetingArrow(Side(), slot, hero, viewAsset, this);
  // Raised once the hero, slot, visual state and arrow are set, so listeners meet a cast that is
  // already under way.
  EventCardCasting casting(hero, cl.get(), slot, this);
  EventCardCasting::Trigger(this, casting);
  if (viewAsset && viewAsset->UltimateCost >= 1 && GameManager::Instance)
    GameManager::Instance->ActivateScreenDarkenFocus(hero->transform()->position(), viewAsset->CastingTime);
  LightUpCardPortrait();
  SetValueNumber();
  // Card objects are pooled: the refresh runs once in the object's whole life.
  if (!_refreshPositionStarted) {
    _refreshPositionStarted = true;
    StartCoroutine(RefreshPositionCO());
  }
}

// The target is a slot number on the casting side's own board, not the id of an object, and no
// damage forecast is made. The card also leaves its parent for the board.
void CastDelay::StartDelaySummon(int playerID, int cardID, int boardSlot, bool) {
  FindParts();
  SetSide(PlayerByID(playerID));
  UniqueID = cardID;
  if (!HeroOwner() || !Side() || !Side()->Board) {
    GameLog::Error("Can't start the summon of card " + std::to_string(cardID) + ": no casting hero or side");
    return;
  }
  std::shared_ptr<CardLogic> own;
  if (IDHolder* holder = CardHolderOf(gameObject())) own = CardLogic::Get(holder->UniqueID());
  cl = CardLogic::Get(UniqueID);
  // The casting time comes from the card this object carries, if it has one, and otherwise from
  // the card named by cardID. With times of 2 and 3 seconds, maxTime becomes 2, while cl still
  // means the card of cardID.
  std::shared_ptr<CardLogic> timed = own ? own : cl;
  maxTime = timed && timed->CardAsset ? timed->CardAsset->CastingTime : 0.0f;
  HeroOwner()->CastFromHero(gameObject(), false);
  delayRunning = true;
  _checkTimer = 0;
  _recheckFailed = false;
  SetTargetSlot(Side()->Board->GetSlot(boardSlot));
  engine::Transform* t = transform();
  if (Side()->Board->CardPreviewArea) {
    engine::tween::LocalMove(t, Side()->Board->CardPreviewArea->position(), MOVE_SECONDS)
        .SetEase(engine::Ease::InOutQuad);
  }
  engine::tween::Rotate(t, {0, 0, 0}, MOVE_SECONDS);
  engine::tween::Scale(t, 1.6f, MOVE_SECONDS);
  t->SetParent(Side()->Board->transform());
  tempState = CurrentVisualState();
  CastingSortingOrder();
  SetVisualState(kCasting);
  SetValueNumber();
  if (targetingArrow) targetingArrow->ActivateTargetingArrow(Side(), TargetSlot(), HeroOwner(), CardAssetNow(), this);
}

engine::Routine CastDelay::RefreshPositionCO() {
  co_await engine::Seconds{REFRESH_POSITION_SECONDS};
  // A card refunded or played meanwhile is back in the hand or gone: it is not lifted again.
  if (delayRunning) MoveCardToCastingLocation();
}

// A top token only hides its front, a bottom token is lifted and enlarged, and a token with
// neither tag is left alone. The goals are fixed values, not offsets, so the second run from
// RefreshPositionCO does not lift the card any higher.
void CastDelay::MoveCardToCastingLocation() {
  if (IsTop()) {
    Show(Front(), false);
    return;
  }
  if (!IsBottom()) return;
  engine::Transform* token = Token()->transform();
  engine::tween::LocalMoveY(token, -0.5f, MOVE_SECONDS).SetEase(engine::Ease::InOutQuad);
  engine::tween::MoveZ(token, -0.5f, MOVE_SECONDS).SetEase(engine::Ease::InOutQuad);
  engine::GameObject* front = Front();
  if (front) engine::tween::Scale(front->transform(), 1.2f, MOVE_SECONDS);
}

// ---------------------------------------------------------------- while casting

void CastDelay::Update() {
  if (!delayRunning) return;
  _checkTimer += engine::Time::deltaTime();
  // A timer exactly at the period still waits. QuietFrames makes the same comparison, and the two
  // must change together or skipped frames would hide a recheck.
  if (_checkTimer <= RECHECK_SECONDS) return;
  Recheck();
}

// Tells how many of the coming frames Update would spend on counting alone. With a period of 0.5,
// a timer at 0.25 and frames of 0.125, the sums are 0.375, 0.5 and 0.625; the third passes the
// period, so the answer is 2. Without a running cast every coming frame is quiet.
uint64_t CastDelay::QuietFrames(const engine::FrameSpan& coming) const {
  if (!delayRunning) return coming.frames;
  // Counted as Update counts it, a frame at a time in float.
  float timer = _checkTimer;
  for (uint64_t j = 1; j <= coming.frames; ++j) {
    timer += coming.deltaTime;
    if (timer > RECHECK_SECONDS) return j - 1;
  }
  return coming.frames;
}

// Repeats the addition frame by frame so the timer rounds as it would under Update; one
// multiplication could round differently and shift the recheck by a frame. No check is made here,
// so the span should stay within what QuietFrames answered.
void CastDelay::PassFrames(const engine::FrameSpan& passed) {
  if (!delayRunning) return;
  for (uint64_t j = 0; j < passed.frames; ++j) _checkTimer += passed.deltaTime;
}

void CastDelay::Recheck() {
  // The excess over the period is dropped: the count starts again at 0 after each check.
  _checkTimer = 0;
  // The timer is reset before this return, so after a failure Recheck is entered once per period
  // instead of on every frame.
  if (_recheckFailed) return;
  // Each missing part is thrown to the one handler below, so losing the slot, the hero, the card
  // or the targeting location cancels the cast in the same way.
  try {
    SetValueNumber();
    ::BoardSlot* slot = TargetSlot();
    HeroVisual* hero = HeroOwner();
    if (!slot) throw std::runtime_error("no target slot");
    if (!slot->TargetLocation) throw std::runtime_error("no targeting location");
    if (!hero) throw std::runtime_error("no hero");
    std::shared_ptr<CardAsset> asset = CardAssetNow();
    if (!asset) throw std::runtime_error("no card");
    ::BoardSlot* t = slot->TargetLocation->GetTarget(hero->Owner(), asset.get());
    if (!t) throw std::runtime_error("the targeting location stands for no slot");
    // The targeting location now stands for another slot. The cast and its arrow follow it, and
    // PlayCardNow will use the new slot.
    if (t != slot) {
      SetTargetSlot(t);
      if (targetingArrow) targetingArrow->SetTarget(t);
    }
  } catch (const std::exception& e) {
    // The cast cannot know where it goes any more: the hero's cast is cancelled, and the check
    // is not repeated (a second cancel would throw the card away twice), so this is said once.
    _recheckFailed = true;
    GameLog::Warning("CastDelay - the cast of card " + std::to_string(UniqueID) + " lost its target (" + e.what() +
                     "); the hero's cast is cancelled");
    if (HeroVisual* hero = HeroOwner()) hero->CancelCast();
  }
}

// Moves the cast to the summon slot of the enemy board in the target's own lane: a target in lane
// 2 gives way to the lane 2 summon slot. Nothing changes when there is no such slot or the cast
// already aims at it.
void CastDelay::RetargetToMinionRow() {
  HeroVisual* hero = HeroOwner();
  ::BoardSlot* from = TargetSlot();
  if (!hero || !hero->Owner() || !hero->Owner()->Board || !from) return;
  PlayerArea* enemyBoard = hero->Owner()->Board->EnemyBoard;
  if (!enemyBoard) return;
  ::BoardSlot* s = enemyBoard->GetSummonByLane(from->Lane);
  if (!s || s == from) return;
  // The forecast follows the cast; a forecast that cannot be moved is said, and the cast moves
  // all the same.
  try {
    // Taken off the old slot's character before the new one gets its forecast, so one cast is not
    // shown on both.
    PreviewDamage::RemoveAll(hero, CharacterIn(from), cl.get());
  } catch (const std::exception& e) {
    GameLog::Error(ForecastFailure("take the forecast of", from, e.what()));
  }
  SetTargetSlot(s);
  if (targetingArrow) targetingArrow->SetTarget(s);
  try {
    PreviewDamage::AddAll(hero, CharacterIn(s), cl.get());
  } catch (const std::exception& e) {
    GameLog::Error(ForecastFailure("forecast", s, e.what()));
  }
}

void CastDelay::ResumeCasting() {
  if (HeroOwner()) HeroOwner()->ResumeCasting();
}

// ---------------------------------------------------------------- ending a cast

void CastDelay::PlayCardNow() {
  // For a remote side the card is not played from here and only EndDelay runs. A null side does
  // not count as remote, so it goes in and is reported by the check below.
  if (!(Side() && Side()->IsRemote)) {
    ResetBoardTargeting();
    try {
      Player* side = Side();
      ::BoardSlot* slot = TargetSlot();
      HeroVisual* hero = HeroOwner();
      // A cast only runs with its hero (the start refuses one without), so no hero here is a
      // hero gone meanwhile: nobody is left to cast the card.
      if (!hero) throw std::runtime_error("PlayCardNow: no casting hero for card " + std::to_string(UniqueID));
      if (!side) throw std::runtime_error("PlayCardNow: no casting side for card " + std::to_string(UniqueID));
      if (!slot) throw std::runtime_error("PlayCardNow: no target slot for card " + std::to_string(UniqueID));
      // Whatever stands in the slot now takes the card; an empty slot yields its placeholder.
      engine::GameObject* item = slot->Item();
      // Null means there is not even a placeholder to aim at; the card is then destroyed through a
      // queued command instead of being played.
      if (item) {
        Player* slotOwner = slot->Owner ? slot->Owner->PlayerOwner : nullptr;
        side->PlayAnAbilityFromHand(UniqueID, slot, slotOwner, hero);
      } else {
        std::make_shared<DestroyCardCommand>(UniqueID, side->ID(), false)->AddToQueue();
      }
    } catch (const std::exception& e) {
      GameLog::Error(e);
      if (HeroVisual* hero = HeroOwner()) hero->CancelCast();
    }
  }
  // Reached after a play, after a failure and for a remote side alike, so the arrow and the
  // casting state do not outlast the cast.
  EndDelay();
}

void CastDelay::EndDelay() {
  // Cleared first, so Update makes no further rechecks while the rest is taken down.
  delayRunning = false;
  if (targetingArrow) targetingArrow->CancelTargetingArrow();
  // A forecast that cannot be removed is only logged; otherwise the exception would keep the hero
  // from learning that the cast is complete.
  try {
    PreviewDamage::RemoveAll(HeroOwner(), CharacterIn(TargetSlot()), cl.get());
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  if (HeroOwner()) HeroOwner()->CastingComplete();
  SetVisualState(tempState);
}

void CastDelay::ReturnCardToHand(bool) {
  HeroVisual* hero = HeroOwner();
  // A hero that has gone does not stop the return: the refund is skipped and the card still
  // travels back.
  if (hero) hero->RefundCast();
  try {
    PreviewDamage::RemoveAll(hero, CharacterIn(TargetSlot()), cl.get());
  } catch (const std::exception& e) {
    GameLog::Error(ForecastFailure("take the forecast of", TargetSlot(), e.what()));
  }
  // Has to come before ShowCardCostPlayable, which compares the card's current cost with the
  // hero's usable points.
  ResetXCost();
  ResetBoardTargeting();
  engine::GameObject* front = Front();
  if (front) engine::tween::Scale(front->transform(), 1.0f, MOVE_SECONDS);
  engine::Transform* token = Token()->transform();
  engine::tween::MoveZ(token, 0.0f, MOVE_SECONDS).SetEase(engine::Ease::InOutQuad);
  // The tween may outlive this component, so the callback holds a reference and tests it.
  // ResetHandOrder runs twice: once further down at once, and again here when the card has landed.
  engine::Ref<CastDelay> self(this);
  engine::tween::LocalMove(token, {0, 0, 0}, MOVE_SECONDS).SetEase(engine::Ease::InOutQuad).OnComplete([self] {
    if (CastDelay* cd = self.get()) cd->ResetHandOrder();
  });
  Show(CardFront, true);
  Show(RefundCard, false);
  if (targetingArrow) targetingArrow->CancelTargetingArrow();
  // Must be false before ShowCardCostPlayable is called below, which leaves a card alone while its
  // cast is running.
  delayRunning = false;
  if (IsTop()) {
    SetVisualState(kTopHand);
    if (_cardFace) _cardFace->RotateCardToggle(false);
  } else if (IsBottom()) {
    SetVisualState(kBottomHand);
  }
  // A front left showing shows its card. A token read face down left its text empty and its
  // pictures for its turn; this path shows the front without turning the token, so it fills both
  // as the turn does.
  if (manager && CardFront && CardFront->activeSelf()) manager->FillHiddenFront();
  ResetHandOrder();
  if (hero && hero->heroAsset) {
    HeroType type = hero->heroAsset->Type;
    if (type == HeroType::Monster || type == HeroType::Hero) {
      BattleQueue::Remove(this);
      if (Player* side = hero->Owner()) side->CheckPlayableCards();
    }
  }
  ShowCardCostPlayable();
  // Raised last, so listeners find the card's state, cost and look already settled.
  EventCardReturnedToHand returned(this);
  EventCardReturnedToHand::Trigger(this, returned);
}

// Runs the hand's two placement steps before setting the card's sorting order. The counter goes up
// at each call, even when there is no hand to rearrange.
void CastDelay::ResetHandOrder() {
  ++_handReplacements;
  if (handVis) {
    handVis->PlaceCardsOnNewSlots();
    handVis->UpdatePlacementOfSlots();
  }
  if (whereCard) whereCard->SetHandSortingOrder();
}

void CastDelay::ResetXCost() {
  if (!cl) return;
  if (manager) manager->APCostX(cl->CardAsset.get());
  const CardAsset* a = cl->CardAsset.get();
  if (!a) return;
  // One script name containing "PerAP" is enough to reset the cost: a match in the second ends the
  // search before the third is read, so the reset happens at most once.
  for (const std::string* name : {&a->AbilityScriptName, &a->AbilityScriptName_Second, &a->AbilityScriptName_Third})
    if (name->find("PerAP") != std::string::npos) {
      cl->ResetAPCost();
      return;
    }
}

void CastDelay::EndRefund() {
  CanRefund = false;
  Show(RefundCard, false);
}

void CastDelay::UpdateCardLogic(int id) {
  // Ids of 0 and below are ignored, and the card's current logic stays.
  if (id > 0) cl = CardLogic::Get(id);
}

void CastDelay::SendCardToDiscardPile() {
  delayRunning = false;
  if (targetingArrow) targetingArrow->CancelTargetingArrow();
  engine::GameObject* tokenObject = Token();
  engine::Transform* token = tokenObject->transform();
  HeroVisual* hero = HeroOwner();
  // Without a hero the token's own position serves as the goal, so the card shrinks away about
  // where it stands.
  engine::Vector3 heroAt = hero ? hero->transform()->position() : token->position();
  float punch = TagHas(tokenObject, "Top") ? 0.1f : 1.1f;
  engine::Ref<CastDelay> self(this);
  engine::Ref<engine::GameObject> tokenRef(tokenObject);
  auto seq = engine::tween::NewSequence();
  // The punch fills the first 0.15 seconds. The sideways move appended after it and the steps
  // inserted at 0.15 therefore run together, with the drop and the turn ending at 0.15 + 0.3 =
  // 0.45. BackToPool waits for the whole sequence.
  seq.Append(engine::tween::PunchScale(token, {punch, punch, punch}, 0.15f, 0, 0));
  seq.Append(engine::tween::MoveX(token, heroAt.x - 2.5f, 0.15f).SetLoops(2, engine::LoopType::Yoyo));
  seq.Insert(0.15f, engine::tween::MoveY(token, heroAt.y, 0.3f).SetEase(engine::Ease::OutQuad));
  seq.Insert(0.15f, engine::tween::MoveZ(token, 0.16f, 0.175f));
  seq.Insert(0.15f, engine::tween::Rotate(token, {0, 0, -30}, 0.3f).SetEase(engine::Ease::OutQuad));
  seq.Insert(0.15f, engine::tween::Scale(token, 0.4f, 0.2f));
  seq.SetTarget(tokenObject);
  seq.OnComplete([self, tokenRef] {
    if (CastDelay* cd = self.get()) cd->BackToPool();
  });
}

void CastDelay::SendCardToExpend() {
  delayRunning = false;
  if (targetingArrow) targetingArrow->CancelTargetingArrow();
  engine::GameObject* tokenObject = Token();
  engine::Transform* token = tokenObject->transform();
  HeroVisual* hero = HeroOwner();
  engine::Vector3 heroAt = hero ? hero->transform()->position() : token->position();
  // A card of the local player leaves downwards, any other upwards: from y 3 it heads for -7 or
  // 13. Without a hero or a game manager it counts as not local.
  bool local = hero && GameManager::Instance && hero->Owner() == GameManager::Instance->LocalPlayer();
  engine::Ref<CastDelay> self(this);
  engine::tween::LocalMoveX(token, heroAt.x, 0.25f).OnComplete([self] {
    if (CastDelay* cd = self.get()) cd->BackToPool();
  });
  engine::tween::MoveY(token, token->position().y + (local ? -10.0f : 10.0f), 0.5f).SetEase(engine::Ease::InQuad);
  engine::tween::MoveZ(token, 0.16f, 0.125f);
  engine::tween::Scale(token, 0.5f, 0.25f);
}

void CastDelay::BackToPool() {
  if (handVis) handVis->ResetCardToken(Token());
}

// ---------------------------------------------------------------- the card's look

void CastDelay::LightUpCardPortrait() { ToggleCardPlayable(true); }

void CastDelay::ToggleCardPlayable(bool playable) {
  // Start normally sets this pointer; a card marked before that uses its own material as well, so
  // greying it leaves other cards alone.
  if (!_cardMat) _cardMat = &mat;
  _cardMat->GrayscaleAmount = playable ? 0.0f : 1.0f;
  if (!manager) return;
  // The card art is tinted grey in step with the greying amount.
  if (manager->CardGraphicImage) {
    // Full greying gives 1 - 0.6 * 1 = 0.4, a dark grey that keeps the picture readable; no
    // greying gives 1, the untinted art.
    const float v = 1.0f - 0.6f * std::clamp(_cardMat->GrayscaleAmount, 0.0f, 1.0f);
    manager->CardGraphicImage->SetColor(engine::Color(v, v, v, 1));
  }
  Show(manager->TokenUnplayableDarken, !playable);
}

void CastDelay::ShowCardCostPlayable() {
  // A card being cast keeps its lit look. For the rest the tests run from the broadest to the
  // narrowest: enemy card, lock or disabling status, action points, then ammunition. The first
  // that decides ends the method.
  if (delayRunning) return;
  // The hand re-marks every card it holds: a token's view keeps the holder on the card's own
  // object (a card's view is never on a character), which spares a walk over the card's parts.
  IDHolder* kept = manager && manager->gameObject() == gameObject() ? manager->IdHolder() : nullptr;
  if (IDHolder* holder = kept ? kept : CardHolderOf(gameObject()))
    if (auto fresh = CardLogic::Get(holder->UniqueID())) cl = fresh;
  if (!_cardMat) _cardMat = &mat;
  HeroVisual* hero = HeroOwner();
  if (!hero) return;
  // Enemy cards never look unplayable.
  if (hero->Owner() && hero->Owner() == BoardManager::RemoteSide()) {
    LightUpCardPortrait();
    return;
  }
  HeroStatus* status = hero->Effects();
  // The lock or a single one of the three statuses is enough, whatever the hero could afford.
  if (CardLocked || (status && status->HasOR({HeroEffects::Silenced, HeroEffects::Stunned, HeroEffects::Sleep}))) {
    ToggleCardPlayable(false);
    return;
  }
  // Here the logic's asset goes first, the reverse of CardAssetNow, because the cost below comes
  // from the same logic. With no asset at all the card keeps the look it had.
  std::shared_ptr<CardAsset> asset = cl && cl->CardAsset ? cl->CardAsset : CardAssetNow();
  if (!asset) return;
  int usable = hero->HeroUsableAP();
  int cost = cl ? cl->CurrentAPCost() : asset->APCost;
  // Equal is enough: 3 usable points pay for a cost of 3 but not of 4.
  bool playable = usable >= cost;
  // A Bullet card must pass a second test, with a hero who has no ammunition value counting as 0.
  // An AmmoCost of 2 against 1 in stock greys the card even when its points are covered.
  if (playable && asset->Bullet) {
    int ammo = hero->AmmoAmount().value_or(0);
    playable = asset->AmmoCost > 0 && ammo >= asset->AmmoCost;
  }
  ToggleCardPlayable(playable);
}

// ---------------------------------------------------------------- values

void CastDelay::SetValueNumber() {
  // Null asks for the value against the slot the cast holds now, so the number on the arrow
  // follows a retarget at the next recheck.
  if (targetingArrow) targetingArrow->SetTurnNumber(GetValueNumber(nullptr));
}

// Adds up the previewed damage of up to three effects, leaving out those cast on the caster and
// those without an ability. Previews of 5, 3 and 4 with the second one self-cast give 9. The
// caster is the hero in the card's logic, not HeroOwner, and without logic the value is 0.
int CastDelay::GetValueNumber(::BoardSlot* slot) const {
  if (!slot) slot = TargetSlot();
  if (!cl) return 0;
  const CardAsset* a = cl->CardAsset.get();
  ICharacter* target = CharacterIn(slot);
  HeroVisual* caster = cl->Hero.get();
  int total = 0;
  // A missing asset makes all three flags false, so every effect present is then considered.
  const bool selfCast[3] = {a && a->selfCast, a && a->selfCast_Second, a && a->selfCast_Third};
  AbilityEffects* effects[3] = {cl->effect.get(), cl->effect2.get(), cl->effect3.get()};
  for (int i = 0; i < 3; ++i) {
    AbilityEffects* e = effects[i];
    if (!e || selfCast[i]) continue;
    if (!PreviewDamage::HasAbility(e)) continue;
    total += Calculate::PreviewCardDamage(caster, target, e, cl.get());
  }
  return total;
}
