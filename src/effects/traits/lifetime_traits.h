#pragma once
// Monster and boss traits that act when they are attached or when they end; each a mark trio on a
// living battle hero not in Stasis (SporeCloud also on a living minion), the trait card's picture
// as its icon.
//
//   RigorMortis         while it lasts, every direct hit on the bearer loses the amount in per cent
//                       (rounded half to even), through the damage formula.
//   RockPlating         the amount as Toughness when it begins; the Toughness outlives the trait.
//   WildTransformation  every minor debuff of the bearer cleansed, then the amount as shield, when
//                       it begins.
//   SporeCloud          when it ends in battle (the bearer's death, revival or a new application),
//                       the amount as Thorns, for as many turns, on every character of its row.

#include "artifacts/base_artifact_script.h"
#include "commands/trio_command.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/traits/trait_support.h"

// The reduction the damage formula reads through the bearer's RigorMortis flag.
class RigorMortis_Artifact : public BaseArtifactScript {
 public:
  RigorMortis_Artifact(HeroVisual* owner, float reductionPercent)
      : BaseArtifactScript(owner, nullptr), _damageReduction(reductionPercent) {}
  float DamageReduction() const { return _damageReduction; }
  void SetDamageReduction(float value) { _damageReduction = value; }

 private:
  float _damageReduction = 0;
};

class StatusEffect_RigorMortis : public TraitOf<TrioStatusBase, EffectID::RigorMortis> {
 protected:
  void OnBegin() override;
  void OnEnd() override;

 private:
  std::unique_ptr<RigorMortis_Artifact> _script;
};
class StatusEffect_RockPlating : public TraitOf<TrioStatusBase, EffectID::RockPlating> {
 protected:
  void OnBegin() override;
};
class StatusEffect_WildTransformation : public TraitOf<TrioStatusBase, EffectID::WildTransformation> {
 protected:
  void OnBegin() override;
};
class StatusEffect_SporeCloud : public TraitOf<TrioStatusBase, EffectID::SporeCloud> {
 protected:
  void OnEnd() override;
};

class RigorMortisCommand : public TrioCommand<StatusEffect_RigorMortis, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class RockPlatingCommand : public TrioCommand<StatusEffect_RockPlating, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class WildTransformationCommand : public TrioCommand<StatusEffect_WildTransformation, kAmountOnly> {
 public:
  using TrioCommand::TrioCommand;
};
class SporeCloudCommand : public TrioCommand<StatusEffect_SporeCloud, TrioRules{.shape = TrioShape::AmountOnly,
                                                                                .targets = TrioTargets::HeroOrMinion}> {
 public:
  using TrioCommand::TrioCommand;
};

class ApplyRigorMortis : public ApplierTrio<RigorMortisCommand> {};
class ApplyRockPlating : public ApplierTrio<RockPlatingCommand> {};
class ApplyWildTransformation : public ApplierTrio<WildTransformationCommand> {};
class ApplySporeCloud : public ApplierTrio<SporeCloudCommand> {};

// Adds the traits acting on application and removal to the card-effect table.
void RegisterLifetimeTraits();
