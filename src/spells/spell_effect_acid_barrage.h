#pragma once
// The barrage cards. SpellEffect_AcidBarrage replaces the pipeline after its start step with nine
// bombs, three passes over the opposing side's hero slots (h3, h2, h1, each pass), 0.2 s apart;
// each bomb lands the first effect on its own slot only (the slot's placeholder when it is empty)
// and announces its hit, and the spell ends a second after the last bomb has left.
// SpellEffect_AcidBarrage_Alt keeps the pipeline and spreads one flight over the destination's
// row: at the travel's end it lands slots 1 and 2 on the destination and announces a hit on each
// slot of the row. Neither is ever critical.

#include <vector>

#include "engine/core/routine.h"
#include "spells/spell_family.h"

class SpellEffect_AcidBarrage : public FamilySpellEffect {
 public:
  static constexpr float BOMB_DELAY = 0.2f;
  static constexpr int PASSES = 3;

 protected:
  void Fire_Start() override;

 private:
  engine::Routine DropBombs(float time);
};

class SpellEffect_AcidBarrage_Alt : public FamilySpellEffect {
 public:
  void OnTravel_Start(FXShoot* fx) override;
  void OnTravel_End() override;

 private:
  std::vector<engine::Ref<BoardSlot>> _targets;
};

void RegisterAcidBarrageSpellEffects();
