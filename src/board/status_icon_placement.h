#pragma once
// How a status effect puts its icons on its bearer, keeps them up to date and takes them away.
// The icons of a hero stand under its "StatusIconHolder" (and its control effects' numbers under
// "StatusIconHolder_Combo"): the holder its view refers to, else the object of that name among
// the hero's descendants (inactive ones too); a minion's under its summon view's
// StatusIconHolder. The status base calls these from ApplyStatusIcon, UpdateIcon, UpdateIconText,
// PopStatusIcon and End.

#include <cstddef>

class BaseStatusEffect;
class HeroVisual;
class ICharacter;
class StatusIcon;
enum class StatusType : int;
namespace engine {
class GameObject;
}

namespace status_icons {

constexpr const char* HERO_HOLDER_NAME = "StatusIconHolder";
constexpr const char* HERO_COMBO_HOLDER_NAME = "StatusIconHolder_Combo";
constexpr float ICON_SCALE = 1.6f;

// The bearer's icon holder: a hero's status-icon holder, a minion's summon-view holder; null for
// anything else or when the bearer has none.
engine::GameObject* HolderOf(ICharacter* bearer);

// The icon of the status, made from the template under its target's holder, filled and with
// its number set by the status's type; null (with the warning "Effect type: <kind> has no icon
// holder") when the target has no holder.
StatusIcon* Create(BaseStatusEffect& status, StatusType kind, bool hideNumber);

// Brings the status's icons (effect id and kind) to the new amount or duration.
void Update(BaseStatusEffect& status, int newAmount);

// Hides the number of every icon of that kind under the hero's control-effect holder.
void HideNumbers(ICharacter* bearer, StatusType kind);

// Plays the pop animation of every icon of that kind under the bearer's holder.
void Pop(ICharacter* bearer, StatusType kind);

// Takes away every icon under the object whose effect id is effectID. An icon the status effects
// made is kept hidden, as its template made it, for the next icon of that template (making one
// builds some thirty objects); others, and any past the pool's limit, are destroyed.
void RemoveAll(engine::GameObject* under, int effectID);

// The most icons kept for reuse in one world.
constexpr size_t POOL_LIMIT = 32;
// The kept icons a world's pool is filled with when its first icon is made: with that first icon,
// the most the shipped first battle has up at once.
constexpr size_t WARM_COUNT = 7;
// The kept icons a battle starts with (Prepare): the most the shipped first battle has up at once.
constexpr size_t PREPARED_COUNT = WARM_COUNT + 1;

// Fills the world's kept icons of the status-icon template up to PREPARED_COUNT before a battle's
// first frame, its fresh look noted, so that the battle's first status takes a kept icon like the
// ones after it: made with that status instead, the icon and those made ahead with it (some 250
// objects) would all fall in the frame of the card or hit that put the status on.
void Prepare();

}  // namespace status_icons
