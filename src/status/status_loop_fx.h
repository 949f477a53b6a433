#pragma once
// The looping visual a status keeps on its bearer while it lives (the stun's stars, the blind's
// veil, the slow's chill): made from a template of the shared effect registry at the bearer,
// parented to the status's object, and stopped when the status ends, faded out by its loop
// controls when it has them, else removed.

#include <string>

#include "engine/core/object.h"

class BaseStatusEffect;
class GameFXManager;

namespace status_loop_fx {

// The registry's template of that kind; empty without a registry.
const std::string& Template(const std::string& (GameFXManager::*which)());
// The visual, at the bearer (at (1, 1, 1) for a bearer without an object), turned as the
// status's object and parented to it; null without a template.
engine::GameObject* Start(const std::string& templ, BaseStatusEffect& status);
void End(engine::Ref<engine::GameObject>& fx);

}  // namespace status_loop_fx
