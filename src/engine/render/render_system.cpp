#include "engine/render/render_system.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/core/application.h"
#include "engine/render/render_backend.h"

namespace engine {

namespace {

struct Submitter {
  int id;
  int order;
  std::function<void(RenderList&)> submit;
};

struct State {
  std::vector<Submitter> submitters;
  int nextId = 1;
  RenderList frame;
  std::unique_ptr<RenderBackend> backend;
  Application* attachedTo = nullptr;
  int phaseHook = 0;
  int width = 1280;
  int height = 720;
  float dpi = 96;
  Color ambient = Color::white();
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void RenderList::AddRect(const DrawRect& r, std::string owner) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Rect;
  c.rect = r;
  c.owner = std::move(owner);
  commands_.push_back(std::move(c));
}

void RenderList::AddText(const DrawText& t, std::string owner) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.text = t;
  c.owner = std::move(owner);
  commands_.push_back(std::move(c));
}

void RenderList::AddLine(const DrawLine& l, std::string owner) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Line;
  c.line = l;
  c.owner = std::move(owner);
  commands_.push_back(std::move(c));
}

void RenderList::PushClip(const Rect& r) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::PushClip;
  c.clip = r;
  commands_.push_back(std::move(c));
}

void RenderList::PopClip() {
  DrawCommand c;
  c.kind = DrawCommand::Kind::PopClip;
  commands_.push_back(std::move(c));
}

void RenderSystem::Attach() {
  State& s = S();
  static const bool resetHookAdded = [] {
    // The application runs reset hooks from ResetStatics and from its destructor (while it is
    // still the instance): drop the submitters of the objects that are gone, and unhook from the
    // render phase so the next application (or this one, after a reset) hooks in exactly once.
    Application::AddResetHook([] {
      State& st = S();
      st.submitters.clear();
      st.frame.Clear();
      st.ambient = Color::white();
      if (st.attachedTo && Application::Instance() == st.attachedTo) st.attachedTo->RemovePhaseHook(st.phaseHook);
      st.attachedTo = nullptr;
      st.phaseHook = 0;
    });
    return true;
  }();
  (void)resetHookAdded;
  Application* app = Application::Instance();
  if (!app || app == s.attachedTo) return;
  s.attachedTo = app;
  s.phaseHook = app->AddPhaseHook(Application::Phase::Render, [] { RenderSystem::RenderFrame(); });
}

int RenderSystem::AddSubmitter(int order, std::function<void(RenderList&)> submit) {
  Attach();
  State& s = S();
  int id = s.nextId++;
  s.submitters.push_back({id, order, std::move(submit)});
  std::stable_sort(s.submitters.begin(), s.submitters.end(),
                   [](const Submitter& a, const Submitter& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::RemoveSubmitter(int id) {
  auto& v = S().submitters;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const Submitter& x) { return x.id == id; }), v.end());
}

bool RenderSystem::HasSubmitter(int id) {
  for (auto& x : S().submitters)
    if (x.id == id) return true;
  return false;
}

const RenderList& RenderSystem::lastFrame() { return S().frame; }

void RenderSystem::RenderFrame() {
  State& s = S();
  RenderBackend& b = backend();
  Vector2 size = b.outputSize();
  if (size.x > 0 && size.y > 0) {
    s.width = static_cast<int>(size.x);
    s.height = static_cast<int>(size.y);
  }
  s.frame.Clear();
  // Submitters are kept sorted by (order, id). A submitter may add or remove submitters while it
  // runs (an object enabled while drawing); walking by key rather than by position visits the
  // ones added later in the order this frame and skips the removed ones.
  auto key = [](const Submitter& x) { return std::pair{x.order, x.id}; };
  std::pair<int, int> last{std::numeric_limits<int>::min(), 0};
  bool first = true;
  for (;;) {
    auto it = std::find_if(s.submitters.begin(), s.submitters.end(),
                           [&](const Submitter& x) { return first || key(x) > last; });
    if (it == s.submitters.end()) break;
    first = false;
    last = key(*it);
    auto fn = it->submit;  // copy: the vector may change under the call
    if (fn) fn(s.frame);
  }
  b.Draw(s.frame);
}

RenderBackend& RenderSystem::backend() {
  State& s = S();
  if (!s.backend) s.backend = std::make_unique<HeadlessBackend>(s.width, s.height);
  return *s.backend;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> b) {
  State& s = S();
  s.backend = std::move(b);
  if (s.backend) {
    Vector2 size = s.backend->outputSize();
    if (size.x > 0 && size.y > 0) {
      s.width = static_cast<int>(size.x);
      s.height = static_cast<int>(size.y);
    }
  }
}

void RenderSystem::Reset() {
  State& s = S();
  s.submitters.clear();
  s.frame.Clear();
  s.ambient = Color::white();
}

Color RenderSystem::ambientLight() { return S().ambient; }
void RenderSystem::SetAmbientLight(const Color& c) { S().ambient = c; }

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }

void Screen::SetResolution(int width, int height) {
  State& s = S();
  if (width <= 0 || height <= 0) return;
  s.width = width;
  s.height = height;
  if (s.backend) s.backend->Resize(width, height);
}

// ---- headless ----

bool RenderBackend::Screenshot(const std::string& path, std::string* error) {
  if (error) *error = "this backend has no pixels to save";
  return false;
}

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
bool Overlaps(const Rect& a, const Rect& clip) {
  Rect i = Intersect(a, clip);
  return i.width > 0 && i.height > 0;
}
Rect Bounds(const std::vector<Vector2>& pts, float pad) {
  if (pts.empty()) return {};
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
  }
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}
}  // namespace

void HeadlessBackend::Draw(const RenderList& frame) {
  frame_ = frame;
  drawn_.clear();
  std::vector<Rect> clips{Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_))};
  for (const DrawCommand& c : frame_.commands()) {
    switch (c.kind) {
      case DrawCommand::Kind::PushClip: clips.push_back(Intersect(clips.back(), c.clip)); break;
      case DrawCommand::Kind::PopClip:
        if (clips.size() > 1) clips.pop_back();
        break;
      case DrawCommand::Kind::Rect:
        if (c.rect.color.a > 0 && Overlaps(c.rect.rect, clips.back()))
          drawn_.push_back({c.kind, c.owner, clips.back(), &c.rect, nullptr, nullptr});
        break;
      case DrawCommand::Kind::Text:
        if (!c.text.text.empty() && Overlaps(c.text.rect, clips.back()))
          drawn_.push_back({c.kind, c.owner, clips.back(), nullptr, &c.text, nullptr});
        break;
      case DrawCommand::Kind::Line: {
        float w = 0;
        for (float x : c.line.widths) w = std::max(w, x);
        if (c.line.points.size() >= 2 && Overlaps(Bounds(c.line.points, std::max(w / 2, 0.5f)), clips.back()))
          drawn_.push_back({c.kind, c.owner, clips.back(), nullptr, nullptr, &c.line});
        break;
      }
    }
  }
}

std::vector<const DrawRect*> HeadlessBackend::rects() const {
  std::vector<const DrawRect*> out;
  for (auto& d : drawn_) if (d.rect) out.push_back(d.rect);
  return out;
}
std::vector<const DrawText*> HeadlessBackend::texts() const {
  std::vector<const DrawText*> out;
  for (auto& d : drawn_) if (d.text) out.push_back(d.text);
  return out;
}
std::vector<const DrawLine*> HeadlessBackend::lines() const {
  std::vector<const DrawLine*> out;
  for (auto& d : drawn_) if (d.line) out.push_back(d.line);
  return out;
}

}  // namespace engine
