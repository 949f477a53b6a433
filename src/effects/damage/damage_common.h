#pragma once
// What the damage families beyond the common form share: the damage formula and target effects as
// every family applies them, the counts they read (status stacks, hand cards, piles), the hit
// command built, queued or run at once, and one base class that carries the per-slot form of
// Execute so that each family only says how its amount is computed and what it does beside the
// hit.
//
// The form every damage class follows (DealDamageToTarget spells it out, damage_to_target.h):
//   Execute(slot): amount = EffectTotal(slot's character, Caster, CardLogic, preview false);
//                  Before(); the hit (queued, or run at once for the Instant classes); After();
//                  the default visual toward the slot with the amount.
// EffectTotal is what the damage preview asks with preview on, so whatever a class records while
// computing it, it records in the preview as in play; only Execute, Before and After change the
// battle. The formula runs for a battle-hero caster only; any other caster deals raw amounts.

#include <climits>
#include <functional>
#include <memory>

#include "battle/character_casts.h"
#include "effects/framework/ability_effects.h"

class BoardSlot;
class CardAsset;
class DealDamageCommand;
class HeroVisual;
class ICharacter;
class Minion;
enum class EffectID : int;
enum class ComboType : int;
namespace engine {
class GameObject;
}

namespace damage_common {

// Every stack of a status, as the removal calls ask for it.
constexpr int ALL_STACKS = INT_MAX;

// The card's school (None without a card).
::ComboType SchoolOf(::CardLogic* card);

// The damage formula (source Direct, the card's school) on x, for a battle-hero caster; x itself
// for any other caster. crit: the effect's IsCrit unless given.
int Formula(const AbilityEffects& effect, int x, ICharacter* target, ICharacter* caster, ::CardLogic* card,
            bool preview, bool targetEffects = true);
int FormulaCrit(const AbilityEffects& effect, int x, ICharacter* target, ICharacter* caster, ::CardLogic* card,
                bool preview, bool isCrit, bool targetEffects = true);
// The target's defensive modifiers on an amount (at least 0); the amount itself without a target.
int TargetEffects(int amount, ICharacter* caster, ICharacter* target, ::CardLogic* card, bool preview);

// The stacks of the plain status of that id on the character (its channelled twin has an id of
// its own and does not count); 0 without a character.
int Stacks(ICharacter* c, EffectID id);
bool Carries(ICharacter* c, EffectID id);
// Takes n stacks of the status off the character at once (ALL_STACKS: ends it).
void RemoveStacks(ICharacter* c, EffectID id, int n);

// The cards in the caster hero's hand that pass the test (every card without one); 0 for a caster
// that is not a battle hero. A card object without its card view is not counted.
int HandCount(ICharacter* caster, const std::function<bool(const CardAsset&)>& test = nullptr);
// The same over the hands of the local side's three heroes, whoever casts.
int LocalHandsCount(const std::function<bool(const CardAsset&)>& test);

// The hit: source Direct, the effect's school, the character's id and the caster's, the card,
// showFX on.
std::shared_ptr<DealDamageCommand> Hit(const AbilityEffects& effect, ICharacter* target, int amount, bool isCrit);
void QueueHit(const AbilityEffects& effect, ICharacter* target, int amount);
void RunHitNow(const AbilityEffects& effect, ICharacter* target, int amount);

// The default visual toward the slot: a hero caster's projectile carrying the amount with the
// damage flag, a minion caster's summon projectile; nothing for anyone else or with show false.
void DefaultFX(const AbilityEffects& effect, BoardSlot* slot, int amount, bool show);
// The same toward any object.
void FXTo(const AbilityEffects& effect, engine::GameObject* to, int amount, bool show);

// A floating text at a character (scale 1, no colour change, speed 1).
void FloatText(ICharacter* at, const std::string& text);

// The summon slot of the caster's own lane on its side (the lane of the slot a hero caster stands
// on); null for a caster that is not a battle hero or stands on no slot.
BoardSlot* OwnLaneSummonSlot(ICharacter* caster);
// Whether a minion stands in that slot.
bool MinionInOwnLane(ICharacter* caster);

// Whether the target is a battle hero casting a card at the caster right now: its cast delay is
// aimed at a slot whose character is the caster.
bool AimingAt(ICharacter* target, ICharacter* caster);
// The heroes of the remote side that are casting a card at the character right now, each once.
int RemoteCastsAt(ICharacter* caster);

}  // namespace damage_common

// The per-slot form of Execute on one base: a family's class fills in Total (what EffectTotal
// answers) and, where it has them, the steps before and after the hit.
class DamageEffect : public AbilityEffects {
 public:
  int EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) override {
    return Total(target, caster, card, preview);
  }
  void Execute(BoardSlot* slot, bool showDefaultFX) override;

  // The amount that the last EffectTotal recorded, where the class records one.
  int ModifiedDamage = 0;

 protected:
  virtual int Total(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) = 0;
  // Runs after the amount is computed, before the hit is queued.
  virtual void Before(BoardSlot*, ICharacter*) {}
  // Runs at once after the hit is queued (or has landed, for Instant classes).
  virtual void After(BoardSlot*, ICharacter*, int /*amount*/) {}
  // The hit runs inside Execute instead of being queued.
  virtual bool Instant() const { return false; }
  // The crit flag the hit carries.
  virtual bool HitCrit() const { return IsCrit; }
  // Whether the slot's visual is shown (a class may show none).
  virtual bool ShowsFX() const { return true; }

  // True until the first Execute of this effect object, which clears it for good; the card-count
  // classes add the played card back (P = 1) once it is false.
  bool _preview = true;
  int PlayAdjustment() const { return _preview ? 0 : 1; }
};

// The kill-reward form: the hit runs at once, then the reward when it killed (the target's health
// went from above 0 to below 1, both read through the slot).
class KillRewardEffect : public AbilityEffects {
 public:
  int EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) override;
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  int ModifiedDamage = 0;

 protected:
  virtual void Reward(BoardSlot* slot, ICharacter* target, bool killed) = 0;
};
