/*
 * Binds enchantment names to the commands that apply them. Most appliers hand the command the
 * characters themselves, through ApplierTrio or a variant that also passes Value3; the by-id
 * appliers hand over only ids. A by-id command looks its target up again when it starts, so a
 * character that left the battle while the command was queued is found missing instead of being
 * reached through an old pointer. The applier classes are empty and differ only in command type
 * and rules, and RegisterEnchantEffects makes them available by name.
 */
#include "effects/enchant_trios.h"

#include <exception>
#include <memory>
#include <string>

#include "battle/card_logic.h"
#include "battle/character.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "commands/damage_commands.h"
#include "effects/applier_trio.h"
#include "effects/framework/ability_effects.h"
#include "foundation/log/game_log.h"

using command_support::AsHero;

namespace {

// The character now registered under the id, or null when it has left the battle.
ICharacter* Live(int id) {
  // Zero means "no character", matching what EnchantCharacterID returns, so it is never looked up.
  if (id == 0) return nullptr;
  return IDHolder::FindICharacter(id);
}

}  // namespace

// The id that Live can later turn back into the character. Null, or a character that is not
// IIdentifiable, gives 0, because the dynamic_cast yields null in both cases.
int EnchantCharacterID(ICharacter* character) {
  auto* named = dynamic_cast<IIdentifiable*>(character);
  return named ? named->ID() : 0;
}

// Replaces each reference with the character now registered under its id. An id of 0 leaves the
// reference as it was; any other id overwrites it, with null if the character is gone, so callers
// have to check for null afterwards. With targetID 7 gone and casterID 0, target becomes null and
// caster is untouched. Only a missing target is logged.
void RefreshEnchantCharacters(CharacterRef& target, int targetID, CharacterRef& caster, int casterID,
                              const std::string& command) {
  if (targetID != 0) {
    target = Live(targetID);
    if (!target) GameLog::Normal(command + ": the target left the battle before the enchantment landed");
  }
  if (casterID != 0) caster = Live(casterID);
}

// ---- by-id commands ----

EnchantByIdCommand::EnchantByIdCommand(int targetID, int casterID, int amount, int duration, ::CardLogic* card)
    : _targetID(targetID), _casterID(casterID), _amount(amount), _duration(duration), _cardID(TrioCardID(card)) {}

// Looks the target up at the moment the command runs, not when it was queued. AddStatus is called
// only for a hero that is still registered and has at least 1 health; any other target is passed
// over silently.
void EnchantByIdCommand::StartCommandExecution() {
  CatchAndLog([&] {
    HeroVisual* hero = AsHero(Live(_targetID));
    if (hero && hero->Health() >= 1) AddStatus();
  });
  // Stands outside the guarded block, so the command reports completion whether the status was
  // added, the target was skipped or CatchAndLog caught an exception.
  CommandExecutionComplete();
}

// ---- appliers ----

namespace {

// Used as a template argument below, so it has to remain a compile-time constant. The rules not
// named here keep their defaults.
constexpr ApplierRules kHeroesOnly{.heroGuard = true};

// By reference, passing Value3 on to the command as well.
template <class Cmd>
class EnchantValue3Applier : public ApplierTrioBase {
 public:
  EnchantValue3Applier() : ApplierTrioBase(ApplierRules{}) {}

 protected:
  std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int duration) override {
    // The command type needs a constructor in exactly this order: caster, target, amount,
    // duration, Value3, card. The by-id commands take the target first.
    return std::make_shared<Cmd>(Caster, target, amount, duration, Value3, CardLogic);
  }
};

// By id: queues the command with the slot character's id and the caster's, then, when asked for
// the default visual and the caster is a hero, plays the card's projectile carrying Value1. A slot
// without a character is skipped.
template <class Cmd>
class EnchantByIdApplier : public AbilityEffects {
 public:
  // The ids are read when the command is queued, while the command finds its target again when it
  // starts. The visual is played straight from here and does not wait for the command.
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    // Target id first, then caster id. Both are plain ints, so swapping them would still compile.
    // A null caster is passed on as 0.
    std::make_shared<Cmd>(EnchantCharacterID(target), EnchantCharacterID(Caster), Value1, Value2, CardLogic)
        ->AddToQueue();
    // The slot needs no check of its own here, since a target was found through it.
    if (showDefaultFX && AsHero(Caster))
      DamageEffects::PlayCardFX(Caster->gameObject(), slot->gameObject(), CardLogic ? CardLogic->CardAsset : nullptr,
                                Value1, false, false, false);
  }
};

class ApplyEnchantAcrobaticManeuver : public ApplierTrio<AcrobaticManeuverCommand> {};
// The hero guard is switched on for this one, Crittermorph, Exposed Weakness and Hemokinesis; the
// other ApplierTrio classes run with the default rules.
class ApplyEnchantAdrenalineRush : public ApplierTrio<EnchantAdrenalineRushCommand, kHeroesOnly> {};
class ApplyEnchantApexPredator : public ApplierTrio<ApexPredatorCommand> {};
class ApplyEnchantAttunement : public ApplierTrio<AttunementCommand> {};
class ApplyEnchantBalestra : public ApplierTrio<BalestraCommand> {};
class ApplyEnchantBlackSeed : public ApplierTrio<EnchantBlackSeedCommand> {};
class ApplyEnchantBloodFrenzy : public ApplierTrio<EnchantBloodFrenzyCommand> {};
// Celerity, Crippling Poison, Feedback and Guardian Standard go by id, so their commands receive
// no character pointers.
class ApplyEnchantCelerity : public EnchantByIdApplier<ApplyEnchantCelerityCommand> {};
// Champions Favor, Chrysalis and Germination need Value3, which is why they use the applier that
// passes it on.
class ApplyEnchantChampionsFavor : public EnchantValue3Applier<ChampionsFavorCommand> {};
class ApplyEnchantChrysalis : public EnchantValue3Applier<EnchantChrysalisCommand> {};
class ApplyEnchantConviction : public ApplierTrio<EnchantConvictionCommand> {};
class ApplyEnchantCripple : public ApplierTrio<EnchantCrippleCommand> {};
class ApplyEnchantCripplingPoison : public EnchantByIdApplier<ApplyEnchantCripplingPoisonCommand> {};
class ApplyEnchantCrittermorph : public ApplierTrio<EnchantCrittermorphCommand, kHeroesOnly> {};
class ApplyEnchantCrusaderAura : public ApplierTrio<EnchantCrusaderAuraCommand> {};
class ApplyEnchantDeathsDoor : public ApplierTrio<EnchantDeathsDoorCommand> {};
class ApplyEnchantDeflectiveShield : public ApplierTrio<DeflectiveShieldCommand> {};
class ApplyEnchantDuel : public ApplierTrio<EnchantDuelCommand> {};
class ApplyEnchantEnchantedQuiver : public ApplierTrio<EnchantEnchantedQuiverCommand> {};
class ApplyEnchantEternalTorment : public ApplierTrio<EnchantEternalTormentCommand> {};
class ApplyEnchantExposedWeakness : public ApplierTrio<ExposedWeaknessCommand, kHeroesOnly> {};
class ApplyEnchantFeedback : public EnchantByIdApplier<ApplyEnchantFeedbackCommand> {};
class ApplyEnchantFireEmbrace : public ApplierTrio<FireEmbraceCommand> {};
class ApplyEnchantFirestarter : public ApplierTrio<EnchantFirestarterCommand> {};
class ApplyEnchantForceOfNature : public ApplierTrio<EnchantForceOfNatureCommand> {};
class ApplyEnchantGermination : public EnchantValue3Applier<EnchantGerminationCommand> {};
class ApplyEnchantGroundingShield : public ApplierTrio<EnchantGroundingShieldCommand> {};
// The ability is named Standard but its command Stance, so a search for one name does not find the
// other.
class ApplyEnchantGuardianStandard : public EnchantByIdApplier<ApplyEnchantGuardianStanceCommand> {};
class ApplyEnchantHemokinesis : public ApplierTrio<EnchantHemokinesisCommand, kHeroesOnly> {};

}  // namespace

// The string is the key the registry knows an applier by, written separately from the class. A
// misspelt class name fails to compile, but a misspelt string simply registers under the wrong
// key. A new applier class needs its own line here to be available by name.
void RegisterEnchantEffects() {
  using R = AbilityEffectsRegistry;
  R::Register<ApplyEnchantAcrobaticManeuver>("ApplyEnchantAcrobaticManeuver");
  R::Register<ApplyEnchantAdrenalineRush>("ApplyEnchantAdrenalineRush");
  R::Register<ApplyEnchantApexPredator>("ApplyEnchantApexPredator");
  R::Register<ApplyEnchantAttunement>("ApplyEnchantAttunement");
  R::Register<ApplyEnchantBalestra>("ApplyEnchantBalestra");
  R::Register<ApplyEnchantBlackSeed>("ApplyEnchantBlackSeed");
  R::Register<ApplyEnchantBloodFrenzy>("ApplyEnchantBloodFrenzy");
  R::Register<ApplyEnchantCelerity>("ApplyEnchantCelerity");
  R::Register<ApplyEnchantChampionsFavor>("ApplyEnchantChampionsFavor");
  R::Register<ApplyEnchantChrysalis>("ApplyEnchantChrysalis");
  R::Register<ApplyEnchantConviction>("ApplyEnchantConviction");
  R::Register<ApplyEnchantCripple>("ApplyEnchantCripple");
  R::Register<ApplyEnchantCripplingPoison>("ApplyEnchantCripplingPoison");
  R::Register<ApplyEnchantCrittermorph>("ApplyEnchantCrittermorph");
  R::Register<ApplyEnchantCrusaderAura>("ApplyEnchantCrusaderAura");
  R::Register<ApplyEnchantDeathsDoor>("ApplyEnchantDeathsDoor");
  R::Register<ApplyEnchantDeflectiveShield>("ApplyEnchantDeflectiveShield");
  R::Register<ApplyEnchantDuel>("ApplyEnchantDuel");
  R::Register<ApplyEnchantEnchantedQuiver>("ApplyEnchantEnchantedQuiver");
  R::Register<ApplyEnchantEternalTorment>("ApplyEnchantEternalTorment");
  R::Register<ApplyEnchantExposedWeakness>("ApplyEnchantExposedWeakness");
  R::Register<ApplyEnchantFeedback>("ApplyEnchantFeedback");
  R::Register<ApplyEnchantFireEmbrace>("ApplyEnchantFireEmbrace");
  R::Register<ApplyEnchantFirestarter>("ApplyEnchantFirestarter");
  R::Register<ApplyEnchantForceOfNature>("ApplyEnchantForceOfNature");
  R::Register<ApplyEnchantGermination>("ApplyEnchantGermination");
  R::Register<ApplyEnchantGroundingShield>("ApplyEnchantGroundingShield");
  R::Register<ApplyEnchantGuardianStandard>("ApplyEnchantGuardianStandard");
  R::Register<ApplyEnchantHemokinesis>("ApplyEnchantHemokinesis");
}
