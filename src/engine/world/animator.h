#pragma once
// Simple timed states driven by named parameters. States (name, duration, loop) and transitions
// (from a state or any state, on a trigger, a bool, an int, or when the state has run its time)
// are set up in code. A trigger stays set until a transition uses it. A state that does not loop
// sends the state-finished notice once when its time is up, then follows a transition that waits
// for the end, if any.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// What GetCurrentAnimatorStateInfo answers: the state playing and how far it is.
struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;
  float length = 0;  // seconds
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
 public:
  struct State {
    std::string name;
    float duration = 1;  // seconds at speed 1
    bool loop = false;
  };
  struct Transition {
    std::string from;  // "" from any state (but not from the target itself)
    std::string to;
    std::string trigger;     // "" no trigger needed
    std::string boolName{};  // "" no bool condition
    bool boolValue = true;
    std::string intName{};  // "" no int condition
    int intValue = 0;
    bool atEnd = false;  // only once the current state has run its time
  };

  void AddState(const State& s);
  void AddTransition(const Transition& t);
  // The state entered on the first update (and by Rebind); the first state added by default.
  void SetDefaultState(const std::string& name);
  bool HasState(const std::string& name) const;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetTrigger(const std::string& name) const;
  void SetBool(const std::string& name, bool v);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int v);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name) const;

  // Enters a state at once (normalizedTime 0..1 into it). An unknown name is logged and ignored.
  void Play(const std::string& state, float normalizedTime = 0);
  // Back to the default state with every parameter cleared.
  void Rebind();

  std::string GetCurrentStateName() const { return current_; }
  bool IsName(const std::string& name) const { return current_ == name; }
  // Time in the state over its duration: 0 on entry, 1 at the end, above 1 for a looping state
  // that went round (its fractional part is the position in the loop).
  float normalizedTime() const;
  // One layer only: the argument is there for callers written against layered animators.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

  float speed = 1;
  bool useUnscaledTime = false;

  // Called with the state's name when a non-looping state has run its time.
  int AddStateFinishedListener(std::function<void(const std::string&)> fn);
  void RemoveStateFinishedListener(int id);

  // Advances by dt seconds (Update does this with the frame's delta time).
  void Advance(float dt);

 protected:
  void Update() override;
  // The frames before the current state ends (or, at its end, before a transition may be looked
  // for) only add to its time.
  uint64_t QuietFrames(const FrameSpan& coming) const override;
  void PassFrames(const FrameSpan& passed) override;

 private:
  const State* Find(const std::string& name) const;
  // The current state, found again only after a change.
  const State* CurrentState();
  void Enter(const std::string& name, float normalizedTime);
  bool TryTransitions(bool atEnd);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::string default_;
  std::string current_;
  float time_ = 0;
  bool finished_ = false;
  std::map<std::string, bool> triggers_, bools_;
  std::map<std::string, int> ints_;
  std::map<std::string, float> floats_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> finishedListeners_;
  int nextListener_ = 1;
  // Counts the changes of what the transitions read (states, transitions, parameters, the
  // current state): a frame's parameter transitions are looked for again only after one.
  uint64_t changes_ = 1;
  uint64_t noTransitionAt_ = 0;     // the count at which the parameter transitions found none
  uint64_t noEndTransitionAt_ = 0;  // the same for the transitions at a state's end
  uint64_t stateAt_ = 0;            // the count at which stateIndex_ was found
  size_t stateIndex_ = 0;           // the current state's place in states_ (past the end: none)
};

}  // namespace engine
