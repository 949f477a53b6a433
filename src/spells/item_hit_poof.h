#pragma once
// The puff where a consumable lands on its target: a short burst of pale sparks, registered under
// the visual-effect registry's item-hit name ("Particle FX/Ability FX/PS_VFX_ItemHitPoof"), so the
// registry's FXItemHitPoof finds it too.

#include <string>

// The template's name, registered on the first call.
const std::string& ItemHitPoofTemplate();
