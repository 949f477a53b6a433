/*
 * Keeps the name-to-picture table that SetInlineSprite writes and InlineSpritePicture reads, both
 * through Table, whose first call also registers the reset hook.
 */
#include "engine/text/inline_sprites.h"

#include <map>

#include "engine/core/application.h"

namespace engine::text {
namespace {

std::map<std::string, std::string, std::less<>>& Table() {
  static std::map<std::string, std::string, std::less<>> table;
  static const bool hooked = [] {
    Application::AddResetHook([] { Table().clear(); });
    return true;
  }();
  (void)hooked;
  return table;
}

}  // namespace

void SetInlineSprite(const std::string& name, const std::string& picture) {
  if (picture.empty()) Table().erase(name);
  else Table()[name] = picture;
}

// Without an entry the answer is name itself by reference, so it lasts only as long as the
// caller's string.
const std::string& InlineSpritePicture(const std::string& name) {
  const auto& table = Table();
  const auto it = table.find(name);
  return it == table.end() ? name : it->second;
}

}  // namespace engine::text
