/*
 * Darkens the world map and sets up the shards-falling popup when the shard-fall schedule reports
 * a milestone. Build makes the tint, Start reads its colour and lets the schedule resume, and
 * ShowShardFall does the work for one milestone. The component enters the shard-fall slot in
 * OnEnable and leaves it in OnDisable, while its own slot lasts from Start to OnDestroy.
 */
#include "ui/map/corruption_overlay.h"

#include <string>

#include "campaign/map/shard_fall_schedule.h"
#include "engine/ui/graphic.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/popups/popup_queue.h"

namespace {

// The tint as authored: a dark violet that is not there until the first shards fall.
const engine::Color kAuthoredTint(0.2f, 0.03f, 0.17f, 0.0f);

}  // namespace

UIGauntletCorruptionOverlay* UIGauntletCorruptionOverlay::Build(engine::GameObject* owner, engine::Transform* layer) {
  auto* overlay = owner->AddComponent<UIGauntletCorruptionOverlay>();
  engine::Image* tint = screen::Box(layer, "CorruptionOverlay", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, kAuthoredTint);
  // The tint covers the whole map, so it must not take the clicks.
  tint->raycastTarget = false;
  overlay->_corruptionOverlayImg = tint;
  return overlay;
}

void UIGauntletCorruptionOverlay::Start() {
  ScreenSlot<UIGauntletCorruptionOverlay>::Register(this, this);
  // Read before the schedule resumes, because SetAlpha builds its tints from _imgColor.
  if (engine::Image* img = _corruptionOverlayImg.get()) _imgColor = img->color();
  if (ShardFallSchedule* schedule = ShardFallSchedule::Ensure()) schedule->ResumeSaved();
}

void UIGauntletCorruptionOverlay::OnEnable() {
  ShardFallSchedule::Ensure();
  RunShardFallScreen::Register(this, this);
}

void UIGauntletCorruptionOverlay::OnDisable() { RunShardFallScreen::Unregister(this); }

void UIGauntletCorruptionOverlay::OnDestroy() {
  OnDisable();
  ScreenSlot<UIGauntletCorruptionOverlay>::Unregister(this);
}

// True from the queueing of the easy show until it begins; false when none was queued or it is
// gone.
bool UIGauntletCorruptionOverlay::EasyFallWaiting() const {
  const UIShardsFallingPopup* show = _easyFall.get();
  return show && !show->Begun();
}

// The tint changes even without a popup queue; only the show is then missing. VeryEasy is set up
// as Easy.
void UIGauntletCorruptionOverlay::ShowShardFall(Milestone difficulty, ::Province province) {
  UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
  BasePopup* queued = pm ? pm->Queue(GauntletNodeType::ShardFalling, nullptr, nullptr) : nullptr;
  if (!pm) GameLog::Warning("Shard fall: no popup queue; the shards-falling show is not shown");
  auto* show = dynamic_cast<UIShardsFallingPopup*>(queued);
  switch (difficulty) {
    case Milestone::VeryEasy:
    case Milestone::Easy:
      SetAlpha(0.2f);
      _easyFall = show;
      if (show) show->InitShardFall(Milestone::Easy, province);
      break;
    case Milestone::Normal:
      SetAlpha(0.4f);
      if (show) show->InitShardUpgrade(Milestone::Normal);
      break;
    case Milestone::Hard:
      SetAlpha(0.7f);
      if (show) show->InitShardUpgrade(Milestone::Hard);
      break;
    case Milestone::Cataclysm: SetAlpha(1.0f); break;
    case Milestone::Boss:
      SetAlpha(1.0f);
      if (show) show->InitShardFall(Milestone::Boss, province);
      break;
  }
}

// Starts from the authored colour, so alphas replace one another and do not add up: 0.2 followed
// by 0.4 gives 0.4.
void UIGauntletCorruptionOverlay::SetAlpha(float alpha) {
  engine::Color c = _imgColor;
  c.a = alpha;
  if (engine::Image* img = _corruptionOverlayImg.get()) img->SetColor(c);
}
