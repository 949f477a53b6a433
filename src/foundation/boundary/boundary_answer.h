#pragma once
// A settable answer at one of the game's boundaries: a question a lower layer asks of a higher
// one (the foundation asking the battle, the battle asking the run), or of a part of the game
// not built yet. Inside a layer, classes call each other directly; only a boundary answer may be
// left unset, and then the asker takes its documented fallback.
//
// Each answer is named ("MenuBar.UpdateGold") and listed, from its first use, in one table of
// every boundary answer. The table is what makes the rule checkable: the application's reset
// hooks clear every answer in it, so a test starts from a world where nothing is installed, and
// the wiring test lists the answers a real battle leaves unset.
//
// Main thread only, like the rest of the game.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace boundary {

struct AnswerEntry {
  const char* name;
  std::function<bool()> isSet;
  std::function<void()> clear;
};

// Adds an answer to the table; answers are never taken out (they are static).
void Register(AnswerEntry entry);
// Every answer registered so far, in the order of registration.
const std::vector<AnswerEntry>& All();
// The names of the registered answers that are unset now.
std::vector<std::string> Unset();
// Clears every registered answer (the application's reset hook calls it).
void ClearAll();
// Clears the answers of one group: those named "<group>.<answer>".
void ClearGroup(std::string_view group);

}  // namespace boundary

template <class Signature>
class BoundaryAnswer;

template <class R, class... A>
class BoundaryAnswer<R(A...)> {
 public:
  using Function = std::function<R(A...)>;

  explicit BoundaryAnswer(const char* name) : _name(name) {
    boundary::Register({name, [this] { return static_cast<bool>(_answer); }, [this] { _answer = nullptr; }});
  }
  BoundaryAnswer(const BoundaryAnswer&) = delete;
  BoundaryAnswer& operator=(const BoundaryAnswer&) = delete;

  BoundaryAnswer& operator=(Function answer) {
    _answer = std::move(answer);
    return *this;
  }
  BoundaryAnswer& operator=(std::nullptr_t) {
    _answer = nullptr;
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(_answer); }
  template <class... P>
  R operator()(P&&... args) const {
    return _answer(std::forward<P>(args)...);
  }
  const Function& function() const { return _answer; }
  const char* name() const { return _name; }

 private:
  const char* _name;
  Function _answer;
};
