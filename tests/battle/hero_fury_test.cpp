// The hero's action points, fury and its bar, the ultimate card, and energy.

#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "engine/world/particle_system.h"
#include "foundation/events/records_match.h"
#include "foundation/presentation/global_settings.h"
#include "hero_view_support.h"

namespace hero_rules_test {
namespace {

constexpr int KNIGHT = 600000;

// A write caps at the maximum and has no floor; the bubbles and the text follow.
TEST_F(HeroViewTest, ActionPointWritesCapAtTheMaximumOnly) {
  HeroVisual* paladin = BuildHero("Paladin", local, 40);
  struct Case {
    int written, stored;
    const char* text;
  };
  for (const Case& c : {Case{9, 5, "AP 5/5"}, Case{-1, -1, "AP -1/5"}, Case{3, 3, "AP 3/5"}}) {
    paladin->SetHeroAP(c.written);
    EXPECT_EQ(paladin->HeroAP(), c.stored) << c.written;
    EXPECT_EQ(paladin->view.HeroAPText->text(), c.text) << c.written;
  }
  const auto& bubbles = paladin->view._heroAPBubbles;
  std::vector<std::string> looks;
  for (engine::Image* b : bubbles) looks.push_back(b->gameObject()->activeSelf() ? b->sprite() : "hidden");
  const std::string on = GlobalSettings::PlaceholderSprite("APBubbleOn");
  const std::string off = GlobalSettings::PlaceholderSprite("APBubbleOff");
  EXPECT_EQ(looks, (std::vector<std::string>{on, on, on, off, off, "hidden", "hidden", "hidden", "hidden", "hidden"}));
}

// Overload stacks count as action points only while the hero carries the Overload flag.
TEST_F(HeroRulesTest, UsableActionPointsAddOverloadStacksWithTheFlag) {
  knight->SetHeroAP(2);
  AddStacks<EffectID::Overload>(knight, 3);
  EXPECT_EQ(knight->HeroUsableAP(), 2);
  knight->Effects()->Set(HeroEffects::Overload);
  EXPECT_EQ(knight->HeroUsableAP(), 5);
}

// Fury cannot rise while blind or without fury gain (falling is always allowed), caps at the
// maximum and has no floor.
TEST_F(HeroRulesTest, FuryWritesFollowTheGates) {
  struct Case {
    const char* name;
    HeroEffects flag;
    bool flagged;
    int written, stored;
  };
  const Case cases[] = {
      {"rises", HeroEffects::Blind, false, 2, 2},
      {"caps", HeroEffects::Blind, false, 9, 3},
      {"no floor", HeroEffects::Blind, false, -2, -2},
      {"blind keeps", HeroEffects::Blind, true, 2, 1},
      {"no fury gain keeps", HeroEffects::NoFuryGain, true, 2, 1},
      {"no fury gain falls", HeroEffects::NoFuryGain, true, 0, 0},
  };
  for (const Case& c : cases) {
    knight->Effects()->Unset(c.flag);
    knight->SetHeroFury(1);
    if (c.flagged) knight->Effects()->Set(c.flag);
    knight->SetHeroFury(c.written);
    EXPECT_EQ(knight->HeroFury(), c.stored) << c.name;
    knight->Effects()->Unset(c.flag);
  }
}

struct Counts {
  int ticksOn = 0, ticksShown = 0;
};
Counts TicksOf(const HeroViewRefs& v) {
  Counts c;
  for (engine::Image* t : v.UltDrawTicks) {
    c.ticksOn += t->enabled() ? 1 : 0;
    c.ticksShown += t->gameObject()->activeSelf() ? 1 : 0;
  }
  return c;
}

// The bar has a tick per point of the ultimate's cost; at full fury it burns and offers the
// ultimate until the ultimate is in the hand. At the end of the player's turn an unplayed
// ultimate is taken back and offered again.
TEST_F(HeroViewTest, FullFuryOffersTheUltimateUntilItIsInHand) {
  HeroVisual* paladin = BuildHero("Paladin", local, 40, Ultimate(4));
  const HeroViewRefs& v = paladin->view;
  EXPECT_EQ(paladin->MaxFury, 4);
  EXPECT_TRUE(Shown(v.UltBar));
  EXPECT_EQ(TicksOf(v).ticksShown, 4);
  EXPECT_EQ(TicksOf(v).ticksOn, 0);

  paladin->SetHeroFury(3);
  EXPECT_EQ(TicksOf(v).ticksOn, 3);
  EXPECT_FALSE(Shown(v.UltReadyButton));
  paladin->SetHeroFury(4);
  EXPECT_TRUE(Shown(v.UltBarFullSurround));
  EXPECT_TRUE(Shown(v.UltBarFullFire));
  EXPECT_TRUE(Shown(v.UltReadyButton));

  GiveHand(paladin, {{7001, false}, {7002, true}});
  paladin->SetHeroFury(4);
  EXPECT_FALSE(Shown(v.UltReadyButton));

  EventTurnEnded ended(local);
  BaseEvent<EventTurnEnded>::Trigger(nullptr, ended);
  EXPECT_EQ(Queued(), (std::vector<Cmd>{{"destroy", 7002, 0, 3, 1}}));
  EXPECT_TRUE(Shown(v.UltReadyButton));
}

// An ultimate that names no cost needs the default fury and shows its bar as full at once.
TEST_F(HeroViewTest, AnUltimateWithoutCostShowsAFullBar) {
  HeroVisual* paladin = BuildHero("Paladin", local, 40, Ultimate(0));
  const HeroViewRefs& v = paladin->view;
  EXPECT_EQ(paladin->MaxFury, HeroVisual::DEFAULT_MAX_FURY);
  EXPECT_EQ(TicksOf(v).ticksShown, 0);
  EXPECT_TRUE(Shown(v.UltBarFullSurround));
  EXPECT_TRUE(Shown(v.UltReadyButton));
}

// Drawing the ultimate has the side draw that very card into the hand, unless it is already in
// the hand or waiting on the draw-next stack.
TEST_F(HeroViewTest, DrawUltDrawsTheUltimateOnce) {
  HeroVisual* paladin = BuildHero("Paladin", local, 40, Ultimate(2));
  InLineUp(paladin, 2);
  paladin->SetHeroFury(2);
  ASSERT_TRUE(Shown(paladin->view.UltReadyButton));

  paladin->heroDeck->DrawNext(paladin->heroUltimate());
  EXPECT_EQ(paladin->DrawUlt(), nullptr);
  EXPECT_TRUE(paladin->heroCards.empty());
  EXPECT_TRUE(Shown(paladin->view.UltReadyButton));

  paladin->heroDeck->Clear();
  GiveHand(paladin, {{7002, true}});
  EXPECT_EQ(paladin->DrawUlt(), nullptr);
  EXPECT_EQ(paladin->heroCards.size(), 1u);

  paladin->heroCards.clear();
  std::shared_ptr<CardLogic> drawn = paladin->DrawUlt();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->CardAsset, paladin->heroUltimate());
  EXPECT_EQ(paladin->heroCards, std::vector<CardLogic*>{drawn.get()});
  EXPECT_FALSE(Shown(paladin->view.UltReadyButton));
}

struct EnergyEvents {
  std::vector<std::pair<float, bool>> raised;
  EnergyEvents() { BaseEvent<EventHeroEnergy>::Subcribe(this, &EnergyEvents::On); }
  ~EnergyEvents() { BaseEvent<EventHeroEnergy>::Unsubcribe(this, &EnergyEvents::On); }
  void On(void*, EventHeroEnergy& e) { raised.emplace_back(e.Energy, e.MaxEnergy); }
};

// Energy stays within 0 and its maximum, and each write reports whether it is full.
TEST_F(HeroRulesTest, EnergyIsClampedAndReported) {
  EnergyEvents events;
  knight->SetEnergy(9);
  knight->UseEnergy(1.5f);
  knight->UseEnergy(5);
  EXPECT_EQ(events.raised, (std::vector<std::pair<float, bool>>{{4.0f, true}, {2.5f, false}, {0.0f, false}}));
  EXPECT_EQ(knight->Energy(), 0.0f);
}

}  // namespace
}  // namespace hero_rules_test
