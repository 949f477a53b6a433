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

#include "battle/character.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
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

  // ---- the battle manager and the run ----
  // These five, when unset, are answered by the battle manager (GameManager::Instance) itself;
  // without one: no battle manager, not in battle, nobody's side.
  // A battle manager exists (a battle scene is loaded).
  std::function<bool()> battleManagerExists;
  // The battle manager's InBattle and TakeNoDamage flags.
  std::function<bool()> inBattle;
  std::function<bool()> takeNoDamage;
  // The side is the battle manager's RemotePlayer (the enemy side at the top of the board).
  std::function<bool(Player*)> isRemotePlayer;
  // hero1, hero2 and hero3 of the LocalPlayer's line-up (missing ones left out).
  std::function<std::vector<HeroVisual*>()> localHeroes;
  // GameManager::ShowDefeatPanel.
  std::function<void(bool on, bool showBattleDetails)> showDefeatPanel;
  // The current world-map node is a breach battle; unset: the battle objectives' node type.
  std::function<bool()> breachBattle;
  // Raises the breach-damage event for a hit on an exposed enemy (the shard takes it); unset:
  // EventBreachDamage itself.
  std::function<void(HeroVisual* hero, int amount, ICharacter* attacker, DamageSource source,
                     bool isCrit, ComboType combo)>
      breachDamage;
  // The rest answer as outside a run when unset: not the player's turn, no overlay, no gold, no
  // elusive enemies, no camera.
  // The run manager's PlayerTurn: the player's side is acting.
  std::function<bool()> playerTurn;
  // The run manager's hero-died overlay.
  std::function<void(HeroVisual*)> showHeroDiedOverlay;
  // Gold: added to the run's StolenGold / TotalGold; the gold shower from the hero on the menu
  // bar.
  std::function<void(int amount)> addStolenGold;
  std::function<void(int amount)> addTotalGold;
  std::function<void(HeroVisual*, int amount)> goldShower;
  // An elusive enemy may appear now: the run's NoElusives and ElusiveSpawnedThisBattle are both
  // off (unset: never).
  std::function<bool()> elusiveMaySpawn;
  // The party has the blessing Blessing_of_Detection.
  std::function<bool()> hasDetectionBlessing;
  // Shakes the battle camera by rotation; false when the camera has no shaker. Unset: there is
  // no main camera.
  std::function<bool(float duration, float magnitude)> shakeCamera;

  // ---- the board (unset: answered through the hero's board slot and its area, and through
  // BoardManager::instance; without a board, nobody) ----
  // The minion in the summon slot of the hero's own side in the hero's lane; null when that slot
  // holds no minion (an empty-slot character is no minion).
  std::function<ICharacter*(HeroVisual*)> laneMinion;
  // The character in the enemy side's hero slot of the hero's lane.
  std::function<ICharacter*(HeroVisual*)> laneEnemyHero;
  // The characters of BoardManager::GetInALineTargets(id) and
  // BoardManager::GetAdjacentTargets(id, includeCenter).
  std::function<std::vector<ICharacter*>(int characterID)> inALineTargets;
  std::function<std::vector<ICharacter*>(int characterID, bool includeCenter)> adjacentTargets;

  // ---- commands the rules queue ----
  // Unset, the damage, heal, discard and destroy links queue the real DealDamageCommand,
  // HealCommand, DiscardCommand and DestroyCardCommand; the shield, status and corruption
  // commands are not built yet, so while those links are unset nothing is queued and a warning
  // names the command.
  std::function<void(DamageSource source, ComboType type, int targetID, int casterID, int amount,
                     bool isCrit, bool showFX, bool comboCard, bool piercing)>
      queueDealDamage;
  std::function<void(HealType type, ComboType combo, int targetID, int casterID, int amount,
                     bool showDE, bool calculate)>
      queueHeal;
  std::function<void(ComboType type, ICharacter* target, ICharacter* caster, int amount,
                     bool applyIntellect)>
      queueApplyShield;
  // The status the return-status effect sends back: 1 silence, 2 stun, 3 immobilize.
  std::function<void(int statusCode, int targetID, int casterID, int amount, int duration,
                     CardLogic* card)>
      queueReturnStatus;
  std::function<void(int cardID, int ownerID, int heroID, bool manualDiscard)> queueDiscard;
  std::function<void(int cardID, int playerID, bool killCardNow)> queueDestroyCard;
  // CorruptedCommand(target, caster, amount, no card).
  std::function<void(HeroVisual* target, HeroVisual* caster, int amount)> queueCorrupted;

  // ---- the hero's side, hand and scripts ----
  // The cards in the hero's hand, first to last: (card id, the card is an ultimate). Unset: the
  // hero's HeroHand on its side.
  std::function<std::vector<std::pair<int, bool>>(HeroVisual*)> handCards;
  // Player::DrawACard(hero, 0, false, none, false); unset: that call on the hero's side.
  std::function<void(HeroVisual*)> drawForHero;
  // Player::DrawACard(hero, 0, false, card, false): a given card for the hero; unset: that call
  // on the hero's side.
  std::function<std::shared_ptr<CardLogic>(HeroVisual*, const std::shared_ptr<CardAsset>&)> drawSpecificCard;
  // Player::HighlightPlayableCards(false); unset: that call on the side.
  std::function<void(Player*)> highlightPlayableCards;
  // Player::DrawACard(heroLane, fast true, equipment false, 0, false, none, false); unset: that
  // call on the side.
  std::function<void(Player*, int heroLane)> drawForLane;
  // The rest do nothing when unset.
  // Re-lays the hero's hand after a redraw.
  std::function<void(HeroVisual*)> relayHand;
  // GuardianStance::Trigger(sourceID, amount) of the hero's stance script.
  std::function<void(HeroVisual*, int sourceID, int amount)> guardianStanceTrigger;
  // LifestealPercent of the hero's razorshard script (0 without one).
  std::function<float(HeroVisual*)> razorshardLifestealPercent;
  // The presentation registry's BossPassiveCard (null: none).
  std::function<std::shared_ptr<CardAsset>()> bossPassiveCard;

  // ---- presentation. Unset, the floating text, the presentation registry, the status icons,
  // the card views and the audio are reached directly; the run's screens (card preview, damage
  // breakdown, labels, mini portraits, deck views) and the battle's effect templates, which are
  // not in the battle yet, show nothing. ----
  // Floating text over a board position (unset: DamageEffects::CreateTextEffect, scale 2).
  std::function<void(const engine::Vector3& position, const std::string& text)> floatText;
  // Floating text at the hero with scale, colour index and speed (unset:
  // DamageEffects::CreateTextEffect).
  std::function<void(HeroVisual*, const std::string& text, float scale, int colour, float speed)> heroText;
  // One of the battle's effect templates at a position with a rotation: "HeroSwap",
  // "DestroyUltimate", "ElusiveSmoke".
  std::function<void(const std::string& effect, const engine::Vector3& position, const engine::Quaternion& rotation)>
      spawnEffect;
  // A card's pre-fire effect travelling from the hero to itself.
  std::function<void(HeroVisual*, const std::string& prefireTemplate)> spawnPrefire;
  // The run's card preview: shows the card for the hero, or hides it (card null).
  std::function<void(const CardAsset* card, HeroVisual* hero)> previewCard;
  // The run's damage breakdown of a slot, shown (slot set) or hidden (null), and the run's
  // status-effect label at a position (empty text hides it).
  std::function<void(BoardSlot* slot)> damageBreakdown;
  std::function<void(const engine::Vector3& position, const std::string& text)> statusEffectLabel;
  // The board accepts interaction (BoardInteractionON). Unset: it does.
  std::function<bool()> boardInteraction;
  // A sprite of the presentation registry by its field name ("AffectedTargets_AOE", ...); unset:
  // GlobalSettings::Sprite, or its placeholder.
  std::function<std::string(const std::string& field)> settingsSprite;
  // The menu bar's hero mini portraits refresh.
  std::function<void()> updateMiniPortraits;
  // A one-shot audio event (unset: the engine's audio plays it).
  std::function<void(const std::string& path)> playSound;
  // The status type of a status-icon stack object (null: the object is no stack); show or hide
  // the stack's details text. Unset: the object's StatusIconStack.
  std::function<StatusIconStack*(engine::GameObject* stack, StatusType* type)> statusIconStack;
  std::function<void(StatusIconStack*, bool show)> statusDetailsText;
  // The resistance icon: SetIcon(school 0..4, percent) on it (unset: its ResistanceShieldIcon).
  std::function<void(engine::GameObject* icon, int school, int percent)> setResistanceIcon;
  // A deck view of the hero's draw (true) or discard pile (DeckManipulatorCommand).
  std::function<void(HeroVisual*, bool drawPile)> queueDeckView;

  // ---- the cast: its cast delay, card view, hand row and drag. Unset, the card object's own
  // CastDelay, OneCardManager, WhereIsTheCardOrSummon and DragOnTarget, the hero's HandVisual and
  // PreviewDamage answer; tests stand in here. The traps, the reordering and the side's slot are
  // the exceptions noted. ----
  // The cast delay on a card object; null without one.
  std::function<CastDelay*(engine::GameObject* card)> castDelayOf;
  // The cast delay's maxTime, card (cl) and target slot.
  std::function<float(CastDelay*)> castMaxTime;
  std::function<CardLogic*(CastDelay*)> castCard;
  std::function<BoardSlot*(CastDelay*)> castSlot;
  // CastDelay::PlayCardNow, ShowCardCostPlayable and ReturnCardToHand(true).
  std::function<void(CastDelay*)> playCardNow;
  std::function<void(CastDelay*)> showCardCostPlayable;
  std::function<void(CastDelay*)> returnCardToHand;
  // ReturnCardToHand of the card object's drag component.
  std::function<void(engine::GameObject* card)> dragReturnCardToHand;
  // PreviewDamage::RemoveAll(hero, target, card object).
  std::function<void(HeroVisual*, ICharacter* target, engine::GameObject* card)> removeDamagePreview;
  // The card objects of the hero's hand row (HandVisual::CardsInHand), first to last.
  std::function<std::vector<engine::GameObject*>(HeroVisual*)> handObjects;
  // The transform of the hero's hand row (the banner moves it).
  std::function<engine::Transform*(HeroVisual*)> handTransform;
  // Empties the hero's hand row (HandVisual::RemoveAllCards).
  std::function<void(HeroVisual*)> removeAllHandCards;
  // The card view's UnplayableCard and CanBePlayedNow writes; its right-button handlers.
  std::function<void(engine::GameObject* card, bool unplayable)> setUnplayableCard;
  std::function<void(engine::GameObject* card, bool canBePlayedNow)> setCanBePlayedNow;
  std::function<void(engine::GameObject* card, const engine::PointerEventData&, bool down)> cardRightMouse;
  // The object of a card view (the skip of LockCards).
  std::function<engine::GameObject*(OneCardManager*)> cardViewObject;
  // The card object's visual state: Waiting, or back in its row (BottomHand / TopHand).
  std::function<void(engine::GameObject* card)> setCardWaiting;
  std::function<void(engine::GameObject* card, bool bottom)> setCardInHand;
  // Springs the trap status effects on the hero (StatusEffect_Trap::ActivateTrap); unset: the
  // trap effects are not in the battle yet, nothing springs.
  std::function<void(HeroVisual*, bool onMove, bool onAbility, bool onHeal)> activateTraps;
  // The Amount of the hero's ammo status; none while it carries none (unset: the stacks of its
  // Ammo effects).
  std::function<std::optional<int>(HeroVisual*)> ammoAmount;
  // The side's board area: its slot at a board position. Unset: the side's Board.
  std::function<BoardSlot*(HeroVisual*, int position)> sideSlot;
  // The run manager is reordering the heroes (moves raise no events); unset: it is not.
  std::function<bool()> reorderingHeroes;
  // The local side's area has its controls on (unset: ControlsON of the LocalPlayer's area).
  std::function<bool()> localControlsOn;

  // ---- the run (unset: no run) ----
  // GauntletStage::Roll(difficulty, isEllusive) of the current stage; null without a run.
  std::function<std::shared_ptr<HeroAsset>(HeroDifficulty, bool elusive)> rollEnemy;
  // Sets the run's ElusiveSpawnedThisBattle.
  std::function<void()> markElusiveSpawned;
  // A hero asset of the hero catalogue by id (HeroCollection::FromID).
  std::function<std::shared_ptr<HeroAsset>(const std::string& id)> heroByID;
  // The party has the blessing Blessing_of_Wealth.
  std::function<bool()> hasWealthBlessing;
  // The game mode is the Arena (unset: Settings::GameMode).
  std::function<bool()> arenaMode;
  // The battle manager is in its pre-game (unset: GameManager::Instance's IsPreGame).
  std::function<bool()> preGame;
  // The battle manager's TurnHold: delayed casts wait (unset: GameManager::Instance's).
  std::function<bool()> turnHold;

  static HeroVisualServices& Get();
  // Every answer back to unset.
  static void Reset();
};

// The hero template's presentation objects, in their order of declaration. The hero-view
// builder fills them; a hero made without it has none, and every display step skips a missing
// one.
struct HeroViewRefs {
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
  // Makes and activates the passive card that fits what the hero is.
  void ActivatePassive();
  // Resistances for the battle: none, unless the bane EnemiesReceiveResistances is active, when
  // each school the asset lists resists by the bane's value.
  void ApplyResistances();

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
  void Update() override;
  void Start() override;
  void OnDestroy() override;

 private:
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
  engine::Routine DelayedMoveEventTriggerCO(HeroVisual* occupant, BoardSlot* prevSlot, BoardSlot* newSlot, bool swap,
                                            bool mover);
  // The common steps of the enemy swaps: empty cards, load the asset, rebuild the deck; the
  // smoke comes after afterLoad (which may show icons or set the respawn count).
  void SwapTo(const std::shared_ptr<HeroAsset>& asset, const std::function<void()>& afterLoad,
              const std::function<void()>& beforeSmoke);
  std::shared_ptr<HeroAsset> RollEnemy(bool elusive) const;
  // The card objects of the hero's hand row.
  std::vector<engine::GameObject*> HandObjects();
  std::string HealthDetailText() const;

  Player* _owner = nullptr;
  engine::Ref<engine::GameObject> _castingCard;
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
  HeroCombos* _combo = nullptr;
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
