#pragma once
// The world map's corruption tint and the run's shard-fall screen. As the run's shard-fall schedule
// (campaign/map/shard_fall_schedule.h) reaches a milestone, the overlay queues the shards-falling
// show on the popup queue and darkens the map's tint (0.2, 0.4, 0.7, then fully). A continued run's
// tint stays at its authored colour until the next milestone.

#include "campaign/run/run_screens.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/types/campaign_types.h"

class UIShardsFallingPopup;
namespace engine {
class Image;
}  // namespace engine

// The overlay has a slot of its own beside the rules' shard-fall slot: it stays the run's overlay
// while hidden (from its start to its end), while the rules reach it only while it shows.
class UIGauntletCorruptionOverlay : public engine::Component,
                                    public RunShardFallScreen,
                                    public ScreenSlot<UIGauntletCorruptionOverlay> {
 public:
  // The run's overlay, or null.
  static UIGauntletCorruptionOverlay* Instance() { return ScreenSlot<UIGauntletCorruptionOverlay>::Instance(); }
  // Makes the overlay on `owner` with its tint filling `layer` (drawn under the map's nodes).
  static UIGauntletCorruptionOverlay* Build(engine::GameObject* owner, engine::Transform* layer);

  engine::Ref<engine::Image> _corruptionOverlayImg;
  // The tint as authored; later tints keep its red, green and blue and change only the alpha.
  engine::Color _imgColor;

  // One milestone for one province (or none): queues the shards-falling show, then tints the map
  // and sets the show up for it.
  void ShowShardFall(Milestone difficulty, ::Province province) override;
  bool EasyFallWaiting() const override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetAlpha(float alpha);
  engine::Ref<UIShardsFallingPopup> _easyFall;  // the easy milestone's show, until it is gone
};
