#pragma once
// The battle hero: one per hero position of each side, a component of the hero's scene object.
// Despite the name it is not a mere view: it owns the hero's battle state (health, shield,
// armour, ward, action points, fury, life state, id), it is the hero's ICharacter, and it holds
// the hero's modifier sheet (HeroStatus, part of the hero template), its damage history and
// level, and on the local side its health and card histories. It is filled from the
// HeroAsset it plays as; the asset is shared and never changed here.
//
// Health, shield, armour and ward are stored raw; shield, armour and ward may go negative and
// every reader clamps them at 0. A stored health above the current maximum is lowered to it at
// the next read, so a lost health buff takes effect without anyone pushing it.
//
// The rules live in one file each: the damage pipeline (hero_visual_damage.cpp), healing and
// defences (hero_visual_defences.cpp), death, revival, respawn and escape (hero_visual_life.cpp),
// casting, hand bookkeeping and lane moves (hero_visual_casting.cpp), fury, the ultimate, action
// points and energy (hero_visual_fury.cpp), enemy swaps and gold (hero_visual_elusive.cpp), and
// the on-screen presentation with pointer input (hero_visual_presentation.cpp, which also holds
// BuildHeroView, the builder of the hero template).

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/kept_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/event_data.h"
#include "foundation/characters/character.h"
#include "foundation/characters/character_component.h"
#include "foundation/events/event_subscription.h"
#include "foundation/histories/character_level.h"

class ArtifactAsset;
class BoardSlot;
class CardAsset;
class CardLogic;
class CardHistory;
class CastDelay;
class DamageHistory;
class EventBattleStarted;
class EventOnHit;
class EventTurnEnded;
class EventTurnInitiationStart;
class HandVisual;
class HeroAsset;
class HeroDeck;
class HeroChanneling;
class HeroPassive;
class HeroCombos;
class HeroStatus;
class HeroVisual;
class HealthHistory;
class OneCardManager;
class StatusIconStack;
enum class HeroDifficulty : int;
enum class StatusType : int;
enum class QueueID : int;

namespace engine {
class Animator;
class Image;
class ParticleSystem;
class PointerEventData;
class Text;
class Transform;
}  // namespace engine

enum class HeroState : int { Alive = 0, Dead = 1, Exposed = 2 };

// The hero calls its neighbours directly: the battle-wide questions (in battle, the local and
// remote sides, the flags) go to BattleContext, the run's (extra boss health, cataclysm, the
// tutorial province, gold, elusive enemies, blessings, the run's screens and camera) to
// BattleRunHooks::Current(); the sides, the board, the hand, the commands, the cast delay, the
// card views, the floating text, the presentation registry and the audio are called as they are.

// The hero template's presentation objects, in their order of declaration. The hero-view
// builder fills them; a hero made without it has none, and every display step skips a missing
// one.
class IntentVisual;

struct HeroViewRefs {
  // The hero's intent label, shown while its enemy cast's arrow is up.
  IntentVisual* Intent = nullptr;
  engine::Text* CardIDLbl = nullptr;
  engine::Text* NameText = nullptr;
  engine::Text* HealthText = nullptr;
  engine::GameObject* StatusIconHolder = nullptr;
  engine::GameObject* StatusIconHolder_Debuff = nullptr;
  engine::GameObject* StatusIconHolder_Combo = nullptr;
  std::vector<engine::Text*> ShieldText, ArmorText, WardText;
  engine::GameObject* DamagePreviewGroup = nullptr;
  engine::Text* DamageLbl = nullptr;
  engine::GameObject* MonsterStats = nullptr;
  engine::GameObject* PlayerStats = nullptr;
  engine::Text* HeroAPText = nullptr;
  engine::GameObject* BreachBar = nullptr;
  engine::Text* BreachHealthText = nullptr;
  engine::Image* BreachHealthBar = nullptr;
  engine::GameObject* RespawnInfoHolder = nullptr;
  engine::Text* respawnTimeText = nullptr;
  engine::Image* HealthBarImage = nullptr;
  engine::Image* HealthBarImageBG = nullptr;
  engine::Image* HealthDamagePreviewBarImage = nullptr;
  engine::Image* HealthDamagePreviewBarImageBG = nullptr;
  engine::Image* DelayedHealthBarImage = nullptr;
  std::vector<engine::GameObject*> ShieldIcon, ArmorShieldIcon, WardShieldIcon;
  engine::Image* HealthBarHealableBGBarImage = nullptr;
  engine::Image* HealthHandicapTakedownBarImage = nullptr;
  engine::Transform* HealthBarLinesStart = nullptr;
  engine::Image* HealthBarLinesImage = nullptr;
  engine::Transform* HPEdgeGO = nullptr;
  engine::GameObject* HPSkullImage = nullptr;
  engine::GameObject* UltBar = nullptr;
  std::vector<engine::Image*> UltDrawBGTicks, UltDrawTicks;
  engine::Component* UldDrawBGTickLayout = nullptr;
  engine::Component* UldDrawTickLayout = nullptr;
  engine::GameObject* UltBarFullSurround = nullptr;
  engine::GameObject* UltBarFullFire = nullptr;
  engine::GameObject* UltReadyButton = nullptr;
  engine::Image* HeroPortraitImage = nullptr;
  engine::Image* HeroPortraitGlow_ADD = nullptr;
  engine::Image* HeroPortraitGlow_COLOR = nullptr;
  engine::Image* HeroPortraitComboGlow = nullptr;
  engine::GameObject* _crittermorphImg = nullptr;
  engine::Image* HeroClassIconImage = nullptr;
  engine::Animator* HeroAnimator = nullptr;
  engine::GameObject* _heroBorder = nullptr;
  engine::GameObject* _heroHoverGroup = nullptr;
  std::vector<engine::Transform*> ShieldIconGroup, ArmorIconGroup, WardIconGroup;
  std::vector<engine::Image*> ShieldIconFlashImg, ArmorIconFlashImg, WardIconFlashImg;
  engine::GameObject* _pfx_wrathOfUmbra = nullptr;
  engine::GameObject* _enrageFlamesFX = nullptr;
  engine::GameObject* _corruptedFX = nullptr;
  engine::GameObject* ArenaBonusGoldIcon = nullptr;
  engine::GameObject* HeroAPGroup = nullptr;
  std::vector<engine::Image*> _heroAPBubbles;
  std::vector<engine::ParticleSystem*> _heroAPBubblePFX;
  std::string _heroAPBubble_ON, _heroAPBubble_OFF;
  engine::Text* _goldRewardsValue = nullptr;
  engine::GameObject* _damagePreviewGroup = nullptr;
  engine::Text* _damageValueText = nullptr;
  engine::Image* _affectedTargetsIcon = nullptr;
  engine::GameObject* PassiveDescOverlay = nullptr;
  engine::GameObject* ThinkingAIAnim = nullptr;
  // Arcana, Elemental, Light, Nature, Void.
  std::array<engine::GameObject*, 5> _resistanceIcons{};
};

// Builds the hero template under parent: the hero's object with its rule components (HeroStatus,
// IDHolder, HeroCombos, HeroVisual, HeroArtifacts, HeroChanneling) and its presentation objects,
// wired into HeroVisual::view, with the presentation registry's placeholder art. The caller sets
// the asset and owner and loads it.
HeroVisual* BuildHeroView(engine::Transform* parent, const std::string& name);

class HeroVisual : public CharacterComponent, public IIdentifiable {
 public:
  static constexpr int DEFAULT_MAX_FURY = 3;
  static constexpr int MAX_ABILITY_CARDS = 5;
  static constexpr float GAUNTLET_RESPAWN_TIME_SECS = 10.0f;
  static constexpr float BASE_RESPAWN_TIME_SECS = 8.0f;

  ~HeroVisual() override;

  // ---- ICharacter ----
  Player* Owner() const override;
  void SetOwner(Player* owner) override;
  // Lowers a stored health above the current maximum to it, and keeps the lowered value.
  int Health() const override;
  int MaxHealth() const override;
  // Health / MaxHealth; 0 when the maximum is 0.
  float HealthPercent() const override;
  int Shield() const override { return _shield > 0 ? _shield : 0; }
  int Armor() const override { return _armor > 0 ? _armor : 0; }
  // Raw ward less the Hex stacks on the hero while it has the Hex flag, never below 0.
  int Ward() const override;
  float ResistArcana() const override;
  float ResistElemental() const override;
  float ResistLight() const override;
  float ResistNature() const override;
  float ResistVoid() const override;
  void Die(int sourceID) override;
  int Damage(DamageSource source, ComboType combo, int amount, int sourceID, bool isCrit, bool pierceArmor) override;
  int Heal(HealType type, int amount, int sourceID, bool showHealEffect) override;
  int AddShield(ShieldType type, int amount, int sourceID) override;
  int AddArmor(ShieldType type, int amount, int sourceID) override;
  int AddWard(ShieldType type, int amount, int sourceID) override;
  void Revive(float percentHP, int casterID, bool redrawCards, bool send, int flatHP, bool activatePassive) override;
  HeroCombos* Combo() const override { return _combo; }
  void DestroyShield() override;
  void DestroyArmor() override;
  void DestroyWard() override;
  // The localized name of the asset, else the scene object's name.
  std::string Name() const override;
  ::DamageHistory* DamageHistory() const override { return _damageHistory; }
  // Wear ward or armour down silently (no EventShielded) and return amount, as for a minion, so
  // an area effect that wears down every character it reaches does not skip heroes.
  int ReduceWard(int amount, int sourceID) override;
  int ReduceArmor(int amount, int sourceID) override;

  // ---- IIdentifiable ----
  int ID() const override { return _id; }

  // ---- writes of the health and defences ----
  // Nothing for a remote side. With DeathsDoor the hero keeps 1 health and is Alive whatever is
  // written; otherwise health becomes the value clamped to 0..MaxHealth, and 1 or more makes
  // the hero Alive (0 leaves the state alone: only death makes a hero Dead). Raises
  // EventHealthChanged (new, old). Out of battle, a write below 0 on a hero at 0 health is first
  // recorded as damage in its health history. No death check.
  void SetHealth(int value);
  // A Dead hero stores 0. Each raises EventShieldChanged (old raw value, new reading, isWard).
  void SetShield(int value);
  void SetArmor(int value);
  void SetWard(int value);

  // ---- damage ----
  // Takes health without any of the pipeline's rules (no flags, no defences, no life state):
  // for living heroes. Raises EventDamage and knocks the hero out below 1 health.
  void DamageHealthDirectly(int amount, int sourceID, ComboType combo);
  // The portrait's and camera's reaction to a hit of that size.
  void TriggerDamageEffect(int amount);

  // ---- healing and defences outside the heal rules ----
  // Sets health outright when amount >= 0 and the hero is not Dead.
  void HealToValue(int amount);
  // A signed change of health (negative takes health); knocks the hero out below 1 health, and
  // on the world map shows the defeat panel when that was the last standing local hero.
  void ChangeHealth(int amount);
  // Each takes amount away (the stored value may go below 0), raises EventShielded with Break
  // and returns amount.
  int RemoveShield(int amount, int sourceID);
  int RemoveArmor(int amount, int sourceID);
  int RemoveWard(int amount, int sourceID);

  // ---- death, revival, respawn and escape ----
  // The knock-out's last step: defences cleared, statuses ended, the death sound played.
  void KillHeroVisually();
  // An enemy flees: knocked out as Dead, without gold, corruption or an elusive roll.
  void Escape();
  // Reports an enemy as exposed without the knock-out sequence.
  void Expose(int sourceID);
  // One step of the respawn count; below 0 the hero stands up at full health.
  void CountdownRespawnTurns();
  void SetRespawnCount(int count) { _respawnTurnCount = _respawnTurnMax = count; }
  int RespawnTurnCount() const { return _respawnTurnCount; }
  int RespawnTurnMax() const { return _respawnTurnMax; }
  // During the player's turn, revives a knocked-out hero for one action point per remaining
  // respawn turn.
  void OnClick_ReviveNowButton();
  // End-of-battle hook of the run manager; nothing to do for the hero.
  void EndBattle() {}
  // The respawn information as last set: shown or hidden, the localized key chosen
  // ("RespawningNextTurn", "RespawningInTurn", "RespawningInTurns") and the count for {0}.
  bool RespawnInfoShown() const { return _respawnInfoShown; }
  const std::string& RespawnTextKey() const { return _respawnTextKey; }
  int RespawnTextCount() const { return _respawnTextCount; }

  // ---- casting (hero_visual_casting.cpp) ----
  // Starts casting the card object (it carries the card's CastDelay, its card view and its
  // IDHolder); abilityCard tells an ability card from any other. Springs the hero's traps.
  void CastFromHero(engine::GameObject* castingCard, bool abilityCard);
  // One step of the cast clock; the hero calls it every frame while casting and not Dead. The
  // casting time is the hero's (0.15 s on the local side, 0.5 s elsewhere); when it has passed
  // the card is played through its cast delay.
  void Casting();
  // Holds the cast in its side's battle queue until ResumeCasting.
  void QueueCasting(CastDelay* cd);
  void ResumeCasting() { _holdCasting = false; }
  bool HoldCasting() const { return _holdCasting; }
  // The cast delay has played the card.
  void CastingComplete();
  // End the cast and throw the card away (discard and destroy commands).
  void CancelCast();
  void InterruptCast();
  // End the cast and keep the card (the caller returns it), or return it to the hand.
  void RefundCast();
  void InterruptAndRefund();
  void SwapAndRefundCard();
  // Removes the card with that id from the hand for good; send is ignored.
  void TrashCard(int cardID, bool send);
  // Hand bookkeeping: every hand card waiting; locked cards refuse to be played; playability
  // by usable AP and ammunition; hand cards back in their row's visual state.
  void WaitCard();
  void LockCards(bool locked, OneCardManager* skip = nullptr);
  // The same, sparing the card object that carries the battle card skipCard.
  void LockCards(bool locked, CardLogic* skipCard);
  bool CardsLocked() const { return _cardsLocked; }
  void CheckCardCost();
  void RestoreCardFunctions();
  // LockCards(false), RestoreCardFunctions and CheckCardCost in one pass over the hand: each card
  // is given its final marks at once, so its glow is worked out once instead of up to four times.
  void UnlockCards();
  // Moves the hero to the slot of its side at that board position; send is ignored.
  void Move(int destinationSlotID, bool send, bool swap, bool mover);
  // Springs the trap status effects laid on the hero.
  void ActivateTrap(bool onMove, bool onAbility, bool onHeal);
  // The skin's portrait back on the portrait image (after a cast or a channel).
  void RestorePortrait();
  float CastingProgress() const { return _curCastingProgress; }
  // The Amount of the hero's ammo status; none while it carries none.
  std::optional<int> AmmoAmount() const;
  engine::GameObject* castingCard() const { return _castingCard.get(); }
  // The cast delay of the running cast; null once its card object is gone.
  CastDelay* castDelay() const { return _castingCard.get() ? _cd : nullptr; }

  // ---- fury, ultimate, action points and energy (hero_visual_fury.cpp) ----
  int HeroAP() const { return _heroAP; }
  // Caps at MaxHeroAP (no lower bound), then UpdateAP.
  void SetHeroAP(int ap);
  // AP plus the Overload stacks while the hero has the Overload flag.
  int HeroUsableAP() const;
  void UpdateAP();
  int HeroFury() const { return _heroFury; }
  // Fury cannot rise while Blind or without fury gain; caps at MaxFury; redraws the ticks.
  void SetHeroFury(int fury);
  void UpdateUltDrawTicks(int count);
  void SetupUltBar();
  // The ultimate card of the hero's deck (null without a deck or an ultimate).
  std::shared_ptr<CardAsset> heroUltimate() const;
  // Draws the ultimate into the hand; null when there is none or it is already in hand or next.
  std::shared_ptr<CardLogic> DrawUlt();
  void OnClick_DrawUlt();
  // Takes an unplayed ultimate back out of the hand.
  void DestroyUlt();
  void OnHoverToggle_UltButton(bool on);
  float Energy() const { return _currentEnergy; }
  void SetEnergy(float value);
  float MaxEnergy() const { return _maxEnergy; }
  void SetMaxEnergy(float value) { _maxEnergy = value; }
  void UseEnergy(float amt) { SetEnergy(_currentEnergy - amt); }

  // ---- elusive enemies, enemy swaps and gold (hero_visual_elusive.cpp) ----
  void SetEllusive();
  void RollNewEnemy();
  void ResetEnemyFromElusive();
  void SetBreachShard();
  void AwardGold(bool applyGold);
  static constexpr const char* BREACH_SHARD_ID = "0cb6081e-016e-474e-a38e-1ad7c6150d6b";

  // ---- presentation and pointer input (hero_visual_presentation.cpp) ----
  void UpdateHealth();
  void PreviewHealthFromDamage(int incomingDamage, int damageDealerCount);
  void UpdateHealthBars();
  void UpdateShield();
  void UpdateArmror();
  void UpdateWard();
  void UpdateResistances();
  void HighlightCharacter(bool turnOn, const std::string& toColor);
  void HighlightColorChange(const std::string& toColor);
  void HighlightCombo(bool on);
  void ToggleOutgoingDamageNumber(bool on);
  void UpdateOutgoingDamageNumber(int value, const CardAsset* castingCard);
  void ShowHeroInfo(bool on);
  void ShowStatusDetails();
  void HideStatusDetails();
  void ToggleBanner(bool open);
  void Enrage(bool on);
  void Corrupted(bool on);
  void ToggleWrathOfUmbraFX(bool on);
  void SetCrittermorph(bool turnOn);
  void ToggleThinkingAI(bool on);
  void ToggleBreachInfo(bool on);
  void ToggleExposedBar(bool) {}
  void UpdateBreachHealth(int min, int max);
  void SmokePoof();
  void ToggleArtifactOverlays_PreGame(bool overlayOn);
  // The last status-icon stack of that type under the holder the type belongs to, or null.
  StatusIconStack* GetStatusEffectIcon(StatusType st) const;
  void Mouse_OnRollOver();
  void Mouse_OnRollOut();
  void Mouse_OnButtonDown(const engine::PointerEventData& p);
  void Mouse_OnButtonUp(const engine::PointerEventData& p);
  void OnHealth_MouseOver() {}
  void OnHealth_MouseOut() {}
  void OnDrawPile_Clicked();
  void OnDiscardPile_Clicked();
  void Rollover_ShowDamagePreviewDesc();
  void Rollout_HideDamagePreviewDesc();
  // Puts the active card of each artifact not yet active, and not in the deck, on the deck's
  // draw-next stack.
  void ActivateArtifactImage();
  // "Artifact\nUnlocked!" over the hero, and the artifact activated.
  void StartArtifactUnlockSequence(const std::shared_ptr<ArtifactAsset>& unlockThisArtifact);
  // The hero's on-screen parts, set by the hero-view builder; every one may be missing.
  HeroViewRefs view;

  // ---- plain queries ----
  HeroState State() const { return _state; }
  void SetState(HeroState state) { _state = state; }
  bool IsDead() const { return _state == HeroState::Dead; }
  // Owner is the battle manager's LocalPlayer.
  bool IsPlayer() const;
  // Whether the hero may change lanes now: not dead, not rooted or held by any of the blocking
  // flags, and either with infinite stamina or with the action point a move costs.
  bool CanMove() const;
  HeroStatus* Effects() const { return _effects; }
  // The channelling component beside the hero on its object (the hero template carries it);
  // null without one.
  HeroChanneling* Channeling() const;
  // The board slot that is the nearest ancestor of the hero's object, or null.
  BoardSlot* boardSlot() const;
  CharacterLevel* Level() const { return _level.get(); }
  // Only on the local side's heroes; null on the others.
  ::HealthHistory* HealthHistory() const;
  ::CardHistory* CardHistory() const;
  float RedrawWaitTimeSeconds() const;
  void SetRedrawWaitTimeSeconds(float seconds) { _customRedrawWaitTimeSeconds = seconds; }
  int MaxAbilityCards() const { return _maxAbilityCards; }
  void SetMaxAbilityCards(int n) { _maxAbilityCards = n; }
  int StartAbilityCards() const { return _startAbilityCards; }
  void SetStartAbilityCards(int n) { _startAbilityCards = n; }
  int RefreshAbilityCards() const { return _refreshAbilityCards; }
  void SetRefreshAbilityCards(int n) { _refreshAbilityCards = n; }
  bool MoveQueued() const { return _moveQueued; }
  void SetMoveQueued(bool on) { _moveQueued = on; }
  bool CanRevive() const { return _canRevive; }
  void SetCanRevive(bool on) { _canRevive = on; }
  bool Enraged() const { return _enraged; }
  // The passive holder's health bonus for a monster, else 0.
  int GetPassiveHPBonus() const;
  static void Testing_SetHealth(HeroVisual* hero, int amount);

  // ---- loading ----
  // Fills the hero from heroAsset: takes an id from the side's block and registers it the first
  // time (a hero keeps its id through reloads and swaps), adds the elite, cataclysm and tutorial
  // modifiers, optionally resets health to the maximum, clears the defences, sets the
  // resistances, and activates the asset's extra scripts on the hero's object.
  void LoadHeroInfoFromAsset(bool resetHealth, bool applyEliteBonus);
  // Makes and activates the passive card that fits what the hero is; a card that names a passive
  // is left to the passive holder, which runs that passive instead.
  void ActivatePassive();
  // The asset's passive card for what the hero is (a hero of the party, an elusive, elite or super
  // elite monster, a boss); null when it has none. rankCallsForOne, when given, says whether the
  // hero is of a kind that has a passive card at all (an ordinary monster is not).
  std::shared_ptr<CardAsset> PassiveCard(bool* rankCallsForOne = nullptr) const;
  // Resistances for the battle: none, unless the bane EnemiesReceiveResistances is active, when
  // each school the asset lists resists by the bane's value.
  void ApplyResistances();

  // ---- data ----
  std::shared_ptr<HeroAsset> heroAsset;
  std::shared_ptr<HeroAsset> OriginalHeroAsset;
  bool IsEllusive = false;
  // The hand row and the deck are objects of the side, not of the hero: kept by handle, they
  // read null once gone.
  engine::KeptRef<HandVisual> handVis;
  engine::KeptRef<HeroDeck> heroDeck;
  bool IsCorruptedHero = false;
  bool IsSuperEliteMonster = false;
  bool IsEliteMonster = false;
  float EliteHealthBoost = 0.5f;
  std::vector<CardLogic*> heroCards;
  engine::KeptRef<BoardSlot> startingBoardSlot;
  bool casting = false;
  bool abilityCard = false;
  float castingTimer = 0;
  float EnergyRecoverySpeed = 0.22f;
  int BonusCardDraw = 0;
  engine::Vector3 HeroPortrait_InitPos;
  int GoldRewardMin = 0;
  int GoldRewardMax = 0;
  int absorbedDamage = 0;
  int StolenGold = 0;
  float hpSpeedMult = 0;
  float delayedHealth = 0;
  int RefreshAP = 2;
  int MaxHeroAP = 5;
  int MaxFury = 3;
  bool SpawningElusive = false;

 protected:
  void Awake() override;
  void Update() override;
  // A hero not casting, or whose cast is held, has nothing to do; a running cast's clock only
  // counts until the cast completes or its pre-fire starts.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void PassFrames(const engine::FrameSpan& passed) override;
  // Whether the next frame's Update only moves the cast's clock (held: not even that).
  bool CastClockOnly(bool& held) const;
  void Start() override;
  void OnDestroy() override;

 private:
  // Whether the hand's card can be paid now: usable AP, ammunition, the side's pool (an ultimate
  // always can).
  bool CardAffordable(const CardLogic& card, int usableAP, std::optional<int> ammo) const;
  void OnTurnInitiationStarted(void* sender, EventTurnInitiationStart& e);
  void OnHit(void* sender, EventOnHit& e);
  void OnTurnEnded(void* sender, EventTurnEnded& e);
  void OnBattleStart(void* sender, EventBattleStarted& e);
  void Unsubscribe();
  bool IsRemoteOwner() const;
  // The loading steps of the on-screen parts: name, side groups, Arena gold icon.
  void LoadPresentation();
  engine::Vector3 Position() const;
  // Where an absorbed hit's number shows: the first shield icon, else the hero.
  engine::Vector3 FirstShieldIconPosition() const;
  void FloatText(const engine::Vector3& at, const std::string& text) const;
  engine::Routine DieCO();
  engine::Routine DamageHeroCO();
  engine::Routine EndCombosCO();
  // Queues the discard and destroy commands of every card in the hand, last card first.
  void ThrowAwayHand();
  // The first steps of a knock-out that completes (not a boss's, not a revive on death): health
  // 0, the health history told (its failures ignored), the given life state.
  void DropToZeroHealth(HeroState state);
  // The knock-out's leave-taking shared by a death and an escape: shield gone, channel stopped,
  // cast cancelled, banner folded, hand thrown away, display and resistances refreshed.
  void LeaveTheFight();
  // EventHeroDied and, when asked and the killer is a battle hero, EventDeathBlow; errors are
  // logged.
  void RaiseDeathEvents(bool deathBlow = true);
  // The knocked-out state: Exposed for an enemy in a breach battle, else Dead.
  HeroState KnockedOutState() const;
  void PayStolenGold();
  void PayElusiveGold();

  engine::Routine DelayHealthMoveCO();
  engine::Routine SetUltBarCO();
  // The move's second report, a moment later: the hero swapped with and the two slots are held by
  // handles, so one gone in the meantime is reported as none.
  engine::Routine DelayedMoveEventTriggerCO(engine::Ref<HeroVisual> occupant, engine::Ref<BoardSlot> prevSlot,
                                            engine::Ref<BoardSlot> newSlot, bool swap, bool mover);
  // The common steps of the enemy swaps: empty cards, load the asset, rebuild the deck; the
  // smoke comes after afterLoad (which may show icons or set the respawn count).
  void SwapTo(const std::shared_ptr<HeroAsset>& asset, const std::function<void()>& afterLoad,
              const std::function<void()>& beforeSmoke);
  std::shared_ptr<HeroAsset> RollEnemy(bool elusive) const;
  // The card objects of the hero's hand row.
  std::vector<engine::GameObject*> HandObjects();
  std::string HealthDetailText() const;
  // Holds the stored health within the given maximum (a lowered maximum lowers it) and returns
  // it; callers that already know the maximum pass it in so it is worked out once.
  int HealthWithin(int max) const;

  engine::KeptRef<Player> _owner;
  engine::Ref<engine::GameObject> _castingCard;
  // The pending cast of the card being cast, on that card's object: read only while
  // _castingCard still resolves (a gone card ends the cast, see Casting).
  CastDelay* _cd = nullptr;
  float _curCastingProgress = 0;
  float _curCastingTime = 0;
  float _curMaxCastingTime = 0;
  float _prevMaxCastingTime = 0;
  bool _isBottom = false;
  bool _hasPrefire = false;
  bool _prefireSpawned = false;
  float _prefireTime = 0;
  std::string _prefireTemplate;
  engine::RoutineHandle _delayedHealthCO;
  bool _holdCasting = false;
  bool _moveQueued = false;
  bool _canRevive = false;
  float _maxEnergy = 4;
  float _currentEnergy = 0;
  float _prepareToSpendAP = 0;
  int _respawnTurnCount = 2;
  int _respawnTurnMax = 2;
  int _maxAbilityCards = MAX_ABILITY_CARDS;
  int _startAbilityCards = 0;
  int _refreshAbilityCards = 0;
  HeroState _state = HeroState::Alive;
  int _id = 0;
  bool _enraged = false;
  bool _cardsLocked = false;
  bool _respawnInfoShown = false;
  std::string _respawnTextKey;
  int _respawnTextCount = 0;
  // Components of the hero's own object: they go with it.
  HeroCombos* _combo = nullptr;
  HeroStatus* _effects = nullptr;
  ::DamageHistory* _damageHistory = nullptr;
  // The passive holder and the health history beside the hero, found once and found again only
  // when the kept one has gone: a hit reads the maximum health (and with it the passive's bonus)
  // a dozen times.
  mutable engine::Ref<HeroPassive> _passiveHolder;
  mutable engine::Ref<::HealthHistory> _healthHistory;
  // The board slot above the hero, kept with the world's structure count it was found at: it
  // changes only when the scene's shape does, and the hand rows ask it every frame.
  mutable engine::Ref<BoardSlot> _slot;
  mutable uint64_t _slotAt = 0;
  std::unique_ptr<CharacterLevel> _level;
  float _customRedrawWaitTimeSeconds = 0;
  mutable int _health = 0;
  int _shield = 0;
  int _armor = 0;
  int _ward = 0;
  int _heroAP = 0;
  int _heroFury = 0;
  EventSubscription<EventTurnInitiationStart> _onTurnInitiationStarted;
  EventSubscription<EventOnHit> _onHit;
  EventSubscription<EventTurnEnded> _onTurnEnded;
  EventSubscription<EventBattleStarted> _onBattleStart;
};

// The ultimate-ready button's hover: while the pointer rests on the button its hero's ultimate
// shows on the run's preview card. A button that disappears under the pointer (the ultimate was
// drawn, the turn ended) takes the preview with it, since no pointer exit reaches a hidden object.
class UltReadyButtonHover : public engine::Component,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler {
 public:
  engine::Ref<HeroVisual> hero;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  bool _previewing = false;
  void Toggle(bool on);
};
