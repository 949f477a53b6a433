#pragma once
// Where a card (or hero portrait, or summon) is now, as a visual state and a hand slot, and the
// drawing order that goes with it. Changing the state also switches the object's hover preview
// on or off: a card in the local hand can be previewed, an enemy hand card and a card in
// transition cannot.

#include <vector>

#include "board/player_area.h"  // AreaPosition
#include "engine/core/object.h"

class HoverPreview;
namespace engine {
class Canvas;
class SpriteRenderer;
}  // namespace engine

// Bottom is the local player's side, Top the enemy's.
enum class VisualStates : int {
  Transition = 0,
  BottomHand = 1,
  TopHand = 2,
  BottomBoard = 3,
  TopBoard = 4,
  Dragging = 5,
  BottomHero = 6,
  TopHero = 7,
  Casting = 8,
  Waiting = 9
};

class WhereIsTheCardOrSummon : public engine::Component {
 public:
  static constexpr const char* LAYER_ABOVE_EVERYTHING = "AboveEverything";
  static constexpr const char* LAYER_ENEMY_PORTRAITS = "EnemyPortraits";
  static constexpr const char* LAYER_CARDS = "Cards";
  static constexpr const char* LAYER_PORTRAITS = "Portraits";
  static constexpr const char* LAYER_SUMMONS = "Summons";
  static constexpr const char* LAYER_CASTING = "Casting";

  // The preview on the same object, else the first among its children.
  HoverPreview* hover = nullptr;
  // The object's canvas, among its children.
  engine::Canvas* canvas = nullptr;
  // Every sprite renderer among its children.
  std::vector<engine::SpriteRenderer*> sr;
  int TopSortingOrder = 500;

  VisualStates VisualState() const { return state; }
  void SetVisualState(VisualStates value);
  int Slot() const { return slot; }
  void SetSlot(int value) { slot = value; }

  void BringToFront();
  void BringToFrontOfLayer();
  void SetEnemyHeroPortraits();
  void SetHandSortingOrder();
  static int HandSortingOrder(int placeInHand);
  void SetHeroSortingOrder();
  void SetBoardSortingOrder();
  void SetCastingSortingOrder();

  // Finds hover, canvas and sr now (the object's creation does it once); for objects whose parts
  // were added after it woke.
  void FindParts();
  // Sets hover, canvas and sr to what FindParts would find, from a builder that made them: the
  // object's waking then does not search its parts for them.
  void GiveParts(HoverPreview* hoverPart, engine::Canvas* canvasPart, std::vector<engine::SpriteRenderer*> renderers);

 protected:
  void Awake() override;

 private:
  void SetLayer(const char* layer);
  int slot = -1;
  bool partsGiven_ = false;
  VisualStates state = VisualStates::Transition;
};
