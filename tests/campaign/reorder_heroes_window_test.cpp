// The window that lets the player place the heroes before a battle, in the shipped first battle
// built through the game's own path with the option on: the battle waits for its start button,
// a hero dragged onto its neighbour meanwhile swaps lanes for nothing, its deck panel on the battle
// bar going with it, and the start keeps the lanes chosen for the next wave.

#include "ui/battle/reorder_heroes_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/game_manager.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/world_map_support.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/map/menu_bar.h"
#include "ui/widgets/hero_panels.h"

namespace reorder_heroes_window_test {
namespace {

using engine::Vector3;

class ReorderHeroesWindowTest : public world_map_support::WithShotDisplay<first_battle_support::FirstBattleFixture> {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  // The player's option, on the profile as the settings screen sets it.
  static void PlaceHeroes(bool on) {
    Settings::SetSetHeroPositions(on);
    if (Profile* profile = Profile::Current()) profile->SetHeroPositions = on;
  }
  UIReorderHeroesWindow* Window() const {
    engine::GameObject* go = run() ? run()->ReorderHeroesWindow : nullptr;
    return go ? go->GetComponent<UIReorderHeroesWindow>() : nullptr;
  }
  bool WindowShown() const { return Window() && Window()->Shown(); }
  template <class Done>
  bool Until(Done done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }

  // The heroes named by the bar's deck panels read left to right, and the heroes of the lanes read
  // the same way.
  std::vector<HeroVisual*> PanelsInOrder() const {
    std::vector<std::pair<float, HeroVisual*>> at;
    UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
    for (int i = 0; bar && i < 3; ++i)
      if (UIGauntletHeroMini* mini = bar->HeroMini(i); mini && mini->gameObject()->activeInHierarchy())
        at.push_back({CentreOf(*engine::RectTransform::Of(mini->gameObject())).x, mini->Hero()});
    return InOrder(at);
  }
  std::vector<HeroVisual*> LanesInOrder() const {
    std::vector<std::pair<float, HeroVisual*>> at;
    for (HeroVisual* hero : scene.local.hero)
      if (hero && hero->gameObject()->activeInHierarchy())
        at.push_back({hero->boardSlot()->transform()->position().x, hero});
    return InOrder(at);
  }
  static std::vector<HeroVisual*> InOrder(std::vector<std::pair<float, HeroVisual*>> at) {
    std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<HeroVisual*> heroes;
    for (const auto& [x, hero] : at) heroes.push_back(hero);
    return heroes;
  }

  // Presses on the hero, slides onto the other hero's place and lets go there, as a player does.
  void DragOnto(HeroVisual* hero, HeroVisual* other) {
    const Vector3 from = hero->transform()->position(), to = other->transform()->position();
    engine::ScriptedInput::Move(ScreenOf(from));
    Frame();
    engine::ScriptedInput::Press(ScreenOf(from));
    Frame();
    for (int i = 1; i <= 4; ++i) {
      engine::ScriptedInput::Move(ScreenOf(from + (to - from) * (static_cast<float>(i) / 4.0f)));
      Frame();
    }
    engine::ScriptedInput::Release(ScreenOf(to));
    Frames(2);
    engine::ScriptedInput::Move(ScreenOf(to + Vector3(0, 6.0f, 0)));
    Frames(30);
  }
};

TEST_F(ReorderHeroesWindowTest, TheBattleWaitsForStartAndTheLanesChosenMeanwhileAreFreeAndKept) {
  PlaceHeroes(true);
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.gauntlet);
  ASSERT_TRUE(Window()) << "the run scene has no placement window";
  EXPECT_FALSE(WindowShown()) << "hidden until the battle's pre-game asks for it";
  ASSERT_TRUE(Until([this] { return WindowShown(); }, 60 * 10));
  EXPECT_TRUE(run()->ReorderingHeroes);

  // Nothing starts while the window is up.
  Frames(60 * 5);
  EXPECT_TRUE(WindowShown());
  EXPECT_TRUE(scene.manager->IsPreGame);
  EXPECT_FALSE(PlayersTurn());

  HeroVisual* middle = scene.local.hero[1];
  HeroVisual* left = scene.local.hero[0];
  ASSERT_TRUE(Alive(middle) && Alive(left));
  BoardSlot* middleSlot = middle->boardSlot();
  BoardSlot* leftSlot = left->boardSlot();
  const int apBefore = middle->HeroAP();
  DragOnto(middle, left);
  EXPECT_EQ(middle->boardSlot(), leftSlot) << "the window leaves the board to the player's drag";
  EXPECT_EQ(left->boardSlot(), middleSlot);
  EXPECT_EQ(middle->HeroAP(), apBefore) << "a swap before the battle is free";
  // Each hero's deck panel on the battle bar goes with it.
  ASSERT_EQ(LanesInOrder(), (std::vector<HeroVisual*>{middle, left, scene.local.hero[2]}));
  EXPECT_EQ(PanelsInOrder(), LanesInOrder()) << "the deck panels kept the old order of the heroes";

  Frames(2);
  display.Keep("reorder_heroes_window");
  EXPECT_EQ(test_support::FaultsUnder({Window()->gameObject()}), std::vector<std::string>{});

  ClickUI(Window()->_startButton->gameObject());
  EXPECT_FALSE(WindowShown());
  EXPECT_FALSE(run()->ReorderingHeroes);
  for (int i = 0; i < 60 * 30 && !PlayersTurn(); ++i) Frame();
  EXPECT_TRUE(PlayersTurn()) << "the start button starts the battle";
  EXPECT_FALSE(scene.manager->IsPreGame);
  EXPECT_EQ(run()->_savedHeroPositions[middle], leftSlot->ID) << "the next wave stands the heroes where they were put";
  EXPECT_EQ(run()->_savedHeroPositions[left], middleSlot->ID);
}

TEST_F(ReorderHeroesWindowTest, WithTheOptionOffTheBattleStartsWithoutTheWindow) {
  PlaceHeroes(false);
  scene = BuildFirstBattle();
  ASSERT_TRUE(Window());
  for (int i = 0; i < 60 * 30 && !PlayersTurn(); ++i) {
    Frame();
    ASSERT_FALSE(WindowShown());
  }
  EXPECT_TRUE(PlayersTurn());
}

}  // namespace
}  // namespace reorder_heroes_window_test
