#pragma once
// The table that makes spell-effect classes from the class names authored in the spell-effect
// assets' Script field. The names come from content, so the table is closed: it holds only the
// classes that the spell-effect families list in their RegisterXxx() functions, filled on first
// use (or by Prepare, ahead of play). A name it does not hold is never guessed at.
//
// Main thread only; the table is not locked.

#include <string>
#include <string_view>
#include <vector>

#include "spells/spell_effect_base.h"

class SpellEffectRegistry {
 public:
  SpellEffectRegistry() = delete;

  // Adds a class under its name; a second registration of a name replaces the first.
  static void Register(std::string name, SpellEffectBase::Type make);
  template <class T>
  static void Register(std::string name) {
    Register(std::move(name), [](engine::GameObject* go) -> SpellEffectBase* { return go->AddComponent<T>(); });
  }

  // Fills the table now if it is not filled yet. Filling it builds every family's entries, which
  // costs more than a whole ordinary frame: a card's effect is made ready with this when the card
  // joins a deck, so that the first cast of a battle does not pay for it.
  static void Prepare();

  static bool Has(std::string_view name);
  // The factory of that exact name, or null. The pointer stays valid until the name is
  // registered again.
  static const SpellEffectBase::Type* Find(std::string_view name);
  // Every registered name, sorted.
  static std::vector<std::string> Names();
};

// Registers a class under its own name, so that the Script text content writes is always the
// class's.
#define SHARDLANE_REGISTER_SPELL_EFFECT(Class) SpellEffectRegistry::Register<Class>(#Class)
