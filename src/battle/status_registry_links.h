#pragma once
// What the hero and minion sheets ask of the status-effect registry, by character id. One set of
// links serves both sheets, so the registry fills it once. Unset links do nothing: a sheet outside
// a battle has no statuses to refresh or remove.

#include <functional>

#include "status/effect_id.h"

struct StatusRegistryLinks {
  static std::function<void(EffectID effect, int objectID)> RefreshEffectOnHero;
  static std::function<void(EffectID effect, int objectID, int count)> RemoveEffectFromObject;
  static std::function<void(EffectID effect, int ownerID)> RemoveNewestStatus;
  static std::function<void(int objectID)> RemoveInjuriesFromObject;
  static std::function<void(int objectID)> RemoveAllFromObject;
};

// A sheet value whose setter clamps it to [lo, hi] (in the value's type).
#define STATUS_CLAMPED(T, Name, lo, hi)                                                \
 public:                                                                               \
  T Name() const { return Name##_; }                                                   \
  void Set##Name(T value) {                                                            \
    Name##_ = engine::Mathf::Clamp(value, static_cast<T>(lo), static_cast<T>(hi));     \
  }                                                                                    \
                                                                                       \
 private:                                                                              \
  T Name##_{};
