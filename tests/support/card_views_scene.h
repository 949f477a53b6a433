#pragma once
// The knights-against-ghouls battle scene with a hand row for each of the three knights (and one
// for the middle ghoul), the hand links installed and a virtual clock stepped by the test. Cards
// are made in code; the presentation registry starts without content, so its placeholders stand
// in for every picture.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/id_factory.h"
#include "battle/player.h"
#include "board/card_token_builder.h"
#include "board/card_view_links.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "commands/drag_on_target.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace test_support {

class CardViewsTest : public LoggedAppTest {
 protected:
  static constexpr float DT = 0.01f;

  // The application's options; a fixture for a run that draws no picture changes them.
  virtual engine::ApplicationOptions Options() const { return {}; }

  void SetUp() override {
    OpenLoggedApp("shardlane_card_views", Options());
    scene = BuildKnightsAgainstGhouls();
    Frame();
    scene.manager->InBattle = true;
    for (size_t k = 0; k < 3; ++k) {
      HeroVisual* hero = scene.local.hero[k];
      hero->SetHeroAP(10);
      hands[k] = BuildHandVisual(scene.local.area->gameObject()->transform(), hero, AreaPosition::Bottom,
                                 "Hand " + std::to_string(k + 1), 6);
    }
    scene.local.area->handVisual1 = hands[0];
    scene.local.area->handVisual2 = hands[1];
    scene.local.area->handVisual3 = hands[2];
    enemyHand = BuildHandVisual(scene.enemy.area->gameObject()->transform(), scene.enemy.hero[1], AreaPosition::Top,
                                "Enemy Hand 2", 6);
    scene.enemy.area->handVisual2 = enemyHand;
    Frame();
  }

  void TearDown() override {
    if (scene.root) engine::DestroyImmediate(scene.root);
    scene = {};
    Command::Clear();
    CardLogic::Clear();
    IDFactory::Clear();
    CloseApp();
  }

  void Frame() { app->Step(DT); }
  void Seconds(float s) {
    for (float t = 0; t < s - 1e-4f; t += DT) Frame();
  }

  static std::shared_ptr<CardAsset> Card(const std::string& name, int apCost = 1,
                                         TargetingOptions targets = TargetingOptions::EnemyHero) {
    auto c = std::make_shared<CardAsset>();
    c->name = name;
    c->ID = name + "-id";
    c->APCost = apCost;
    c->Targets = targets;
    return c;
  }

  // Draws the card into the hand of local hero 1..3 through the side's draw.
  std::shared_ptr<CardLogic> Draw(int heroLane, const std::shared_ptr<CardAsset>& card, int reduceCost = 0) {
    return scene.local.player->DrawACard(scene.local.hero[static_cast<size_t>(heroLane - 1)], reduceCost, false, card,
                                         false);
  }

  // The card object that shows the card in its hero's hand.
  engine::GameObject* ObjectOf(const std::shared_ptr<CardLogic>& card) const {
    for (HandVisual* hand : {hands[0], hands[1], hands[2], enemyHand})
      for (engine::GameObject* c : hand->CardsInHand)
        if (HandVisual::LogicOf(c) == card.get()) return c;
    return nullptr;
  }
  OneCardManager* ViewOf(const std::shared_ptr<CardLogic>& card) const { return HandVisual::ViewOf(ObjectOf(card)); }

  int Errors(const std::string& part) const { return Logged(engine::LogType::Error, part); }

  BattleScene scene;
  std::array<HandVisual*, 3> hands{};
  HandVisual* enemyHand = nullptr;
};

}  // namespace test_support
