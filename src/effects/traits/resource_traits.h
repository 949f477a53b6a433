#pragma once
// Monster traits that work on cards and resources; each a mark trio on a living battle hero not in
// Stasis, the trait card's picture as its icon (Heart of Steel and Fully Loaded show none).
//
//   HeartOfSteel        at the bearer side's turn start, the amount in copies of the Heart of Steel
//                       card (one more with the bearer's Forge Hammer) shuffled into the draw pile of
//                       the person's living hero with the least health; with the bearer's Steel Belt,
//                       one belt shield for that hero per copy.
//   FullyLoaded         at the bearer side's turn start, its Ammo topped up to 3 at once, one more
//                       queued with its Blessed Canon, and the costs that need Ammo lit again.
//   InspiringPresenceX  from a battle's start to its completion, the ultimates of the bearer's
//                       allies cost the amount less (never below 1, so an ultimate stays one); the
//                       costs come back whole when the battle completes or the trait ends first.

#include <memory>
#include <vector>

#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/traits/trait_support.h"

class CardAsset;
class EventBattleStarted;
class EventGauntletBattleCompleted;

class StatusEffect_HeartOfSteel : public TraitOf<TurnStartTrait, EffectID::HeartOfSteel, StatusType::None> {
 public:
  static constexpr const char* CARD_ID = "490ae612-dab9-4088-b31a-9f616f925cd6";

 protected:
  void OnTurn() override;
};
class StatusEffect_FullyLoaded : public TraitOf<TurnStartTrait, EffectID::FullyLoaded, StatusType::None> {
 protected:
  void OnTurn() override;

 private:
  int _maxAmmoRefill = 3;
};
class StatusEffect_InspiringPresenceX : public TraitOf<TrioStatusBase, EffectID::InspiringPresenceX> {
 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  void OnBattleStart(void*, EventBattleStarted& e);
  void OnBattleEnd(void*, EventGauntletBattleCompleted& e);
  void Restore();
  // Each ally's ultimate the trait made cheaper and by how much, so the same amount goes back.
  struct Lowered {
    std::weak_ptr<CardAsset> card;
    int hero = 0;
    int by = 0;
  };
  std::vector<Lowered> _lowered;
};

class HeartOfSteelCommand : public TrioCommand<StatusEffect_HeartOfSteel, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class FullyLoadedCommand : public TrioCommand<StatusEffect_FullyLoaded, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class InspiringPresenceXCommand : public TrioCommand<StatusEffect_InspiringPresenceX, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyHeartOfSteel : public ApplierTrio<HeartOfSteelCommand> {};
class ApplyFullyLoaded : public ApplierTrio<FullyLoadedCommand> {};
class ApplyInspiringPresenceX : public ApplierTrio<InspiringPresenceXCommand> {};

// Adds the deck, ammunition and ultimate traits to the card-effect table.
void RegisterResourceTraits();
