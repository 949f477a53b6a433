#pragma once
// The visible hand of one battle hero. A drawn card (a CardLogic) becomes a card token taken from
// the hand's pool, flies in from the hero, and is laid out on the hand's evenly spaced slots; the
// range marks show which board positions the newest card can reach; hand-wide AP cost changes go
// to the views and the card logic together; a card leaving the hand gives its token back.
//
// The draw rules decide how many cards a hand holds; the hand sets no limit and makes a further
// token whenever the pool runs dry. Artifact cards are made fresh and are not pooled.
//
// The card logic of a hand card is always found through the id on the card object's IDHolder.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/kept_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class CardAsset;
class CardLogic;
class HeroVisual;
class OneCardManager;
class SameDistanceChildren;
enum class AreaPosition : int;
namespace engine {
class Image;
}

class HandVisual : public engine::Component {
 public:
  static constexpr int POOL_SIZE = 10;

  // ---- fields ----
  AreaPosition owner{};
  // The hero the row stands under; an object of its own beside the row's.
  engine::KeptRef<HeroVisual> connectedHero;
  bool TakeCardsOpenly = true;
  SameDistanceChildren* slots = nullptr;
  // The token last made for a card; a token can be destroyed while the row stays.
  engine::KeptRef<engine::GameObject> card;
  // Authored places and pictures of the hand that no operation reads.
  std::shared_ptr<CardAsset> chosenCardAsset;
  engine::Transform* DrawPreviewSpot = nullptr;
  engine::Transform* DeckTransform = nullptr;
  engine::Transform* OtherCardDrawSourceTransform = nullptr;
  engine::Transform* PlayPreviewSpot = nullptr;
  engine::Transform* HeroCardType = nullptr;
  engine::Image* HeroBannerImage = nullptr;
  engine::Image* HeroCardTypeImage = nullptr;
  engine::Image* RangeSlot1 = nullptr;
  engine::Image* RangeSlot2 = nullptr;
  engine::Image* RangeSlot3 = nullptr;
  engine::Image* RangeSlot4 = nullptr;
  engine::Image* RangeSlot5 = nullptr;
  engine::Image* RangeSlot6 = nullptr;
  std::vector<engine::Ref<engine::GameObject>> _cardTokenPool;
  int _cardTokenPoolIndex = 0;
  bool _repoCardsCORunning = false;
  std::vector<engine::GameObject*> CardsInHand;

  // ---- drawing ----
  // Shows a drawn card arriving in the hand; fast and fromDeck have no effect.
  void GivePlayerACard(CardLogic* cardLogic, bool fast, bool fromDeck, int reduceCost, bool isTurnDraw);
  void AddCard(engine::GameObject* card);
  // Takes the card out, re-lays the hand and raises EventCardRemovedFromHand.
  void RemoveCard(engine::GameObject* card);
  void RemoveCardAtIndex(int index);
  void RemoveAllCards();
  void ClearLeftoverCardTokens();
  // Gives one token back to the pool: reset, placed under the hand, hidden. The caller takes it
  // out of CardsInHand itself.
  void ResetCardToken(engine::GameObject* token);

  // ---- layout ----
  void PositionCards();
  void PlaceCardsOnNewSlots();
  void UpdatePlacementOfSlots();
  void UpdateCardSlotPositions();
  void UpdateCardRange();
  // A row moves with its hero: when the hero stands on another board slot the row slides by as
  // much by itself (LateUpdate), so a hero that trades lanes, in battle or in the reordering
  // before it, takes its cards with it. StandUnderHero stands the row under its hero's slot at
  // once (a battle that places the heroes on their kept lanes). A run that draws no picture does
  // not follow: where a row stands is only drawn.
  void StandUnderHero();

  // ---- queries ----
  bool HandContainsUlt() const;
  // An index outside the list throws std::out_of_range.
  engine::GameObject* GetACardAtIndex(int index) const;
  void EnableCardsInHand();
  void DisableCardsInHand();
  // The object of a card in this row; null when the row does not hold it.
  engine::GameObject* ObjectOf(const CardLogic* card) const;
  // The card logic of a hand card object (through its IDHolder); null when it has none.
  static CardLogic* LogicOf(engine::GameObject* card);
  static OneCardManager* ViewOf(engine::GameObject* card);

  // ---- costs ----
  void SetAPCost(int cost);
  void SetAPCostSpecificCard(int cost, const CardAsset* asset);
  void ReduceAPCost(int reduceBy);
  void ResetAPCost();
  void DazeAPCost();
  void RefreshCardsInHandDescriptions();

  // ---- card objects ----
  engine::GameObject* CreateACardAtPosition(const CardAsset& asset, const engine::Vector3& position,
                                            const engine::Quaternion& rotation);
  engine::GameObject* GetNewCardToken();
  void PlayAnAbilityFromHand(int CardID);
  void PlayAnAbilityFromHand(engine::GameObject* card);

  // Which range marks (1..6) a card's board targeting flags switch on, as a bit set (bit k-1).
  static int RangeMarksFor(int targetBoardSlots);

 protected:
  void Start() override;
  void LateUpdate() override;
  // Quiet while the row stands beside its hero and the hero keeps its slot.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void OnDisable() override;

 private:
  // A new hidden token under the hand, added to the pool.
  engine::GameObject* MakePooledToken();
  engine::Routine DelayedPositionCO();
  engine::Routine ReduceCostCO(int cardID, int reduceCost);
  bool IsEnemySideHand() const;
  bool _poolFilled = false;
  void FollowHero();
  bool _heroSlotKnown = false, _following = false;
  float _heroSlotX = 0, _followTargetX = 0;
};

// The template name of the card token the hands pool, registered with the engine's templates.
constexpr const char* CARD_TOKEN_TEMPLATE = "CardToken";
