/*
 * Turns each shot of a series into one queued damage command. A repeat spell trades the card's
 * spell asset for the shot asset when it starts, and its impact hook then builds the command from
 * the card's Attack. One kind of shot sends that Attack with its own crit roll, the other sends an
 * amount already worked out by the caster's damage formula.
 */
#include "spells/spell_effect_turrets.h"

#include <stdexcept>

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "engine/core/resources.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"
#include "spells/spell_effect_registry.h"

std::shared_ptr<SpellEffectAsset> RepeatShotSpellEffect::ShotAsset(const SpellEffectAsset* cardAsset,
                                                                   const std::string& cardName) {
  if (!cardAsset || cardAsset->Objects.empty()) {
    GameLog::Error("The spell asset of " + cardName + " has no shot asset (its Objects list is empty)");
    return nullptr;
  }
  std::shared_ptr<SpellEffectAsset> shot = ShotAssetOf(cardAsset);
  // A path that does not exist ends up here too, since ShotAssetOf gives null for it just as for
  // an asset of another type.
  if (!shot)
    GameLog::Error("The shot asset " + cardAsset->Objects.front() + " of " + cardName + " is not a spell asset");
  return shot;
}

std::shared_ptr<SpellEffectAsset> RepeatShotSpellEffect::ShotAssetOf(const SpellEffectAsset* cardAsset) {
  if (!cardAsset || cardAsset->Objects.empty()) return nullptr;
  const std::string& path = cardAsset->Objects.front();
  return engine::Resources::Exists(path) ? engine::Resources::Load<SpellEffectAsset>(path) : nullptr;
}

void RepeatShotSpellEffect::Start() {
  const ::CardLogic* card = Card();
  // Without a shot asset the shot plays with the card's own asset and still fires.
  if (auto shot = ShotAsset(Data(), card && card->CardAsset ? card->CardAsset->name : std::string()))
    SetData(std::move(shot));
  // Runs after the swap, so the base start already finds the shot asset in Data().
  FamilySpellEffect::Start();
}

void SpellEffect_MechCannon::Shoot(bool ofTheCardsSchool) {
  ::CardLogic* card = Card();
  ICharacter* target = DestinationCharacter();
  // Checked before the roll, so a shot without a target is dropped quietly, even for a caster
  // RollCrit would throw on.
  if (!card || !card->CardAsset || !target) return;
  const bool crit = RollCrit();
  const ComboType school = ofTheCardsSchool ? card->CardAsset->comboType : ComboType::None;
  // The damage is only queued here, with target and caster named by id. The amount is the card's
  // plain Attack, and the crit travels as a flag.
  std::make_shared<DealDamageCommand>(DamageSource::Direct, school, IdOf(target), IdOf(Caster()),
                                      card->CardAsset->Attack, crit, card, true, false, false)
      ->AddToQueue();
}

void SpellEffect_TriggerHappy::OnImpact_Start(FXShoot*) {
  ::CardLogic* card = Card();
  ICharacter* target = DestinationCharacter();
  HeroVisual* hero = CasterHero();
  if (!card || !card->CardAsset || !target) return;
  if (!hero || !hero->Effects()) throw std::logic_error("the caster is not a battle hero, so it has no damage formula");
  // The cast's crit goes into the formula here, which is why the command below is told there is
  // none.
  const int amount = hero->Effects()->CalcDamage(DamageSource::Direct, ComboType::None, card->CardAsset->Attack, target,
                                                 IsCrit, card, false, true, false);
  std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, IdOf(target), IdOf(Caster()), amount,
                                      false, card, true, false, false)
      ->AddToQueue();
}

// RepeatShotSpellEffect is left out: it only swaps the asset and has no impact of its own.
void RegisterTurretSpellEffects() {
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_MechCannonStart);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_MechCannon);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_TriggerHappyStart);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_TriggerHappy);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_StarcallStart);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Starcall);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_AutoTurret);
}
