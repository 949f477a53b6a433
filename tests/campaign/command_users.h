#pragma once
// What the sweeps of shipped content share about the command classes a card's play runs: the
// shipped-content table of command users (fixtures/command_users.txt: for each command class, a
// shipped card whose play runs it; the content test holds it against every command class of the
// source), the classes run within a window, and the record the table is drawn up from.

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "commands/command.h"
#include "support/checkout_paths.h"

namespace command_users {

// A fixtures table of "Class@Card" lines ('#' starts a comment), as the classes each card is
// listed for, by card. The command users and the status placers are kept this way.
inline std::multimap<std::string, std::string> ClassesByCard(const std::string& fixture) {
  std::multimap<std::string, std::string> out;
  std::ifstream in(std::string(SHARDLANE_FIXTURES_DIR) + "/" + fixture);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto at = line.find('@');
    if (at != std::string::npos) out.emplace(line.substr(at + 1), line.substr(0, at));
  }
  return out;
}

// The command classes each shipped card of the table is the user of, by card
// ("DealDamageCommand@Ember Bolt" per line).
inline std::multimap<std::string, std::string> ByUser() { return ClassesByCard("command_users.txt"); }

// Adds to `ran` the command classes run since the counts `before` were taken.
inline void NoteRunSince(const std::map<std::string, int>& before, std::set<std::string>& ran) {
  for (const auto& [name, count] : Command::RunsByClass()) {
    const auto was = before.find(name);
    if (count > (was == before.end() ? 0 : was->second)) ran.insert(name);
  }
}

// The classes the table says `card` runs and `ran` lacks, one line each ("" when none).
inline std::string NotRun(const std::string& card, const std::set<std::string>& ran) {
  std::string out;
  const auto byUser = ByUser();
  for (auto [it, end] = byUser.equal_range(card); it != end; ++it)
    if (!ran.count(it->second)) out += "\n  " + it->second;
  return out;
}

// With SHARDLANE_COMMAND_USERS_OUT set to a file, appends "class@card@how" for every class run:
// how the table is drawn up.
inline void Record(const std::set<std::string>& ran, const std::string& card, const char* how) {
  const char* out = std::getenv("SHARDLANE_COMMAND_USERS_OUT");
  if (!out) return;
  std::ofstream record(out, std::ios::app);
  for (const std::string& command : ran) record << command << "@" << card << "@" << how << "\n";
}

}  // namespace command_users
