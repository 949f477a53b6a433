#pragma once
// One hero's cards and artifacts for a run and, in a battle, the hero's three card piles: the
// draw-next stack (cards that must come before anything else), the ordered draw pile and the
// discard pile. It answers the side's draws, routes every card the hero plays into the discard
// pile or out of the battle (and sends the played card's object after it, so it leaves the board),
// adds the hero's fury for played cards, and raises EventDeckChanged whenever a pile changes so
// that counters and widgets refresh.
//
// The piles hold authored card records, not battle cards; one asset may stand in a pile several
// times. Cards are the same card when their ids are equal, and every lookup and removal uses that.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class ArtifactAsset;
class CardAsset;
class CardLogic;
class EventCardDiscarded;
class EventCardPlayed;
class HeroAsset;
class HeroDeck;
class HeroStatus;
class HeroVisual;
class ICharacter;

// Where a card goes when it leaves the hand, for the card-movement banner and the card object's
// flight.
enum class DeckLocation : int { DrawPile = 0, DiscardPile = 1, Expend = 2 };

class HeroDeck : public engine::Component {
 public:
  using Card = std::shared_ptr<CardAsset>;
  using Artifact = std::shared_ptr<ArtifactAsset>;

  static constexpr int DRAW_ULT_AT = 10;
  static constexpr const char* SHUFFLE_SOUND = "event:/SFX/ui/combat/ui_shuffleDeck";

  // The hero this deck belongs to, set by the battle scene.
  engine::Ref<HeroVisual> _owner;
  int ReduceDrawUltAtBy = 0;
  bool UseUltimatePlus = false;
  bool DisableUltimate = false;

  HeroVisual* Owner() const;

  // ---- deck list ----
  // Throw std::invalid_argument for a null card.
  void AddCard(const Card& card);
  void RemoveCard(const Card& card);
  bool CardInDeck(const Card& card) const;
  Card Find(const std::function<bool(const CardAsset&)>& predicate) const;
  // Whether the card is the ultimate of the owner's current hero path; false on any miss.
  bool UltInDeck(const Card& card) const;
  // A card of the deck list, uniformly at random from the shared generator; null when empty.
  Card GetRandomCardFromDeck() const;
  int CardCount() const { return static_cast<int>(_cards.size()); }
  const std::vector<Card>& Cards() const { return _cards; }
  // The owner's ultimate, upgraded when UseUltimatePlus is set.
  Card Ultimate() const;

  // ---- artifacts ----
  // An index below 0 or at or past the end appends.
  void AddArtifact(const Artifact& artifact, int index = -1);
  void RemoveArtifact(const Artifact& artifact);
  bool HasArtifact(const std::string& artifactName) const;
  bool HasArtifact(const Artifact& artifact) const;
  bool ContainsArtifact(const Artifact& artifact) const;
  bool ContainsInjury() const;
  Artifact GetHeirloom() const;
  std::vector<Artifact> FindAll(const std::function<bool(const ArtifactAsset&)>& predicate) const;
  Artifact GetArtifact(int index) const;
  const std::vector<Artifact>& Artifacts() const { return _artifacts; }

  // ---- piles ----
  // Draw pile = the deck list, shuffled; discard pile emptied.
  void Build();
  // Empties the deck list and every pile (artifacts stay); raises nothing.
  void Clear();
  // Pushes a card to be drawn before the draw pile (last pushed, first drawn); raises nothing.
  void DrawNext(const Card& card);
  bool DrawNextContainsUlt(const Card& ultCard) const;
  // The next card for the hand, or null (see the .cpp for the order of the piles).
  Card Draw();
  void ShuffleDrawPile();
  // Shuffles the discard pile below the draw pile.
  void ShuffleDiscardToDrawPile();
  void DrawPile_Add(const Card& card);
  void DrawPile_Remove(const Card& card);
  void DrawPile_Insert(const Card& card, int index);
  void DiscardPile_Add(const Card& card, bool showCardFlyAnim);
  void DiscardPile_Remove(const Card& card);
  void DiscardPile_Insert(const Card& card, int index);

  int DrawPileSize() const { return static_cast<int>(_drawPile.size()); }
  int DiscardPileSize() const { return static_cast<int>(_discardPile.size()); }
  std::vector<Card> DrawPile() const { return _drawPile; }
  std::vector<Card> DiscardPile() const { return _discardPile; }
  int DrawNextSize() const { return static_cast<int>(_drawNext.size()); }

  void OnCardedPlayed(void* sender, EventCardPlayed& e);
  void OnCardDiscarded(void* sender, EventCardDiscarded& e);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RaiseDeckChanged();
  bool IsOwner(ICharacter* character) const;
  void GainFury(CardLogic& card);
  void RouteCard(CardLogic& card);
  static void Shuffle(std::vector<Card>& pile);

  std::vector<Card> _cards;
  std::vector<Artifact> _artifacts;
  std::vector<Card> _drawNext;  // back is the top
  std::vector<Card> _drawPile;  // front is the top
  std::vector<Card> _discardPile;
  EventSubscription<EventCardPlayed> _onCardedPlayed;
  EventSubscription<EventCardDiscarded> _onCardDiscarded;
};
