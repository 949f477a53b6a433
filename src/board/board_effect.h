#pragma once
// Timed effects placed on one board slot rather than on a character: a healing ground, a trap, a
// summoning ground, a frenzy aura, a cloud drifting along the row. Each acts on whoever stands in
// its slot at each of its ticks, so a character that moves in or out of the slot gains or loses
// it.
//
// Board effects run on their own clock in seconds of game time, independent of the turns: every
// frame both timers lose the frame's game time; when the time left drops below 0 the effect ends,
// and when the time to the next tick drops below 0 the tick timer restarts at the full interval
// (the overshoot is dropped) and the effect ticks. Both checks run in the same frame, so a tick
// that falls due in the frame the effect ends still runs after End(). There is no catching up:
// at most one tick per frame. An effect ends once; its object goes at the end of that frame.
//
// Each kind shows a looping visual on the MidCenter anchor of its slot (BoardSlotEffectFXManager).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

class BoardSlot;
class CardLogic;
class HeroVisual;
class ICharacter;
class IDHolder;
class Minion;
class Player;
enum class HealType : int;

class BaseBoardEffect : public engine::Component {
 public:
  // Places a new effect of kind T on the slot and returns it, or null when the caster's side is
  // the remote side of a networked battle and no id is given (uID -1). The effect takes a new id
  // from the caster's side's block unless uID names one. send is not used. A failure while the
  // effect is made throws std::runtime_error "effect was not of type BaseBoardEffect!" carrying
  // the failure that caused it (std::throw_with_nested).
  template <class T>
  static T* AddEffect(BoardSlot* slot, ICharacter* caster, float durtation, float tickRate,
                      std::shared_ptr<::CardLogic> cardLogic, bool send, int uID) {
    return static_cast<T*>(AddEffect(
        slot, [](engine::GameObject* go) -> BaseBoardEffect* { return go->AddComponent<T>(); }, T::KindName, caster,
        durtation, tickRate, std::move(cardLogic), send, uID));
  }
  // The same by class name ("BoardEffect_Heal", ...); an unknown name throws the same error.
  static BaseBoardEffect* AddEffect(BoardSlot* slot, const std::string& kind, ICharacter* caster, float durtation,
                                    float tickRate, std::shared_ptr<::CardLogic> cardLogic, bool send, int uID);
  // The eleven class names.
  static const std::vector<std::string>& KindNames();

  std::shared_ptr<::CardLogic> CardLogic;
  // Read only through LiveCaster, while the caster's object still lives.
  ICharacter* Caster = nullptr;
  float DurationSec = 0;
  float TickRateSec = 0;
  // The slot whose child the effect's object is: the effect goes with it.
  BoardSlot* CurrentSlot = nullptr;
  float _currentTime = 0;
  float _currentTickTime = 0;
  IDHolder* _idHolder = nullptr;

  ~BaseBoardEffect() override;

  // The caster's side.
  Player* Owner() const;
  // The id held by the effect's id holder; -1 without one.
  int ID() const;
  bool Ended() const { return _ended; }

  virtual void Begin() = 0;
  virtual void Tick() = 0;
  // Destroys the effect's own object. Derived kinds undo their work first and call the base.
  virtual void End();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // The kinds that end on destruction when they have not ended yet answer true.
  virtual bool EndsOnDestroy() const { return false; }
  // The character in the current slot; null without one.
  ICharacter* Occupant() const;
  // The occupant as a hero or a minion (not an empty-slot character), else null.
  HeroVisual* OccupantHero() const;
  Minion* OccupantMinion() const;
  // The visual of this kind made on the current slot's MidCenter anchor.
  engine::GameObject* MakeVisual(int effect);
  // Removes the visual from the anchor (failures ignored), ends its loop gracefully when it has
  // loop controls or destroys it at once, then the base End.
  void VisualEnd();
  // Takes the visual off its anchor; a failure is logged and the effect goes on.
  void RemoveVisualFromAnchor();
  // Destroy of the visual through the anchor manager; a failure is logged as an error.
  void AnchorDestroyVisual();
  // The caster while its object lives; null once it is gone.
  ICharacter* LiveCaster() const;
  // Queues a heal of the occupant (a hero or a minion) by amount.
  void HealOccupant(HealType type, int amount, bool showText);
  // The third amount of the placing card's first effect; 0 without a card.
  int Amount3() const;
  // Moves the effect (and its visual) to another slot; without a destination one is drawn from
  // the current slot's row area, which may keep it where it is.
  void Move(bool send, BoardSlot* newSpot);

  engine::Ref<engine::GameObject> _currentEffect;

 private:
  using Maker = BaseBoardEffect* (*)(engine::GameObject*);
  static BaseBoardEffect* AddEffect(BoardSlot* slot, Maker make, const char* name, ICharacter* caster, float durtation,
                                    float tickRate, std::shared_ptr<::CardLogic> cardLogic, bool send, int uID);
  bool _ended = false;
  engine::Ref<engine::GameObject> _casterObject;

 protected:
  // The caster's id, kept when the effect was placed.
  int _casterID = 0;
};

// Summons the undead card into its slot at every tick while the slot is empty, and once more at
// the end whatever stands there.
class BoardEffect_ArmyOfTheDead : public BaseBoardEffect {
 public:
  static constexpr const char* KindName = "BoardEffect_ArmyOfTheDead";
  static constexpr const char* SUMMON_CARD = "0430940c-5f5f-4a35-9bcf-00e5908750dd";
  void Begin() override;
  void Tick() override;
  void End() override;

 private:
  void Summon();
};

// The grounds that differ only in what they are: each shows its visual in its slot while it lasts
// and, when it heals, heals the occupant (regeneration) by the third amount of the placing card's
// first effect at once and at every tick, cleansing it after each heal when it cleanses. They end
// when destroyed. A ground is one row: its header names it with SHARDLANE_BOARD_GROUND and its
// source gives its rules with SHARDLANE_BOARD_GROUND_ROW.
struct GroundRules {
  int visual = 0;  // the slot visual's kind
  bool heals = false;
  bool cleanses = false;  // every removable debuff but the major ones, the occupant its own cleanser
};

class GroundBoardEffect : public BaseBoardEffect {
 public:
  explicit GroundBoardEffect(GroundRules rules) : _rules(rules) {}
  int _damagePerTick = 0;
  void Begin() override;
  void Tick() override;
  void End() override;

 protected:
  bool EndsOnDestroy() const override { return true; }

 private:
  void HealAndCleanse();
  GroundRules _rules;
};

#define SHARDLANE_BOARD_GROUND(Class)               \
  class Class : public GroundBoardEffect {          \
   public:                                          \
    static constexpr const char* KindName = #Class; \
    Class();                                        \
  }
// clang-format off
#define SHARDLANE_BOARD_GROUND_ROW(Class, ...)                   \
  Class::Class() : GroundBoardEffect(GroundRules __VA_ARGS__) {} \
  static_assert(true)
// clang-format on

SHARDLANE_BOARD_GROUND(BoardEffect_Bog);
SHARDLANE_BOARD_GROUND(BoardEffect_Heal);
SHARDLANE_BOARD_GROUND(BoardEffect_HealCleanse);
SHARDLANE_BOARD_GROUND(BoardEffect_Power);

// Heals the occupant directly at every tick after the first, moving along its row every
// moveCountMax ticks before it heals.
class BoardEffect_HealMove : public BaseBoardEffect {
 public:
  static constexpr const char* KindName = "BoardEffect_HealMove";
  int _damagePerTick = 0;
  bool _isFirstTick = true;
  int moveCount = 0;
  int moveCountMax = 6;
  void Begin() override;
  void Tick() override;
  void End() override;

 protected:
  bool EndsOnDestroy() const override { return true; }
};

// Raises the lifesteal of every minion that stood in its slot, until it ends.
class BoardEffect_HungeringSouls : public BaseBoardEffect {
 public:
  static constexpr const char* KindName = "BoardEffect_HungeringSouls";
  float _lifeStealPercent = 0;
  std::vector<engine::Ref<engine::GameObject>> _appliedEfect;
  void Begin() override;
  void Tick() override;
  void End() override;
};

// Frenzies each new minion standing in its slot for the whole seconds left.
class BoardEffect_PrimalRage : public BaseBoardEffect {
 public:
  static constexpr const char* KindName = "BoardEffect_PrimalRage";
  int _minionDamageIncrease = 0;
  int _minionAttackSpeedPercent = 0;
  int _remainingTime = 0;
  engine::Ref<engine::GameObject> _previouslyFrenziedMinion;
  void Begin() override;
  void Tick() override;
  void End() override;

 protected:
  bool EndsOnDestroy() const override { return true; }
};

class BoardEffect_Slow : public BaseBoardEffect {
 public:
  static constexpr const char* KindName = "BoardEffect_Slow";
  bool _isFirstTick = true;
  void Begin() override;
  void Tick() override;
  void End() override;
};

// Springs on the first minion that stands in its slot: the placing card's second effect runs
// from the caster on it, and the trap ends.
class BoardEffect_Trap : public BaseBoardEffect {
 public:
  static constexpr const char* KindName = "BoardEffect_Trap";
  void Begin() override;
  void Tick() override;
  void End() override;

 protected:
  bool EndsOnDestroy() const override { return true; }
};

// Drifts along its row at every tick after the first.
class BoardEffect_WeakenCloud : public BaseBoardEffect {
 public:
  static constexpr const char* KindName = "BoardEffect_WeakenCloud";
  bool _isFirstTick = true;
  void Begin() override;
  void Tick() override;
  void End() override;
};
