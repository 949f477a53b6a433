#pragma once
// A hero's passive holder and the class passives it can run.
//
// Every hero object carries a HeroPassive, added when the hero is created. It adds the act health
// bonus to monsters (the hero's max health reads it) and it holds the passives that change the
// hero's rules while they run, from the start of each battle to its end (the hero loads them when
// the battle starts):
// - a hero of the party carries the passive of its class: the mercenary, marksman, mage and
//   assassin have one; the tank and the support have none;
// - any hero or monster carries the passive its asset names by its passive card for its kind
//   (ForCard): the card of a passive that plays a card, or the card the content ships to name a
//   passive that plays none. Such a card is the passive's face; the battle hero does not play it
//   itself.
//
// Common rules of the passives: Start does nothing on a running passive; otherwise it stores the
// owner, marks the passive running and does its starting work. Passives that react to records
// subscribe in Start and unsubscribe in End, or when they go without ending (each handler is
// held by a token of the passive). Handlers fire only for an owner of the local side, except
// HeadCollector's. A fired passive makes a battle card from the catalogue by its card id
// and runs the card's first effect, owner as caster, not critical, on a target looked up by id
// (an id of 0 skips the effect).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class BoardSlot;
class CardLogic;
class EventCardAddedToHand;
class EventHeroMoved;
class EventBattleEnded;
class EventBattleStarted;
class EventCardPlayed;
class EventComboOpened;
class EventCardStartDrag;
class EventDamage;
class EventDeathBlow;
class EventHealed;
class EventSummonDied;
class EventHeroDied;
class EventHeroRevive;
class HeroAsset;
class HeroVisual;
class ICharacter;
enum class ActID : int;
enum class HeroClass : int;
enum class HeroEffects : int;

class IHeroPassive;

// clang-format off
class HeroPassive : public engine::Component {
 public:
  enum class PassiveID : int {
    None = 0, LivingFlame = 1, SanseasBlessing = 2, LightechSuit = 3, BloodThirst = 4,
    VozivusBlessing = 5, NecroticBond = 6, Mecharmor = 7, SoulScavenger = 8, WayOfTheThunder = 9,
    IndomitableWill = 10, VodooAura = 11, Quickdraw = 12, Bearzerker = 13, ShroudOfShadows = 14,
    WayOfTheMountain = 15, ColdBlooded = 16, ToxicMiasma = 17, RunicShell = 18,
    SharingIsCaring = 19, FrozenArmor = 20, Supercharged = 21, WarPaint = 22, MasterCrafter = 23,
    HiddenTechnique = 24, Survivalist = 25, HeadCollector = 26, ClassPassiveMercenary = 27,
    ClassPassiveMarksman = 28, ClassPassiveMage = 29, ClassPassiveAssasin = 30
  };
  // clang-format on

  HeroPassive();
  ~HeroPassive() override;

  // Starts the owner's passives, each made on first use: the class passive of a hero of the party
  // and the passive its passive card names; nothing for a passive that runs already.
  void Load();
  // The passive of a hero of that class; null for a class that has none.
  static std::unique_ptr<IHeroPassive> ForClass(HeroClass heroClass);
  // The passive a passive card of that id names; null for a card that names none (a trait card,
  // which the battle hero plays on itself).
  static std::unique_ptr<IHeroPassive> ForCard(const std::string& cardID);
  static bool NamesPassive(const std::string& cardID);
  // The ids of every passive card that names a passive, in the table's order.
  static std::vector<std::string> PassiveCardIDs();
  // Ends the held passive, if there is one.
  void End();
  // 0 unless the owner plays a Monster asset; for a monster, the HP of the act bonus table of
  // the asset's difficulty (Easy, Normal, Difficult, Hardcore; any other gives 0) for the run's
  // act and progress through it.
  int GetBonusHealthAmount() const;
  // The extra health a monster of that asset gets in the run's act at the act's progress, from
  // the bonus table of its difficulty (0 for a hero or a difficulty without a table).
  static int BonusHealthFor(const HeroAsset& asset);

  HeroVisual* OwnerHero() const { return _owner; }
  // The passive the owner's passive card names, and its class passive (null when none).
  IHeroPassive* Passive() const { return _passive.get(); }
  IHeroPassive* ClassPassive() const { return _classPassive.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBattleStarted(void* sender, EventBattleStarted& e);
  void OnBattleEnded(void* sender, EventBattleEnded& e);

  HeroVisual* _owner = nullptr;
  std::unique_ptr<IHeroPassive> _passive;
  std::unique_ptr<IHeroPassive> _classPassive;
  int _bonusHP = 0;
  EventSubscription<EventBattleStarted> _onBattleStarted;
  EventSubscription<EventBattleEnded> _onBattleEnded;
};

class IHeroPassive {
 public:
  virtual ~IHeroPassive() = default;
  virtual HeroPassive::PassiveID ID() const = 0;
  virtual HeroVisual* Owner() const = 0;
  virtual void SetOwner(HeroVisual* owner) = 0;
  virtual bool Activated() const = 0;
  virtual void Start(HeroVisual* owner) = 0;
  virtual void End() = 0;
};

// Owner, Activated and the start guard shared by every passive.
class BasicHeroPassive : public IHeroPassive {
 public:
  HeroVisual* Owner() const override { return _owner; }
  void SetOwner(HeroVisual* owner) override { _owner = owner; }
  bool Activated() const override { return _activated; }
  // Nothing when running; else stores the owner, marks running and calls OnStart.
  void Start(HeroVisual* owner) override;
  // Calls OnEnd and marks idle.
  void End() override;

 protected:
  virtual void OnStart() {}
  virtual void OnEnd() {}
  // The owner's side is the local player's.
  bool OwnerIsLocal() const;
  // The card's first effect, owner as caster, on the character registered under targetID; an id
  // of 0, an unknown id, or a card that cannot be made skips it.
  void Apply(CardLogic* card, int targetID);
  // A new battle card of the catalogue id for the owner (null when none can be made).
  std::shared_ptr<CardLogic> MakeCard(const std::string& cardID);
  // The stored card, made on first use.
  CardLogic* CardOnce(const std::string& cardID);

  HeroVisual* _owner = nullptr;
  bool _activated = false;
  std::shared_ptr<CardLogic> _card;
};

// After a move of the owner, the passive's card goes, 0.25 s later, to whoever now stands in the
// slot the owner left (an ally that swapped places).
class MoveSlotPassive : public BasicHeroPassive {
 public:
  static constexpr float DELAY_SECS = 0.25f;
  ~MoveSlotPassive() override;

 protected:
  explicit MoveSlotPassive(const char* cardID) : _cardID(cardID) {}
  void OnStart() override;
  void OnEnd() override;
  virtual void ApplyTo(const std::string& cardID, int targetID);

 private:
  void OnHeroMoved(void* sender, EventHeroMoved& e);
  // 0.25 s after the move, the card for whoever then stands in the slot the owner left.
  engine::Routine HealPrevSlot(engine::Ref<HeroVisual> mover, engine::Ref<BoardSlot> prevSlot);
  void StopSequences();
  const char* _cardID;
  std::vector<engine::RoutineHandle> _sequences;
  EventSubscription<EventHeroMoved> _onHeroMoved;
};

class SharingIsCaringPassive : public MoveSlotPassive {
 public:
  static constexpr const char* CARD_ID = "cf891e1c-3bd6-4684-b812-71fd67bd8d95";
  SharingIsCaringPassive() : MoveSlotPassive(CARD_ID) {}
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::SharingIsCaring; }
  // The card's first effect from the owner to the target; nothing for a target id of 0.
  void Activate(const std::string& cardID, int targetID, bool send);

 protected:
  void ApplyTo(const std::string& cardID, int targetID) override { Activate(cardID, targetID, true); }
};

class MasterCrafterPassive : public MoveSlotPassive {
 public:
  static constexpr const char* CARD_ID = "3399fb6b-81fc-4eda-babd-f84b5eab3da1";
  MasterCrafterPassive() : MoveSlotPassive(CARD_ID) {}
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::MasterCrafter; }
};

// A combo opened on the owner, with no timer running, lowers the hand's AP costs by 1 for
// EFFECT_SECS seconds; cards added meanwhile are lowered too, and the owner's death ends it early.
// Fires for either side.
class HiddenTechniquePassive : public BasicHeroPassive {
 public:
  static constexpr float EFFECT_SECS = 6.5f;
  ~HiddenTechniquePassive() override;
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::HiddenTechnique; }
  bool EffectRunning() const { return _effectRunning; }

 protected:
  void OnStart() override;
  // Unsubscribes; a running timer goes on to its end.
  void OnEnd() override;

 private:
  void OnComboOpened(void* sender, EventComboOpened& e);
  void OnCardAddedToHand(void* sender, EventCardAddedToHand& e);
  void OnHeroDied(void* sender, EventHeroDied& e);
  // Runs on the owner, so it stops when the owner goes, and the destructor stops it: it never
  // reads a passive or an owner that has gone. Nothing else holds it but its handle.
  engine::Routine Timer();
  bool _effectRunning = false;
  engine::RoutineHandle _timerCO;
  EventSubscription<EventComboOpened> _onComboOpened;
  EventSubscription<EventCardAddedToHand> _onCardAddedToHand;
  EventSubscription<EventHeroDied> _onHeroDied;
};

// Every 0.2 s while the owner lives at 40 % of max health or less (rounded) and has no
// Overgrowth, the Survivalist card is applied to the owner. An enemy-side owner's watch stops
// after one step; End stops it at its next step, for good.
class SurvivalistPassive : public BasicHeroPassive {
 public:
  static constexpr const char* CARD_ID = "198bf313-f2d0-4093-8594-83790a5d6725";
  static constexpr float WATCH_SECS = 0.2f;
  static constexpr float HEALTH_THRESHOLD = 0.4f;
  ~SurvivalistPassive() override;
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::Survivalist; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  // Runs on the owner, so it stops when the owner goes, and the destructor stops it.
  engine::Routine Watch();
  bool _end = false;
  engine::RoutineHandle _watch;
};

// +0.25 lifesteal while running.
class BloodThirstPassive : public BasicHeroPassive {
 public:
  static constexpr float LIFESTEAL_BONUS = 0.25f;
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::BloodThirst; }

 protected:
  void OnStart() override;
  void OnEnd() override;
};

// The Quickdraw flag while running.
class QuickdrawPassive : public BasicHeroPassive {
 public:
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::Quickdraw; }

 protected:
  void OnStart() override;
  void OnEnd() override;
};

// Each card the owner plays applies the Mecharmor card to the owner.
class MecharmorPassive : public BasicHeroPassive {
 public:
  static constexpr const char* CARD_ID = "59cde980-ef80-4f2b-adaa-71313353fae7";
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::Mecharmor; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnCardPlayed(void* sender, EventCardPlayed& e);
  EventSubscription<EventCardPlayed> _onCardPlayed;
};

// Each card the owner plays on a character of another side applies the Bearzerker card to it.
class BearzerkerPassive : public BasicHeroPassive {
 public:
  static constexpr const char* CARD_ID = "428fd6ed-f3f8-451d-8e6e-ecc29428fd6e";
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::Bearzerker; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnCardPlayed(void* sender, EventCardPlayed& e);
  EventSubscription<EventCardPlayed> _onCardPlayed;
};

// Each card the owner plays applies a fresh Runic Shell card to the owner.
class RunicShellPassive : public BasicHeroPassive {
 public:
  static constexpr const char* CARD_ID = "f9e76b39-7e14-482f-ae02-b848d9584d78";
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::RunicShell; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnCardPlayed(void* sender, EventCardPlayed& e);
  EventSubscription<EventCardPlayed> _onCardPlayed;
};

// A combo opened on a local owner by a source not tagged "Bottom" (not of the player's side)
// applies a fresh card from the owner: to the combo's source, or (Toxic Miasma) to the owner.
// Voodoo Aura answers the same combos as the others: the combo's target is the owner.
class ComboOpenedPassive : public BasicHeroPassive {
 protected:
  enum class Aim { Source, Owner };
  explicit ComboOpenedPassive(const char* cardID, Aim aim = Aim::Source, const char* logLine = nullptr)
      : _cardID(cardID), _aim(aim), _logLine(logLine) {}
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnComboOpened(void* sender, EventComboOpened& e);
  const char* _cardID;
  Aim _aim;
  const char* _logLine;
  EventSubscription<EventComboOpened> _onComboOpened;
};

class FrozenArmorPassive : public ComboOpenedPassive {
 public:
  static constexpr const char* CARD_ID = "2028a0cf-dbd5-4af2-9f8d-200c8f05ae6f";
  FrozenArmorPassive() : ComboOpenedPassive(CARD_ID) {}
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::FrozenArmor; }
};

class SuperchargedPassive : public ComboOpenedPassive {
 public:
  static constexpr const char* CARD_ID = "26de9ce4-e6ed-4650-827b-ecfd9773affc";
  SuperchargedPassive() : ComboOpenedPassive(CARD_ID) {}
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::Supercharged; }
};

// Each enemy death adds RESPAWN_REDUCTION_PER_HEAD to the owner's respawn reduction; the owner's
// revival (and End) takes the collected heads' share back off.
class HeadCollectorPassive : public BasicHeroPassive {
 public:
  static constexpr float RESPAWN_REDUCTION_PER_HEAD = 0.2f;
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::HeadCollector; }
  int HeadCount() const { return _headCount; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnHeroRevive(void* sender, EventHeroRevive& e);
  int _headCount = 0;
  EventSubscription<EventHeroDied> _onHeroDied;
  EventSubscription<EventHeroRevive> _onHeroRevive;
};

// ---- the rule-flag passives: a flag or stat of the owner's sheet while running ----

// A hero flag held on the owner's sheet while running; End clears it only if Start set it.
class FlagPassive : public BasicHeroPassive {
 protected:
  explicit FlagPassive(HeroEffects flag) : _flag(flag) {}
  void OnStart() override;
  void OnEnd() override;

 private:
  HeroEffects _flag;
  bool _set = false;
};

// A minion's hit on the owner loses half (ReducedDamageFromMinions).
class ColdBloodedPassive : public FlagPassive {
 public:
  ColdBloodedPassive();
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::ColdBlooded; }
};

// A hit above 30 % of the owner's maximum health is halved (IndomitableWill).
class IndomitableWillPassive : public FlagPassive {
 public:
  // The card the content ships as the passive's face.
  static constexpr const char* CARD_ID = "cf633454-4d51-4678-8a31-55b9187b96ac";
  IndomitableWillPassive();
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::IndomitableWill; }
};

// Moving the owner costs half the energy (LightechSuit).
class LightechSuitPassive : public FlagPassive {
 public:
  // The card the content ships as the passive's face.
  static constexpr const char* CARD_ID = "010b2fbf-ba3f-44d6-91fc-30302ae888cf";
  LightechSuitPassive();
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::LightechSuit; }
};

// Half of the owner's base respawn time is taken off while running. A second End takes nothing
// more off: only what Start added is given back.
class SanseasBlessingPassive : public BasicHeroPassive {
 public:
  // The card the content ships as the passive's face.
  static constexpr const char* CARD_ID = "4e42d5a5-38e0-4ddc-ab5c-c9966e37a1a3";
  static constexpr float RESPAWN_REDUCTION = 0.5f;
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::SanseasBlessing; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  bool _added = false;
};

// ---- the heal passives ----

// Out of combat the owner regenerates: a tick every second; every second tick heals 1 % of its
// maximum health (rounded half to even), and a hit on the owner stops the healing until ten ticks
// have passed since the last hit.
class WayOfTheMountainPassive : public BasicHeroPassive {
 public:
  static constexpr int SECONDS_TO_WAIT_AFTER_DAMAGE = 10;
  static constexpr int HEAL_TICK_SECONDS = 2;
  static constexpr float PERCENT_HP_TO_HEAL = 0.01f;
  ~WayOfTheMountainPassive() override;
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::WayOfTheMountain; }
  bool CanHeal() const { return _canHeal; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnDamaged(void* sender, EventDamage& e);
  // Runs on the owner, so it stops when the owner goes, and the destructor stops it.
  engine::Routine HealTick();
  engine::RoutineHandle _healTick;
  bool _canHeal = false;
  int _timeTillHeal = 0;
  int _healTIme = 0;
  EventSubscription<EventDamage> _onDamaged;
};

// The owner heals for half of what its own minions deal (health and shield).
class NecroticBondPassive : public BasicHeroPassive {
 public:
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::NecroticBond; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnDamage(void* sender, EventDamage& e);
  EventSubscription<EventDamage> _onDamage;
};

// The owner heals for a tenth of every heal it gives another character.
class VozivusBlessingPassive : public BasicHeroPassive {
 public:
  // The card the content ships as the passive's face.
  static constexpr const char* CARD_ID = "dd83046a-7859-4626-a905-e491c1a594dc";
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::VozivusBlessing; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnHealing(void* sender, EventHealed& e);
  EventSubscription<EventHealed> _onHealing;
};

// ---- the card passives ----

// Every move of the owner plays its card from the owner on the owner; the same card every time.
class WayOfTheThunderPassive : public BasicHeroPassive {
 public:
  static constexpr const char* CARD_ID = "5a04845c-c921-4417-b14f-f098d37dbef4";
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::WayOfTheThunder; }
  CardLogic* Card() const { return _card.get(); }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnHeroMoved(void* sender, EventHeroMoved& e);
  EventSubscription<EventHeroMoved> _onHeroMoved;
};

// A killing blow of a local owner plays a fresh card from the owner on the owner.
class SoulScavengerPassive : public BasicHeroPassive {
 public:
  static constexpr const char* CARD_ID = "ca1b20e3-ce01-4854-82bb-b67d8dee9370";
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::SoulScavenger; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnHeroKilled(void* sender, EventDeathBlow& e);
  EventSubscription<EventDeathBlow> _onHeroKilled;
};

class ToxicMiasmaPassive : public ComboOpenedPassive {
 public:
  static constexpr const char* CARD_ID = "5d1c925f-4acd-40e8-977c-eaf74afcf5cd";
  ToxicMiasmaPassive() : ComboOpenedPassive(CARD_ID, Aim::Owner) {}
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::ToxicMiasma; }
};

class LivingFlamePassive : public ComboOpenedPassive {
 public:
  static constexpr const char* CARD_ID = "5c8c7e88-126b-45d7-85fd-8af261817202";
  LivingFlamePassive() : ComboOpenedPassive(CARD_ID, Aim::Source, "Activating Living Flame") {}
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::LivingFlame; }
};

class VodooAuraPassive : public ComboOpenedPassive {
 public:
  static constexpr const char* CARD_ID = "945c64b4-e8b1-491c-adf9-edfa7b0d805e";
  VodooAuraPassive() : ComboOpenedPassive(CARD_ID, Aim::Source) {}
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::VodooAura; }
};

// ---- the passives without effect ----

// Records its owner; nothing else.
class ShroudOfShadowsPassive : public BasicHeroPassive {
 public:
  static constexpr float SHROUD_CRIT_INCREASE = 0.5f;  // no rule reads it
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::ShroudOfShadows; }
};

// Only marks itself running: its owner is not recorded.
class WarPaintPassive : public BasicHeroPassive {
 public:
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::WarPaint; }
  void Start(HeroVisual* owner) override;
};

// ---- the class passives ----

// A passive that answers the heroes and minions its owner kills.
class KillPassive : public BasicHeroPassive {
 protected:
  void OnStart() override;
  void OnEnd() override;
  // The owner killed the hero with that battle id, or a minion.
  virtual void KilledHero(int heroID) = 0;
  virtual void KilledMinion() = 0;

 private:
  void OnHeroKilled(void* sender, EventHeroDied& e);
  void OnMinionKilled(void* sender, EventSummonDied& e);
  EventSubscription<EventHeroDied> _onHeroKilled;
  EventSubscription<EventSummonDied> _onMinionKilled;
};

// 30 battle gold for each enemy hero the owner kills (once per hero and start) and 10 for each
// minion it kills. Without a run there is no battle gold and nothing is paid.
class ClassPassiveMercenary : public KillPassive {
 public:
  static constexpr int HERO_GOLD = 30;
  static constexpr int MINION_GOLD = 10;
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::ClassPassiveMercenary; }

 protected:
  void OnStart() override;
  void KilledHero(int heroID) override;
  void KilledMinion() override;

 private:
  // The battle ids of the heroes already paid for.
  std::vector<int> _killed;
};

// Each kill by the owner, hero or minion, gives it power (20 ticks of 1).
class ClassPassiveAssasin : public KillPassive {
 public:
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::ClassPassiveAssasin; }

 protected:
  void KilledHero(int) override { PowerUp(); }
  void KilledMinion() override { PowerUp(); }

 private:
  void PowerUp();
};

// Records the AP cost in force of the owner's last played card.
class ClassPassiveMarksman : public BasicHeroPassive {
 public:
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::ClassPassiveMarksman; }
  int LastAPCost() const { return _lastAPCost; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnCardPlayed(void* sender, EventCardPlayed& e);
  int _lastAPCost = 0;
  EventSubscription<EventCardPlayed> _onCardPlayed;
};

// Every card drag that starts sets the owner's ApplyMageExtraDamage: true when the owner drags at
// full energy, false for any other drag.
class ClassPassiveMage : public BasicHeroPassive {
 public:
  HeroPassive::PassiveID ID() const override { return HeroPassive::PassiveID::ClassPassiveMage; }

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  void OnStartDrag(void* sender, EventCardStartDrag& e);
  EventSubscription<EventCardStartDrag> _onStartDrag;
};
