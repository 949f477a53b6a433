/*
 * Turns text into integers or localized strings and supplies the shuffles' shared generator.
 */
#include "foundation/helpers/helpers.h"

#include <chrono>

#include "engine/core/strings.h"
#include "foundation/localization/localizer.h"

int StringExtentions::ToInt(const std::string& s) {
  int v = 0;
  return engine::TryParseInt(engine::Trim(s), v) ? v : 0;
}

std::string StringExtentions::Localize(const std::string& key) { return Localizer::Get(key); }

engine::Random& ShufflingExtention::rng() {
  // The mask keeps the low 31 bits, so the seed is never negative.
  static engine::Random generator(
      static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7FFFFFFF));
  return generator;
}
