#pragma once
// What the player sees of the campaign map between battles: a screen canvas drawn over the board
// while the run is on the map. Every node is a hex tile at its place (through the map camera):
// its colour tells its kind once revealed (battles red, elites purple, bosses crimson, shops gold,
// camps and shrines green, loot caches amber, encounters blue, hazards orange, empty and used
// grey) and its border its state (reachable, here, blocked, corrupted); it shows its title and,
// for a reachable node, the step cost. The run's counters are the menu bar's, drawn above the
// view; while the world-map view is open it shows the start-province choice before the run has
// entered a province (each province opens its information window, whose travel button starts
// the run there), and a province's window after.
//
// A click on a tile is the node's click (the primary button); hovering a tile shows its text in
// the panel at the bottom. A marker over a tile shows where the squad stands, a quest to turn in
// or a world event there.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/types/campaign_types.h"

class UIGauntletNode;
class UIGauntletWorldEventIcon;
class UIGauntletWorldMap;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UIGauntletMapView : public engine::Component {
 public:
  static UIGauntletMapView* Build(engine::Transform* parent, UIGauntletWorldMap* world);

  engine::Ref<UIGauntletWorldMap> World;
  // The view shows (the run is on the map and no battle runs).
  bool Showing() const;
  // The tile of a node, for the tests: its title and step-cost texts.
  struct Tile {
    engine::Ref<UIGauntletNode> node;
    engine::GameObject* root = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* border = nullptr;
    engine::Text* title = nullptr;
    engine::Text* cost = nullptr;
    engine::Text* mark = nullptr;
    engine::Button* button = nullptr;
    // The node's marker: here, a quest to turn in, or a world event (hidden for none).
    UIGauntletWorldEventIcon* marker = nullptr;
    // The node's effects: the glow of a lasting one under the tile (a hazard, corruption, a rift,
    // a shard or a boss), and the flash of a brief one over it (an explosion, a hit, a cleanse).
    engine::Image* glow = nullptr;
    engine::Image* flash = nullptr;
  };
  const std::vector<Tile>& Tiles() const { return _tiles; }
  // The flying corruptions drawn now (one per node whose corruption is on its way).
  const std::vector<engine::Image*>& SpreadOrbs() const { return _spreadOrbs; }
  // How an effect of the node shows on its tile: its colour, whether it is a brief flash (else a
  // lasting glow), and for a hazard the key of the name written on the tile. Kinds that another
  // part of the tile already shows (reachable, here, quest, hover) have no look.
  struct FXLook {
    bool shown = false;
    engine::Color color{};
    bool flash = false;
    const char* caption = nullptr;
  };
  static FXLook LookOf(int nodeTypeFX);
  // A flash swells and fades over this long after its effect is made.
  static constexpr float FLASH_SECONDS = 1.0f;
  // What the view shows, hidden with it while a battle runs: screens of the map itself (the
  // welcome banner) go here, over the nodes.
  engine::Transform* Content() const;
  // The view's tiles draw at 150, the ground with the glows just under them at 149; its windows
  // (the start choice, the welcome panels, the province windows, the node preview) at 160, so
  // that the run's modifier bar (155) shows over the tiles and under every window, whose corner
  // it would otherwise cross at the top left.
  static constexpr int SORTING_ORDER = 150, GROUND_SORTING_ORDER = 149, WINDOW_SORTING_ORDER = 160;
  // Lifts a window of the view (an object under Content) over the modifier bar.
  static void RaiseWindow(engine::GameObject* window);
  // The node whose text the bottom panel shows (hovered), or null.
  void ShowInfo(UIGauntletNode* node);
  // Colour of a revealed node of that kind.
  static engine::Color KindColor(int nodeType);
  // Where a place of the map stands now on a screen canvas (its anchored position from the
  // screen's middle, in reference units), as the tiles are laid out: through the map camera,
  // the map's middle below the menu bar.
  static constexpr engine::Vector2 MAP_MIDDLE{0, -30};
  static engine::Vector2 CanvasPointOf(const engine::Vector3& mapPosition);
  // The tile size in canvas units.
  static constexpr float TILE_W = 120, TILE_H = 90;

 protected:
  void LateUpdate() override;
  // Hidden (a battle, a page over the map), its refresh keeps it hidden and does nothing else;
  // shown, it follows the map every frame.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;

 private:
  void MakeTiles();
  // A boss's page of the start choice: its name, province, portrait and story, a back button and
  // its province's start button (start).
  engine::GameObject* MakeBossPage(const char* bossName, ::Province province, void (UIGauntletWorldMap::*start)());
  void Refresh();
  engine::GameObject* _root = nullptr;
  // The ground under the tiles, with the glows: drawn just before the map's canvas.
  engine::GameObject* _ground = nullptr;
  engine::GameObject* _mapLayer = nullptr;
  // The effects' layers, under and over the tiles.
  engine::GameObject* _glowLayer = nullptr;
  engine::GameObject* _flashLayer = nullptr;
  std::vector<engine::Image*> _spreadOrbs;
  void RefreshEffects(Tile& tile, float scale);
  void RefreshSpreads(float scale);
  engine::GameObject* _choice = nullptr;
  // The provinces' windows (province_popup.h), shown while the world-map view is open.
  engine::GameObject* _pages = nullptr;
  engine::GameObject* _info = nullptr;
  engine::Text* _infoTitle = nullptr;
  engine::Text* _infoBody = nullptr;
  std::vector<Tile> _tiles;
  size_t _madeFor = 0;
};
