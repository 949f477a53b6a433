#pragma once
// The run's shard-fall schedule. Each time the run announces that the next shards are due
// (EventRevealNextShards: the start province chosen, the run entering its second and third act)
// the schedule moves one milestone on: easy shards fall, they grow to normal, then to hard, then
// every province's boss shard falls, then the cataclysm; after that nothing more. The Arena has no
// schedule. The shards fall on the map, so the schedule moves only while the map's shard-fall
// screen (RunShardFallScreen) is up; that screen shows each milestone as it is reached.
//
// The five milestone flags are saved with the campaign and read back when a saved run is
// continued, so the schedule resumes where it stood. The easy milestone is saved as fallen only
// once its show has begun. One per run scene, on the run manager's object.

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"

class EventRevealNextShards;

class ShardFallSchedule : public engine::Component {
 public:
  // The run's schedule (on the live run manager's object), or null.
  static ShardFallSchedule* Instance();
  // The live run's schedule, made on its object when it has none yet; null without a run.
  static ShardFallSchedule* Ensure();

  bool _easyActivated = false, _normalActivated = false, _hardActivated = false, _bossActivated = false,
       _cataclysmActivated = false;

  bool EasyActivated() const { return _easyActivated; }
  bool NormalActivated() const { return _normalActivated; }
  bool HardActivated() const { return _hardActivated; }
  bool BossActivated() const { return _bossActivated; }
  bool CataclysmActivted() const { return _cataclysmActivated; }
  // The easy milestone is marked, but its shards have not landed: their show still waits (a new
  // run's first fall waits behind the province's welcome). A save then records the easy shards as
  // not yet fallen, and the continued run lets them fall.
  bool EasyFallWaiting() const;

  // A continued run resumes its schedule from the save (the map's screen asks as it starts). A
  // milestone reached in this scene already (the first shards of a run saved before they fell) stays.
  void ResumeSaved();

  // Carries out the first milestone still open (nothing in the Arena, nothing once all are done).
  void RevelNextShard();
  // One milestone for one province (or none): the screen shows it, then the milestone is marked.
  void RevealShards(Milestone difficulty, ::Province province);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnRevealNextShards(void* sender, EventRevealNextShards& e);
  EventSubscription<EventRevealNextShards> _onReveal;
};
