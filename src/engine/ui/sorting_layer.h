#pragma once
// Sorting layers: named bands that canvases (and sprites) draw in, bottom to top. Within a layer,
// the sorting order decides; ties go by hierarchy order.
//
// The bands, in drawing order, for a card battle:
//   "Default"         the board, backgrounds and everything not placed elsewhere
//   "Summons"         creatures on the board
//   "Portraits"       the heroes' portraits
//   "EnemyPortraits"  the opponent's portraits, above ours where the two meet
//   "Cards"           cards in hand, which rise over the board and the portraits
//   "Casting"         targeting arrows and spell visuals, over the cards they start from
//   "AboveEverything" whatever is brought to the front (a dragged card, status icons)
//   "UI"              menus and the tutorial's highlighted objects, on top of all the rest

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  static const std::vector<std::string>& layers();
  // Index of a layer (its place from the bottom); unknown names read as "Default" (0).
  static int GetLayerValueFromName(std::string_view name);
  static bool Exists(std::string_view name);
  static std::string NameOf(int value);

  // A single number that orders (layer, order) pairs: higher draws later. Orders are clamped to
  // the 16-bit range.
  static int Rank(int layerValue, int order);
  // Submission orders for RenderSystem::AddSubmitter. Screen-space canvases draw above every
  // world submitter; world-space canvases, sprites and other world visuals sorted with the same
  // (layer, order) pairs interleave correctly when they all use WorldRenderOrder.
  static int ScreenRenderOrder(int layerValue, int order);
  static int WorldRenderOrder(int layerValue, int order);
};

}  // namespace engine
