// A map node's effects on the real map of a new run in Vaviru: the hazard switches and the effect
// shortcuts fill the node's effect slots, a stopped effect fades out and keeps its slot for two
// seconds, and the corruption flies in from the boss node before it lands. The map view draws
// them: a glow under the tile (a hazard also writes its name on it), a flash over it, the flying
// corruption between the tiles. Screenshots: screenshots/map_node_effects_*.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "campaign/map/map_node.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/world_map_support.h"
#include "engine/render/render_effects.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/localization/localizer.h"
#include "support/screen_readability.h"
#include "ui/map/map_view.h"

namespace map_node_effects_test {
namespace {

using F = NodeTypeFX;

class MapNodeEffectsTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void SetUp() override {
    ShotRunSceneFixture::SetUp();
    StartInVaviru();  // the province's welcome put away: the map alone
    Frames(2);
  }
  const UIGauntletMapView::Tile* TileOf(const UIGauntletNode* n) const {
    for (const UIGauntletMapView::Tile& t : run.view->Tiles())
      if (t.node.get() == n) return &t;
    return nullptr;
  }
  // A node of the squad's province, drawn on the map, neither the squad's nor blocked, without an
  // effect the view draws (no shard, no corruption, nothing made by an earlier case).
  // The one nearest the screen's middle, clear of the menu bar and the squad's panels.
  UIGauntletNode* Plain() const {
    UIGauntletNode* best = nullptr;
    float bestDistance = 1e9f;
    for (UIGauntletNode* n : Current()->Province->Nodes()) {
      if (n == Current() || n->Blocked || !TileOf(n) || !TileOf(n)->root->activeInHierarchy()) continue;
      bool shows = false;
      for (int k = 0; k < static_cast<int>(F::Count); ++k)
        shows |= UIGauntletMapView::LookOf(k).shown && n->FXSlotHeld(static_cast<F>(k));
      const engine::Vector2 at = engine::RectTransform::Of(TileOf(n)->root)->anchoredPosition();
      const float distance = std::hypot(at.x, at.y);
      if (!shows && distance < bestDistance) best = n, bestDistance = distance;
    }
    return best;
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60) + 2); }
};

TEST_F(MapNodeEffectsTest, AHazardSwitchGlowsOnTheTileWithTheHazardsNameUntilItIsSwitchedOff) {
  UIGauntletNode* node = Plain();
  ASSERT_TRUE(node);
  const UIGauntletMapView::Tile* tile = TileOf(node);
  ASSERT_TRUE(tile);
  struct Case {
    void (UIGauntletNode::*on)(bool);
    F fx;
    const char* name;
  };
  const Case cases[] = {
      {&UIGauntletNode::ActivateHazardPoison_FX, F::HazardPoison, "NodeText_HazardPoisonCloud"},
      {&UIGauntletNode::ActivateHazardArcaneWinds_FX, F::HazardArcaneWinds, "CorruptedNode_ArcaneWinds_Title"},
      {&UIGauntletNode::ActivateHazardSandStorm_FX, F::HazardSandStorm, "CorruptedNode_SandStorm_Title"},
      {&UIGauntletNode::ActivateHazardElectricTempest_FX, F::HazardElectricTempest,
       "CorruptedNode_ElectricTempest_Title"},
      {&UIGauntletNode::ActivateHazardLavaPit_FX, F::HazardLavaPit, "CorruptedNode_LavaPit_Title"},
      {&UIGauntletNode::ActivateHazardVolatileRift_FX, F::HazardVolatileRift, "CorruptedNode_VolatileRift_Title"},
      {&UIGauntletNode::ActivateHazardWebs_FX, F::HazardWebs, "NodeText_HazardSpiderWebsTitle"},
      {&UIGauntletNode::ActivateHazardPurifyingFloods_FX, F::HazardPurifyingFloods, "Map_Hazard_PurifyingFloods"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (node->*c.on)(true);
    Frames(2);
    EXPECT_TRUE(node->HasFX(c.fx));
    EXPECT_TRUE(tile->glow->gameObject()->activeInHierarchy());
    EXPECT_EQ(tile->mark->text(), Localizer::Get(c.name));
    if (c.fx == F::HazardArcaneWinds) {
      display.Keep("map_node_effects_hazard_1280x720");
      EXPECT_EQ(test_support::FaultsUnder({tile->root}), std::vector<std::string>{});
      // The glow is drawn over the ground and under its tile.
      const auto commands = engine::RenderSystem::lastFrame().commands();
      auto at = [&](const std::string& owner) {
        return std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return c.owner == owner; }) -
               commands.begin();
      };
      EXPECT_LT(at("Ground"), at(tile->glow->gameObject()->name));
      EXPECT_LT(at(tile->glow->gameObject()->name), at(tile->root->name));
      // Inside the camera's lens, with the ground it lies on.
      auto lens = [&](engine::DrawCommand::Kind kind) {
        return std::find_if(
                   commands.begin(), commands.end(),
                   [&](const auto& c) { return c.kind == kind && engine::render_effects::EffectOf(c.owner); }) -
               commands.begin();
      };
      EXPECT_LT(lens(engine::DrawCommand::Kind::PushClip), at("Ground"));
      EXPECT_LT(at(tile->glow->gameObject()->name), lens(engine::DrawCommand::Kind::PopClip));
      EXPECT_LT(at(tile->root->name), static_cast<std::ptrdiff_t>(commands.size()));
    }
    (node->*c.on)(false);
    Frames(1);
    EXPECT_FALSE(node->HasFX(c.fx));
    EXPECT_EQ(tile->mark->text(), "") << "a stopped hazard no longer names itself";
    EXPECT_TRUE(tile->glow->gameObject()->activeInHierarchy()) << "it fades out";
    Seconds(UIGauntletNode::STOP_FX_SECONDS);
    EXPECT_FALSE(node->FXSlotHeld(c.fx));
    EXPECT_FALSE(tile->glow->gameObject()->activeInHierarchy());
  }

  // Turning the node's effects off leaves the webs and the floods, and the corruption and shards.
  for (const Case& c : cases) (node->*c.on)(true);
  node->PlayCorruptionExplosion();
  node->CreateFX(F::ShardRare);
  node->TurnOffFX();
  for (const Case& c : cases) {
    const bool lasts = c.fx == F::HazardWebs || c.fx == F::HazardPurifyingFloods;
    EXPECT_EQ(node->HasFX(c.fx), lasts) << c.name;
  }
  for (F f : {F::Corrupted, F::CorruptedExplosion, F::ShardRare}) EXPECT_TRUE(node->HasFX(f)) << static_cast<int>(f);
}

// With the camera still, a frame sets a tile again only when its node changed, and then shows
// the change; the glows breathing elsewhere set nothing.
TEST_F(MapNodeEffectsTest, ATileIsSetAgainOnlyWhenItsNodeChanges) {
  UIGauntletNode* node = Plain();
  ASSERT_TRUE(node);
  const UIGauntletMapView::Tile* tile = TileOf(node);
  ASSERT_TRUE(tile);
  Seconds(2);  // the camera settles on the squad
  const uint64_t idle = run.view->TilesSet();
  Frames(30);
  EXPECT_EQ(run.view->TilesSet(), idle) << "an idle map set its tiles again";
  struct Case {
    const char* what;
    std::function<void()> change, undo;
    std::function<bool()> shown;
  };
  const Case cases[] = {
      {"blocked", [&] { node->Blocked = true; }, [&] { node->Blocked = false; },
       [&] {
         return tile->blockedBadge->gameObject()->activeInHierarchy() &&
                tile->mark->text() == Localizer::Get("Map_Blocked");
       }},
      {"a hazard", [&] { node->ActivateHazardPoison_FX(true); }, [&] { node->ActivateHazardPoison_FX(false); },
       [&] { return tile->mark->text() == Localizer::Get("NodeText_HazardPoisonCloud"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.shown());
    const uint64_t before = run.view->TilesSet();
    c.change();
    Frame();
    EXPECT_TRUE(c.shown());
    EXPECT_EQ(run.view->TilesSet(), before + 1) << "only the changed tile is set";
    c.undo();
    Frame();
    EXPECT_FALSE(c.shown());
  }
}

// The roads are looked at again only in a frame that changed a tile: an idle map leaves them,
// and a node closed beside the squad, with the camera still, dims the road to it.
TEST_F(MapNodeEffectsTest, ARoadIsLookedAtAgainOnlyWhenATileChanges) {
  Seconds(2);  // the camera settles on the squad
  const UIGauntletMapView::Road* lit = nullptr;
  UIGauntletNode* far = nullptr;
  for (const UIGauntletMapView::Road& r : run.view->Roads()) {
    if (!r.on || r.width <= 0) continue;
    UIGauntletNode* other = r.a.get() == Current() ? r.b.get() : r.b.get() == Current() ? r.a.get() : nullptr;
    if (other && other->NodeState() == GauntletNodeState::Preview && !other->Blocked) lit = &r, far = other;
  }
  ASSERT_TRUE(lit) << "no open road from the squad's node";
  const engine::Color litColor = lit->image->color();
  const float litWidth = lit->width;
  const uint64_t idle = run.view->RoadPasses();
  Frames(30);
  EXPECT_EQ(run.view->RoadPasses(), idle) << "an idle map looked at its roads again";
  far->Blocked = true;
  Frame();
  EXPECT_EQ(run.view->RoadPasses(), idle + 1);
  EXPECT_NE(lit->image->color(), litColor) << "the road to a closed node stays lit";
  EXPECT_LT(lit->width, litWidth);
  far->Blocked = false;
  Frame();
  EXPECT_EQ(lit->image->color(), litColor);
  EXPECT_EQ(lit->width, litWidth);
}

TEST_F(MapNodeEffectsTest, AStoppedEffectKeepsItsSlotForTwoSecondsSoMakingItAgainThenDoesNothing) {
  UIGauntletNode* node = Plain();
  ASSERT_TRUE(node);
  node->CreateFX(F::Rift);
  node->StopFX(F::Rift);
  Seconds(UIGauntletNode::STOP_FX_SECONDS / 2);
  node->CreateFX(F::Rift);
  EXPECT_FALSE(node->HasFX(F::Rift)) << "still fading out: left stopped";
  EXPECT_GT(node->FXStrength(F::Rift), 0.0f);
  EXPECT_LT(node->FXStrength(F::Rift), 1.0f);
  Seconds(UIGauntletNode::STOP_FX_SECONDS / 2);
  EXPECT_FALSE(node->FXSlotHeld(F::Rift)) << "gone two seconds after the stop, whatever was asked meanwhile";
  node->CreateFX(F::Rift);
  EXPECT_TRUE(node->HasFX(F::Rift));
  // The hover look has no slot of its own.
  node->CreateFX(F::Hover);
  EXPECT_FALSE(node->FXSlotHeld(F::Hover));
}

TEST_F(MapNodeEffectsTest, TheShortcutsMakeTheirEffectsAndABriefOneFlashesOverTheTile) {
  struct Case {
    void (UIGauntletNode::*play)();
    std::vector<F> made;
  };
  const Case cases[] = {
      {&UIGauntletNode::PlayCorruptionExplosion, {F::Corrupted, F::CorruptedExplosion}},
      {&UIGauntletNode::PlayCorruptionSwirlFX, {F::CorruptedHit}},
      {&UIGauntletNode::PlayShardUpgradeFX, {F::CorruptedHit, F::CorruptedExplosion, F::Rift}},
      {&UIGauntletNode::PlayActivateNodeFX, {F::ActivateDelay}},
  };
  int shortcut = 0;
  for (const Case& c : cases) {
    ++shortcut;
    UIGauntletNode* node = Plain();
    ASSERT_TRUE(node);
    const UIGauntletMapView::Tile* tile = TileOf(node);
    ASSERT_TRUE(tile);
    (node->*c.play)();
    for (F f : {F::Corrupted, F::CorruptedExplosion, F::CorruptedHit, F::Rift, F::ActivateDelay}) {
      const bool made = std::find(c.made.begin(), c.made.end(), f) != c.made.end();
      EXPECT_EQ(node->HasFX(f), made) << "effect " << static_cast<int>(f) << " of shortcut " << shortcut;
    }
    Frames(2);
    EXPECT_TRUE(tile->flash->gameObject()->activeInHierarchy()) << "shortcut " << shortcut;
    Seconds(UIGauntletMapView::FLASH_SECONDS);
    EXPECT_FALSE(tile->flash->gameObject()->activeInHierarchy()) << "the flash is brief";
  }
}

TEST_F(MapNodeEffectsTest, TheCorruptionFliesInFromTheBossNodeAndLandsAsAnExplosion) {
  UIGauntletNode* target = Plain();
  ASSERT_TRUE(target);
  // Without a boss node it has nowhere to come from: it lands at once, and says so.
  target->PlayCorruptionSpreadFX();
  EXPECT_FALSE(target->CorruptionSpreadFX());
  EXPECT_TRUE(target->HasFX(F::Corrupted) && target->HasFX(F::CorruptedExplosion));
  EXPECT_EQ(Logged(engine::LogType::Warning, "has no boss node to come from"), 1);

  UIGauntletNode* to = Plain();
  ASSERT_TRUE(to);
  // The boss node: the province's last node that is none of these.
  UIGauntletNode* boss = nullptr;
  for (UIGauntletNode* n : to->Province->Nodes())
    if (n != to && n != Current() && n != target) boss = n;
  ASSERT_TRUE(boss);
  boss->SetNodeTypeField(GauntletNodeType::WorldEvent_MonsterBoss);
  to->PlayCorruptionSpreadFX();
  engine::GameObject* flying = to->CorruptionSpreadFX();
  ASSERT_TRUE(flying);
  const engine::Vector3 from = boss->transform()->position(), end = to->transform()->position();
  EXPECT_NEAR(flying->transform()->position().x, from.x, 0.01f);
  EXPECT_FALSE(to->HasFX(F::Corrupted)) << "nothing lands before the flight ends";
  Seconds(UIGauntletNode::CORRUPTION_SPREAD_SECONDS / 2);
  ASSERT_TRUE(to->CorruptionSpreadFX());
  const engine::Vector3 mid = flying->transform()->position();
  EXPECT_GT(mid.z, from.z + 1) << "it arcs up on its way";
  EXPECT_LT(std::abs(mid.x - (from.x + end.x) / 2), std::abs(from.x - end.x) / 2 + 0.01f);
  ASSERT_EQ(run.view->SpreadOrbs().size(), 1u);
  EXPECT_TRUE(run.view->SpreadOrbs()[0]->gameObject()->activeInHierarchy()) << "the view draws it";
  display.Keep("map_node_effects_corruption_spread_1280x720");
  Seconds(UIGauntletNode::CORRUPTION_SPREAD_SECONDS / 2);
  EXPECT_FALSE(to->CorruptionSpreadFX()) << "the flight is over";
  EXPECT_TRUE(to->HasFX(F::Corrupted) && to->HasFX(F::CorruptedExplosion));
  EXPECT_FALSE(run.view->SpreadOrbs()[0]->gameObject()->activeInHierarchy());
  const UIGauntletMapView::Tile* tile = TileOf(to);
  ASSERT_TRUE(tile);
  EXPECT_TRUE(tile->flash->gameObject()->activeInHierarchy()) << "the landing's explosion";
  EXPECT_TRUE(tile->glow->gameObject()->activeInHierarchy()) << "the lasting corruption";
}

}  // namespace
}  // namespace map_node_effects_test
