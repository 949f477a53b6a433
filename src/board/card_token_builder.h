#pragma once
// Builders of the card views' object trees, standing in for authored templates: the card token
// the hands pool, and a hero's hand with its slot container, range marks and play preview spot.
//
// The token carries its OneCardManager with every part the view fills (name and cost labels, art,
// frame, glows, badges, orbs, effect icons), its place in the hand (WhereIsTheCardOrSummon), its
// two faces (BetterCardRotation), its hover preview, its cast controller (CastDelay) with the
// cast's targeting arrow, the drag handler's tip, a box collider for picking, and the rarity glow.

#include <string>

class HandVisual;
class HeroVisual;
class PlayerArea;
enum class AreaPosition : int;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A fresh card token (hidden parts shown as a card of no asset), under parent when given.
engine::GameObject* BuildCardToken(engine::Transform* parent = nullptr);
// Registers BuildCardToken as the engine template CARD_TOKEN_TEMPLATE (once per application).
void RegisterCardTokenTemplate();
// A card token made from the template (registered on first use), under parent.
engine::GameObject* MakeCardToken(engine::Transform* parent);

// A hero's hand under parent: the slot container with `slotCount` slots, the six range marks and
// the play preview spot. The hand is linked both ways with the hero (connectedHero, handVis).
HandVisual* BuildHandVisual(engine::Transform* parent, HeroVisual* hero, AreaPosition side, const std::string& name,
                            int slotCount = 6);
// The three hands of a board area, one per hero (lane 1 first; a null hero gets a hand with no
// hero), placed beside the area on the side away from the opponent and set as the area's
// handVisual1..3.
void BuildHandRows(PlayerArea* area, HeroVisual* hero1, HeroVisual* hero2, HeroVisual* hero3);
