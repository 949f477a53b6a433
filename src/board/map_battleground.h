#pragma once
// The scenery component of a battleground template: its crystal shard, shown only in shard
// battles, which bursts when the shard battle is won (the run raises EventShardBattleDestroyed as
// its victory camera starts) and sparks with a camera shake when the shard is struck
// (EventShardBattleDamaged). A battleground without a shard model hears neither event; one
// without its hit effect or effect position shows no hit.

#include <string>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class EventShardBattleDamaged;
class EventShardBattleDestroyed;

class Map_Battleground : public engine::Component {
 public:
  // The shard model's animator parameter that plays its destruction.
  static constexpr const char* DESTROY_PARAM = "DestroyShard";
  static constexpr const char* DESTROY_SOUND = "event:/SFX/ui/combat/shard_explode";
  static constexpr float HIT_DEPTH = 2;
  static constexpr float SHAKE_SECS = 0.5f;
  static constexpr float SHAKE_MAGNITUDE = 1;

  // The shard model (may be absent), carrying an animator with DESTROY_PARAM.
  engine::Ref<engine::GameObject> _shardGeo;
  // The registered template of the hit effect ("" for none) and where the first one shows.
  std::string _hitFX;
  engine::Ref<engine::GameObject> _fxPos;

  // Shows or hides the shard model, when there is one.
  void ToggleShardGeo(bool on);
  // The destruction: its log line and sound, and the animator's DESTROY_PARAM set.
  void DestroyShard();
  // A hit: one effect at the effect position and one before the enemy's middle hero, both
  // unrotated, then the battle camera's rotation shake.
  void DamageShard();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void OnShardBattleComplete(void* sender, EventShardBattleDestroyed& e);
  void OnShardBattleDamage(void* sender, EventShardBattleDamaged& e);
  void Unsubscribe();
  EventSubscription<EventShardBattleDestroyed> _onShardBattleComplete;
  EventSubscription<EventShardBattleDamaged> _onShardBattleDamage;
};
