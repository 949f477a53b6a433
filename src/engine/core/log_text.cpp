/*
 * Both public functions run the same loop, which decodes the text one character at a time, copies
 * what is printable and writes other bytes as hex; the quoted form also escapes and adds the
 * quotes.
 */
#include "engine/core/log_text.h"

#include "engine/core/strings.h"

namespace engine {

namespace {

std::string EscapedForLog(std::string_view text, size_t maxBytes, bool quoted) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  size_t i = 0;
  // The limit counts input bytes and is tested between characters, so one that starts before it is
  // copied whole.
  while (i < text.size() && i < maxBytes) {
    const auto b = static_cast<unsigned char>(text[i]);
    const size_t start = i;
    const uint32_t cp = NextCodepoint(text, i);
    // U+FFFD is kept only where the text really spells it, as EF BF BD.
    const bool bad = (cp == 0xFFFD && !(i - start == 3 && text.substr(start, 3) == "\xEF\xBF\xBD")) || cp < 0x20 ||
                     cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
    if (bad) {
      // One byte at a time, so a sequence cut short shows each byte it has.
      i = start + 1;
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 0xF];
    } else if (quoted && (cp == '"' || cp == '\\')) {
      out += '\\';
      out += static_cast<char>(cp);
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace

std::string PrintableForLog(std::string_view text, size_t maxBytes) { return EscapedForLog(text, maxBytes, false); }

std::string QuotedForLog(std::string_view text, size_t maxBytes) {
  return "\"" + EscapedForLog(text, maxBytes, true) + "\"";
}

}  // namespace engine
