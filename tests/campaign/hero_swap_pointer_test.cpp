// A hero dragged sideways onto its neighbour in the shipped first battle, through the pointer as a
// player does it (press on the hero, slide, release): what lights up on the way and what the
// release does.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "commands/drag_hero_swap.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"

namespace hero_swap_pointer_test {
namespace {

using engine::Vector3;

enum class Glow { Off, Yellow, Red, Other };

class HeroSwapPointerTest : public first_battle_support::ShippedFirstBattleFixture {
 protected:
  // The colour of the hero's portrait glow, as the player sees it.
  static Glow GlowOf(HeroVisual* hero) {
    engine::Image* glow = hero->view.HeroPortraitGlow_COLOR;
    if (!glow || !glow->enabled()) return Glow::Off;
    const engine::Color c = glow->color();
    if (c.r > 0.9f && std::abs(c.g - 0.6f) < 0.05f && c.b < 0.1f) return Glow::Yellow;
    if (c.r > 0.9f && c.g < 0.2f && c.b < 0.2f) return Glow::Red;
    return Glow::Other;
  }

  // Presses on the hero and slides the pointer towards the other hero's place in a few frames; the
  // pointer is still held.
  void PressAndSlide(HeroVisual* hero, HeroVisual* towards) {
    from = hero->transform()->position();
    to = towards->transform()->position();
    engine::ScriptedInput::Move(ScreenOf(from));
    Frame();
    engine::ScriptedInput::Press(ScreenOf(from));
    Frame();
    pressedGlow = GlowOf(hero);
    for (int i = 1; i <= 4; ++i) {
      engine::ScriptedInput::Move(ScreenOf(from + (to - from) * (static_cast<float>(i) / 4.0f)));
      Frame();
    }
  }
  // Lets go, then takes the pointer off the heroes (a hero under the pointer shows its hover).
  void Release() {
    engine::ScriptedInput::Release(ScreenOf(to));
    Frames(2);
    engine::ScriptedInput::Move(ScreenOf(to + Vector3(0, 6.0f, 0)));
    Frames(30);
  }

  Vector3 from, to;
  Glow pressedGlow = Glow::Off;
};

// Pressed, the hero lights yellow; slid over its neighbour both light yellow and the release swaps
// their lanes for 1 AP of the dragged hero, each taking its hand of cards with it; every light
// goes out.
TEST_F(HeroSwapPointerTest, SlidOntoItsNeighbourTheHeroSwapsLanesForOneAP) {
  HeroVisual* middle = scene.local.hero[1];
  HeroVisual* left = scene.local.hero[0];
  ASSERT_TRUE(Alive(middle) && Alive(left));
  middle->SetHeroAP(3);
  left->SetHeroAP(3);
  BoardSlot* middleSlot = middle->boardSlot();
  BoardSlot* leftSlot = left->boardSlot();
  ASSERT_TRUE(middleSlot && leftSlot);

  PressAndSlide(middle, left);
  EXPECT_EQ(pressedGlow, Glow::Yellow) << "a hero that may swap lights yellow when pressed";
  auto* swap = middle->GetComponent<DragHeroSwap>();
  ASSERT_TRUE(swap);
  EXPECT_TRUE(swap->dragging);
  EXPECT_TRUE(swap->CursorOverSomeHero);
  EXPECT_EQ(GlowOf(middle), Glow::Yellow);
  EXPECT_EQ(GlowOf(left), Glow::Yellow) << "the neighbour it would swap with";
  EXPECT_EQ(GlowOf(scene.local.hero[2]), Glow::Off);
  Release();

  EXPECT_EQ(middle->boardSlot(), leftSlot);
  EXPECT_EQ(left->boardSlot(), middleSlot);
  EXPECT_EQ(middle->HeroAP(), 2);
  EXPECT_EQ(left->HeroAP(), 3) << "the hero that was swapped with pays nothing";
  for (HeroVisual* hero : {middle, left}) {
    ASSERT_TRUE(hero->handVis);
    EXPECT_NEAR(hero->handVis->transform()->position().x, hero->boardSlot()->transform()->position().x, 0.01f)
        << hero->Name() << "'s cards stayed under the lane it left";
  }
  EXPECT_FALSE(swap->CursorOverSomeHero);
  EXPECT_EQ(GlowOf(middle), Glow::Off);
  EXPECT_EQ(GlowOf(left), Glow::Off);
  EXPECT_EQ(NewErrors(), "");
}

// A neighbour in stasis lights red and gives no swap: the hero springs back into its slot, unpaid.
// A stunned hero cannot be dragged at all: it lights red when pressed and stays.
TEST_F(HeroSwapPointerTest, AHeldNeighbourOrAStunnedHeroGivesNoSwap) {
  HeroVisual* middle = scene.local.hero[1];
  HeroVisual* left = scene.local.hero[0];
  ASSERT_TRUE(Alive(middle) && Alive(left));
  middle->SetHeroAP(3);
  BoardSlot* middleSlot = middle->boardSlot();

  left->Effects()->Set(HeroEffects::Stasis);
  PressAndSlide(middle, left);
  auto* swap = middle->GetComponent<DragHeroSwap>();
  EXPECT_TRUE(swap->dragging);
  EXPECT_FALSE(swap->CursorOverSomeHero);
  EXPECT_EQ(GlowOf(left), Glow::Red);
  Release();
  EXPECT_EQ(middle->boardSlot(), middleSlot);
  EXPECT_EQ(middle->HeroAP(), 3);
  EXPECT_LT(std::abs(middle->transform()->localPosition().x), 0.01f) << "back in its slot";
  EXPECT_EQ(GlowOf(left), Glow::Off);
  left->Effects()->Unset(HeroEffects::Stasis);

  middle->Effects()->Set(HeroEffects::Stunned);
  PressAndSlide(middle, left);
  EXPECT_EQ(pressedGlow, Glow::Red);
  EXPECT_FALSE(swap->CursorOverSomeHero);
  Release();
  EXPECT_EQ(middle->boardSlot(), middleSlot);
  EXPECT_EQ(middle->HeroAP(), 3);
  middle->Effects()->Unset(HeroEffects::Stunned);
  EXPECT_EQ(NewErrors(), "");
}

}  // namespace
}  // namespace hero_swap_pointer_test
