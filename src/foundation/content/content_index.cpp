/*
 * Loads index texts by resource path and cuts them into numbered lines of fields. A missing text
 * becomes an empty one, which parses to no lines, so callers need no separate failure path.
 */
#include "foundation/content/content_index.h"

#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "foundation/log/game_log.h"

TextResource TextResource::Load(std::string_view path) {
  TextResource r;
  auto slash = path.find_last_of('/');
  r.name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (auto text = engine::Resources::LoadText(path)) {
    r.text = std::move(*text);
  } else {
    GameLog::Error("Content index \"" + std::string(path) + "\" not found");
  }
  return r;
}

std::vector<ContentIndexLine> ParseContentIndex(std::string_view text) {
  std::vector<ContentIndexLine> out;
  int number = 1;
  std::size_t i = 0;
  while (i <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(i, end - i);
    if (!line.empty()) out.push_back({number, engine::Split(line, '@', true)});
    // Text without a closing line break ends here, after its last line has been stored.
    if (end >= text.size()) break;
    // "\r\n" is one line break.
    i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    ++number;
  }
  return out;
}
