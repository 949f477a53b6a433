/*
 * Text helpers in three groups: number formatting with numbered placeholders, splitting and
 * searching, and UTF-8 coding. `FormatArgs` scans the format once, and for each placeholder
 * `ApplySpecifier` picks the number style, built from `Fixed` for rounding and `Grouped` for
 * thousands. A placeholder that cannot be applied is copied through as written. The functions
 * share no state, and case changes touch ASCII letters only.
 */
#include "engine/core/strings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// clang-format off
namespace engine {

// `to_chars` writes the shortest digits that read back to the same value, without regard to locale
// and without a terminating zero, hence the string built from a range. NaN and infinities are
// spelled out first because `to_chars` would write them differently.
std::string ToString(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Kept apart from the float overload because widening changes the shortest text: 0.1f as a double
// would print as 0.10000000149011612.
std::string ToString(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

namespace {

// Puts a comma wherever a multiple of three integer digits is still to come. For "-1234567.50" the
// integer part ends at index 8; after the '1' six digits are left, after the '4' three, giving
// "-1,234,567.50". Sign and fraction are copied unchanged.
std::string Grouped(const std::string& digits) {
  // digits: optional '-', integer part, optional fraction
  size_t start = digits[0] == '-' ? 1 : 0;
  size_t dot = digits.find('.');
  size_t intEnd = dot == std::string::npos ? digits.size() : dot;
  std::string out = digits.substr(0, start);
  for (size_t i = start; i < intEnd; ++i) {
    out += digits[i];
    size_t left = intEnd - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  out += digits.substr(intEnd);
  return out;
}

std::string Fixed(double v, int decimals) {
  // Away from zero at the midpoint, as number formatting in the game's texts does.
  double scale = std::pow(10.0, decimals);
  // Rounding happens here rather than in `snprintf`, which would turn an exact 2.5 into "2" at
  // zero decimals; this gives "3".
  double r = std::round(std::fabs(v) * scale) / scale;
  // The sign returns only when something is left after rounding, so -0.4 at zero decimals reads
  // "0" and not "-0".
  if (v < 0 && r != 0) r = -r;
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
  return buf;
}

// Returns false when the specifier is malformed or does not suit the number, which makes the
// caller keep the placeholder as text. The letter may be in either case.
bool ApplySpecifier(const FormatArg& a, std::string_view specifier, std::string& out) {
  if (specifier.empty()) { out = a.text; return true; }
  char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(specifier[0])));
  int precision = -1;
  if (specifier.size() > 1) {
    int p = 0;
    auto r = std::from_chars(specifier.data() + 1, specifier.data() + specifier.size(), p);
    // The rest of the specifier must be digits giving 0 to 30. This is checked before the
    // argument's type, so "F2x" is refused even for a text argument.
    if (r.ec != std::errc() || r.ptr != specifier.data() + specifier.size() || p < 0 || p > 30) return false;
    precision = p;
  }
  // Text and bools ignore a well-formed specifier, even one with an unknown letter.
  if (!a.isNumber) { out = a.text; return true; }
  switch (kind) {
    case 'F': out = Fixed(a.number, precision < 0 ? 2 : precision); return true;
    case 'N': out = Grouped(Fixed(a.number, precision < 0 ? 2 : precision)); return true;
    // The value is a fraction: 0.256 with "P0" becomes 25.6, then "26 %".
    case 'P': out = Grouped(Fixed(a.number * 100.0, precision < 0 ? 2 : precision)) + " %"; return true;
    case 'D': {
      if (!a.isInteger) return false;
      long long n = static_cast<long long>(a.number);
      std::string d = std::to_string(n < 0 ? -n : n);
      // The precision counts digits without the sign, so -42 with "D5" becomes "-00042".
      if (precision > 0 && static_cast<int>(d.size()) < precision) d.insert(0, precision - d.size(), '0');
      out = (n < 0 ? "-" : "") + d;
      return true;
    }
    case 'G': out = a.text; return true;
    default: return false;
  }
}

}  // namespace

std::string FormatArgs(std::string_view fmt, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(fmt.size() + 16);
  size_t i = 0;
  while (i < fmt.size()) {
    char c = fmt[i];
    if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') { out += '{'; i += 2; continue; }
    if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') { out += '}'; i += 2; continue; }
    // A lone '}' outside a placeholder also lands here and is copied.
    if (c != '{') { out += c; ++i; continue; }
    size_t close = fmt.find('}', i);
    // An opening brace that is never closed turns the rest of the format into plain text.
    if (close == std::string_view::npos) { out.append(fmt.substr(i)); break; }
    std::string_view body = fmt.substr(i + 1, close - i - 1);
    std::string_view specifier;
    // The colon is split off before the comma, so a comma after the colon belongs to the
    // specifier. In "{0,6:F1}" the specifier is "F1", the width 6 and the index 0; the value 2.25
    // then gives "2.3" behind three spaces.
    if (size_t colon = body.find(':'); colon != std::string_view::npos) {
      specifier = body.substr(colon + 1);
      body = body.substr(0, colon);
    }
    int width = 0;
    bool ok = true;
    if (size_t comma = body.find(','); comma != std::string_view::npos) {
      std::string_view w = body.substr(comma + 1);
      body = body.substr(0, comma);
      auto r = std::from_chars(w.data(), w.data() + w.size(), width);
      ok = r.ec == std::errc() && r.ptr == w.data() + w.size();
    }
    int index = -1;
    // `from_chars` skips no spaces and must use up the whole body, so "{ 0}" stays literal.
    auto r = std::from_chars(body.data(), body.data() + body.size(), index);
    ok = ok && !body.empty() && r.ec == std::errc() && r.ptr == body.data() + body.size() && index >= 0 &&
         index < static_cast<int>(args.size());
    std::string text;
    if (ok) ok = ApplySpecifier(args[static_cast<size_t>(index)], specifier, text);
    if (!ok) {
      out.append(fmt.substr(i, close - i + 1));
    } else {
      // Positive widths align right and negative ones left. Width is measured in bytes, and longer
      // text is never cut.
      int pad = std::abs(width) - static_cast<int>(text.size());
      if (pad > 0 && width > 0) out.append(static_cast<size_t>(pad), ' ');
      out += text;
      if (pad > 0 && width < 0) out.append(static_cast<size_t>(pad), ' ');
    }
    i = close + 1;
  }
  return out;
}

std::vector<std::string> Split(std::string_view s, char sep, bool keepEmpty) {
  // The view covers the local parameter `sep`, which outlives the call.
  return Split(s, std::string_view(&sep, 1), keepEmpty);
}

std::vector<std::string> Split(std::string_view s, std::string_view sep, bool keepEmpty) {
  std::vector<std::string> out;
  // An empty separator would match at `start` forever, so the text comes back as a single part.
  if (sep.empty()) { out.emplace_back(s); return out; }
  size_t start = 0;
  while (true) {
    size_t pos = s.find(sep, start);
    std::string_view part = s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
    // The piece after the last separator is added too. "a,,b" gives "a", "" and "b", or just "a"
    // and "b" without `keepEmpty`; an empty input gives one empty part or none.
    if (keepEmpty || !part.empty()) out.emplace_back(part);
    if (pos == std::string_view::npos) break;
    start = pos + sep.size();
  }
  return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

std::string Trim(std::string_view s) {
  const char* ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  // Text that is empty or all whitespace has no first character to keep.
  if (b == std::string_view::npos) return {};
  // clang-format on
  size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

std::string ToLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string ToUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
  // An empty `from` would match at every position without advancing.
  if (from.empty()) return std::string(s);
  std::string out;
  size_t start = 0;
  while (true) {
    size_t pos = s.find(from, start);
    if (pos == std::string_view::npos) {
      out.append(s.substr(start));
      break;
    }
    out.append(s.substr(start, pos - start));
    out.append(to);
    // The search continues in the source after the match, so inserted text is never searched
    // again: replacing "a" with "aa" in "aa" ends with "aaaa".
    start = pos + from.size();
  }
  return out;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
  // The size test must come first, since the unsigned subtraction would wrap for a longer suffix.
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

bool TryParseInt(std::string_view s, int& out) {
  std::string t = Trim(s);
  if (t.empty()) return false;
  const char* b = t.data();
  // `from_chars` does not accept a leading plus, so it is stepped over.
  if (*b == '+') ++b;
  int v = 0;
  auto r = std::from_chars(b, t.data() + t.size(), v);
  // Values outside the range of int and trailing characters both fail here, before `out` is
  // written.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  out = v;
  return true;
}

bool TryParseFloat(std::string_view s, float& out) {
  std::string t = Trim(s);
  if (t.empty()) return false;
  const char* b = t.data();
  if (*b == '+') ++b;
  float v = 0;
  auto r = std::from_chars(b, t.data() + t.size(), v);
  // The number must reach the end of the trimmed text, so "1.5f" is refused.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  out = v;
  return true;
}

// Requires `i < s.size()`. The lead byte's top bits give the sequence length, and each following
// byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  // Covers a stray continuation byte, an invalid lead byte and a sequence cut off by the end of
  // the text. Here and below, a bad sequence advances `i` by one byte only, so a valid character
  // right after it is still decoded and loops always progress.
  if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<size_t>(len);
  return cp;
}

// Splits the value into six-bit groups, highest first, behind a lead byte that tells the length.
// 0x20AC takes the three-byte branch and gives E2 82 AC, the reverse of `NextCodepoint`.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine
