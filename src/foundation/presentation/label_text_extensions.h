#pragma once
// Puts localized text on a rich-text label with the current language's script rules: Arabic is
// aligned right and drawn right to left (its numbers flipped on request), Thai passes the Thai
// glyph adjuster, and every other language is aligned left and drawn left to right.

#include <string>

namespace engine {
class Text;
}

struct LabelTextExtensions {
  // SetText_Localized with the localizer's text of the key.
  static engine::Text& SetText_Localize(engine::Text& label, const std::string& localizationKey, bool useRTL,
                                        bool flipNumbers);
  static engine::Text& SetText_Localized(engine::Text& label, const std::string& localizedText, bool useRTL,
                                         bool flipNumbers);
  // Aligns a left-aligned label right, sets its right-to-left mode to useRTL and shows the text,
  // first through the localizer's Arabic fixer with flipNumbers.
  static void Correct_Arabic(engine::Text& label, const std::string& text, bool useRTL, bool flipNumbers);
  // The Thai glyph adjuster: the engine's shaper already places Thai marks, so the text stands.
  static std::string AdjustThaiGlyphs(const std::string& text);
};
