/*
 * Draws the campaign map as a canvas of node tiles and turns pointer input on them into calls on
 * the nodes and the world map. Build makes the canvas, the info panel, the start choice and the
 * province windows once, then MakeTiles adds a tile per node. From then on Refresh reads the
 * world, the nodes and the camera at each LateUpdate and writes what it finds onto the tiles, so
 * the map's state stays with the nodes. Input goes the other way, through listeners that hold a
 * Ref and test it before each call.
 */
#include "campaign/map/map_view.h"

#include <algorithm>
#include <iterator>

#include "battle/game_manager.h"
#include "campaign/map/corruption_overlay.h"
#include "campaign/map/map_camera_controller.h"
#include "campaign/map/map_node.h"
#include "campaign/map/popup_queue.h"
#include "campaign/map/province.h"
#include "campaign/map/province_popup.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/world_event_icon.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::MakeScreenCanvas;
using screen::Place;
using screen::TextButton;

namespace {

using T = GauntletNodeType;

// A node tile answers the pointer: a click moves there, hovering shows its text below, and a
// touch held on it shows the node's preview panel. The click goes to the node with the pointer
// that pressed, so a touch released after a hold does not also move.
class NodeTileInput : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler {
 public:
  Ref<UIGauntletNode> node;
  Ref<UIGauntletMapView> view;
  int pressedBy = -1;
  void OnPointerDown(PointerEventData& e) override {
    // Kept after the release, because the button's click listener reads it to tell the node which
    // pointer clicked.
    pressedBy = e.pointerId;
    if (node) node->OnPressHold(e.pointerId, e.position);
  }
  void OnPointerUp(PointerEventData& e) override {
    if (node) node->OnReleaseHold(e.pointerId);
  }
  void OnPointerEnter(PointerEventData&) override {
    if (view && node) view->ShowInfo(node.get());
  }
  void OnPointerExit(PointerEventData&) override {
    if (view) view->ShowInfo(nullptr);
  }
};

// States without a case of their own fall to the dark grey of the default.
Color BorderColor(NodeBorder b) {
  switch (b) {
    case NodeBorder::Preview: return Color(0.95f, 0.93f, 0.75f, 1);
    case NodeBorder::Here: return Color(0.35f, 0.75f, 1.0f, 1);
    case NodeBorder::Blocked: return Color(0.55f, 0.18f, 0.16f, 1);
    case NodeBorder::Corrupted: return Color(0.62f, 0.12f, 0.62f, 1);
    case NodeBorder::Cracked: return Color(0.85f, 0.1f, 0.3f, 1);
    case NodeBorder::Boss: return Color(0.9f, 0.2f, 0.15f, 1);
    case NodeBorder::Highlight: return Color(1, 1, 1, 1);
    case NodeBorder::Used: return Color(0.3f, 0.3f, 0.32f, 1);
    case NodeBorder::Discovered: return Color(0.5f, 0.52f, 0.5f, 1);
    default: return Color(0.22f, 0.25f, 0.24f, 1);
  }
}

// A world event's quest: of the world-event family or begun as one (a boss quest carries on as
// a kill quest), or a hero battle.
bool IsWorldEventQuest(const QuestAsset& q) {
  // Both types are tested because a quest's type can change as it goes on: a boss quest that is
  // now a kill quest matches through its original type.
  for (const QuestType t : {q.Type(), q.OriginalType()})
    if (quest_family::WorldEventFamily(t) || t == QuestType::HeroBattle) return true;
  return false;
}

// The node's marker as its state asks: the squad's node, else (once revealed) a quest to turn in
// there, else a world event's quest there; none otherwise. Set up again only when it changes.
void SetMarker(UIGauntletWorldEventIcon* marker, UIGauntletNode* n, bool here, bool revealed) {
  if (!marker) return;
  const std::shared_ptr<QuestAsset>& quest = n->Quest();
  MapIconType type = MapIconType::Here;
  // The order is the priority: the squad's own node shows the here icon even when it holds a
  // quest, and that case alone doesn't ask for the node to be revealed.
  if (here) type = MapIconType::Here;
  else if (revealed && quest && n->QuestQuestion()) type = MapIconType::QuestTurnIn;
  else if (revealed && quest && IsWorldEventQuest(*quest)) type = MapIconType::WorldEvent;
  else {
    if (marker->gameObject()->activeSelf()) marker->gameObject()->SetActive(false);
    return;
  }
  // Refresh calls this for every shown tile, so an unchanged marker has to be cheap. The quest is
  // compared as well as the type, since another quest of the same type needs a new icon; the here
  // icon depends on no quest.
  const bool same = marker->gameObject()->activeSelf() && marker->IconType == type &&
                    (type == MapIconType::Here || marker->Quest == quest);
  if (same) return;
  if (type == MapIconType::Here) marker->SetHereIcon();
  else if (type == MapIconType::QuestTurnIn) marker->SetQuestIcon(quest);
  else marker->SetEventIcon(quest);
  marker->gameObject()->SetActive(true);
}

}  // namespace

Color UIGauntletMapView::KindColor(int kind) {
  const T t = static_cast<T>(kind);
  // Hazards are asked for first, so a hazard kind is orange whatever the switch would give it.
  if (UIGauntletNode::IsHazard(t)) return Color(0.75f, 0.42f, 0.12f, 1);
  switch (t) {
    case T::Monster: case T::HeroBattle: case T::CustomMonster: return Color(0.55f, 0.16f, 0.14f, 1);
    case T::MonsterElite: case T::CustomEliteMonster: return Color(0.42f, 0.16f, 0.5f, 1);
    case T::WorldEvent_MonsterBoss: case T::Vekor: return Color(0.7f, 0.05f, 0.12f, 1);
    case T::MonsterSuperElite: case T::WorldEvent_SuperElite: case T::ShardEvent: return Color(0.75f, 0.2f, 0.6f, 1);
    case T::Capital: case T::Forge: case T::Trainer: case T::Alchemist: case T::Outpost: case T::Village: case T::Town:
    case T::Mentor: case T::Trader: case T::Quartermaster:
      return Color(0.62f, 0.5f, 0.14f, 1);
    case T::Camp: case T::Shrine: return Color(0.16f, 0.45f, 0.22f, 1);
    case T::LootCache: case T::Pick3: case T::FreeCards: return Color(0.7f, 0.55f, 0.1f, 1);
    case T::Event: case T::Event_HeroQuest: case T::Explore: case T::Quest: case T::Landmark: return Color(0.16f, 0.32f, 0.6f, 1);
    case T::Oracle: case T::Portal: case T::Waypoint: case T::Harbor: return Color(0.2f, 0.48f, 0.55f, 1);
    case T::Rift: return Color(0.5f, 0.05f, 0.25f, 1);
    default: return Color(0.28f, 0.29f, 0.3f, 1);
  }
}

// Children are made from back to front: ground, corruption tint, tiles, info panel, start choice,
// province windows. Moving a block changes what covers what. The world must already be able to
// give its provinces and nodes, as both are read here.
UIGauntletMapView* UIGauntletMapView::Build(Transform* parent, UIGauntletWorldMap* world) {
  GameObject* root = GameObject::Create("MapView", parent);
  MakeScreenCanvas(root, 150);
  UIGauntletMapView* view = root->AddComponent<UIGauntletMapView>();
  // Needed before MakeTiles at the end, which returns at once without a world.
  view->World = world;
  view->_root = GameObject::Create("Content", root->transform());
  Place(view->_root, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  // Far larger than the 1280 by 720 content, so the ground still fills a screen of another shape.
  // It takes no pointer hits.
  Box(view->_root->transform(), "Ground", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0.09f, 0.13f, 0.12f, 1))->raycastTarget = false;
  // The corruption tint darkens the ground, under the nodes, so every tile stays readable.
  UIGauntletCorruptionOverlay::Build(root, view->_root->transform());
  view->_mapLayer = GameObject::Create("Nodes", view->_root->transform());
  // The map's middle is that of the screen below the menu bar.
  Place(view->_mapLayer, {0.5f, 0.5f}, MAP_MIDDLE, {0, 0});

  Image* info = Box(view->_root->transform(), "NodeInfo", {0.5f, 0}, {0, 40}, {720, 64}, Color(0.04f, 0.05f, 0.07f, 0.9f));
  // The panel lies over the tiles; if it caught the pointer, showing it could end the hover that
  // opened it.
  info->raycastTarget = false;
  view->_info = info->gameObject();
  view->_infoTitle = Label(info->transform(), "Title", 20, {0, 14}, {700, 28}, TextAnchor::MiddleCenter);
  view->_infoBody = Label(info->transform(), "Body", 16, {0, -14}, {700, 28}, TextAnchor::MiddleCenter);
  view->_info->SetActive(false);

  // The start-province choice.
  Image* choice = Box(view->_root->transform(), "ProvinceChoice", {0.5f, 0.5f}, {0, 0}, {620, 300}, Color(0.06f, 0.07f, 0.1f, 0.96f));
  view->_choice = choice->gameObject();
  Text* ask = Label(choice->transform(), "Title", 28, {0, 100}, {580, 48}, TextAnchor::MiddleCenter);
  ask->font = text::kSerifFont;
  ask->SetText(Localizer::Get("Map_ChooseProvince"));
  Ref<UIGauntletWorldMap> w = world;
  // Each province of the choice opens its window with the travel button, which starts the run
  // there. The windows are made for the three provinces whether their maps loaded or not: the
  // map button opens one on any island (the tutorial's shows Vaviru's).
  struct Row {
    ::Province id;
    // Null when the province's map isn't loaded; such a row still gets its window but no button in
    // the choice.
    UIGauntletProvince* p;
    // The two handlers and the page field are pointers to members, so one loop can wire every
    // province to its own.
    void (UIGauntletWorldMap::*open)(bool);
    void (UIGauntletWorldMap::*start)();
    Ref<UIGauntletProvincePopup> UIGauntletWorldMap::*page;
  };
  const Row rows[] = {
      {::Province::Vaviru, world->Vaviru(), &UIGauntletWorldMap::OnClick_MapVaviru, &UIGauntletWorldMap::OnVaviruStart_Clicked,
       &UIGauntletWorldMap::_popupVaviru},
      {::Province::Scorched_Lands, world->Scorched(), &UIGauntletWorldMap::OnClick_MapScorched,
       &UIGauntletWorldMap::OnScorchedStart_Clicked, &UIGauntletWorldMap::_popupScorched},
      {::Province::Uzir, world->Uzir(), &UIGauntletWorldMap::OnClick_MapUzir, &UIGauntletWorldMap::OnUzirStart_Clicked,
       &UIGauntletWorldMap::_popupUzir},
  };
  view->_pages = GameObject::Create("ProvincePages", view->_root->transform());
  Place(view->_pages, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  const float spacing = 200;
  const auto choices = std::count_if(std::begin(rows), std::end(rows), [](const Row& r) { return r.p != nullptr; });
  // Centres the row of buttons on the loaded provinces: three start at x = -200 and stand at -200,
  // 0 and 200; two stand at -100 and 100.
  float x = -spacing * (static_cast<float>(choices) - 1) / 2;
  for (const Row& r : rows) {
    // Copied out of the row because the listener keeps it by value: the rows are locals of Build
    // and are gone by the time of a click.
    auto start = r.start;
    UIGauntletProvincePopup* page = UIGauntletProvincePopup::Build(view->_pages->transform(), r.id);
    // Hands the window to the world through the field the row names, so the world's own handlers
    // can reach it.
    world->*r.page = page;
    page->_travelBtn->onClick.AddListener([w, start] {
      if (w) ((*w.get()).*start)();
    });
    page->_closeWorldMapButton->onClick.AddListener([w] {
      if (w) w->OnClick_Cancel();
    });
    page->_backBtn->onClick.AddListener([w] {
      if (w) w->OnClick_PageBack();
    });
    // Skipped only after the window is wired, and before x moves on, so a province that isn't
    // loaded leaves no gap between the buttons.
    if (!r.p) continue;
    Button* b = TextButton(choice->transform(), "Province", {0.5f, 0.5f}, {x, -20}, {180, 64}, EnumExtensions::Localize(r.id), 22);
    auto open = r.open;
    b->onClick.AddListener([w, open] {
      if (w) ((*w.get()).*open)(true);
    });
    x += spacing;
  }
  view->_choice->SetActive(false);
  view->MakeTiles();
  return view;
}

engine::Transform* UIGauntletMapView::Content() const { return _root ? _root->transform() : nullptr; }

// Appends to _tiles without clearing it, so a caller that rebuilds must destroy and clear the old
// ones first, as Refresh does.
void UIGauntletMapView::MakeTiles() {
  if (!World) return;
  const std::vector<UIGauntletNode*> nodes = World->AllNodes();
  // Refresh compares this count with the world's to learn that nodes were added or removed.
  _madeFor = nodes.size();
  for (UIGauntletNode* n : nodes) {
    Tile tile;
    tile.node = n;
    // The border box is the tile's root and the fill lies centred on it, 8 units smaller each way:
    // 112 by 82 on 120 by 90, which leaves a rim of 4 units in the border's colour.
    tile.border = Box(_mapLayer->transform(), "Tile", {0.5f, 0.5f}, {0, 0}, {TILE_W, TILE_H}, Color(0, 0, 0, 1));
    tile.root = tile.border->gameObject();
    tile.root->name = n->Key;
    tile.fill = Box(tile.root->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {TILE_W - 8, TILE_H - 8}, Color(0, 0, 0, 1));
    // Leaves the pointer to the border box, the object that carries the button and the input
    // component.
    tile.fill->raycastTarget = false;
    tile.title = Label(tile.root->transform(), "Title", 15, {0, 4}, {TILE_W - 12, 44}, TextAnchor::MiddleCenter);
    tile.cost = Label(tile.root->transform(), "StepCost", 17, {0, -30}, {TILE_W - 12, 24}, TextAnchor::MiddleCenter);
    tile.mark = Label(tile.root->transform(), "Mark", 14, {0, 34}, {TILE_W - 10, 20}, TextAnchor::MiddleCenter);
    tile.button = tile.root->AddComponent<Button>();
    auto* input = tile.root->AddComponent<NodeTileInput>();
    input->node = n;
    input->view = this;
    Ref<UIGauntletNode> node = n;
    Ref<NodeTileInput> by = input;
    // The node gets the pointer that pressed, or -1 if the input component is gone.
    tile.button->onClick.AddListener([node, by] {
      if (node) node->OnClickNode(by ? by->pressedBy : -1);
    });
    tile.marker = UIGauntletWorldEventIcon::Create(tile.root->transform());
    _tiles.push_back(tile);
  }
}

bool UIGauntletMapView::Showing() const {
  GameManager* gm = GameManager::Instance;
  // Without a game manager there is no battle to give way to, so having a world is enough.
  if (!gm) return World.get() != nullptr;
  return gm->OnMap && !gm->InBattle;
}

// Null hides the panel, which is how a tile reports that the pointer left. An undiscovered node
// hides it too, so hovering can't give away what stands there.
void UIGauntletMapView::ShowInfo(UIGauntletNode* node) {
  if (!_info) return;
  if (!node || !node->Discovered()) {
    _info->SetActive(false);
    return;
  }
  _info->SetActive(true);
  std::string title = node->Title();
  if (!node->StepCostLabel().empty()) title += "   " + node->StepCostLabel();
  _infoTitle->SetText(title);
  std::string body = node->Body();
  // The body label has room for one line, so line breaks become spaces; trimming afterwards also
  // drops those that stood at either end.
  for (char& c : body)
    if (c == '\n') c = ' ';
  _infoBody->SetText(Trim(body));
}

// The view is polled: nodes don't notify it, and a change in one shows at the next pass.
void UIGauntletMapView::LateUpdate() { Refresh(); }

// Without a camera the map is drawn unscaled around its origin. With the camera at (100, 50) and
// scale 0.5, the place (300, 130) gives (100, 40), and MAP_MIDDLE moves it to (100, 10).
Vector2 UIGauntletMapView::CanvasPointOf(const Vector3& mapPosition) {
  MapCameraController* cam = MapCameraController::Instance();
  const Vector2 at = cam ? cam->Position : Vector2{};
  const float scale = cam ? cam->Scale() : 1.0f;
  return Vector2{(mapPosition.x - at.x) * scale, (mapPosition.y - at.y) * scale} + MAP_MIDDLE;
}

void UIGauntletMapView::Refresh() {
  if (!_root) return;
  const bool show = Showing();
  // Only the content child is switched off. This component sits on its parent, which stays active,
  // so it can still run and bring the content back.
  if (_root->activeSelf() != show) _root->SetActive(show);
  if (!show || !World) return;
  // A changed node count throws away every tile and makes them anew; MakeTiles then records the
  // new count, so this happens once per change.
  if (_madeFor != World->AllNodes().size()) {
    for (Tile& t : _tiles) engine::Destroy(t.root);
    _tiles.clear();
    MakeTiles();
  }
  const bool page = World->PageShown() != ::Province::None;
  // The choice gives way to an opened province window and returns when that window closes with the
  // view still open.
  _choice->SetActive(World->ViewOpen && !page);
  if (_pages->activeSelf() != World->ViewOpen) _pages->SetActive(World->ViewOpen);
  MapCameraController* cam = MapCameraController::Instance();
  const float scale = cam ? cam->Scale() : 1.0f;
  UIGauntletNode* current = World->CurrentNode();
  // None until the squad stands on a node of a province; then the tiles of all provinces pass the
  // test below, and afterwards only those of this one.
  const ::Province here = current && current->Province ? current->Province->Map() : ::Province::None;
  for (Tile& t : _tiles) {
    UIGauntletNode* n = t.node.get();
    const bool visible = n && n->Province && (here == ::Province::None || n->Province->Map() == here);
    t.root->SetActive(visible && !World->ViewOpen);
    // A hidden tile keeps its old look; everything below is written again in the pass that shows
    // it.
    if (!t.root->activeSelf()) continue;
    // The node layer itself is placed at MAP_MIDDLE, so the offset is taken off again here; left
    // in, it would count twice.
    RectTransform::Of(t.root)->SetAnchoredPosition(CanvasPointOf(n->transform()->position()) - MAP_MIDDLE);
    RectTransform::Of(t.root)->sizeDelta = {TILE_W * scale, TILE_H * scale};
    // The squad's own node counts as revealed even if it was never discovered or previewed.
    const bool revealed = n->Discovered() || n->Previewing() || n == current;
    const bool used = n->Used() || n->NodeState() == GauntletNodeState::Used;
    // Unrevealed and used nodes share one grey, so the colour doesn't tell an unknown node's kind.
    Color fill = revealed && !used ? KindColor(static_cast<int>(n->NodeType())) : Color(0.16f, 0.18f, 0.18f, 1);
    // Blends the fill towards purple rather than replacing it, so the kind can still be told:
    // battle red (0.55, 0.16, 0.14) becomes about (0.58, 0.08, 0.33). Grey tiles are tinted too.
    if (n->IsCorrupted) fill = Color(fill.r * 0.6f + 0.25f, fill.g * 0.5f, fill.b * 0.6f + 0.25f, 1);
    t.fill->SetColor(fill);
    t.border->SetColor(BorderColor(n->Border()));
    // A blocked node isn't reachable even in the Preview state, so it shows no step cost.
    const bool reachable = n->NodeState() == GauntletNodeState::Preview && !n->Blocked;
    std::string title = revealed ? n->Title() : "?";
    t.title->SetText(title);
    t.title->SetColor(reachable || n == current ? Color(1, 1, 1, 1) : Color(0.8f, 0.8f, 0.8f, 1));
    t.cost->SetText(reachable ? n->StepCostLabel() : std::string());
    t.mark->SetText(n->Blocked ? Localizer::Get("Map_Blocked") : std::string());
    // The squad's own node stays clickable although it is no move; turning map interaction off
    // disables every tile, that one included.
    t.button->interactable = World->MapInteractionON && (reachable || n == current);
    SetMarker(t.marker, n, n == current, revealed);
  }
}
