// The battle board as a player sees it, drawn off-screen by the software renderer: both sides'
// heroes from the hero template, hands holding card tokens and a summon standing in its slot,
// all with the presentation registry's placeholder art. The frame is saved as a PNG (and copied
// to the path in SHARDLANE_BOARD_SHOT when that is set, to look at it).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/map_database.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/display.h"
#include "engine/world/camera.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "support/app_fixture.h"
#include "support/checkout_paths.h"

namespace board_view_test {
namespace {

namespace fs = std::filesystem;

struct Rgba {
  int r = 0, g = 0, b = 0;
};

class Shot {
 public:
  explicit Shot(const std::string& path) {
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Shot() { SDL_FreeSurface(s_); }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  bool ok() const { return s_ != nullptr; }
  int width() const { return s_->w; }
  int height() const { return s_->h; }
  Rgba at(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // How many pixels of the box around (x, y) differ from the background colour.
  int Drawn(int x, int y, int half, Rgba background) const {
    int n = 0;
    for (int py = std::max(0, y - half); py < std::min(height(), y + half); ++py)
      for (int px = std::max(0, x - half); px < std::min(width(), x + half); ++px) {
        Rgba c = at(px, py);
        n += std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 30;
      }
    return n;
  }

 private:
  SDL_Surface* s_ = nullptr;
};

class BattleBoardViewTest : public test_support::LoggedAppTest {
 protected:
  static constexpr float DT = 1.0f / 60;

  void SetUp() override {
    engine::ApplicationOptions o;
    o.contentPath = std::string(SHARDLANE_FIXTURES_DIR) + "/battle_small";
    OpenLoggedApp("shardlane_board_view", o);
    RegisterFoundationAssetTypes();
    RegisterMapDatabaseType();
    engine::DisplayOptions d;
    d.width = 1280;
    d.height = 720;
    std::string error;
    ASSERT_TRUE(engine::Display::Open(d, &error)) << error;  // SDL's dummy driver renders off-screen
  }

  void TearDown() override {
    if (scene.root) engine::DestroyImmediate(scene.root);
    scene = {};  // its root took the board's links back as it went
    Command::Clear();
    CardLogic::Clear();
    engine::Display::Close();
    CloseApp();
  }

  static std::shared_ptr<HeroAsset> Hero(const std::string& path) {
    auto a = engine::Resources::Load<HeroAsset>(path);
    EXPECT_TRUE(a) << path;
    return a;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(DT);
  }

  // Screen pixel (top-left origin) of a world point.
  engine::Vector3 Screen(engine::GameObject* go) const {
    auto* cam = scene.camera->GetComponent<engine::Camera>();
    engine::Vector3 p = cam->WorldToScreenPoint(go->transform()->position());
    return {p.x, static_cast<float>(cam->pixelHeight()) - p.y, 0};
  }

  BattleScene scene;
};

TEST_F(BattleBoardViewTest, TheBoardDrawsHeroesHandsAndASummonWithPlaceholderArt) {
  BattleSceneSetup setup;
  for (const char* p : {"Heroes/Warden/Warden", "Heroes/Seer/Seer", "Heroes/Ranger/Ranger"})
    setup.localHeroes.push_back(Hero(p));
  for (const char* p :
       {"Monsters/Bog Lurker/Bog Lurker", "Monsters/Cinder Brute/Cinder Brute", "Monsters/Sand Stalker/Sand Stalker"})
    setup.enemyHeroes.push_back(Hero(p));
  setup.views = true;  // the scene connects the board's links itself
  scene = BuildBattleScene(setup);
  ASSERT_TRUE(scene.camera);
  Frames(2);
  scene.manager->InBattle = true;

  // Two cards in each local hand, one in each enemy hand.
  for (int lane = 1; lane <= 3; ++lane) {
    for (int k = 0; k < 2; ++k) scene.local.player->DrawACard(lane, true, false, 0, false, nullptr, false);
    scene.enemy.player->DrawACard(lane, true, false, 0, false, nullptr, false);
  }
  // A wolf summoned by the first hero into the middle lane's summon slot.
  auto wolf = std::make_shared<CardAsset>();
  wolf->name = "Wolf";
  wolf->Attack = 3;
  wolf->MaxHealth = 20;
  HeroVisual* warden = scene.local.hero[0];
  const int wolfId = 300900;
  auto wolfCard = CardLogic::Create(wolf, scene.local.player, warden, wolfId);
  OneSummonManager* summon = scene.local.area->AddSummonAtIndex(wolf, wolfId, 4, warden, 0, 0);
  ASSERT_NE(summon, nullptr);
  Frames(60);

  const fs::path shot = dir / "battle_board.png";
  std::string error;
  ASSERT_TRUE(engine::Display::Screenshot(shot.string(), &error)) << error;
  if (const char* keep = std::getenv("SHARDLANE_BOARD_SHOT"))
    fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);

  Shot png(shot.string());
  ASSERT_TRUE(png.ok());
  const Rgba background = png.at(2, 2);
  for (BattleSide* side : {&scene.local, &scene.enemy})
    for (HeroVisual* hero : side->hero) {
      engine::Vector3 at = Screen(hero->gameObject());
      EXPECT_GT(png.Drawn(static_cast<int>(at.x), static_cast<int>(at.y), 20, background), 200) << hero->Name();
    }
  engine::Vector3 wolfAt = Screen(summon->gameObject());
  EXPECT_GT(png.Drawn(static_cast<int>(wolfAt.x), static_cast<int>(wolfAt.y), 15, background), 100);
  // Where a player expects things: the enemy heroes in the top half, the local ones in the lower
  // half with their hands below them, the wolf between its hero and the middle of the board (the
  // board stands above the screen's middle, leaving the bottom to the hands).
  const float middle = Screen(scene.board->gameObject()).y;
  for (int k = 0; k < 3; ++k) {
    EXPECT_LT(Screen(scene.enemy.hero[k]->gameObject()).y, middle) << "enemy hero " << k + 1;
    EXPECT_GT(Screen(scene.local.hero[k]->gameObject()).y, middle) << "local hero " << k + 1;
  }
  EXPECT_GT(wolfAt.y, middle);
  EXPECT_LT(wolfAt.y, Screen(warden->gameObject()).y);
  EXPECT_NEAR(wolfAt.x, Screen(scene.local.hero[1]->gameObject()).x, 1.0f) << "the wolf stands in the middle lane";
  // Between the lanes on the middle line the board is bare: nothing is drawn far beyond its size.
  for (float x : {0.4f, 0.6f})
    EXPECT_EQ(
        png.Drawn(static_cast<int>(x * static_cast<float>(png.width())), static_cast<int>(middle), 20, background), 0)
        << "board at " << x << " of the width";
  for (int k = 0; k < 3; ++k) {
    HandVisual* hand = (k == 0   ? scene.local.area->handVisual1
                        : k == 1 ? scene.local.area->handVisual2
                                 : scene.local.area->handVisual3);
    ASSERT_TRUE(hand);
    engine::Vector3 at = Screen(hand->gameObject());
    EXPECT_GT(png.Drawn(static_cast<int>(at.x), static_cast<int>(at.y), 40, background), 200) << "hand " << k + 1;
    EXPECT_GT(at.y, Screen(scene.local.hero[static_cast<size_t>(k)]->gameObject()).y)
        << "hand " << k + 1 << " below its hero";
  }
}

}  // namespace
}  // namespace board_view_test
