/*
 * Runs the enchants laid by traits, which react to shields and minion deaths, enlarge a hero's
 * fresh hand or strengthen its first attack. Most do their work in the status itself, through
 * OnBegin, OnEnd and event handlers. The first-attack bonus is split in two: the status owns a
 * script, and the script follows events and publishes itself under a hero flag for as long as the
 * status lasts. That flag holds a plain pointer, so the script has to be deactivated before it is
 * destroyed.
 */
#include "effects/enchantments/trait_enchants.h"

#include <exception>
#include <memory>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "spells/spell_effect_base.h"

// ---- Essence Cocoon ----

void StatusEffect_Enchant_EssenceCocoon::OnBegin() { Listen(&StatusEffect_Enchant_EssenceCocoon::OnShielded); }

void StatusEffect_Enchant_EssenceCocoon::OnShielded(void*, EventShielded& e) {
  // The size of the shield plays no part: a gain of 3 and a gain of 30 each lay the same heal over
  // time.
  if (Ended() || !IsBearer(e.Target) || e.Type == ShieldType::Refresh || e.Type == ShieldType::Break) return;
  std::make_shared<ApplyHOTCommand>(TargetID, TargetID, Amount(), Duration(), Card().get(), true)->AddToQueue();
}

// ---- Marsh Aura ----

void StatusEffect_MarshAura::OnBegin() {
  // A caster that is not a hero leaves this empty, and OnMinionKilled then finds no lane to
  // compare and heals nobody.
  _caster = AsHero(Caster());
  Listen(&StatusEffect_MarshAura::OnMinionKilled);
}

void StatusEffect_MarshAura::OnMinionKilled(void*, EventSummonDied& e) {
  if (Ended()) return;
  try {
    // The result is not used; the call only tests that the killer's id can be resolved. If it
    // throws, the death is logged and gives no heal.
    IDHolder::GetICharacter(e.KilledByID);
  } catch (const std::exception& ex) {
    GameLog::Error(std::string("Marsh Aura: the minion's killer ") + std::to_string(e.KilledByID) + ": " + ex.what());
    return;
  }
  BoardSlot* died = e.SummonKilled ? command_support::SlotOf(e.SummonKilled) : nullptr;
  BoardSlot* casterSlot = _caster ? command_support::SlotOf(_caster.get()) : nullptr;
  // Both slots are read at the time of the death, so the lane that counts is the one the caster
  // stands in then, not the bearer's lane.
  if (!died || !casterSlot || died->Lane != casterSlot->Lane) return;
  std::make_shared<HealCommand>(HealType::Direct, ComboType::None, TargetID, CasterID, Amount(), true, Card().get(),
                                true)
      ->AddToQueue();
}

// ---- Wild Bloom ----

void StatusEffect_Enchant_WildBloom::OnBegin() {
  if (HeroVisual* hero = BearerHero()) {
    hero->SetStartAbilityCards(hero->StartAbilityCards() + Amount());
    // Minions may bear this enchant too, and for them nothing is raised; the mark keeps OnEnd from
    // subtracting cards that were never added.
    _added = true;
  }
}

void StatusEffect_Enchant_WildBloom::OnEnd() {
  if (!_added) return;
  // The amount is subtracted instead of an old value being restored, so other changes made
  // meanwhile survive: 5 raised by 2 to 7, then by another effect to 8, ends at 6.
  if (HeroVisual* hero = BearerHero()) hero->SetStartAbilityCards(hero->StartAbilityCards() - Amount());
  _added = false;
}

// ---- first-attack bonus ----

FirstAttackDamageBonus::FirstAttackDamageBonus(HeroVisual* owner, float percentBonus)
    : BaseArtifactScript(owner, nullptr), Percent(percentBonus) {
  _onRoundEnd.Keep(this, &FirstAttackDamageBonus::OnRoundEnd);
  _onSpellEffectEnd.Keep(this, &FirstAttackDamageBonus::OnSpellEffectEnd);
  if (HeroStatus* fx = OwnerEffects()) fx->Set(HeroEffects::FirstAttackDamageBonus, this);
}

// Safe to call twice, as the second call returns at once. The flag is cleared only while it still
// points to this script, so a later script that has taken it over keeps it.
void FirstAttackDamageBonus::Deactivate() {
  if (Deactivated()) return;
  _onRoundEnd.Drop();
  _onSpellEffectEnd.Drop();
  if (HeroStatus* fx = OwnerEffects())
    if (fx->Get(HeroEffects::FirstAttackDamageBonus) == this) fx->Unset(HeroEffects::FirstAttackDamageBonus);
  BaseArtifactScript::Deactivate();
}

void FirstAttackDamageBonus::OnSpellEffectEnd(void*, EventSpellEffectEnded& e) {
  SpellEffectBase* spell = e.SpellEffect;
  if (!spell || !Owner || spell->Caster() != Owner) return;
  BoardSlot* slot = spell->DestinationSlot();
  ICharacter* there = slot ? slot->Character() : nullptr;
  // The bonus is used up only when the owner's spell ends on a slot where a character of the other
  // side stands; an empty slot or an ally leaves it active.
  if (there && there->Owner() != Owner->Owner()) Active = false;
}

void FirstAttackDamageBonus::OnRoundEnd(void*, EventRoundEnd&) { Active = true; }

void StatusEffect_FirstAttackDamageBonus::OnBegin() {
  // The script takes a fraction, so an amount of 25 is handed over as 0.25.
  if (HeroVisual* hero = BearerHero())
    _script = std::make_unique<FirstAttackDamageBonus>(hero, static_cast<float>(Amount()) * 0.01f);
}

void StatusEffect_FirstAttackDamageBonus::OnEnd() {
  if (!_script) return;
  // Deactivating first drops the subscriptions and the flag that point at the script; reset then
  // frees it.
  _script->Deactivate();
  _script.reset();
}

FirstAttackDamageBonusCommand::FirstAttackDamageBonusCommand(ICharacter* caster, HeroVisual* target, int percentBonus,
                                                             int duration, int cardLogicID)
    : TrioCommand(caster, target, percentBonus, duration, nullptr) {
  // The base receives no card object, so the card is recorded here by its id.
  _cardID = cardLogicID;
}

std::shared_ptr<Command> ApplyFirstAttackDamageBonus::MakeCommand(ICharacter* target, int amount, int duration) {
  // A target that is not a hero yields no command at all.
  HeroVisual* hero = AsHero(target);
  if (!hero) return nullptr;
  return std::make_shared<FirstAttackDamageBonusCommand>(Caster, hero, amount, duration, CardLogic ? CardLogic->ID : 0);
}

void RegisterTraitEnchants() {
  SHARDLANE_REGISTER_EFFECT(ApplyDeathMark);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantEssenceCocoon);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantMarshAura);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantWildBloom);
  SHARDLANE_REGISTER_EFFECT(ApplyFirstAttackDamageBonus);
}
