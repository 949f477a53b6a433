#include "engine/render/render_effects.h"

#include <cstdio>

#include "engine/render/render_list.h"

namespace engine::render_effects {

namespace {
// Marks an owner name as an effect's: no object is named so.
constexpr std::string_view kPrefix =
    "\x1d"
    "effect:";
}  // namespace

std::string OwnerOf(const ScreenEffect& e) {
  // Every frame names the effect it draws through twice, mostly the one it named last: the name
  // is written again only for another effect.
  thread_local ScreenEffect lastEffect{-1, -1, -1};
  thread_local std::string lastName;
  if (e == lastEffect) return lastName;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.2f;%.3f;%.2f", static_cast<double>(e.blur), static_cast<double>(e.sharpBand),
                static_cast<double>(e.channelOffset));
  lastEffect = e;
  lastName = std::string(kPrefix) + buf;
  return lastName;
}

std::optional<ScreenEffect> EffectOf(std::string_view owner) {
  if (owner.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::string rest(owner.substr(kPrefix.size()));
  ScreenEffect e;
  if (std::sscanf(rest.c_str(), "%f;%f;%f", &e.blur, &e.sharpBand, &e.channelOffset) != 3) return std::nullopt;
  return e;
}

void Open(RenderList& list, const ScreenEffect& effect, float w, float h) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::PushClip;
  c.clip = Rect(0, 0, w, h);
  c.owner = OwnerOf(effect);
  list.Add(std::move(c));
}

void Close(RenderList& list, const ScreenEffect& effect) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::PopClip;
  c.owner = OwnerOf(effect);
  list.Add(std::move(c));
}

}  // namespace engine::render_effects
