#pragma once
// A battle component that sets itself up, subscribing its handlers, when it is first updated
// rather than when it is made: by then the scene around it (the battle manager, the sides, the
// run manager) is in place. The set-up runs once.

#include "engine/core/object.h"

class FirstUpdateComponent : public engine::Component {
 protected:
  void Update() override {
    if (_started) return;
    _started = true;
    FirstUpdate();
  }
  virtual void FirstUpdate() = 0;
  // Set up, its Update has nothing left to do.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override { return _started ? coming.frames : 0; }

 private:
  bool _started = false;
};
