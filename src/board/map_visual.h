#pragma once
// The holder of the battleground scenery on the board: it keeps at most one battleground copy
// as its child and replaces it when a battle loads another province's battleground.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "foundation/types/campaign_types.h"

class MapDatabase;
class Player;

// What the scenery holder asks of the battleground catalogue and the run, installed by those when
// they start. Unset, the holder's own catalogue picks (without one no province has a
// battleground), and a placed battleground is announced to nobody.
struct MapVisualLinks {
  // The template name of a battleground for the province; "" when there is none.
  static std::function<std::string(Province)> GetMap;
  // A battleground copy has just been placed (the run takes it as the current battle's
  // battleground and switches its shard on in a shard battle).
  static std::function<void(engine::GameObject* map)> MapPlaced;

  static void Reset();
};

class MapVisual : public engine::Component {
 public:
  Player* Owner = nullptr;
  // The battleground catalogue the holder picks from.
  std::shared_ptr<MapDatabase> mapData;

  // Destroys the current battleground copy, then places a copy of the province's battleground
  // at this object's position, as its child, unrotated, at scale 1. A province without a
  // battleground logs a warning naming it and leaves the board bare.
  void LoadMap(Player* owner, Province battlegroundMap);
  // Destroys the current battleground copy, if any.
  void DestroyMap();
  engine::GameObject* LoadedMap() const { return _map.get(); }

 private:
  engine::Ref<engine::GameObject> _map;
};
