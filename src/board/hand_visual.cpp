#include "board/hand_visual.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/card_token_builder.h"
#include "board/card_view_links.h"
#include "board/cast_delay.h"
#include "board/hand_visual_slots.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/where_is_the_card_or_summon.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "commands/drag_card_strategies.h"
#include "commands/drag_on_target.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"

namespace {

WhereIsTheCardOrSummon* PlaceOf(engine::GameObject* card) {
  return card ? card->GetComponent<WhereIsTheCardOrSummon>() : nullptr;
}

// The side's name on the board, as the tags carry it.
const char* SideName(AreaPosition side) { return side == AreaPosition::Top ? "Top" : "Bottom"; }

// Tags an active object and every active object under it. A pooled token comes back to its own
// hand, whose tag its parts mostly hold already. Kept a plain call: inlined into itself, the walk
// took a copy of its code for each level of a card's parts, and a draw ran through every copy.
// A child is looked at before the call: most of a token's parts are switched off in the hand
// (the other face, the marks the card does not use), and a call for each cost more than the test.
[[gnu::noinline]] void TagActiveTree(engine::GameObject* go, const std::string& tag) {
  if (go->tag != tag) go->tag = tag;
  for (engine::Transform* child : go->transform()->children())
    if (engine::GameObject* part = child->gameObject(); part->activeSelf()) TagActiveTree(part, tag);
}

// Tags the object and every active object under it; nothing for an object switched off.
void TagActiveParts(engine::GameObject* go, const std::string& tag) {
  if (go && go->activeSelf()) TagActiveTree(go, tag);
}

CastDelay* CastDelayOn(engine::GameObject* card) {
  if (!card) return nullptr;
  if (OneCardManager* view = card->GetComponent<OneCardManager>()) return view->CastDelay();
  return card->GetComponentInChildren<CastDelay>(true);
}

bool CastRunning(engine::GameObject* card) {
  CastDelay* cd = CastDelayOn(card);
  return cd && cd->delayRunning;
}

}  // namespace

// ---- card objects and their parts ----

CardLogic* HandVisual::LogicOf(engine::GameObject* card) {
  if (!card) return nullptr;
  // A card's view keeps its holder: the holder comes last among the card's parts, so looking it
  // up walks them all, and this is asked of every card in both hands many times a turn.
  const OneCardManager* view = ViewOf(card);
  IDHolder* holder = view ? view->IdHolder() : card->GetComponent<IDHolder>();
  if (!holder || holder->UniqueID() < 0) return nullptr;
  return CardLogic::Find(holder->UniqueID());
}

engine::GameObject* HandVisual::ObjectOf(const CardLogic* card) const {
  if (!card) return nullptr;
  // The object whose card LogicOf finds is this one; the registry holds a card under its own id
  // alone, so only a holder of that id is looked up (a side re-marks every card it holds, each
  // found by this walk).
  for (engine::GameObject* c : CardsInHand) {
    if (!c) continue;
    const OneCardManager* view = ViewOf(c);
    IDHolder* holder = view ? view->IdHolder() : c->GetComponent<IDHolder>();
    if (holder && holder->UniqueID() == card->ID && CardLogic::Find(card->ID) == card) return c;
  }
  return nullptr;
}

OneCardManager* HandVisual::ViewOf(engine::GameObject* card) {
  return card ? card->GetComponent<OneCardManager>() : nullptr;
}

bool HandVisual::IsEnemySideHand() const {
  return connectedHero && GameManager::Instance && connectedHero->Owner() == GameManager::Instance->RemotePlayer();
}

// ---- pool ----

void HandVisual::Start() {
  if (_poolFilled) return;
  _poolFilled = true;
  // The pool is made ahead so that a draw on screen builds no token in its frame; a run that draws
  // no picture makes each token at its first draw instead (GetNewCardToken), as many as the hand
  // ever holds at once.
  if (!engine::Application::drawsFrames()) return;
  for (int i = 0; i < POOL_SIZE; ++i) MakePooledToken();
}

void HandVisual::OnDisable() {
  // The delayed re-layout stops with the hand; the next draw may start another.
  _repoCardsCORunning = false;
}

engine::GameObject* HandVisual::MakePooledToken() {
  engine::GameObject* token = MakeCardToken(transform());
  if (!token) return nullptr;
  token->transform()->SetPosition(transform()->position());
  token->transform()->SetRotation(transform()->rotation());
  token->SetActive(false);
  _cardTokenPool.emplace_back(token);
  return token;
}

engine::GameObject* HandVisual::GetNewCardToken() {
  const size_t before = _cardTokenPool.size();
  _cardTokenPool.erase(std::remove_if(_cardTokenPool.begin(), _cardTokenPool.end(),
                                      [](const engine::Ref<engine::GameObject>& t) { return !t; }),
                       _cardTokenPool.end());
  if (const size_t removed = before - _cardTokenPool.size())
    GameLog::Normal("Removed " + std::to_string(removed) + " tokens");

  engine::GameObject* token = nullptr;
  for (size_t i = 0; i < _cardTokenPool.size(); ++i) {
    if (!_cardTokenPool[i]->activeSelf()) {
      token = _cardTokenPool[i].get();
      _cardTokenPoolIndex = static_cast<int>(i);
      break;
    }
  }
  if (!token) {
    token = MakePooledToken();
    if (!token) return nullptr;
    _cardTokenPoolIndex = static_cast<int>(_cardTokenPool.size()) - 1;
  }
  OneCardManager* view = ViewOf(token);
  if (view) view->ResetCard();
  else GameLog::Normal("No OCM on new Token");
  // The token keeps its one id holder from card to card: the holder gives the last card's id up
  // here, while the token is still in the pool, and takes the new card's id once the card is in
  // the hand. A holder destroyed and another added for each draw cost a component's whole life.
  IDHolder* holder = view ? view->IdHolder() : token->GetComponent<IDHolder>();
  if (holder) holder->ReleaseID();
  // A hand that takes its cards hidden shows only their backs: the token turns face down while
  // it is still in the pool, so its front's parts are not woken for the draw and put to sleep
  // again at its end.
  if (!TakeCardsOpenly)
    if (auto* face = token->GetComponentInChildren<BetterCardRotation>(true)) face->RotateCardToggle(false);
  token->SetActive(true);
  return token;
}

void HandVisual::ResetCardToken(engine::GameObject* token) {
  if (!token) return;
  if (OneCardManager* view = ViewOf(token)) view->ResetCard();
  else GameLog::Normal("No OCM on new Token");
  // The tweens of the card it showed last must not move it once it is back in the pool.
  engine::tween::Kill(token);
  token->transform()->SetParent(transform());
  token->SetActive(false);
}

engine::GameObject* HandVisual::CreateACardAtPosition(const CardAsset& asset, const engine::Vector3& position,
                                                      const engine::Quaternion& rotation) {
  // A card without targets cannot be dragged anywhere, but it is in its hero's hand all the same:
  // it still gets its object, so the hand shows every card it holds and the card can leave it.
  if (asset.Targets == TargetingOptions::NoTarget) GameLog::Error(asset.name + " Targets set to None!");

  engine::GameObject* made = nullptr;
  if (asset.ArtifactCard) {
    // The registry's targeted artifact card template (the installed answer, else the live registry).
    const std::string name = CardPresentation::Template("TargetedArtifactCard");
    made = !name.empty() && engine::Templates::IsRegistered(name) ? engine::Instantiate(name, nullptr) : nullptr;
    if (!made || !ViewOf(made)) {
      if (made) engine::Destroy(made);
      made = BuildCardToken(nullptr);
    }
  } else {
    made = GetNewCardToken();
  }
  if (!made) return nullptr;
  made->transform()->SetPosition(position);
  made->transform()->SetRotation(rotation);
  if (auto* drag = DragTipOf(made)) drag->Targets = asset.Targets;
  ChooseCardDrag(made, asset);
  card = made;
  return made;
}

// ---- drawing ----

void HandVisual::GivePlayerACard(CardLogic* cardLogic, bool /*fast*/, bool /*fromDeck*/, int reduceCost,
                                 bool isTurnDraw) {
  if (!cardLogic || !cardLogic->CardAsset) {
    GameLog::Error("GivePlayerACard: no card to give to " + gameObject()->name);
    return;
  }
  HeroVisual* hero = connectedHero;
  Player* side = hero ? hero->Owner() : nullptr;
  const engine::Vector3 from = hero ? hero->transform()->position() : transform()->position();
  // A card leaves its hero facing its side's way; the two facings are worked out once.
  static const engine::Quaternion topFacing = engine::Quaternion::Euler(0, -179, 0);
  static const engine::Quaternion bottomFacing = engine::Quaternion::Euler(0, 0, 0);
  engine::GameObject* cardObject =
      CreateACardAtPosition(*cardLogic->CardAsset, from, owner == AreaPosition::Top ? topFacing : bottomFacing);
  if (!cardObject) {
    GameLog::Error("GivePlayerACard: no card object made for " + cardLogic->CardAsset->name);
    return;
  }

  static const std::string topTag = std::string(SideName(AreaPosition::Top)) + "Card";
  static const std::string bottomTag = std::string(SideName(AreaPosition::Bottom)) + "Card";
  TagActiveParts(cardObject, owner == AreaPosition::Top ? topTag : bottomTag);

  OneCardManager* view = ViewOf(cardObject);
  if (view) {
    view->cardAsset = cardLogic->CardAsset;
    // The side re-checks its playable cards below, once the card is in the hand.
    view->ReadCardFromAsset(side, hero, true, false);
  }

  AddCard(cardObject);
  engine::Transform* container = slots ? slots->transform() : transform();
  cardObject->transform()->SetParent(container);

  // The card takes its hand's drawing order below, before anything draws or reads it: it is not
  // brought to the front first.
  WhereIsTheCardOrSummon* place = PlaceOf(cardObject);
  if (place) {
    place->SetSlot(0);
    // A card in transition has its preview stopped. The enemy hand's state, taken below, stops it
    // the same way and nothing in between looks at either, so that hand's card takes it once.
    if (owner == AreaPosition::Bottom) place->SetVisualState(VisualStates::Transition);
  }

  // A pooled token's holder is free (GetNewCardToken); any other object gets a holder of its own.
  IDHolder* holder = view ? view->IdHolder() : nullptr;
  if (!holder || holder->UniqueID() >= 0) holder = cardObject->AddComponent<IDHolder>();
  holder->SetUniqueID(cardLogic->ID);

  if (hero && hero->Effects() && hero->Effects()->Has(HeroEffects::Daze)) {
    DazeAPCost();
    cardLogic->DazeAPCost();
  }

  if (place) {
    place->SetVisualState(owner == AreaPosition::Bottom ? VisualStates::BottomHand : VisualStates::TopHand);
    place->SetHandSortingOrder();
  }
  if (side) side->CheckPlayableCards();

  EventCardAddedToHand added(hero, cardLogic, view, isTurnDraw);
  EventCardAddedToHand::Trigger(this, added);

  // The fly-in from the hero to the first slot.
  engine::Transform* t = cardObject->transform();
  const bool firstSlot = slots && !slots->Children.empty() && slots->Children[0];
  const engine::Vector3 slot0 =
      firstSlot ? slots->Children[0]->localPosition() : container->InverseTransformPoint(container->position());
  t->SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
  engine::Ref<engine::Component> self(this);
  engine::tween::LocalMoveX(t, slot0.x + 2.0f, 0.15f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([self] {
    if (auto* hand = static_cast<HandVisual*>(self.get())) hand->PositionCards();
  });
  engine::tween::LocalMoveY(t, slot0.y, 0.3f).SetEase(engine::Ease::InOutQuad);
  engine::tween::LocalMoveZ(t, slot0.z, 0.15f);
  engine::tween::Scale(t, 1.1f, 0.3f);
  t->SetLocalRotation(engine::Quaternion());

  if (!TakeCardsOpenly)
    if (auto* face = cardObject->GetComponentInChildren<BetterCardRotation>(true)) face->RotateCardToggle(false);

  if (reduceCost > 0) StartCoroutine(ReduceCostCO(cardLogic->ID, reduceCost));
  if (!_repoCardsCORunning) StartCoroutine(DelayedPositionCO());
}

engine::Routine HandVisual::ReduceCostCO(int cardID, int reduceCost) {
  co_await engine::EndOfFrame{};
  co_await engine::NextFrame{};
  co_await engine::EndOfFrame{};
  if (!CardLogic::CardCreated(cardID)) co_return;
  if (std::shared_ptr<CardLogic> logic = CardLogic::Get(cardID))
    logic->SetCurrentAPCost(logic->CurrentAPCost() - reduceCost);
}

engine::Routine HandVisual::DelayedPositionCO() {
  _repoCardsCORunning = true;
  co_await engine::Seconds{0.5f};
  PositionCards();
  _repoCardsCORunning = false;
}

void HandVisual::AddCard(engine::GameObject* cardObject) {
  CardsInHand.insert(CardsInHand.begin(), cardObject);
  UpdateCardSlotPositions();
  if (CastDelay* cd = CastDelayOn(cardObject)) cd->SetHeroOwner(connectedHero);
  UpdateCardRange();
}

void HandVisual::RemoveCard(engine::GameObject* cardObject) {
  auto it = std::find(CardsInHand.begin(), CardsInHand.end(), cardObject);
  if (it != CardsInHand.end()) CardsInHand.erase(it);
  UpdateCardSlotPositions();
  PositionCards();
  UpdateCardRange();
  EventCardRemovedFromHand removed(connectedHero);
  EventCardRemovedFromHand::Trigger(this, removed);
}

void HandVisual::RemoveCardAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(CardsInHand.size())) return;
  CardsInHand.erase(CardsInHand.begin() + index);
  UpdateCardSlotPositions();
  PositionCards();
  UpdateCardRange();
}

void HandVisual::RemoveAllCards() {
  CardsInHand.clear();
  PositionCards();
  UpdateCardRange();
  ClearLeftoverCardTokens();
}

void HandVisual::ClearLeftoverCardTokens() {
  if (!slots) return;
  // The slot places themselves are children of the container too; only card objects go back.
  const std::vector<engine::Transform*> children = slots->transform()->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (engine::GameObject* go = (*it)->gameObject(); ViewOf(go)) ResetCardToken(go);
}

// ---- layout ----

void HandVisual::PositionCards() {
  PlaceCardsOnNewSlots();
  UpdatePlacementOfSlots();
  UpdateCardSlotPositions();
  if (connectedHero && connectedHero->Owner()) connectedHero->Owner()->CheckPlayableCards();
}

void HandVisual::PlaceCardsOnNewSlots() {
  if (IsEnemySideHand() || !slots) return;
  for (size_t k = 0; k < CardsInHand.size(); ++k) {
    engine::GameObject* cardObject = CardsInHand[k];
    try {
      if (!cardObject || CastRunning(cardObject)) continue;
      engine::Transform* slot = slots->Children.at(k);
      if (!slot) continue;
      engine::tween::LocalMoveX(cardObject->transform(), slot->localPosition().x, 0.05f);
      engine::tween::LocalMoveZ(cardObject->transform(), slot->localPosition().z, 0.05f);
      if (WhereIsTheCardOrSummon* place = PlaceOf(cardObject)) {
        place->SetSlot(static_cast<int>(k));
        place->SetHandSortingOrder();
      }
    } catch (const std::exception& e) {
      // A card that cannot reach its slot stays where it is; the others still move.
      GameLog::Warning("HandVisual - card " + std::to_string(k) + " of " + gameObject()->name +
                       " could not move to its slot: " + e.what());
    }
  }
}

void HandVisual::UpdatePlacementOfSlots() {
  if (IsEnemySideHand() || !slots) return;
  try {
    const size_t n = CardsInHand.size();
    float x = 0;
    if (n > 0) x = (slots->Children.at(0)->localPosition().x - slots->Children.at(n - 1)->localPosition().x) * 0.5f;
    engine::tween::LocalMoveX(slots->transform(), x, 0.3f);
  } catch (const std::exception& e) {
    GameLog::Warning("HandVisual - the card slots of " + gameObject()->name + " could not be centred: " + e.what());
  }
}

void HandVisual::UpdateCardSlotPositions() {
  if (slots) slots->RefreshHandCardDistance(static_cast<int>(CardsInHand.size()));
}

int HandVisual::RangeMarksFor(int flags) {
  auto any = [flags](std::initializer_list<BoardTargeting> list) {
    for (BoardTargeting b : list)
      if (flags & static_cast<int>(b)) return true;
    return false;
  };
  using B = BoardTargeting;
  int marks = 0;
  if (any({B::EnemySummonLeft, B::EnemyHeroLeft, B::AllEnemyHeros, B::AllEnemySummons})) marks |= 1 << 0;
  if (any({B::EnemySummonFront, B::EnemyHeroFront, B::AllEnemyHeros, B::AllEnemySummons})) marks |= 1 << 1;
  if (any({B::EnemySummonRight, B::EnemyHeroRight, B::AllEnemyHeros, B::AllEnemySummons})) marks |= 1 << 2;
  if (any({B::AllyHeroRight, B::AllySummonRight, B::AllAllyHeros, B::AllAllySummons})) marks |= 1 << 3;
  if (any({B::HeroSelf, B::AllySummonFront, B::AllAllyHeros, B::AllAllySummons})) marks |= 1 << 4;
  if (any({B::AllyHeroLeft, B::AllySummonLeft, B::AllAllyHeros, B::AllAllySummons})) marks |= 1 << 5;
  return marks;
}

namespace {
// How fast a hand row slides after its hero, in board units a second (a lane's width in 0.2 s),
// on the unscaled clock: the reordering before a battle runs while the battle is paused.
constexpr float FOLLOW_SPEED = 37.5f;
}  // namespace

// The x, in the row's parent, of the hero's board slot; false without a hero on a slot.
static bool HeroSlotX(const HandVisual& hand, float* x) {
  BoardSlot* slot = hand.connectedHero ? hand.connectedHero->boardSlot() : nullptr;
  engine::Transform* parent = hand.transform()->parent();
  if (!slot || !parent) return false;
  *x = parent->InverseTransformPoint(slot->transform()->position()).x;
  return true;
}

void HandVisual::StandUnderHero() {
  float slotX = 0;
  if (!HeroSlotX(*this, &slotX)) return;
  auto local = transform()->localPosition();
  local.x = slotX;
  transform()->SetLocalPosition(local);
  _heroSlotKnown = true;
  _heroSlotX = slotX;
  _following = false;
}

// Following the hero only moves what is drawn: a run that draws no picture leaves the row where
// it was put.
void HandVisual::LateUpdate() {
  if (engine::Application::drawsFrames()) FollowHero();
}

uint64_t HandVisual::QuietFrames(const engine::FrameSpan& coming) const {
  if (!engine::Application::drawsFrames()) return coming.frames;
  if (_following) return 0;
  float slotX = 0;
  if (!HeroSlotX(*this, &slotX)) return coming.frames;
  return _heroSlotKnown && slotX == _heroSlotX ? coming.frames : 0;
}

void HandVisual::FollowHero() {
  float slotX = 0;
  if (!HeroSlotX(*this, &slotX)) return;
  engine::Vector3 local = transform()->localPosition();
  float& at = local.x;
  if (!_heroSlotKnown) {
    _heroSlotKnown = true;
    _heroSlotX = slotX;
  } else if (slotX != _heroSlotX) {
    // The hero stands on another slot: the row moves by as much, keeping its place beside it.
    _followTargetX = (_following ? _followTargetX : at) + (slotX - _heroSlotX);
    _heroSlotX = slotX;
    _following = true;
  }
  if (!_following) return;
  const float gap = _followTargetX - at, step = FOLLOW_SPEED * engine::Time::unscaledDeltaTime();
  if (gap <= step && gap >= -step) {
    at = _followTargetX;
    _following = false;
  } else {
    at += gap > 0 ? step : -step;
  }
  transform()->SetLocalPosition(local);
}

void HandVisual::UpdateCardRange() {
  engine::Image* marks[6] = {RangeSlot1, RangeSlot2, RangeSlot3, RangeSlot4, RangeSlot5, RangeSlot6};
  // Each mark is switched once, to where it ends: a mark the newest card keeps is not put out and
  // lit again.
  int on = 0;
  if (!CardsInHand.empty())
    if (OneCardManager* view = ViewOf(CardsInHand[0]); view && view->cardAsset)
      on = RangeMarksFor(view->cardAsset->TargetBoardSlots);
  for (int k = 0; k < 6; ++k)
    if (marks[k]) marks[k]->gameObject()->SetActive((on & (1 << k)) != 0);
}

// ---- queries ----

bool HandVisual::HandContainsUlt() const {
  for (engine::GameObject* c : CardsInHand) {
    OneCardManager* view = ViewOf(c);
    if (view && view->cardAsset && view->cardAsset->Ultimate()) return true;
  }
  return false;
}

engine::GameObject* HandVisual::GetACardAtIndex(int index) const {
  if (index < 0) throw std::out_of_range("GetACardAtIndex: index " + std::to_string(index));
  return CardsInHand.at(static_cast<size_t>(index));
}

void HandVisual::EnableCardsInHand() {
  for (engine::GameObject* c : CardsInHand)
    if (c)
      if (auto* box = c->GetComponentInChildren<engine::BoxCollider>(true)) box->SetEnabled(true);
}

void HandVisual::DisableCardsInHand() {
  for (engine::GameObject* c : CardsInHand)
    if (c)
      if (auto* box = c->GetComponentInChildren<engine::BoxCollider>(true)) box->SetEnabled(false);
}

// ---- costs ----

void HandVisual::SetAPCost(int cost) {
  for (engine::GameObject* c : std::vector<engine::GameObject*>(CardsInHand)) {
    if (OneCardManager* view = ViewOf(c)) view->SetAPCost(cost);
    if (CardLogic* logic = LogicOf(c)) logic->SetCurrentAPCost(cost);
  }
}

void HandVisual::SetAPCostSpecificCard(int cost, const CardAsset* asset) {
  if (!asset) return;
  for (engine::GameObject* c : std::vector<engine::GameObject*>(CardsInHand)) {
    OneCardManager* view = ViewOf(c);
    if (!view || !view->cardAsset || !view->cardAsset->Equals(*asset)) continue;
    view->SetAPCost(cost);
    if (CardLogic* logic = LogicOf(c)) logic->SetCurrentAPCost(cost);
  }
}

void HandVisual::ReduceAPCost(int reduceBy) {
  for (engine::GameObject* c : std::vector<engine::GameObject*>(CardsInHand)) {
    CardLogic* logic = LogicOf(c);
    if (!logic) continue;
    const int cost = logic->CurrentAPCost() - reduceBy;
    logic->SetCurrentAPCost(cost);
    if (OneCardManager* view = ViewOf(c)) view->SetAPCost(cost);
  }
}

void HandVisual::ResetAPCost() {
  for (engine::GameObject* c : std::vector<engine::GameObject*>(CardsInHand)) {
    if (OneCardManager* view = ViewOf(c)) view->ResetAPCost();
    if (CardLogic* logic = LogicOf(c)) logic->ResetAPCost();
  }
}

void HandVisual::DazeAPCost() {
  for (engine::GameObject* c : std::vector<engine::GameObject*>(CardsInHand)) {
    if (OneCardManager* view = ViewOf(c)) view->DazeAPCost();
    if (CardLogic* logic = LogicOf(c)) logic->DazeAPCost();
  }
}

void HandVisual::RefreshCardsInHandDescriptions() {
  for (engine::GameObject* c : CardsInHand) {
    if (OneCardManager* view = ViewOf(c)) view->SetDescription(false);
    else GameLog::Normal("No One Card Manager on the card while trying to Refresh Cards In Hand");
  }
}

// ---- playing ----

void HandVisual::PlayAnAbilityFromHand(int CardID) {
  engine::GameObject* cardObject = nullptr;
  try {
    cardObject = IDHolder::GetObjectWithID(CardID);
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return;
  }
  PlayAnAbilityFromHand(cardObject);
}

void HandVisual::PlayAnAbilityFromHand(engine::GameObject* cardObject) {
  if (!cardObject) return;
  if (WhereIsTheCardOrSummon* place = PlaceOf(cardObject)) place->SetVisualState(VisualStates::Transition);
  RemoveCard(cardObject);
  cardObject->transform()->SetParent(nullptr);
  GameLog::Normal("Showing cards for " + (connectedHero ? connectedHero->gameObject()->name : std::string()));
  const engine::Vector3 spot = PlayPreviewSpot ? PlayPreviewSpot->position() : transform()->position();
  engine::Ref<engine::Component> self(this);
  engine::Ref<engine::GameObject> shown(cardObject);
  engine::tween::NewSequence()
      .Append(engine::tween::Move(cardObject->transform(), spot, 1.0f))
      .Join(engine::tween::Rotate(cardObject->transform(), engine::Vector3(0, 0, 0), 1.0f))
      .AppendInterval(2.0f)
      .AppendCallback([self, shown] {
        if (auto* hand = static_cast<HandVisual*>(self.get())) hand->ResetCardToken(shown.get());
      })
      .SetLink(this);
}
