/*
 * Defines the static links, which start empty; calling an empty std::function throws, so test a
 * link before calling it.
 */
#include "battle/status_registry_links.h"

std::function<void(EffectID, int)> StatusRegistryLinks::RefreshEffectOnHero;
std::function<void(EffectID, int, int)> StatusRegistryLinks::RemoveEffectFromObject;
std::function<void(EffectID, int)> StatusRegistryLinks::RemoveNewestStatus;
std::function<void(int)> StatusRegistryLinks::RemoveInjuriesFromObject;
std::function<void(int)> StatusRegistryLinks::RemoveAllFromObject;
