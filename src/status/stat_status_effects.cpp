/*
 * Supplies the rules of the statuses that change a bearer's numbers, such as power, ward, slow and
 * dodge. Each row becomes a constructor that hands its SheetRules to SheetStatusEffect, whose
 * Begin, UpdateEffectStacks and End do the work. The counter lambdas go through RaiseBy, which
 * compares the value before and after the change, so End gives back what was really gained even
 * where a setter or a cast to the counter's type cut it. The slow is written out as a class
 * because it also runs a looping visual.
 */
#include "status/stat_status_effects.h"

#include "battle/hero_status.h"
#include "battle/minion_status.h"

#include <exception>
#include <string>

#include "foundation/log/game_log.h"
#include "spells/game_fx_manager.h"
#include "status/status_loop_fx.h"

using H = HeroEffects;
using M = MinionEffects;
using HS = HeroStatus;
using MS = MinionStatus;

// With followsAmount the counter tracks the stacks: an Amount of 3 asks for 3 at Begin, a later
// change of 2 asks for 2 more, and End takes back all 5 if the setter let them through.
SHARDLANE_SHEET_ROW(
    StatusEffect_Power,
    {.id = EffectID::Power,
     .type = EffectTypeID::Buff,
     .icon = StatusType::Power,
     .text = "Power",
     .textColour = 1,
     .heroFlags = {Flag(H::Power)},
     .minionFlags = {Flag(M::Power)},
     .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::PowerPercentStacks, &HS::SetPowerPercentStacks, d); },
     .minionCounter = [](MS& s, float d) { return RaiseBy(s, &MS::PowerPercentStacks, &MS::SetPowerPercentStacks, d); },
     .followsAmount = true});

// The first tick ends the whole status, so 4 stacks go at once instead of one by one, unless
// DoesntExpire is set. A hero's value goes through a setter, while a minion's is a plain field
// that takes the change without bounds.
SHARDLANE_SHEET_ROW(StatusEffect_Weak,
                    {.id = EffectID::Weak,
                     .type = EffectTypeID::Debuff,
                     .icon = StatusType::Weak,
                     .text = "Weak",
                     .heroFlags = {Flag(H::Weak)},
                     .minionFlags = {Flag(M::Weak)},
                     .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::WeakFlat, &HS::SetWeakFlat, d); },
                     .minionCounter = [](MS& s, float d) { return RaiseBy(s.WeakFlat, d); },
                     .followsAmount = true,
                     .endsAtFirstTick = true});

// Sets the same Weak flags as StatusEffect_Weak but has no counter, so its Amount never reaches
// WeakFlat. With no icon or text in its rules, Launch shows nothing for it.
SHARDLANE_SHEET_ROW(StatusEffect_Weak_Channeled, {.id = EffectID::Weak_Channeled,
                                                  .type = EffectTypeID::Channel,
                                                  .heroFlags = {Flag(H::Weak)},
                                                  .minionFlags = {Flag(M::Weak)}});

// Unlike the weak status it has no first-tick rule, so each tick goes to the base class's own
// countdown.
SHARDLANE_SHEET_ROW(StatusEffect_Vulnerable,
                    {.id = EffectID::Vulnerable,
                     .type = EffectTypeID::Debuff,
                     .icon = StatusType::Vulnerable,
                     .text = "Vulnerable",
                     .heroFlags = {Flag(H::Vulnerable)},
                     .minionFlags = {Flag(M::Vulnerable)},
                     .heroCounter =
                         [](HS& s, float d) { return RaiseBy(s, &HS::VulnerableStacks, &HS::SetVulnerableStacks, d); },
                     .minionCounter = [](MS& s, float d) { return RaiseBy(s.VulnerableStacks, d); },
                     .followsAmount = true});

// Built like the channeled weak: it holds the Vulnerable flags alone and adds nothing to
// VulnerableStacks, whatever its Amount.
SHARDLANE_SHEET_ROW(StatusEffect_Vulnerable_Channeled, {.id = EffectID::Vulnerable_Channeled,
                                                        .type = EffectTypeID::Channel,
                                                        .heroFlags = {Flag(H::Vulnerable)},
                                                        .minionFlags = {Flag(M::Vulnerable)}});

// Heroes and minions both go through a setter here, so the stake recorded on either is what
// remained after that setter's bounds.
SHARDLANE_SHEET_ROW(StatusEffect_Ward,
                    {.id = EffectID::Ward,
                     .type = EffectTypeID::BuffDefense,
                     .icon = StatusType::Ward,
                     .text = "Ward",
                     .textColour = 1,
                     .heroFlags = {Flag(H::Ward)},
                     .minionFlags = {Flag(M::Ward)},
                     .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::WardFlat, &HS::SetWardFlat, d); },
                     .minionCounter = [](MS& s, float d) { return RaiseBy(s, &MS::WardFlat, &MS::SetWardFlat, d); },
                     .followsAmount = true});

// There is no minion flag: a slowed minion shows it only through SlowStacks, so code that asks
// about slowed minions has to read that counter.
StatusEffect_Slowed::StatusEffect_Slowed()
    : SheetStatusEffect(
          {.id = EffectID::Slowed,
           .type = EffectTypeID::Debuff,
           .icon = StatusType::Slow,
           .text = "Slow",
           .heroFlags = {Flag(H::Slowed)},
           .heroCounter = [](HS& s,
                             float d) { return RaiseBy(s, &HS::SlowPercentStacks, &HS::SetSlowPercentStacks, d); },
           .minionCounter = [](MS& s, float d) { return RaiseBy(s.SlowStacks, d); },
           .followsAmount = true}) {}

void StatusEffect_Slowed::Begin() {
  // The flag and counters are in place before the visual starts, so the slow itself does not
  // depend on the effect being made.
  SheetStatusEffect::Begin();
  ApplyLoopFX();
}

void StatusEffect_Slowed::ApplyLoopFX() {
  // The running effect is kept in newFX because End needs it to stop the loop.
  newFX = status_loop_fx::Start(status_loop_fx::Template(&GameFXManager::FXSlowLoopPrefab), *this);
}

void StatusEffect_Slowed::End() {
  // Keeps a second call from ending the visual again.
  if (Ended()) return;
  // A failing visual is logged and goes no further; otherwise the base End below would be skipped
  // and the bearer would keep its slow stacks.
  try {
    status_loop_fx::End(newFX);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Ending the slow's visual: ") + e.what());
  }
  SheetStatusEffect::End();
}

// The reverse of the other channeled rows: it feeds the slow counters and follows its Amount but
// sets no flag. It shares those counters with StatusEffect_Slowed, and each status remembers its
// own share: with 3 from one and 2 from the other, ending the second takes back 2 and leaves 3, as
// long as no bound cut them.
SHARDLANE_SHEET_ROW(
    StatusEffect_Slowed_Channeled,
    {.id = EffectID::Slowed_Channeled,
     .type = EffectTypeID::Channel,
     .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::SlowPercentStacks, &HS::SetSlowPercentStacks, d); },
     .minionCounter = [](MS& s, float d) { return RaiseBy(s.SlowStacks, d); },
     .followsAmount = true});

// Without followsAmount the stake is fixed at Begin, so stacks gained later do not raise the
// chance. There is no minion counter, so a minion's sheet does not change.
SHARDLANE_SHEET_ROW(StatusEffect_CritChance,
                    {.id = EffectID::CritChance,
                     .type = EffectTypeID::Buff,
                     .icon = StatusType::CritChance,
                     .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::CritChance, &HS::SetCritChance, d); }});

// The counter holds a fraction, so the stacks are scaled by heroPerStack: an Amount of 15 asks for
// 15 * 0.01 = 0.15. Later changes of the Amount are not carried over.
SHARDLANE_SHEET_ROW(StatusEffect_DodgeChance,
                    {.id = EffectID::DodgeChance,
                     .type = EffectTypeID::Buff,
                     .icon = StatusType::DodgeChance,
                     .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::DodgeChance, &HS::SetDodgeChance, d); },
                     .heroPerStack = 0.01f});

SHARDLANE_SHEET_ROW(StatusEffect_ParryChance, {.id = EffectID::ParryChance,
                                               .type = EffectTypeID::Buff,
                                               .icon = StatusType::DodgeChance,
                                               .heroCounter = [](HS& s, float d) {
                                                 return RaiseBy(s, &HS::DodgeChance, &HS::SetDodgeChance, d);
                                               }});

// Works unseen, with neither icon nor text, and on heroes only; later changes of its Amount do
// reach CommandFlat.
SHARDLANE_SHEET_ROW(StatusEffect_CommandStat,
                    {.id = EffectID::CommandStat,
                     .type = EffectTypeID::Unknown,
                     .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::CommandFlat, &HS::SetCommandFlat, d); },
                     .followsAmount = true});

// Holds nothing on the sheet: the flag lists are empty and both counters are null, so AddStacks
// returns without adding. It shows the same icon as StatusEffect_Endurance, so the icon alone does
// not tell the two apart.
SHARDLANE_SHEET_ROW(StatusEffect_StaminaRecovery,
                    {.id = EffectID::StaminaRecovery, .type = EffectTypeID::Buff, .icon = StatusType::Endurance});

// All it holds is the hero flag, so its Amount makes no difference to the sheet, and a minion gets
// no flag from it.
SHARDLANE_SHEET_ROW(StatusEffect_Endurance, {.id = EffectID::Endurance,
                                             .type = EffectTypeID::Buff,
                                             .icon = StatusType::Endurance,
                                             .heroFlags = {Flag(H::InfinitieStamina)}});

// Changes no flag or counter; its presence on the bearer and its icon are all these rules give.
SHARDLANE_SHEET_ROW(StatusEffect_HealingBuff,
                    {.id = EffectID::HealingBuff, .type = EffectTypeID::Stance, .icon = StatusType::Stance});

// Holds both a flag and a counter on heroes. The per-stack share stays at its default of 1, so an
// Amount of 20 asks HealShieldPercent for 20, once, at Begin.
SHARDLANE_SHEET_ROW(StatusEffect_HealArmor, {.id = EffectID::HealArmor,
                                             .type = EffectTypeID::Buff,
                                             .icon = StatusType::HealShield,
                                             .text = "Heal Armor",
                                             .heroFlags = {Flag(H::HealShield)},
                                             .heroCounter = [](HS& s, float d) {
                                               return RaiseBy(s, &HS::HealShieldPercent, &HS::SetHealShieldPercent, d);
                                             }});

// Scaled like the dodge chance: an Amount of 30 asks ToughnessPercent for 0.3. It puts up no icon
// or text, so the player gets no sign of it from Launch.
SHARDLANE_SHEET_ROW(StatusEffect_CCReduction,
                    {.id = EffectID::CC_Reduction,
                     .type = EffectTypeID::Buff,
                     .heroCounter =
                         [](HS& s, float d) { return RaiseBy(s, &HS::ToughnessPercent, &HS::SetToughnessPercent, d); },
                     .heroPerStack = 0.01f});

// Purely a display at this level: Launch puts up the icon and the floating text, and Begin and End
// leave the sheet's numbers alone.
SHARDLANE_SHEET_ROW(StatusEffect_ComboTypeElemental, {.id = EffectID::ComboTypeElemental,
                                                      .type = EffectTypeID::Unknown,
                                                      .icon = StatusType::ComboTypeElemental,
                                                      .text = "ZAP!"});
