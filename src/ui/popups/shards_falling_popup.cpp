// The corruption events' show on the map (see popup_queue.h).

#include <iterator>
#include <string>

#include "campaign/map/corruption_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/map_camera_controller.h"
#include "ui/popups/popup_queue.h"

using engine::Routine;
using engine::Seconds;

namespace {

// Yields null when no run exists. The shows ask again after each wait instead of keeping the
// pointer across a co_await, during which the run or its map could go away.
UIGauntletWorldMap* World() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->WorldMapController() : nullptr;
}

void SetMapInteraction(bool on) {
  if (UIGauntletWorldMap* w = World()) w->MapInteractionON = on;
}

// The provinces the shows play over, in their order.
constexpr ::Province kProvinces[] = {::Province::Vaviru, ::Province::Scorched_Lands, ::Province::Uzir};
// Each attempt is followed by a 0.1 s wait, so the three provinces take 3 x 7 x 0.1 = 2.1 s
// whether or not a rift opens.
constexpr int RIFT_ATTEMPTS_PER_PROVINCE = 7;

}  // namespace

// Sets no mode flag, which is what makes Play take its last branch, the major fall. The province
// argument is ignored: the fall covers all of kProvinces.
void UIShardsFallingPopup::InitShardFall(Milestone shardMilestone, ::Province) { _shardMilestone = shardMilestone; }

void UIShardsFallingPopup::InitShardUpgrade(Milestone shardMilestone) {
  _shardMilestone = shardMilestone;
  _shardUpgrade = true;
  if (TitleText) TitleText->SetText(Localizer::Get("Shards grow in Power"));
}

void UIShardsFallingPopup::InitCorruptionShard() {
  _corruptionSpread = true;
  if (TitleText) TitleText->SetText("");
}

void UIShardsFallingPopup::InitRiftSpread() {
  _riftSpread = true;
  if (TitleText) TitleText->SetText(Localizer::Get("Cataclysm Destruction"));
}

void UIShardsFallingPopup::InitBossShardFall() { _bossShardFall = true; }

// A second call during the show, or once Close has begun, is ignored, so the sequence can't run
// twice over the same map.
void UIShardsFallingPopup::OnShown() {
  if (_showing || _closing) return;
  _showing = true;
  StartCoroutine(Play());
}

// Waits three frames, then runs one show. The flags are tested in a fixed order, boss, corruption,
// rift, upgrade, so the first one set wins if several are.
Routine UIShardsFallingPopup::Play() {
  for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame{};
  const bool majorFall = !_bossShardFall && !_corruptionSpread && !_riftSpread && !_shardUpgrade;
  if (_bossShardFall) {
    if (TitleText) TitleText->SetText(Localizer::Get("Bosses have Appeared"));
    co_await ShardFall();
  } else if (_corruptionSpread) {
    if (TitleText) TitleText->SetText("");
    co_await CorruptionSpread();
  } else if (_riftSpread) {
    if (TitleText) TitleText->SetText(Localizer::Get("Cataclysm Destruction"));
    co_await RiftSpread();
  } else if (_shardUpgrade) {
    if (TitleText) TitleText->SetText(Localizer::Get("Shards grow in Power"));
    co_await ShardUpgrade();
  } else {
    co_await ShardFall();
  }
  _showing = false;
  Close();
  // A major fall of shards counts towards the squad's remark on them.
  GameManager_Gauntlet* run = majorFall ? GameManager_Gauntlet::Instance : nullptr;
  // Close only starts the half-second fade, so this runs before the popup is really taken down.
  // For the other shows run is null and the remark is skipped.
  if (UIGauntletDialogueManager* dialogue = run ? UIGauntletDialogueManager::Instance() : nullptr)
    dialogue->CheckForShardDialogue();
}

// Serves both the major fall and the boss fall. Outside the tutorial it lasts 0.05 + 3 x 0.5 + 3 =
// 4.55 s.
Routine UIShardsFallingPopup::ShardFall() {
  engine::Audio::PlayOneShot("event:/SFX/ui/map/ui_shardsFallFromSky");
  SetMapInteraction(false);
  // The view widens for the fall and the colours split as the shards land; Close takes both back.
  if (MapCameraController* cam = MapCameraController::Instance()) cam->ToggleMapFocalChange(true);
  co_await Seconds{0.05f};
  GameLog::Write("Shard Fall - Default is anador", Log::EntryType::Normal);
  UIGauntletWorldMap* w = World();
  UIGauntletNode* here = w ? w->CurrentNode() : nullptr;
  // In the tutorial no shard nodes are assigned; a single wait stands in for the three provinces.
  if (here && here->Province && here->Province->Map() == ::Province::Tutorial) {
    co_await Seconds{0.5f};
  } else {
    // The shards land on each province's monster nodes, one province after another.
    auto economy = EconomyAsset::Get();
    // Without the economy asset each province gets 4 shards.
    const int shards = economy ? economy->StartingShards : 4;
    for (::Province p : kProvinces) {
      if (UIGauntletWorldMap* map = World()) map->AssignNewShardNodes(p, _shardMilestone, nullptr, shards);
      co_await Seconds{0.5f};
    }
  }
  if (MapCameraController* cam = MapCameraController::Instance()) cam->ToggleChromaticAberration(true);
  co_await Seconds{1.0f};
  co_await Seconds{2.0f};
}

Routine UIShardsFallingPopup::ShardUpgrade() {
  // These two milestones replace nothing; the show ends at once and Play goes on to close the
  // popup.
  if (_shardMilestone == Milestone::Cataclysm || _shardMilestone == Milestone::Boss) co_return;
  for (size_t i = 0; i < std::size(kProvinces); ++i) {
    if (UIGauntletWorldMap* map = World()) map->ReplaceExistingShards(kProvinces[i], _shardMilestone);
    // The pause falls between provinces only, so there is none after the last.
    if (i + 1 < std::size(kProvinces)) co_await Seconds{0.01f};
  }
}

Routine UIShardsFallingPopup::CorruptionSpread() {
  SetMapInteraction(false);
  if (CorruptionManager* corruption = CorruptionManager::Instance())
    for (::Province p : kProvinces) corruption->CorruptedRandomUsedNode(false, p);
  co_await Seconds{1.0f};
}

// Map interaction stays on during the attempts and is switched off only when at least one rift was
// made, for the closing 1.05 s. Without a rift the show ends sooner.
Routine UIShardsFallingPopup::RiftSpread() {
  for (::Province p : kProvinces)
    for (int i = 0; i < RIFT_ATTEMPTS_PER_PROVINCE; ++i) {
      CorruptionManager* corruption = CorruptionManager::Instance();
      if (corruption && corruption->RiftRandomNode(p)) _madeRift = true;
      co_await Seconds{0.1f};
    }
  co_await Seconds{0.05f};
  if (_madeRift) {
    SetMapInteraction(false);
    co_await Seconds{0.05f};
    co_await Seconds{1.0f};
  }
}

// Ends every show, called by Play or by the close key. Interaction is switched on unconditionally,
// also after shows that never switched it off.
void UIShardsFallingPopup::Close() {
  if (_closing) return;
  // Set before anything else so that a second call can't start another fade.
  _closing = true;
  SetMapInteraction(true);
  if (UIGauntletWorldMap* w = World())
    if (UIGauntletNode* here = w->CurrentNode()) here->CheckForNextNodes(1);
  if (MapCameraController* cam = MapCameraController::Instance()) {
    // True for the major and the boss fall alone, the two shows that run ShardFall and so changed
    // the focal length and the colours.
    if (!_corruptionSpread && !_riftSpread && !_shardUpgrade) {
      cam->ToggleMapFocalChange(false);
      cam->ToggleChromaticAberration(false);
    }
    cam->CenterCamOnCurrentNode(2);
  }
  StartCoroutine(FadeAndClose());
}

Routine UIShardsFallingPopup::FadeAndClose() {
  co_await Seconds{0.5f};
  // The base version is named explicitly: this class's own Close would return at its _closing
  // check and the popup would stay.
  BasePopup::Close();
}

void UIShardsFallingPopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  // Refused while the show runs: its sequence closes the popup itself when it is done.
  if (cmd == KeyboardShortcuts::Commands::Close_Window && !_showing) Close();
}
