#pragma once
// The status classes by name, for the developer console: a closed table of the game's own status
// classes, so that typed text can only ever name a class the game has (an unknown name finds
// nothing). A status class added to the game gets its line in status_classes.cpp.
//
// Every class of the table stands directly under the status-effect base: no status class of the
// game is made from another status class (the enchantments and marks share helper templates, which
// are no status classes themselves). The content test holds the table against every status class
// the source defines.

#include <string>
#include <vector>

class BaseStatusEffect;

struct StatusClass {
  const char* name;
  // BaseStatusEffect::Add of the class with no card and intellect scaling on.
  BaseStatusEffect* (*add)(int targetID, int casterID, int durationTicks, int amountPerTick);
};

// In name order.
const std::vector<StatusClass>& StatusClasses();
// The class of that exact name ("StatusEffect_Stealth"); null for any other text.
const StatusClass* FindStatusClass(const std::string& name);
