#pragma once
// The projectiles the card effects shoot, read off the board: the effect registry (GameFXManager)
// with the card and summon projectile templates registered as objects that stand still where they
// are made, so a test can see every projectile an effect started, where it flies and what it
// carries.

#include <string>
#include <vector>

#include "board/fx_shoot.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "foundation/assets/asset_enums.h"
#include "spells/game_fx_manager.h"

namespace test_support {

struct FXCall {
  engine::GameObject* from;
  engine::GameObject* to;
  int amount;
  bool dtDamage;
  bool dtHeal;
  bool dtArmor;
  bool fireball;  // the summon projectile
};

// The projectiles on the board now, oldest first; clear() takes them all off.
class Shots {
 public:
  std::vector<FXCall> Now() const {
    std::vector<FXCall> out;
    for (FXShoot* s : engine::GameObject::FindObjectsOfType<FXShoot>(true))
      out.push_back({s->caster.get(), s->target.get(), s->amount, s->dtDamage, s->dtHeal, s->dtArmor,
                     s->st == StatusType::Summon});
    return out;
  }
  size_t size() const { return Now().size(); }
  bool empty() const { return Now().empty(); }
  FXCall operator[](size_t i) const { return Now().at(i); }
  std::vector<FXCall>::const_iterator begin() {
    _taken = Now();
    return _taken.cbegin();
  }
  std::vector<FXCall>::const_iterator end() const { return _taken.cend(); }
  void clear() {
    for (FXShoot* s : engine::GameObject::FindObjectsOfType<FXShoot>(true)) engine::DestroyImmediate(s->gameObject());
  }

 private:
  std::vector<FXCall> _taken;
};

// The effect registry with the card and summon projectiles, as stand-still objects.
inline void RegisterStandingProjectiles() {
  for (const char* name : {"FX_Generic", "FX_Summon_Attack"})
    engine::Templates::Register(std::string(GameFXManager::ROOT) + "Ability FX/" + name, [] {
      engine::GameObject* go = engine::GameObject::Create("Projectile");
      go->AddComponent<FXShoot>()->TravelStyle = TravelStyleID::Custom;
      return go;
    });
  if (!GameFXManager::Instance) engine::GameObject::Create("GameFX")->AddComponent<GameFXManager>();
}

}  // namespace test_support
