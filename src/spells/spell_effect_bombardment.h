#pragma once
// The bombardment, cannon and grenade spells. The airstrike replaces the pipeline: a plane (the
// firing template) crosses the screen at the destination's height and drops one bomb (the
// travelling template) on each target of the first effect, the lanes' heroes and summons in
// turn; each bomb lands the first effect on its own slot only. The others keep the pipeline.
//
//   class                     hook            lands
//   SpellEffect_Airstrike     its own flight  1 per bomb, on the bomb's slot; never 2 or 3
//   SpellEffect_FlakCannon    OnFire_Start    1, 3 (the firing visual turned to the destination),
//                                             then extra 0 from the caster to the target
//   SpellEffect_FragGrenade,  OnTravel_End    1
//   SpellEffect_ShockGrenade
//   SpellEffect_Zap           OnTravel_End    1, 3

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "spells/spell_family.h"

class SpellEffect_Airstrike : public FamilySpellEffect {
 public:
  static constexpr float posX = 17.0f;
  static constexpr float negX = -17.0f;
  // Bombs per run (fewer when the first effect reaches fewer slots).
  static constexpr int BOMBS = 6;
  std::string _planeSound;

 protected:
  void Fire_Start() override;
  void End() override;
  void OnDestroy() override { DropMarkers(); }

 private:
  engine::Routine DropBombs(float flightTime, engine::Ref<engine::GameObject> plane);
  void DropMarkers();
  engine::Ref<engine::GameObject> _startPos;
  engine::Ref<engine::GameObject> _endPos;
  std::vector<engine::Ref<engine::GameObject>> _bombMarkers;
};

class SpellEffect_FlakCannon : public FamilySpellEffect {
 public:
  void OnFire_Start(FXShoot* fx) override;
};

SHARDLANE_LANDING_SPELL(SpellEffect_FragGrenade, Travel_End, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_ShockGrenade, Travel_End, S1)
SHARDLANE_LANDING_SPELL(SpellEffect_Zap, Travel_End, S1, S3Until)

void RegisterBombardmentSpellEffects();
