#pragma once
// Stances: statuses a hero takes on itself and keeps until something removes them (the types
// Stance and Mark never decay).
//
// The guardian stance guards the heroes beside its hero: each neighbour carries a guard
// (GuardianStance, an artifact-family script registered with the neighbour's GuardianStance
// flag) that divides the damage the neighbour takes by the stance's amount, and passes what gets
// past the neighbour's own reductions and shield on to the guardian as damage of a status effect.
// The guards follow the guardian's side as its heroes move. A guardian takes back only the guards
// that are still its own: a neighbour guarded since by another guardian keeps that one.
//
// The absorb-ally-damage stance, its ally marker and the deadly-flurry stance mostly show their
// icon; the absorb stance strips the ally marker from its row when it ends and from its whole
// side whenever a hero of that side moves.

#include <memory>
#include <vector>

#include "artifacts/base_artifact_script.h"
#include "effects/status_appliers/trio_status.h"
#include "engine/core/object.h"

class EventHeroMoved;

class GuardianStance : public BaseArtifactScript {
 public:
  // Guards target for caster, dividing its damage by amount; registers with the target's flag.
  GuardianStance(HeroVisual* caster, HeroVisual* target, int amount);
  ~GuardianStance() override;
  // Clears the target's flag while this guard is the one registered with it.
  void Deactivate() override;
  // Deals the damage that got through to the guarded hero to the guardian as well.
  void Trigger(int sourceID, int amount);

  // The divisor of the guarded hero's damage; 0 lets nothing through.
  int ReduceBy = 0;
  HeroVisual* Caster() const;
  HeroVisual* Target() const;
  // The guard registered with the hero's flag, or null.
  static GuardianStance* Of(const HeroVisual* hero);

 private:
  engine::Ref<engine::Component> _caster, _target;
};

class StatusEffect_GuardianStance
    : public TrioStatus<StatusIdentity{
          .id = EffectID::GuardianStance, .type = EffectTypeID::Mark, .icon = StatusType::CardImage}> {
 public:
  void ApplyStance();
  void RemoveStance();
  void OnMoved(void* sender, EventHeroMoved& e);
  // The guards this stance holds now.
  const std::vector<std::unique_ptr<GuardianStance>>& Guards() const { return _adjacent; }

 protected:
  void OnBegin() override;
  void OnEnd() override;
  // A stance destroyed without ending (its hero's object torn down) takes its guards back too.
  void OnDestroy() override;

 private:
  std::vector<std::unique_ptr<GuardianStance>> _adjacent;
};

class StatusEffect_Stance_AbsorbAllyDamage
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Stance_AbsorbAllyDamage, .type = EffectTypeID::Stance, .icon = StatusType::Stance}> {
 public:
  // A marker is there or not: it carries one stack.
  static constexpr int MARKER_STACKS = 1;
  void OnHeroMoved(void* sender, EventHeroMoved& e);
  void Refresh() override;

 protected:
  void OnBegin() override;
  void OnEnd() override;
};

// The mark of an ally the absorb stance takes damage for, placed by that stance; it sets the hero
// flag of the same name while it lasts and never runs out.
class StatusEffect_Stance_Ally_AbsorbAllyDamage
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Stance_Ally_AbsorbAllyDamage, .type = EffectTypeID::Stance, .icon = StatusType::Stance}> {
 public:
  void Refresh() override;

 protected:
  void OnBegin() override;
  void OnEnd() override;
};

class StatusEffect_Stance_DeadlyFlurry
    : public TrioStatus<StatusIdentity{
          .id = EffectID::Stance_DeadlyFlurry, .type = EffectTypeID::Stance, .icon = StatusType::Stance}> {
 public:
  void Refresh() override;
};

// A plain component with nothing to do when it is enabled or on any frame; it is not a status,
// and no status answers to the guardian enchant's id.
class StatusEffect_Enchant_GuardianStance : public engine::Component {};
