#pragma once
// The base of every status effect: one component of one status class on the scene object of the
// character it affects, at most one per class and character. Add is the single way a status is
// applied or stacked; its type decides whether stacks are its duration (CC, Enchant) or its
// amount, and which turn trigger of its target's side takes one stack.
//
// Lifetime: a new status launches (Begin, EventStatusEffectAdded) in the frame after Add, when
// the engine starts its component. End takes it out of the registry and out of every turn
// trigger at once and leaves the component to the engine's deferred destruction, so a handler
// already on a raise's list when its status ends is still safe to call: it sees the status as
// ended and does nothing. A component destroyed with its object without End leaves the registry
// too, so the registry never holds freed memory.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/character_ref.h"
#include "engine/core/object.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_match.h"
#include "status/effect_id.h"
#include "status/effect_type_id.h"

class CardLogic;
class ICharacter;
class Player;

class BaseStatusEffect : public engine::Component {
 public:
  static constexpr int DOESNT_EXPIRE = -1;

  ~BaseStatusEffect() override;

  virtual EffectID Effect() const = 0;
  virtual EffectTypeID EffectType() const = 0;
  virtual StatusType Icon() const { return _icon; }
  virtual void SetIcon(StatusType icon) { _icon = icon; }
  virtual int Duration() const { return _totalDuration; }
  virtual void SetDuration(int value);
  virtual int Amount() const { return _amount; }
  virtual void SetAmount(int value);

  virtual void Launch();
  virtual void Tick(int reduceDuration);
  virtual void End();
  virtual void Refresh() {}
  virtual void Begin() {}
  virtual void UpdateIconText(StatusType status);
  virtual void UpdateEffectStacks(int /*change*/) {}
  virtual void UpdateIcon(int newAmount);
  // Puts the status's icon under its target's icon holder (board/status_icon_placement.h); null
  // with the missing-holder warning when the target has none.
  virtual engine::GameObject* ApplyStatusIcon(StatusType status, bool hideNumber);
  virtual void PopStatusIcon(StatusType status);

  void Trigger(bool reduceDuration) { Tick(reduceDuration ? 1 : 0); }
  void UpdatedCardLogicID(int id) { CardLogicID = id; }

  int ID = 0;
  int TargetID = 0;
  int CasterID = 0;
  int CardLogicID = 0;
  bool DoesntExpire = false;
  float Timestamp = 0.0f;
  int MaxAmount = 10;
  float Elasped() const { return _currentTime; }
  int RemainingAmount() const { return _remainingAmount; }
  // Ended statuses stay in memory until the end of the frame; they take no further part.
  bool Ended() const { return _ended; }

  // The caster and target as characters; null once they are gone (a dead caster may be
  // destroyed while its poison still ticks). Held by handle and read again at each use.
  ICharacter* Caster() const;
  ICharacter* Target() const;
  std::shared_ptr<CardLogic> Card() const { return _cardLogic.lock(); }

  // Applies the status class T to the target, or stacks onto the T already there. Null when the
  // amount is below 1 (SetAP and Chi excepted) or the target's rules refuse it. An id the
  // registry does not hold throws its not-found error to the caller.
  template <class T>
  static T* Add(int targetID, int casterID, int durationTicks, int amountPerTick, int cardLogicID,
                bool applyIntellect) {
    // A class's way to be made is the same for every Add of it: it is set up on its first Add.
    static const Factory f = Remember(TypeName<T>(), &FindLive<T>, &Make<T>);
    return static_cast<T*>(AddCore(f, targetID, casterID, durationTicks, amountPerTick, cardLogicID, applyIntellect));
  }
  // Add of the model's own class (a status that moves from one character to another). The class
  // is known once Add has made a status of it; for any other class this throws.
  static BaseStatusEffect* AddSameClass(const BaseStatusEffect& model, int targetID, int casterID, int durationTicks,
                                        int amountPerTick, int cardLogicID, bool applyIntellect);
  // The model's class name, as the log names it.
  static std::string ClassName(const BaseStatusEffect& model) { return TypeNameOf(typeid(model)); }

  // ---- registry ----
  static std::map<EffectID, std::vector<BaseStatusEffect*>>& AllEffects() { return _allEffects; }
  static int GetStackCount(EffectID effect, int objectID);
  static int GetAllEffectsCount(int objectID);
  static bool HasEffect(EffectID id, int objectID);
  // Null when the id was never registered; empty when it was but not on this character.
  static std::unique_ptr<std::vector<BaseStatusEffect*>> GetEffects(EffectID id, int objectID);
  static BaseStatusEffect* GetFromCardLogic(const CardLogic* cl);
  static std::vector<BaseStatusEffect*> GetPositiveEffects(int objectID);
  static std::vector<BaseStatusEffect*> GetPositiveCCEffects(int objectID);
  static std::vector<BaseStatusEffect*> GetNegativeEffects(int objectID);
  static std::vector<BaseStatusEffect*> GetNegativeCCEffects(int objectID);
  static void RemoveSpecific(int id);
  static void RemoveAllFromObject(int objectID);
  static void RemoveInjuriesFromObject(int objectID);
  static void RemoveEffectFromObject(EffectID effect, int objectID, int count);
  static void RemoveEffectFromObjectByCaster(EffectID effect, int objectID, int casterID, int count);
  static void RemoveNewestStatus(EffectID id, int ownerID);
  static void RefreshEffectOnHero(EffectID effect, int heroID);
  static void Clear();

  // Turn handlers: one stack when the record's side owns the target.
  void OnTurnStart(void* sender, EventTurnStarted& e);
  void OnTurnEnd(void* sender, EventTurnEnded& e);
  void OnBuffTick(void* sender, EventTurnBuffOffenseTrigger& e);
  void OnBuffDefenseTick(void* sender, EventTurnBuffDefenseTrigger& e);
  void OnDebuffTick(void* sender, EventTurnDebuffTrigger& e);
  void OnDoTTick(void* sender, EventTurnDOTTrigger& e);
  void OnHoTTick(void* sender, EventTurnHOTTrigger& e);

 protected:
  void Start() override;
  void OnDestroy() override;

  // The icon ApplyStatusIcon made last: it stands under the bearer's icon holder, not on the
  // status, so it is held by handle and reads as none once gone.
  engine::Ref<engine::GameObject> newStatusIcon;
  float _currentTime = 0.0f;
  int _remainingAmount = 0;
  int _totalDuration = 0;
  int _amount = 0;

 private:
  using Finder = BaseStatusEffect* (*)(engine::GameObject*);
  struct Factory {
    std::string name;
    // The live (not ended) status of the class on the object, or null.
    Finder find = nullptr;
    Finder make = nullptr;
    // The class may be added with an amount below 1.
    bool mayBeEmpty = false;
  };
  template <class T>
  static std::string TypeName() {
    return TypeNameOf(typeid(T));
  }
  template <class T>
  static BaseStatusEffect* FindLive(engine::GameObject* go) {
    BaseStatusEffect* live = nullptr;
    go->ForEachComponent<T>([&](T* t) {
      if (!live && !t->Ended()) live = t;
    });
    return live;
  }
  template <class T>
  static BaseStatusEffect* Make(engine::GameObject* go) {
    return go->AddComponent<T>();
  }
  static std::string TypeNameOf(const std::type_info& t);
  // The ways to make each status class that Add has made, by class name. They hold no state of a
  // battle, so they stay from one battle to the next.
  static std::map<std::string, Factory>& Factories();
  // The class's factory, kept under its name (the first class of a name keeps it).
  static Factory Remember(const std::string& name, Finder find, Finder make);
  static BaseStatusEffect* AddCore(const Factory& f, int targetID, int casterID, int durationTicks, int amountPerTick,
                                   int cardLogicID, bool applyIntellect);

  void SubscribeTurns();
  void UnsubscribeTurns();
  // Runs one decay step for the side; a failure of the step is logged and stays inside the
  // handler, so the raise goes on to the other statuses.
  void TickForSide(Player* side, const char* trigger);
  void Unregister();
  void SetCaster(int id);
  void SetTarget(int id);

  StatusType _icon = StatusType::None;
  CharacterRef _caster;
  CharacterRef _target;
  std::weak_ptr<CardLogic> _cardLogic;
  bool _ended = false;
  bool _registered = false;
  EffectID _registeredAs = EffectID::None;
  bool _launched = false;
  bool _subscribed = false;
  // The turn trigger that takes its stacks (the stun's turn start as well until it launches).
  EventSubscription<EventTurnDebuffTrigger> _onDebuffTick;
  EventSubscription<EventTurnStarted> _onTurnStart;
  EventSubscription<EventTurnBuffOffenseTrigger> _onBuffTick;
  EventSubscription<EventTurnBuffDefenseTrigger> _onBuffDefenseTick;
  EventSubscription<EventTurnDOTTrigger> _onDoTTick;
  EventSubscription<EventTurnHOTTrigger> _onHoTTick;

  static std::map<EffectID, std::vector<BaseStatusEffect*>> _allEffects;
};
