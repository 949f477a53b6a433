#pragma once
// The holder of the battleground scenery on the board: it keeps at most one battleground copy
// as its child and replaces it when a battle loads another province's battleground.

#include <memory>
#include <string>

#include "engine/core/kept_ref.h"
#include "engine/core/object.h"
#include "foundation/types/campaign_types.h"

class MapDatabase;
class Player;

class MapVisual : public engine::Component {
 public:
  engine::KeptRef<Player> Owner;
  // The battleground catalogue the holder picks from.
  std::shared_ptr<MapDatabase> mapData;

  // Destroys the current battleground copy, then places a copy of the province's battleground
  // (picked from mapData) at this object's position, as its child, unrotated, at scale 1, and
  // hands it to the run (BattleRunHooks::BattlegroundPlaced). A province without a battleground,
  // or a holder without a catalogue, logs a warning naming the province and leaves the board bare.
  void LoadMap(Player* owner, Province battlegroundMap);
  // Destroys the current battleground copy, if any.
  void DestroyMap();
  engine::GameObject* LoadedMap() const { return _map.get(); }

 private:
  engine::Ref<engine::GameObject> _map;
};
