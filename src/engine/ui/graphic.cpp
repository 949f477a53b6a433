#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/render/render_system.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Rect ScreenRectOf(const UiDrawContext& ctx, float* rotationDeg, bool* mirrored) {
  const Vector2* c = ctx.corners;
  float width = Vector2::Distance(c[1], c[2]);
  float height = Vector2::Distance(c[0], c[1]);
  Vector2 centre = (c[0] + c[1] + c[2] + c[3]) / 4.0f;
  // The top edge (upper-left to upper-right) and the left edge (upper-left down to lower-left);
  // with y down on screen they turn clockwise for an element drawn as it is, anticlockwise for a
  // mirrored one (a negative scale along x).
  Vector2 top = c[2] - c[1], left = c[0] - c[1];
  bool mirror = top.x * left.y - top.y * left.x < 0;
  if (mirrored) *mirrored = mirror;
  if (rotationDeg) {
    Vector2 xAxis = mirror ? -top : top;
    // Counter-clockwise as seen on screen is positive; screen y points down.
    float deg = -std::atan2(xAxis.y, xAxis.x) * Mathf::Rad2Deg;
    if (std::fabs(deg) < 1e-3f) deg = 0;
    *rotationDeg = deg;
  }
  return {centre.x - width / 2, centre.y - height / 2, width, height};
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::FinalColor(float groupAlpha) const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
}

// ---------------------------------------------------------------------------------------------
// Image

void Image::SetFillAmount(float v) { Set(fillAmount_, Mathf::Clamp01(v)); }

namespace {
// Width and height from a PNG header (IHDR comes first, big-endian).
Vector2 PngSize(const std::vector<unsigned char>& b) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 24) return {};
  for (int i = 0; i < 8; ++i)
    if (b[i] != sig[i]) return {};
  auto be = [&](size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
  };
  return {static_cast<float>(be(16)), static_cast<float>(be(20))};
}
}  // namespace

Vector2 Image::spriteSize() const {
  if (sprite_.empty()) return {};
  if (sizeOf_ != sprite_) {
    sizeOf_ = sprite_;
    size_ = {};
    std::string path = sprite_;
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) path += ".png";
    // Only the header is read; a picture that is not there (or that its path may not reach)
    // simply has no size.
    Application* app = Application::Instance();
    if (!app) return size_;
    std::string reason;
    const std::optional<std::string> file = app->resources().fileOnDisk(path, &reason);
    if (!file) return size_;
    std::ifstream in(*file, std::ios::binary);
    std::vector<unsigned char> head(24);
    if (in && in.read(reinterpret_cast<char*>(head.data()), 24)) size_ = PngSize(head);
  }
  return size_;
}

void Image::SetNativeSize() {
  Vector2 s = spriteSize();
  if (s.x <= 0 || s.y <= 0) return;
  if (auto* rt = rectTransform()) {
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(s);
  }
}

float Image::preferredWidth() const { return type_ == Type::Sliced ? 0 : spriteSize().x; }
float Image::preferredHeight() const { return type_ == Type::Sliced ? 0 : spriteSize().y; }

void Image::Draw(RenderList& list, const UiDrawContext& ctx) {
  Color c = FinalColor(ctx.alpha);
  if (c.a <= 0) return;
  if (type_ == Type::Filled && fillAmount_ <= 0) return;
  DrawRect& d = list.NewRect(gameObject()->name);  // filled in place: no copies of the strings
  d.rect = ScreenRectOf(ctx, &d.rotationDeg, &d.flipX);
  d.color = c;
  d.sprite = sprite_;
  if (preserveAspect_ && (type_ == Type::Simple || type_ == Type::Filled)) {
    Vector2 s = spriteSize();
    if (s.x > 0 && s.y > 0 && d.rect.width > 0 && d.rect.height > 0) {
      float aspect = s.x / s.y;
      Rect r = d.rect;
      if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        d.rect = {r.x + (r.width - w) / 2, r.y, w, r.height};
      } else {
        float h = r.width / aspect;
        d.rect = {r.x, r.y + (r.height - h) / 2, r.width, h};
      }
    }
  }
  d.sliced = type_ == Type::Sliced;
  d.border = spriteBorder_ * ctx.pixelScale;
  if (type_ == Type::Filled) {
    d.fill = fillMethod_;
    d.fillAmount = fillAmount_;
    d.fillClockwise = fillClockwise_;
    d.fillOrigin = fillOrigin_;
  }
}

// ---------------------------------------------------------------------------------------------
// Text

Text::Text() { color_ = {0.196f, 0.196f, 0.196f, 1}; }

DrawText Text::MakeDrawText(const Rect& screenRect, float pixelScale, float groupAlpha) const {
  DrawText t;
  t.rect = screenRect;
  t.text = text_;
  t.font = font_;
  t.size = fontSize_ * pixelScale;
  t.color = FinalColor(groupAlpha);
  t.align = alignment_;
  t.overflow = overflow_;
  t.richText = supportRichText_;
  t.rightToLeft = rightToLeft_;
  return t;
}

Vector2 Text::Preferred(float maxWidth) const {
  // Layout asks for the same sizes several times a frame; shaping is the costly part, so the
  // last answer for each of the two queries is kept while nothing that shapes has changed.
  PreferredCache& c = maxWidth > 0 ? wrappedCache_ : unwrappedCache_;
  if (c.valid && c.text == text_ && c.font == font_ && c.size == fontSize_ && c.width == maxWidth &&
      c.rich == supportRichText_ && c.overflow == overflow_)
    return c.value;
  Vector2 value = text::PreferredSize(MakeDrawText({}, 1, 1), maxWidth);
  c = {true, text_, font_, fontSize_, maxWidth, supportRichText_, overflow_, value};
  return c.value;
}

float Text::preferredWidth() const {
  if (text_.empty()) return 0;
  return Preferred(0).x;
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0;
  auto* rt = rectTransform();
  float width = rt ? rt->rect().width : 0;
  bool wraps = overflow_ == TextOverflow::Wrap;
  return Preferred(wraps && width > 0 ? width : 0).y;
}

std::string Text::GetLinkAt(const Vector2& screenPoint) const {
  auto* rt = rectTransform();
  Canvas* c = canvas();
  if (!rt || !c) return "";
  Canvas* root = c->rootCanvas();
  auto w = rt->GetWorldCorners();
  const float h = static_cast<float>(Screen::height());
  UiDrawContext ctx;
  for (int i = 0; i < 4; ++i) {
    Vector2 s = CanvasSystem::ToScreen(root, w[i]);
    ctx.corners[i] = {s.x, h - s.y};
  }
  Rect r = rt->rect();
  float scale = r.height > 0 ? Vector2::Distance(ctx.corners[0], ctx.corners[1]) / r.height : 1;
  return text::LinkAt(MakeDrawText(ScreenRectOf(ctx), scale, 1), {screenPoint.x, h - screenPoint.y});
}

Text::GeometryKey Text::CurrentGeometryKey() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  return {text_, font_, fontSize_, r.width, r.height};
}

bool Text::havePropertiesChanged() const { return propertiesChanged_ || !(CurrentGeometryKey() == generatedFor_); }

std::vector<CharacterGeometry> Text::GenerateCharacterGeometry() {
  generatedFor_ = CurrentGeometryKey();
  propertiesChanged_ = false;
  RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  std::vector<CharacterGeometry> out;
  if (text_.empty()) return out;
  // Laid out in the label's own units (one unit a pixel), then turned y up about the rectangle.
  for (const text::LaidOutCharacter& c : text::LayoutCharacters(MakeDrawText({0, 0, r.width, r.height}, 1, 1))) {
    CharacterGeometry g;
    g.visible = c.visible;
    const float x0 = r.x + c.box.x, x1 = x0 + c.box.width;
    const float top = r.y + r.height - c.box.y, bottom = top - c.box.height;
    g.corners = {Vector2{x0, bottom}, Vector2{x0, top}, Vector2{x1, top}, Vector2{x1, bottom}};
    g.baseline = r.y + r.height - c.baseline;
    out.push_back(g);
  }
  return out;
}

void Text::UploadCharacterGeometry(std::vector<CharacterGeometry> geometry) {
  // The quads are drawn onto as they are: the same quads again change nothing drawn.
  auto same = [](const CharacterGeometry& x, const CharacterGeometry& y) {
    return x.visible == y.visible && x.baseline == y.baseline &&
           std::equal(x.corners.begin(), x.corners.end(), y.corners.begin(),
                      [](const Vector2& p, const Vector2& q) { return Identical(p, q); });
  };
  const bool changed = !std::equal(geometry.begin(), geometry.end(), uploaded_.begin(), uploaded_.end(), same);
  uploaded_ = std::move(geometry);
  uploadedFor_ = CurrentGeometryKey();
  if (changed) NoteDrawnChange();
}

void Text::Draw(RenderList& list, const UiDrawContext& ctx) {
  if (text_.empty()) return;
  DrawText t = MakeDrawText(ScreenRectOf(ctx), ctx.pixelScale, ctx.alpha);
  if (t.color.a <= 0) return;
  if (!uploaded_.empty() && uploadedFor_ == CurrentGeometryKey())
    if (RectTransform* rt = rectTransform()) {
      // From the label's units to the screen through its drawn corners.
      const Rect r = rt->rect();
      const Vector2* c = ctx.corners;
      auto toScreen = [&](const Vector2& p) {
        const float u = r.width != 0 ? (p.x - r.x) / r.width : 0, v = r.height != 0 ? (p.y - r.y) / r.height : 0;
        return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
      };
      for (const CharacterGeometry& g : uploaded_)
        if (g.visible)
          t.characterQuads.push_back(
              {toScreen(g.corners[0]), toScreen(g.corners[1]), toScreen(g.corners[2]), toScreen(g.corners[3])});
    }
  list.AddText(t, gameObject()->name);
}

}  // namespace engine
