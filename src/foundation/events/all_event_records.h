/*
 * The table is a macro that takes two other macros by name and applies one of them to each record
 * type, so code that must treat every record alike can be generated from one list. The caller
 * defines what happens to a type, and the second argument decides whether the kept records get the
 * same treatment or none. Nothing is generated until the table is used. A record added here
 * reaches each use of the table, so it should be listed once, under the group that matches whether
 * its handlers may be dropped by the sweep.
 */
#pragma once
// Every event record type of the catalogue, in one table. The title-scene sweep clears the
// channels marked CLEARED and leaves the ones marked KEPT. The few records declared beside the
// code that uses them (the taunt, breach damage, cataclysm, backpack, battle-won, team-health
// and overlay notices) all keep their handlers across the sweep, so they are not listed here.
//
//   #define X(T) ...
//   SHARDLANE_EVENT_RECORDS(X, X)   // every record
//   SHARDLANE_EVENT_RECORDS(X, SHARDLANE_EVENT_RECORD_SKIP)   // the swept ones

#include "foundation/events/base_event.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"

// Expands to nothing, so passing it as KEPT removes those entries from the result. Entries in the
// table are separated by spaces only, so the macro passed in must bring its own punctuation: with
// X(T) defined as Visit<T>(); the entry CLEARED(EventXP) becomes Visit<EventXP>(); and a kept
// entry disappears. Inside the table each line but the last needs its closing backslash, and notes
// must use the block form: lines are joined before comments are removed, so a double-slash note
// would swallow every entry after it.
#define SHARDLANE_EVENT_RECORD_SKIP(T)

// clang-format off
#define SHARDLANE_EVENT_RECORDS(CLEARED, KEPT) \
  /* the cleared-channel notices */ \
  KEPT(EventSubcribersCleared) KEPT(EventAllSubcribersCleared) \
  /* artifacts, battle challenges, battles and cards */ \
  CLEARED(Event_ArenaFateCardPicked) CLEARED(EventArtifactActivated) \
  CLEARED(EventArtifactDeactivated) CLEARED(EventArtifactUnlocked) \
  CLEARED(EventArtifactStartDrag) CLEARED(EventArtifactEndDrag) CLEARED(EventArtifactTriggered) \
  CLEARED(EventPassiveTriggered) CLEARED(EventArtifactUsed) CLEARED(EventArtifactReset) \
  CLEARED(EventBattleChallengeCompleted) CLEARED(EventBattleChallengeFailed) \
  CLEARED(EventBattleStarted) CLEARED(EventBattleEnded) CLEARED(EventCardAPCostChanged) \
  CLEARED(EventAPCostReset) CLEARED(EventAPSpentOnCard) CLEARED(EventCardEndDrag) \
  CLEARED(EventCardCasting) CLEARED(EventCardPlayStart) CLEARED(EventCardPlayed) \
  CLEARED(EventCardDiscarded) CLEARED(EventChannelEnded) CLEARED(EventAbilityEnded) \
  CLEARED(EventAbilityEndedQueue) CLEARED(EventCardMissed) CLEARED(EventDeckChanged) \
  CLEARED(EventCardRemovedFromHand) CLEARED(EventCardStartDrag) CLEARED(EventCardsSaved) \
  CLEARED(EventCardRefunded) CLEARED(EventCardTrashed) CLEARED(EventCardSkinChanged) \
  CLEARED(EventCardReturnedToHand) CLEARED(EventCardAddedToHand) KEPT(EventCardEnemyQueued) \
  CLEARED(EventCardRecycled) CLEARED(EventCardUpgraded) CLEARED(EventComboOpened) \
  CLEARED(EventComboLanded) CLEARED(EventComboClosed) \
  /* economy, map, popups and run items */ \
  CLEARED(EventChestOpened) CLEARED(EventGotChest) CLEARED(EventGoldSpent) \
  CLEARED(EventPlayerGoldChanged) CLEARED(EventPlayerBalanceChanged) \
  CLEARED(EventHeirloomEquipped) CLEARED(EventLootPick) CLEARED(EventItemAddedToForge) \
  CLEARED(EventItemRemovedFromForge) CLEARED(EventLootCacheOpened) CLEARED(EventEssenceChanged) \
  CLEARED(EventBossEssenceChanged) CLEARED(EventBossStonesChanged) CLEARED(EventStepsChanged) \
  CLEARED(EventFuryChanged) CLEARED(EventHeartsChanged) CLEARED(EventFragmentsChanged) \
  CLEARED(EventFragmentsPopupQueued) CLEARED(EventTeamLevel) CLEARED(EventXP) \
  CLEARED(EventTurnPercentChanged) CLEARED(EventProvinceChanged) CLEARED(EventGauntletTeamMoved) \
  CLEARED(EventGauntletStartedMove) CLEARED(EventCorruptedNodeStep) \
  CLEARED(EventRevealNextShards) CLEARED(EventCataclysmTriggered) CLEARED(EventExplorationReady) CLEARED(EventPopupShowed) \
  CLEARED(EventPopupClosed) CLEARED(EventBattlePopupOpened) CLEARED(EventBattle_HazardBattle) \
  CLEARED(EventBlessingActivated) CLEARED(EventCurseActivated) \
  CLEARED(EventGauntletItemPurchased) CLEARED(EventGauntletItemUsed) \
  CLEARED(EventGauntletBattleCompleted) CLEARED(EventShardBattleDestroyed) \
  CLEARED(EventShardBattleDamaged) CLEARED(EventSummonDied) CLEARED(EventGamePaused) \
  CLEARED(EventClearSummons) KEPT(EventEmpty) \
  /* heroes, combat and healing */ \
  CLEARED(EventDayNight) CLEARED(EventTimePassed) CLEARED(EventGauntletStarted) \
  CLEARED(EventHeroRegenTick) CLEARED(EventHeroEnergy) CLEARED(EventHeroMoved) \
  CLEARED(EventHeroMovedDelayed) CLEARED(EventHeroDied) CLEARED(EventHeroLeveledUp) \
  CLEARED(EventHeroRespawned) CLEARED(EventHeroRevive) CLEARED(EventHeroSkinChanged) \
  CLEARED(EventDeathBlow) CLEARED(EventHeroDodged) CLEARED(EventHeroResisted) \
  CLEARED(EventHeroMissed) CLEARED(EventHeroUnlocked) CLEARED(EventHeroPathChanged) \
  CLEARED(EventHeroRecievedInjury) CLEARED(EventHeroRemovedInjury) \
  CLEARED(EventHeroToughnessChanged) CLEARED(EventHeroStatus) \
  CLEARED(EventHeroStatusArmorChanged) CLEARED(EventHeroStatusDodgeChanged) \
  CLEARED(EventHeroStatusHandicapChanged) CLEARED(EventDamageStart) CLEARED(EventDamage) \
  CLEARED(EventDamageResisted) CLEARED(EventDamageShield) CLEARED(EventLifesteal) \
  CLEARED(EventDamageBlocked) CLEARED(EventHealed) CLEARED(EventHealthChanged) \
  CLEARED(EventHealthHistory) CLEARED(EventShielded) CLEARED(EventShieldChanged) \
  CLEARED(EventOnHit) KEPT(EventOnHitStart) \
  /* matches, turn flow, status effects and progress */ \
  CLEARED(EventMatchEnded) CLEARED(EventMatchTime) CLEARED(EventMatchPregame) \
  CLEARED(EventMatchStarted) CLEARED(EventWaveLoaded) CLEARED(EventMinionSpawned) \
  CLEARED(EventTurnResolutionStart) CLEARED(EventTurnResolutionEnded) \
  CLEARED(EventTurnInitiationStart) CLEARED(EventTurnInitiationEnd) CLEARED(EventTurnHOTTrigger) \
  CLEARED(EventEnchantEffectTrigger) CLEARED(EventTurnBuffOffenseTrigger) \
  CLEARED(EventTurnBuffDefenseTrigger) CLEARED(EventTurnStartOverloadConvert) \
  CLEARED(EventTurnStarted) CLEARED(EventEnemyAIThinkEnd) CLEARED(EventTurnEnded) \
  CLEARED(EventRoundEnd) CLEARED(EventTurnMinionAttack) CLEARED(EventTurnDOTTrigger) \
  CLEARED(EventTurnDebuffTrigger) CLEARED(EventRoundEndLate) CLEARED(EventWoundsApply) \
  CLEARED(EventReadyGame) CLEARED(EventStatusEffectAdded) CLEARED(EventStatusEffectUpdated) \
  CLEARED(EventStatusEffectDecayed) CLEARED(EventStatusEffectStacksRemoved) \
  CLEARED(EventStatusEffectEnded) CLEARED(EventBlinded) CLEARED(EventBurned) \
  CLEARED(EventPoisoned) CLEARED(EventShocked) CLEARED(EventDispelled) CLEARED(EventCleansed) \
  CLEARED(EventBacklashTriggered) CLEARED(EventChiAmountChanged) CLEARED(EventChiEnded) \
  CLEARED(EventOverloadAmountChanged) CLEARED(EventOverloadLockedAmountChanged) \
  CLEARED(EventSpellEffectCreated) CLEARED(EventSpellEffectImpacted) \
  CLEARED(EventSpellEffectEnded) CLEARED(EventNodeActivated) CLEARED(EventTravelerArrived) \
  CLEARED(EventChosenCardPick3) CLEARED(EventCardUpgradePicked) \
  CLEARED(EventTrainertItemPurchased) CLEARED(EventOutpostItemPurchased) \
  CLEARED(EventAlchemistItemPurchased) CLEARED(EventForgeItemPurchased) CLEARED(EventCampUsed) \
  CLEARED(EventInnUsed) CLEARED(EventStonesChanged) CLEARED(EventProvinceXPChanged) \
  CLEARED(EventQuestStarted) CLEARED(EventQuestUpdated) CLEARED(EventQuestFinished) \
  CLEARED(EventRunStarted) CLEARED(EventRunEnded)
// clang-format on
