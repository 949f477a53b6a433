/*
 * Describes each battle hazard as a constant row of rules and runs them all through one class.
 * Activate shows the row's icon and subscribes to the start or the end of turns; the handler
 * checks whose turn it is, and ActOnEveryHero then calls the row's function for the heroes of both
 * players. Those functions only queue commands. Make turns a node's flag into the matching hazard
 * object, which does nothing until it is activated.
 */
#include "campaign/core/battle_hazards.h"

#include <climits>
#include <string>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/run_screens.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "engine/core/random.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"

namespace {

using namespace hazard_amounts;
using M = NodeMutations;
using B = BattleModifier;

constexpr int NO_CASTER = 0;  // the battle-wide character

// One draw of the shared generator over [min, max], both ends included.
int Draw(int min, int max) { return engine::Random::Range(min, max + 1); }

// The arguments are passed on as given, so they must follow the order of the command's
// constructor; in the rows below the target comes first and the caster second.
template <class C, class... A>
void Queue(A&&... args) {
  std::make_shared<C>(std::forward<A>(args)...)->AddToQueue();
}

// Null when no game manager exists.
ICharacter* TheGame() { return GameManager::Instance ? GameManager::Instance->TheGame() : nullptr; }

const HazardRules kArcaneWinds{
    M::ArcaneWinds, B::HazardArcaneWinds,
    "Arcane Winds", false,
    false,          [](HeroVisual* h) { Queue<ApplyNullifyCommand>(h->ID(), NO_CASTER, ARCANE_WINDS); }};
const HazardRules kElectricTempest{
    M::ElectricTempest, B::HazardElectricTempest, "Electric Tempest", false, false, [](HeroVisual* h) {
      // Drawn inside the row's function, so each hero gets a number of its own at each turn. The
      // one draw is passed twice, so both amounts of the command agree.
      const int n = Draw(ELECTRIC_TEMPEST_MIN, ELECTRIC_TEMPEST_MAX);
      Queue<ApplyShockCommand>(h->ID(), NO_CASTER, n, n, nullptr, false);
    }};
const HazardRules kLavaPit{M::LavaPit, B::HazardLavaPit, "Lava Pit", true, false, [](HeroVisual* h) {
                             // The damage takes a single amount and carries no combo type; its
                             // caster is the battle-wide character and not a hero.
                             const int n = Draw(LAVA_PIT_MIN, LAVA_PIT_MAX);
                             Queue<DealDamageCommand>(DamageSource::Bane, ComboType::None, h->ID(), NO_CASTER, n, false,
                                                      nullptr, true, false, false);
                           }};
const HazardRules kPoisonousCloud{M::PoisonousCloud, B::HazardPoison, "Poison", false, false, [](HeroVisual* h) {
                                    const int n = Draw(POISONOUS_CLOUD_MIN, POISONOUS_CLOUD_MAX);
                                    Queue<ApplyPoisonCommand>(h->ID(), NO_CASTER, n, n, nullptr, false);
                                  }};
const HazardRules kPurifyingFloods{
    M::PurifyingFloods, B::HazardPurifyingFloods, "Purifying Floods", false, true, [](HeroVisual* h) {
      // The cleanse is queued ahead of the nullify, and both take the same amount.
      Queue<ApplyCleanseCommand>(h->ID(), NO_CASTER, PURIFYING_FLOODS, false);
      Queue<ApplyNullifyCommand>(h->ID(), NO_CASTER, PURIFYING_FLOODS);
    }};
const HazardRules kRoot{
    M::Root, B::HazardWebs, "Root",
    false,   false,         [](HeroVisual* h) { Queue<ApplyImmobilizeCommand>(h->ID(), NO_CASTER, ROOT, 1, nullptr); }};
// INT_MAX leaves the cleanse without a practical limit, where Purifying Floods passes a fixed
// amount.
const HazardRules kSandStorm{
    M::SandStorm, B::HazardSandStorm,
    "Sand Storm", false,
    false,        [](HeroVisual* h) { Queue<ApplyCleanseCommand>(h->ID(), NO_CASTER, INT_MAX, false); }};
// Nothing is drawn here: every hero gets the same fixed blind.
const HazardRules kSolarZenith{
    M::SolarZenith, B::HazardSolarZenith,
    "Solar Zenith", false,
    false,          [](HeroVisual* h) { Queue<ApplyBlindCommand>(h->ID(), NO_CASTER, 1, 1, 1, nullptr); }};
const HazardRules kSpikedTraps{M::SpikedTraps, B::HazardSpikedTraps, "Spiked Traps", false, false, [](HeroVisual* h) {
                                 const int n = Draw(SPIKED_TRAPS_MIN, SPIKED_TRAPS_MAX);
                                 Queue<ApplyThornsCommand>(h->ID(), NO_CASTER, n, n, nullptr, true);
                               }};
const HazardRules kVolatileRift{
    M::VolatileRift, B::HazardVolatileRift, "Volatile Rift", false, false, [](HeroVisual* h) {
      // This command takes the characters themselves and not their ids, so the caster comes from
      // TheGame and not from NO_CASTER.
      const int n = Draw(VOLATILE_RIFT_MIN, VOLATILE_RIFT_MAX);
      Queue<ApplyMightCommand>(h, TheGame(), n, n, nullptr);
    }};

}  // namespace

// These classes only choose a row; all behaviour sits in BattleMutation. The rows are constants
// that last as long as the program, so no object has to own its row.
BattleMutation_ArcaneWinds::BattleMutation_ArcaneWinds() : BattleMutation(kArcaneWinds) {}
BattleMutation_ElectricTempest::BattleMutation_ElectricTempest() : BattleMutation(kElectricTempest) {}
BattleMutation_LavaPit::BattleMutation_LavaPit() : BattleMutation(kLavaPit) {}
BattleMutation_PoisonousCloud::BattleMutation_PoisonousCloud() : BattleMutation(kPoisonousCloud) {}
BattleMutation_PurifyingFloods::BattleMutation_PurifyingFloods() : BattleMutation(kPurifyingFloods) {}
BattleMutation_Root::BattleMutation_Root() : BattleMutation(kRoot) {}
BattleMutation_SandStorm::BattleMutation_SandStorm() : BattleMutation(kSandStorm) {}
BattleMutation_SolarZenith::BattleMutation_SolarZenith() : BattleMutation(kSolarZenith) {}
BattleMutation_SpikedTraps::BattleMutation_SpikedTraps() : BattleMutation(kSpikedTraps) {}
BattleMutation_VolatileRift::BattleMutation_VolatileRift() : BattleMutation(kVolatileRift) {}

// Answers for one hazard at a time. A value that equals none of the cases, such as several flags
// combined, gives null, so the caller has to test the result.
std::unique_ptr<IBattleMutation> BattleMutation::Make(NodeMutations flag) {
  switch (flag) {
    case M::ArcaneWinds: return std::make_unique<BattleMutation_ArcaneWinds>();
    case M::ElectricTempest: return std::make_unique<BattleMutation_ElectricTempest>();
    case M::LavaPit: return std::make_unique<BattleMutation_LavaPit>();
    case M::PoisonousCloud: return std::make_unique<BattleMutation_PoisonousCloud>();
    case M::PurifyingFloods: return std::make_unique<BattleMutation_PurifyingFloods>();
    case M::Root: return std::make_unique<BattleMutation_Root>();
    case M::SandStorm: return std::make_unique<BattleMutation_SandStorm>();
    case M::SolarZenith: return std::make_unique<BattleMutation_SolarZenith>();
    case M::SpikedTraps: return std::make_unique<BattleMutation_SpikedTraps>();
    case M::VolatileRift: return std::make_unique<BattleMutation_VolatileRift>();
    default: return nullptr;
  }
}

// Ends the listening even if Deactivate was never called, so no turn event reaches a destroyed
// hazard. The icon is left to Deactivate.
BattleMutation::~BattleMutation() { Subscribe(false); }

void BattleMutation::Activate() {
  // A second call would otherwise put a second icon on the bar.
  if (_activated) return;
  GameLog::Normal(std::string("Activating ") + _rules.name);
  _activated = true;
  if (RunModifierBar* bar = RunModifierBar::Current()) bar->AddModifier(_rules.icon);
  Subscribe(true);
}

// Has no early return like the one in Activate: a repeated call logs and asks the bar again, while
// Subscribe ignores it.
void BattleMutation::Deactivate() {
  GameLog::Normal(std::string("Deactivating ") + _rules.name);
  _activated = false;
  if (RunModifierBar* bar = RunModifierBar::Current()) bar->RemoveSpecificIcon(_rules.icon);
  Subscribe(false);
}

void BattleMutation::Subscribe(bool on) {
  // Makes repeated calls harmless: the destructor can run after Deactivate, or on a hazard that
  // was never activated.
  if (on == _subscribed) return;
  _subscribed = on;
  // Only one of the two subscriptions is ever used. The row's choice must stay the same between on
  // and off, or the wrong one would be dropped.
  if (_rules.atTurnEnd) {
    if (on) _onTurnEnd.Keep(this, &BattleMutation::OnTurnEnd);
    else _onTurnEnd.Drop();
  } else if (on) {
    _onTurnStarted.Keep(this, &BattleMutation::OnTurnStarted);
  } else {
    _onTurnStarted.Drop();
  }
}

void BattleMutation::OnTurnStarted(void*, EventTurnStarted& e) {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  // With eitherSide set, the hazard acts at the start of both players' turns, so over one turn
  // each every hero is hit twice; without it, once.
  if (!_rules.eitherSide && e.Player != gm->LocalPlayer()) return;
  ActOnEveryHero();
}

void BattleMutation::OnTurnEnd(void*, EventTurnEnded& e) {
  GameManager* gm = GameManager::Instance;
  // Turn-end hazards act only after the local player's turn; eitherSide is not consulted here.
  if (!gm || e.Player != gm->LocalPlayer()) return;
  ActOnEveryHero();
}

void BattleMutation::ActOnEveryHero() {
  // Not tested for null because both handlers have done so; a new caller must do the same.
  GameManager* gm = GameManager::Instance;
  // Whoever's turn it is, both teams are affected, and the remote heroes' commands are queued
  // first.
  for (Player* side : {gm->RemotePlayer(), gm->LocalPlayer()}) {
    // A player that is missing or has no heroes yet is passed over, and the other side is still
    // served.
    if (!side || !side->heroes) continue;
    for (HeroVisual* hero : side->heroes->List())
      if (hero) _rules.act(hero);
  }
}
