#include "engine/text/bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

namespace engine::text {

namespace {
bool ToUnicode(const std::string& utf8, std::vector<FriBidiChar>& out) {
  out.assign(utf8.size() + 1, 0);
  FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                 static_cast<FriBidiStrIndex>(utf8.size()), out.data());
  if (n < 0) return false;
  out.resize(static_cast<size_t>(n));
  return true;
}
}  // namespace

bool HasRightToLeft(const std::string& utf8) {
  std::vector<FriBidiChar> u;
  if (!ToUnicode(utf8, u)) return false;
  for (FriBidiChar c : u)
    if (FRIBIDI_IS_RTL(fribidi_get_bidi_type(c))) return true;
  return false;
}

std::string ShapeRightToLeft(const std::string& utf8) {
  if (utf8.empty() || !HasRightToLeft(utf8)) return utf8;
  std::vector<FriBidiChar> logical;
  if (!ToUnicode(utf8, logical)) return utf8;
  const auto len = static_cast<FriBidiStrIndex>(logical.size());
  std::vector<FriBidiChar> visual(logical.size() + 1, 0);
  FriBidiParType base = FRIBIDI_PAR_RTL;
  // log2vis applies the Arabic joining and presentation-form shaping along with the reordering.
  if (!fribidi_log2vis(logical.data(), len, &base, visual.data(), nullptr, nullptr, nullptr)) return utf8;
  // A ligature (lam with alef) takes the place of two letters; the freed slot comes back as a
  // fill character, which would be drawn as an invisible glyph and counted in lengths and
  // wrapping. Drop it.
  visual.resize(static_cast<size_t>(len));
  visual.erase(std::remove(visual.begin(), visual.end(), static_cast<FriBidiChar>(FRIBIDI_CHAR_FILL)), visual.end());
  std::string out(visual.size() * 4 + 1, '\0');
  FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(),
                                                     static_cast<FriBidiStrIndex>(visual.size()), out.data());
  out.resize(static_cast<size_t>(bytes));
  return out;
}

}  // namespace engine::text
