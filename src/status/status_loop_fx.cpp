/*
 * Makes and stops a status's looping visual while keeping no state of its own: the caller takes a
 * name from Template, gives it to Start, holds the returned object in a reference and later hands
 * that reference to End.
 */
#include "status/status_loop_fx.h"

#include "board/fx_loop_controls.h"
#include "engine/core/scene.h"
#include "foundation/characters/character.h"
#include "spells/game_fx_manager.h"
#include "status/base_status_effect.h"

namespace status_loop_fx {

const std::string& Template(const std::string& (GameFXManager::*which)()) {
  // Static because a reference is returned; a local string would be gone before the caller reads
  // it.
  static const std::string none;
  return GameFXManager::Instance ? (GameFXManager::Instance->*which)() : none;
}

engine::GameObject* Start(const std::string& templ, BaseStatusEffect& status) {
  engine::GameObject* own = status.gameObject();
  if (templ.empty() || !own) return nullptr;
  engine::GameObject* fx = engine::Instantiate(templ);
  if (!fx) return nullptr;
  ICharacter* target = status.Target();
  engine::GameObject* at = target ? target->gameObject() : nullptr;
  fx->transform()->SetPosition(at ? at->transform()->position() : engine::Vector3{1, 1, 1});
  fx->transform()->SetRotation(own->transform()->rotation());
  fx->transform()->SetParent(own->transform());
  return fx;
}

void End(engine::Ref<engine::GameObject>& fx) {
  if (engine::GameObject* go = fx.get()) {
    if (auto* loop = go->GetComponent<FXLoopControls>()) loop->EndFX();
    else engine::Destroy(go);
  }
  // Cleared so that a second End on the same reference does nothing.
  fx = nullptr;
}

}  // namespace status_loop_fx
