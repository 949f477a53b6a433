#pragma once
// The boot scene "LogoScene": the game's logos fade in and out one after the other, then the rest
// of the start-up comes (the account's sign-in and the start scene). A press anywhere skips the
// rest of the logos once the first one has played.

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Graphic;
}  // namespace engine

class LogoFadeVisual : public engine::Component {
 public:
  static constexpr float SHOW_TIME = 1.5f, FADE_TIME = 0.5f;

  // Makes the boot scene's objects: the game's title logo, its fade and the full-screen press.
  static LogoFadeVisual* Build();

  // The logos in showing order (any drawn graphic: a picture or the title's text).
  std::vector<engine::Ref<engine::Graphic>> _logos;
  float _showTime = SHOW_TIME;
  float _fadeTime = FADE_TIME;
  int _index = 0;

  // Fades the logo at _index in, holds it, fades it out, then goes on.
  void ShowNextLogoCO();
  // The next logo, or the rest of the start-up after the last.
  void Next();
  // Skips the rest of the logos once the first has played; nothing while it still plays.
  void OnClick_Continue();
  bool HandedOver() const { return _handedOver; }

 protected:
  void Start() override;

 private:
  void HandOver();
  bool _handedOver = false;
};
