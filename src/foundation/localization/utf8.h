#pragma once
// UTF-8 to code points and back, and the numeric-character test of the number flipper.

#include <string>
#include <string_view>

namespace utf8 {

// Invalid bytes decode as U+FFFD each.
std::u32string Decode(std::string_view s);
std::string Encode(std::u32string_view cps);
// Decimal digits of any script and the other numeric characters (superscripts, fractions, roman
// numerals, circled numbers).
bool IsNumber(char32_t c);

}  // namespace utf8
