/*
 * Carries out small card effects; an Execute typically starts from the character on the target
 * slot and gives up quietly if something it needs is absent. Moves, artifacts and shields go out
 * as queued commands, while action points, card costs and combo counts are written straight to the
 * hero, card or combo. Activation has to supply the caster, card and values before Execute reads
 * them.
 */
#include "effects/one_offs/single_effects.h"

#include <algorithm>
#include <memory>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_combos.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "commands/board_commands.h"
#include "commands/card_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "effects/status_appliers/applier_common.h"
#include "engine/core/math.h"
#include "foundation/characters/character.h"
#include "foundation/types/combat_types.h"

using applier_common::PlayEffectFX;
using applier_common::SlotCharacter;

namespace {

engine::GameObject* ObjectOf(ICharacter* c) { return c ? c->gameObject() : nullptr; }

// The generic card projectile from a hero caster to the character (nothing for another caster).
void HeroCardFX(const AbilityEffects& e, ICharacter* to, int amount, bool showDefaultFX) {
  if (!showDefaultFX || !AsHero(e.Caster) || !ObjectOf(to)) return;
  PlayEffectFX(e, ObjectOf(e.Caster), ObjectOf(to), amount, false, false);
}

}  // namespace

void InterruptCast::Execute(BoardSlot* slot, bool) {
  if (ICharacter* target = SlotCharacter(slot))
    std::make_shared<InterruptCastCommand>(command_support::IDOf(target))->AddToQueue();
}

void Teleport::Execute(BoardSlot* slot, bool) {
  if (ICharacter* target = SlotCharacter(slot))
    std::make_shared<TeleportCommand>(command_support::IDOf(target), command_support::IDOf(Caster),
                                      CardLogic ? CardLogic->CardAsset.get() : nullptr)
        ->AddToQueue();
}

// The ally is whoever stands in the hero slot of the target slot's lane on the caster's own
// board; the teleport command moves nobody unless both are battle heroes.
void TeleportToLane::Execute(BoardSlot* slot, bool) {
  PlayerArea* board = Caster && Caster->Owner() ? Caster->Owner()->Board : nullptr;
  // Only the slot's Lane is read, so an empty target slot works too: one in lane 2 leads to lane 2
  // of the caster's own board.
  BoardSlot* lane = slot && board ? board->GetHeroByLane(slot->Lane) : nullptr;
  ICharacter* ally = lane ? lane->Character() : nullptr;
  if (!ally) return;
  std::make_shared<TeleportCommand>(command_support::IDOf(ally), command_support::IDOf(Caster),
                                    CardLogic ? CardLogic->CardAsset.get() : nullptr)
      ->AddToQueue();
}

void ApplyDisrupt::ActivateEffect(int specialAmount, int specialAmount2, int specialAmount3, ICharacter* target,
                                  ICharacter* caster, bool isCrit, ::CardLogic* ca, ::AffectedTargets affectedTargets,
                                  ::ComboType comboEffect, bool) {
  // Returning before the base activation means the cast hands this effect no values at all. A
  // caster without an owner gets past this test but is stopped in Execute, which needs a side.
  if (caster && caster->Owner() && caster->Owner()->IsRemote) return;
  AbilityEffects::ActivateEffect(specialAmount, specialAmount2, specialAmount3, target, caster, isCrit, ca,
                                 affectedTargets, comboEffect, false);
}

void ApplyDisrupt::Execute(BoardSlot* slot, bool) {
  ICharacter* target = SlotCharacter(slot);
  Player* side = Caster ? Caster->Owner() : nullptr;
  if (!target || !side) return;
  std::make_shared<DisruptCommand>(side->ID(), command_support::IDOf(target), -1, true)->AddToQueue();
}

void StealAP::Execute(BoardSlot* slot, bool) {
  // The caster's gain depends only on the slot being occupied: a minion there loses nothing, yet a
  // hero caster still gains. Nor is it limited by what the target had: 1 AP and Value1 3 leave the
  // target at -2 and offer the caster 3.
  if (!SlotCharacter(slot)) return;
  if (HeroVisual* target = AsHero(SlotCharacter(slot))) target->SetHeroAP(target->HeroAP() - Value1);
  if (HeroVisual* caster = AsHero(Caster)) caster->SetHeroAP(caster->HeroAP() + Value1);
}

void ReduceRandomCardCost::Execute(BoardSlot* slot, bool) {
  HeroVisual* hero = AsHero(SlotCharacter(slot));
  // Calling front on an empty hand is undefined, so emptiness is tested first.
  if (!hero || !hero->handVis || hero->handVis->CardsInHand.empty()) return;
  // The first card of the hand, whatever the class's name says.
  engine::GameObject* first = hero->handVis->CardsInHand.front();
  ::CardLogic* card = HandVisual::LogicOf(first);
  if (!card) return;
  // A cost of 3 with Value1 5 becomes 0. The card changes first because the view is then set from
  // the value read back; a card without a view still gets cheaper.
  card->SetCurrentAPCost(std::max(0, card->CurrentAPCost() - Value1));
  if (OneCardManager* view = HandVisual::ViewOf(first)) view->SetAPCost(card->CurrentAPCost());
}

void GainShields::Execute(BoardSlot* slot, bool) {
  ICharacter* target = SlotCharacter(slot);
  if (!target) return;
  std::make_shared<ApplyArmorCommand>(ComboType, target, Caster, Value1, CardLogic, true)->AddToQueue();
  // The armour at once too: the target gains it twice, and only the command respects Stasis.
  target->AddArmor(ShieldType::Direct_Armor,
                   Calculate::Armor(ShieldType::Direct_Armor, ComboType, Caster, target, Value1),
                   command_support::IDOf(Caster));
}

void DestroyMinionGainShieldFromAttack::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The cast gives null for a hero as well as for an empty slot, so neither yields a shield.
  auto* minion = dynamic_cast<Minion*>(SlotCharacter(slot));
  if (!minion) return;
  // Attack 4 with Value1 2 gives 8. The attack is read and the projectile aimed while the minion
  // still stands, which is why Die comes last.
  const int shield = minion->AttackDamage() * Value1;
  std::make_shared<ApplyShieldCommand>(ComboType, Caster, Caster, shield, CardLogic, true)->AddToQueue();
  HeroCardFX(*this, minion, shield, showDefaultFX);
  minion->Die(command_support::IDOf(Caster));
}

void GainPermHPFromDamage::Execute(BoardSlot* slot, bool showDefaultFX) {
  ReturnPercent = Value3;
  ModifiedHeal = Value1;
  HeroVisual* hero = AsHero(Caster);
  // Only a hero caster with an effects object goes through the damage formula; otherwise
  // ModifiedHeal stays the plain Value1.
  if (hero && hero->Effects())
    ModifiedHeal = hero->Effects()->CalcDamage(DamageSource::Direct, ComboType, Value1, SlotCharacter(slot), IsCrit,
                                               CardLogic, false, true, false);
  // With Value3 20 and ModifiedHeal 50 this is 20 * 0.01 * 50 = 10. Both fields are set even when
  // nothing is to be shown, as that test comes after.
  const int shown =
      engine::Mathf::RoundToInt(static_cast<float>(ReturnPercent) * 0.01f * static_cast<float>(ModifiedHeal));
  if (!showDefaultFX || !ObjectOf(Caster)) return;
  // A minion caster shows the summon projectile, which PlayEffectFX picks for it.
  PlayEffectFX(*this, ObjectOf(Caster), ObjectOf(Caster), shown, false, false);
}

void EquipArtifact::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  if (!target) return;
  std::make_shared<EquipArtifactCommand>(command_support::IDOf(target), command_support::IDOf(Caster), Value1, Value2,
                                         0, CardLogic)
      ->AddToQueue();
  HeroCardFX(*this, target, Value1, showDefaultFX);
}

void ApplyAddCurrentComboStacks::Execute(BoardSlot* slot, bool) {
  ICharacter* target = SlotCharacter(slot);
  // The main target comes from the effect attached to the card, not from this object's own Target.
  ICharacter* main = CardLogic && CardLogic->effect ? CardLogic->effect->Target : nullptr;
  HeroCombos* mainCombo = main ? main->Combo() : nullptr;
  const int n = mainCombo ? mainCombo->Count() : 0;
  // n is 0 when the main target has no combo, so past this line mainCombo can't be null. Skipping
  // the main target keeps its own count from being added to itself.
  if (n < 1 || !target || target == main) return;
  HeroCombos* combo = target->Combo();
  if (!combo) return;
  if (combo->Count() > 0) {
    combo->IncreaseCount(n);
    return;
  }
  // Add stands for the first stack, so the rest is n - 1: with n 3, IncreaseCount is asked for 2
  // more. A combo already counting took the whole n above and kept its type.
  combo->Add(mainCombo->Current(), AsHero(Caster), CardLogic, Calculate::ComboCount(Caster, 1), ComboDuration::Normal,
             false);
  combo->IncreaseCount(n - 1);
}

void RegisterSingleEffects() {
  SHARDLANE_REGISTER_EFFECT(InterruptCast);
  SHARDLANE_REGISTER_EFFECT(Teleport);
  SHARDLANE_REGISTER_EFFECT(TeleportToLane);
  SHARDLANE_REGISTER_EFFECT(ApplyDisrupt);
  SHARDLANE_REGISTER_EFFECT(StealAP);
  SHARDLANE_REGISTER_EFFECT(ReduceRandomCardCost);
  SHARDLANE_REGISTER_EFFECT(GainShields);
  SHARDLANE_REGISTER_EFFECT(DestroyMinionGainShieldFromAttack);
  SHARDLANE_REGISTER_EFFECT(GainPermHPFromDamage);
  SHARDLANE_REGISTER_EFFECT(EquipArtifact);
  SHARDLANE_REGISTER_EFFECT(ApplyAddCurrentComboStacks);
}
