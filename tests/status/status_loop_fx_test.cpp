// The looping visuals of the stun, the blind and the slow in the small battle: each status puts
// its own loop up on its bearer when it begins and winds it down when it ends.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/fx_loop_controls.h"
#include "effects/appliers_scene_support.h"
#include "engine/core/scene.h"
#include "spells/game_fx_manager.h"
#include "status/crowd_control_status_effects.h"
#include "status/stat_status_effects.h"

namespace status_loop_fx_test {
namespace {

using appliers_test::EffectSceneTest;

class StatusLoopFXTest : public EffectSceneTest {};

struct Case {
  const char* name;
  const char* templ;  // the loop's template under the registry's root
  std::function<BaseStatusEffect*(int target)> add;
};

TEST_F(StatusLoopFXTest, EachStatusShowsItsLoopWhileItLasts) {
  const Case cases[] = {
      {"stun", "Generic FX/FX_Gen_Loop_Stun",
       [](int t) { return BaseStatusEffect::Add<StatusEffect_Stun>(t, t, 1, 1, 0, false); }},
      {"blind", "Generic FX/FX_Gen_Loop_Blind",
       [](int t) { return BaseStatusEffect::Add<StatusEffect_Blind>(t, t, 1, 1, 0, false); }},
      {"slow", "Generic FX/FX_Gen_Loop_Slow",
       [](int t) { return BaseStatusEffect::Add<StatusEffect_Slowed>(t, t, 1, 1, 0, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("Loop ") + c.name;
    engine::Templates::Register(std::string(GameFXManager::ROOT) + c.templ, [name] {
      engine::GameObject* go = engine::GameObject::Create(name);
      go->AddComponent<FXLoopControls>();
      return go;
    });
    HeroVisual* hero = Ally(1);
    ASSERT_NE(c.add(hero->ID()), nullptr);
    Frame();
    engine::Transform* loop = nullptr;
    for (int i = 0; i < hero->transform()->childCount(); ++i)
      if (hero->transform()->GetChild(i)->gameObject()->name.rfind(name, 0) == 0) loop = hero->transform()->GetChild(i);
    ASSERT_NE(loop, nullptr) << "the loop stands on its bearer";
    auto* controls = loop->gameObject()->GetComponent<FXLoopControls>();
    EXPECT_FALSE(controls->Ending());
    BaseStatusEffect::RemoveAllFromObject(hero->ID());
    EXPECT_TRUE(controls->Ending()) << "winds down when the status ends";
  }
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace status_loop_fx_test
