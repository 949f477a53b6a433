#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text (a file's bytes, a library's message about them) as a log line may show it: in
// double quotes, with a quote and a backslash escaped, every byte that is no printable UTF-8 (a
// control character, a stray or cut-off sequence) as \xNN, and text past maxBytes cut with "...".
std::string QuotedForLog(std::string_view text, size_t maxBytes = 120);
// The same escaping, but of the quote and the backslash, inside a text not quoted as a whole.
std::string PrintableForLog(std::string_view text, size_t maxBytes = 400);

}  // namespace engine
