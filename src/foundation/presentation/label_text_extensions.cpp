/*
 * Looks up a key's text if one is given, then writes text to a label by the rules of the language
 * current at the moment of the call. The label itself carries the only state between calls: its
 * alignment and direction are read back and rewritten, so one label can be reused across
 * languages. A language change alone updates nothing here; the caller has to set the text again.
 */
#include "foundation/presentation/label_text_extensions.h"

#include "engine/ui/graphic.h"
#include "foundation/localization/localizer.h"

using Languages = Localizer::Languages;

namespace {
// The same alignment on the other side; the centred alignments stay.
engine::TextAnchor AlignedLeft(engine::TextAnchor a) {
  using A = engine::TextAnchor;
  // Left anchors fall to the default, so repeated calls settle: MiddleRight gives MiddleLeft,
  // which then stays.
  switch (a) {
    case A::UpperRight: return A::UpperLeft;
    case A::MiddleRight: return A::MiddleLeft;
    case A::LowerRight: return A::LowerLeft;
    default: return a;
  }
}
engine::TextAnchor AlignedRight(engine::TextAnchor a) {
  using A = engine::TextAnchor;
  switch (a) {
    case A::UpperLeft: return A::UpperRight;
    case A::MiddleLeft: return A::MiddleRight;
    case A::LowerLeft: return A::LowerRight;
    default: return a;
  }
}
}  // namespace

engine::Text& LabelTextExtensions::SetText_Localize(engine::Text& label, const std::string& localizationKey,
                                                    bool useRTL, bool flipNumbers) {
  return SetText_Localized(label, Localizer::Get(localizationKey), useRTL, flipNumbers);
}

engine::Text& LabelTextExtensions::SetText_Localized(engine::Text& label, const std::string& localizedText, bool useRTL,
                                                     bool flipNumbers) {
  const Languages language = Localizer::CurrentLanguage();
  // A label set up for Arabic earlier must read left to right again in every other language.
  if (language != Languages::Arabic) {
    // This also moves a label that was right-aligned from the start: LowerRight becomes LowerLeft.
    label.SetAlignment(AlignedLeft(label.alignment()));
    label.SetRightToLeft(false);
  }
  if (language == Languages::Thai) {
    label.SetText(AdjustThaiGlyphs(localizedText));
  } else if (language == Languages::Arabic) {
    // Needs no reset first, since Correct_Arabic sets both alignment and direction.
    Correct_Arabic(label, localizedText, useRTL, flipNumbers);
  } else {
    label.SetText(localizedText);
  }
  return label;
}

void LabelTextExtensions::Correct_Arabic(engine::Text& label, const std::string& text, bool useRTL, bool flipNumbers) {
  label.SetAlignment(AlignedRight(label.alignment()));
  if (label.rightToLeft() != useRTL) label.SetRightToLeft(useRTL);
  // Without flipNumbers the text skips the fixer and is shown as passed in.
  label.SetText(flipNumbers ? Localizer::Arabic_Fix(text) : text);
}

std::string LabelTextExtensions::AdjustThaiGlyphs(const std::string& text) { return text; }
