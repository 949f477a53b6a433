#pragma once
// The computer player of the enemy side. The controller is the component on the side's object;
// the AI it holds thinks for one hero at a time: the hero picks a card of its own hand (its
// ultimate first when its fury allows, a recast when one is pending, otherwise a card it has not
// played lately), picks a target among the slots the card may be cast at (blocking minions
// first, around stealthed heroes), and casts it the way a player's drag would, through the
// card's cast delay. Delayed cards wait in the cast queue for the enemy's next turn; instant and
// channelled cards are played at once.
//
// Every random choice is a uniform draw from the engine's shared generator
// (engine::Random::Range(0, n) for a list of n), in a fixed order, so a seeded battle repeats.
// A list of one is taken without a draw.
//
// Main thread only. A think runs to its end synchronously; the cast it starts goes on in the
// cast delay and the command queue on later frames.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/settings/settings.h"

class BoardSlot;
class CardAsset;
class CardLogic;
class CastDelay;
class EventGauntletBattleCompleted;
class GameManager;
class HeroVisual;
class OneCardManager;
class Player;

using AI_Difficulty = Settings::AI::AI_Difficulty;

// The abstract AI: the hero cursor, casting, target listing.
class BaseAIPlayer {
 public:
  BaseAIPlayer(GameManager* gm, Player* player);
  virtual ~BaseAIPlayer();
  BaseAIPlayer(const BaseAIPlayer&) = delete;
  BaseAIPlayer& operator=(const BaseAIPlayer&) = delete;

  virtual void Think(bool excludeLane, bool castUlt) = 0;
  virtual void Dispose() {}
  virtual void ResetHeroLane() { _heroLane = 0; }

  // The next hero, back to the first after the last.
  void IncrementHero();
  // Takes a lane 0 .. heroes - 1; ignores any other.
  void SetHeroLane(int lane);
  int HeroLane() const { return _heroLane; }
  bool AddSmartTargeting() const { return _addSmartTargeting; }

  // Casts the card with that id at the character with that id; false (logged) on a failure.
  bool Cast(int cardID, int targetID);
  // The slots the card may be cast at from the hero's position, in offer order, each once;
  // empty (logged) when the hero stands in no slot of its side.
  std::vector<BoardSlot*> GetTargets(HeroVisual* castingHero, const CardAsset* ca);

 protected:
  // The manager, the side and its heroes are parts of the battle scene this AI's controller is
  // part of: they are built with it and destroyed with it.
  GameManager* _gm = nullptr;
  Player* _player = nullptr;
  std::vector<HeroVisual*> _heroes;
  int _heroLane = 0;
  bool _addSmartTargeting = false;
};

class AI_Gauntlet : public BaseAIPlayer {
 public:
  static constexpr int MAX_TRIES = 3;

  struct Target {
    HeroVisual* Caster = nullptr;
    CardLogic* Card = nullptr;
    BoardSlot* Slot = nullptr;
  };

  AI_Gauntlet(GameManager* gm, Player* player);

  void Think(bool excludeLane, bool castUlt) override;
  // The card the hero must cast again on its next think.
  void Recast(HeroVisual* hero, CardLogic* card);
  void ResetAllRecasts();
  // One cast attempt of the card by the caster.
  void PlayCard(HeroVisual* caster, CardLogic* card, bool excludeLane);
  void Dispose() override {}

  // ---- read for tests and the battle screens ----
  CardLogic* RecastOf(HeroVisual* hero) const;
  // The hero's memory of recently played cards, oldest first.
  const std::deque<std::shared_ptr<CardAsset>>* PlayedCards(HeroVisual* hero) const;
  const std::vector<Target>& Targets() const { return _targets; }
  int PlayCardTries() const { return _playCardTries; }

 private:
  // Chooses a card of the hero's hand not in its memory (refilling the hand when none is left);
  // the chosen card becomes the hero's card to play.
  void ChooseCard(HeroVisual* hero);
  // The ultimate step: with the fury for it, a random hand card makes room and the ultimate is
  // drawn as the card to play.
  void CastUltimate(HeroVisual* hero);
  bool PickTarget(const CardAsset* ca);
  bool MinionTarget();
  bool RandomTarget();
  // The hero's hand without its empty places, in hand order: into a list the caller keeps, or
  // counted and indexed in place where no list is needed.
  static void HandOf(HeroVisual* hero, std::vector<CardLogic*>& out);
  static size_t HandSize(HeroVisual* hero);
  static CardLogic* HandCard(HeroVisual* hero, size_t index);

  int _playCardTries = 0;
  std::map<HeroVisual*, CardLogic*> _playCard;
  std::map<HeroVisual*, std::deque<std::shared_ptr<CardAsset>>> _playedCards;
  // The card each hero casts again on its next think, by card id (NO_CARD for none): it is kept
  // from one think to a later one, and looked up again when it is cast.
  std::map<HeroVisual*, int> _recastCard;
  std::vector<Target> _targets;
  Target _target;
  bool _hasTarget = false;
};

// The component on the AI side's object that owns the AI.
class AIController : public engine::Component {
 public:
  ~AIController() override;

  // Hands the side to the AI: adds a controller to its object unless it has one.
  static void AddTo(Player* side);

  // The AI in force; null at level Off.
  BaseAIPlayer* Current() const { return _currentAI.get(); }
  // Disposes and drops the current AI; makes a new AI_Gauntlet for this side for every level
  // but Off.
  void SetDifficulty(AI_Difficulty diff);

  // Passed to the current AI; nothing happens when there is none.
  void Think(bool excludeLane, bool castUlt);
  void ResetHeroLane();
  void SetHeroLane(int lane);
  void IncrementHero();

  // Sets the side and battle manager and applies a level at once, for a controller made outside
  // the battle scene's first frame (tests, the training screen).
  void Setup(Player* player, GameManager* gm, AI_Difficulty diff);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);
  void Subscribe();

  std::unique_ptr<BaseAIPlayer> _currentAI;
  GameManager* _gm = nullptr;
  Player* _player = nullptr;
  bool _subscribed = false;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};
