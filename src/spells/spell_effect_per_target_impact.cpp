/*
 * Runs impacts that land target by target, with each class supplying its arrival template, options
 * and surrounding work to one shared Impact_Start. That method does the early work, then hands the
 * launch, the completion callback and After to LandPerTarget. The rain stands apart: it lands
 * through its own override on the first effect and makes its visual when the impact ends.
 */
#include "spells/spell_effect_per_target_impact.h"

#include "battle/card_logic.h"
#include "battle/hero_channeling.h"
#include "board/board_slot.h"
#include "board/fx_loop_controls.h"
#include "board/fx_shoot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "effects/framework/ability_effects.h"
#include "foundation/assets/card_asset.h"
#include "spells/spell_effect_registry.h"

std::string PerTargetImpactSpellEffect::Arrival() const { return ImpactTemplate(); }

void PerTargetImpactSpellEffect::Impact_Start() {
  bool handedOver = false;
  Guard("Impact_Start", [&] {
    if (ImpactSoundFirst() && Data()) PlayAudioAt(Data()->ImpactEvent, DestinationObject());
    Before();
    // Set before the launch, not after it: from here on the arrivals own the completion, and a
    // failure inside LandPerTarget must not lead to a second Impact_End below. Only a failure in
    // the sound or in Before leaves it false.
    handedOver = true;
    LandPerTarget(FromCasterTo(Arrival()), CompleteImpact(), Options(), [this] { After(); });
  });
  // The class's own work failed before any target was launched: no arrival will complete the
  // impact, so it completes now and the spell goes on.
  if (!handedOver) Impact_End();
}

std::string SpellEffect_BlazingTail::Arrival() const { return LingeringTemplate(); }

void SpellEffect_BlazingTail::Before() {
  ICharacter* target = DestinationCharacter();
  engine::GameObject* at = target ? target->gameObject() : nullptr;
  ExtraVisual(OtherTemplate(0), CasterObject(), at);
  ExtraVisual(ImpactTemplate(), CasterObject(), at);
}

void SpellEffect_Trample::Before() { ExtraVisual(ImpactTemplate(), DestinationObject(), DestinationObject()); }

void SpellEffect_Trample::After() { ExtraVisual(OtherTemplate(1), CasterObject(), CasterObject()); }

FamilySpellEffect::ArrivalOptions SpellEffect_ArmyOfTheDead::Options() const {
  ArrivalOptions o;
  // Without data the lead template keeps its default and the arrivals still run.
  if (Data()) o.leadTemplate = Data()->LingeringTemplate;
  return o;
}

void SpellEffect_GlacialSpike::After() {
  PlayerArea* opposing = OpposingSide();
  BoardSlot* summon = opposing ? opposing->GetSummonByLane(DestinationLane()) : nullptr;
  if (summon) {
    engine::GameObject* at = summon->Item();
    if (FXShoot* fx = ExtraVisual(OtherTemplate(0), at, at)) {
      // A caster on the top side throws it the other way up.
      engine::GameObject* caster = CasterObject();
      // A substring test, so a tag with "Top" anywhere in it counts.
      if (caster && caster->tag.find("Top") != std::string::npos)
        fx->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 180));
    }
  }
  // Slot 3 is tried whether or not a summon was found for the visual.
  LandSlots({S3Filled});
}

// ---- the rain ----

void SpellEffect_SoothingRain::CompleteOnce() {
  // Several slots may land and Impact_Start calls this again at its end; only the first call
  // completes the impact.
  if (_effectDone) return;
  _effectDone = true;
  Impact_End();
}

void SpellEffect_SoothingRain::Impact_Start() {
  ::CardLogic* card = Card();
  if (card && card->effect) {
    engine::Ref<SpellEffect_SoothingRain> self(this);
    // Replaces the effect's own visual with an immediate landing. A null slot lands nothing but
    // still completes the impact.
    card->effect->OverideFX = [self](BoardSlot* slot, AbilityEffects* effect) {
      if (slot) effect->Land(slot);
      if (auto* s = self.get()) s->CompleteOnce();
    };
  }
  Guard("Impact_Start", [this] {
    if (Card()) Card()->ActivateEffect1(Caster(), DestinationCharacter(), IsCrit);
  });
  // A first effect that reached nothing still lets the spell go on.
  CompleteOnce();
}

void SpellEffect_SoothingRain::OnImpact_End() {
  // Unlike _effectDone, this flag is not reset by BeginRun, so later runs of the same spell stop
  // here.
  if (_rainMade) return;
  _rainMade = true;
  FXShoot* rain = ExtraVisual(OtherTemplate(0), CasterObject(), DestinationObject());
  HeroVisual* hero = CasterHero();
  // The loop is handed over only while the caster hero has a channel and the visual carries loop
  // controls; otherwise the rain is left as launched.
  if (rain && hero && hero->Channeling())
    if (auto* loop = rain->gameObject()->GetComponent<FXLoopControls>()) hero->Channeling()->AddLoopingFX(loop);
}

void RegisterPerTargetImpactSpellEffects() {
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_SoothingRain);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_BlazingTail);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Trample);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ArmyOfTheDead);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_GrimFrenzy);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_BlessingOfVozivu);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_PrayerOfProtection);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_GlacialSpike);
}
