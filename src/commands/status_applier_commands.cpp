// The shared outline of the status appliers and the harmful ones; the helpful ones are in
// status_applier_commands_helpful.cpp.

#include "commands/status_applier_commands.h"

#include <stdexcept>
#include <string>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_match.h"
#include "status/crowd_control_status_effects.h"
#include "status/marker_debuffs.h"
#include "status/over_time_status_effects.h"
#include "status/stat_status_effects.h"

using namespace command_support;
using applier_support::Check;
using applier_support::Passes;
using applier_support::Targets;

// ---- the shared outline ----

StatusApplierCommand::StatusApplierCommand(int targetID, int casterID, int amount, int duration, CardLogic* card)
    : _targetID(targetID), _casterID(casterID), _amount(amount), _duration(duration), _cardLogic(Share(card)) {}

// For statuses that can do without a card: having none gives NO_CARD instead of an error.
int StatusApplierCommand::CardID() const { return _cardLogic ? _cardLogic->ID : CardLogic::NO_CARD; }

// For statuses that must name their card. Callers evaluate it as an argument of the add, after any
// checks, so a refused target never raises this error, and when it does throw no status has been
// added.
int StatusApplierCommand::RequiredCardID() const {
  if (!_cardLogic) throw std::runtime_error(ToString() + " needs the card that caused it and has none");
  return _cardLogic->ID;
}

// Needs both the card and its asset. Without either the answer is false, and the callers fall back
// to the ordinary form of their status.
bool StatusApplierCommand::Channeled() const {
  return _cardLogic && _cardLogic->CardAsset && _cardLogic->CardAsset->Channeled;
}

namespace applier_support {

// Walks the checks in the order given and stops at the first that refuses, so the order decides
// which notice the player sees. With {Dead, Stasis} a dead hero is refused before the Stasis test
// can show anything; with {Stasis, Dead} the Stasis test runs first. An empty list refuses
// nothing. The hero must not be null.
bool Refuses(HeroVisual* hero, std::initializer_list<Check> checks) {
  HeroStatus* fx = hero->Effects();
  // A hero without a status holder reads as having none of these effects, so the flag checks let
  // it through.
  auto has = [fx](HeroEffects f) { return fx && fx->Has(f); };
  auto icon = [hero](StatusType st) {
    // The icon is only a display: a hero without a game object is still refused, just with nothing
    // shown.
    if (engine::GameObject* go = hero->gameObject())
      DamageEffects::CreateStatusIconEffect(go->transform()->position(), st, 1.0f);
  };
  for (Check c : checks) {
    switch (c) {
      case Check::Dead:
        if (hero->IsDead()) return true;
        break;
      case Check::Stasis:
        if (StasisRefuses(hero)) return true;
        break;
      // Reads the same flag as StasisIcon but refuses silently.
      case Check::StasisUnshown:
        if (has(HeroEffects::Stasis)) return true;
        break;
      case Check::StasisIcon:
        if (has(HeroEffects::Stasis)) {
          icon(StatusType::Stasis);
          return true;
        }
        break;
      case Check::ImmunePoison:
        if (has(HeroEffects::ImmunePoison)) {
          icon(StatusType::Immune);
          return true;
        }
        break;
      case Check::ImmuneStun:
        if (has(HeroEffects::ImmuneStun)) {
          icon(StatusType::Immune);
          return true;
        }
        break;
      // Immunity to Blind shows no icon, unlike immunity to Poison or Stun.
      case Check::ImmuneBlind:
        if (has(HeroEffects::ImmuneBlind)) return true;
        break;
      case Check::StasisOrImmuneRoot:
        // Stasis is tested first, so a hero that is also immune to roots still gets the Stasis
        // notice. Root immunity alone refuses without one.
        if (StasisRefuses(hero) || has(HeroEffects::ImmuneRoot)) return true;
        break;
      case Check::NoMinorDebuffs:
        if (has(HeroEffects::Enchant_NoMinorDebuffs)) return true;
        break;
      case Check::NoMajorDebuffs:
        if (has(HeroEffects::Enchant_NoMajorDebuffs)) return true;
        break;
      case Check::BossPassive:
        if (has(HeroEffects::Enchant_BossPassive)) return true;
        break;
    }
  }
  return false;
}

// The checks apply to heroes alone. A minion is judged only by whether the command accepts
// minions, so a check such as Dead or Stasis in the list does not stop one. Anything that is
// neither hero nor minion is refused. Callers test the result with !, so Refused must read as
// false and the other two verdicts as true.
Verdict Passes(ICharacter* target, std::initializer_list<Check> checks, Targets targets) {
  if (HeroVisual* hero = AsHero(target)) return Refuses(hero, checks) ? Verdict::Refused : Verdict::Hero;
  if (IsMinion(target)) return targets == Targets::HeroesAndMinions ? Verdict::Minion : Verdict::Refused;
  return Verdict::Refused;
}

// Sorts an object by its tag, not by its class. The match is on part of the tag and "Hero" is
// tried first, so a tag holding both words counts as a hero and leaves summon false. A hero-tagged
// object without a HeroVisual gives null with summon false as well.
HeroVisual* TaggedHero(int targetID, bool* summon) {
  engine::GameObject* go = IDHolder::GetObjectWithID(targetID);
  // Cleared before any return, so a value left over in the caller's variable cannot be taken for
  // an answer. The pointer itself may be null when the caller does not care.
  if (summon) *summon = false;
  if (go->tag.find("Hero") != std::string::npos) return go->GetComponent<HeroVisual>();
  if (summon && go->tag.find("Summon") != std::string::npos) *summon = true;
  return nullptr;
}

}  // namespace applier_support

// ---- harmful ----

ApplyBleedCommand::ApplyBleedCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca,
                                     bool applyIntellect)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca), _applyIntellect(applyIntellect) {}

void ApplyBleedCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Stasis stands before Dead here, the reverse of most appliers below, so the Stasis test is
    // made even for a dead hero.
    if (!Passes(Resolve(_targetID), {Check::Stasis, Check::Dead}, Targets::HeroesAndMinions)) return;
    BaseStatusEffect::Add<StatusEffect_Bleed>(_targetID, _casterID, _duration, _amount, CardID(), _applyIntellect);
  });
}

// The unnamed fifth argument is accepted and dropped; no value passed there changes the Blind.
ApplyBlindCommand::ApplyBlindCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyBlindCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Takes heroes only, so a minion is refused before any status is made. A blind-immune hero in
    // Stasis is caught by Stasis first and gets its notice.
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis, Check::ImmuneBlind, Check::NoMajorDebuffs},
                Targets::Heroes))
      return;
    // The event depends on the add succeeding, so listeners hear of a Blind only when one was
    // taken up.
    if (BaseStatusEffect::Add<StatusEffect_Blind>(_targetID, _casterID, _duration, _amount, CardID(), true))
      EventBlinded::Trigger(this, EventBlinded(_targetID, _casterID, _amount));
  });
}

// The unnamed fifth argument is dropped here too.
ApplyCorruptionCommand::ApplyCorruptionCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyCorruptionCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis}, Targets::Heroes)) return;
    // A missing card throws inside CatchAndLog: the failure is logged and no Corruption is added.
    BaseStatusEffect::Add<StatusEffect_Corruption>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

// Besides the ids kept by the base, this command takes hold of both characters when it is made,
// where its neighbours look them up from the ids at run time.
ApplyCurseCommannd::ApplyCurseCommannd(int targetID, int casterID, int stacks, int duration, CardLogic* cl)
    : StatusApplierCommand(targetID, casterID, stacks, duration, cl),
      _target(IDHolder::GetICharacter(targetID)),
      _caster(IDHolder::GetICharacter(casterID)) {}

void ApplyCurseCommannd::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(_target.get(), {Check::Dead, Check::Stasis}, Targets::HeroesAndMinions)) return;
    // The ids come from the held characters, not from the base's fields, so the status goes to the
    // same character that was just screened.
    BaseStatusEffect::Add<StatusEffect_Curse>(_target.ID(), _caster.ID(), _duration, _amount, RequiredCardID(), true);
  });
}

ApplyDarkSeed::ApplyDarkSeed(int targetID, int casterID, int amount, int duration, CardLogic* cl)
    : StatusApplierCommand(targetID, casterID, amount, duration, cl) {}

// Catches nothing: a failure goes to the queue, which logs it.
void ApplyDarkSeed::StartCommandExecution() {
  // No check comes first: a dead hero or one in Stasis is not turned away here, and whether the
  // seed takes is left to the status itself. Without a card RequiredCardID throws before anything
  // is added.
  BaseStatusEffect::Add<StatusEffect_Darkseed>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
}

ApplyDazeCommand::ApplyDazeCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyDazeCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Minions are refused whatever their state, since Daze is for heroes only.
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis}, Targets::Heroes)) return;
    BaseStatusEffect::Add<StatusEffect_Daze>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyDelayedDamageCommand::ApplyDelayedDamageCommand(int targetID, int casterID, int amount, int duration, int,
                                                     CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyDelayedDamageCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Minions may carry delayed damage. For them the Dead and Stasis checks are not consulted.
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis}, Targets::HeroesAndMinions)) return;
    BaseStatusEffect::Add<StatusEffect_DelayedDamage>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

// The base is given no card, so CardID() would answer NO_CARD for this command and
// RequiredCardID() would throw. The card is known only by the id kept in _cardLogicID, which the
// run must use instead.
ApplyIgniteCommand::ApplyIgniteCommand(int targetID, int casterID, int stacks, int durationSeconds, int cardLogicID)
    : StatusApplierCommand(targetID, casterID, stacks, durationSeconds, nullptr), _cardLogicID(cardLogicID) {}

void ApplyIgniteCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis}, Targets::HeroesAndMinions)) return;
    BaseStatusEffect::Add<StatusEffect_Ignite>(_targetID, _casterID, _duration, _amount, _cardLogicID, true);
  });
}

ApplyImmobilizeCommand::ApplyImmobilizeCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

// Catches nothing. Only the hero on the target's object counts; the caster's object is looked up
// and not used, so a caster id the registry does not hold fails the run.
void ApplyImmobilizeCommand::StartCommandExecution() {
  HeroVisual* hero = IDHolder::GetObjectWithID(_targetID)->GetComponent<HeroVisual>();
  (void)IDHolder::GetObjectWithID(_casterID);
  // A target without a HeroVisual, a minion for example, ends the run quietly: nothing is added
  // and nothing is logged here.
  if (!hero) return;
  // Refuses is called directly because the hero is already in hand; Passes would only sort the
  // target again. Dead comes first, so a dead hero shows no Stasis notice.
  if (applier_support::Refuses(hero, {Check::Dead, Check::StasisOrImmuneRoot, Check::NoMajorDebuffs})) return;
  BaseStatusEffect::Add<StatusEffect_Immobilize>(hero->ID(), _casterID, _duration, _amount, CardID(), true);
}

ApplyPoisonCommand::ApplyPoisonCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca,
                                       bool applyIntellect)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca), _applyIntellect(applyIntellect) {}

void ApplyPoisonCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // The order picks the icon: a hero both in Stasis and immune to poison shows only the Stasis
    // one. Dead comes last, so a dead hero can still show either icon before being refused.
    if (!Passes(Resolve(_targetID), {Check::StasisIcon, Check::ImmunePoison, Check::NoMinorDebuffs, Check::Dead},
                Targets::HeroesAndMinions))
      return;
    // Only a hero caster can have Venomblade; with any other caster the amount stays as it is.
    HeroVisual* caster = AsHero(Resolve(_casterID));
    // Doubled before the add, so the status and the event carry the same figure: 3 becomes 6 in
    // both.
    if (caster && caster->Effects() && caster->Effects()->Has(HeroEffects::Venomblade)) _amount *= 2;
    // A poison the status base refuses (an amount below 1) is not reported as one.
    if (BaseStatusEffect::Add<StatusEffect_Poison>(_targetID, _casterID, _duration, _amount, CardID(), _applyIntellect))
      EventPoisoned::Trigger(this, EventPoisoned(_targetID, _casterID, _amount));
  });
}

ApplyPolymorphCommand::ApplyPolymorphCommand(int targetID, int casterID, int amount, int duration, int, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyPolymorphCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Dead is tested before Stasis, so a dead hero is refused without a notice. The card is asked
    // for only once the target has passed.
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis}, Targets::HeroesAndMinions)) return;
    BaseStatusEffect::Add<StatusEffect_Polymorph>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplySilenceCommand::ApplySilenceCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplySilenceCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Heroes only. Protection from major debuffs is tested last and refuses silently, so a
    // protected hero in Stasis still shows the Stasis notice.
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis, Check::NoMajorDebuffs}, Targets::Heroes)) return;
    // The channelled and ordinary forms are separate status types, and the card decides between
    // them when the command runs. A command without a card takes the ordinary one.
    if (Channeled())
      BaseStatusEffect::Add<StatusEffect_Silence_Channeled>(_targetID, _casterID, _duration, _amount, CardID(), true);
    else BaseStatusEffect::Add<StatusEffect_Silence>(_targetID, _casterID, _duration, _amount, CardID(), true);
  });
}

ApplySlowedCommand::ApplySlowedCommand(int targetID, int casterID, int amount, int duration, bool extend, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca), _extend(extend) {}

void ApplySlowedCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // The same checks as for Silence, but minions are accepted, and for them protection from major
    // debuffs is not looked at.
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis, Check::NoMajorDebuffs}, Targets::HeroesAndMinions))
      return;
    // _extend matters only to the ordinary form; with a channelled card it has no effect.
    if (Channeled())
      BaseStatusEffect::Add<StatusEffect_Slowed_Channeled>(_targetID, _casterID, _duration, _amount, CardID(), true);
    else BaseStatusEffect::Add<StatusEffect_Slowed>(_targetID, _casterID, _duration, _amount, CardID(), _extend);
  });
}

ApplyStunCommand::ApplyStunCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

// Every stun lasts one turn, whatever duration its creator asked for.
void ApplyStunCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Stasis refuses without a notice here. ImmuneStun stands before BossPassive, so a boss that
    // is also immune to stuns shows the Immune icon, while the boss passive alone refuses
    // silently.
    if (!Passes(Resolve(_targetID),
                {Check::Dead, Check::StasisUnshown, Check::ImmuneStun, Check::BossPassive, Check::NoMajorDebuffs},
                Targets::Heroes))
      return;
    BaseStatusEffect::Add<StatusEffect_Stun>(_targetID, _casterID, 1, _amount, CardID(), true);
  });
}

ApplyToxicCommand::ApplyToxicCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca) {}

void ApplyToxicCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Immunity to poison is not among the checks, so it does not keep Toxic off a hero.
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis}, Targets::HeroesAndMinions)) return;
    BaseStatusEffect::Add<StatusEffect_Toxic>(_targetID, _casterID, _duration, _amount, RequiredCardID(), true);
  });
}

ApplyVulnerableCommand::ApplyVulnerableCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca,
                                               bool applyIntellect)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca), _applyIntellect(applyIntellect) {}

void ApplyVulnerableCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Vulnerable counts as a major debuff and Weak below as a minor one, so a hero guarded against
    // only one kind can still receive the other.
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis, Check::NoMajorDebuffs}, Targets::HeroesAndMinions))
      return;
    // Both forms receive the same ids, duration, amount and _applyIntellect; only the status type
    // differs.
    if (Channeled())
      BaseStatusEffect::Add<StatusEffect_Vulnerable_Channeled>(_targetID, _casterID, _duration, _amount, CardID(),
                                                               _applyIntellect);
    else
      BaseStatusEffect::Add<StatusEffect_Vulnerable>(_targetID, _casterID, _duration, _amount, CardID(),
                                                     _applyIntellect);
  });
}

ApplyWeakCommand::ApplyWeakCommand(int targetID, int casterID, int amount, int duration, CardLogic* ca,
                                   bool applyIntellect)
    : StatusApplierCommand(targetID, casterID, amount, duration, ca), _applyIntellect(applyIntellect) {}

void ApplyWeakCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Only protection from minor debuffs stops Weak. A hero guarded against major ones alone
    // passes.
    if (!Passes(Resolve(_targetID), {Check::Dead, Check::Stasis, Check::NoMinorDebuffs}, Targets::HeroesAndMinions))
      return;
    // The add's result is not used and no event is raised, so a Weak that was not taken up passes
    // unnoticed here.
    if (Channeled())
      BaseStatusEffect::Add<StatusEffect_Weak_Channeled>(_targetID, _casterID, _duration, _amount, CardID(),
                                                         _applyIntellect);
    else BaseStatusEffect::Add<StatusEffect_Weak>(_targetID, _casterID, _duration, _amount, CardID(), _applyIntellect);
  });
}
