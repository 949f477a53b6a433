/*
 * Turns the enchantment effects that cards name into queued commands, and holds the part of the
 * work that runs later. RegisterEnchantEffects lists the applier classes; an applier then reads
 * the slot's values and queues a command for the character standing there. That character may
 * leave the battle before the command runs, so ids are kept and looked up again at run time:
 * RefreshEnchantCharacters does this for commands that hold references, while EnchantByIdCommand
 * does it for its own target. In both paths an id of 0 stands for no character.
 */
#include "effects/enchantments/enchant_trios.h"

#include <exception>
#include <memory>
#include <string>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_trio.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"

namespace {

// The character now registered under the id, or null when it has left the battle.
ICharacter* Live(int id) {
  // 0 is what EnchantCharacterID gives for a missing character, so it is answered here without a
  // lookup.
  if (id == 0) return nullptr;
  return IDHolder::FindICharacter(id);
}

}  // namespace

// The cast goes sideways from ICharacter to IIdentifiable. A null pointer and a character that is
// not identifiable both come out of it as null, so both give 0 and callers need no null check of
// their own.
int EnchantCharacterID(ICharacter* character) {
  auto* named = dynamic_cast<IIdentifiable*>(character);
  return named ? named->ID() : 0;
}

// Replaces both references with whatever is registered under their ids now, so it has to run
// before the command touches either character. A nonzero id that no longer resolves sets its
// reference to null; an id of 0 leaves the reference as it was passed in.
void RefreshEnchantCharacters(CharacterRef& target, int targetID, CharacterRef& caster, int casterID,
                              const std::string& command) {
  if (targetID != 0) {
    target = Live(targetID);
    // This only reports the loss. The caller still has to test the target for null before laying
    // anything on it.
    if (!target) GameLog::Normal(command + ": the target left the battle before the enchantment landed");
  }
  // A caster that is gone becomes null without a message, so code that uses the caster afterwards
  // must allow for null even when the target was found.
  if (casterID != 0) caster = Live(casterID);
}

// ---- by-id commands ----

EnchantByIdCommand::EnchantByIdCommand(int targetID, int casterID, int amount, int duration, ::CardLogic* card)
    : _targetID(targetID), _casterID(casterID), _amount(amount), _duration(duration), _cardID(TrioCardID(card)) {}

// Looks the target up afresh, narrows it to a hero and hands over to the subclass's AddStatus. A
// target that has left, a minion and a hero at 0 health all end here with nothing laid. The caster
// is not looked up: AddStatus passes on its stored id.
void EnchantByIdCommand::StartCommandExecution() {
  CatchAndLog([&] {
    // Live's result goes in unchecked, so AsHero has to accept null.
    HeroVisual* hero = AsHero(Live(_targetID));
    // Health is tested now and not when the card was played, so a hero brought to 0 by an earlier
    // command in the queue gets nothing, while one left at 1 still does.
    if (hero && hero->Health() >= 1) AddStatus();
  });
}

// ---- appliers ----

namespace {

// Sets heroGuard alone; the other rules keep their defaults. Being constexpr lets it serve as a
// template argument in the applier list below.
constexpr ApplierRules kHeroesOnly{.heroGuard = true};

// By reference, passing Value3 on to the command as well.
template <class Cmd>
class EnchantValue3Applier : public ApplierTrioBase {
 public:
  EnchantValue3Applier() : ApplierTrioBase(ApplierRules{}) {}

 protected:
  // Amount, duration and Value3 are neighbouring int parameters in the command's constructor, so a
  // swapped pair would still compile. A slot with values 3, 2 and 5 gives amount 3, duration 2 and
  // extra value 5, with the card last.
  std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int duration) override {
    return std::make_shared<Cmd>(Caster, target, amount, duration, Value3, CardLogic);
  }
};

// By reference with one amount: Value1 is the command's amount and its duration.
template <class Cmd>
class EnchantAmountOnlyApplier : public ApplierTrioBase {
 public:
  EnchantAmountOnlyApplier() : ApplierTrioBase(ApplierRules{}) {}

 protected:
  // The slot's duration is dropped here, which is why the parameter has no name. With Value1 4 and
  // Value2 2 the command receives just the 4, so Cmd needs a constructor that takes caster,
  // target, one number and card.
  std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int /*duration*/) override {
    return std::make_shared<Cmd>(Caster, target, amount, CardLogic);
  }
};

// By id: queues the command with the slot character's id and the caster's, then, when asked for
// the default visual and the caster is a hero, plays the card's projectile carrying Value1. A slot
// without a character is skipped.
template <class Cmd>
class EnchantByIdApplier : public AbilityEffects {
 public:
  // Built directly on AbilityEffects and not on ApplierTrioBase, so no ApplierRules take part;
  // what the target must be is decided by the command when it runs.
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    // Covers a null slot as well as an empty one, so the slot can be dereferenced for the visual
    // further down.
    if (!target) return;
    // Both ids are read now, while the characters are at hand; a missing caster is stored as 0.
    // Value1 goes in as the amount and Value2 as the duration. The shared_ptr made here ends with
    // this statement, so the queue must hold its own reference for the command to run later.
    std::make_shared<Cmd>(EnchantCharacterID(target), EnchantCharacterID(Caster), Value1, Value2, CardLogic)
        ->AddToQueue();
    // The visual is started here and not by the command, so it does not depend on the outcome:
    // with a minion on the slot it still plays, though the command then lays nothing. The hero
    // test comes before Caster is dereferenced. Without a card, a null asset is passed.
    if (showDefaultFX && AsHero(Caster))
      DamageEffects::PlayCardFX(Caster->gameObject(), slot->gameObject(), CardLogic ? CardLogic->CardAsset : nullptr,
                                Value1, false, false, false);
  }
};

// The appliers differ in their base and template arguments alone. The guard does not mirror the
// command's receivers: this command serves heroes only, yet its applier keeps the default rules,
// so the receiver check at run time is what leaves a minion without the status.
class ApplyEnchantAcrobaticManeuver : public ApplierTrio<AcrobaticManeuverCommand> {};
// Here the applier's hero guard and the command's Hero receivers agree, so the restriction stands
// at both stages.
class ApplyEnchantAdrenalineRush : public ApplierTrio<EnchantAdrenalineRushCommand, kHeroesOnly> {};
class ApplyEnchantApexPredator : public ApplierTrio<ApexPredatorCommand> {};
class ApplyEnchantAttunement : public ApplierTrio<AttunementCommand> {};
class ApplyEnchantBalestra : public ApplierTrio<BalestraCommand> {};
class ApplyEnchantBlackSeed : public ApplierTrio<EnchantBlackSeedCommand> {};
class ApplyEnchantBloodFrenzy : public ApplierTrio<EnchantBloodFrenzyCommand> {};
// Goes by id because its status is crowd control and not an Enchant. That path serves heroes only
// and has no stasis check.
class ApplyEnchantCelerity : public EnchantByIdApplier<ApplyEnchantCelerityCommand> {};
// Needs the Value3 form because the command's constructor takes the extra value between duration
// and card; the plain ApplierTrio would not fit it.
class ApplyEnchantChampionsFavor : public EnchantValue3Applier<ChampionsFavorCommand> {};
class ApplyEnchantChrysalis : public EnchantValue3Applier<EnchantChrysalisCommand> {};
class ApplyEnchantConviction : public ApplierTrio<EnchantConvictionCommand> {};
class ApplyEnchantCripple : public ApplierTrio<EnchantCrippleCommand> {};
class ApplyEnchantCripplingPoison : public EnchantByIdApplier<ApplyEnchantCripplingPoisonCommand> {};
class ApplyEnchantCrittermorph : public ApplierTrio<EnchantCrittermorphCommand, kHeroesOnly> {};
class ApplyEnchantCrusaderAura : public ApplierTrio<EnchantCrusaderAuraCommand> {};
class ApplyEnchantDeathsDoor : public ApplierTrio<EnchantDeathsDoorCommand> {};
// The command's _loseHealth is a reference to its _duration, so a Value2 of 3 can be read under
// either name, and a write to one changes the other.
class ApplyEnchantDeflectiveShield : public ApplierTrio<DeflectiveShieldCommand> {};
class ApplyEnchantDuel : public ApplierTrio<EnchantDuelCommand> {};
class ApplyEnchantEnchantedQuiver : public ApplierTrio<EnchantEnchantedQuiverCommand> {};
class ApplyEnchantEternalTorment : public ApplierTrio<EnchantEternalTormentCommand> {};
class ApplyEnchantExposedWeakness : public ApplierTrio<ExposedWeaknessCommand, kHeroesOnly> {};
// Its status is a true Enchant, so the by-id path is not reserved for the other status types.
// Unlike the by-reference commands, this one does not turn away a hero in stasis.
class ApplyEnchantFeedback : public EnchantByIdApplier<ApplyEnchantFeedbackCommand> {};
class ApplyEnchantFireEmbrace : public ApplierTrio<FireEmbraceCommand> {};
class ApplyEnchantFirestarter : public ApplierTrio<EnchantFirestarterCommand> {};
class ApplyEnchantForceOfNature : public ApplierTrio<EnchantForceOfNatureCommand> {};
class ApplyEnchantGermination : public EnchantValue3Applier<EnchantGerminationCommand> {};
class ApplyEnchantGroundingShield : public ApplierTrio<EnchantGroundingShieldCommand> {};
// The applier says Standard while its command and status say Stance. Cards refer to the applier's
// name, so renaming it to match would break them. The status is a mark that is never counted down,
// so Value2 does not end it.
class ApplyEnchantGuardianStandard : public EnchantByIdApplier<ApplyEnchantGuardianStanceCommand> {};
class ApplyEnchantHemokinesis : public ApplierTrio<EnchantHemokinesisCommand, kHeroesOnly> {};
class ApplyEnchantHolyAura : public ApplierTrio<HolyAuraCommand> {};
class ApplyEnchantImpenetrableBastion : public ApplierTrio<ImpenetrableBastionCommand> {};
class ApplyEnchantImposingStrength : public ApplierTrio<EnchantImposingStrengthCommand> {};
class ApplyEnchantIndomitability : public ApplierTrio<IndomitabilityCommand, kHeroesOnly> {};
class ApplyEnchantInspiringAura : public ApplierTrio<InspiringAuraCommand> {};
class ApplyEnchantJuggernautAura : public ApplierTrio<EnchantJuggernautAuraCommand> {};
class ApplyEnchantLanguish : public ApplierTrio<EnchantLanguishCommand> {};
// The one applier here that passes a single amount; changing Value2 on such a card has no effect
// on the command.
class ApplyEnchantLightOfDawn : public EnchantAmountOnlyApplier<LightOfDawnCommand> {};
class ApplyEnchantLuminousAegis : public ApplierTrio<LuminousAegisCommand> {};
class ApplyEnchantMagicBullets : public ApplierTrio<EnchantMagicBulletsCommand> {};
class ApplyEnchantMantraOfConduction : public ApplierTrio<EnchantMantraOfConductionCommand> {};
class ApplyEnchantMantraOfSerenity : public ApplierTrio<EnchantMantraOfSerenityCommand> {};
class ApplyEnchantMarchingOrders : public EnchantValue3Applier<EnchantMarchingOrdersCommand> {};
class ApplyEnchantMeltdown : public ApplierTrio<EnchantMeltdownCommand, kHeroesOnly> {};
class ApplyEnchantMoltenShield : public ApplierTrio<EnchantMoltenShieldCommand, kHeroesOnly> {};
class ApplyEnchantMoltenSkin : public ApplierTrio<EnchantMoltenSkinCommand, kHeroesOnly> {};
class ApplyEnchantOutplay : public ApplierTrio<EnchantOutplayCommand> {};
class ApplyEnchantPestilentGash : public ApplierTrio<PestilentGashCommand> {};
class ApplyEnchantPhoenixFury : public EnchantByIdApplier<ApplyEnchantPhoenixFuryCommand> {};
class ApplyEnchantPoisonCoating : public ApplierTrio<EnchantPoisonCoatingCommand> {};
class ApplyEnchantPoisonousSkin : public ApplierTrio<EnchantPoisonousSkinCommand> {};
class ApplyEnchantPowerOverwhelm : public EnchantByIdApplier<ApplyEnchantPowerOverwhelmCommand> {};
class ApplyEnchantProtectionAura : public ApplierTrio<ProtectionAuraCommand> {};
class ApplyEnchantPyromania : public ApplierTrio<PyromaniaCommand> {};
class ApplyEnchantRadiantArmor : public ApplierTrio<RadiantArmorCommand> {};
class ApplyEnchantRadiantFamiliar : public ApplierTrio<RadiantFamiliarCommand> {};
class ApplyEnchantRampage : public ApplierTrio<EnchantRampageCommand> {};
class ApplyEnchantRepentance : public ApplierTrio<EnchantRepentanceCommand> {};
class ApplyEnchantRetribution : public ApplierTrio<RetributionCommand> {};
class ApplyEnchantRiposte : public ApplierTrio<EnchantRiposteCommand, kHeroesOnly> {};
class ApplyEnchantSerratedSpine : public EnchantValue3Applier<EnchantSerratedSpineCommand> {};
class ApplyEnchantSharpenedBlade : public ApplierTrio<SharpenedBladeCommand> {};
class ApplyEnchantSpiritualHalo : public ApplierTrio<EnchantSpiritualHaloCommand> {};
class ApplyEnchantSurvivalist : public ApplierTrio<EnchantSurvivalistCommand> {};
class ApplyEnchantTemplarsSeal : public ApplierTrio<EnchantTemplarsSealCommand> {};
class ApplyEnchantTenacity : public ApplierTrio<TenacityCommand> {};
class ApplyEnchantThornWall : public ApplierTrio<EnchantThornWallCommand, kHeroesOnly> {};
class ApplyEnchantToxicCloud : public ApplierTrio<ToxicCloudCommand> {};
class ApplyEnchantVirulentSkin : public ApplierTrio<EnchantVirulentSkinCommand, kHeroesOnly> {};
class ApplyEnchantWeapon : public ApplierTrio<EnchantWeaponCommand> {};

}  // namespace

// Has to stay in this file, because the applier classes sit in an unnamed namespace and cannot be
// named elsewhere. The calls follow the order of the declarations above, which makes a forgotten
// one easy to find. A new enchantment needs both its class and its line here, or cards that name
// it will not find it in the table.
void RegisterEnchantEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantAcrobaticManeuver);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantAdrenalineRush);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantApexPredator);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantAttunement);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantBalestra);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantBlackSeed);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantBloodFrenzy);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantCelerity);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantChampionsFavor);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantChrysalis);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantConviction);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantCripple);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantCripplingPoison);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantCrittermorph);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantCrusaderAura);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantDeathsDoor);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantDeflectiveShield);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantDuel);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantEnchantedQuiver);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantEternalTorment);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantExposedWeakness);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantFeedback);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantFireEmbrace);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantFirestarter);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantForceOfNature);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantGermination);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantGroundingShield);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantGuardianStandard);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantHemokinesis);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantHolyAura);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantImpenetrableBastion);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantImposingStrength);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantIndomitability);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantInspiringAura);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantJuggernautAura);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantLanguish);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantLightOfDawn);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantLuminousAegis);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantMagicBullets);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantMantraOfConduction);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantMantraOfSerenity);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantMarchingOrders);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantMeltdown);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantMoltenShield);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantMoltenSkin);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantOutplay);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantPestilentGash);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantPhoenixFury);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantPoisonCoating);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantPoisonousSkin);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantPowerOverwhelm);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantProtectionAura);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantPyromania);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantRadiantArmor);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantRadiantFamiliar);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantRampage);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantRepentance);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantRetribution);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantRiposte);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantSerratedSpine);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantSharpenedBlade);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantSpiritualHalo);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantSurvivalist);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantTemplarsSeal);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantTenacity);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantThornWall);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantToxicCloud);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantVirulentSkin);
  SHARDLANE_REGISTER_EFFECT(ApplyEnchantWeapon);
}
