// The battle hero's knock-out, revival, respawn countdown and escape.
//
// A hero whose health falls below 1 is knocked out at once (health 0, the knocked-out state) and
// the rest follows two frames later: stolen gold paid back, elusive gold, a revive for a hero
// that revives on death, only the report for a boss, and otherwise the whole knock-out (hand
// thrown away, defences and statuses gone, the death events) and perhaps an elusive comeback.
// The knocked-out state is Exposed for an enemy in a breach battle and Dead for everyone else.

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/hero_channeling.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "commands/flow_commands.h"
#include "effects/statuses/devotion_corrupted.h"
#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/all_event_records.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "spells/game_fx_manager.h"

using engine::Mathf::RoundToInt;
using hero_rules::HeroWithID;

namespace {

// One of the registry's hero effects at the hero, unrotated; nothing without a registry.
void PlaceHeroEffect(const std::string& (GameFXManager::*which)(), const engine::Vector3& at) {
  if (GameFXManager* fx = GameFXManager::Instance)
    GameFXManager::Place((fx->*which)(), at, engine::Quaternion::identity());
}

}  // namespace

HeroState HeroVisual::KnockedOutState() const {
  bool breachEnemy = !IsPlayer() && hero_rules::BreachBattle();
  return breachEnemy ? HeroState::Exposed : HeroState::Dead;
}

void HeroVisual::Die(int) {
  SetHealth(0);
  UpdateHealth();
  _state = KnockedOutState();
  // The killer is read from the damage history when the knock-out completes.
  StartCoroutine(DieCO());
}

engine::Routine HeroVisual::DieCO() {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  BattleRunHooks& run = BattleRunHooks::Current();
  auto has = [this](HeroEffects flag) { return _effects && _effects->Has(flag); };

  PayStolenGold();
  PayElusiveGold();

  if (has(HeroEffects::ReviveOnDeath)) {
    Revive(1.0f, _id, true, true, 0, false);
    if (BattleContext::IsRemoteSide(_owner)) {
      InterruptCast();
      _owner->DrawACard(this, 0, false, nullptr, false);
      std::make_shared<AIThinkCommand>(_owner, this, 0.01f, false, true)->AddToQueue();
    }
    co_return;
  }

  // A boss only reports the knock-out (no death blow); its script decides what follows.
  if (heroAsset && heroAsset->IsBoss) {
    RaiseDeathEvents(false);
    co_return;
  }

  DropToZeroHealth(KnockedOutState());
  LockCards(true);
  SetHeroAP(0);
  SetHeroFury(0);
  run.ShowHeroDiedOverlay(this);
  DestroyWard();
  DestroyArmor();
  PlaceHeroEffect(&GameFXManager::FXHeroDiedFocus_EmptyHeart, Position());
  LeaveTheFight();

  if (_state != HeroState::Alive) RaiseDeathEvents();
  if (IsDead()) {
    if (_effects) _effects->RemoveAllStatuses();
    StartCoroutine(EndCombosCO());
  }

  // A knocked-out player hero is marked Corrupted (the hero as target and caster, amount 1, no
  // card): whoever trades places with it while it lies dead pays for it.
  if (heroAsset && heroAsset->Type == HeroType::Hero)
    std::make_shared<CorruptedCommand>(this, this, 1, nullptr)->AddToQueue();

  const bool monster = heroAsset && heroAsset->Type == HeroType::Monster;
  if (monster && IsEllusive && OriginalHeroAsset) {
    ResetEnemyFromElusive();
  } else {
    SpawningElusive = false;
    if (run.ElusiveMaySpawn() && !IsEllusive && monster) {
      auto economy = EconomyAsset::Get();
      float chance = economy ? economy->ELLUSIVE_APPEAR_CHANCE : 0.0f;
      if (run.HasDetectionBlessing()) chance += 0.15f;
      SpawningElusive = engine::Random::value() < chance && heroAsset->HeroDifficulty != HeroDifficulty::Boss &&
                        BattleContext::InBattle();
    }
    if (SpawningElusive) {
      // Without an elusive monster to change into the enemy stays down instead of standing up
      // again as itself.
      SetEllusive();
      if (IsEllusive) {
        CountdownRespawnTurns();
        co_return;
      }
      SpawningElusive = false;
    }
  }
  PlaceHeroEffect(&GameFXManager::FXHeroDiedFocus_EmptyHeart, Position());
  KillHeroVisually();
}

void HeroVisual::PayStolenGold() {
  if (StolenGold <= 0) return;
  BattleRunHooks& run = BattleRunHooks::Current();
  int gold = StolenGold;
  // Paid back once: a hero that stands up again (a heal lifts an exposed enemy) and falls a
  // second time has nothing left to pay.
  StolenGold = 0;
  run.AddStolenGold(gold);
  run.GoldShower(this, gold);
  FloatText(Position() + engine::Vector3{0, 2.5f, 0}, std::to_string(gold) + " Gold!");
}

void HeroVisual::PayElusiveGold() {
  if (!heroAsset || heroAsset->name.find("Elusive") == std::string::npos) return;
  BattleRunHooks& run = BattleRunHooks::Current();
  auto economy = EconomyAsset::Get();
  int lo = 0, hi = 0;
  if (economy) {
    switch (heroAsset->HeroDifficulty) {
      case HeroDifficulty::Easy: lo = economy->GOLD_ELLUSIVE_EASY_MIN, hi = economy->GOLD_ELLUSIVE_EASY_MAX; break;
      case HeroDifficulty::Normal:
        lo = economy->GOLD_ELLUSIVE_NORMAL_MIN, hi = economy->GOLD_ELLUSIVE_NORMAL_MAX;
        break;
      case HeroDifficulty::Difficult: lo = economy->GOLD_ELLUSIVE_HARD_MIN, hi = economy->GOLD_ELLUSIVE_HARD_MAX; break;
      default: break;
    }
  }
  int gold = engine::Random::Range(lo, hi);  // the minimum itself when both are equal
  run.AddTotalGold(gold);
  run.GoldShower(this, gold);
  FloatText(Position() + engine::Vector3{0, 2.5f, 0}, std::to_string(gold) + " Gold!");
}

void HeroVisual::DropToZeroHealth(HeroState state) {
  SetHealth(0);
  // The health history only keeps statistics: its failure is logged and the knock-out goes on.
  try {
    if (auto* history = HealthHistory()) history->HeroDied();
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  UpdateHealth();
  _state = state;
}

void HeroVisual::LeaveTheFight() {
  DestroyShield();
  if (HeroChanneling* channel = Channeling()) channel->StopChannel();
  CancelCast();
  ToggleBanner(false);
  ThrowAwayHand();
  UpdateHealth();
  ApplyResistances();
  UpdateResistances();
}

void HeroVisual::ThrowAwayHand() {
  std::vector<std::pair<int, bool>> cards = hero_rules::HandCards(this);
  int side = hero_rules::SideID(_owner);
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    auto [cardID, ultimate] = *it;
    if (ultimate) {
      hero_rules::QueueDestroyCard(cardID, side, true);
    } else {
      hero_rules::QueueDiscard(cardID, side, _id, false);
      hero_rules::QueueDestroyCard(cardID, side, false);
    }
  }
}

void HeroVisual::RaiseDeathEvents(bool deathBlow) {
  try {
    int killer = _damageHistory ? _damageHistory->LastDamageDealer.SourceID : 0;
    BaseEvent<EventHeroDied>::Trigger(this, EventHeroDied(this, killer, EventHeroDied::Death::KnockedDown));
    if (!deathBlow) return;
    if (HeroVisual* by = HeroWithID(killer)) BaseEvent<EventDeathBlow>::Trigger(this, EventDeathBlow(this, by));
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

engine::Routine HeroVisual::EndCombosCO() {
  co_await engine::Seconds{0.2f};
  if (_combo) _combo->End();
}

void HeroVisual::KillHeroVisually() {
  // A hero that fled stays Dead, also in a breach battle.
  if (_state == HeroState::Alive) _state = KnockedOutState();
  SetArmor(0);
  SetWard(0);
  SetShield(0);
  UpdateHealth();
  if (_effects) _effects->RemoveAllStatuses();
  if (heroAsset && heroAsset->Type == HeroType::Monster)
    engine::Audio::PlayOneShot("event:/SFX/ui/combat/ui_enemyDeath", Position());
  else if (heroAsset && heroAsset->Type == HeroType::Hero)
    engine::Audio::PlayOneShot("event:/SFX/ui/combat/ui_heroDeath", Position());
  _respawnInfoShown = false;
}

void HeroVisual::Escape() {
  // A hero that flees is Dead, also in a breach battle.
  DropToZeroHealth(HeroState::Dead);
  LockCards(true);
  BattleRunHooks::Current().ShowHeroDiedOverlay(this);
  PlaceHeroEffect(&GameFXManager::FXHeroDiedFocus_EmptyHeart, Position());
  LeaveTheFight();
  RaiseDeathEvents();
  if (_effects) _effects->RemoveAllStatuses();
  StartCoroutine(EndCombosCO());
  SpawningElusive = false;
  KillHeroVisually();
  _respawnTurnCount = _respawnTurnMax;
  CountdownRespawnTurns();
}

void HeroVisual::Expose(int) {
  SetHealth(0);
  UpdateHealth();
  PlaceHeroEffect(&GameFXManager::FXHeroDiedFocus, Position());
  RaiseDeathEvents();
}

void HeroVisual::Revive(float percentHP, int casterID, bool redrawCards, bool, int flatHP, bool activatePassive) {
  GameLog::Write("Reviving Hero " + (heroAsset ? heroAsset->name : Name()), Log::EntryType::Normal);
  if (_effects) _effects->RemoveAllStatuses();
  if (_combo) _combo->End();
  SetShield(0);
  engine::Audio::PlayOneShot("event:/SFX/ui/combat/ui_heroRevived", Position());
  PlaceHeroEffect(&GameFXManager::FXHeroRevive, Position());

  const HeroState before = _state;
  int max = MaxHealth();
  int health;
  if (flatHP == 0) health = RoundToInt(engine::Mathf::Clamp(percentHP, 0.0f, 1.0f) * static_cast<float>(max));
  else if (flatHP > max) health = max;
  else if (flatHP < 0) health = 1;
  else health = flatHP;
  SetHealth(health);

  StolenGold = 0;
  _heroAP = std::min(RefreshAP, MaxHeroAP);
  UpdateAP();
  UpdateHealth();
  _respawnInfoShown = false;

  LockCards(false);
  ToggleBanner(true);
  ApplyResistances();
  UpdateResistances();

  if (redrawCards) {
    if (before != HeroState::Alive) {
      if (heroDeck) heroDeck->Build();
      BoardSlot* lane = startingBoardSlot ? startingBoardSlot.get() : boardSlot();
      if (!lane) {
        GameLog::WarningFormat("{0} has no board slot to draw its cards for", Name());
      } else {
        for (int i = 0; i < _startAbilityCards && _owner; ++i)
          _owner->DrawACard(lane->ID + 1, true, false, 0, false, nullptr, false);
      }
    }
    if (handVis) handVis->PositionCards();
  }

  BaseEvent<EventHeroRevive>::Trigger(this, EventHeroRevive(this, casterID));

  if (activatePassive) {
    ActivatePassive();
    if (IsEllusive) {
      try {
        if (auto card = hero_rules::BossPassiveCard()) hero_rules::PlayPassiveCard(this, card);
      } catch (const std::exception& e) {
        GameLog::Error(e);
      }
    }
  }
}

void HeroVisual::CountdownRespawnTurns() {
  if (!_canRevive && !SpawningElusive) return;
  --_respawnTurnCount;
  _respawnInfoShown = true;
  if (IsPlayer() || BattleContext::IsRemoteSide(_owner)) {
    _respawnTextCount = _respawnTurnCount;
    _respawnTextKey = _respawnTurnCount == 0   ? "RespawningNextTurn"
                      : _respawnTurnCount == 1 ? "RespawningInTurn"
                                               : "RespawningInTurns";
  }
  if (_respawnTurnCount >= 0) return;

  const HeroType type = heroAsset ? heroAsset->Type : HeroType::DoNotUse;
  bool revived = true;
  if (type == HeroType::Hero) Revive(1.0f, _id, false, false, 0, true);
  else if (type == HeroType::Monster) Revive(1.0f, _id, true, false, 0, true);
  else revived = false;
  _respawnTurnCount = _respawnTurnMax;
  _respawnInfoShown = false;
  // Only a hero that stood up is reported as respawned.
  if (revived) BaseEvent<EventHeroRespawned>::Trigger(this, EventHeroRespawned(this));
  else GameLog::WarningFormat("{0} cannot respawn: it is neither a hero nor a monster", Name());
}

void HeroVisual::OnClick_ReviveNowButton() {
  // The control belongs to a knocked-out hero; a standing one is not healed by it.
  if (_state == HeroState::Alive) return;
  if (!BattleRunHooks::Current().PlayerTurn() || _heroAP < _respawnTurnCount) return;
  Revive(1.0f, _id, true, false, 0, true);
  _heroAP = std::min(_heroAP - _respawnTurnCount, MaxHeroAP);
  UpdateAP();
  _respawnTurnCount = _respawnTurnMax;
}
