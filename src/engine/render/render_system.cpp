#include "engine/render/render_system.h"

#include <algorithm>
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
  uint64_t submittersChanged = 0;  // counts additions and removals
  int nextId = 1;
  // Two lists in turn: a frame is built in the one the frame before last used (its storage used
  // again), while the last frame's stays whole for the backend and for lastFrame().
  RenderList frames[2];
  int shown = 0;
  // A render phase ran but its frame was not built: the backend only keeps a record for readers,
  // so the frame is built when someone reads it.
  bool due = false;
  std::unique_ptr<RenderBackend> backend;
  Application* attachedTo = nullptr;
  int phaseHook = 0;
  int width = 1280;
  int height = 720;
  float dpi = 96;
  // The part of the screen clear of cut-outs and rounded corners; unset, the whole screen.
  std::optional<Rect> safeArea;
  Color ambient = Color::white();
};

State& S() {
  static State s;
  return s;
}

}  // namespace

DrawCommand& RenderList::Next(DrawCommand::Kind kind, std::string_view owner) {
  if (size_ == commands_.size()) {
    DrawCommand& c = commands_.emplace_back();
    ++size_;
    c.kind = kind;
    c.owner.assign(owner);
    return c;
  }
  DrawCommand& c = commands_[size_++];
  // Only the part of the kind it had last can differ from the defaults: that part goes back to
  // them, keeping its strings' and vectors' storage.
  static const DrawRect kRect;
  static const DrawText kText;
  static const DrawLine kLine;
  switch (c.kind) {
    case DrawCommand::Kind::Rect: c.rect = kRect; break;
    case DrawCommand::Kind::Text: c.text = kText; break;
    case DrawCommand::Kind::Line: c.line = kLine; break;
    case DrawCommand::Kind::PushClip: c.clip = {}; break;
    case DrawCommand::Kind::PopClip: break;
  }
  c.kind = kind;
  c.owner.assign(owner);
  return c;
}

void RenderList::Add(DrawCommand c) {
  if (size_ == commands_.size()) commands_.push_back(std::move(c));
  else commands_[size_] = std::move(c);
  ++size_;
}

void KeptCommands::Keep(std::span<const DrawCommand> from) {
  static uint64_t lastStamp = 0;
  commands.resize(from.size());
  std::copy(from.begin(), from.end(), commands.begin());  // over the storage already here
  stamp = ++lastStamp;
}

RenderList& RenderList::operator=(const RenderList& o) {
  if (this == &o) return *this;
  const auto theirs = o.commands();
  if (commands_.size() < theirs.size()) commands_.resize(theirs.size());
  // Kept spans this list holds at the same place already are not copied again.
  ForEachUnsharedCommand(*this, o, [&](size_t i) { commands_[i] = theirs[i]; });
  for (size_t i = std::min(size_, theirs.size()); i < theirs.size(); ++i) commands_[i] = theirs[i];
  size_ = theirs.size();
  background_ = o.background_;
  runs_ = o.runs_;
  held_.clear();
  return *this;
}

bool RenderList::operator==(const RenderList& o) const {
  if (!(background_ == o.background_) || size_ != o.size_) return false;
  bool same = true;
  const auto a = commands(), b = o.commands();
  ForEachUnsharedCommand(*this, o, [&](size_t i) { same = same && a[i] == b[i]; });
  return same;
}

void RenderList::AddKept(const KeptCommands& kept) {
  const size_t n = kept.commands.size();
  if (n == 0) return;
  auto held = std::lower_bound(held_.begin(), held_.end(), size_, [](const Run& r, size_t at) { return r.begin < at; });
  const bool inPlace = held != held_.end() && held->begin == size_ && held->count == n && held->stamp == kept.stamp;
  if (!inPlace) {
    if (commands_.size() < size_ + n) commands_.resize(size_ + n);
    std::copy(kept.commands.begin(), kept.commands.end(), commands_.begin() + static_cast<std::ptrdiff_t>(size_));
  }
  runs_.push_back({size_, n, kept.stamp});
  size_ += n;
}

void RenderList::KeepSince(size_t from, KeptCommands& kept) {
  from = std::min(from, size_);
  kept.Keep(commands().subspan(from));
  while (!runs_.empty() && runs_.back().begin + runs_.back().count > from) runs_.pop_back();  // inside the new span
  if (size_ > from) runs_.push_back({from, size_ - from, kept.stamp});
}

void RenderList::AddRect(const DrawRect& r, std::string_view owner) { Next(DrawCommand::Kind::Rect, owner).rect = r; }
void RenderList::AddText(const DrawText& t, std::string_view owner) { Next(DrawCommand::Kind::Text, owner).text = t; }
void RenderList::AddLine(const DrawLine& l, std::string_view owner) { Next(DrawCommand::Kind::Line, owner).line = l; }
DrawRect& RenderList::NewRect(std::string_view owner) { return Next(DrawCommand::Kind::Rect, owner).rect; }

void RenderList::PushClip(const Rect& r) { Next(DrawCommand::Kind::PushClip, {}).clip = r; }

void RenderList::PopClip() { Next(DrawCommand::Kind::PopClip, {}); }

void RenderSystem::Attach() {
  State& s = S();
  static const bool resetHookAdded = [] {
    // The application runs reset hooks from ResetStatics and from its destructor (while it is
    // still the instance): drop the submitters of the objects that are gone, and unhook from the
    // render phase so the next application (or this one, after a reset) hooks in exactly once.
    Application::AddResetHook([] {
      State& st = S();
      st.submitters.clear();
      ++st.submittersChanged;
      for (RenderList& f : st.frames) f.Clear();
      st.due = false;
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
  // A run that draws no picture, or a backend that builds its frame only when it is read, has
  // nothing to do in a frame that changes nothing else: the headless clock may pass over it.
  s.phaseHook =
      app->AddPhaseHook(Application::Phase::Render, [] { RenderSystem::RenderFrame(); },
                        {[](const FrameSpan& coming) -> uint64_t {
                           return !Application::drawsFrames() || !backend().drawsEveryFrame() ? coming.frames : 0;
                         },
                         [](const FrameSpan&) { RenderSystem::RenderFrame(); }});
}

int RenderSystem::AddSubmitter(int order, std::function<void(RenderList&)> submit) {
  Attach();
  State& s = S();
  int id = s.nextId++;
  // Kept sorted by order, a new one after those of its order: put in its place, not sorted again.
  auto at = std::upper_bound(s.submitters.begin(), s.submitters.end(), order,
                             [](int o, const Submitter& x) { return o < x.order; });
  s.submitters.insert(at, {id, order, std::move(submit)});
  ++s.submittersChanged;
  return id;
}

void RenderSystem::RemoveSubmitter(int id) {
  auto& v = S().submitters;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const Submitter& x) { return x.id == id; }), v.end());
  ++S().submittersChanged;
}

bool RenderSystem::HasSubmitter(int id) {
  for (auto& x : S().submitters)
    if (x.id == id) return true;
  return false;
}

const RenderList& RenderSystem::lastFrame() {
  EnsureFrame();
  return S().frames[S().shown];
}

namespace {
void BuildFrame();
}

void RenderSystem::RenderFrame() {
  State& s = S();
  RenderBackend& b = backend();
  Vector2 size = b.outputSize();
  if (size.x > 0 && size.y > 0) {
    s.width = static_cast<int>(size.x);
    s.height = static_cast<int>(size.y);
  }
  // A headless simulation reads no picture: nothing is built, nothing drawn.
  if (!Application::drawsFrames()) return;
  if (!b.drawsEveryFrame()) {
    s.due = true;
    return;
  }
  BuildFrame();
}

void RenderSystem::EnsureFrame() {
  State& s = S();
  if (!s.due) return;
  s.due = false;
  BuildFrame();
}

namespace {
void BuildFrame() {
  State& s = S();
  RenderBackend& b = RenderSystem::backend();
  RenderList& frame = s.frames[1 - s.shown];
  frame.Clear();
  // Submitters are kept sorted by (order, id). A submitter may add or remove submitters while it
  // runs (an object enabled while drawing); walking by key rather than by position visits the
  // ones added later in the order this frame and skips the removed ones.
  auto key = [](const Submitter& x) { return std::pair{x.order, x.id}; };
  size_t i = 0;
  while (i < s.submitters.size()) {
    const std::pair<int, int> at = key(s.submitters[i]);
    const uint64_t changed = s.submittersChanged;
    auto fn = s.submitters[i].submit;  // copy: the vector may change under the call
    if (fn) fn(frame);
    if (s.submittersChanged == changed) {
      ++i;
    } else {
      i = static_cast<size_t>(
          std::find_if(s.submitters.begin(), s.submitters.end(), [&](const Submitter& x) { return key(x) > at; }) -
          s.submitters.begin());
    }
  }
  s.shown = 1 - s.shown;
  b.Draw(frame);
}
}  // namespace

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
  ++s.submittersChanged;
  for (RenderList& f : s.frames) f.Clear();
  s.due = false;
  s.ambient = Color::white();
}

Color RenderSystem::ambientLight() { return S().ambient; }
void RenderSystem::SetAmbientLight(const Color& c) { S().ambient = c; }

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }

Rect Screen::safeArea() {
  const State& s = S();
  return s.safeArea ? *s.safeArea : Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSafeArea(std::optional<Rect> area) { S().safeArea = area; }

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
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}
}  // namespace

void HeadlessBackend::Draw(const RenderList& frame) {
  frame_ = &frame;
  size_t n = 0;
  auto keep = [&](const DrawCommand& c, const Rect& clip, const DrawRect* r, const DrawText* t, const DrawLine* l) {
    Drawn& d = n < drawn_.size() ? drawn_[n] : drawn_.emplace_back();
    ++n;
    d.kind = c.kind;
    d.owner.assign(c.owner);
    d.clip = clip;
    d.rect = r;
    d.text = t;
    d.line = l;
  };
  std::vector<Rect>& clips = clips_;
  clips.assign(1, Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
  for (const DrawCommand& c : frame.commands()) {
    switch (c.kind) {
      case DrawCommand::Kind::PushClip: clips.push_back(Intersect(clips.back(), c.clip)); break;
      case DrawCommand::Kind::PopClip:
        if (clips.size() > 1) clips.pop_back();
        break;
      case DrawCommand::Kind::Rect:
        if (c.rect.color.a > 0 && Overlaps(c.rect.rect, clips.back())) keep(c, clips.back(), &c.rect, nullptr, nullptr);
        break;
      case DrawCommand::Kind::Text:
        if (!c.text.text.empty() && Overlaps(c.text.rect, clips.back()))
          keep(c, clips.back(), nullptr, &c.text, nullptr);
        break;
      case DrawCommand::Kind::Line: {
        float w = 0;
        for (float x : c.line.widths) w = std::max(w, x);
        if (c.line.points.size() >= 2 && Overlaps(Bounds(c.line.points, std::max(w / 2, 0.5f)), clips.back()))
          keep(c, clips.back(), nullptr, nullptr, &c.line);
        break;
      }
    }
  }
  drawn_.resize(n);
}

const RenderList& HeadlessBackend::frame() const {
  RenderSystem::EnsureFrame();
  return frame_ ? *frame_ : empty_;
}

const std::vector<HeadlessBackend::Drawn>& HeadlessBackend::drawn() const {
  RenderSystem::EnsureFrame();
  return drawn_;
}

std::vector<const DrawRect*> HeadlessBackend::rects() const {
  RenderSystem::EnsureFrame();
  std::vector<const DrawRect*> out;
  for (auto& d : drawn_)
    if (d.rect) out.push_back(d.rect);
  return out;
}
std::vector<const DrawText*> HeadlessBackend::texts() const {
  RenderSystem::EnsureFrame();
  std::vector<const DrawText*> out;
  for (auto& d : drawn_)
    if (d.text) out.push_back(d.text);
  return out;
}
std::vector<const DrawLine*> HeadlessBackend::lines() const {
  RenderSystem::EnsureFrame();
  std::vector<const DrawLine*> out;
  for (auto& d : drawn_)
    if (d.line) out.push_back(d.line);
  return out;
}

}  // namespace engine
