#pragma once
// The commands that deliver damage and healing their creators have already computed. A card
// effect, a status tick, an artifact, a hazard or a hero's own damage pipeline works out an amount
// with the damage formula and makes one of these; when it runs it resolves its ids through the id
// registry, decides what the caster's rules add (piercing, a critical mark, lifesteal follow-ups)
// and hands the amount to the target's own damage or heal operation.
//
// They keep battle ids (or handles to board slots) and resolve them when they run, so a character
// that has left the battle in the meantime is simply not found; HealCommand, ReviveHeroCommand and
// CritCommnad also resolve theirs when they are made, so that an id that names nothing fails in
// the creator. Every run logs its failures with GameLog::Error and counts as done; the status
// ticks run DealDamageCommand at once from inside their turn handlers, so nothing a run meets may
// escape it.

#include <memory>
#include <string>
#include <vector>

#include "battle/character_casts.h"
#include "commands/command.h"
#include "engine/core/object.h"
#include "foundation/types/combat_types.h"

class BoardSlot;
class CardAsset;
class CardLogic;
class HeroVisual;
class ICharacter;
class MinionStatus;
class PlayerArea;

// Shared by the commands of this family and the card commands.
namespace command_support {
// The floating text at an object, when there is one to show it at.
void ShowText(engine::GameObject* at, const std::string& text, float scale = 1.0f, int color = 0);
// The floating "-amount" of a hit ("!" appended for a crit) in the school's font, and the green
// "+amount" of a heal, at an object when there is one.
void ShowDamageNumber(engine::GameObject* at, int amount, ComboType school, bool isCrit);
void ShowHealNumber(engine::GameObject* at, int amount);
// Where a character's damage and heal numbers appear: a hero's health-bar edge, anyone else's own
// object.
engine::GameObject* NumberAnchor(ICharacter* character);
// Whether the character is a minion (a Minion, or anything the formulas' link gives a minion
// sheet), and that sheet.
bool IsMinion(ICharacter* character);
MinionStatus* MinionSheet(ICharacter* character);
// The character's battle id (0 for none).
int IDOf(ICharacter* character);
// The character registered under the id; throws the id registry's failure for an unknown id.
ICharacter* Resolve(int id);
// The hero has the Stasis flag set.
bool InStasis(HeroVisual* hero);
// A hero in stasis takes nothing: says "STASIS" over it and answers true (the caller stops).
bool StasisRefuses(HeroVisual* hero);
// The board slot a character stands in (either side), or null.
BoardSlot* SlotOf(ICharacter* character);
// The side's board, or null.
PlayerArea* BoardOf(Player* side);
// The card registry's own handle of a card (null for none).
std::shared_ptr<CardLogic> Share(CardLogic* card);
// The battle id registered on an object (its id holder), else its character's id; 0 for none.
int ObjectID(engine::GameObject* go);
}  // namespace command_support

// Delivers a computed hit to a hero or minion: takes the caster's damage preview away, decides
// piercing, lets the caster's artifacts mark the hit critical, runs the target's damage operation,
// shows the number and queues the lifesteal follow-ups (Executioner's Axe, minion lifesteal).
// A hero target in stasis takes nothing and shows "STASIS". A target id that names nothing is
// logged and nothing happens. A caster id that names nothing (a poison whose caster has died and
// left the board, say) is logged and the hit still lands, as from nobody: no caster rule applies
// and the target is told the battle-wide character (id 0) dealt it, so a tick is never lost and
// never throws out of the turn handler that runs it.
class DealDamageCommand : public Command {
 public:
  DealDamageCommand(DamageSource source, ComboType type, int targetID, int casterID, int amount, bool isCrit,
                    CardLogic* ca, bool showFX, bool comboCard, bool piercing);
  void StartCommandExecution() override;

  int targetID;
  int casterID;
  int amount;
  std::shared_ptr<CardLogic> cardLogic;  // null: no card
  bool _isCrit;
  bool _showFX;
  bool _comboCard;  // kept as given; no rule reads it
  DamageSource _dmgSource;
  ComboType _comboType;
  bool _piercing;

  // What the last run handed the target's damage operation and got back, for the log and tests.
  int _dealt = 0;
  bool _pierced = false;

 private:
  void Run();
};

// A hit whose amount is rolled within a range (inclusive) and run through the caster's damage
// formula when it is made; the number shown is the rolled amount, not what was dealt.
class DealRandomDamageCommand : public Command {
 public:
  DealRandomDamageCommand(int playerID, int casterID, int targetID, int upperRange, int lowerRange, int cardLogicID,
                          bool isCrit, bool dodged, bool send, int damage);
  void StartCommandExecution() override;

  int _casterID;
  int _targetID;
  int _damage = 0;
  std::shared_ptr<CardLogic> _cardLogic;
  bool _isCrit;
};

// A critical hit aimed by slot: shows its number at the slot and queues the damage. Made with the
// id of an object on the side's enemy board; an id the registry does not hold fails in the
// creator.
class CritCommnad : public Command {
 public:
  CritCommnad(int playerID, int casterID, int targetID, int damage, bool crit, CardLogic* cardLogic, bool send);
  void StartCommandExecution() override;

  engine::Ref<BoardSlot> _targetBS;
  bool _isCrit;
  int _damage;
  int _casterID;
  std::shared_ptr<CardLogic> _cardLogic;
};

// Health handed back to the caster hero. Both return commands heal: the effect that queues
// ReturnDamageCommand shows the amount as health returned to the caster, and the damage-over-time
// status of the same name heals its caster, so the command does the same.
class ReturnDamageCommand : public Command {
 public:
  ReturnDamageCommand(int targetID, int casterID, int amount, CardAsset* ca);
  void StartCommandExecution() override;

  int casterID;
  int amount;
};

class ReturnHealthCommand : public Command {
 public:
  ReturnHealthCommand(int targetID, int casterID, int amount, CardAsset* ca);
  void StartCommandExecution() override;

  int casterID;
  int amount;
};

// Fires a card's first effect at a neighbour of a character that died: the given neighbour slot,
// or one picked at random (when made) among the living, non-empty characters beside the origin
// slot on the same board.
class SpreadOnDeathCommand : public Command {
 public:
  SpreadOnDeathCommand(int playerID, int casterID, int boardslotID, int neighborID, int cardLogicID);
  void StartCommandExecution() override;

  engine::Ref<BoardSlot> _neighborBS;
  int _playerID;
  int _originSlotID;
  int _originalCasterID;
  std::vector<engine::Ref<BoardSlot>> _targetList;
  int _cardLogicID;
};

// A heal through the heal formula (unless told not to calculate) and the target's heal operation.
// Target and caster are looked up when the command is made, so an id that names nothing fails
// there, in the creator, and again when it runs: a target that has left the battle by then is not
// healed (logged), a caster that has left adds nothing but the heal still lands.
class HealCommand : public Command {
 public:
  HealCommand(HealType type, ComboType combo, int targetID, int casterID, int amount, bool showDE, CardLogic* cardLogic,
              bool calculate = true);
  void StartCommandExecution() override;

  int amount;
  bool showDE;
  std::shared_ptr<CardLogic> _cardLogic;
  int _targetID;
  int _casterID;
  HealType _type;
  bool _calculate;
  ComboType _combo;
};

// Brings a dead (or exposed) hero back; nothing for a living one or any other character. A hero
// revived by another character redraws its cards.
class ReviveHeroCommand : public Command {
 public:
  ReviveHeroCommand(int targetID, int casterID, int healthPercent, int healthFlat, bool activatePassive);
  void StartCommandExecution() override;

  int _casterID;
  int _targetID;
  float _percentHP;
  int _healthFlat;
  bool _activatePassive;
};

// Kept for the effect that makes it; rewinding health does nothing.
class RewindHealthCommand : public Command {
 public:
  RewindHealthCommand(ICharacter* target, int seconds);
  void StartCommandExecution() override {}

  int _targetID;
  int _seconds;
};
