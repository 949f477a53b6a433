#pragma once
// The rewards of a shard battle's story: a story outcome names one of them (its
// reward entry's custom script) to make the coming world-event battle easier or
// harder. Each member is one row of a table: its name, the title and message of
// the battle-modifier icon it shows, and which of six effects it applies with
// what number:
// - fewer enemies for the assault objective, fewer turns for the hold-the-line
// objective, or a
//   share of the breach's shard health taken (changed at once on the world
//   events' quests);
// - at the start of the next battle, whatever battle that is: a share of the
// super elite's (the
//   enemy's middle hero) maximum health taken straight from its health or dealt
//   through its damage pipeline with armour pierced, or added to its flat
//   health bonus.
// Counts are not clamped: an objective brought to zero or below ends the battle
// at its first check.

#include <string>

class GauntletStory;

namespace ShardBattleRewards {

enum class Kind : int {
  AssaultEnemies,    // the assault quest's AssaultEnemies minus n
  HoldTheLineTurns,  // the hold-the-line quest's HoldTheLineTurns minus n
  BreachHealth,      // the breach quest's ShardHealth minus its share p
  SuperEliteHealth,  // at battle start: the super elite's health changed by
                     // minus p x max health
  SuperEliteDamage,  // at battle start: p x max health dealt as direct damage,
                     // armour pierced
  SuperEliteBonus,   // at battle start: p x max health added to its flat health
                     // bonus
};

struct Member {
  const char* name;
  const char* title;
  const char* message;
  Kind kind;
  float amount;  // n for the counts, p for the shares
};

// The member of that script name, or null.
const Member* Find(const std::string& name);

// round(p x value) in single precision, an exact half to the even neighbour.
int Share(float p, int value);

// Applies the member: the log line, the objective change, the icon and, for the
// battle-start kinds, the wait for the next battle. Throws std::runtime_error,
// adding no icon, when the objective's quest is not set on the world events.
void Activate(const Member& member, GauntletStory& story);

}  // namespace ShardBattleRewards
