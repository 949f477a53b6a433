#pragma once
// Records what a sheet asks of the status-effect registry (and any other link a fixture chooses
// to record) as one ordered list of calls, so tests can check the order of removals and refreshes.

#include <ostream>
#include <string>
#include <vector>

#include "battle/status_registry_links.h"

namespace battle_test {

struct LinkCall {
  std::string op;
  int effect;
  int objectID;
  int count;
  bool operator==(const LinkCall&) const = default;
};

inline void PrintTo(const LinkCall& c, std::ostream* os) {
  *os << c.op << "(" << c.effect << ", " << c.objectID << ", " << c.count << ")";
}

inline void RecordStatusRegistryCalls(std::vector<LinkCall>& calls) {
  StatusRegistryLinks::RefreshEffectOnHero = [&calls](EffectID e, int id) {
    calls.push_back({"refresh", static_cast<int>(e), id, 0});
  };
  StatusRegistryLinks::RemoveEffectFromObject = [&calls](EffectID e, int id, int count) {
    calls.push_back({"remove", static_cast<int>(e), id, count});
  };
  StatusRegistryLinks::RemoveNewestStatus = [&calls](EffectID e, int id) {
    calls.push_back({"newest", static_cast<int>(e), id, 0});
  };
  StatusRegistryLinks::RemoveInjuriesFromObject = [&calls](int id) { calls.push_back({"injuries", 0, id, 0}); };
  StatusRegistryLinks::RemoveAllFromObject = [&calls](int id) { calls.push_back({"all", 0, id, 0}); };
}

inline void ClearStatusRegistryLinks() {
  StatusRegistryLinks::RefreshEffectOnHero = nullptr;
  StatusRegistryLinks::RemoveEffectFromObject = nullptr;
  StatusRegistryLinks::RemoveNewestStatus = nullptr;
  StatusRegistryLinks::RemoveInjuriesFromObject = nullptr;
  StatusRegistryLinks::RemoveAllFromObject = nullptr;
}

}  // namespace battle_test
