#pragma once
// The base of every card effect, and the table that makes effect objects from the class names
// authored on cards.
//
// A card names up to three effect classes by their exact class name. The names come from content,
// so the table is closed: it holds only the classes that the effect families list in their own
// RegisterXxx(AbilityEffectsRegistry&) functions, filled on first use. A name the table does not
// hold is never guessed at; Create throws, and the card that asked leaves its slot empty.
//
// Main thread only; the table is not locked.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class BoardSlot;
class CardLogic;
class ICharacter;
enum class AffectedTargets : int;
enum class ComboType : int;

class AbilityEffects {
 public:
  virtual ~AbilityEffects();

  // The effect's class name, as the card authored it.
  std::string Name;
  // The character casting the card, set by whoever runs the effect.
  ICharacter* Caster = nullptr;

  // Called once when the card is made, with the slot's authored values. The base keeps the name.
  virtual void Load(const std::string& name, int amount1, int amount2, int amount3, CardLogic* card,
                    AffectedTargets affectedTargets, ComboType comboEffect, bool selfCast);

  // Runs the effect on a target. The base does nothing.
  virtual void ActivateEffect(int amount1, int amount2, int amount3, ICharacter* target,
                              ICharacter* caster, bool isCrit, CardLogic* card,
                              AffectedTargets affectedTargets, ComboType comboEffect,
                              bool thirdEffect);

  // The trap form: a trap card's first effect carries the other two slots, with their first two
  // amounts, and fires them when the trap triggers. Either may be null. The base does nothing.
  virtual void ActivateEffect(ICharacter* target, ICharacter* caster, AbilityEffects* effect2,
                              int effect2Amount1, int effect2Amount2, AbilityEffects* effect3,
                              int effect3Amount1, int effect3Amount2, CardLogic* card);

  // Runs the effect on the character of a board slot. The base does nothing.
  virtual void Execute(BoardSlot* slot, bool showDefaultFX);

  // The effect's total on one target (damage, healing, ...); the base answers 0.
  virtual int EffectTotal(ICharacter* target, ICharacter* caster, CardLogic* card, bool preview);
};

class AbilityEffectsRegistry {
 public:
  using Factory = std::function<std::unique_ptr<AbilityEffects>()>;

  AbilityEffectsRegistry() = delete;

  // Adds a class under its name; a second registration of a name replaces the first.
  static void Register(std::string name, Factory make);
  template <class T>
  static void Register(std::string name) {
    Register(std::move(name), [] { return std::unique_ptr<AbilityEffects>(new T()); });
  }

  static bool Has(std::string_view name);
  // A new object of the class of that exact name; throws std::runtime_error
  // ("Script not found! - " + name) when the table holds no such class.
  static std::unique_ptr<AbilityEffects> Create(std::string_view name);
};
