#pragma once
// The checks the status appliers make on a hero target, in the order each command lists them.

#include <initializer_list>

class HeroVisual;
class ICharacter;

namespace applier_support {

enum class Check {
  Dead,
  Stasis,              // shows "STASIS"
  StasisUnshown,       // shows nothing
  StasisIcon,          // shows the Stasis icon
  ImmunePoison,        // shows the Immune icon
  ImmuneStun,          // shows the Immune icon
  ImmuneBlind,         // shows nothing
  StasisOrImmuneRoot,  // one check: "STASIS" only for stasis
  NoMinorDebuffs,
  NoMajorDebuffs,
  BossPassive,
};

// Runs the checks in order; the first that holds shows its feedback and answers true.
bool Refuses(HeroVisual* hero, std::initializer_list<Check> checks);

enum class Targets { Heroes, HeroesAndMinions };
enum class Verdict { Refused, Hero, Minion };

// Whether the character may take the status: a hero that passes its checks, a minion (unchecked)
// when the command's targets include minions; anything else may not. Converts to false when
// refused.
Verdict Passes(ICharacter* target, std::initializer_list<Check> checks, Targets targets);
inline bool operator!(Verdict v) { return v == Verdict::Refused; }

// The hero on the object registered under the id when its tag says "Hero"; with summon given,
// sets it when the tag says "Summon" instead. Null for any other object; an id the registry does
// not hold throws.
HeroVisual* TaggedHero(int targetID, bool* summon = nullptr);

}  // namespace applier_support
