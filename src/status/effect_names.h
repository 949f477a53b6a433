#pragma once
// The member names of the status-effect kinds and types; a number no member has gives its digits.

#include <string>

#include "status/effect_id.h"
#include "status/effect_type_id.h"

std::string EffectIDName(EffectID id);
std::string EffectTypeIDName(EffectTypeID type);
