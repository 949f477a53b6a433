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
// Sides are named by player id and resolved through the battle manager; cards by card id through
// the card registry; characters by battle id through the id registry. Commands that are handed a
// hero or a slot keep a handle to it and act on it only while it is still in the battle. Failures
// of a run are logged with GameLog::Error and the command counts as done.

#include <memory>
#include <string>
#include <vector>

#include "commands/command.h"
#include "engine/core/object.h"

class BoardSlot;
class CardLogic;
class CastDelay;
class HeroVisual;
class ICharacter;

// The three choices the deck-manipulation screen opens with: where the cards come from, where the
// chosen ones go, and what the choice does.
// clang-format off
enum class DeckManipulatorCards : int {
  Hand = 0, Draw = 1, Discard = 2, WholeDeck = 3, First3_Draw = 4, Hand_ArrowCards = 5, First2_Draw = 6
};
// clang-format on
// clang-format off
enum class DeckManipulatorLocation : int {
  TopOfDrawPile = 0, BottomOfDrawPile = 1, RandomDrawPile = 2, DiscardPile = 3, ToHand = 4, Expend = 5, None = 6
};
// clang-format on
// clang-format off
enum class DeckManipulatorEffect : int {
  Single_RemoveSelected = 0, x3 = 1, Multi_DiscardSelectedAndRedraw = 2, Single_x2CopySelected = 3,
  x3_DiscardAbove2AP = 4, Single_DiscardRest = 5, Single_x2CopySelected_0AP = 6, Single_x1CopySelected_1APLess = 7,
  Single = 8, Single_RemoveFromDiscardPile = 9, SingleRequired = 10
};
// clang-format on

// A card leaving a hero's hand is played: the crit is decided when the command is made, the run
// raises EventCardPlayStart, charges the Frenzy self-damage, starts the card's spell effect
// (SpellEffectBase, from the caster's slot to the targeted one) or, for a multi-hit card, the
// caster's channel, and raises EventCardPlayed. The card leaves the hand through the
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
  // The caster, the targeted slot and the character standing in it when the slot was last found,
  // each while it is still in the battle; null otherwise.
  HeroVisual* Caster() const;
  BoardSlot* TargetSlot() const;
  ICharacter* Target() const;

  std::shared_ptr<CardLogic> _card;
  int _targetedBoardSlotNum;
  int _targetedSlotOwnerID;
  bool _isCrit = false;
  int _playedCardID, _heroID;
  // The crit chance the decision used, for the log and tests.
  float _critChance = 0;

 private:
  void Run();

  engine::Ref<HeroVisual> _caster;
  engine::Ref<BoardSlot> _targetedBoardSlot;
  engine::Ref<engine::GameObject> _targetObject;  // the object of the character in the slot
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
// for a manual discard, shows the run's card-movement banner toward the discard pile. The
// on-discard effects of a melee or ranged card aim at the second hero of the side opposing the discarding hero,
// otherwise at the hero itself. Effects that fail are logged and the discard is still announced, since the deck files
// the card on its discard pile on that notice.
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

// A command a hero aims at a board slot: it keeps handles to the slot and the caster (only when
// the caster is a battle hero) and, when it runs, acts on each only while it is still there.
class SlotCasterCommand : public Command {
 public:
  // The slot and the caster while they are still in the battle; null otherwise.
  BoardSlot* TargetSlot() const;
  HeroVisual* Caster() const;

 protected:
  SlotCasterCommand(BoardSlot* targetSlot, ICharacter* caster);

 private:
  engine::Ref<BoardSlot> _targetSlot;
  engine::Ref<HeroVisual> _caster;
};

// Steals the card the hero in the target slot is casting: a copy goes on top of the caster's next
// draws and is drawn at once (it waits there when the hand is full) at one AP less. Bosses cannot
// be stolen from.
class CopyCastingCardCommand : public SlotCasterCommand {
 public:
  CopyCastingCardCommand(BoardSlot* targetSlot, ICharacter* caster);
  void StartCommandExecution() override;

  engine::Ref<CastDelay> _cd;  // the cast the last run stole from
  bool _canSteal = true;
};

// Replaces the caster's hand with two random cards of the target hero's deck; whatever the
// target, every card in the caster's hand then costs 0.
class CopyHandCommand : public SlotCasterCommand {
 public:
  CopyHandCommand(BoardSlot* targetSlot, ICharacter* caster);
  void StartCommandExecution() override;
};

// Opens the run's deck-manipulation screen for a hero still in the battle, when a run is active.
class DeckManipulatorCommand : public Command {
 public:
  DeckManipulatorCommand(HeroVisual* hero, DeckManipulatorCards source, DeckManipulatorLocation destination,
                         DeckManipulatorEffect effect);
  void StartCommandExecution() override;

  engine::Ref<HeroVisual> _hero;
  DeckManipulatorCards _cards;
  DeckManipulatorLocation _location;
  DeckManipulatorEffect _effect;
};

// Sets the AP cost of a hero's cards for some turns, through the set-AP status
// (StatusEffect_SetAP); a failure is logged. It keeps the characters' battle ids.
class SetAPCostCommand : public Command {
 public:
  SetAPCostCommand(HeroVisual* target, ICharacter* caster, int setAPCost, int forTurns, CardLogic* cl);
  void StartCommandExecution() override;

  int _targetID;
  int _casterID;
  int _apCost;
  int _turns;  // at least 1
  std::shared_ptr<CardLogic> _cl;
};

// Starts equipping the artifact an artifact card names on a living hero: the hero's
// StartArtifactUnlockSequence, which activates it from the hero's artifact list.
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
