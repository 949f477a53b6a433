/*
 * Keeps one process-wide list of boundary answers, which each answer joins when it is constructed
 * and never leaves. Through the callbacks held in each entry, the list can name the unset answers
 * and empty them all or by group.
 */
#include "foundation/boundary/boundary_answer.h"

#include "engine/core/application.h"

namespace boundary {
namespace {

std::vector<AnswerEntry>& Table() {
  // Built on first use: answers register from static initialisers in any order.
  static std::vector<AnswerEntry> table;
  static const bool hooked = (engine::Application::AddResetHook([] { ClearAll(); }), true);
  (void)hooked;
  return table;
}

}  // namespace

void Register(AnswerEntry entry) { Table().push_back(std::move(entry)); }

const std::vector<AnswerEntry>& All() { return Table(); }

std::vector<std::string> Unset() {
  std::vector<std::string> out;
  for (const AnswerEntry& e : Table())
    if (!e.isSet()) out.emplace_back(e.name);
  return out;
}

void ClearAll() {
  for (const AnswerEntry& e : Table()) e.clear();
}

void ClearGroup(std::string_view group) {
  for (const AnswerEntry& e : Table()) {
    const std::string_view name(e.name);
    // The dot test keeps group Menu from also clearing MenuBar.UpdateGold.
    if (name.size() > group.size() && name.substr(0, group.size()) == group && name[group.size()] == '.') e.clear();
  }
}

}  // namespace boundary
