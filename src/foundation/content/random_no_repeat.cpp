/*
 * Keeps two lists of the same range: one that Next empties by random draws, and one that NextLoop
 * walks in a circle and ShuffleLoop reorders. Refresh refills both in ascending order.
 */
#include "foundation/content/random_no_repeat.h"

#include <string>
#include <utility>

#include "engine/core/random.h"

RandomNoRepeat::RandomNoRepeat(int min, int max) { Reset(min, max); }

void RandomNoRepeat::Reset(int min, int max) {
  // Thrown before the members change, so a failed Reset leaves the earlier range and lists usable.
  if (min >= max)
    throw std::invalid_argument("Invalid values for min:" + std::to_string(min) + " and max:" + std::to_string(max));
  _min = min;
  _max = max;
  Refresh();
}

void RandomNoRepeat::Refresh() {
  _values.clear();
  _valuesLoop.clear();
  for (int v = _min; v < _max; ++v) {
    _values.push_back(v);
    _valuesLoop.push_back(v);
  }
}

int RandomNoRepeat::Next() {
  if (_values.empty()) Refresh();
  int i = engine::Random::Range(0, static_cast<int>(_values.size()));
  int v = _values[static_cast<size_t>(i)];
  // Removing the drawn value is what prevents a repeat until the list runs empty.
  _values.erase(_values.begin() + i);
  return v;
}

int RandomNoRepeat::NextLoop() {
  if (_valuesLoop.empty()) Refresh();
  // The position survives a Reset, so it may lie past the end of a shorter list; testing with >=
  // brings it back to 0.
  if (++_loopIndex >= static_cast<int>(_valuesLoop.size())) _loopIndex = 0;
  return _valuesLoop[static_cast<size_t>(_loopIndex)];
}

void RandomNoRepeat::ShuffleLoop() {
  const int n = static_cast<int>(_valuesLoop.size());
  for (int i = 0; i < n; ++i) {
    int j = engine::Random::Range(i, n);
    std::swap(_valuesLoop[static_cast<size_t>(i)], _valuesLoop[static_cast<size_t>(j)]);
  }
}
