#pragma once
// The world map's node preview label is not in the game yet. Until it is, the run hands its calls
// to these answers, which nothing installs: the label shows nothing. This file goes when the label
// is built and the run calls it directly.

#include <string>

#include "foundation/boundary/boundary_answer.h"

class HeroAsset;
class UIGauntletNode;
enum class GauntletNodeType : int;
enum class Province : int;

struct NodePreviewPlaceholder {
  static inline BoundaryAnswer<void(const std::string& title, const std::string& body, const std::string& corruption)>
      UpdateLabel{"NodePreview.UpdateLabel"};
  static inline BoundaryAnswer<void(Province province)> UpdateProvince{"NodePreview.UpdateProvince"};
  static inline BoundaryAnswer<void(GauntletNodeType type, bool discovered, bool used, UIGauntletNode* node)>
      UpdateRewards{"NodePreview.UpdateRewards"};
  // The node's blocked state and its mutations, read from the node.
  static inline BoundaryAnswer<void(UIGauntletNode* node)> UpdateBlocked{"NodePreview.UpdateBlocked"};
  static inline BoundaryAnswer<void(UIGauntletNode* node)> UpdateCorrupted{"NodePreview.UpdateCorrupted"};
  static inline BoundaryAnswer<void(Province province)> UpdateBoss{"NodePreview.UpdateBoss"};
  // Clears the super-elite portrait (null) or shows one.
  static inline BoundaryAnswer<void(HeroAsset* hero)> UpdateSuperElite{"NodePreview.UpdateSuperElite"};
};
