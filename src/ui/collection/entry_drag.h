#pragma once
// The drag every list tile shares (heroes, monsters, minions, runes, artifacts, emotes): a tile
// that may be dragged lifts out of its list (four levels up, so that it is drawn above the list),
// leaves a square placeholder "temp <asset name>" at its place so that the list keeps its layout,
// follows the pointer and goes back to its place when the drag ends. What the drop does is the
// tile's own.
//
// Also here: where a dropped tile landed (the first object under the pointer with one of the
// tags), and the item-details panel a tile opens in the front end.

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
class HeroAsset;
class RuneAsset;
namespace engine {
class Image;
class PointerEventData;
class Transform;
}  // namespace engine

struct EntryDrag {
  bool dragging = false;
  engine::Ref<engine::GameObject> oldParent;
  int childIndex = 0;
  engine::Vector2 place{};
  engine::Ref<engine::GameObject> tempGO;

  // Lifts the tile levelsUp levels above itself (its parent is one) and leaves the placeholder; a
  // scale above 0 is set on the tile while dragged.
  void Begin(engine::GameObject* tile, const std::string& assetName, float scale, int levelsUp = 4);
  // Moves the tile by the pointer's movement since the last event.
  static void Move(engine::GameObject* tile, const engine::PointerEventData& e);
  // Drops the placeholder and puts the tile back at its place; it takes the pointer again.
  void End(engine::GameObject* tile);
};

// A tile's picture or icon: a box of that colour that takes no clicks and keeps its picture's
// proportions.
engine::Image* EntryPicture(engine::Transform* parent, const char* name, engine::Vector2 at, float size,
                            const engine::Color& color);

// The first object under the pointer tagged with one of the tags, or none.
engine::GameObject* DropTargetTagged(const engine::PointerEventData& e, std::initializer_list<const char*> tags);

// The shell's item-details panel showing the record (nothing outside the front end).
namespace entry_details {
void ShowArtifact(const std::shared_ptr<ArtifactAsset>& artifact);
void ShowCard(const std::shared_ptr<CardAsset>& card);
void ShowHero(const std::shared_ptr<HeroAsset>& hero);
void ShowMonster(const std::shared_ptr<HeroAsset>& monster);
void ShowRune(const std::shared_ptr<RuneAsset>& rune);
}  // namespace entry_details
