#pragma once
// What the player sees of the campaign map between battles: a screen canvas drawn over the board
// while the run is on the map. The province's land is drawn with the art library's terrain (its
// own grass, sand or dry earth, with woods and hills away from the nodes) in a sea, and every
// node is a hex at its place (through the map camera): once revealed it shows its kind's icon
// (a battle's weapon, a town, a chest, a shrine, a portal, ...), its border its state (reachable,
// here, blocked, corrupted), its title and, for a reachable node, the step cost; roads join the
// squad's node to the nodes it can reach, and the revealed nodes to each other. A blocked node
// carries the blocked badge, and hovering or clicking it says which battle blocks it. The run's counters are the menu
// bar's, drawn above the view; while the world-map view is open it shows the start-province choice before the run has
// entered a province (each province opens its information window, whose travel button starts
// the run there), and a province's window after.
//
// A click on a tile is the node's click (the primary button); hovering a tile shows its text in
// the panel at the bottom. A marker over a tile shows where the squad stands, a quest to turn in
// or a world event there.

#include <cstdint>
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
    // The hex's plate (tinted by the state) and its outline (the state's colour).
    engine::Image* fill = nullptr;
    engine::Image* border = nullptr;
    // The kind's icon (hidden until revealed and once used) and the blocked badge.
    engine::Image* icon = nullptr;
    engine::Image* blockedBadge = nullptr;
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
    // What the tile's parts were last set from: the node's state, where the camera put it and
    // the language. A frame where none of it changed sets none of them again.
    struct Shown {
      engine::Vector2 at;
      float scale = 0;
      bool whole = false, revealed = false, used = false, reachable = false, current = false, corrupted = false,
           blocked = false, interactable = false;
      int border = 0, kind = 0, battle = 0, language = 0;
      bool chest = false, shrine = false;
      // The effect whose caption the tile writes (-1 for none).
      int caption = -1;
      bool operator==(const Shown&) const = default;
    };
    Shown shown;
    bool shownValid = false;
    // The title and step cost written on it, compared with the node's own.
    std::string titleShown, costShown;
    // Hidden last frame with its effects put away: it stays so while hidden, untouched.
    bool hidden = false;
  };
  const std::vector<Tile>& Tiles() const { return _tiles; }
  // Tiles whose parts were set again so far: a frame in which neither a node nor the camera
  // changed sets none.
  uint64_t TilesSet() const { return _tilesSet; }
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
  // The picture a revealed node shows for its kind: the registry's icon (by kind, battle kind,
  // chest and shrine), else the art map's "MapNodeIcon_<kind>"; empty for a kind with neither.
  static std::string IconOf(const UIGauntletNode& node);
  // The art map's terrain of a province's land (variant picks among its pictures), of the sea
  // near the coast and of the open sea: "MapTerrain_<province>_<n>", "MapTerrain_Coast_<n>",
  // "MapTerrain_Sea_<n>", and "MapScenery_<province>_<n>" for the woods and hills away from the
  // nodes. Empty where the art map has none.
  enum class Ground { Land, Scenery, Coast, Sea };
  static std::string TerrainOf(::Province province, Ground ground, uint32_t variant);
  // Why a blocked node cannot be entered: the battle beside it that must be won first.
  static std::string BlockedReason(const UIGauntletNode& node);
  // A piece of the ground under the nodes: a terrain hex at a map place of a province.
  struct GroundHex {
    engine::Image* image = nullptr;
    engine::Vector2 at;
    ::Province province = ::Province::None;
    Ground ground = Ground::Land;
  };
  const std::vector<GroundHex>& GroundHexes() const { return _groundHexes; }
  // A road between two neighbouring nodes, drawn while both are revealed; bright while it leads
  // from the squad's node to one it can reach.
  struct Road {
    engine::Ref<UIGauntletNode> a, b;
    engine::Image* image = nullptr;
    // Where its ends and width were last put, so a frame that moved nothing writes nothing.
    engine::Vector2 from, to;
    float width = -1;
    // Its province, and whether it was last shown.
    ::Province province = ::Province::None;
    bool on = false;
  };
  const std::vector<Road>& Roads() const { return _roads; }
  // The frames that looked at the roads again so far: only those where a tile, the province
  // shown or the scale changed.
  uint64_t RoadPasses() const { return _roadPasses; }
  // The ground's hex size in map units: columns 3/4 of it apart, rows a whole one.
  static constexpr float GROUND_HEX = 128;
  // A tile's click: a blocked node says why in the bottom panel (the move is refused, as a
  // blocked node's is), any other node takes the click as its own.
  void OnTileClicked(UIGauntletNode* node, int pointerId);
  // A window stands over the map (a popup, a tip, a character dialogue, the world-map view) or the
  // map takes no input: the nodes take no click.
  bool WindowOverMap() const;
  // Whether a tile's click pressed at that time is the map's: no window over the map now, and the
  // press came at least CLICK_GUARD_SECONDS after the last one went (a click meant for the window,
  // its double click's second half, goes no further).
  bool TakesPressAt(float pressedAt) const;
  static constexpr float CLICK_GUARD_SECONDS = 0.5f;
  // Where a place of the map stands now on a screen canvas (its anchored position from the
  // screen's middle, in reference units), as the tiles are laid out: through the map camera,
  // the map's middle that of the free area right of the hero panels, between the menu bar and
  // the bottom row of buttons (the camera keeps the province within that area).
  static constexpr engine::Vector2 MAP_MIDDLE{116, -34};
  // That area, in the same units (x right, y up): right of the hero panels, below the menu bar,
  // above the bottom row of buttons.
  static constexpr engine::Rect MAP_AREA{-408, -324, 1048, 580};
  static engine::Vector2 CanvasPointOf(const engine::Vector3& mapPosition);
  // The tile size in canvas units.
  static constexpr float TILE_W = 120, TILE_H = 100;

 protected:
  void LateUpdate() override;
  // Hidden (a battle, a page over the map), its refresh keeps it hidden and does nothing else;
  // shown, it follows the map every frame.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;

 private:
  void MakeTiles();
  // The terrain of every province under its nodes, and the roads between neighbouring nodes.
  void MakeGround();
  void MakeRoads();
  void RefreshGround(::Province shown, float scale);
  void RefreshRoads(::Province shown, UIGauntletNode* current, float scale);
  // A boss's page of the start choice: its name, province, portrait and story, a back button and
  // its province's start button (start).
  engine::GameObject* MakeBossPage(const char* bossName, ::Province province, void (UIGauntletWorldMap::*start)());
  void Refresh();
  engine::GameObject* _root = nullptr;
  // The ground under the tiles, with the glows: drawn just before the map's canvas.
  engine::GameObject* _ground = nullptr;
  engine::GameObject* _mapLayer = nullptr;
  // The terrain and the roads, on the ground's canvas under the glows.
  engine::GameObject* _terrainLayer = nullptr;
  engine::GameObject* _roadLayer = nullptr;
  std::vector<GroundHex> _groundHexes;
  std::vector<Road> _roads;
  // The camera and province the ground was last laid out for (it moves only when they change).
  engine::Vector2 _groundAt{1e9f, 1e9f};
  float _groundScale = -1;
  ::Province _groundProvince = ::Province::None;
  // The province and scale the roads were last looked at for, and how often they were.
  ::Province _roadsProvince = ::Province::None;
  float _roadsScale = -1;
  uint64_t _roadPasses = 0;
  // Whether a window stood over the map last frame, and when the last one went.
  bool _windowOver = false;
  float _windowGoneAt = -100;
  // The blocked node whose reason the bottom panel shows after a click, and until when.
  engine::Ref<UIGauntletNode> _blockedShown;
  float _blockedUntil = 0;
  // The effects' layers, under and over the tiles.
  engine::GameObject* _glowLayer = nullptr;
  engine::GameObject* _flashLayer = nullptr;
  std::vector<engine::Image*> _spreadOrbs;
  // The tile's glow and flash, about its place (the tile's anchored position).
  void RefreshEffects(Tile& tile, const engine::Vector2& at, float scale);
  void RefreshSpreads(float scale);
  engine::GameObject* _choice = nullptr;
  // The start choice's boss buttons: each names its province's boss.
  struct BossButton {
    engine::Text* label = nullptr;
    ::Province province = ::Province::None;
    std::string knownAs;
  };
  std::vector<BossButton> _bossButtons;
  // The provinces' windows (province_popup.h), shown while the world-map view is open.
  engine::GameObject* _pages = nullptr;
  engine::GameObject* _info = nullptr;
  engine::Text* _infoTitle = nullptr;
  engine::Text* _infoBody = nullptr;
  std::vector<Tile> _tiles;
  uint64_t _tilesSet = 0;
  size_t _madeFor = 0;
  // The map's nodes as last counted, and the scene's shape then: nodes come and go only with
  // objects made, destroyed or switched on, so an idle map counts them no more.
  size_t _nodeCount = 0;
  uint64_t _nodesCountedAt = ~uint64_t{0};
};
