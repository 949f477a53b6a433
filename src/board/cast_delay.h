#pragma once
// The pending cast of one card: a component of every card object in a hero's hand (the card
// object is a child of the hand, which is a child of its hero).
//
// A started cast holds what it needs until the card is played or refunded: the casting hero, the
// target slot, the card's battle state (CardLogic), the card's targeting arrow and the card's
// visual state before the cast. The hero counts the casting time (and holds the cast while it
// waits in the battle queue); when the progress reaches 1 it calls PlayCardNow.
//
// A cast is bound to a board slot, not to a character: whatever stands in the slot when the cast
// completes receives the card, so a target that moves away or dies leaves the cast aimed at its
// former slot. Every 0.25 s of game time the cast asks the slot's targeting marker which slot it
// stands for now and refreshes the arrow's number; a taunting minion moves an enemy cast from the
// hero row to the minion row (RetargetToMinionRow).
//
// AP is settled by the callers (the drag input and the AI), never here. The card object's tag
// tells its side: "Top" the enemy side, "Bottom" the local side. Enemy casts hide the card face
// instead of lifting it, show no refund marker, never look greyed out, and write their value into
// the caster's intent display (through the arrow).
//
// The cast calls its neighbours directly: the casting hero, the card view (OneCardManager), the
// hand (HandVisual), the card's place (WhereIsTheCardOrSummon), its face (BetterCardRotation)
// and the damage preview (PreviewDamage). Main thread only; timing runs on the engine clock
// (scaled game time).

#include <memory>
#include <string>

#include "board/where_is_the_card_or_summon.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class BetterCardRotation;
class BoardSlot;
class CardAsset;
class CardLogic;
class HandVisual;
class HeroVisual;
class OneCardManager;
class Player;
class TargetingArrowVisual;
class WhereIsTheCardOrSummon;

// The card picture's shader values that greying touches. Each card object keeps its own copy,
// made when the object starts, so greying one card leaves the others unchanged.
struct CardImageMaterial {
  float GrayscaleAmount = 0;  // "_GrayscaleAmount": 0 lit, 1 grey
};

class CastDelay : public engine::Component {
 public:
  // Game time between two re-checks of the target.
  static constexpr float RECHECK_SECONDS = 0.25f;
  // The one-time position refresh after a cast starts.
  static constexpr float REFRESH_POSITION_SECONDS = 1.0f;
  // The tweens of the casting location and of a refund.
  static constexpr float MOVE_SECONDS = 0.3f;

  // ---- fields, in declared order ----
  // The card's own parts and its hand, the card's parents: the cast goes with them.
  WhereIsTheCardOrSummon* whereCard = nullptr;
  OneCardManager* manager = nullptr;
  HandVisual* handVis = nullptr;
  engine::GameObject* CardFront = nullptr;
  // The refund marker of a local cast that can still be refunded; optional.
  engine::GameObject* RefundCard = nullptr;
  bool CanRefund = true;
  // Set by the playable-if-last-card keyword: the card shows unplayable while it is set.
  bool CardLocked = false;
  TargetingArrowVisual* targetingArrow = nullptr;
  // The card's id (its CardLogic id).
  int UniqueID = 0;
  // The id of the character targeted at the start; kept, not read again.
  int TargetID = 0;
  bool abilityCard = false;
  std::shared_ptr<CardLogic> cl;
  VisualStates tempState{};
  // The card's CastingTime, handed to the hero when the cast starts.
  float maxTime = 0;
  // From the start of a cast until it is played, refunded or sent away.
  bool delayRunning = false;
  CardImageMaterial mat;
  BetterCardRotation* _cardFace = nullptr;
  CardImageMaterial* _cardMat = nullptr;
  bool _refreshPositionStarted = false;
  float _checkTimer = 0;

  // ---- the casting hero, its side and the current target slot ----
  // Kept as handles and read when used: a cast runs for many frames, and one of them gone by
  // then (a hero knocked out and cleared, a board taken down) reads as null, is logged once per
  // cast and is skipped.
  HeroVisual* HeroOwner() const;
  void SetHeroOwner(HeroVisual* hero);
  Player* Side() const;
  void SetSide(Player* side);
  ::BoardSlot* TargetSlot() const;
  void SetTargetSlot(::BoardSlot* slot);

  // ---- the road of a cast ----
  // Starts a targeted cast at the slot that holds the character registered under targetID.
  // send is not used.
  void StartDelayTargetedAbility(int playerID, int cardID, int targetID, bool send);
  // Starts a summon cast onto the caster's own slot at board position boardSlot. send is not used.
  void StartDelaySummon(int playerID, int cardID, int boardSlot, bool send);
  // Plays the card onto whatever stands in the target slot now, then ends the delay.
  void PlayCardNow();
  void EndDelay();
  // Refunds the cast: the card goes back into the hand. send is not used.
  void ReturnCardToHand(bool send);
  // Moves the cast to the summon slot of the same lane on the enemy board of the caster's side.
  void RetargetToMinionRow();
  // Does nothing.
  void RetargetToHeroRow() {}
  // Lets the hero continue a cast held in the battle queue.
  void ResumeCasting();
  // The after-play flights; the token goes back to the hand's pool at the end.
  void SendCardToDiscardPile();
  void SendCardToExpend();

  // ---- the card's look ----
  // Playable or greyed out; nothing while a cast runs.
  void ShowCardCostPlayable();
  void LightUpCardPortrait();
  // Whether the card looks greyed out now (the material's grayscale is 1).
  bool LooksUnplayable() const { return mat.GrayscaleAmount >= 1.0f; }

  // ---- values ----
  // Writes GetValueNumber(null) to the arrow.
  void SetValueNumber();
  // The previewed damage of the card against slot (the current target slot when null); 0
  // without a card.
  int GetValueNumber(::BoardSlot* slot) const;
  void ResetXCost();
  // Clears CanRefund and hides RefundCard.
  void EndRefund();
  // For id > 0, cl = CardLogic::Get(id).
  void UpdateCardLogic(int id);

  // The card object's side by its tag.
  bool IsTop() const;
  bool IsBottom() const;

  // The card's visual state (the card location's when there is one).
  VisualStates CurrentVisualState() const;
  // How often the hand has been told to re-place its cards for this card (a refund does it twice:
  // at once and when the return tween ends).
  int HandReplacements() const { return _handReplacements; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  // While the delay runs, the frames before the next re-check only count toward it.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void PassFrames(const engine::FrameSpan& passed) override;
  void OnDestroy() override;

 private:
  void FindParts();
  void MoveCardToCastingLocation();
  void ToggleCardPlayable(bool playable);
  void SetVisualState(VisualStates state);
  void CastingSortingOrder();
  void ResetHandOrder();
  void BackToPool();
  // The card token: the card view's object (the cast sits on the token), else the cast's own.
  engine::GameObject* Token() const;
  // The view's card asset, else the card logic's.
  std::shared_ptr<CardAsset> CardAssetNow() const;
  // The view's front face, else the one set on the cast.
  engine::GameObject* Front() const;
  engine::Routine RefreshPositionCO();
  // The 0.25 s re-check; any failure cancels the hero's cast.
  void Recheck();

  // Logs, once per part until it is set again, that the part was set and is gone.
  void NoteGone(const char* part, bool& logged) const;

  engine::Ref<HeroVisual> _heroOwner;
  engine::Ref<Player> _side;
  engine::Ref<::BoardSlot> _targetSlot;
  mutable bool _heroGoneLogged = false;
  mutable bool _sideGoneLogged = false;
  mutable bool _targetSlotGoneLogged = false;
  VisualStates _visualState{};
  bool _recheckFailed = false;
  int _handReplacements = 0;
};

// Gives a card token its CastDelay and, under it, its targeting arrow, each only when it has none.
// The card token builder calls it for every token.
void AddCastDelay(engine::GameObject* token);
