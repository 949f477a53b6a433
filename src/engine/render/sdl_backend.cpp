#include "engine/render/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/render/render_effects.h"
#include "engine/text/fonts.h"
#include "engine/text/inline_sprites.h"
#include "engine/text/text_layout.h"

namespace engine {

namespace {

void WarnOnce(const std::string& message) {
  static std::set<std::string> said;
  if (!said.insert(message).second) return;
  if (Application::Instance()) Debug::LogWarning(message);
  else std::fprintf(stderr, "%s\n", message.c_str());
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Union(const Rect& a, const Rect& b) {
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
  Rect i = Intersect(a, b);
  return i.width > 0 && i.height > 0;
}

// What a command can paint on, with a margin for rounding to whole pixels; false where that is
// not known (a clip command).
bool PaintBounds(const DrawCommand& c, Rect& out) {
  constexpr float kMargin = 2;
  auto grow = [](const Rect& r, float m) { return Rect{r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m}; };
  switch (c.kind) {
    case DrawCommand::Kind::Rect: {
      const Rect& r = c.rect.rect;
      if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) {
        out = {};
        return true;  // painted nowhere
      }
      if (c.rect.rotationDeg == 0) {
        out = grow(r, kMargin);
      } else {  // turned about its centre: within the circle through its corners
        const float half = std::sqrt(r.width * r.width + r.height * r.height) / 2;
        const Vector2 m = r.center();
        out = grow({m.x - half, m.y - half, 2 * half, 2 * half}, kMargin);
      }
      return true;
    }
    case DrawCommand::Kind::Text: {
      // Runs may reach past the rectangle. A run of a face is drawn from its face's ascent above
      // the baseline to its descent below (its line may be shorter than that), and its glyphs
      // may lean or hang past its advance by a fraction of the size; an inline sprite or a run
      // of the fixed metric is taken with a margin of its whole size.
      Rect b = c.text.rect;
      if (!c.text.text.empty())
        for (const text::LaidOutRun& run : text::LayoutText(c.text).runs) {
          const float m = run.size;
          if (run.face < 0 || !run.sprite.empty()) {
            b = Union(b, {run.rect.x - m, run.rect.y - m, run.rect.width + 2 * m, run.rect.height + 2 * m});
            continue;
          }
          const text::FontMetrics fm = text::Fonts::Metrics(run.face, run.size);
          const float side = 0.25f * m, edge = 0.1f * m;
          const float top = std::min(run.rect.y, run.baseline - fm.ascent) - edge;
          const float bottom = std::max(run.rect.yMax(), run.baseline + fm.descent) + edge;
          b = Union(b, {run.rect.x - side, top, run.rect.width + 2 * side, bottom - top});
        }
      out = grow(b, kMargin);
      return true;
    }
    case DrawCommand::Kind::Line: {
      const DrawLine& l = c.line;
      if (l.points.empty()) {
        out = {};
        return true;
      }
      float w = 1;
      for (float x : l.widths) w = std::max(w, std::isfinite(x) ? x : 0.0f);
      float x0 = l.points[0].x, y0 = l.points[0].y, x1 = x0, y1 = y0;
      for (const Vector2& p : l.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
      // Half the width to each side; the mitre at a join reaches twice as far at most.
      out = grow({x0, y0, x1 - x0, y1 - y0}, (l.points.size() == 2 ? w / 2 : w) + kMargin);
      return true;
    }
    case DrawCommand::Kind::PushClip:
    case DrawCommand::Kind::PopClip: return false;
  }
  return false;
}

float Area(const Rect& r) { return r.width > 0 && r.height > 0 ? r.width * r.height : 0; }

// The most separate areas a frame is drawn again in; more are joined, the pair that grows least
// first (each area is a pass over the frame's commands).
constexpr size_t kMaxDamageAreas = 8;

// Adds a changed area to the list, joined with any it overlaps (a pixel is drawn again once).
void AddDamage(std::vector<Rect>& areas, Rect r) {
  if (Area(r) <= 0) return;
  for (size_t i = 0; i < areas.size();) {
    if (Overlap(areas[i], r)) {
      r = Union(areas[i], r);
      areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;  // the grown area may meet one passed already
    } else {
      ++i;
    }
  }
  areas.push_back(r);
  while (areas.size() > kMaxDamageAreas) {
    size_t bi = 0, bj = 1;
    float best = INFINITY;
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const float growth = Area(Union(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
        if (growth < best) best = growth, bi = i, bj = j;
      }
    const Rect joined = Union(areas[bi], areas[bj]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bi));
    AddDamage(areas, joined);
  }
}

// A command that differs between two frames: its place in the list and what it painted and now
// paints.
struct Change {
  size_t index = 0;
  Rect was, is;
};

// Where a frame's commands differ from the last one's as a stretch: the commands between the
// part both start with and the part both end with were taken away or put in.
struct Splice {
  size_t at = 0;       // where the commands differ, the same in both frames
  size_t removed = 0;  // the last frame's commands from there that are gone
  size_t added = 0;    // this frame's commands from there in their place
};

// Two frames that differ in one stretch of painting commands: each command
// of it what it painted (taken away) or paints (put in), at the stretch's place in the frame. The
// commands around it are the same and, with no clip opened or closed in the stretch, paint under
// the same clips. False when the stretch holds a clip or a command of unknown bounds.
bool SpliceDamage(std::span<const DrawCommand> a, std::span<const DrawCommand> b, std::vector<Rect>& out,
                  std::vector<Change>& changes, Splice& splice) {
  const size_t n = std::min(a.size(), b.size());
  size_t at = 0;
  while (at < n && a[at] == b[at]) ++at;
  size_t tail = 0;
  while (tail < n - at && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  splice = {at, a.size() - tail - at, b.size() - tail - at};
  // Gone commands lay just under the ones that now stand at their place.
  for (size_t i = at; i < at + splice.removed; ++i) {
    Rect was;
    if (!PaintBounds(a[i], was)) return false;
    changes.push_back({at, was, {}});
    AddDamage(out, was);
  }
  for (size_t i = at; i < at + splice.added; ++i) {
    Rect is;
    if (!PaintBounds(b[i], is)) return false;
    changes.push_back({i, {}, is});
    AddDamage(out, is);
  }
  return true;
}

// Where two frames differ: for each differing command what it painted and now paints, gathered
// into a few separate areas (and, in changes, each differing command). Frames are compared
// command by command, or where that fails (other lengths, other kinds at a place) by the stretch
// that differs (splice says where; it stays at its default otherwise). False when the frames
// differ in a way that asks for drawing all of it (another background, a changed clip).
bool Damage(const RenderList& before, const RenderList& now, std::vector<Rect>& out, std::vector<Change>& changes,
            Splice& splice) {
  out.clear();
  changes.clear();
  splice = {};
  if (!(before.background() == now.background())) return false;
  const auto a = before.commands();
  const auto b = now.commands();
  if (a.size() != b.size()) return SpliceDamage(a, b, out, changes, splice);
  bool drawable = true;
  // Kept spans both frames share at the same place are the same commands.
  ForEachUnsharedCommand(before, now, [&](size_t i) {
    if (!drawable || a[i] == b[i]) return;
    Rect was, is;
    if (a[i].kind != b[i].kind || !PaintBounds(a[i], was) || !PaintBounds(b[i], is)) {
      drawable = false;
      return;
    }
    changes.push_back({i, was, is});
    // Two far apart places (a thing that jumped) are two areas; near ones join as they overlap.
    AddDamage(out, was);
    AddDamage(out, is);
  });
  if (drawable) return true;
  // Commands of other kinds at the same places: as many put in as were taken away.
  out.clear();
  changes.clear();
  return SpliceDamage(a, b, out, changes, splice);
}

// The pixels a command fills with one opaque colour, whatever lies under them, when painted with
// the clip on top of the stack (clipped: the stack holds more than the screen): a plain upright
// rectangle's corner and size cut to whole pixels, as the software surface's opaque fill paints
// it, within the clip and the surface. False for anything that lets what lies under it show.
bool OpaquePixels(const DrawCommand& c, const Rect& clip, bool clipped, int surfaceW, int surfaceH, SDL_Rect& out) {
  if (c.kind != DrawCommand::Kind::Rect) return false;
  const DrawRect& r = c.rect;
  if (!r.sprite.empty() || r.rotationDeg != 0 || r.fill != FillMethod::None || ToSdl(r.color).a != 255) return false;
  if (!std::isfinite(r.rect.x) || !std::isfinite(r.rect.y) || !std::isfinite(r.rect.width) ||
      !std::isfinite(r.rect.height) || !std::isfinite(r.fillAmount) || !(r.rect.width > 0 && r.rect.height > 0))
    return false;
  if (clip.width <= 0 || clip.height <= 0) return false;
  const Rect f = Intersect(r.rect, clip);
  if (f.width <= 0 || f.height <= 0) return false;
  out = {static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.width), 1),
         std::max(static_cast<int>(f.height), 1)};
  if (clipped) {
    const SDL_Rect cut{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                       static_cast<int>(std::ceil(clip.xMax()) - std::floor(clip.x)),
                       static_cast<int>(std::ceil(clip.yMax()) - std::floor(clip.y))};
    if (!SDL_IntersectRect(&out, &cut, &out)) return false;
  }
  const SDL_Rect surface{0, 0, surfaceW, surfaceH};
  return SDL_IntersectRect(&out, &surface, &out) == SDL_TRUE;
}

// The most areas a frame is drawn again in once the covered parts are cut out of them.
constexpr size_t kMaxCutAreas = 32;

// Cuts out of the changed areas what an opaque rectangle covers there in both frames: it paints
// over all that lies under it, so a change below it (a glow under a tile) leaves its pixels as
// they were, unless a change above it reaches them. Each area loses the part the largest such
// cover takes of it (a quarter of it at least), and is drawn in the strips around that part.
void CutCovered(const RenderList& now, const std::vector<Change>& changes, int surfaceW, int surfaceH,
                std::vector<Rect>& areas) {
  if (areas.empty() || changes.empty()) return;
  const auto commands = now.commands();
  std::vector<SDL_Rect> covers;
  std::vector<Rect> clips{Rect(0, 0, static_cast<float>(surfaceW), static_cast<float>(surfaceH))};
  size_t nextChange = 0;  // changes come in the order of the list
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (c.kind == DrawCommand::Kind::PushClip) {
      clips.push_back(Intersect(clips.back(), c.clip));
      continue;
    }
    if (c.kind == DrawCommand::Kind::PopClip) {
      if (clips.size() > 1) clips.pop_back();
      continue;
    }
    while (nextChange < changes.size() && changes[nextChange].index < i) ++nextChange;
    if (nextChange < changes.size() && changes[nextChange].index == i) continue;  // it changed itself
    SDL_Rect p;
    if (!OpaquePixels(c, clips.back(), clips.size() > 1, surfaceW, surfaceH, p)) continue;
    const Rect cover(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.w),
                     static_cast<float>(p.h));
    bool under = std::any_of(areas.begin(), areas.end(), [&](const Rect& a) { return Overlap(a, cover); });
    for (size_t k = nextChange; under && k < changes.size(); ++k)
      if (Overlap(changes[k].was, cover) || Overlap(changes[k].is, cover)) under = false;
    if (under) covers.push_back(p);
  }
  if (covers.empty()) return;
  std::vector<Rect> cut;
  for (size_t n = 0; n < areas.size(); ++n) {
    const Rect& d = areas[n];
    const int x0 = static_cast<int>(std::floor(d.x)), y0 = static_cast<int>(std::floor(d.y));
    const SDL_Rect whole{x0, y0, static_cast<int>(std::ceil(d.xMax())) - x0,
                         static_cast<int>(std::ceil(d.yMax())) - y0};
    SDL_Rect best{};
    for (const SDL_Rect& p : covers) {
      SDL_Rect in;
      if (SDL_IntersectRect(&whole, &p, &in) && in.w * in.h > best.w * best.h) best = in;
    }
    const size_t left = areas.size() - n - 1;  // still to come, one area each at least
    if (4 * best.w * best.h < whole.w * whole.h || cut.size() + 4 + left > kMaxCutAreas) {
      cut.push_back(d);
      continue;
    }
    auto strip = [&](int x, int y, int w, int h) {
      if (w > 0 && h > 0)
        cut.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)});
    };
    strip(whole.x, whole.y, whole.w, best.y - whole.y);                             // above
    strip(whole.x, best.y + best.h, whole.w, whole.y + whole.h - best.y - best.h);  // below
    strip(whole.x, best.y, best.x - whole.x, best.h);                               // left
    strip(best.x + best.w, best.y, whole.x + whole.w - best.x - best.w, best.h);    // right
  }
  areas = std::move(cut);
}

// The content files, through the one checked path every engine reader uses.
const Resources& ContentResources() {
  if (Application* app = Application::Instance()) return app->resources();
  static const Resources shipped(SHARDLANE_CONTENT_DIR);
  return shipped;
}

// Images are decoded whole into memory (4 bytes a pixel) before anything is drawn, so their size
// is read from the header first: the image must be a PNG within these bounds.
constexpr uint32_t kMaxImageSide = 8192;
constexpr uint64_t kMaxImagePixels = 4096ull * 4096ull;

// Empty when the file is a PNG of a size the renderer takes; otherwise what is wrong with it.
std::string CheckImageSize(const std::string& file) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[24] = {};
  std::FILE* f = std::fopen(file.c_str(), "rb");
  const std::size_t got = f ? std::fread(head, 1, sizeof head, f) : 0;
  if (f) std::fclose(f);
  if (got < sizeof head || std::memcmp(head, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(head + 12, "IHDR", 4) != 0)
    return "is not a PNG image";
  auto be = [&](int at) {
    return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
           uint32_t(head[at + 3]);
  };
  const uint32_t w = be(16), h = be(20);
  if (w > kMaxImageSide || h > kMaxImageSide || uint64_t(w) * h > kMaxImagePixels)
    return "is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, larger than an image may be (" +
           std::to_string(kMaxImageSide) + " a side, " + std::to_string(kMaxImagePixels) + " pixels)";
  return {};
}

// Stable colour per name, so two missing images are told apart at a glance.
Color PlaceholderColor(const std::string& key) {
  uint32_t h = 2166136261u;
  for (unsigned char c : key) h = (h ^ c) * 16777619u;
  float hue = static_cast<float>(h % 360u) / 60.0f;
  float s = 0.55f, v = 0.85f;
  float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = c;
      g = x;
      break;
    case 1:
      r = x;
      g = c;
      break;
    case 2:
      g = c;
      b = x;
      break;
    case 3:
      g = x;
      b = c;
      break;
    case 4:
      r = x;
      b = c;
      break;
    default:
      r = c;
      b = x;
      break;
  }
  return {r + m, g + m, b + m, 1};
}

struct Geometry {
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  void Clear() {
    v.clear();
    idx.clear();
  }
  int Add(SDL_FPoint p, SDL_Color c, SDL_FPoint uv) {
    v.push_back({p, c, uv});
    return static_cast<int>(v.size()) - 1;
  }
  void Tri(int a, int b, int c) { idx.insert(idx.end(), {a, b, c}); }
  void Quad(int a, int b, int c, int d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
};

struct SpriteTex {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
};

struct TextTex {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  uint64_t lastUsed = 0;
};

}  // namespace

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;  // off-screen
  bool ttf = false;
  bool video = false;
  RenderList last;
  bool shown = false;     // last is on screen (drawn and presented)
  bool drawnNow = false;  // the frame given to Draw was drawn: Present shows it
  bool lost = true;       // the window's picture needs drawing again (uncovered, resized)
  // The picture stays in the target between frames (a software renderer drawing into a surface),
  // so a frame can be drawn over the part of the last one that changed.
  bool keepsPicture = false;
  bool paintOnDemand = false;  // frames are kept, and painted only when a screenshot reads them
  // Frames start fully transparent instead of from the list's background (an image to export).
  bool transparent = false;
  bool partial = false;  // the frame being drawn covers only a part
  // While partial: the whole pixels of the part drawn. It cuts what is painted at the pixel
  // level only, so each command works out its pixels as the whole frame does.
  SDL_Rect areaRect{};
  bool clipOn = false;     // the renderer clips to clipRect
  bool clipEmpty = false;  // the clip leaves nothing to paint
  SDL_Rect clipRect{};
  SDL_Surface* pixelSurface = nullptr;  // while a frame is drawn: Pixels()
  std::vector<Rect> damage;             // the areas the frame being drawn changed
  std::vector<Change> changes;          // the commands it changed
  Splice splice;                        // where it took commands away or put them in
  std::vector<Rect> bounds;             // what each command can paint on (when boundsKnown)
  std::vector<char> boundsKnown;
  // Whether bounds holds those of the commands of last (else they are worked out afresh): the
  // commands a frame did not change keep theirs, so a text is laid out for them once per change.
  bool boundsOfLast = false;
  std::vector<Rect> uncut;  // the changed areas before the covered parts were cut out
  // The parts of the window drawn since the last present (unless all of it was), which are all
  // a software renderer's present needs to copy to the screen.
  std::vector<SDL_Rect> shownAreas;
  bool presentAll = true;
  size_t lastAreas = 0;  // the areas the last frame drawn was drawn in (0: whole)
  // The pictures of areas drawn before, by what was drawn in them (see AreaKey), found by the
  // key's hash: an area asked for again with the same commands is copied back, not painted.
  struct AreaPicture {
    std::string key;
    std::vector<Uint32> pixels;  // the area's rows, one after the other
    uint64_t lastUsed = 0;       // the frame that last drew or copied it
  };
  std::unordered_multimap<size_t, AreaPicture> areaPictures;
  size_t areaPictureBytes = 0;
  uint64_t areasCopied = 0;  // areas copied back rather than painted
  std::string areaKey;       // the key being made, its storage used again
  uint64_t frame = 0;
  std::unordered_map<std::string, SpriteTex> sprites;
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // face id, pixel size
  std::unordered_map<std::string, TextTex> texts;
  Geometry geo;
  std::vector<Rect> clips;
  std::vector<Rect> keyClips;   // KeyEntries' clip stack
  std::vector<Rect> areaParts;  // the areas a frame is drawn in, large ones in tiles (TilesOf)
  int fontGeneration = text::Fonts::generation();
  // ---- effect layers (render_effects.h) ----
  // A layer can be drawn: render targets work, and the picture is not drawn on the screen by the
  // CPU (a software renderer on a window would redraw the whole frame through the layer on every
  // change), unless it draws off the screen (an image to keep).
  bool layersAllowed = false;
  SDL_Texture *layerTex = nullptr, *blurTex = nullptr;
  int layerW = 0, layerH = 0;
  bool inLayer = false;
  SDL_Surface* pixelsOutsideLayer = nullptr;

  // Window events that leave the picture on screen undefined.
  static int Watch(void* self, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT) {
      auto* impl = static_cast<Impl*>(self);
      switch (e->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (impl->window && e->window.windowID == SDL_GetWindowID(impl->window)) impl->lost = true;
          break;
        default: break;
      }
    }
    return 1;
  }

  ~Impl() {
    if (window) SDL_DelEventWatch(&Impl::Watch, this);
    if (layerTex) SDL_DestroyTexture(layerTex);
    if (blurTex) SDL_DestroyTexture(blurTex);
    for (auto& [k, s] : sprites) SDL_DestroyTexture(s.tex);
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
    if (ttf) TTF_Quit();
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Vector2 size() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  // ---- sprites ----
  const SpriteTex& Sprite(const std::string& path) {
    if (auto it = sprites.find(path); it != sprites.end()) return it->second;
    SpriteTex s;
    SDL_Surface* surf = nullptr;
    // A path in the placeholder folder names no file on purpose; whoever chose it has said why.
    if (path.rfind(kPlaceholderFolder, 0) != 0) {
      std::string named = path;
      if (named.size() < 4 || named.compare(named.size() - 4, 4, ".png") != 0) named += ".png";
      std::string reason;
      const std::optional<std::string> file = ContentResources().fileOnDisk(named, &reason);
      if (!file) {
        WarnOnce("render: image \"" + named + "\" " + reason + "; drawn as a placeholder");
      } else if (std::string tooLarge = CheckImageSize(*file); !tooLarge.empty()) {
        WarnOnce("render: image " + *file + " " + tooLarge + "; drawn as a placeholder");
      } else {
        surf = IMG_Load(file->c_str());
        if (!surf) WarnOnce("render: cannot read image " + *file + ": " + IMG_GetError());
      }
    }
    if (!surf) surf = Placeholder(path);
    if (surf) {
      s.tex = SDL_CreateTextureFromSurface(renderer, surf);
      s.w = surf->w;
      s.h = surf->h;
      SDL_FreeSurface(surf);
      if (s.tex) SDL_SetTextureBlendMode(s.tex, SDL_BLENDMODE_BLEND);
    }
    return sprites.emplace(path, s).first->second;
  }

  static SDL_Surface* Placeholder(const std::string& key) {
    const int n = 64, border = 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    Color c = PlaceholderColor(key);
    Color edge{c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, 1};
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Channel(edge.r), Channel(edge.g), Channel(edge.b), 255));
    SDL_Rect inner{border, border, n - 2 * border, n - 2 * border};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, Channel(c.r), Channel(c.g), Channel(c.b), 255));
    return s;
  }

  // ---- geometry ----
  void Flush(SDL_Texture* tex) {
    if (!geo.idx.empty())
      SDL_RenderGeometry(renderer, tex, geo.v.data(), static_cast<int>(geo.v.size()), geo.idx.data(),
                         static_cast<int>(geo.idx.size()));
    geo.Clear();
  }

  void PaintRect(const engine::DrawRect& r) {
    if (!(r.rect.width > 0 && r.rect.height > 0 && r.color.a > 0)) return;
    if (!std::isfinite(r.rect.x) || !std::isfinite(r.rect.y) || !std::isfinite(r.rect.width) ||
        !std::isfinite(r.rect.height) || !std::isfinite(r.rotationDeg) || !std::isfinite(r.fillAmount))
      return;  // one bad number from an animation must not reach the rasteriser
    const SpriteTex* st = r.sprite.empty() ? nullptr : &Sprite(r.sprite);
    SDL_Texture* tex = st ? st->tex : nullptr;
    SDL_Color col = ToSdl(r.color);
    const bool scrolled = tex && (r.textureOffset.x != 0 || r.textureOffset.y != 0) &&
                          std::isfinite(r.textureOffset.x) && std::isfinite(r.textureOffset.y);
    if (r.rotationDeg == 0 && r.fill == FillMethod::None && !(r.sliced && st && r.border > 0) && !scrolled) {
      // the common case, an upright whole rectangle: SDL's rect paths are much faster than
      // triangles in the software renderer
      SDL_FRect dst{r.rect.x, r.rect.y, r.rect.width, r.rect.height};
      const Rect visible = Intersect(r.rect, clips.back());
      if (visible.width <= 0 || visible.height <= 0) return;
      if (!tex) {
        SDL_FRect fill{visible.x, visible.y, visible.width, visible.height};
        // An opaque colour blends to itself: filled without blending, the same pixels, faster.
        if (col.a == 255 && FillOpaque(fill, col)) return;
        SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, col.a);
        if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer, &fill);
        if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
      }
      SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(tex, col.a);
      const int flip = (r.flipX ? SDL_FLIP_HORIZONTAL : 0) | (r.flipY ? SDL_FLIP_VERTICAL : 0);
      auto copy = [&](const SDL_Rect* src, const SDL_FRect* to) {
        if (flip) SDL_RenderCopyExF(renderer, tex, src, to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else SDL_RenderCopyF(renderer, tex, src, to);  // scales straight into the target
      };
      if (Contains(visible, r.rect)) {
        copy(nullptr, &dst);
      } else {
        // Cut by the visible part's edge. The renderer's own clipping of a scaled copy rounds the
        // cut to whole texels (showing the wrong part of a much enlarged picture), and copying the
        // whole would build a scratch surface of its full size: the visible part is copied in
        // pieces that need no clipping, the partly seen texels at the edges each stretched over
        // their seen part.
        if (st->w <= 0 || st->h <= 0) return;
        const auto xs = Segments(r.rect.x, r.rect.width, st->w, visible.x, visible.xMax(), r.flipX);
        const auto ys = Segments(r.rect.y, r.rect.height, st->h, visible.y, visible.yMax(), r.flipY);
        for (const Segment& sy : ys)
          for (const Segment& sx : xs) {
            SDL_Rect src{sx.texel, sy.texel, sx.count, sy.count};
            SDL_FRect to{sx.from, sy.from, sx.to - sx.from, sy.to - sy.from};
            copy(&src, &to);
          }
      }
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      return;
    }
    const float w = r.rect.width, h = r.rect.height;
    const float cx = r.rect.x + w / 2, cy = r.rect.y + h / 2;
    const float rad = r.rotationDeg * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // local (lx, ly) from the rect's top-left; rotation counter-clockwise as seen on screen
    auto at = [&](float lx, float ly) {
      float dx = lx - w / 2, dy = ly - h / 2;
      return SDL_FPoint{cx + dx * cs + dy * sn, cy - dx * sn + dy * cs};
    };
    auto vert = [&](float lx, float ly, float u, float v) {
      return geo.Add(at(lx, ly), col, {r.flipX ? 1 - u : u, r.flipY ? 1 - v : v});
    };
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
      geo.Quad(vert(x0, y0, u0, v0), vert(x1, y0, u1, v0), vert(x1, y1, u1, v1), vert(x0, y1, u0, v1));
    };
    const float amount = Mathf::Clamp01(r.fillAmount);
    switch (r.fill) {
      case FillMethod::Horizontal:
        if (r.fillOrigin == 1) quad(w * (1 - amount), 0, w, h, 1 - amount, 0, 1, 1);
        else quad(0, 0, w * amount, h, 0, 0, amount, 1);
        break;
      case FillMethod::Vertical:
        if (r.fillOrigin == 1) quad(0, 0, w, h * amount, 0, 0, 1, amount);
        else quad(0, h * (1 - amount), w, h, 0, 1 - amount, 1, 1);
        break;
      case FillMethod::Radial360: RadialFill(r, amount, vert); break;
      case FillMethod::None:
        if (r.sliced && st && r.border > 0) {
          float b = std::min({r.border, w / 2, h / 2});
          float bu = std::min(r.border / static_cast<float>(st->w), 0.5f);
          float bv = std::min(r.border / static_cast<float>(st->h), 0.5f);
          const float xs[4] = {0, b, w - b, w}, ys[4] = {0, b, h - b, h};
          const float us[4] = {0, bu, 1 - bu, 1}, vs[4] = {0, bv, 1 - bv, 1};
          for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
        } else if (scrolled) {
          // The picture starts at the offset and wraps round: up to four pieces of the rect.
          const float fu = r.textureOffset.x - std::floor(r.textureOffset.x);
          const float fv = -r.textureOffset.y - std::floor(-r.textureOffset.y);
          const float xCut = w * (1 - fu), yCut = h * (1 - fv);
          const float xs[3] = {0, xCut, w}, ys[3] = {0, yCut, h};
          const float u0s[2] = {fu, 0}, u1s[2] = {1, fu}, v0s[2] = {fv, 0}, v1s[2] = {1, fv};
          for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
              if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                quad(xs[i], ys[j], xs[i + 1], ys[j + 1], u0s[i], v0s[j], u1s[i], v1s[j]);
        } else {
          quad(0, 0, w, h, 0, 0, 1, 1);
        }
        break;
    }
    Flush(tex);
  }

  static bool Contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.xMax() >= inner.xMax() && outer.yMax() >= inner.yMax();
  }

  // A run of texels along one axis and the whole screen pixels it covers.
  struct Segment {
    float from, to;
    int texel, count;
  };
  // The texels of a picture laid over [start, start + length) with `texels` texels that reach the
  // visible span [lo, hi), as at most three runs: the partly seen first texel, the wholly seen
  // ones, the partly seen last. Bounds are whole pixels, so neighbouring runs meet without a gap.
  static std::vector<Segment> Segments(float start, float length, int texels, float lo, float hi, bool flipped) {
    std::vector<Segment> out;
    const float size = length / static_cast<float>(texels);
    const int first = std::clamp(static_cast<int>(std::floor((lo - start) / size)), 0, texels - 1);
    const int last = std::clamp(static_cast<int>(std::ceil((hi - start) / size)) - 1, first, texels - 1);
    auto edge = [&](int k) {
      return std::clamp(std::round(start + static_cast<float>(k) * size), std::round(lo), std::round(hi));
    };
    auto add = [&](int from, int count) {
      if (count <= 0) return;
      Segment seg{edge(from), edge(from + count), flipped ? texels - from - count : from, count};
      if (seg.to > seg.from) out.push_back(seg);
    };
    if (first == last) {
      add(first, 1);
    } else {
      add(first, 1);
      add(first + 1, last - first - 1);
      add(last, 1);
    }
    return out;
  }

  template <class Vert>
  void RadialFill(const engine::DrawRect& r, float amount, Vert& vert) {
    if (amount <= 0) return;
    const float w = r.rect.width, h = r.rect.height;
    // In a unit square around the centre (v up): origin 0 bottom, 1 right, 2 top, 3 left.
    const float startDeg[4] = {-90, 0, 90, 180};
    float start = startDeg[std::clamp(r.fillOrigin, 0, 3)];
    float sweep = amount * 360.0f * (r.fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // the square's corners lie at 45 + 90k degrees; the edge between two of them is straight
    for (int k = -8; k <= 8; ++k) {
      float c = 45.0f + 90.0f * static_cast<float>(k);
      bool inside = sweep < 0 ? (c < start && c > start + sweep) : (c > start && c < start + sweep);
      if (inside) angles.push_back(c);
    }
    std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return sweep < 0 ? a > b : a < b; });
    angles.push_back(start + sweep);
    auto edge = [&](float deg) {
      float a = deg * Mathf::Deg2Rad;
      float dx = std::cos(a), dy = std::sin(a);
      float m = std::max(std::fabs(dx), std::fabs(dy));
      float u = 0.5f + 0.5f * dx / m, v = 0.5f - 0.5f * dy / m;
      return std::pair{u, v};
    };
    int centre = vert(w / 2, h / 2, 0.5f, 0.5f);
    int prev = -1;
    for (float deg : angles) {
      auto [u, v] = edge(deg);
      int cur = vert(u * w, v * h, u, v);
      if (prev >= 0) geo.Tri(centre, prev, cur);
      prev = cur;
    }
  }

  void PaintLine(const engine::DrawLine& l) {
    const size_t n = l.points.size();
    if (n < 2) return;
    for (const Vector2& p : l.points)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    for (float w : l.widths)
      if (!std::isfinite(w)) return;
    if (!std::isfinite(l.textureOffset)) return;
    auto widthAt = [&](size_t i) { return l.widths.empty() ? 1.0f : l.widths[std::min(i, l.widths.size() - 1)]; };
    auto colorAt = [&](size_t i) {
      return l.colors.empty() ? Color::white() : l.colors[std::min(i, l.colors.size() - 1)];
    };
    // per-point offset (half width along the mitred normal)
    std::vector<Vector2> normal(n);
    auto segNormal = [&](size_t i) {
      Vector2 d = l.points[i + 1] - l.points[i];
      float m = d.magnitude();
      return m > 1e-6f ? Vector2{-d.y / m, d.x / m} : Vector2{0, 0};
    };
    for (size_t i = 0; i < n; ++i) {
      Vector2 a = i > 0 ? segNormal(i - 1) : segNormal(0);
      Vector2 b = i + 1 < n ? segNormal(i) : segNormal(n - 2);
      Vector2 m = a + b;
      float len = m.magnitude();
      if (len < 1e-4f) {
        normal[i] = b;
        continue;
      }
      m = m / len;
      float cosHalf = m.x * b.x + m.y * b.y;
      normal[i] = m / std::max(cosHalf, 0.5f);  // mitre, limited to twice the width
    }
    std::vector<float> cum(n, 0);
    for (size_t i = 1; i < n; ++i) cum[i] = cum[i - 1] + Vector2::Distance(l.points[i], l.points[i - 1]);
    const float total = cum[n - 1] > 0 ? cum[n - 1] : 1;
    SDL_Texture* tex = l.texture.empty() ? nullptr : Sprite(l.texture).tex;

    struct P {
      Vector2 pos, off;
      Color c;
      float u;
    };
    auto emit = [&](const P& a, const P& b) {
      // the texture wraps: u is taken modulo 1 within a piece that crosses no whole number
      float base = std::floor((a.u + b.u) / 2);
      int i0 = geo.Add({a.pos.x + a.off.x, a.pos.y + a.off.y}, ToSdl(a.c), {a.u - base, 0});
      int i1 = geo.Add({b.pos.x + b.off.x, b.pos.y + b.off.y}, ToSdl(b.c), {b.u - base, 0});
      int i2 = geo.Add({b.pos.x - b.off.x, b.pos.y - b.off.y}, ToSdl(b.c), {b.u - base, 1});
      int i3 = geo.Add({a.pos.x - a.off.x, a.pos.y - a.off.y}, ToSdl(a.c), {a.u - base, 1});
      geo.Quad(i0, i1, i2, i3);
    };
    for (size_t i = 0; i + 1 < n; ++i) {
      P a{l.points[i], normal[i] * (widthAt(i) / 2), colorAt(i), cum[i] / total + l.textureOffset};
      P b{l.points[i + 1], normal[i + 1] * (widthAt(i + 1) / 2), colorAt(i + 1), cum[i + 1] / total + l.textureOffset};
      const Vector2 sn = segNormal(i);
      // Pieces no longer than a few widths: the rasteriser walks each triangle's bounding box,
      // which for a long slanting quad is mostly empty.
      const float piece = std::max(8.0f, 2 * std::max(widthAt(i), widthAt(i + 1)));
      auto along = [&](const P& from, float t0, const P& to, float t1) {
        const int pieces = std::clamp(static_cast<int>(std::ceil(Vector2::Distance(from.pos, to.pos) / piece)), 1, 256);
        P prev = from;
        for (int k = 1; k < pieces; ++k) {
          const float f = static_cast<float>(k) / static_cast<float>(pieces);
          const float t = Mathf::LerpUnclamped(t0, t1, f);
          P mid{Vector2::Lerp(from.pos, to.pos, f), sn * (Mathf::LerpUnclamped(widthAt(i), widthAt(i + 1), t) / 2),
                Color::Lerp(from.c, to.c, f), Mathf::LerpUnclamped(from.u, to.u, f)};
          emit(prev, mid);
          prev = mid;
        }
        emit(prev, to);
      };
      if (!tex) {
        along(a, 0, b, 1);
        continue;
      }
      // split where the texture coordinate crosses a whole number
      P from = a;
      float fromT = 0;
      for (float k = std::floor(a.u) + 1; k < b.u; k += 1) {
        float t = (k - a.u) / (b.u - a.u);
        float wdt = Mathf::LerpUnclamped(widthAt(i), widthAt(i + 1), t);
        P mid{Vector2::Lerp(a.pos, b.pos, t), sn * (wdt / 2), Color::Lerp(a.c, b.c, t), k};
        P midEnd = mid;
        midEnd.u = k - 1e-4f;
        along(from, fromT, midEnd, t);
        from = mid;
        from.u = k + 1e-4f;
        fromT = t;
      }
      along(from, fromT, b, 1);
    }
    Flush(tex);
  }

  // ---- text ----
  TTF_Font* Font(int face, int px) {
    if (fontGeneration != text::Fonts::generation()) {
      // faces were reloaded: ids now name other files
      for (auto& [k, f] : fonts) TTF_CloseFont(f);
      fonts.clear();
      for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
      texts.clear();
      fontGeneration = text::Fonts::generation();
    }
    auto key = std::make_pair(face, px);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const text::FaceInfo& info = text::Fonts::face(face);
    TTF_Font* f = info.path.empty() ? nullptr : TTF_OpenFontIndex(info.path.c_str(), px, info.index);
    if (!f && !info.path.empty()) WarnOnce("render: cannot open font " + info.path + ": " + TTF_GetError());
    if (f) {
      int style = (info.syntheticBold ? TTF_STYLE_BOLD : 0) | (info.syntheticItalic ? TTF_STYLE_ITALIC : 0);
      TTF_SetFontStyle(f, style);
      // The layout places each run by the font's own unhinted advances; full hinting widens or
      // narrows every glyph to whole pixels, so a run drawn hinted covers the space after it
      // ("applied9") and squeezes letters together ("rn" reads as "m"). Light hinting at
      // sub-pixel positions keeps the drawn advances those the layout measured.
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT_SUBPIXEL);
    }
    fonts[key] = f;
    return f;
  }

  static std::string ScriptOf(const std::string& s) {
    static hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    for (size_t i = 0; i < s.size();) {
      hb_script_t sc = hb_unicode_script(uf, text::NextCodepoint(s, i));
      if (sc != HB_SCRIPT_COMMON && sc != HB_SCRIPT_INHERITED && sc != HB_SCRIPT_UNKNOWN) {
        char tag[5] = {0};
        hb_tag_to_string(hb_script_to_iso15924_tag(sc), tag);
        return tag;
      }
    }
    return "Latn";
  }

  // The texture of one piece of text in a face and size, made once and kept while in use.
  const TextTex* TextTexture(int face, float size, const std::string& piece, TTF_Font** fontOut) {
    int px = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font = Font(face, px);
    if (!font) return nullptr;
    if (fontOut) *fontOut = font;
    std::string script = ScriptOf(piece);
    std::string key = std::to_string(face) + "|" + std::to_string(px) + "|" + script + "|" + piece;
    auto it = texts.find(key);
    if (it == texts.end()) {
      TextTex tt;
      TTF_SetFontScriptName(font, script.c_str());
      TTF_SetFontDirection(font, TTF_DIRECTION_LTR);  // visual order already
      SDL_Surface* surf = TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
      if (surf) {
        tt.tex = SDL_CreateTextureFromSurface(renderer, surf);
        tt.w = surf->w;
        tt.h = surf->h;
        SDL_FreeSurface(surf);
        if (tt.tex) SDL_SetTextureBlendMode(tt.tex, SDL_BLENDMODE_BLEND);
      }
      it = texts.emplace(key, tt).first;
    }
    it->second.lastUsed = frame;
    return it->second.tex ? &it->second : nullptr;
  }

  // Bent text: each visible character's texture drawn onto its own quad.
  void PaintCharacterQuads(const engine::DrawText& t) {
    size_t k = 0;
    for (const text::LaidOutCharacter& c : text::LayoutCharacters(t)) {
      if (!c.visible) continue;
      if (k >= t.characterQuads.size()) break;
      const auto& q = t.characterQuads[k++];
      if (c.face < 0 || c.text.empty() || c.color.a <= 0) continue;
      const TextTex* tex = TextTexture(c.face, c.size, c.text, nullptr);
      if (!tex) continue;
      SDL_Color col = ToSdl(c.color);
      // Texture corners: upper-left, upper-right, lower-right, lower-left onto the quad's.
      geo.Clear();
      int ul = geo.Add({q[1].x, q[1].y}, col, {0, 0}), ur = geo.Add({q[2].x, q[2].y}, col, {1, 0});
      int lr = geo.Add({q[3].x, q[3].y}, col, {1, 1}), ll = geo.Add({q[0].x, q[0].y}, col, {0, 1});
      geo.Quad(ul, ur, lr, ll);
      SDL_SetTextureColorMod(tex->tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex->tex, 255);
      Flush(tex->tex);
    }
  }

  void PaintText(const engine::DrawText& t) {
    if (t.text.empty()) return;
    if (!t.characterQuads.empty()) {
      PaintCharacterQuads(t);
      return;
    }
    text::Layout layout = text::LayoutText(t);
    for (const text::LaidOutRun& run : layout.runs) {
      if (!run.sprite.empty()) {
        engine::DrawRect box;
        float s = run.size;
        box.rect = {run.rect.x, run.baseline - s * 0.8f, s, s};
        box.sprite = text::InlineSpritePicture(run.sprite);
        box.color = {1, 1, 1, run.color.a};
        PaintRect(box);
        continue;
      }
      if (run.face < 0 || run.text.empty() || run.color.a <= 0) continue;
      {
        // a run wholly outside the visible part is neither rendered to a texture nor drawn
        const float m = run.size;
        Rect around{run.rect.x - m, run.rect.y - m, run.rect.width + 2 * m, run.rect.height + 2 * m};
        const Rect seen = Intersect(around, clips.back());
        if (seen.width <= 0 || seen.height <= 0) continue;
      }
      TTF_Font* font = nullptr;
      const TextTex* tex = TextTexture(run.face, run.size, run.text, &font);
      if (!tex) continue;
      SDL_Color c = ToSdl(run.color);
      SDL_SetTextureColorMod(tex->tex, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(tex->tex, c.a);
      SDL_FRect dst{run.rect.x, run.baseline - static_cast<float>(TTF_FontAscent(font)), static_cast<float>(tex->w),
                    static_cast<float>(tex->h)};
      SDL_RenderCopyF(renderer, tex->tex, nullptr, &dst);
    }
  }

  void EvictTexts() {
    // Text that changes every frame (timers, counters) would otherwise keep every texture it ever had.
    if (texts.size() < 256) return;
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastUsed > 120) {
        SDL_DestroyTexture(it->second.tex);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  // ---- frame ----
  void ApplyClip() {
    const Rect& c = clips.back();
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.xMax()) - std::floor(c.x)),
               static_cast<int>(std::ceil(c.yMax()) - std::floor(c.y))};
    clipOn = clips.size() > 1 || partial;
    clipEmpty = c.width <= 0 || c.height <= 0;
    if (partial && !SDL_IntersectRect(&r, &areaRect, &r)) {
      r = {areaRect.x, areaRect.y, 0, 0};
      clipEmpty = true;
    }
    clipRect = r;
    SDL_RenderSetClipRect(renderer, clipOn ? &r : nullptr);
  }

  // The surface a software renderer draws into (the off-screen target or the window's
  // framebuffer), when its pixels can be written directly; else null.
  SDL_Surface* Pixels() const {
    if (!keepsPicture) return nullptr;
    SDL_Surface* s = target ? target : (window ? SDL_GetWindowSurface(window) : nullptr);
    if (!s || !s->pixels || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return nullptr;
    return s;
  }

  // An opaque fill of the software renderer written into its surface with ordinary stores: the
  // renderer's own fill writes past the cache, and the drawing that follows over the same pixels
  // (a changed area is filled, then drawn on) then reads them back from memory. The pixels are
  // the renderer's: its corner and size cut to whole pixels, within its clip and the surface.
  // False when it cannot be done so (the caller fills through the renderer).
  bool FillOpaque(const SDL_FRect& f, SDL_Color col) {
    SDL_Surface* s = pixelSurface;
    if (!s) return false;
    SDL_Rect r{static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.w), 1),
               std::max(static_cast<int>(f.h), 1)};
    const SDL_Rect bounds{0, 0, s->w, s->h};
    if (clipOn && !SDL_IntersectRect(&r, &clipRect, &r)) return true;
    if (!SDL_IntersectRect(&r, &bounds, &r)) return true;
    SDL_RenderFlush(renderer);  // what was asked before lands first
    const Uint32 value = SDL_MapRGBA(s->format, col.r, col.g, col.b, 255);
    auto* row = static_cast<unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(r.y) * s->pitch + r.x * 4;
    for (int y = 0; y < r.h; ++y, row += s->pitch) std::fill_n(reinterpret_cast<Uint32*>(row), r.w, value);
    return true;
  }

  // Draws the frame, all of it, or only within the damaged areas (over what the last frame left
  // there), each area filled with the background and drawn as a full frame would be.
  void Render(const RenderList& list, const std::vector<Rect>* damage = nullptr,
              const std::vector<Change>& changes = {}, const Splice& splice = {}) {
    ++frame;
    pixelSurface = Pixels();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const SDL_Color bg = ToSdl(list.background());
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    Vector2 sz = size();
    const Rect screen(0, 0, sz.x, sz.y);
    if (!damage) {
      boundsOfLast = false;
      partial = false;
      SDL_RenderSetClipRect(renderer, nullptr);
      clipOn = false;
      clipEmpty = false;
      if (transparent) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
      } else if (!FillOpaque({0, 0, sz.x, sz.y}, bg)) {
        SDL_RenderClear(renderer);
      }
      clips.assign(1, screen);
      presentAll = true;
      DrawCommands(list, nullptr);
      EvictTexts();
      lastAreas = 0;
    } else {
      // What each command can paint on, found once for all the areas (and kept for the next
      // frame: the commands it does not change paint where they did).
      BoundsOf(list, changes, splice);
      partial = true;
      lastAreas = 0;
      bool entriesMade = false;  // KeyEntries of this frame
      std::vector<Rect>& parts = areaParts;
      parts.clear();
      for (const Rect& d : *damage) {
        // Whole pixels: the part is filled with the background, then drawn on.
        const float x0 = std::floor(d.x), y0 = std::floor(d.y);
        const Rect whole = Intersect(screen, {x0, y0, std::ceil(d.xMax()) - x0, std::ceil(d.yMax()) - y0});
        if (whole.width <= 0 || whole.height <= 0) continue;
        // Neighbouring glows join into one area larger than a kept picture, which would be painted
        // every frame: such an area is drawn in tiles a picture may be kept of.
        TilesOf(whole, pixelSurface && !transparent, parts);
      }
      for (const Rect& area : parts) {
        ++lastAreas;
        areaRect = {static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                    static_cast<int>(area.height)};
        const bool kept = pixelSurface && !transparent &&
                          static_cast<size_t>(areaRect.w) * static_cast<size_t>(areaRect.h) <= kMaxPicturePixels;
        if (kept) {
          if (!entriesMade) KeyEntries(list, screen);
          entriesMade = true;
          AreaKey(list, area, bg);
          if (CopyBack()) continue;
        }
        clips.assign(1, screen);
        ApplyClip();
        SDL_FRect fill{area.x, area.y, area.width, area.height};
        if (!FillOpaque(fill, bg)) {
          SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
          SDL_RenderFillRectF(renderer, &fill);
          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        }
        DrawCommands(list, &area);
        if (kept) KeepPicture();
      }
      // (Texts outside a part drawn were not asked for: they are not stale.)
      partial = false;
      // The window is shown the changed areas whole: the covered parts cut out of them hold the
      // pixels they held, and a few larger areas cost the display less than many strips.
      for (const Rect& d : uncut) {
        const float x0 = std::floor(d.x), y0 = std::floor(d.y);
        const Rect area = Intersect(screen, {x0, y0, std::ceil(d.xMax()) - x0, std::ceil(d.yMax()) - y0});
        if (area.width > 0 && area.height > 0)
          shownAreas.push_back({static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                                static_cast<int>(area.height)});
      }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    clipOn = false;
    pixelSurface = nullptr;
  }

  // ---- pictures of areas ----
  // A part of the frame drawn again (a glow that breathes, a ring that pulses) mostly shows what
  // it showed a moment ago: the same commands reach it, painting the same pixels. Each area drawn
  // is kept with a key of all that painted there, and an area whose key is found again is copied
  // back instead of painted. The key holds everything that decides the area's pixels: its place,
  // the background, and each command that reaches it with the clip it is drawn in (a plain or
  // pictured rect's colour by the bytes it is painted with, so a breathing alpha that rounds to the
  // same byte is the same picture). Pictures, textures and faces do not change under a name while
  // the pictures are kept (a font reload or a new surface drops them all).
  static constexpr size_t kMaxPicturePixels = 256 * 256;        // larger areas are not kept
  static constexpr size_t kMaxPictureBytes = size_t(48) << 20;  // all the pictures kept
  static constexpr uint64_t kPictureStaleFrames = 300;          // unused this long: may go

  // The area as it is drawn: whole, or, when its pictures may be kept, in equal tiles of whole
  // pixels, each no larger than a kept picture.
  static void TilesOf(const Rect& area, bool keeps, std::vector<Rect>& out) {
    const auto w = static_cast<size_t>(area.width), h = static_cast<size_t>(area.height);
    if (!keeps || w * h <= kMaxPicturePixels) {
      out.push_back(area);
      return;
    }
    constexpr size_t kSide = 256;
    static_assert(kSide * kSide <= kMaxPicturePixels);
    const size_t across = (w + kSide - 1) / kSide, down = (h + kSide - 1) / kSide;
    for (size_t j = 0; j < down; ++j)
      for (size_t i = 0; i < across; ++i) {
        const size_t x0 = w * i / across, x1 = w * (i + 1) / across;
        const size_t y0 = h * j / down, y1 = h * (j + 1) / down;
        out.push_back({area.x + static_cast<float>(x0), area.y + static_cast<float>(y0), static_cast<float>(x1 - x0),
                       static_cast<float>(y1 - y0)});
      }
  }

  template <class T>
  void Put(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    PutBytes(&v, sizeof v);
  }
  void PutBytes(const void* from, size_t n) {
    const size_t at = areaKey.size();
    areaKey.resize(at + n);
    if (n) std::memcpy(areaKey.data() + at, from, n);
  }
  void Put(const std::string& v) {
    Put(v.size());
    PutBytes(v.data(), v.size());
  }
  template <class T>
  void Put(const std::vector<T>& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Put(v.size());
    PutBytes(v.data(), v.size() * sizeof(T));
  }
  void Put(const Rect& r) { Put(r.x), Put(r.y), Put(r.width), Put(r.height); }
  void Put(const Color& c) { Put(c.r), Put(c.g), Put(c.b), Put(c.a); }

  // The commands that can paint somewhere, each with the clip it is drawn in and that clip's
  // whole pixels: the clip stack is the same for every area of a frame, so it is walked once, and
  // each area then only tests where the commands reach.
  struct KeyEntry {
    size_t index;
    SDL_Rect cut;
    Rect clip;
  };
  std::vector<KeyEntry> keyEntries;

  void KeyEntries(const RenderList& list, const Rect& screen) {
    keyEntries.clear();
    const auto commands = list.commands();
    std::vector<Rect>& stack = keyClips;
    stack.assign(1, screen);
    for (size_t i = 0; i < commands.size(); ++i) {
      const DrawCommand& c = commands[i];
      if (c.kind == DrawCommand::Kind::PushClip) {
        stack.push_back(Intersect(stack.back(), c.clip));
        continue;
      }
      if (c.kind == DrawCommand::Kind::PopClip) {
        if (stack.size() > 1) stack.pop_back();
        continue;
      }
      // As DrawCommands skips them: an empty clip paints nowhere.
      const Rect& clip = stack.back();
      if (clip.width <= 0 || clip.height <= 0) continue;
      const SDL_Rect cut{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                         static_cast<int>(std::ceil(clip.xMax()) - std::floor(clip.x)),
                         static_cast<int>(std::ceil(clip.yMax()) - std::floor(clip.y))};
      keyEntries.push_back({i, cut, clip});
    }
  }

  // The key of the area: what DrawCommands(list, &area) paints there, in order (of the commands
  // KeyEntries found for the frame).
  void AreaKey(const RenderList& list, const Rect& area, SDL_Color bg) {
    areaKey.clear();
    Put(areaRect.x), Put(areaRect.y), Put(areaRect.w), Put(areaRect.h);
    Put(bg.r), Put(bg.g), Put(bg.b);
    const auto commands = list.commands();
    const int ax0 = areaRect.x, ay0 = areaRect.y, ax1 = areaRect.x + areaRect.w, ay1 = areaRect.y + areaRect.h;
    for (const KeyEntry& e : keyEntries) {
      // As DrawCommands skips them: a clip that misses the area, a command that does.
      if (std::max(e.cut.x, ax0) >= std::min(e.cut.x + e.cut.w, ax1) ||
          std::max(e.cut.y, ay0) >= std::min(e.cut.y + e.cut.h, ay1))
        continue;
      const size_t i = e.index;
      if (boundsKnown[i] && !Overlap(bounds[i], area)) continue;
      const DrawCommand& c = commands[i];
      const Rect& clip = e.clip;
      Put(c.kind);
      Put(clip);
      switch (c.kind) {
        case DrawCommand::Kind::Rect: {
          const DrawRect& r = c.rect;
          // PaintRect reads the colour only as ToSdl gives it, and whether its alpha is above 0.
          const SDL_Color col = ToSdl(r.color);
          Put(r.rect), Put(col), Put(r.color.a > 0), Put(r.sprite), Put(r.sliced), Put(r.border), Put(r.fill);
          Put(r.fillAmount), Put(r.fillClockwise), Put(r.fillOrigin), Put(r.rotationDeg), Put(r.flipX), Put(r.flipY);
          Put(r.textureOffset.x), Put(r.textureOffset.y);
          break;
        }
        case DrawCommand::Kind::Text: {
          const DrawText& t = c.text;
          Put(t.rect), Put(t.text), Put(t.font), Put(t.size), Put(t.color), Put(t.align), Put(t.overflow);
          Put(t.richText), Put(t.rightToLeft), Put(t.characterQuads);
          break;
        }
        case DrawCommand::Kind::Line: {
          const DrawLine& l = c.line;
          Put(l.points), Put(l.widths), Put(l.colors), Put(l.texture), Put(l.textureOffset);
          break;
        }
        default: break;
      }
    }
  }

  // The surface's rows of the area, to or from a picture's pixels.
  void CopyArea(Uint32* pixels, bool toSurface) {
    SDL_Surface* s = pixelSurface;
    auto* row = static_cast<unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(areaRect.y) * s->pitch +
                static_cast<std::ptrdiff_t>(areaRect.x) * 4;
    const size_t bytes = static_cast<size_t>(areaRect.w) * 4;
    for (int y = 0; y < areaRect.h; ++y, row += s->pitch, pixels += areaRect.w) {
      if (toSurface) std::memcpy(row, pixels, bytes);
      else std::memcpy(pixels, row, bytes);
    }
  }

  // Copies the picture kept under areaKey into the area; false when none is kept.
  bool CopyBack() {
    const auto [from, to] = areaPictures.equal_range(std::hash<std::string>{}(areaKey));
    for (auto it = from; it != to; ++it) {
      if (it->second.key != areaKey) continue;
      SDL_RenderFlush(renderer);  // what was asked before lands first
      CopyArea(it->second.pixels.data(), true);
      it->second.lastUsed = frame;
      ++areasCopied;
      return true;
    }
    return false;
  }

  // Keeps the area just painted under areaKey, if there is room (made by dropping pictures long
  // unused: under a tight budget a cycle of pictures keeps those it has rather than turning over).
  void KeepPicture() {
    const size_t bytes = static_cast<size_t>(areaRect.w) * static_cast<size_t>(areaRect.h) * 4 + areaKey.size();
    if (areaPictureBytes + bytes > kMaxPictureBytes) {
      for (auto it = areaPictures.begin(); it != areaPictures.end();) {
        if (frame - it->second.lastUsed > kPictureStaleFrames) {
          areaPictureBytes -= it->second.pixels.size() * 4 + it->second.key.size();
          it = areaPictures.erase(it);
        } else {
          ++it;
        }
      }
      if (areaPictureBytes + bytes > kMaxPictureBytes) return;
    }
    AreaPicture p;
    p.key = areaKey;
    p.pixels.resize(static_cast<size_t>(areaRect.w) * static_cast<size_t>(areaRect.h));
    p.lastUsed = frame;
    SDL_RenderFlush(renderer);
    CopyArea(p.pixels.data(), false);
    areaPictureBytes += bytes;
    areaPictures.emplace(std::hash<std::string>{}(p.key), std::move(p));
  }

  void DropPictures() {
    areaPictures.clear();
    areaPictureBytes = 0;
  }

  // ---- effect layers ----

  bool EnsureLayers(int w, int h) {
    if (layerTex && layerW == w && layerH == h) return true;
    if (layerTex) SDL_DestroyTexture(layerTex);
    if (blurTex) SDL_DestroyTexture(blurTex);
    layerTex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    blurTex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    layerW = w;
    layerH = h;
    if (layerTex && blurTex) return true;
    WarnOnce(std::string("render: cannot make an effect layer, the canvas is drawn without its effect: ") +
             SDL_GetError());
    layersAllowed = false;
    return false;
  }

  static void ClearTarget(SDL_Renderer* r) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  }

  // What follows is drawn into the layer, until the effect's end.
  void BeginLayer() {
    if (!layersAllowed || partial || inLayer) return;
    const Vector2 sz = size();
    if (!EnsureLayers(static_cast<int>(sz.x), static_cast<int>(sz.y))) return;
    SDL_RenderFlush(renderer);
    if (SDL_SetRenderTarget(renderer, layerTex) != 0) return;
    ClearTarget(renderer);
    pixelsOutsideLayer = pixelSurface;
    pixelSurface = nullptr;  // the fills go through the renderer, into the layer
    inLayer = true;
  }

  static void Copy(SDL_Renderer* r, SDL_Texture* t, int w, int h, int dx, int dy) {
    const SDL_Rect dst{dx, dy, w, h};
    SDL_RenderCopy(r, t, nullptr, &dst);
  }

  // The layer onto the screen through the effect.
  void EndLayer(const ScreenEffect& fx) {
    if (!inLayer) return;
    inLayer = false;
    SDL_RenderFlush(renderer);
    SDL_Texture* src = layerTex;
    const int w = layerW, h = layerH;
    SDL_RenderSetClipRect(renderer, nullptr);
    if (fx.Blurs() && SDL_SetRenderTarget(renderer, blurTex) == 0) {
      // A box blur of five taps: the layer, then four copies a radius away, each blended so that
      // the taps so far weigh the same.
      ClearTarget(renderer);
      SDL_SetTextureBlendMode(layerTex, SDL_BLENDMODE_NONE);
      SDL_SetTextureAlphaMod(layerTex, 255);
      Copy(renderer, layerTex, w, h, 0, 0);
      SDL_SetTextureBlendMode(layerTex, SDL_BLENDMODE_BLEND);
      const int r = std::max(1, static_cast<int>(std::lround(fx.blur)));
      const int taps[4][2] = {{r, 0}, {-r, 0}, {0, r}, {0, -r}};
      for (int k = 0; k < 4; ++k) {
        SDL_SetTextureAlphaMod(layerTex, static_cast<Uint8>(255 / (k + 2)));
        Copy(renderer, layerTex, w, h, taps[k][0], taps[k][1]);
      }
      // The band in focus, sharp, its edges fading into the blur.
      SDL_SetTextureAlphaMod(layerTex, 255);
      const float band = std::clamp(fx.sharpBand, 0.0f, 1.0f) * static_cast<float>(h);
      if (band >= 1) {
        const int edge = std::max(1, static_cast<int>(0.06f * static_cast<float>(h)));
        const int top = static_cast<int>((static_cast<float>(h) - band) / 2), bottom = top + static_cast<int>(band);
        auto strip = [&](int y0, int y1, Uint8 alpha) {
          y0 = std::clamp(y0, 0, h);
          y1 = std::clamp(y1, 0, h);
          if (y1 <= y0) return;
          const SDL_Rect rect{0, y0, w, y1 - y0};
          SDL_SetTextureAlphaMod(layerTex, alpha);
          SDL_RenderCopy(renderer, layerTex, &rect, &rect);
        };
        strip(top, bottom, 255);
        for (int k = 0; k < 3; ++k) {
          const Uint8 a = static_cast<Uint8>(192 - 64 * k);
          strip(top - edge * (k + 1) / 3, top - edge * k / 3, a);
          strip(bottom + edge * k / 3, bottom + edge * (k + 1) / 3, a);
        }
        SDL_SetTextureAlphaMod(layerTex, 255);
      }
      src = blurTex;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (fx.Splits()) {
      // Red a little to the left, green in place, blue a little to the right, added up.
      const int o = static_cast<int>(std::lround(fx.channelOffset));
      SDL_SetTextureAlphaMod(src, 255);
      SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(src, 255, 0, 0);
      Copy(renderer, src, w, h, -o, 0);
      SDL_SetTextureBlendMode(src, SDL_BLENDMODE_ADD);
      SDL_SetTextureColorMod(src, 0, 255, 0);
      Copy(renderer, src, w, h, 0, 0);
      SDL_SetTextureColorMod(src, 0, 0, 255);
      Copy(renderer, src, w, h, o, 0);
      SDL_SetTextureColorMod(src, 255, 255, 255);
    } else {
      SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(src, 255);
      Copy(renderer, src, w, h, 0, 0);
    }
    SDL_RenderFlush(renderer);
    pixelSurface = pixelsOutsideLayer;
    pixelsOutsideLayer = nullptr;
    ApplyClip();
  }

  // The bounds of the list's commands: those that did not change since last kept where bounds
  // holds last's, the others worked out.
  void BoundsOf(const RenderList& list, const std::vector<Change>& changed, const Splice& splice = {}) {
    const auto commands = list.commands();
    if (boundsOfLast && (splice.removed || splice.added) &&
        bounds.size() == commands.size() + splice.removed - splice.added) {
      // The commands put in are new; those round them are last's, moved by the difference.
      const auto at = static_cast<std::ptrdiff_t>(splice.at);
      bounds.erase(bounds.begin() + at, bounds.begin() + at + static_cast<std::ptrdiff_t>(splice.removed));
      boundsKnown.erase(boundsKnown.begin() + at,
                        boundsKnown.begin() + at + static_cast<std::ptrdiff_t>(splice.removed));
      bounds.insert(bounds.begin() + at, splice.added, Rect{});
      boundsKnown.insert(boundsKnown.begin() + at, splice.added, 0);
      for (size_t i = splice.at; i < splice.at + splice.added; ++i)
        boundsKnown[i] = PaintBounds(commands[i], bounds[i]);
    } else if (boundsOfLast && bounds.size() == commands.size()) {
      for (const Change& c : changed) boundsKnown[c.index] = PaintBounds(commands[c.index], bounds[c.index]);
    } else {
      bounds.resize(commands.size());
      boundsKnown.resize(commands.size());
      for (size_t i = 0; i < commands.size(); ++i) boundsKnown[i] = PaintBounds(commands[i], bounds[i]);
    }
    boundsOfLast = true;
  }

  // The commands in order, or (with an area) those that can paint on it.
  void DrawCommands(const RenderList& list, const Rect* area) {
    const auto commands = list.commands();
    for (size_t i = 0; i < commands.size(); ++i) {
      const DrawCommand& c = commands[i];
      switch (c.kind) {
        case DrawCommand::Kind::PushClip:
          if (!c.owner.empty() && c.owner.front() == '\x1d' && render_effects::EffectOf(c.owner)) BeginLayer();
          clips.push_back(Intersect(clips.back(), c.clip));
          ApplyClip();
          continue;
        case DrawCommand::Kind::PopClip:
          if (clips.size() > 1) clips.pop_back();
          ApplyClip();
          if (!c.owner.empty() && c.owner.front() == '\x1d')
            if (std::optional<ScreenEffect> fx = render_effects::EffectOf(c.owner)) EndLayer(*fx);
          continue;
        default: break;
      }
      // an empty clip would read as "no clip" to SDL: skip what it hides instead
      if (clipEmpty) continue;
      if (area && boundsKnown[i] && !Overlap(bounds[i], *area)) continue;
      if (c.kind == DrawCommand::Kind::Rect) PaintRect(c.rect);
      if (c.kind == DrawCommand::Kind::Text) PaintText(c.text);
      if (c.kind == DrawCommand::Kind::Line) PaintLine(c.line);
    }
  }
};

namespace {

// The GL_RENDERER string of an OpenGL renderer's context, empty for other renderers.
std::string OpenGlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace

bool SdlBackend::IsSoftwareRasterizer(std::string_view glRenderer) {
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
    if (glRenderer.find(cpu) != std::string_view::npos) return true;
  return false;
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& o, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  auto impl = std::make_unique<Impl>();
  if (!o.offscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
    impl->video = true;
  }
  if (TTF_Init() != 0) return fail("cannot start SDL_ttf");
  impl->ttf = true;
  IMG_Init(IMG_INIT_PNG);
  const int w = std::max(1, o.width), h = std::max(1, o.height);
  if (o.offscreen) {
    impl->target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl->target) return fail("cannot make an off-screen surface");
    impl->renderer = SDL_CreateSoftwareRenderer(impl->target);
    if (!impl->renderer) return fail("cannot draw off-screen");
  } else {
    Uint32 flags = SDL_WINDOW_SHOWN | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
    impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!impl->window) return fail("cannot open a window");
    if (o.minWidth > 0 && o.minHeight > 0) SDL_SetWindowMinimumSize(impl->window, o.minWidth, o.minHeight);
    const char* driver = SDL_GetCurrentVideoDriver();
    bool software = o.software || (driver && std::string(driver) == "dummy");
    if (!software) {
      impl->renderer =
          SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
      // An OpenGL driver that rasterises on the CPU (a machine without a GPU) redraws the whole
      // window every frame on every core it has; SDL's software renderer keeps the picture and
      // redraws only what changed, and with the native window framebuffer (not a GL texture of
      // it) it presents without GL as well.
      const std::string gl = impl->renderer ? OpenGlRendererName(impl->renderer) : std::string();
      if (IsSoftwareRasterizer(gl)) {
        const std::string note = "render: the OpenGL driver draws on the CPU (" + gl +
                                 "); drawing with the software renderer, which redraws only what changed";
        std::fprintf(stderr, "%s\n", note.c_str());  // before the game's log is open
        Debug::Log(note);
        SDL_DestroyRenderer(impl->renderer);
        impl->renderer = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      }
    }
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) return fail("cannot draw to the window");
    SDL_AddEventWatch(&Impl::Watch, impl.get());
  }
  SDL_RendererInfo info{};
  impl->keepsPicture =
      o.offscreen || (SDL_GetRendererInfo(impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
  impl->layersAllowed = SDL_RenderTargetSupported(impl->renderer) && (o.offscreen || !impl->keepsPicture);
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  impl->paintOnDemand = o.paintOnDemand;
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

namespace {
// The frame opens an effect layer.
bool HasLayer(const RenderList& frame) {
  for (const DrawCommand& c : frame.commands())
    if (c.kind == DrawCommand::Kind::PushClip && !c.owner.empty() && c.owner.front() == '\x1d' &&
        render_effects::EffectOf(c.owner))
      return true;
  return false;
}
}  // namespace

void SdlBackend::Draw(const RenderList& frame) {
  Impl& m = *impl_;
  if (m.paintOnDemand) {  // Screenshot paints the kept list whole
    if (!(frame == m.last)) m.last = frame;
    m.drawnNow = false;
    return;
  }
  const bool fontsChanged = m.fontGeneration != text::Fonts::generation();
  // Another face under a font's id, or a surface made anew (the window resized), and the
  // pictures kept of areas may not be what painting gives.
  if (fontsChanged || m.lost) m.DropPictures();
  if (m.shown && !m.lost && !fontsChanged) {
    if (frame == m.last) {
      m.drawnNow = false;
      return;
    }
    // Only what changed is drawn again, where the picture stays and the change is a small part
    // (a frame with an effect layer is drawn whole: its layer is the whole screen's).
    const Vector2 sz = m.size();
    if (m.keepsPicture && !(m.layersAllowed && HasLayer(frame)) &&
        Damage(m.last, frame, m.damage, m.changes, m.splice)) {
      m.uncut = m.damage;
      // Where the surface takes opaque fills directly, their pixels are known exactly.
      if (SDL_Surface* s = m.Pixels()) CutCovered(frame, m.changes, s->w, s->h, m.damage);
      float changed = 0;
      for (const Rect& r : m.damage) changed += Area(Intersect(r, {0, 0, sz.x, sz.y}));
      if (changed < 0.5f * sz.x * sz.y) {
        m.last = frame;
        const bool seen = changed > 0;  // else the changes paint nothing
        if (seen) m.Render(m.last, &m.damage, m.changes, m.splice);
        else m.boundsOfLast = false;  // last is new, and its bounds were not brought up to it
        m.drawnNow = seen;
        return;
      }
    }
  }
  m.last = frame;
  m.Render(m.last);
  m.drawnNow = true;
}

void SdlBackend::Present() {
  Impl& m = *impl_;
  if (m.paintOnDemand) return;
  if (!m.drawnNow && m.shown) return;  // the picture on screen is this frame's already
  const bool wasLost = m.lost;
  m.lost = false;
  const bool some = m.window && m.keepsPicture && m.shown && !wasLost && !m.presentAll && !m.shownAreas.empty();
  m.presentAll = false;
  if (some) {
    // The software renderer's present copies the whole framebuffer to the window; the parts
    // drawn again are all that differ from what the window shows.
    SDL_RenderFlush(m.renderer);
    const bool ok =
        SDL_UpdateWindowSurfaceRects(m.window, m.shownAreas.data(), static_cast<int>(m.shownAreas.size())) == 0;
    m.shownAreas.clear();
    if (ok) {
      m.drawnNow = false;
      return;
    }
    WarnOnce(std::string("render: cannot show a part of the window, showing all of it: ") + SDL_GetError());
  }
  m.shownAreas.clear();
  SDL_RenderPresent(m.renderer);
  m.shown = true;
  m.drawnNow = false;
}

uint64_t SdlBackend::framesDrawn() const { return impl_->frame; }
size_t SdlBackend::lastDrawnAreas() const { return impl_->lastAreas; }
uint64_t SdlBackend::areasCopiedBack() const { return impl_->areasCopied; }

bool SdlBackend::UsableDesktopArea(int* width, int* height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) return false;
  *width = area.w;
  *height = area.h;
  return true;
}

bool SdlBackend::Screenshot(const std::string& path, std::string* error) {
  // Drawn again from the kept list: after a present the back buffer's content is undefined.
  impl_->Render(impl_->last);
  Vector2 sz = impl_->size();
  int w = static_cast<int>(sz.x), h = static_cast<int>(sz.y);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    if (error) *error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!ok && error) *error = std::string("cannot read the frame: ") + SDL_GetError();
  if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
    ok = false;
    if (error) *error = "cannot write " + path + ": " + IMG_GetError();
  }
  SDL_FreeSurface(shot);
  return ok;
}

bool SdlBackend::DrawTransparentPNG(const RenderList& list, Vector2 screenSize, Rect source, int width, int height,
                                    const std::string& path, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (width <= 0 || height <= 0) return fail("the image has no pixels");
  Options o;
  o.width = static_cast<int>(screenSize.x);
  o.height = static_cast<int>(screenSize.y);
  o.offscreen = true;
  std::string why;
  std::unique_ptr<SdlBackend> drawer = Create(o, &why);
  if (!drawer) return fail(why);
  Impl& m = *drawer->impl_;
  m.transparent = true;
  m.Render(list);
  // The part asked for, whole pixels inside the screen.
  const float x0 = std::floor(source.x), y0 = std::floor(source.y);
  const Rect area = Intersect({0, 0, screenSize.x, screenSize.y},
                              {x0, y0, std::ceil(source.xMax()) - x0, std::ceil(source.yMax()) - y0});
  if (area.width <= 0 || area.height <= 0) return fail("the part to write lies off the screen");
  const SDL_Rect from{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                      static_cast<int>(area.height)};
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, from.w, from.h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = part && image;
  if (!ok) why = std::string("cannot make a surface: ") + SDL_GetError();
  if (ok && SDL_RenderReadPixels(m.renderer, &from, SDL_PIXELFORMAT_RGBA32, part->pixels, part->pitch) != 0) {
    ok = false;
    why = std::string("cannot read the picture: ") + SDL_GetError();
  }
  // Copied as it is, alpha included: blending onto the empty image would darken the edges.
  if (ok) SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
  if (ok && SDL_BlitScaled(part, nullptr, image, nullptr) != 0) {
    ok = false;
    why = std::string("cannot scale the picture: ") + SDL_GetError();
  }
  if (ok && IMG_SavePNG(image, path.c_str()) != 0) {
    ok = false;
    why = "cannot write " + path + ": " + IMG_GetError();
  }
  if (part) SDL_FreeSurface(part);
  if (image) SDL_FreeSurface(image);
  return ok || fail(why);
}

Vector2 SdlBackend::outputSize() const { return impl_->size(); }

void SdlBackend::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  impl_->lost = true;
  if (impl_->window) {
    SDL_SetWindowSize(impl_->window, width, height);
    return;
  }
  // Off-screen: a new surface and renderer; the textures belonged to the old renderer.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) {
    if (target) SDL_FreeSurface(target);
    WarnOnce(std::string("render: cannot resize the off-screen surface: ") + SDL_GetError());
    return;
  }
  impl_->DropPictures();
  for (auto& [k, sp] : impl_->sprites) SDL_DestroyTexture(sp.tex);
  for (auto& [k, t] : impl_->texts) SDL_DestroyTexture(t.tex);
  impl_->sprites.clear();
  impl_->texts.clear();
  SDL_DestroyRenderer(impl_->renderer);
  SDL_FreeSurface(impl_->target);
  impl_->renderer = renderer;
  impl_->target = target;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}
SDL_Window* SdlBackend::window() const { return impl_->window; }
SDL_Renderer* SdlBackend::renderer() const { return impl_->renderer; }
size_t SdlBackend::cachedSprites() const { return impl_->sprites.size(); }

}  // namespace engine
