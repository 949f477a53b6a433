/*
 * Turns battle events about an artifact's owner into queued commands: extra strikes, shields,
 * wounds, burns and other statuses. A script subscribes in its constructor through Listen, and its
 * handler filters the event by who dealt and who received it before queuing its answer, so the
 * effect comes from a command and not from the handler itself. Entry 1 is usually read into _value
 * by the shared base; a second base adds a once-a-turn flag that the owner's turn start clears.
 * The classes are local to this file and reach the rest of the program through the registration
 * function at the end.
 */
#include "artifacts/artifact_hit_scripts.h"

#include <memory>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_context.h"
#include "battle/battle_objectives_events.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "commands/wound_command.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "effects/statuses/spirit_faith.h"
#include "engine/core/math.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"

namespace {

// Entry 1 as the script's number, with the hit filters.
class HitAnswerScript : public ListeningArtifactScript {
 public:
  // With readsValue false, entry 1 is not read and _value stays 0, for a script whose amounts are
  // fixed in its code.
  HitAnswerScript(HeroVisual* o, ArtifactAsset* a, bool readsValue = true)
      : ListeningArtifactScript(o, a), _value(readsValue ? ToInt(1) : 0) {}

 protected:
  // The owner's cast landing on the other side.
  bool OwnersHit(const EventOnHit& e) const { return IsOwner(e.Source) && IsFoe(e.Target); }
  // The strike is marked DamageSource::Artifact, which is not the Direct kind that
  // Artifact_GreatDoubleAxe answers. Callers choose the school, the amount and whether it pierces.
  void QueueStrike(ICharacter* target, ComboType school, int amount, bool piercing) const {
    std::make_shared<DealDamageCommand>(DamageSource::Artifact, school, IdOf(target), OwnerID(), amount, false, nullptr,
                                        true, false, piercing)
        ->AddToQueue();
  }
  // Read once at construction. Its meaning is the derived script's choice: damage, shield or the
  // strength of a status.
  int _value;
};

// Once a turn, resetting at the owner's turn start; events as asked.
class OncePerTurnHitScript : public HitAnswerScript {
 public:
  // raiseEvents governs both the used and the reset event. RaiseTriggered is separate: a derived
  // script calls it itself.
  OncePerTurnHitScript(HeroVisual* o, ArtifactAsset* a, bool raiseEvents, bool readsValue = true)
      : HitAnswerScript(o, a, readsValue), _raiseEvents(raiseEvents) {
    Listen(&OncePerTurnHitScript::OnTurnStarted);
  }

 protected:
  // Marks the turn's use, with EventArtifactUsed when the script raises its events.
  void Spend() {
    // Set when the answer is queued, not when the command runs, so a second hit arriving in
    // between already finds the turn's use gone.
    _usedThisTurn = true;
    if (_raiseEvents) RaiseUsed();
  }
  // Spend does not test this flag: a derived handler must check it first and call Spend once it
  // has answered. It starts false, so the script is usable before the owner's first turn start.
  bool _usedThisTurn = false;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    // The other side's turn start changes nothing, so a use lasts through the enemy's turn until
    // the owner's side starts again.
    if (!IsOwnerSide(e.Player)) return;
    _usedThisTurn = false;
    // Raised at each reset, even when the script was not used since the last one.
    if (_raiseEvents) RaiseReset();
  }
  bool _raiseEvents;
};

// Wounds the enemy on each of the owner's hits, with no limit per turn and no triggered event.
class Artifact_BattleMace : public HitAnswerScript {
 public:
  Artifact_BattleMace(HeroVisual* o, ArtifactAsset* a) : HitAnswerScript(o, a) { Listen(&Artifact_BattleMace::OnHit); }

 private:
  void OnHit(void*, EventOnHit& e) {
    // Entry 1 fills the first number of the wound; the second is fixed at 1.
    if (OwnersHit(e))
      std::make_shared<ApplyWoundCommand>(IdOf(e.Target), OwnerID(), _value, 1, nullptr, false)->AddToQueue();
  }
};

// Shields the owner for each hit it lands on an enemy. Nothing limits it per turn: with entry 1 at
// 4, three hits queue three shields of 4.
class Artifact_OrnateHammer : public HitAnswerScript {
 public:
  Artifact_OrnateHammer(HeroVisual* o, ArtifactAsset* a) : HitAnswerScript(o, a) {
    Listen(&Artifact_OrnateHammer::OnHit);
  }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (!OwnersHit(e)) return;
    RaiseTriggered();
    std::make_shared<ApplyShieldCommand>(Artifact ? Artifact->School : ComboType::None, Owner, Owner, _value, nullptr,
                                         false)
        ->AddToQueue();
  }
};

// Answers each of the owner's hits with a further strike of entry 1 on the same target, without a
// school and without piercing.
class Artifact_BarbedWhip : public HitAnswerScript {
 public:
  Artifact_BarbedWhip(HeroVisual* o, ArtifactAsset* a) : HitAnswerScript(o, a) { Listen(&Artifact_BarbedWhip::OnHit); }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (OwnersHit(e)) QueueStrike(e.Target, ComboType::None, _value, false);
  }
};

// Once a turn the owner's hit slows its target.
class Artifact_BookOfAeons : public OncePerTurnHitScript {
 public:
  // Raises its events but reads no entry: the slow always uses the fixed numbers 1 and 1.
  Artifact_BookOfAeons(HeroVisual* o, ArtifactAsset* a) : OncePerTurnHitScript(o, a, true, false) {
    Listen(&Artifact_BookOfAeons::OnHit);
  }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (_usedThisTurn || !OwnersHit(e)) return;
    RaiseTriggered();
    std::make_shared<ApplySlowedCommand>(IdOf(e.Target), OwnerID(), 1, 1, false, nullptr)->AddToQueue();
    Spend();
  }
};

// Once a turn, a hit on the healthiest hero of its side (ties allowed, the fallen counted) makes it
// vulnerable; hits on others leave the artifact usable. It raises no artifact event.
class Artifact_Dawnbreaker : public OncePerTurnHitScript {
 public:
  Artifact_Dawnbreaker(HeroVisual* o, ArtifactAsset* a) : OncePerTurnHitScript(o, a, false) {
    Listen(&Artifact_Dawnbreaker::OnHit);
  }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (_usedThisTurn || !OwnersHit(e)) return;
    // The test is strictly greater, so equals pass. With heroes at 30, 30 and 12, a hit on either
    // 30 goes on, while a hit on the 12 returns before Spend and keeps the turn's use. The list
    // holds heroes, so any other kind of target is measured against them alone.
    for (HeroVisual* hero : BattleContext::HeroesOf(e.Target->Owner()))
      if (hero && hero->Health() > e.Target->Health()) return;
    std::make_shared<ApplyVulnerableCommand>(IdOf(e.Target), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
    Spend();
  }
};

// Once a turn, a hit on the living enemy with the least health (ties allowed) gives the owner
// might.
class Artifact_EntanglingBolas : public OncePerTurnHitScript {
 public:
  Artifact_EntanglingBolas(HeroVisual* o, ArtifactAsset* a) : OncePerTurnHitScript(o, a, true) {
    Listen(&Artifact_EntanglingBolas::OnHit);
  }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (_usedThisTurn || !OwnersHit(e)) return;
    Player* side = OwnerSide();
    PlayerArea* enemyBoard = side && side->Board ? side->Board->EnemyBoard : nullptr;
    // The search starts from the target and replaces it only on strictly less health, so a tie
    // leaves the target in place. With the target at 5 and others at 0, 5 and 9 it stays lowest,
    // since the 0 is skipped; another at 3 would replace it. Without an enemy board nothing is
    // compared and the hit counts.
    ICharacter* lowest = e.Target;
    if (enemyBoard)
      for (BoardSlot* slot : enemyBoard->AllPositions()) {
        ICharacter* c = slot ? slot->Character() : nullptr;
        if (c && c->Health() >= 1 && c->Health() < lowest->Health()) lowest = c;
      }
    // Compares the characters themselves, not their health. Leaving here does not spend the turn's
    // use, so a later hit can still earn the might.
    if (lowest != e.Target) return;
    RaiseTriggered();
    std::make_shared<ApplyMightCommand>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
    Spend();
  }
};

// Burns the target of each of the owner's hits, without a limit per turn; entry 1 fills both
// numbers of the burn.
class Artifact_ExplorersTorch : public HitAnswerScript {
 public:
  Artifact_ExplorersTorch(HeroVisual* o, ArtifactAsset* a) : HitAnswerScript(o, a) {
    Listen(&Artifact_ExplorersTorch::OnHit);
  }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (!OwnersHit(e)) return;
    RaiseTriggered();
    std::make_shared<ApplyBurnCommand>(IdOf(e.Target), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

// The owner's hits strike their target again with piercing Arcana damage.
class Artifact_HeavyChopper : public HitAnswerScript {
 public:
  Artifact_HeavyChopper(HeroVisual* o, ArtifactAsset* a) : HitAnswerScript(o, a) {
    Listen(&Artifact_HeavyChopper::OnHit);
  }
  int DamageAmount() const { return _value; }  // entry 1

 private:
  void OnHit(void*, EventOnHit& e) {
    // Unlike the whip's strike, this one has a school and pierces.
    if (OwnersHit(e)) QueueStrike(e.Target, ComboType::Arcana, _value, true);
  }
};

// Casts of the other side landing on the owner give it spirit.
class Artifact_HolyChalice : public HitAnswerScript {
 public:
  Artifact_HolyChalice(HeroVisual* o, ArtifactAsset* a) : HitAnswerScript(o, a) {
    Listen(&Artifact_HolyChalice::OnHit);
  }

 private:
  void OnHit(void*, EventOnHit& e) {
    // The mirror of OwnersHit: here the owner is the target and the enemy the source.
    if (IsOwner(e.Target) && IsFoe(e.Source))
      std::make_shared<ApplySpiritCommand>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
  }
};

// Casts of the owner's own side landing on the owner (its own included) give it resilience.
class Artifact_DefendersHelm : public HitAnswerScript {
 public:
  Artifact_DefendersHelm(HeroVisual* o, ArtifactAsset* a) : HitAnswerScript(o, a) {
    Listen(&Artifact_DefendersHelm::OnHit);
  }

 private:
  void OnHit(void*, EventOnHit& e) {
    // The source is tested before its side is read, so a hit without a source gives nothing.
    if (IsOwner(e.Target) && e.Source && e.Source->Owner() == OwnerSide())
      std::make_shared<ApplyResilienceCommannd>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
  }
};

// Critical damage of the owner, on anyone, weakens the damaged character.
class Artifact_AssassinMask : public HitAnswerScript {
 public:
  // Ordinary and breach damage arrive as separate event types, so both need a handler. A blow that
  // raised both as critical would weaken twice.
  Artifact_AssassinMask(HeroVisual* o, ArtifactAsset* a) : HitAnswerScript(o, a) {
    Listen(&Artifact_AssassinMask::OnDamage);
    Listen(&Artifact_AssassinMask::OnBreachDamage);
  }

 private:
  void Weaken(ICharacter* target) {
    RaiseTriggered();
    std::make_shared<ApplyWeakCommand>(IdOf(target), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
  void OnDamage(void*, EventDamage& e) {
    if (IsOwner(e.Source) && e.IsCrit) Weaken(e.Target);
  }
  void OnBreachDamage(void*, EventBreachDamage& e) {
    if (IsOwner(e.Source) && e.IsCrit) Weaken(e.Target);
  }
};

// The owner's direct damage, on anyone, lays damage over time worth a share (entry 1) of what
// the hit took away, health and shield, for entry-2 turns.
class Artifact_GreatDoubleAxe : public ListeningArtifactScript {
 public:
  // Derives from the listening base directly because its entry 1 is a percentage, read as a
  // fraction, and not the whole number that HitAnswerScript reads.
  Artifact_GreatDoubleAxe(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _dmg(ToPercent01(1)), _duration(ToInt(2)) {
    Listen(&Artifact_GreatDoubleAxe::OnDamage);
  }

 private:
  void OnDamage(void*, EventDamage& e) {
    // Other damage kinds stop here, so the extra strikes queued by artifacts such as the chopper
    // lay no damage over time.
    if (!IsOwner(e.Source) || e.Type != DamageSource::Direct || !e.Target) return;
    // With a share of 0.3, a hit that took 24 gives 7.2, rounded to 7. A hit of 1 gives 0.3,
    // rounded to 0, and the command is still queued with that 0.
    const int total = engine::Mathf::RoundToInt(_dmg * static_cast<float>(e.Amount()));
    std::make_shared<ApplyDOTCommand>(IdOf(e.Target), OwnerID(), total, _duration, nullptr, true)->AddToQueue();
  }
  float _dmg;
  int _duration;
};

// The owner's damage on a burning enemy shields the owner.
class Artifact_InfernalLash : public HitAnswerScript {
 public:
  Artifact_InfernalLash(HeroVisual* o, ArtifactAsset* a) : HitAnswerScript(o, a) {
    Listen(&Artifact_InfernalLash::OnDamage);
    Listen(&Artifact_InfernalLash::OnBreachDamage);
  }

 private:
  // Burn is looked up when the damage event arrives, not when the shield command runs. The lookup
  // names the effect and the target but not who laid it, so an ally's burn serves as well.
  void Answer(ICharacter* target) {
    if (!target || !BaseStatusEffect::HasEffect(EffectID::Burn, IdOf(target))) return;
    RaiseTriggered();
    std::make_shared<ApplyShieldCommand>(ComboType::None, Owner, Owner, _value, nullptr, true)->AddToQueue();
  }
  void OnDamage(void*, EventDamage& e) {
    // The enemy filter sits in the handlers, since Answer does not check sides; the mask above has
    // no such filter.
    if (IsOwner(e.Source) && IsFoe(e.Target)) Answer(e.Target);
  }
  void OnBreachDamage(void*, EventBreachDamage& e) {
    if (IsOwner(e.Source) && IsFoe(e.Target)) Answer(e.Target);
  }
};

}  // namespace

// A new script in this file must be added here, as its class cannot be named from outside. The two
// shared bases are not artifacts and are left out.
void RegisterArtifactHitScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BattleMace);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_OrnateHammer);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BarbedWhip);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BookOfAeons);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Dawnbreaker);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_EntanglingBolas);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ExplorersTorch);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_HeavyChopper);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_HolyChalice);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DefendersHelm);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_AssassinMask);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_GreatDoubleAxe);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_InfernalLash);
}
