#pragma once
// Shows or hides a scene part that may be missing: a screen built without one of its parts (a
// template that lacks it, a test's bare object) skips it instead of failing.

#include "engine/core/object.h"

inline void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// The component's object: a graphic, a label, a button.
inline void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
