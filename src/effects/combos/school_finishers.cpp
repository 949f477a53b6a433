// The school finishers: combo finishers bound to one school. Each acts only while the combo open
// on the main target is of its school, and then spends the main target's count (n = count x
// Value1) on a hit, a damage or heal over time, a stun, power, healing, armour or action points;
// most then tell their card a finisher ran and show the finisher visual in the school's form. The
// tracker opens no combo in this game, so the gate stays shut and these classes act on nothing.

#include <functional>
#include <memory>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_combos.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/combos/combo_finishers.h"
#include "effects/status_appliers/applier_common.h"
#include "engine/core/math.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"

using namespace combo_finisher;
using applier_common::SlotCharacter;

namespace {

const HeroCombos* MainCombo(const AbilityEffects& e) {
  ICharacter* main = MainTarget(e);
  return main ? main->Combo() : nullptr;
}

// What a member does once its school is open: queue its command for the slot character, or act.
using Action = std::function<void(const AbilityEffects&, ICharacter* slotCharacter, int n)>;

struct School {
  const char* name;
  ::ComboType school;
  bool reports;  // tells the card a finisher ran, then shows the visual
  Action act;
};

class SchoolFinisher : public AbilityEffects {
 public:
  explicit SchoolFinisher(const School& s) : _s(s) {}
  void Execute(BoardSlot* slot, bool) override {
    const HeroCombos* combo = MainCombo(*this);
    if (!combo || combo->Current() != _s.school) return;
    _s.act(*this, SlotCharacter(slot), combo->Count() * Value1);
    if (!_s.reports) return;
    if (CardLogic) CardLogic->ComboFinisherExecuted(true);
    Visual(*this, combo->Count(), combo->Current(), false);
  }

 private:
  const School& _s;
};

int Id(const ICharacter* c) { return IdOf(c); }

void SchoolHit(const AbilityEffects& e, ICharacter* t, int n, bool isCrit) { QueueHit(e, t, n, isCrit, false); }
void FireHit(const AbilityEffects& e, ICharacter* t, int n) { SchoolHit(e, t, n, e.IsCrit); }
void Dot(const AbilityEffects& e, ICharacter* t, int n) {
  applier_common::Queue(std::make_shared<ApplyDOTCommand>(Id(t), Id(e.Caster), n, e.Value2, e.CardLogic, true));
}
void Heal(const AbilityEffects& e, ICharacter* t, int n) {
  applier_common::Queue(
      std::make_shared<HealCommand>(HealType::Direct, e.ComboType, Id(t), Id(e.Caster), n, true, nullptr, true));
}
void Armor(const AbilityEffects& e, ICharacter* t, int n) {
  if (t) applier_common::Queue(std::make_shared<ApplyArmorCommand>(e.ComboType, t, e.Caster, n, nullptr, true));
}
void Hot(const AbilityEffects& e, ICharacter* t, int n) {
  applier_common::Queue(std::make_shared<ApplyHOTCommand>(Id(t), Id(e.Caster), n, e.Value2, e.CardLogic, true));
}

// A stun of Value1 for Value2 turns: the amount does not grow with the count.
void FireStun(const AbilityEffects& e, ICharacter* t, int) {
  applier_common::Queue(std::make_shared<ApplyStunCommand>(Id(t), Id(e.Caster), e.Value1, e.Value2, e.CardLogic));
}
void LightPower(const AbilityEffects& e, ICharacter* t, int n) {
  applier_common::Queue(std::make_shared<ApplyPowerCommand>(Id(t), Id(e.Caster), n, e.Value2, e.CardLogic, true));
}
// One power stack lasting the main target's count x Value2 turns.
void LightPowerDuration(const AbilityEffects& e, ICharacter* t, int) {
  const HeroCombos* combo = MainCombo(e);
  const int turns = (combo ? combo->Count() : 0) * e.Value2;
  applier_common::Queue(std::make_shared<ApplyPowerCommand>(Id(t), Id(e.Caster), 1, turns, e.CardLogic, true));
}

// The open Wound combo's share (count x 10 per cent) of the last hit the main target took.
void WoundLifesteal(const AbilityEffects& e, ICharacter* t, int) {
  ICharacter* main = MainTarget(e);
  ::DamageHistory* history = main ? main->DamageHistory() : nullptr;
  const int last = history ? history->LastDamageDealer.Total() : 0;
  const HeroCombos* combo = main ? main->Combo() : nullptr;
  const float share = combo ? combo->WoundPercent() : 0.0f;
  Heal(e, t, engine::Mathf::RoundToInt(share * static_cast<float>(last)));
}

void NatureStealAP(const AbilityEffects& e, ICharacter*, int) {
  auto* main = dynamic_cast<HeroVisual*>(MainTarget(e));
  if (main && main->Combo()) StealAP(e, main->Combo()->NaturePercent() * main->MaxEnergy());
}

void WoundCritFinish(const AbilityEffects& e, ICharacter* t, int) { CritFinish(e, t, false); }

const std::vector<School>& Members() {
  using CT = ::ComboType;
  static const std::vector<School> members = {
      {"FireFinisherDamage", CT::Elemental, true, FireHit},
      {"FireFinisherDOT", CT::Elemental, true, Dot},
      {"FireFinisherStun", CT::Elemental, true, FireStun},
      {"LightFinisherPower", CT::Light, false, LightPower},
      {"LightFinisherPowerDuration", CT::Light, false, LightPowerDuration},
      {"LightComboHeal", CT::Light, false, Heal},
      {"LightFinisherHeal", CT::Light, true, Heal},
      {"LightFinisherArmor", CT::Light, true, Armor},
      {"NatureFinisherArmor", CT::Nature, true, Armor},
      {"NatureFinisherHeal", CT::Nature, true, Heal},
      {"NatureFinisherHOT", CT::Nature, true, Hot},
      {"NatureFinisherDOT", CT::Nature, true, Dot},
      {"NatureFinisherStealAP", CT::Nature, true, NatureStealAP},
      {"ShockFinisherDamage", CT::Shock, true, FireHit},
      {"ShockFinisherArmor", CT::Shock, true, Armor},
      {"WoundFinisherDOT", CT::Wound, true, Dot},
      {"WoundFinisherDamage", CT::Wound, true,
       [](const AbilityEffects& e, ICharacter* t, int n) { SchoolHit(e, t, n, false); }},
      {"WoundFinisherLifesteal", CT::Wound, true, WoundLifesteal},
      {"WoundFinisherHeal", CT::Wound, true, Heal},
      {"WoundFinisherDamageCritChance", CT::Wound, true, WoundCritFinish},
      {"WoundFinisherArmor", CT::Wound, true, Armor},
  };
  return members;
}

}  // namespace

void RegisterSchoolFinisherEffects() {
  for (const School& s : Members())
    AbilityEffectsRegistry::Register(s.name, [&s] { return std::unique_ptr<AbilityEffects>(new SchoolFinisher(s)); });
}
