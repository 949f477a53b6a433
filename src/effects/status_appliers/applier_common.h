#pragma once
// The common form of the applier card effects (the classes named Apply...): each call of Execute,
// once per target slot, turns the card's effect slot into a queued command that puts a status on
// the slot's character when the queue reaches it. The applier judges nothing about the target;
// the command resolves the ids when it runs and makes every refusal itself (a dead hero, Stasis,
// immune flags, enchants), because the board may have changed by then.
//
// The roles of the slot's three integers in the common form:
//   Value1  the amount (the stacks handed to the command)
//   Value2  the duration handed to the command
//   Value3  the intellect switch: 0 lets the caster's intellect scale the status; any other value
//           lands the amount as handed over
// Families whose classes give the values other roles say so in their own headers.
//
// ApplyWeak, ApplyBacklash and AbilityThorns are this form exactly and run ExecuteCommonForm.
// The other appliers keep their own Execute because they differ from it: most land the status
// with the intellect always on, or their command takes no intellect switch (Value3 then has
// another role or none); the rest change the amount or the duration, test the target or the
// caster first, or show other visuals (a channelled card's none, the slot FX), as their family
// headers say.
//
// Appliers never add to a card's damage preview: they keep the base EffectTotal, which answers 0.
//
// The visual forms the appliers share:
//   default FX  with the default visuals on and a battle-hero caster, the card's projectile from
//               the caster to the slot's item, carrying the applier's own amount (before the
//               command's intellect scaling and whether or not the command later applies) and no
//               damage, heal or armour text. Minion and battle-wide casters show nothing.
//   slot FX     with the default visuals on: a hero caster's projectile to the slot's own object
//               with the damage flag set; a minion caster's summon projectile to it.
//   no FX       nothing, whatever the visuals switch says.

#include <functional>
#include <memory>
#include <vector>

#include "effects/framework/ability_effects.h"

class BoardSlot;
class CardAsset;
class CardLogic;
class Command;
class ICharacter;
enum class EffectID : int;
enum class HeroEffects : int;
enum class MinionEffects : int;
enum class StatusType : int;
namespace engine {
class GameObject;
}

namespace applier_common {

// Makes the family's command from (target id, caster id, amount, duration, card, intellect).
using MakeCommand = std::function<std::shared_ptr<Command>(int targetID, int casterID, int amount, int duration,
                                                           CardLogic* card, bool applyIntellect)>;

// The intellect switch: true when value3 is 0.
inline bool IntellectOn(int value3) { return value3 == 0; }

// The character in the slot (an empty slot's placeholder included); null without a slot.
ICharacter* SlotCharacter(BoardSlot* slot);
// The id of the slot's character (0 when it has none).
int SlotCharacterID(BoardSlot* slot);
// The slots around a character: its row neighbours and its own slot, or its whole row. The board's
// area queries throw for an id the registry does not hold; an applier then works on no slots and
// says why, so one odd target never stops the rest of the card. None without a board or a
// character.
std::vector<BoardSlot*> Area(ICharacter* around, bool neighbours);

// The whole common form: queues make(target id, caster id, Value1, Value2, card, Value3 == 0)
// and plays the default FX with Value1.
void ExecuteCommonForm(const AbilityEffects& effect, BoardSlot* slot, bool showDefaultFX, const MakeCommand& make);
// The same for a command of the shape (target id, caster id, amount, duration, card, intellect).
template <class Cmd>
void ExecuteCommonForm(const AbilityEffects& effect, BoardSlot* slot, bool showDefaultFX) {
  ExecuteCommonForm(effect, slot, showDefaultFX,
                    [](int targetID, int casterID, int amount, int duration, ::CardLogic* card, bool intellect) {
                      return std::static_pointer_cast<Command>(
                          std::make_shared<Cmd>(targetID, casterID, amount, duration, card, intellect));
                    });
}

// The default FX toward the slot's item with that amount (see above).
void PlayDefaultFX(const AbilityEffects& effect, BoardSlot* slot, int amount, bool showDefaultFX);
// The slot FX toward the slot's own object with that amount (see above).
void PlaySlotFX(const AbilityEffects& effect, BoardSlot* slot, int amount, bool showDefaultFX);

// A projectile between two objects: a hero caster's card projectile carrying the amount and the
// flags, a minion caster's summon projectile, nothing for any other caster.
void PlayEffectFX(const AbilityEffects& effect, engine::GameObject* from, engine::GameObject* to, int amount,
                  bool dtDamage, bool dtHeal);

// Splash: the target's slot and its neighbours in its row of three, lower slot first
// (BoardManager::GetAOETargets). Just the slot when the board cannot list the row.
std::vector<BoardSlot*> SplashSlots(BoardSlot* slot);
// ToLane: the character in the target slot's lane on the caster's enemy board, its minion when
// one stands there, else its hero; null when the board cannot tell.
ICharacter* ToLaneCharacter(const AbilityEffects& effect, BoardSlot* slot);

// The stacks of a status for the Mult and Per classes: only a battle hero whose sheet carries the
// hero flag, or a minion whose sheet carries the minion flag, has any; then the stacks of the
// plain status of that id (its channelled twin does not count).
int FlaggedStacks(ICharacter* c, EffectID id, HeroEffects heroFlag, MinionEffects minionFlag);

// The cards in the hand of a battle hero that pass the test (every card without a test); 0 for
// any other character. A card object without its card view writes the missing text to the log
// and, as each counting class has always done, either ends the count there (the cards counted
// before it stay counted), is passed over, or makes the whole count 0.
enum class MissingView { EndsCount, PassedOver, CountsZero };
int HandCountLogged(ICharacter* holder, const std::function<bool(const CardAsset&)>& test, const char* missing,
                    MissingView rule = MissingView::EndsCount);
inline int HandCountUntilMissing(ICharacter* holder, const std::function<bool(const CardAsset&)>& test,
                                 const char* missing) {
  return HandCountLogged(holder, test, missing, MissingView::EndsCount);
}

// A minion stands in the summon slot of the hero caster's lane on its own board.
bool MinionInCastersLane(ICharacter* caster);

// The heroes of the remote side whose cast in progress aims at a slot holding the character.
int RemoteHeroesAimingAt(ICharacter* character);

// The kill rewards' test, read when the reward's Execute runs: the slot's character has no health
// left. A slot its occupant has just left answers with its placeholder, whose health is 0, and
// that is a kill too; a slot that was already empty when the card was aimed at it is none, or
// every cast at an empty place would pay the reward.
bool SlotFallen(const AbilityEffects& effect, ICharacter* slotCharacter);

// Appends the command to the queue.
void Queue(const std::shared_ptr<Command>& command);
// Instantly: runs the command at once, inside Execute, without queueing it.
void RunNow(const std::shared_ptr<Command>& command);

}  // namespace applier_common

// An applier in the common form for a command with the shape
// (int targetID, int casterID, int amount, int duration, CardLogic* card, bool applyIntellect).
template <class Cmd>
class CommonFormApplier : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    applier_common::ExecuteCommonForm<Cmd>(*this, slot, showDefaultFX);
  }
};
