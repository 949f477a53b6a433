#pragma once
// The world map's corruption tint and the keeper of the run's shard-fall schedule. Each time the
// run announces that the next shards are due (EventRevealNextShards: the start province chosen,
// the run entering its second and third act) the schedule moves one milestone on: easy shards
// fall, they grow to normal, then to hard, then every province's boss shard falls, then the
// cataclysm; after that nothing more. Each milestone queues the shards-falling show on the popup
// queue and darkens the map's tint (0.2, 0.4, 0.7, then fully). The Arena has no schedule.
//
// The five milestone flags are saved with the campaign and read back when a saved run is
// continued, so the schedule resumes where it stood; the tint then stays at its authored colour
// until the next milestone. The easy milestone is saved as fallen only once its show has begun.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/types/campaign_types.h"

class EventRevealNextShards;
class UIShardsFallingPopup;
namespace engine {
class Image;
}  // namespace engine

class UIGauntletCorruptionOverlay : public engine::Component {
 public:
  // The run's overlay, or null.
  static UIGauntletCorruptionOverlay* Instance();
  // Makes the overlay on `owner` with its tint filling `layer` (drawn under the map's nodes).
  static UIGauntletCorruptionOverlay* Build(engine::GameObject* owner, engine::Transform* layer);

  engine::Ref<engine::Image> _corruptionOverlayImg;
  // The tint as authored; later tints keep its red, green and blue and change only the alpha.
  engine::Color _imgColor;
  bool _easyActivated = false, _normalActivated = false, _hardActivated = false, _bossActivated = false,
       _cataclysmActivated = false;

  bool EasyActivated() const { return _easyActivated; }
  bool NormalActivated() const { return _normalActivated; }
  bool HardActivated() const { return _hardActivated; }
  bool BossActivated() const { return _bossActivated; }
  bool CataclysmActivted() const { return _cataclysmActivated; }
  // The easy milestone is marked, but its shards have not landed: their show still waits in the
  // popup queue (a new run's first fall waits behind the province's welcome). A save then records
  // the easy shards as not yet fallen, and the continued run lets them fall.
  bool EasyFallWaiting() const;

  // Carries out the first milestone still open (nothing in the Arena, nothing once all are done).
  void RevelNextShard();
  // One milestone for one province (or none): queues the shards-falling show, then tints the map,
  // marks the milestone and sets the show up for it.
  void RevealShards(Milestone difficulty, ::Province province);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnRevealNextShards(void* sender, EventRevealNextShards& e);
  void SetAlpha(float alpha);
  bool _subscribed = false;
  engine::Ref<UIShardsFallingPopup> _easyFall;  // the easy milestone's show, until it is gone
};
