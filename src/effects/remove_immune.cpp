#include "effects/remove_immune.h"

std::function<void(engine::GameObject*, engine::GameObject*, const CardAsset*)>
    RemoveImmuneLinks::PlayCardFX;

void RemoveImmuneLinks::Reset() { PlayCardFX = nullptr; }

void RemoveImmune::Load(const std::string& name, int amount1, int amount2, int amount3,
                        CardLogic* card, AffectedTargets affectedTargets, ComboType comboEffect,
                        bool selfCast) {
  AbilityEffects::Load(name, amount1, amount2, amount3, card, affectedTargets, comboEffect, selfCast);
  _card = card;
}

void RemoveImmune::Execute(BoardSlot*, bool) {}

void RegisterRemoveImmuneEffects() { AbilityEffectsRegistry::Register<RemoveImmune>("RemoveImmune"); }
