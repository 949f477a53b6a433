#pragma once
// A sheet value whose setter clamps it to [lo, hi] (in the value's type): a public getter Name()
// and setter SetName(value) over a private Name_. The hero and minion sheets declare their
// clamped modifiers with it.

#include "engine/core/math.h"

#define STATUS_CLAMPED(T, Name, lo, hi)                                                                      \
 public:                                                                                                     \
  T Name() const { return Name##_; }                                                                         \
  void Set##Name(T value) { Name##_ = engine::Mathf::Clamp(value, static_cast<T>(lo), static_cast<T>(hi)); } \
                                                                                                             \
 private:                                                                                                    \
  T Name##_{};
