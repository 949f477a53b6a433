/*
 * Keeps a text label in step with the run's boss shards: Start finds the text, writes the current
 * count and then listens for change events, each of which rewrites the label until OnDestroy stops
 * the listening.
 */
#include "ui/map/boss_shard_label.h"

#include <string>

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "foundation/events/records_campaign.h"

std::string UIBossShardLbl::TextOf(int stones, int maxStones) {
  return "Shards " + std::to_string(stones) + "/" + std::to_string(maxStones);
}

void UIBossShardLbl::Start() {
  _text = GetComponent<engine::Text>();
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Without a run the label starts at zero.
  Show(run ? run->BossStones() : 0, MAX_STONES);
  _onStonesChanged.Keep(this, &UIBossShardLbl::OnStonesChanged);
}

void UIBossShardLbl::OnDestroy() { _onStonesChanged.Drop(); }

void UIBossShardLbl::OnStonesChanged(void*, EventBossStonesChanged& e) { Show(e.Stones, e.MaxStones); }

void UIBossShardLbl::Show(int stones, int maxStones) {
  if (_text) _text->SetText(TextOf(stones, maxStones));
}
