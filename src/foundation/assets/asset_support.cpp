/*
 * Makes ids, looks up enumeration names and reads flag sets and path lists from JSON. The readers
 * report a value of the wrong kind as a problem of its field and carry on, so that loading does
 * not stop at the first mistake.
 */
#include "foundation/assets/asset_support.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>

std::string NewGuid() {
  // Version-4 layout from a generator of our own; ids only need to be unique, not secret.
  static std::mt19937_64 gen{std::random_device{}()};
  uint64_t hi = gen(), lo = gen();
  // Sets the fixed GUID bits: the third group starts with 4, and the fourth with 8, 9, a or b.
  hi = (hi & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
  lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
  char buf[37];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFULL));
  return buf;
}

void EnsureId(std::string& id) {
  if (id.empty()) id = NewGuid();
}

// The first match wins. For rarities, 0 is found at position 1 and gives "Common", while 9 matches
// nothing and gives "9".
std::string EnumInfo::Name(int value) const {
  for (std::size_t i = 0; i < names.size(); ++i) {
    int v = i < values.size() ? values[i] : static_cast<int>(i);
    if (v == value) return std::string(names[i]);
  }
  return std::to_string(value);
}

bool ReadFlags(const engine::JsonReader& r, std::string_view key, int& out, const EnumInfo& info) {
  if (!r.Has(key)) return false;
  const auto& v = r.Child(key).raw();
  // A number is taken as the whole mask, without checking its bits against the names.
  if (v.is_number()) return r.Read(key, out);
  if (!v.is_array()) {
    r.Problem(key, "expected a number or a list of flag names");
    return false;
  }
  int mask = 0;
  bool ok = true;
  r.ForEach(key, [&](engine::JsonReader& e) {
    int bit = 0;
    // Each element is one member name (or number), checked against the flag names.
    nlohmann::json wrapper = {{"flag", e.raw()}};
    engine::JsonReader one(wrapper, e.file(), e.problems(), e.path());
    if (one.ReadEnum("flag", bit, info.names, info.values)) mask |= bit;
    else ok = false;
  });
  // One bad element leaves out unchanged, while an empty list succeeds and sets it to 0.
  if (ok) out = mask;
  return ok;
}

std::vector<std::string> ReadPathList(const engine::JsonReader& r, std::string_view key) {
  std::vector<std::string> out;
  r.ForEach(key, [&](engine::JsonReader& e) {
    std::string s;
    ReadElement(e, s);
    // Added even when the element could not be read, so that later paths keep their positions.
    out.push_back(std::move(s));
  });
  return out;
}

bool ReadElement(const engine::JsonReader& element, std::string& out) {
  if (!element.valid() || element.raw().is_null()) return false;
  if (!element.raw().is_string()) {
    element.Problem("", "expected a string");
    return false;
  }
  out = element.raw().get<std::string>();
  return true;
}
