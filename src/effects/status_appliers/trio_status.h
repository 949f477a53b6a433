#pragma once
// The status of a trio: a BaseStatusEffect that answers its identity from one line, shows its icon,
// holds its rule flag on its bearer while it lasts and drops every event handler it took when it
// ends, so a family writes only its handlers:
//
//   class StatusEffect_Affliction
//       : public TrioStatus<StatusIdentity{.id = EffectID::Affliction, .type = EffectTypeID::Mark,
//                                          .icon = StatusType::CardImage}> {
//    protected:
//     void OnBegin() override { Listen(&StatusEffect_Affliction::OnAbilityEnded); }
//    private:
//     void OnAbilityEnded(void*, EventAbilityEnded& e) {
//       if (!IsBearer(e.Caster) || !IsOtherSide(e.Target)) return;
//       ...queue the follow-up command...;
//       RaisePassiveTriggered(nullptr);
//     }
//   };
//
// Begin (run by the base on the frame after Add): shows the icon, sets the hero flag on a hero
// bearer (or the minion flag on a minion bearer), then OnBegin. End: OnEnd, every handler taken
// with Listen dropped, the flag cleared (a hero flag only when no other live trio status of the
// bearer holds it as well), then the base End (registry, icon, EventStatusEffectEnded,
// destruction). A second End does nothing. Main thread only.

#include <memory>
#include <vector>

#include "battle/hero_effects.h"
#include "battle/minion_effects.h"
#include "foundation/events/event_subscription.h"
#include "status/base_status_effect.h"

class HeroVisual;
class ICharacter;
class Player;
namespace engine {
class GameObject;
}

inline constexpr int NO_MINION_FLAG = -1;

// What a status class answers about itself.
struct StatusIdentity {
  EffectID id = EffectID::None;
  EffectTypeID type = EffectTypeID::Unknown;
  // The icon shown at Begin; None: no icon of its own (Icon answers the last one applied).
  StatusType icon = StatusType::None;
  // The rule flag held on a hero bearer while the status lasts; None for no flag.
  HeroEffects heroFlag = HeroEffects::None;
  // The MinionEffects flag (as its number) held on a minion bearer; NO_MINION_FLAG for none.
  int minionFlag = NO_MINION_FLAG;
};

// The parts of every trio status that do not depend on its identity.
class TrioStatusBase : public BaseStatusEffect {
 public:
  void Begin() override;
  void End() override;

  // The icon object Begin showed (null when none was shown or the bearer has no icon holder).
  engine::GameObject* IconObject() const { return _iconObject.get(); }

 protected:
  // The family's start and end; the base does nothing.
  virtual void OnBegin() {}
  virtual void OnEnd() {}

  virtual StatusType OwnIcon() const = 0;
  virtual HeroEffects HeroFlag() const = 0;
  virtual int MinionFlag() const = 0;

  // Subscribes a handler of the derived class to its event's channel until the status ends.
  template <class C, class E>
  void Listen(void (C::*method)(void*, E&)) {
    _subscriptions.Keep(static_cast<C*>(this), method);
  }

  // The bearer as a battle hero; null for a minion bearer or a bearer that is gone.
  HeroVisual* BearerHero() const;
  // The character is this status's bearer (by identity); false for null.
  bool IsBearer(const ICharacter* character) const;
  // The character fights for the other side than the bearer (by owning side); false for null.
  bool IsOtherSide(const ICharacter* character) const;
  // Raises EventPassiveTriggered with the asset of the status's card and the owner given, so the
  // screens can flash the passive. Nothing without a card.
  void RaisePassiveTriggered(ICharacter* owner);
  // Plays the short pop of the icon Begin showed; nothing without one.
  void PopOwnIcon();
  // The side is the bearer's own (false for null or a bearer that is gone).
  bool IsBearersSide(const Player* side) const;
  // The second and third amounts of the status's card (its first effect slot's); 0 without a card.
  int CardAmount2() const;
  int CardAmount3() const;
  // Sets one more rule flag on a hero bearer, held until the status ends as the identity's flag is.
  void HoldHeroFlag(HeroEffects flag);

 private:
  void SetFlags(bool on);
  // Another live trio status on the bearer holds the flag too.
  bool HeldByAnother(HeroEffects flag) const;

  // The hero flags this status set on its bearer; a flag is a single bit, so at the end a flag
  // goes only when no other status of the bearer still holds it.
  std::vector<HeroEffects> _heldFlags;

  // What Listen keeps, dropped when the status ends (or goes), in the order they were made.
  EventSubscriptions _subscriptions;
  // Under the bearer's icon holder, which can lose it while the status lasts.
  engine::Ref<engine::GameObject> _iconObject;
  bool _flagsSet = false;
};

template <StatusIdentity I>
class TrioStatus : public TrioStatusBase {
 public:
  static constexpr StatusIdentity IDENTITY = I;

  EffectID Effect() const override { return I.id; }
  EffectTypeID EffectType() const override { return I.type; }
  StatusType Icon() const override { return I.icon == StatusType::None ? BaseStatusEffect::Icon() : I.icon; }

 protected:
  StatusType OwnIcon() const override { return I.icon; }
  HeroEffects HeroFlag() const override { return I.heroFlag; }
  int MinionFlag() const override { return I.minionFlag; }
};
