#pragma once
// Small conversions, the flag test for flag enumerations, and list shuffles.

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/random.h"

class StringExtentions {
 public:
  // The text parsed as a whole integer; 0 when it does not parse ("1.5", "", "12a").
  static int ToInt(const std::string& s);
  // The localizer's text for a key held in data.
  static std::string Localize(const std::string& key);
};

class IntExtentions {
 public:
  static float ToPercent(int value) { return static_cast<float>(value) * 0.01f; }
};

class FlagsHelper {
 public:
  // True when the two values share a bit; a flag of 0 is never set.
  template <class E>
  static bool IsSet(E flags, E flag) {
    using U = std::underlying_type_t<E>;
    return (static_cast<U>(flags) & static_cast<U>(flag)) != 0;
  }
};

class ShufflingExtention {
 public:
  // The shared generator of the shuffles, seeded from the clock on first use.
  static engine::Random& rng();

  // Shuffles the whole list in place.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    ShuffleFirst(list, static_cast<long long>(list.size()));
  }
  // Shuffles all but the last three entries.
  template <class T>
  static void ShuffleRefresh(std::vector<T>& list) {
    ShuffleFirst(list, static_cast<long long>(list.size()) - 3);
  }
  // Walks n down from the length to 3, swapping entry n with one drawn from positions 2 to 5 by the
  // engine's generator. The draw is bounded by the list's length, so a list of 4 or 5 entries only
  // trades places among its own entries (lists of 6 and more draw exactly as 2 to 5).
  template <class T>
  static void ShuffleMiddleRefresh(std::vector<T>& list) {
    const int length = static_cast<int>(list.size());
    int n = length;
    while (n > 3) {
      int k = engine::Random::Range(2, std::min(6, length));
      --n;
      using std::swap;
      swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }

 private:
  template <class T>
  static void ShuffleFirst(std::vector<T>& list, long long count) {
    long long n = count;
    while (n > 1) {
      int k = rng().NextRange(0, static_cast<int>(n));
      --n;
      using std::swap;
      swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }
};
