/*
 * Plays the crystal shard's part in a battleground: the burst when its battle is won and the
 * sparks when it is struck. Start subscribes to both shard events, but only if there is a shard
 * model, and the handlers just forward to DestroyShard and DamageShard. The first drives the
 * model's animator; the second spawns effect copies and shakes the camera.
 */
#include "board/map_battleground.h"

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/perlin_shaker.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/world/animator.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"

namespace {

engine::Animator* AnimatorOf(engine::GameObject* shard) {
  return shard ? shard->GetComponent<engine::Animator>() : nullptr;
}

void SpawnHit(const std::string& name, const engine::Vector3& at) {
  // An unregistered name and a failed copy end in the same warning; DamageShard then carries on to
  // its camera shake.
  engine::GameObject* fx = engine::Templates::IsRegistered(name) ? engine::Instantiate(name) : nullptr;
  if (!fx) {
    GameLog::Warning("Shard hit effect \"" + name + "\" is not a registered template: no hit shown");
    return;
  }
  fx->transform()->SetPosition(at);
  fx->transform()->SetRotation(engine::Quaternion::identity());
}

}  // namespace

void Map_Battleground::ToggleShardGeo(bool on) {
  if (engine::GameObject* shard = _shardGeo.get()) shard->SetActive(on);
}

void Map_Battleground::Start() {
  engine::GameObject* shard = _shardGeo.get();
  if (!shard) return;
  // Clears the flag that DestroyShard sets, so the model does not start in its destruction.
  if (engine::Animator* animator = AnimatorOf(shard)) animator->SetBool(DESTROY_PARAM, false);
  _onShardBattleComplete.Keep(this, &Map_Battleground::OnShardBattleComplete);
  _onShardBattleDamage.Keep(this, &Map_Battleground::OnShardBattleDamage);
}

// Heard from the first frame only: a battleground switched off and on again stays deaf.
void Map_Battleground::OnDisable() { Unsubscribe(); }

void Map_Battleground::Unsubscribe() {
  _onShardBattleComplete.Drop();
  _onShardBattleDamage.Drop();
}

void Map_Battleground::OnShardBattleComplete(void*, EventShardBattleDestroyed&) { DestroyShard(); }

void Map_Battleground::OnShardBattleDamage(void*, EventShardBattleDamaged&) { DamageShard(); }

void Map_Battleground::DestroyShard() {
  engine::GameObject* shard = _shardGeo.get();
  if (!shard) return;
  GameLog::Normal("Starting Shard destroy animation");
  engine::Audio::PlayOneShot(DESTROY_SOUND);
  if (engine::Animator* animator = AnimatorOf(shard)) animator->SetBool(DESTROY_PARAM, true);
}

void Map_Battleground::DamageShard() {
  engine::GameObject* at = _fxPos.get();
  // Leaving here skips the spark at the hero and the camera shake as well.
  if (_hitFX.empty() || !at) return;
  SpawnHit(_hitFX, at->transform()->position());
  GameManager* gm = GameManager::Instance;
  Player* enemy = gm ? gm->RemotePlayer() : nullptr;
  // Groups as (enemy && enemy->heroes) ? ... : nullptr, so heroes is read only through a valid
  // enemy; with no hero found the shake still follows.
  if (HeroVisual* middle = enemy && enemy->heroes ? enemy->heroes->GetInLane(2) : nullptr)
    SpawnHit(_hitFX, middle->transform()->position() + engine::Vector3(0, 0, HIT_DEPTH));
  if (PerlinShaker* shaker = PerlinShaker::OfMainCamera()) shaker->DoShakeRot(SHAKE_SECS, SHAKE_MAGNITUDE, 0);
}
