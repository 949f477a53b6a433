#pragma once
// String helpers the game's texts are written against: composite formatting with numbered
// placeholders ("{0} took {1} damage"), and the small splitting and trimming helpers.
//
// Format understands "{n}", "{n:F2}" (fixed decimals), "{n:N0}" (grouped thousands), "{n:D3}"
// (zero-padded integer), "{n:P0}" (percent), "{n,width}" alignment and "{{" / "}}" escapes.
// A placeholder whose index has no argument, or a malformed one, is kept as literal text: a
// content author's typo shows on screen instead of taking the game down.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// One formatted argument: its text, and its number when it is one (for F/N/D/P specifiers).
struct FormatArg {
  std::string text;
  bool isNumber = false;
  bool isInteger = false;
  double number = 0;
};

std::string ToString(float v);  // shortest text that reads back to the same float ("1.5", "2")
std::string ToString(double v);
inline std::string ToString(const std::string& v) { return v; }
inline std::string ToString(std::string_view v) { return std::string(v); }
inline std::string ToString(const char* v) { return v ? v : ""; }
inline std::string ToString(bool v) { return v ? "True" : "False"; }

template <class T>
FormatArg MakeFormatArg(const T& v) {
  FormatArg a;
  if constexpr (std::is_same_v<T, bool>) {
    a.text = ToString(v);
  } else if constexpr (std::is_integral_v<T>) {
    a.text = std::to_string(v);
    a.isNumber = a.isInteger = true;
    a.number = static_cast<double>(v);
  } else if constexpr (std::is_enum_v<T>) {
    a.text = std::to_string(static_cast<long long>(v));
    a.isNumber = a.isInteger = true;
    a.number = static_cast<double>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    a.text = ToString(v);
    a.isNumber = true;
    a.number = static_cast<double>(v);
  } else {
    a.text = ToString(v);
  }
  return a;
}

std::string FormatArgs(std::string_view fmt, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
  return FormatArgs(fmt, std::vector<FormatArg>{MakeFormatArg(args)...});
}

std::vector<std::string> Split(std::string_view s, char sep, bool keepEmpty = true);
std::vector<std::string> Split(std::string_view s, std::string_view sep, bool keepEmpty = true);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);
std::string Trim(std::string_view s);
std::string ToLower(std::string_view s);  // ASCII letters only
std::string ToUpper(std::string_view s);
std::string Replace(std::string_view s, std::string_view from, std::string_view to);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
bool Contains(std::string_view s, std::string_view part);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Parses a whole string as a number; false (out untouched) on anything else.
bool TryParseInt(std::string_view s, int& out);
bool TryParseFloat(std::string_view s, float& out);

// UTF-8: decodes one code point at i (advancing i), invalid bytes read as U+FFFD; and appends one.
uint32_t NextCodepoint(std::string_view s, size_t& i);
void AppendUtf8(std::string& out, uint32_t cp);

}  // namespace engine
