#include "battle/id_factory.h"

#include <cstdint>
#include <unordered_map>

#include "engine/core/application.h"

namespace {

// Owner id -> the next id to hand out for that owner.
std::unordered_map<int32_t, int32_t>& NextIDs() {
  static std::unordered_map<int32_t, int32_t> next = [] {
    engine::Application::AddResetHook([] { NextIDs().clear(); });
    return std::unordered_map<int32_t, int32_t>{};
  }();
  return next;
}

// Products and sums in unsigned arithmetic wrap; the conversion back is modular.
int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

int IDFactory::Next(int ownerID) {
  auto& next = NextIDs();
  auto it = next.find(ownerID);
  if (it == next.end()) it = next.emplace(ownerID, WrapMul(ownerID, OFFSET)).first;
  int32_t id = it->second;
  it->second = WrapAdd(id, 1);
  return id;
}

void IDFactory::Clear() { NextIDs().clear(); }
