#include "battle/player.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player_minions.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "commands/card_commands.h"
#include "commands/minion_commands.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

Player::~Player() = default;

// ---- life cycle ----

void Player::Awake() {
  Minions = std::make_unique<PlayerMinions>(this);
  _minionsAttack = true;
  if (!heroes) return;
  HeroHand* hands[3] = {hand ? hand->CardsInHand1 : nullptr, hand ? hand->CardsInHand2 : nullptr,
                        hand ? hand->CardsInHand3 : nullptr};
  for (int lane = 1; lane <= 3; ++lane) {
    HeroVisual* hero = heroes->GetInLane(lane);
    if (!hero) continue;
    hero->SetOwner(this);
    if (hands[lane - 1]) hands[lane - 1]->ShareWith(hero);
  }
}

void Player::Start() { _onMatchEnded.Keep(this, &Player::OnMatchEnded); }

void Player::OnDestroy() {
  Minions.reset();
  _onMatchEnded.Drop();
}

void Player::OnMatchEnded(void*, EventMatchEnded&) {
  if (heroes)
    for (HeroVisual* hero : heroes->List())
      if (hero) hero->CancelCast();
  _minionsAttack = false;
  const bool training = GameManager::Instance && GameManager::Instance->Training;
  if (!IsRemote && !IsAI && !training) {
    Settings::Save();
    _onMatchEnded.Drop();
  }
}

// ---- id and AP ----

void Player::SetID(int id) {
  IDHolder* holder = GetComponent<IDHolder>();
  // The side keeps its id and its slots' ids for the whole scene: setting the same id again (the
  // scene builder, then the mode's activation) changes nothing.
  if (_id == id && holder && holder->UniqueID() == id) return;
  _id = id;
  if (holder) holder->SetUniqueID(id);
  if (Board) Board->SetSlotEmptyID(id);
}

void Player::SetAPLeft(float value) {
  const float spend = _apLeft - value;
  if (spend > 0) {
    const float overloadLeft = _overloadAP - spend;
    if (overloadLeft > 0) {
      _overloadAP = overloadLeft;
    } else {
      _apLeft -= -overloadLeft;  // the part of the spend the overload does not cover
      _overloadAP = 0;
    }
  } else {
    _apLeft = value;
  }
  if (_apLeft < 0) _apLeft = 0;
  RefreshAPBar();
  HighlightPlayableCards(false);
}

void Player::FillAP() {
  _apLeft = _totalAP;
  RefreshAPBar();
  HighlightPlayableCards(false);
}

void Player::GainRefreshAP() {
  if (_apLeft >= _totalAP) return;
  SetAPLeft(std::min(_apLeft + _refreshAP, _totalAP));
}

namespace {

// The card's AP cost for its caster: 1 less under ReducedAPCost, never below 0.
int ReducedCost(const CardLogic& card, const HeroStatus* sheet) {
  const int reduction = sheet && sheet->Has(HeroEffects::ReducedAPCost) ? 1 : 0;
  return std::max(0, card.CurrentAPCost() - reduction);
}

}  // namespace

Player::SummonPayment Player::SummonCost(const CardLogic& card, const HeroVisual* caster) {
  const HeroStatus* sheet = caster ? caster->Effects() : nullptr;
  const int cost = ReducedCost(card, sheet);
  const int stacks = sheet && sheet->Has(HeroEffects::Overload)
                         ? std::max(0, BaseStatusEffect::GetStackCount(EffectID::Overload, caster->ID()))
                         : 0;
  SummonPayment pay;
  pay.overload = std::min(stacks, cost);
  pay.pool = cost - pay.overload;
  return pay;
}

int Player::PoolCost(const CardLogic& card, const HeroVisual* caster) {
  const CardAsset* asset = card.CardAsset.get();
  if (!asset) return 0;
  if (asset->IsMinion) return SummonCost(card, caster).pool;
  if (asset->Ultimate()) return 0;
  const bool later = card.CastTurn != CastTurn::Instant && card.CastTurn != CastTurn::Channel;
  return asset->Targets != TargetingOptions::NoTarget && later ? ReducedCost(card, caster ? caster->Effects() : nullptr)
                                                               : 0;
}

bool Player::CanPayFromPool(const CardLogic& card, const HeroVisual* caster) const {
  if (IsAI || IsRemote) return true;
  const int cost = PoolCost(card, caster);
  return cost <= 0 || UsableAP() >= static_cast<float>(cost);
}

bool Player::IsBottom() const { return Board && Board->owner == AreaPosition::Bottom; }

void Player::RefreshAPBar() {
  try {
    BattleRunHooks::Current().UpdateAPBar(_previewAP, IsBottom());
  } catch (const std::exception& e) {
    GameLog::Error(std::string("The AP bar could not be refreshed: ") + e.what());
  }
}

void Player::PreviewAPCost(float amount) {
  _previewAP += amount;
  RefreshAPBar();
}

void Player::ResetPreviewAP() {
  _previewAP = 0;
  RefreshAPBar();
}

void Player::UseQueuedAP() {
  if (_previewAP <= 0) return;
  const float preview = _previewAP;
  _previewAP = 0;
  SetAPLeft(_apLeft - preview);
}

// ---- cards ----

std::shared_ptr<CardLogic> Player::DrawACard(HeroVisual* hero, int reduceCost, bool isTurnDraw,
                                             std::shared_ptr<CardAsset> specificCard, bool isEchoed) {
  if (!hero || !hero->startingBoardSlot) {
    GameLog::Error("DrawACard.hero has no board slot");
    return nullptr;
  }
  return DrawACard(hero->startingBoardSlot->Lane + 1, true, false, reduceCost, isTurnDraw, std::move(specificCard),
                   isEchoed);
}

namespace {
bool IsUltimate(const std::shared_ptr<CardAsset>& card) { return card && card->Ultimate(); }

// Ends the hero's oldest Corruption status effect; false when it carries none.
bool EndOldestCorruption(HeroVisual* hero) {
  auto effects = BaseStatusEffect::GetEffects(EffectID::Corruption, hero->ID());
  if (!effects || effects->empty()) return false;
  std::vector<BaseStatusEffect*> list = *effects;
  std::stable_sort(list.begin(), list.end(),
                   [](const BaseStatusEffect* a, const BaseStatusEffect* b) { return a->Timestamp < b->Timestamp; });
  list.front()->End();
  return true;
}
}  // namespace

std::shared_ptr<CardLogic> Player::DrawACard(int heroLane, bool fast, bool /*equipment*/, int reduceCost,
                                             bool isTurnDraw, std::shared_ptr<CardAsset> specificCard, bool isEchoed) {
  if (IsRemote || !GameManager::Instance || !GameManager::Instance->InBattle) return nullptr;
  HeroVisual* hero = heroes ? heroes->GetInLane(heroLane) : nullptr;
  if (!hero) {
    GameLog::Error("DrawACard.hero null for lane " + std::to_string(heroLane));
    return nullptr;
  }
  if (hero->IsDead()) return nullptr;
  HeroDeck* deck = decks ? decks->Get(hero) : nullptr;
  if (!deck) {
    GameLog::Error("DrawACard.deck null!");
    return nullptr;
  }

  // Hand limit: the ultimate takes one place beyond the hero's maximum, and a given ultimate can
  // always be drawn. The hero's hand row holds the cards the hand shows; a hero without one is
  // counted by its card list.
  // The hand is searched for an ultimate only when it is full: most draws find room at once.
  const int m = hero->MaxAbilityCards();
  HandVisual* row = hero->handVis;
  const int n = static_cast<int>(row ? row->CardsInHand.size() : hero->heroCards.size());
  if (n >= m) {
    bool holdsUltimate = false;
    if (row) {
      holdsUltimate = row->HandContainsUlt();
    } else {
      for (CardLogic* c : hero->heroCards)
        if (c && IsUltimate(c->CardAsset)) holdsUltimate = true;
    }
    if (!(holdsUltimate && n < m + 1) && !IsUltimate(specificCard)) return nullptr;
  }

  std::shared_ptr<CardAsset> card;
  HeroStatus* sheet = hero->Effects();
  if (sheet && sheet->Has(HeroEffects::Corruption)) {
    auto& cardFromID = AssetServices::Get().CardFromID;
    if (auto corruption = cardFromID ? cardFromID(CORRUPTION_CARD_ID, true) : nullptr) deck->DrawNext(corruption);
    card = deck->Draw();
    engine::Audio::PlayOneShot(DRAW_SOUND);
    // A flag without a Corruption effect behind it has nothing to end; the draw stands.
    if (!EndOldestCorruption(hero))
      GameLog::Warning("DrawACard: " + hero->Name() + " is corrupted but carries no Corruption effect");
  } else {
    card = specificCard ? specificCard : deck->Draw();
    engine::Audio::PlayOneShot(DRAW_SOUND);
  }
  if (!card) return nullptr;

  try {
    // The line is made in one buffer kept for every draw, not in a new string each time.
    static std::string drawLine;
    drawLine.assign("Drawing Card - ").append(card->name);
    GameLog::Normal(drawLine);
    if (card->ID == ULTIMATE_PLACEHOLDER_ID) {
      std::shared_ptr<CardAsset> ult = deck->Ultimate();
      if (ult) card = ult;
    }
    auto logic = CardLogic::Create(card, this, hero, -1);
    if (!logic) return nullptr;
    if (isEchoed) logic->Echoed = true;
    DrawACardCommand(logic->ID, _id, fast, true, heroLane, !IsRemote, reduceCost, isTurnDraw).RunNow();
    return logic;
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return nullptr;
  }
}

engine::Routine Player::RedrawCard(int heroSlot, float timeToWait, bool /*fast*/) {
  co_await engine::Seconds{timeToWait};
  DrawACard(heroSlot, true, false, 0, false, nullptr, false);
}

engine::Routine Player::RedrawEquipmentCard(int heroSlot, float timeToWait, bool /*fast*/) {
  co_await engine::Seconds{timeToWait};
  DrawACard(heroSlot, true, true, 0, false, nullptr, false);
}

void Player::PlayAnAbilityFromHand(int cardID, BoardSlot* boardSlot, Player* slotOwner, HeroVisual* heroOwner) {
  if (IsRemote || (GameManager::Instance && GameManager::Instance->GameOver())) return;
  std::make_shared<PlayAnAbilityCardCommand>(_id, cardID, boardSlot ? boardSlot->ID : -1,
                                             slotOwner ? slotOwner->ID() : -1, heroOwner ? heroOwner->ID() : -1,
                                             !IsRemote, -1, -1)
      ->AddToQueue();
  std::make_shared<DestroyCardCommand>(cardID, _id, false)->AddToQueue();
  RefreshAPBar();
}

void Player::PlayASummonFromWave(const std::string& cardAssetID, int boardSlot, HeroVisual* caster) {
  if (IsRemote) return;
  try {
    if (!caster) {
      GameLog::Error("PlayASummonFromWave: no summoning hero for " + cardAssetID + " at slot " +
                     std::to_string(boardSlot));
      return;
    }
    auto logic = CardLogic::Create(cardAssetID, this, caster, -1);
    if (!logic) {
      GameLog::Error("PlayASummonFromWave: no card made for " + cardAssetID);
      return;
    }
    std::make_shared<PlaySummonWaveCommand>(cardAssetID, _id, boardSlot, logic->ID, caster->ID(), !IsRemote, 0)
        ->AddToQueue();
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

void Player::ClearMinionWave() {
  if (!Board) return;
  for (BoardSlot* slot : Board->SummonPositions())
    if (slot)
      if (ICharacter* c = slot->Character()) c->Die(0);
}

// ---- hand display ----

void Player::CheckPlayableCards() {
  // A remote or AI side's cards are never marked (HighlightPlayableCards): its request, which
  // every card it draws or is costed makes, would wait three frames to do nothing.
  if (IsRemote || IsAI) return;
  engine::RoutineHandle started = StartCoroutine(CheckPlayableCardsCO());
  if (!started) return;  // not kept (no world, or a component that runs no routines): it stops nothing
  // Every request of one frame resumes at the same end of frame, in the order asked, and each
  // marks every card of the side from the state of that moment: the last one overwrites what the
  // others would write, so it alone is kept. A handful of cards drawn in one frame ask once each.
  const uint64_t frame = engine::Time::frameCount();
  if (_pendingHighlight && _pendingHighlightFrame == frame) StopCoroutine(_pendingHighlight);
  _pendingHighlight = std::move(started);
  _pendingHighlightFrame = frame;
}

engine::Routine Player::CheckPlayableCardsCO() {
  // The hand rows settle over the next two frames; the highlight runs at the end of the second
  // (counted as frames, so a headless run may pass the one between over).
  co_await engine::Frames{2};
  co_await engine::EndOfFrame{};
  HighlightPlayableCards(false);
}

void Player::HighlightPlayableCards(bool removeAllHighlights) {
  if (IsRemote || IsAI || !heroes) return;
  for (HeroVisual* hero : heroes->List()) {
    if (!hero) continue;
    const std::vector<CardLogic*> cards = hero->heroCards;
    for (CardLogic* card : cards) {
      // The card's view in its hero's hand row; a card without one has nothing to mark.
      OneCardManager* view = hero->handVis ? HandVisual::ViewOf(hero->handVis->ObjectOf(card)) : nullptr;
      CastDelay* cast = view ? view->CastDelay() : nullptr;
      try {
        if (view) {
          HeroStatus* sheet = hero->Effects();
          bool playable = false;
          const bool blocked =
              hero->IsDead() || hero->casting ||
              (sheet && sheet->HasOR({HeroEffects::Silenced, HeroEffects::Stunned, HeroEffects::Sleep}));
          if (!blocked) {
            const bool apOK = hero->HeroUsableAP() >= card->CurrentAPCost() && CanPayFromPool(*card, hero);
            const int ammoCost = card->CardAsset ? card->CardAsset->AmmoCost : 0;
            const int ammo = hero->AmmoAmount().value_or(0);
            const bool ammoOK = ammoCost >= 1 && ammo >= ammoCost;
            const bool bullet = card->CardAsset && card->CardAsset->Bullet;
            playable = bullet ? (apOK && ammoOK) : apOK;
            if (view->UnplayableCard() || (cast && cast->CardLocked) || removeAllHighlights) playable = false;
          }
          view->SetCanBePlayedNow(playable);
        }
      } catch (const std::exception& e) {
        GameLog::Normal(std::string("A cards scripts couldn't be found to Update the Highlights: ") + e.what());
      }
      try {
        if (cast) cast->ShowCardCostPlayable();
      } catch (const std::exception& e) {
        GameLog::Normal(std::string("Couldn't update the Greyscale image of the card in hand: ") + e.what());
      }
    }
  }
}

// The side's hand rows turn face down and sink below the board's edge.
void Player::HideCards() {
  if (!Board) return;
  for (HandVisual* row : {Board->handVisual1, Board->handVisual2, Board->handVisual3})
    if (row) {
      row->TakeCardsOpenly = false;
      row->transform()->SetLocalPosition(engine::Vector3(0, -0.7f, 0));
    }
}

void Player::HeroesVisible(bool visible) {
  if (!heroes) return;
  for (HeroVisual* hero : heroes->List())
    if (hero) hero->gameObject()->SetActive(visible);
}
