#pragma once
// One side of a battle: the local side (id 3, played by the user) or the enemy side (id 2, played
// by the AI). A side holds its board area, squad, hero decks, hands, three heroes and minions,
// its id, and a side-level AP pool with overload and preview. It draws cards for its heroes,
// queues the play of hand cards and the summon of minion cards, spends and previews the AP of
// queued cards, and greys out the hand cards that cannot be played now.
//
// The side runs no turns: the run manager drives them and calls in here. A card's draw runs the
// draw command at once; a play queues the play command and then the destroy command that takes
// the card off its hand. The AP bar belongs to the run's battle screens (BattleRunHooks).
//
// Main thread only.

#include <memory>
#include <string>

#include "battle/player_minions.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class BoardSlot;
class CardAsset;
class CardLogic;
class Decks;
class EventMatchEnded;
class Hand;
class HandVisual;
class Heroes;
class HeroVisual;
class PlayerArea;
class Squad;

class Player : public engine::Component {
 public:
  static constexpr const char* CORRUPTION_CARD_ID = "18d04f9a-5906-4ebd-8f3b-1bd596bcd35e";
  static constexpr const char* ULTIMATE_PLACEHOLDER_ID = "5a2355d1-9a7e-4316-900d-650c8a015ff1";
  static constexpr const char* DRAW_SOUND = "event:/SFX/ui/combat/ui_drawCard";

  // ---- scene references ----
  // The line-up, deck group and hands are components of the side's own object; the board area is
  // the side's part of the board, built with the scene and destroyed with it.
  PlayerArea* Board = nullptr;
  std::shared_ptr<::Squad> Squad;
  Decks* decks = nullptr;
  Hand* hand = nullptr;
  Heroes* heroes = nullptr;
  std::unique_ptr<PlayerMinions> Minions;

  bool IsRemote = false;
  bool IsAI = false;

  ~Player() override;

  // ---- id and AP ----
  int ID() const { return _id; }
  // Stores the id, registers the side's id holder under it and gives the board's six slots their
  // empty-slot ids from the side's block.
  void SetID(int id);
  float APLeft() const { return _apLeft; }
  // A spend is taken from the overload AP first; a gain sets AP left. Never below 0.
  void SetAPLeft(float value);
  float OverloadAP() const { return _overloadAP; }
  void SetOverloadAP(float value) { _overloadAP = value < 0 ? 0 : value; }
  float TotalAP() const { return _totalAP; }
  void SetTotalAP(float value) { _totalAP = value > _maxAP ? _maxAP : value; }
  // AP left + overload AP - previewed AP.
  float UsableAP() const { return _apLeft + _overloadAP - _previewAP; }
  float PreviewAP() const { return _previewAP; }
  float BonusAP() const { return _bonusAP; }
  void SetBonusAP(float v) { _bonusAP = v; }
  float RefreshAP() const { return _refreshAP; }
  void SetRefreshAP(float v) { _refreshAP = v; }
  float StartingAP() const { return _startingAP; }
  void SetStartingAP(float v) { _startingAP = v; }
  float MaxAP() const { return _maxAP; }
  void SetMaxAP(float v) { _maxAP = v; }
  // The side's pool pays for its summons and its delayed casts (each hero pays its own instant and
  // channelled casts). A battle starts with the pool at the side's total AP.
  void FillAP();
  // A turn's start: the pool gains the side's refresh AP, up to its total AP. A pool already above
  // its total (a tutorial's or the training ground's grant) is not lowered.
  void GainRefreshAP();
  // What a summon takes as it is played: its cost, less 1 under ReducedAPCost and never below 0,
  // is paid first from the caster's Overload stacks and the rest from the side's pool. The check
  // before a play and the drag that pays it both read it here, so they cannot disagree.
  struct SummonPayment {
    int overload = 0;  // the caster's Overload stacks the summon spends
    int pool = 0;      // the AP it takes from the side's pool
  };
  static SummonPayment SummonCost(const CardLogic& card, const HeroVisual* caster);
  // The AP a play of the card takes from the side's pool: a minion card's pool part of
  // SummonCost, a targeted card cast on a later turn its cost, any other card none.
  static int PoolCost(const CardLogic& card, const HeroVisual* caster);
  // Whether the pool holds what the card takes from it, after the AP held for queued casts. The
  // AI's side plays by its own reckoning and is never refused here.
  bool CanPayFromPool(const CardLogic& card, const HeroVisual* caster) const;
  int Rations() const { return _rations; }
  void SetRations(int v) { _rations = v; }
  int Match_XP() const { return _xp; }
  void SetMatch_XP(int v) { _xp = v; }
  int MinionUpgradeTokens() const { return _minionUpgradeTokens; }
  void SetMinionUpgradeTokens(int v) { _minionUpgradeTokens = v; }
  bool MinionsAttack() const { return _minionsAttack; }
  void SetMinionsAttack(bool on) { _minionsAttack = on; }

  // ---- cards ----
  std::shared_ptr<CardLogic> DrawACard(HeroVisual* hero, int reduceCost, bool isTurnDraw,
                                       std::shared_ptr<CardAsset> specificCard, bool isEchoed);
  // Draws one card for the hero at lane 1..3; null when nothing is drawn.
  std::shared_ptr<CardLogic> DrawACard(int heroLane, bool fast, bool equipment, int reduceCost, bool isTurnDraw,
                                       std::shared_ptr<CardAsset> specificCard, bool isEchoed);
  engine::Routine RedrawCard(int heroSlot, float timeToWait, bool fast);
  engine::Routine RedrawEquipmentCard(int heroSlot, float timeToWait, bool fast);
  void PlayAnAbilityFromHand(int AbilityCardUniqueID, BoardSlot* boardSlot, Player* slotOwner, HeroVisual* heroOwner);
  void PlayASummonFromWave(const std::string& cardAssetID, int boardSlot, HeroVisual* caster);
  void ClearMinionWave();

  // ---- AP preview ----
  void PreviewAPCost(float amount);
  void UseQueuedAP();
  // Clears the held AP and shows the AP bar without it (a battle's start must not show the last
  // battle's held AP).
  void ResetPreviewAP();

  // ---- hand display ----
  void CheckPlayableCards();
  void HighlightPlayableCards(bool removeAllHighlights);
  void HideCards();
  void HeroesVisible(bool visible);
  void ToggleMinions(bool value) { _minionsAttack = value; }

  // The board stands at the Bottom position (the AP bar's local flag).
  bool IsBottom() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnMatchEnded(void* sender, EventMatchEnded& e);
  void RefreshAPBar();
  engine::Routine CheckPlayableCardsCO();

  int _id = 0;
  float _previewAP = 0;
  float _apLeft = 0;
  float _totalAP = 6;
  float _overloadAP = 0;
  float _bonusAP = 0;
  float _refreshAP = 6;
  float _startingAP = 6;
  float _maxAP = 50;
  int _rations = 7;
  int _xp = 0;
  int _minionUpgradeTokens = 0;
  bool _minionsAttack = true;
  // The deferred highlight last asked for, and the frame it was asked in (CheckPlayableCards).
  engine::RoutineHandle _pendingHighlight;
  uint64_t _pendingHighlightFrame = 0;
  EventSubscription<EventMatchEnded> _onMatchEnded;
};
