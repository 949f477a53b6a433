#include "effects/lasting_buffs/blade_and_blood_trios.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"

// ---- ArmorPlating ----

void StatusEffect_ArmorPlating::OnBegin() { Listen(&StatusEffect_ArmorPlating::OnDamage); }

// Only a heavy blow from the other side counts; a hit the shield took whole is no blow at all.
void StatusEffect_ArmorPlating::OnDamage(void*, EventDamage& e) {
  try {
    ICharacter* bearer = Target();
    if (!bearer || e.Target != bearer || !IsOtherSide(e.Source) || e.Health < MIN_HEALTH_DAMAGE) return;
    std::make_shared<ApplyShieldCommand>(ComboType::None, bearer, bearer, Amount(), Card().get(), false)->AddToQueue();
  } catch (const std::exception& ex) {
    GameLog::Normal(std::string("Missed Armor Plating: ") + ex.what());
  }
}

// ---- Ascend ----

// The power is given once, when the status begins; the mark only shows that it was.
void StatusEffect_Ascend::OnBegin() {
  PopOwnIcon();
  std::make_shared<ApplyPowerCommand>(TargetID, TargetID, Amount(), 1, Card().get(), true)->AddToQueue();
}

// ---- BestialFrenzy ----

void StatusEffect_BestialFrenzy::AddArmour() {
  if (ICharacter* bearer = Target()) bearer->AddShield(ShieldType::Direct_Armor, Amount(), TargetID);
}

void StatusEffect_BestialFrenzy::OnBegin() {
  AddArmour();
  Listen(&StatusEffect_BestialFrenzy::OnTurnStart);
}

void StatusEffect_BestialFrenzy::OnTurnStart(void*, EventTurnStarted& e) {
  if (!IsBearersSide(e.Player)) return;
  AddArmour();
  PopOwnIcon();
}

// ---- BladeDance ----

void StatusEffect_BladeDance::OnBegin() {
  _value2 = CardAmount2();
  Listen(&StatusEffect_BladeDance::OnAbilityEnded);
}

// Outplay doubles the dance's own numbers; the artifacts' bonuses come on top, undoubled.
void StatusEffect_BladeDance::OnAbilityEnded(void*, EventAbilityEnded& e) {
  if (!IsBearer(e.Caster)) return;
  int might = Amount();
  int shield = _value2;
  if (HeroVisual* hero = BearerHero(); hero && hero->Effects()) {
    HeroStatus* fx = hero->Effects();
    if (fx->Has(HeroEffects::Outplay)) {
      might *= 2;
      shield *= 2;
    }
    if (fx->Has(HeroEffects::DuelistsRapier))
      if (auto* rapier = fx->Get<Artifact_DuelistsRapier>(HeroEffects::DuelistsRapier)) might += rapier->BonusMight();
    if (fx->Has(HeroEffects::RoyalBreastplate))
      if (auto* plate = fx->Get<Artifact_RoyalBreastplate>(HeroEffects::RoyalBreastplate))
        shield += plate->BonusShield();
  }
  const CardAsset* asset = e.Card ? e.Card->CardAsset.get() : nullptr;
  if (!asset) return;
  if (asset->comboType == ComboType::Arcana)
    StartCoroutine(ShieldStep(engine::Ref<StatusEffect_BladeDance>(this), shield));
  else if (asset->comboType == ComboType::Elemental)
    StartCoroutine(MightStep(engine::Ref<StatusEffect_BladeDance>(this), might));
}

// The steps wait for the end of the frame, so the cast that set them off has finished landing.
engine::Routine StatusEffect_BladeDance::MightStep(engine::Ref<StatusEffect_BladeDance> self, int might) {
  co_await engine::EndOfFrame{};
  ICharacter* bearer = self ? self->Target() : nullptr;
  if (!bearer) co_return;
  self->RaisePassiveTriggered(bearer);
  std::make_shared<ApplyMightCommand>(bearer, bearer, might, 1, self->Card().get())->AddToQueue();
}

engine::Routine StatusEffect_BladeDance::ShieldStep(engine::Ref<StatusEffect_BladeDance> self, int shield) {
  co_await engine::EndOfFrame{};
  ICharacter* bearer = self ? self->Target() : nullptr;
  if (!bearer) co_return;
  self->RaisePassiveTriggered(bearer);
  std::make_shared<ApplyShieldCommand>(ComboType::None, bearer, bearer, shield, self->Card().get(), true)->AddToQueue();
}

// ---- BladeDanceX ----

void StatusEffect_BladeDanceX::OnBegin() { Listen(&StatusEffect_BladeDanceX::OnHit); }

void StatusEffect_BladeDanceX::OnHit(void*, EventOnHit& e) {
  ICharacter* bearer = Target();
  if (!bearer || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  std::make_shared<ApplyMightCommand>(bearer, bearer, Amount(), 1, Card().get())->AddToQueue();
  PopOwnIcon();
}

// ---- BladeParry ----

void StatusEffect_BladeParry::OnBegin() {
  HeroVisual* hero = BearerHero();
  if (!hero || !hero->Effects()) return;
  _script = std::make_unique<BladeParry_Artifact>(hero, Amount());
  hero->Effects()->Set(HeroEffects::BladeParry, _script.get());
}

// The flag goes only while it still carries this parry's script, so the hero's sheet never keeps
// a script this status has let go of.
void StatusEffect_BladeParry::OnEnd() {
  HeroVisual* hero = BearerHero();
  if (hero && hero->Effects() && _script && hero->Effects()->Get(HeroEffects::BladeParry) == _script.get())
    hero->Effects()->Unset(HeroEffects::BladeParry);
  _script.reset();
}

// ---- Blight ----

// A first application stores its amount directly; every later change (a further blight, a tick)
// comes through here, and one that leaves more than two stacks sets the blight off.
void StatusEffect_Blight::SetAmount(int value) {
  BaseStatusEffect::SetAmount(value);
  if (!Ended() && Amount() > TRIGGER_ABOVE) TriggerBlight();
  if (!Ended()) PopOwnIcon();
}

void StatusEffect_Blight::TriggerBlight() {
  if (ICharacter* bearer = Target()) {
    for (StatusEffect_Hex* hex : bearer->gameObject()->GetComponents<StatusEffect_Hex>()) {
      if (hex->Ended()) continue;
      hex->TriggerEffect(true);
      break;
    }
  }
  End();
}

// ---- BloodFrenzy ----

void StatusEffect_BloodFrenzy::OnBegin() { Listen(&StatusEffect_BloodFrenzy::OnDamage); }

// The bearer drinks its amount in percent of every blow it lands on the other side, shield and
// health alike.
void StatusEffect_BloodFrenzy::OnDamage(void*, EventDamage& e) {
  ICharacter* bearer = Target();
  if (!bearer || !IsBearer(e.Source) || !IsOtherSide(e.Target)) return;
  const int heal = engine::Mathf::RoundToInt(static_cast<float>(Amount()) * 0.01f * static_cast<float>(e.Amount()));
  std::make_shared<HealCommand>(HealType::Direct, ComboType::None, TargetID, TargetID, heal, true, Card().get(), true)
      ->AddToQueue();
  PopOwnIcon();
}

// ---- BloodPact ----

void StatusEffect_BloodPact::OnBegin() {
  Listen(&StatusEffect_BloodPact::OnRoundEnd);
  Listen(&StatusEffect_BloodPact::OnCardAddedToHand);
  ForEachCardInHand(true);
}

void StatusEffect_BloodPact::OnCardAddedToHand(void*, EventCardAddedToHand& e) {
  if (e.Card && IsBearer(e.Hero)) e.Card->SetCurrentAPCost(0);
}

// Every card goes back to its printed cost, whatever changed it meanwhile, and the pact ends.
void StatusEffect_BloodPact::OnRoundEnd(void*, EventRoundEnd&) {
  ForEachCardInHand(false);
  End();
}

void StatusEffect_BloodPact::ForEachCardInHand(bool free) {
  HeroVisual* hero = BearerHero();
  if (!hero || !hero->handVis) return;
  // A copy: a cost change redraws the hand, which may rebuild its list.
  const std::vector<engine::GameObject*> hand = hero->handVis->CardsInHand;
  for (engine::GameObject* go : hand) {
    try {
      CardLogic* card = HandVisual::LogicOf(go);
      if (!card) throw std::runtime_error("a card object in the hand has no card");
      if (free) card->SetCurrentAPCost(0);
      else card->ResetAPCost();
    } catch (const std::exception& ex) {
      GameLog::Error(std::string("Blood Pact could not change the cost of a card in the hand: ") + ex.what());
    }
  }
}

// ---- the appliers ----

namespace {

constexpr ApplierRules kOnlyHeroes{.heroGuard = true};

class ApplyArmorPlating : public ApplierTrio<ArmorPlatingCommand> {};
class ApplyAscend : public ApplierTrio<AscendCommand> {};
class ApplyBestialFrenzy : public ApplierTrio<BestialFrenzyCommand, kOnlyHeroes> {};
class ApplyBladeDance : public ApplierTrio<BladeDanceCommand> {};
class ApplyBladeDanceX : public ApplierTrio<BladeDanceXCommand> {};
class ApplyBladeParry : public ApplierTrio<BladeParryCommand> {};
class ApplyBlight : public ApplierTrio<BlightCommand> {};
class ApplyBloodFrenzy : public ApplierTrio<BloodFrenzyCommand> {};
class ApplyBloodPact : public ApplierTrio<BloodPactCommand, kOnlyHeroes> {};

}  // namespace

void RegisterBladeAndBloodTrioEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyArmorPlating);
  SHARDLANE_REGISTER_EFFECT(ApplyAscend);
  SHARDLANE_REGISTER_EFFECT(ApplyBestialFrenzy);
  SHARDLANE_REGISTER_EFFECT(ApplyBladeDance);
  SHARDLANE_REGISTER_EFFECT(ApplyBladeDanceX);
  SHARDLANE_REGISTER_EFFECT(ApplyBladeParry);
  SHARDLANE_REGISTER_EFFECT(ApplyBlight);
  SHARDLANE_REGISTER_EFFECT(ApplyBloodFrenzy);
  SHARDLANE_REGISTER_EFFECT(ApplyBloodPact);
}
