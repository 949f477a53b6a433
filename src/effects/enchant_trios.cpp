#include "effects/enchant_trios.h"

#include <exception>
#include <string>

#include "battle/card_logic.h"
#include "battle/character.h"
#include "battle/minion.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "commands/damage_commands.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/log/game_log.h"

using command_support::AsHero;
using command_support::InStasis;
using command_support::ShowText;

namespace {

int IdOf(ICharacter* c) {
  auto* named = dynamic_cast<IIdentifiable*>(c);
  return named ? named->ID() : 0;
}

int CardIdOf(CardLogic* card) { return card ? card->ID : 0; }

// The character now registered under the id, or null when it has left the battle.
ICharacter* Live(int id) {
  if (id == 0) return nullptr;
  try {
    return IDHolder::GetICharacter(id);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

// ---- statuses ----

void EnchantStatusEffect::Begin() { ApplyStatusIcon(StatusType::CardImage, false); }

// ---- by-reference commands ----

EnchantCommand::EnchantCommand(ICharacter* caster, ICharacter* target, int amount, int duration, CardLogic* card)
    : _caster(caster),
      _target(target),
      _amount(amount),
      _duration(duration),
      _cardID(CardIdOf(card)),
      _casterID(IdOf(caster)),
      _targetID(IdOf(target)) {}

void EnchantCommand::StartCommandExecution() {
  CatchAndLog([&] {
    // An empty slot's character (no id) has no health and takes nothing.
    if (_targetID == 0) return;
    ICharacter* target = Live(_targetID);
    if (!target) {
      GameLog::Normal(ToString() + ": the target left the battle before the enchantment landed");
      return;
    }
    _target = target;
    _caster = Live(_casterID);
    if (target->Health() < 1) return;
    HeroVisual* hero = AsHero(target);
    if (hero && InStasis(hero)) {
      ShowText(hero->gameObject(), "STASIS");
      return;
    }
    const bool served = hero || (Receivers() == EnchantReceivers::HeroOrMinion && dynamic_cast<Minion*>(target));
    if (served) AddStatus(_targetID, _casterID);
  });
  CommandExecutionComplete();
}

// ---- by-id commands ----

EnchantByIdCommand::EnchantByIdCommand(int targetID, int casterID, int amount, int duration, CardLogic* card)
    : _targetID(targetID), _casterID(casterID), _amount(amount), _duration(duration), _cardID(CardIdOf(card)) {}

void EnchantByIdCommand::StartCommandExecution() {
  CatchAndLog([&] {
    HeroVisual* hero = AsHero(Live(_targetID));
    if (hero && hero->Health() >= 1) AddStatus();
  });
  CommandExecutionComplete();
}

// ---- appliers ----

std::function<void(engine::GameObject*, engine::GameObject*, const CardAsset*, int)> EnchantLinks::PlayCardFX;

void EnchantLinks::Reset() { PlayCardFX = nullptr; }

namespace {

// What both applier forms keep from their card slot.
class EnchantApplierBase : public AbilityEffects {
 public:
  void Load(const std::string& name, int amount1, int amount2, int amount3, ::CardLogic* card,
            ::AffectedTargets affectedTargets, ::ComboType comboEffect, bool selfCast) override {
    AbilityEffects::Load(name, amount1, amount2, amount3, card, affectedTargets, comboEffect, selfCast);
    _value1 = amount1;
    _value2 = amount2;
    _value3 = amount3;
    _card = card;
  }

 protected:
  int _value1 = 0, _value2 = 0, _value3 = 0;
  ::CardLogic* _card = nullptr;
};

enum class AppliesTo { Any, HeroesOnly };
enum class PassesValue3 { No, Yes };

// By reference: queues the command with the slot's character; heroes-only appliers skip a slot
// without a hero. These play no visual of their own.
template <class Cmd, AppliesTo To = AppliesTo::Any, PassesValue3 V3 = PassesValue3::No>
class EnchantApplier : public EnchantApplierBase {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    if (To == AppliesTo::HeroesOnly && !AsHero(target)) return;
    if constexpr (V3 == PassesValue3::Yes)
      std::make_shared<Cmd>(Caster, target, _value1, _value2, _value3, _card)->AddToQueue();
    else
      std::make_shared<Cmd>(Caster, target, _value1, _value2, _card)->AddToQueue();
  }
};

// By id: queues the command with the slot character's id and the caster's, then plays the card's
// visual when asked to and the caster is a hero.
template <class Cmd>
class EnchantByIdApplier : public EnchantApplierBase {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = slot ? slot->Character() : nullptr;
    if (!target) return;
    std::make_shared<Cmd>(IdOf(target), IdOf(Caster), _value1, _value2, _card)->AddToQueue();
    if (showDefaultFX && AsHero(Caster) && EnchantLinks::PlayCardFX)
      EnchantLinks::PlayCardFX(Caster->gameObject(), slot->gameObject(),
                               _card && _card->CardAsset ? _card->CardAsset.get() : nullptr, _value1);
  }
};

#define SHARDLANE_ENCHANT_APPLIER(ClassName, ...) \
  class ClassName : public __VA_ARGS__ {};

SHARDLANE_ENCHANT_APPLIER(ApplyEnchantAcrobaticManeuver, EnchantApplier<AcrobaticManeuverCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantAdrenalineRush, EnchantApplier<EnchantAdrenalineRushCommand, AppliesTo::HeroesOnly>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantApexPredator, EnchantApplier<ApexPredatorCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantAttunement, EnchantApplier<AttunementCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantBalestra, EnchantApplier<BalestraCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantBlackSeed, EnchantApplier<EnchantBlackSeedCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantBloodFrenzy, EnchantApplier<EnchantBloodFrenzyCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantCelerity, EnchantByIdApplier<ApplyEnchantCelerityCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantChampionsFavor,
                          EnchantApplier<ChampionsFavorCommand, AppliesTo::Any, PassesValue3::Yes>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantChrysalis,
                          EnchantApplier<EnchantChrysalisCommand, AppliesTo::Any, PassesValue3::Yes>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantConviction, EnchantApplier<EnchantConvictionCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantCripple, EnchantApplier<EnchantCrippleCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantCripplingPoison, EnchantByIdApplier<ApplyEnchantCripplingPoisonCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantCrittermorph, EnchantApplier<EnchantCrittermorphCommand, AppliesTo::HeroesOnly>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantCrusaderAura, EnchantApplier<EnchantCrusaderAuraCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantDeathsDoor, EnchantApplier<EnchantDeathsDoorCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantDeflectiveShield, EnchantApplier<DeflectiveShieldCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantDuel, EnchantApplier<EnchantDuelCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantEnchantedQuiver, EnchantApplier<EnchantEnchantedQuiverCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantEternalTorment, EnchantApplier<EnchantEternalTormentCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantExposedWeakness, EnchantApplier<ExposedWeaknessCommand, AppliesTo::HeroesOnly>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantFeedback, EnchantByIdApplier<ApplyEnchantFeedbackCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantFireEmbrace, EnchantApplier<FireEmbraceCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantFirestarter, EnchantApplier<EnchantFirestarterCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantForceOfNature, EnchantApplier<EnchantForceOfNatureCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantGermination,
                          EnchantApplier<EnchantGerminationCommand, AppliesTo::Any, PassesValue3::Yes>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantGroundingShield, EnchantApplier<EnchantGroundingShieldCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantGuardianStandard, EnchantByIdApplier<ApplyEnchantGuardianStanceCommand>)
SHARDLANE_ENCHANT_APPLIER(ApplyEnchantHemokinesis, EnchantApplier<EnchantHemokinesisCommand, AppliesTo::HeroesOnly>)

#undef SHARDLANE_ENCHANT_APPLIER

}  // namespace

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
