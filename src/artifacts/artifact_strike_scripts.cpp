#include "artifacts/artifact_strike_scripts.h"

#include <memory>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_objectives_events.h"
#include "battle/calculate.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/leech_effects.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "status/over_time_status_effects.h"

namespace {

// The owner's damage with its breach twin: the damaged character, the damage to health (or the
// breach damage), the amount (health and shield, or the breach damage), the source type and
// whether it was critical.
class StrikeScript : public ListeningArtifactScript {
 public:
  StrikeScript(HeroVisual* o, ArtifactAsset* a, bool readsValue = true)
      : ListeningArtifactScript(o, a), _value(readsValue ? ToInt(1) : 0) {
    Listen(&StrikeScript::OnDamage);
    Listen(&StrikeScript::OnBreachDamage);
  }

 protected:
  struct Blow {
    ICharacter* target;
    int health;
    int amount;
    DamageSource type;
    bool crit;
  };
  virtual void Struck(const Blow& blow) = 0;
  int _value;

 private:
  void OnDamage(void*, EventDamage& e) {
    if (IsOwner(e.Source) && e.Target) Struck({e.Target, e.Health, e.Amount(), e.Type, e.IsCrit});
  }
  void OnBreachDamage(void*, EventBreachDamage& e) {
    if (IsOwner(e.Source) && e.Target) Struck({e.Target, e.Damage, e.Damage, e.Type, e.IsCrit});
  }
};

// Once a turn the owner's direct damage on a poisoned enemy sets the poison off at once.
class Artifact_VirulentBlade : public StrikeScript {
 public:
  Artifact_VirulentBlade(HeroVisual* o, ArtifactAsset* a) : StrikeScript(o, a, false) {
    Listen(&Artifact_VirulentBlade::OnTurnStarted);
  }
  void Struck(const Blow& blow) override {
    if (_usedThisTurn || !IsFoe(blow.target) || blow.type != DamageSource::Direct) return;
    auto effects = BaseStatusEffect::GetEffects(EffectID::Poison, IdOf(blow.target));
    auto* poison = effects && !effects->empty() ? dynamic_cast<StatusEffect_Poison*>(effects->front()) : nullptr;
    if (!poison) return;
    RaiseTriggered();
    poison->Trigger();
    _usedThisTurn = true;
    RaiseUsed();
  }

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (!IsOwnerSide(e.Player)) return;
    _usedThisTurn = false;
    RaiseReset();
  }
  bool _usedThisTurn = false;
};

// Limited per turn (entry 2): the owner's critical damage, on anyone, heals it.
class Artifact_VanquishersPauldron : public StrikeScript {
 public:
  Artifact_VanquishersPauldron(HeroVisual* o, ArtifactAsset* a) : StrikeScript(o, a), _limit(this, ToInt(2)) {
    Listen(&Artifact_VanquishersPauldron::OnTurnStarted);
  }
  void Struck(const Blow& blow) override {
    if (!blow.crit) return;
    _limit.TryUse([this] {
      std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, OwnerID(), OwnerID(), _value, true, nullptr,
                                    false)
          ->AddToQueue();
    });
  }

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) _limit.TurnReset();
  }
  ArtifactTurnLimit _limit;
};

// The owner's damage of at least entry 1, on anyone, slows the damaged character.
class Artifact_WraithsBlade : public StrikeScript {
 public:
  using StrikeScript::StrikeScript;
  void Struck(const Blow& blow) override {
    if (blow.amount >= _value)
      std::make_shared<ApplySlowedCommand>(IdOf(blow.target), OwnerID(), 1, 1, false, nullptr)->AddToQueue();
  }
};

// The owner's damage to an enemy's health of at least entry 2 shocks it.
class Artifact_SkarosSword : public StrikeScript {
 public:
  Artifact_SkarosSword(HeroVisual* o, ArtifactAsset* a) : StrikeScript(o, a), _threshold(ToInt(2)) {}
  void Struck(const Blow& blow) override {
    if (!IsFoe(blow.target) || blow.health <= 0 || blow.health < _threshold) return;
    RaiseTriggered();
    std::make_shared<ApplyShockCommand>(IdOf(blow.target), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }

 private:
  int _threshold;
};

// Damage taken by the owner, entry 1 as the script's number.
class TakenScript : public ListeningArtifactScript {
 public:
  TakenScript(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&TakenScript::OnDamage);
    Listen(&TakenScript::OnHit);
  }

 protected:
  virtual void Taken(const EventDamage&) {}
  virtual void HitBy(ICharacter*) {}
  int _value;

 private:
  void OnDamage(void*, EventDamage& e) {
    if (IsOwner(e.Target)) Taken(e);
  }
  void OnHit(void*, EventOnHit& e) {
    if (IsOwner(e.Target) && IsFoe(e.Source)) HitBy(e.Source);
  }
};

// Damage the owner does to itself gives it rage.
class Artifact_DarkHelm : public TakenScript {
 public:
  using TakenScript::TakenScript;
  void Taken(const EventDamage& e) override {
    if (!IsOwner(e.Source)) return;
    RaiseTriggered();
    std::make_shared<ApplyRageCommand>(Owner, Owner, _value, 1, nullptr)->AddToQueue();
  }
};

// Every direct hit from the other side is struck back with Light damage.
class Artifact_SkarosHauberk : public TakenScript {
 public:
  using TakenScript::TakenScript;
  void Taken(const EventDamage& e) override {
    if (!IsFoe(e.Source) || e.Type != DamageSource::Direct) return;
    RaiseTriggered();
    std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Light, IdOf(e.Source), OwnerID(), _value,
                                        false, nullptr, true, false, false)
        ->AddToQueue();
  }
};

class Artifact_MonkBeads : public TakenScript {
 public:
  using TakenScript::TakenScript;
  void HitBy(ICharacter*) override {
    RaiseTriggered();
    std::make_shared<ApplyHasteCommand>(OwnerID(), OwnerID(), _value, 1, nullptr)->AddToQueue();
  }
};

class Artifact_HauntedMask : public TakenScript {
 public:
  using TakenScript::TakenScript;
  void HitBy(ICharacter* source) override {
    RaiseTriggered();
    std::make_shared<ApplyHexCommand>(IdOf(source), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

// The owner's hits leech their target.
class Artifact_PhantomScythe : public ListeningArtifactScript {
 public:
  Artifact_PhantomScythe(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&Artifact_PhantomScythe::OnHit);
  }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (IsOwner(e.Source) && IsFoe(e.Target))
      std::make_shared<ApplyLeechCommand>(IdOf(e.Target), OwnerID(), _value, 1, nullptr, false)->AddToQueue();
  }
  int _value;
};

// Each shock the owner puts on an enemy gives it armour of the shock's size, through its armour
// bonuses.
class Artifact_CracklingCell : public ListeningArtifactScript {
 public:
  Artifact_CracklingCell(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_CracklingCell::OnShocked);
  }

 private:
  void OnShocked(void*, EventShocked& e) {
    if (!IsOwner(e.Caster) || !IsFoe(e.Target)) return;
    const int armor =
        Calculate::Armor(ShieldType::Artifact, Artifact ? Artifact->School : ComboType::None, Owner, Owner, e.Amount);
    Owner->AddArmor(ShieldType::Artifact, armor, OwnerID());
  }
};

}  // namespace

void RegisterArtifactStrikeScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VirulentBlade);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VanquishersPauldron);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WraithsBlade);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SkarosSword);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DarkHelm);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SkarosHauberk);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MonkBeads);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_HauntedMask);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_PhantomScythe);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CracklingCell);
}
