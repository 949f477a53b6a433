#pragma once
// The commands that move cards. Playing a card from a hand queues a PlayAnAbilityCardCommand and
// right behind it a DestroyCardCommand for the same card; the processor runs the two in one frame,
// so the card leaves the hand in the frame its play begins. The play decides the crit, raises the
// card events, charges the Frenzy self-damage and starts the card's spell effect or channel, from
// which the card's effects and their commands follow. The others put a drawn card into a hand,
// take one out, discard one (firing its on-discard effects), steal the card an enemy is casting,
// replace the caster's hand with copies from the target's deck, open the deck-manipulation screen,
// set AP costs through a status and start the equipping of an artifact card.
//
// Sides are named by player id and resolved with the command services; cards by card id through
// the card registry; characters by battle id through the id registry. Commands that are handed a
// hero or a slot act on it only while its object is alive. Failures of a run are logged with
// GameLog::Error and the command counts as done.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/command.h"
#include "engine/core/object.h"

class ArtifactAsset;
class BoardSlot;
class CardAsset;
class CardLogic;
class CastDelay;
class HandVisual;
class HeroVisual;
class Heroes;
class ICharacter;
class PlayerArea;

// The three choices the deck-manipulation screen opens with: where the cards come from, where the
// chosen ones go, and what the choice does.
enum class DeckManipulatorCards : int {
  Hand = 0, Draw = 1, Discard = 2, WholeDeck = 3, First3_Draw = 4, Hand_ArrowCards = 5, First2_Draw = 6
};
enum class DeckManipulatorLocation : int {
  TopOfDrawPile = 0, BottomOfDrawPile = 1, RandomDrawPile = 2, DiscardPile = 3, ToHand = 4, Expend = 5, None = 6
};
enum class DeckManipulatorEffect : int {
  Single_RemoveSelected = 0, x3 = 1, Multi_DiscardSelectedAndRedraw = 2, Single_x2CopySelected = 3,
  x3_DiscardAbove2AP = 4, Single_DiscardRest = 5, Single_x2CopySelected_0AP = 6, Single_x1CopySelected_1APLess = 7,
  Single = 8, Single_RemoveFromDiscardPile = 9, SingleRequired = 10
};

// Where a card flies in the card-movement animations.
enum class CardMovementDestination : int { Discard = 0, Draw = 1, Expend = 2, Hand = 3 };

// What the card commands ask of the sides, the hand rows, the spell effects and channels, and the
// screens. Their owners install these when they start. The side links answer, unset, with the
// side itself (its heroes, its hand lists, its own card draw). Any other unset or emptied link
// answers as a battle without that part would: hand rows show nothing, no status is applied, no
// screen opens. The spell effect and the channel are the exception: unset, they finish at once
// by firing the card's effects (first, second, third, each when the card has it) from the caster
// at the character in the destination slot, so a played card still lands before its visual
// casting exists.
struct CardCommandLinks {
  // ---- sides ----
  // The side's line-up of heroes. Unset: Player::heroes.
  static std::function<Heroes*(Player*)> HeroesOf;
  // The side's list of the cards in hero `heroSlot`'s hand; null for a slot outside 1..3 or a
  // side without a hand. Unset: the Cards of the side's Hand::CardsInHand1..3.
  static std::function<std::vector<CardLogic*>*(Player*, int heroSlot)> HandList;
  // The side's card draw for a lane (1 to 3). Unset: Player::DrawACard(heroLane, fast, equipment,
  // reduceCost, isTurnDraw, specificCard, isEchoed).
  static std::function<void(Player*, int heroLane, bool fast, bool equipment, int reduceCost, bool isTurnDraw,
                            std::shared_ptr<CardAsset> specificCard, bool isEchoed)>
      DrawACard;

  // ---- hand rows ----
  static std::function<void(HandVisual*, CardLogic* card, bool fast, bool fromDeck, int reduceCost, bool isTurnDraw)>
      GivePlayerACard;
  static std::function<void(HandVisual*, engine::GameObject* card)> RemoveCard;
  static std::function<void(HandVisual*, engine::GameObject* card)> ResetCardToken;
  static std::function<void(HandVisual*)> RemoveAllCards;
  static std::function<void(HandVisual*, int cost)> SetAPCost;
  static std::function<void(HandVisual*, int cost, const CardAsset& card)> SetAPCostSpecificCard;
  // The card objects in the row (HandVisual::CardsInHand).
  static std::function<std::vector<engine::GameObject*>(HandVisual*)> CardsInHand;

  // ---- casting ----
  // The cast delay of the card the hero is casting (on its castingCard), or null.
  static std::function<CastDelay*(HeroVisual*)> CastDelayOf;
  // The asset of the card a cast delay holds (its manager's cardAsset).
  static std::function<std::shared_ptr<CardAsset>(CastDelay*)> CastDelayCard;
  // SpellEffectBase::Create with the class named by `script`, from the start slot to the
  // destination, for the caster and card.
  static std::function<void(const std::string& script, BoardSlot* start, BoardSlot* destination, ICharacter* caster,
                            CardLogic* card, bool isCrit)>
      CreateSpellEffect;
  // HeroChanneling::StartChannel of the caster at the target slot.
  static std::function<void(HeroVisual* caster, BoardSlot* target, CardLogic* card)> StartChannel;

  // ---- statuses, artifacts, screens ----
  // BaseStatusEffect::Add(StatusEffect_SetAP, targetID, casterID, turns, apCost, cardID, true).
  static std::function<void(int targetID, int casterID, int turns, int apCost, int cardID)> ApplySetAP;
  // HeroVisual::StartArtifactUnlockSequence.
  static std::function<void(HeroVisual*, std::shared_ptr<ArtifactAsset>)> StartArtifactUnlockSequence;
  // The run manager exists, and its deck-manipulation screen's Show.
  static std::function<bool()> RunManagerExists;
  static std::function<void(HeroVisual*, DeckManipulatorCards, DeckManipulatorLocation, DeckManipulatorEffect)>
      ShowDeckManipulator;
  // UICardMovement::Add.
  static std::function<void(const CardAsset&, CardMovementDestination, HeroVisual*, const std::string& msg)>
      AddCardMovement;

  // Every link back to unset.
  static void Reset();
};

// Installs these commands as the side's ways of drawing (run at once), playing and destroying
// cards (queued): PlayerLinks::ExecuteDrawCommand, QueuePlayCommand and QueueDestroyCommand. The
// battle calls it once when it starts; calling it again changes nothing.
void RegisterCardCommandLinks();

// A card leaving a hero's hand is played: the crit is decided when the command is made, the run
// raises EventCardPlayStart, charges the Frenzy self-damage, starts the card's spell effect (or a
// channel for a multi-hit card) and raises EventCardPlayed. The card leaves the hand through the
// DestroyCardCommand queued behind it. A card that names nothing, or a caster no longer in the
// battle, is logged and nothing is played or raised.
class PlayAnAbilityCardCommand : public Command {
 public:
  // isCrit -1 rolls the crit against the caster's chance; 0 and any other value decide it without
  // a roll. send and dodged are not used.
  PlayAnAbilityCardCommand(int playerID, int cardlogicID, int boardSlot, int slotOwnerID, int heroID, bool send,
                           int dodged, int isCrit);
  void StartCommandExecution() override;
  // Finds the targeted slot again and the character now standing in it.
  void RefreshTarget();

  std::shared_ptr<CardLogic> _card;
  HeroVisual* _caster = nullptr;
  int _targetedBoardSlotNum;
  int _targetedSlotOwnerID;
  ICharacter* _target = nullptr;
  BoardSlot* _targetedBoardSlot = nullptr;
  bool _isCrit = false;
  int _playerID, _playedCardID, _boardSlot, _slotOwnerID, _heroID;
  // The crit chance the decision used, for the log and tests.
  float _critChance = 0;

 private:
  void Run();
  // The caster, slot and target while their objects are alive; null otherwise.
  HeroVisual* LiveCaster() const;
  BoardSlot* LiveSlot() const;
  ICharacter* LiveTarget() const;

  engine::Ref<engine::Object> _casterRef;
  engine::Ref<engine::Object> _slotRef;
  engine::Ref<engine::GameObject> _targetObject;
};

// Puts a drawn card into hero `heroSlot`'s hand list (1 to 3) and gives it to that hand row. Run
// at once by a side's card draw rather than queued.
class DrawACardCommand : public Command {
 public:
  DrawACardCommand(int playedCardID, int playerID, bool fast, bool fromDeck, int heroSlot, bool send, int reduceCost,
                   bool isTurnDraw);
  void StartCommandExecution() override;
  // "DrawACardCommand - {hero slot} - {card asset name}".
  std::string ToString() const override;
  CommandKind Kind() const override { return CommandKind::DrawACard; }

  std::shared_ptr<CardLogic> cl;
  bool fast;
  bool fromDeck;
  int heroSlot;
  int reduceCost;
  bool _isTurnDraw;
};

// Takes a card out of the first of the side's three hand lists that holds it and out of the
// matching hand row; with killCardNow the card object also goes back to the row's pool.
class DestroyCardCommand : public Command {
 public:
  DestroyCardCommand(int playedCardID, int playerID, bool killCardNow);
  void StartCommandExecution() override;
  CommandKind Kind() const override { return CommandKind::DestroyCard; }

  int targetID;
  bool _killCardNow;
};

// Discards a card: fires its effects when it triggers on discard, raises EventCardDiscarded and,
// for a manual discard, animates it to the discard pile. The on-discard effects of a melee or
// ranged card aim at the second hero of the side opposing the discarding hero, otherwise at the
// hero itself. Effects that fail are logged and the discard is still announced, since the deck
// files the card on its discard pile on that notice.
class DiscardCommand : public Command {
 public:
  DiscardCommand(int cardID, int ownerID, int heroID, bool manualDiscard);
  void StartCommandExecution() override;

  int _cardID;
  int _heroID;
  bool _manualDiscard;

 private:
  void Run();
};

// A command a hero aims at a board slot: it keeps the slot and the caster (only when the caster
// is a battle hero) and, when it runs, acts on each only while its object is still alive.
class SlotCasterCommand : public Command {
 public:
  BoardSlot* _targetSlot;
  HeroVisual* _caster = nullptr;

 protected:
  SlotCasterCommand(BoardSlot* targetSlot, ICharacter* caster);
  // The slot and the caster while their objects are alive; null otherwise.
  BoardSlot* LiveSlot() const;
  HeroVisual* LiveCaster() const;

 private:
  engine::Ref<engine::Object> _slotRef;
  engine::Ref<engine::Object> _casterRef;
};

// Steals the card the hero in the target slot is casting: a copy goes on top of the caster's next
// draws and is drawn at once (it waits there when the hand is full) at one AP less. Bosses cannot
// be stolen from.
class CopyCastingCardCommand : public SlotCasterCommand {
 public:
  CopyCastingCardCommand(BoardSlot* targetSlot, ICharacter* caster);
  void StartCommandExecution() override;

  CastDelay* _cd = nullptr;
  bool _canSteal = true;
};

// Replaces the caster's hand with two random cards of the target hero's deck; whatever the
// target, every card in the caster's hand then costs 0.
class CopyHandCommand : public SlotCasterCommand {
 public:
  CopyHandCommand(BoardSlot* targetSlot, ICharacter* caster);
  void StartCommandExecution() override;
};

// Opens the run manager's deck-manipulation screen for a hero.
class DeckManipulatorCommand : public Command {
 public:
  DeckManipulatorCommand(HeroVisual* hero, DeckManipulatorCards source, DeckManipulatorLocation destination,
                         DeckManipulatorEffect effect);
  void StartCommandExecution() override;

  HeroVisual* _hero;
  DeckManipulatorCards _cards;
  DeckManipulatorLocation _location;
  DeckManipulatorEffect _effect;

 private:
  engine::Ref<engine::Object> _heroRef;
};

// Sets the AP cost of a hero's cards for some turns, through the set-AP status.
class SetAPCostCommand : public Command {
 public:
  SetAPCostCommand(HeroVisual* target, ICharacter* caster, int setAPCost, int forTurns, CardLogic* cl);
  void StartCommandExecution() override;

  ICharacter* _caster;
  HeroVisual* _target;
  int _apCost;
  int _turns;  // at least 1
  std::shared_ptr<CardLogic> _cl;

 private:
  engine::Ref<engine::Object> _targetRef;
  engine::Ref<engine::GameObject> _casterObject;
};

// Starts equipping the artifact an artifact card names on a living hero.
class EquipArtifactCommand : public Command {
 public:
  EquipArtifactCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);
  void StartCommandExecution() override;

  int targetID;
  int casterID;
  int amount;
  int duration;
  std::shared_ptr<CardLogic> cardLogic;
};
