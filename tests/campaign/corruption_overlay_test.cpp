// The shard-fall schedule on the run scene from the shipped content: each "next shards" notice
// carries out the next milestone once (easy fall, growth to normal and hard, a boss fall per
// province, the cataclysm, then nothing), queues its shards-falling show and darkens the map's
// tint; the Arena has no schedule; the milestones come back with a continued run; and a real
// run's start-province choice drops the easy shards on the map.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "campaign/map/shard_fall_schedule.h"
#include "campaign/run/run_save.h"
#include "campaign/world_map_support.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/events/records_campaign.h"
#include "support/ai_run.h"
#include "ui/map/corruption_overlay.h"

namespace corruption_overlay_test {
namespace {

using T = GauntletNodeType;

class CorruptionOverlayTest : public world_map_support::RunSceneFixture {
 protected:
  void SetUp() override {
    RunSceneFixture::SetUp();
    mode_ = Settings::GameMode;
  }
  void TearDown() override {
    Settings::GameMode = mode_;
    RunSceneFixture::TearDown();
  }

  static void Reveal() {
    EventRevealNextShards e(::Province::None);
    EventRevealNextShards::Trigger(nullptr, &e);
  }

  // The shows queued since the last call, each as (milestone, grows the shards), in queue order.
  std::vector<std::pair<Milestone, bool>> NewShows() {
    std::vector<std::pair<Milestone, bool>> out;
    for (UIShardsFallingPopup* show : run.popups->gameObject()->GetComponentsInChildren<UIShardsFallingPopup>(true)) {
      engine::Ref<UIShardsFallingPopup> ref = show;
      bool known = false;
      for (const auto& s : seen_) known |= s == ref;
      if (known) continue;
      seen_.push_back(ref);
      out.emplace_back(show->_shardMilestone, show->_shardUpgrade);
    }
    return out;
  }

  // The five milestone flags: easy, normal, hard, boss, cataclysm.
  static std::vector<bool> Flags(const ShardFallSchedule* o) {
    if (!o) return {};
    return {o->EasyActivated(), o->NormalActivated(), o->HardActivated(), o->BossActivated(), o->CataclysmActivted()};
  }

  std::vector<engine::Ref<UIShardsFallingPopup>> seen_;
  GameModeID mode_ = GameModeID::Gauntlet;
};

TEST_F(CorruptionOverlayTest, EachNoticeCarriesOutTheNextMilestoneOnceAndTheArenaNone) {
  BuildRun();
  UIGauntletCorruptionOverlay* overlay = UIGauntletCorruptionOverlay::Instance();
  ASSERT_TRUE(overlay) << "the run scene has no corruption overlay";
  engine::Image* tint = overlay->_corruptionOverlayImg.get();
  ASSERT_TRUE(tint);
  const engine::Color authored = tint->color();
  const size_t provinces = run.world->AllProvinces().size();
  ASSERT_GE(provinces, 2u);
  using Shows = std::vector<std::pair<Milestone, bool>>;
  const Shows boss(provinces, {Milestone::Boss, false});
  // The cataclysm's shows are not set up: each plays the default fall.
  const Shows cataclysm(provinces, {Milestone::Easy, false});
  const struct Step {
    const char* what;
    bool arena;
    float alpha;
    std::vector<bool> flags;
    Shows shows;
  } steps[] = {
      {"the Arena", true, authored.a, {false, false, false, false, false}, {}},
      {"first: easy shards fall", false, 0.2f, {true, false, false, false, false}, {{Milestone::Easy, false}}},
      {"second: they grow to normal", false, 0.4f, {true, true, false, false, false}, {{Milestone::Normal, true}}},
      {"third: they grow to hard", false, 0.7f, {true, true, true, false, false}, {{Milestone::Hard, true}}},
      {"fourth: a boss fall per province", false, 1.0f, {true, true, true, true, false}, boss},
      {"fifth: the cataclysm", false, 1.0f, {true, true, true, true, true}, cataclysm},
      {"sixth: nothing", false, 1.0f, {true, true, true, true, true}, {}},
      {"the Arena after all five", true, 1.0f, {true, true, true, true, true}, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Settings::GameMode = s.arena ? GameModeID::Arena : mode_;
    Reveal();
    EXPECT_FLOAT_EQ(tint->color().a, s.alpha);
    EXPECT_EQ(Flags(ShardFallSchedule::Instance()), s.flags);
    EXPECT_EQ(NewShows(), s.shows);
    // Only the alpha follows the milestones.
    EXPECT_FLOAT_EQ(tint->color().r, authored.r);
    EXPECT_FLOAT_EQ(tint->color().g, authored.g);
    EXPECT_FLOAT_EQ(tint->color().b, authored.b);
  }
  // A milestone past the known ones queues its show and changes nothing else.
  ASSERT_TRUE(ShardFallSchedule::Instance());
  ShardFallSchedule::Instance()->RevealShards(static_cast<Milestone>(6), ::Province::Vaviru);
  EXPECT_EQ(NewShows().size(), 1u);
  EXPECT_FLOAT_EQ(tint->color().a, 1.0f);
}

TEST_F(CorruptionOverlayTest, AContinuedRunResumesTheScheduleWhereItsSaveStood) {
  BuildRun();
  run.world->OnVaviruStart_Clicked();  // the easy shards
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  Reveal();
  ASSERT_TRUE(RunSave::SaveCampaign(false));
  SaveGame::Clear();
  auto saved = SaveGame::Get(Settings::CurrentSaveSlot);
  ASSERT_TRUE(saved && saved->Exists());
  EXPECT_TRUE(saved->Entry().EasyShardsSpawned);
  EXPECT_TRUE(saved->Entry().NormalShardsSpawned);
  EXPECT_FALSE(saved->Entry().HardShardsSpawned);

  SaveGame::Clear();
  seen_.clear();
  Settings::LoadSavedGame = true;
  BuildRun(false);
  UIGauntletCorruptionOverlay* overlay = UIGauntletCorruptionOverlay::Instance();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(Flags(ShardFallSchedule::Instance()), (std::vector<bool>{true, true, false, false, false}));
  // The tint stays as authored until the next milestone, which is the hard one.
  EXPECT_FLOAT_EQ(overlay->_corruptionOverlayImg.get()->color().a, overlay->_imgColor.a);
  NewShows();
  Reveal();
  EXPECT_EQ(NewShows(), (std::vector<std::pair<Milestone, bool>>{{Milestone::Hard, true}}));
  EXPECT_FLOAT_EQ(overlay->_corruptionOverlayImg.get()->color().a, 0.7f);
}

// The game's own path: the team builder starts a seeded run and the player's choice of Vaviru
// as the start province drops the easy shards, which stand on the map as shard nodes in every
// province, and the chain's autosave keeps the milestone.
TEST_F(CorruptionOverlayTest, ChoosingTheStartProvinceDropsTheEasyShardsOnTheMap) {
  test_support::AiRun ai(20261228, 1);
  auto shardNodes = [](UIGauntletProvince* p) {
    int n = 0;
    for (UIGauntletNode* node : p->Nodes())
      n += node->NodeType() == T::ShardEvent && node->ShardDifficulty == Milestone::Easy;
    return n;
  };
  auto everywhere = [&] {
    GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
    UIGauntletWorldMap* world = g ? g->WorldMapController() : nullptr;
    if (!world || world->AllProvinces().empty()) return false;
    for (UIGauntletProvince* p : world->AllProvinces())
      if (shardNodes(p) == 0) return false;
    return true;
  };
  bool saved = false;
  EventExplorationReady::Handler onReady{[&](void*, EventExplorationReady&) {
    SaveGame::Clear();
    auto save = SaveGame::Get(Settings::CurrentSaveSlot);
    saved |= save && save->Exists() && save->Entry().EasyShardsSpawned;
  }};
  EventExplorationReady::Subcribe(onReady);
  for (int i = 0; i < 60 * 60 && !(everywhere() && saved); ++i) ai.Step(*app);
  EventExplorationReady::Unsubcribe(onReady);
  ASSERT_TRUE(everywhere()) << "no easy shard stands in some province; the run waited for " << ai.Waiting();
  EXPECT_TRUE(saved) << "no autosave after the shards fell holds the easy milestone";
  UIGauntletCorruptionOverlay* overlay = UIGauntletCorruptionOverlay::Instance();
  ASSERT_TRUE(overlay);
  ASSERT_TRUE(ShardFallSchedule::Instance());
  EXPECT_TRUE(ShardFallSchedule::Instance()->EasyActivated());
  EXPECT_FALSE(ShardFallSchedule::Instance()->NormalActivated());
  EXPECT_FLOAT_EQ(overlay->_corruptionOverlayImg.get()->color().a, 0.2f);
  const auto economy = EconomyAsset::Get();
  ASSERT_TRUE(economy);
  UIGauntletWorldMap* world = GameManager_Gauntlet::Instance->WorldMapController();
  for (UIGauntletProvince* p : world->AllProvinces()) EXPECT_LE(shardNodes(p), economy->StartingShards);
}

}  // namespace
}  // namespace corruption_overlay_test
