#include "engine/world/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

void Animator::AddState(const State& s) {
  ++changes_;
  for (State& x : states_)
    if (x.name == s.name) {
      x = s;
      return;
    }
  states_.push_back(s);
  if (default_.empty()) default_ = s.name;
  World::HoldUpdates(this, false);
}

void Animator::AddTransition(const Transition& t) {
  ++changes_;
  transitions_.push_back(t);
}
void Animator::SetDefaultState(const std::string& name) {
  default_ = name;
  World::HoldUpdates(this, false);
}
bool Animator::HasState(const std::string& name) const { return Find(name) != nullptr; }

const Animator::State* Animator::Find(const std::string& name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

namespace {
// The place of the state named name (past the end: none). Out of line: a frame's animators ask
// for their current state every step and find it again only after a change, so the question
// they ask every step is the short one, made without this search's setting up.
[[gnu::noinline]] size_t PlaceOf(const std::vector<Animator::State>& states, const std::string& name) {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return i;
  return states.size();
}
}  // namespace

const Animator::State* Animator::CurrentState() {
  if (stateAt_ != changes_) [[unlikely]] {
    stateAt_ = changes_;
    stateIndex_ = PlaceOf(states_, current_);
  }
  return stateIndex_ < states_.size() ? &states_[stateIndex_] : nullptr;
}

void Animator::SetTrigger(const std::string& name) {
  ++changes_;
  triggers_[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
  ++changes_;
  triggers_.erase(name);
}
bool Animator::GetTrigger(const std::string& name) const { return triggers_.count(name) > 0; }
void Animator::SetBool(const std::string& name, bool v) {
  ++changes_;
  bools_[name] = v;
}
bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}
void Animator::SetInteger(const std::string& name, int v) {
  ++changes_;
  ints_[name] = v;
}
int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}
void Animator::SetFloat(const std::string& name, float v) { floats_[name] = v; }
float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!Find(state)) {
    Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) + "': no state named '" +
                      state + "'");
    return;
  }
  Enter(state, normalizedTime);
}

void Animator::Rebind() {
  ++changes_;
  triggers_.clear();
  bools_.clear();
  ints_.clear();
  floats_.clear();
  current_.clear();
  if (!default_.empty()) Enter(default_, 0);
}

void Animator::Enter(const std::string& name, float normalizedTime) {
  ++changes_;
  const State* s = Find(name);
  current_ = name;
  time_ = s ? std::max(0.0f, normalizedTime) * s->duration : 0;
  finished_ = false;
  World::HoldUpdates(this, false);
}

float Animator::normalizedTime() const {
  const State* s = Find(current_);
  if (!s) return 0;
  if (s->duration <= 0) return 1;
  return time_ / s->duration;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  info.name = current_;
  info.normalizedTime = normalizedTime();
  if (const State* s = Find(current_)) {
    info.length = s->duration;
    info.loop = s->loop;
  }
  return info;
}

int Animator::AddStateFinishedListener(std::function<void(const std::string&)> fn) {
  finishedListeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void Animator::RemoveStateFinishedListener(int id) {
  auto& v = finishedListeners_;
  v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}

bool Animator::TryTransitions(bool atEnd) {
  for (const Transition& t : transitions_) {
    if (!t.from.empty() && t.from != current_) continue;
    if (t.from.empty() && t.to == current_) continue;  // an any-state transition does not restart its own target
    if (t.atEnd && !atEnd) continue;
    if (!t.trigger.empty() && !GetTrigger(t.trigger)) continue;
    if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) continue;
    if (!t.intName.empty() && GetInteger(t.intName) != t.intValue) continue;
    if (!Find(t.to)) continue;
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    Enter(t.to, 0);  // counts as a change
    return true;
  }
  return false;
}

void Animator::Advance(float dt) {
  if (current_.empty()) {
    if (default_.empty()) return;
    Enter(default_, 0);
  }
  // Parameter transitions first: a trigger set this frame takes effect this frame. They answer
  // as they did while nothing they read has changed.
  if (noTransitionAt_ != changes_ && !TryTransitions(false)) noTransitionAt_ = changes_;
  const State* s = CurrentState();
  if (!s) return;
  time_ += dt * speed;
  if (!s->loop && !finished_ && time_ >= s->duration) {
    finished_ = true;
    std::string name = current_;
    // copy: a listener may add or remove listeners
    auto listeners = finishedListeners_;
    for (auto& [id, fn] : listeners)
      if (fn) fn(name);
    if (current_ != name || !finished_) return;  // a listener played a state itself
    s = CurrentState();                          // a listener may have added states
    if (!s) return;
  }
  if ((finished_ || (s->loop && time_ >= s->duration)) && noEndTransitionAt_ != changes_ && !TryTransitions(true))
    noEndTransitionAt_ = changes_;
}

uint64_t Animator::QuietFrames(const FrameSpan& coming) const {
  // No state yet: the next frame enters the default one, or holds the animator back.
  if (current_.empty()) return 0;
  // Parameter transitions to look for again.
  if (noTransitionAt_ != changes_) return 0;
  const State* s = Find(current_);
  if (!s) return coming.frames;
  // At its end with the end's transitions looked for already: nothing but its time moves.
  const bool atEndNow = finished_ || (s->loop && time_ >= s->duration);
  if (atEndNow && noEndTransitionAt_ == changes_) return coming.frames;
  // A looping state whose end's transitions are looked for already never comes to anything.
  if (s->loop && noEndTransitionAt_ == changes_) return coming.frames;
  const float dt = useUnscaledTime ? coming.unscaledDeltaTime : coming.deltaTime;
  if (!(dt * speed > 0)) return atEndNow ? 0 : coming.frames;
  // Counted as Advance counts it, a frame at a time in float.
  float t = time_;
  for (uint64_t j = 1; j <= coming.frames; ++j) {
    t += dt * speed;
    const bool ends = !s->loop && !finished_ && t >= s->duration;
    const bool atEnd = finished_ || (s->loop && t >= s->duration);
    if (ends || (atEnd && noEndTransitionAt_ != changes_)) return j - 1;
  }
  return coming.frames;
}

void Animator::PassFrames(const FrameSpan& passed) {
  if (current_.empty() || !Find(current_)) return;
  const float dt = useUnscaledTime ? passed.unscaledDeltaTime : passed.deltaTime;
  for (uint64_t j = 0; j < passed.frames; ++j) time_ += dt * speed;
}

void Animator::Update() {
  // With no state to play (none added, none entered) a step does nothing until one comes, which
  // puts it back in the walk: a portrait's animator waits like this for a whole battle.
  if (current_.empty() && default_.empty()) {
    World::HoldUpdates(this, true);
    return;
  }
  Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
