/*
 * Asks for the card-picture icon as an injury begins, nothing more.
 */
#include "status/condition_status_effects.h"

void ConditionStatusEffect::Begin() { ApplyStatusIcon(StatusType::CardImage, false); }
