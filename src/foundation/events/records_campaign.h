#pragma once
// Event records of the campaign around the battles: currencies, chests, the run's counters,
// the map, popups, blessings and curses, run items, battle results, summon deaths and pauses.
// Each raise builds a new record except the four pooled ones, which refill one shared instance.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/events/base_event.h"
#include "foundation/events/record_enums.h"
#include "foundation/events/record_payloads.h"
#include "foundation/events/record_types_fwd.h"
#include "foundation/types/campaign_types.h"

// ---- economy, chests and heirlooms ----

SHARDLANE_EVENT_RECORD(EventChestOpened, ChestPayload)
SHARDLANE_EVENT_RECORD(EventGotChest, ChestPayload)

class EventGoldSpent : public BaseEvent<EventGoldSpent> {
 public:
  EventGoldSpent(int goldSpent, ::GoldSpentLocation spentLocation)
      : GoldSpent(goldSpent), SpentLocation(spentLocation) {}

  int GoldSpent = 0;
  ::GoldSpentLocation SpentLocation{};
};

class EventPlayerGoldChanged : public BaseEvent<EventPlayerGoldChanged> {
 public:
  EventPlayerGoldChanged(int newValue, int prevValue, ::Player* player)
      : NewValue(newValue), PrevValue(prevValue), Player(player) {}

  int NewValue = 0;
  int PrevValue = 0;
  ::Player* Player = nullptr;
};

// Its constructor fills no field; a raiser added later decides the balances.
class EventPlayerBalanceChanged : public BaseEvent<EventPlayerBalanceChanged> {
 public:
  int64_t Gold = 0;
  int64_t Premium = 0;
  int64_t WildFrags_Common = 0;
  int64_t WildFrags_Rare = 0;
  int64_t WildFrags_Epic = 0;
  int64_t WildFrags_Legendary = 0;
};

class EventHeirloomEquipped : public BaseEvent<EventHeirloomEquipped> {
 public:
  EventHeirloomEquipped(::HeroAsset* hero, ::ArtifactAsset* heirloom) : Hero(hero), Heirloom(heirloom) {}

  ::HeroAsset* Hero = nullptr;
  ::ArtifactAsset* Heirloom = nullptr;
};

class EventLootPick : public BaseEvent<EventLootPick> {
 public:
  EventLootPick(::ArtifactAsset* card, bool isNew, bool isGold) : Card(card), IsNew(isNew), IsGold(isGold) {}

  ::ArtifactAsset* Card = nullptr;
  bool IsNew = false;
  bool IsGold = false;
};

SHARDLANE_EVENT_RECORD(EventItemAddedToForge, ArtifactPayload)
SHARDLANE_EVENT_RECORD(EventItemRemovedFromForge, ArtifactPayload)

class EventLootCacheOpened : public BaseEvent<EventLootCacheOpened> {};

// ---- run counters ----

// The run's essence counter was set.
// Pooled: every raise refills and delivers the same instance (its Timestamp stays that of the
// first raise), so a handler must not keep the record after it returns.
class EventEssenceChanged : public BaseEvent<EventEssenceChanged> {
 public:
  using BaseEvent<EventEssenceChanged>::Trigger;
  explicit EventEssenceChanged(int essence) : Essence(essence) {}
  static void Trigger(void* sender, int essence) {
    if (!_event) _event = std::make_unique<EventEssenceChanged>(essence);
    else {
      _event->Essence = essence;
    }
    BaseEvent<EventEssenceChanged>::Trigger(sender, _event.get());
  }

  int Essence = 0;

 private:
  static inline std::unique_ptr<EventEssenceChanged> _event;
};

// The boss essence was set (0..1).
// Pooled: every raise refills and delivers the same instance (its Timestamp stays that of the
// first raise), so a handler must not keep the record after it returns.
class EventBossEssenceChanged : public BaseEvent<EventBossEssenceChanged> {
 public:
  using BaseEvent<EventBossEssenceChanged>::Trigger;
  explicit EventBossEssenceChanged(int bossEssence) : BossEssence(bossEssence) {}
  static void Trigger(void* sender, int bossEssence) {
    if (!_event) _event = std::make_unique<EventBossEssenceChanged>(bossEssence);
    else {
      _event->BossEssence = bossEssence;
    }
    BaseEvent<EventBossEssenceChanged>::Trigger(sender, _event.get());
  }

  int BossEssence = 0;

 private:
  static inline std::unique_ptr<EventBossEssenceChanged> _event;
};

class EventBossStonesChanged : public BaseEvent<EventBossStonesChanged> {
 public:
  // Percent is Stones / MaxStones; 0 when MaxStones is 0, so a bar fill never reads NaN.
  EventBossStonesChanged(int stones, int maxStones)
      : Stones(stones),
        MaxStones(maxStones),
        Percent(maxStones != 0 ? static_cast<float>(stones) / static_cast<float>(maxStones) : 0.0f) {}

  int Stones = 0;
  int MaxStones = 0;
  float Percent = 0.0f;
};

class EventStepsChanged : public BaseEvent<EventStepsChanged> {
 public:
  EventStepsChanged(int steps, int difference) : Steps(steps), Difference(difference) {}

  int Steps = 0;
  int Difference = 0;
};

// The party's shared health bar was set (also when the value stays).
class EventTeamHealthChanged : public BaseEvent<EventTeamHealthChanged> {
 public:
  explicit EventTeamHealthChanged(int current) : Current(current) {}

  int Current = 0;
};

class EventFuryChanged : public BaseEvent<EventFuryChanged> {
 public:
  EventFuryChanged(int previousFury, int currentFury) : PreviousFury(previousFury), CurrentFury(currentFury) {}

  int PreviousFury = 0;
  int CurrentFury = 0;
};

// The run's hearts were set.
// Pooled: every raise refills and delivers the same instance (its Timestamp stays that of the
// first raise), so a handler must not keep the record after it returns.
class EventHeartsChanged : public BaseEvent<EventHeartsChanged> {
 public:
  using BaseEvent<EventHeartsChanged>::Trigger;
  EventHeartsChanged(float newValue, float prevValue) : NewValue(newValue), PrevValue(prevValue) {}
  static void Trigger(void* sender, float newValue, float prevValue) {
    if (!_event) _event = std::make_unique<EventHeartsChanged>(newValue, prevValue);
    else {
      _event->NewValue = newValue;
      _event->PrevValue = prevValue;
    }
    BaseEvent<EventHeartsChanged>::Trigger(sender, _event.get());
  }

  float NewValue = 0.0f;
  float PrevValue = 0.0f;

 private:
  static inline std::unique_ptr<EventHeartsChanged> _event;
};

class EventFragmentsChanged : public BaseEvent<EventFragmentsChanged> {
 public:
  EventFragmentsChanged(int value, int gainedAmount) : Value(value), GainedAmount(gainedAmount) {}

  int Value = 0;
  int GainedAmount = 0;
};

class EventFragmentsPopupQueued : public BaseEvent<EventFragmentsPopupQueued> {};

class EventTeamLevel : public BaseEvent<EventTeamLevel> {
 public:
  EventTeamLevel(int newLevel, int prevLevel) : NewLevel(newLevel), PrevLevel(prevLevel) {}

  int NewLevel = 0;
  int PrevLevel = 0;
};

// One XP award. The XP manager keeps these in its list and saves them as five named integers
// ("earned", "total", "source", "SessionTotal", "Province").
class EventXP : public BaseEvent<EventXP> {
 public:
  EventXP(::XPSource source, int earned, int runTotal, int sessionTotal, ::Province province)
      : Earned(earned), RunTotal(runTotal), SessionTotal(sessionTotal), XPSource(source), Province(province) {}

  // The JSON object of the five integers.
  std::string Serialize() const;
  // Rebuilds a record from Serialize's text; throws std::runtime_error naming the problem when
  // the text is not such an object.
  static EventXP Deserialize(const std::string& json);

  int Earned = 0;
  int RunTotal = 0;
  int SessionTotal = 0;
  ::XPSource XPSource{};
  ::Province Province{};
};

class EventTurnPercentChanged : public BaseEvent<EventTurnPercentChanged> {
 public:
  EventTurnPercentChanged(int turns, float percent) : Turns(turns), Percent(percent) {}

  int Turns = 0;
  float Percent = 0.0f;
};

// ---- map and movement ----

// The squad was sent into a province's map.
// Pooled: every raise refills and delivers the same instance (its Timestamp stays that of the
// first raise), so a handler must not keep the record after it returns.
class EventProvinceChanged : public BaseEvent<EventProvinceChanged> {
 public:
  using BaseEvent<EventProvinceChanged>::Trigger;
  explicit EventProvinceChanged(::UIGauntletProvince* province) : Province(province) {}
  static void Trigger(void* sender, ::UIGauntletProvince* province) {
    if (!_event) _event = std::make_unique<EventProvinceChanged>(province);
    else {
      _event->Province = province;
    }
    BaseEvent<EventProvinceChanged>::Trigger(sender, _event.get());
  }

  ::UIGauntletProvince* Province = nullptr;

 private:
  static inline std::unique_ptr<EventProvinceChanged> _event;
};

class EventGauntletTeamMoved : public BaseEvent<EventGauntletTeamMoved> {
 public:
  EventGauntletTeamMoved(bool used, bool storeUsed, int corruptionAdded)
      : Used(used), StoreUsed(storeUsed), CorruptionAdded(corruptionAdded) {}

  bool Used = false;
  bool StoreUsed = false;
  int CorruptionAdded = 0;
};

class EventGauntletStartedMove : public BaseEvent<EventGauntletStartedMove> {};

class EventCorruptedNodeStep : public BaseEvent<EventCorruptedNodeStep> {};

class EventRevealNextShards : public BaseEvent<EventRevealNextShards> {
 public:
  explicit EventRevealNextShards(::Province province) : Province(province) {}

  ::Province Province{};
};

// The corruption clock reached the cataclysm (once per run).
class EventCataclysmTriggered : public BaseEvent<EventCataclysmTriggered> {};

class EventExplorationReady : public BaseEvent<EventExplorationReady> {
 public:
  explicit EventExplorationReady(bool fromClosedPopups) : FromClosedPopups(fromClosedPopups) {}

  bool FromClosedPopups = false;
};

// ---- popups, blessings, curses and run items ----

SHARDLANE_EVENT_RECORD(EventPopupShowed, PopupPayload)
SHARDLANE_EVENT_RECORD(EventPopupClosed, PopupPayload)

class EventBattlePopupOpened : public BaseEvent<EventBattlePopupOpened> {
 public:
  explicit EventBattlePopupOpened(::GauntletNodeType nodeType) : NodeType(nodeType) {}

  ::GauntletNodeType NodeType{};
};

class EventBattle_HazardBattle : public BaseEvent<EventBattle_HazardBattle> {};

class EventBlessingActivated : public BaseEvent<EventBlessingActivated> {
 public:
  explicit EventBlessingActivated(::BlessingID blessing) : Blessing(blessing) {}

  ::BlessingID Blessing{};
};

class EventCurseActivated : public BaseEvent<EventCurseActivated> {
 public:
  explicit EventCurseActivated(::CurseID curse) : Curse(curse) {}

  ::CurseID Curse{};
};

SHARDLANE_EVENT_RECORD(EventGauntletItemPurchased, GauntletItemPayload)

class EventGauntletItemUsed : public BaseEvent<EventGauntletItemUsed> {
 public:
  EventGauntletItemUsed(::GauntletItem* item, ::ICharacter* target) : Item(item), Target(target) {}

  ::GauntletItem* Item = nullptr;
  ::ICharacter* Target = nullptr;
};

// ---- battles and summons ----

class EventGauntletBattleCompleted : public BaseEvent<EventGauntletBattleCompleted> {
 public:
  EventGauntletBattleCompleted(::BattleCompleteReason reason, ::GauntletStage* stage,
                               ::BattleTypeID type = ::BattleTypeID::Normal)
      : Reason(reason), Stage(stage), Type(type) {}

  ::BattleCompleteReason Reason{};
  ::GauntletStage* Stage = nullptr;
  // The stage's battle type, carried beside it so that a listener below the run (the battle
  // history) reads it without knowing the stage.
  ::BattleTypeID Type = ::BattleTypeID::Normal;
};

SHARDLANE_EVENT_RECORD(EventShardBattleDestroyed, StagePayload)
SHARDLANE_EVENT_RECORD(EventShardBattleDamaged, StagePayload)

// Who a summon's death is blamed on: itself (expired), the battle-wide character (sudden
// death), a battle hero, or anything else (a summon).
class EventSummonDied : public BaseEvent<EventSummonDied> {
 public:
  enum class Reason : int { Expired = 0, SuddenDeath = 1, Hero = 2, Summon = 3 };

  EventSummonDied(::Minion* summon, int killedBy);
  std::string ToString() const override;

  ::Minion* SummonKilled = nullptr;
  int KilledByID = 0;
  Reason CauseOfDeath = Reason::Summon;

 private:
  std::string _killerName;
};

class EventGamePaused : public BaseEvent<EventGamePaused> {
 public:
  explicit EventGamePaused(bool gamePaused) : GamePaused(gamePaused) {}

  bool GamePaused = false;
};

class EventClearSummons : public BaseEvent<EventClearSummons> {};

class EventEmpty : public BaseEvent<EventEmpty> {};
