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
// Not built yet: the damage pipeline, healing and defences, death and revival, casting, fury,
// enemy swaps and the on-screen presentation. Their character operations log a warning naming
// the operation and answer 0 without changing anything, so an area effect that reaches a hero
// cannot stop the command that carries it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/character.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/histories/character_level.h"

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
class HeroStatus;
class HeroVisual;
class HealthHistory;

enum class HeroState : int { Alive = 0, Dead = 1, Exposed = 2 };

// What the hero asks of the sides, the battle manager, the run, the card registry and the
// status-effect registry, installed by those when they start. An unset answer behaves as outside
// a battle: a side has no id (the hero takes none and logs why), no side is local or remote,
// nobody carries Hex stacks, there is no passive health bonus, no extra boss health, no
// cataclysm, no tutorial province, and a passive card cannot be made.
struct HeroVisualServices {
  // The side's id (2 the enemy side, 3 the local side), the block the hero's id is drawn from.
  std::function<int(Player*)> playerID;
  // The side is the remote side of a networked battle: health writes do nothing.
  std::function<bool(Player*)> isRemote;
  // The side is the battle manager's LocalPlayer.
  std::function<bool(Player*)> isLocalPlayer;
  // The battle manager's HeroRedrawTimeSeconds.
  std::function<float()> heroRedrawTimeSeconds;
  // Stacks of the Hex status effect on the character with that id.
  std::function<int(int characterID)> hexStacks;
  // The act health bonus of a monster's passive holder.
  std::function<int(HeroVisual*)> passiveHealthBonus;
  // The run manager's ExtraBossHealth.
  std::function<int()> extraBossHealth;
  // The run's corruption has reached the cataclysm.
  std::function<bool()> cataclysm;
  // The current world-map node lies in the Tutorial province.
  std::function<bool()> inTutorialProvince;
  // Makes a battle card of the passive card for the hero and activates its first effect on the
  // hero itself; false when no battle card could be made.
  std::function<bool(HeroVisual*, const std::shared_ptr<CardAsset>&)> activatePassiveCard;

  static HeroVisualServices& Get();
  // Every answer back to unset.
  static void Reset();
};

class HeroVisual : public engine::Component, public ICharacter, public IIdentifiable {
 public:
  static constexpr int DEFAULT_MAX_FURY = 3;
  static constexpr int MAX_ABILITY_CARDS = 5;
  static constexpr float GAUNTLET_RESPAWN_TIME_SECS = 10.0f;
  static constexpr float BASE_RESPAWN_TIME_SECS = 8.0f;

  ~HeroVisual() override;

  // ---- ICharacter ----
  Player* Owner() const override { return _owner; }
  void SetOwner(Player* owner) override { _owner = owner; }
  engine::GameObject* gameObject() const override { return engine::Component::gameObject(); }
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
  HeroCombos* Combo() const override { return nullptr; }
  void DestroyShield() override;
  void DestroyArmor() override;
  void DestroyWard() override;
  // The localized name of the asset, else the scene object's name.
  std::string Name() const override;
  ::DamageHistory* DamageHistory() const override { return _damageHistory; }
  // Heroes keep their ward and armour through these: both answer 0 and change nothing.
  int ReduceWard(int amount, int sourceID) override;
  int ReduceArmor(int amount, int sourceID) override;

  // ---- IIdentifiable ----
  int ID() const override { return _id; }

  // ---- writes of the health and defences ----
  // Nothing for a remote side. With DeathsDoor the hero keeps 1 health and is Alive whatever is
  // written; otherwise health becomes the value clamped to 0..MaxHealth, and 1 or more makes
  // the hero Alive (0 leaves the state alone: only death makes a hero Dead). Raises
  // EventHealthChanged (new, old).
  void SetHealth(int value);
  // A Dead hero stores 0. Each raises EventShieldChanged (old raw value, new reading, isWard).
  void SetShield(int value);
  void SetArmor(int value);
  void SetWard(int value);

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
  int HeroAP() const { return _heroAP; }
  void SetHeroAP(int ap) { _heroAP = ap; }
  int HeroFury() const { return _heroFury; }
  // The passive holder's health bonus for a monster, else 0.
  int GetPassiveHPBonus() const;
  static void Testing_SetHealth(HeroVisual* hero, int amount);

  // ---- loading ----
  // Fills the hero from heroAsset: takes an id from the side's block and registers it the first
  // time (a hero keeps its id through reloads and swaps), adds the elite, cataclysm and tutorial
  // modifiers, optionally resets health to the maximum, clears the defences, sets the
  // resistances, and activates the asset's extra scripts on the hero's object.
  void LoadHeroInfoFromAsset(bool resetHealth, bool applyEliteBonus);
  // Makes and activates the passive card that fits what the hero is.
  void ActivatePassive();
  // Resistances for the battle: none, unless the bane EnemiesReceiveResistances is active, when
  // each school the asset lists resists by the bane's value.
  void ApplyResistances();
  // Display refreshes; the hero's on-screen parts come with its presentation.
  void UpdateHealth() {}
  void UpdateHealthBars() {}
  void UpdateResistances() {}

  // ---- data ----
  std::shared_ptr<HeroAsset> heroAsset;
  std::shared_ptr<HeroAsset> OriginalHeroAsset;
  bool IsEllusive = false;
  HandVisual* handVis = nullptr;
  HeroDeck* heroDeck = nullptr;
  bool IsCorruptedHero = false;
  bool IsSuperEliteMonster = false;
  bool IsEliteMonster = false;
  float EliteHealthBoost = 0.5f;
  std::vector<CardLogic*> heroCards;
  BoardSlot* startingBoardSlot = nullptr;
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
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTurnInitiationStarted(void* sender, EventTurnInitiationStart& e);
  void OnHit(void* sender, EventOnHit& e);
  void OnTurnEnded(void* sender, EventTurnEnded& e);
  void OnBattleStart(void* sender, EventBattleStarted& e);
  void Unsubscribe();
  bool IsRemoteOwner() const;
  // Logs that an operation of the hero is not built yet.
  void NotBuilt(const char* operation) const;

  Player* _owner = nullptr;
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
  HeroStatus* _effects = nullptr;
  ::DamageHistory* _damageHistory = nullptr;
  std::unique_ptr<CharacterLevel> _level;
  float _customRedrawWaitTimeSeconds = 0;
  mutable int _health = 0;
  int _shield = 0;
  int _armor = 0;
  int _ward = 0;
  int _heroAP = 0;
  int _heroFury = 0;
  bool _subscribed = false;
};
