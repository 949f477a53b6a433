#include "ui/map/map_view.h"
#include "engine/render/render_effects.h"
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "battle/game_manager.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/hero_collection.h"
#include "spells/game_fx_manager.h"
#include "ui/map/corruption_overlay.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/map_camera_controller.h"
#include "ui/map/world_event_icon.h"
#include "ui/popups/popup_queue.h"
#include "ui/popups/province_popup.h"
#include "ui/popups/tip_popup.h"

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
  // When the press began (unscaled seconds), for the guard of a window just closed.
  float pressedAt = -1;
  void OnPointerDown(PointerEventData& e) override {
    pressedBy = e.pointerId;
    pressedAt = Time::unscaledTime();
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

// The open sea beyond the drawn terrain, close to the library's sea pictures.
const Color SEA_COLOR(0.1f, 0.2f, 0.27f, 1);

// The icon, plate and badge of a tile, in canvas units at scale 1.
constexpr float ICON_SIZE = 44;
constexpr float BADGE_SIZE = 26;
// No province's ground: what the view lays out while it shows none.
constexpr ::Province NO_PROVINCE = static_cast<::Province>(-1);
// Ground hexes nearer a node than this are land, then coast, then open sea; woods and hills keep
// this far from a node's middle.
constexpr float LAND_REACH = 118, COAST_REACH = 200, SCENERY_CLEARANCE = 62;
constexpr float ROAD_WIDTH = 5;
const Color ROAD_COLOR(0.55f, 0.45f, 0.3f, 0.7f);
const Color ROAD_LIT_COLOR(0.98f, 0.9f, 0.6f, 0.95f);
// Where the node panel (64 high) stands: just above the bottom row of buttons (40 high, 8 from
// the edge), or under the menu bar.
constexpr float INFO_LOW_Y = -360 + 8 + 40 + 6 + 32, INFO_HIGH_Y = 360 - 108 - 32;
// How long a click's reason for a blocked node stays in the bottom panel.
constexpr float BLOCKED_REASON_SECONDS = 4;

// The hex pictures of a tile, from the art map (a plain box where it has none).
constexpr const char* HEX_PLATE = "MapHex_Plate";
constexpr const char* HEX_FOG = "MapHex_Undiscovered";
constexpr const char* HEX_OUTLINE = "MapHex_Outline";
constexpr const char* HEX_GLOW = "MapHex_Glow";
constexpr const char* HEX_BLOCKED = "HexMat_blocked";
std::string Hex(const char* name) { return Art::Icon(name).value_or(std::string()); }

// A whole number from a place and a salt, the same every time: which terrain picture a ground hex
// takes, and whether it holds woods or hills.
uint32_t Hash(int x, int y, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ salt * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

// The plate under a revealed node's icon, by its state: the reachable ones lighter.
Color PlateColor(bool revealed, bool used, bool reachable, bool here, bool corrupted) {
  if (!revealed) return Color(0.16f, 0.18f, 0.2f, 0.5f);
  if (used) return Color(0.12f, 0.12f, 0.13f, 0.55f);
  Color c = here        ? Color(0.16f, 0.3f, 0.42f, 0.72f)
            : reachable ? Color(0.3f, 0.28f, 0.18f, 0.62f)
                        : Color(0.1f, 0.11f, 0.12f, 0.58f);
  if (corrupted) c = Color(0.34f, 0.1f, 0.36f, 0.7f);
  return c;
}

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
  if (here) type = MapIconType::Here;
  else if (revealed && quest && n->QuestQuestion()) type = MapIconType::QuestTurnIn;
  else if (revealed && quest && IsWorldEventQuest(*quest)) type = MapIconType::WorldEvent;
  else {
    if (marker->gameObject()->activeSelf()) marker->gameObject()->SetActive(false);
    return;
  }
  const bool same = marker->gameObject()->activeSelf() && marker->IconType == type &&
                    (type == MapIconType::Here || marker->Quest == quest);
  if (same) return;
  if (type == MapIconType::Here) marker->SetHereIcon();
  else if (type == MapIconType::QuestTurnIn) marker->SetQuestIcon(quest);
  else marker->SetEventIcon(quest);
  marker->gameObject()->SetActive(true);
}

// A boss page of the start choice takes its boss from the hero catalogue the first time it is
// opened (content without the boss keeps the name alone, and the catalogue says so then, not at
// every start of the run scene).
// The boss a province's stage fields (the one the menu bar and the province's page name), else
// the catalogue's hero of the name the province is known by.
std::shared_ptr<HeroAsset> ProvinceBoss(UIGauntletWorldMap* world, ::Province province, const std::string& knownAs) {
  UIGauntletProvince* p = world ? world->ProvinceOf(province) : nullptr;
  if (std::shared_ptr<GauntletStage> stage = p ? p->Stage() : nullptr)
    if (std::shared_ptr<HeroAsset> boss = stage->Boss()) return boss;
  return HeroCollection::Instance().FromName(knownAs);
}

class BossPageView : public Component {
 public:
  std::string bossName;
  ::Province province = ::Province::None;
  Ref<UIGauntletWorldMap> world;
  Text* title = nullptr;
  Text* bio = nullptr;
  Image* portrait = nullptr;

 protected:
  void OnEnable() override {
    if (filled || !title) return;  // not built yet
    filled = true;
    std::shared_ptr<HeroAsset> boss = ProvinceBoss(world.get(), province, bossName);
    if (!boss) {
      // Without the boss the page tells of its province instead, and shows no empty portrait.
      bio->SetText(Localizer::Get("ProvincePage_Lore_" + EnumName(province, ProvinceInfo())));
      if (portrait->transform()->parent()) portrait->transform()->parent()->gameObject()->SetActive(false);
      RectTransform::Of(bio->gameObject())->SetAnchoredPosition({0, -4});
      RectTransform::Of(bio->gameObject())->SetSizeDelta({560, 230});
      return;
    }
    title->SetText(boss->Localized_Name());
    bio->SetText(boss->Localized_Bio());
    portrait->SetSprite(Art::PortraitOf(*boss));
  }

 private:
  bool filled = false;
};

}  // namespace

Color UIGauntletMapView::KindColor(int kind) {
  const T t = static_cast<T>(kind);
  if (UIGauntletNode::IsHazard(t)) return Color(0.75f, 0.42f, 0.12f, 1);
  switch (t) {
    case T::Monster:
    case T::HeroBattle:
    case T::CustomMonster: return Color(0.55f, 0.16f, 0.14f, 1);
    case T::MonsterElite:
    case T::CustomEliteMonster: return Color(0.42f, 0.16f, 0.5f, 1);
    case T::WorldEvent_MonsterBoss:
    case T::Vekor: return Color(0.7f, 0.05f, 0.12f, 1);
    case T::MonsterSuperElite:
    case T::WorldEvent_SuperElite:
    case T::ShardEvent: return Color(0.75f, 0.2f, 0.6f, 1);
    case T::Capital:
    case T::Forge:
    case T::Trainer:
    case T::Alchemist:
    case T::Outpost:
    case T::Village:
    case T::Town:
    case T::Mentor:
    case T::Trader:
    case T::Quartermaster: return Color(0.62f, 0.5f, 0.14f, 1);
    case T::Camp:
    case T::Shrine: return Color(0.16f, 0.45f, 0.22f, 1);
    case T::LootCache:
    case T::Pick3:
    case T::FreeCards: return Color(0.7f, 0.55f, 0.1f, 1);
    case T::Event:
    case T::Event_HeroQuest:
    case T::Explore:
    case T::Quest:
    case T::Landmark: return Color(0.16f, 0.32f, 0.6f, 1);
    case T::Oracle:
    case T::Portal:
    case T::Waypoint:
    case T::Harbor: return Color(0.2f, 0.48f, 0.55f, 1);
    case T::Rift: return Color(0.5f, 0.05f, 0.25f, 1);
    default: return Color(0.28f, 0.29f, 0.3f, 1);
  }
}

UIGauntletMapView* UIGauntletMapView::Build(Transform* parent, UIGauntletWorldMap* world) {
  GameObject* root = GameObject::Create("MapView", parent);
  MakeScreenCanvas(root, SORTING_ORDER);
  UIGauntletMapView* view = root->AddComponent<UIGauntletMapView>();
  view->World = world;
  view->_root = GameObject::Create("Content", root->transform());
  Place(view->_root, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  // The ground, its tint and the effects' glows stand on a canvas of their own just under the
  // map's: a glow breathes every frame, and the tiles over it are not drawn again for it.
  view->_ground = GameObject::Create("MapGround", root->transform());
  Place(view->_ground, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  auto* groundCanvas = view->_ground->AddComponent<Canvas>();
  // The map camera's lens (depth of field, colour split) is drawn over the ground.
  view->_ground->AddComponent<engine::CanvasEffect>();
  groundCanvas->SetOverrideSorting(true);
  groundCanvas->SetSortingOrder(GROUND_SORTING_ORDER);
  // The open sea's colour fills the screen beyond the terrain drawn round the province.
  Box(view->_ground->transform(), "Ground", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, SEA_COLOR)->raycastTarget = false;
  // The terrain and the roads lie on the ground, under the corruption tint and the glows.
  view->_terrainLayer = GameObject::Create("Terrain", view->_ground->transform());
  Place(view->_terrainLayer, {0.5f, 0.5f}, MAP_MIDDLE, {0, 0});
  view->_roadLayer = GameObject::Create("Roads", view->_ground->transform());
  Place(view->_roadLayer, {0.5f, 0.5f}, MAP_MIDDLE, {0, 0});
  // The corruption tint darkens the ground, under the nodes, so every tile stays readable.
  UIGauntletCorruptionOverlay::Build(root, view->_ground->transform());
  // The map's middle is that of the screen below the menu bar. The effects' glows lie under the
  // tiles and their flashes over them.
  view->_glowLayer = GameObject::Create("NodeGlows", view->_ground->transform());
  Place(view->_glowLayer, {0.5f, 0.5f}, MAP_MIDDLE, {0, 0});
  // The glows draw apart from the terrain, so a breath does not draw the whole ground again; at
  // the ground's order, last below it, they stay in the lens's layer where the ground drew them.
  auto* glowCanvas = view->_glowLayer->AddComponent<Canvas>();
  glowCanvas->SetOverrideSorting(true);
  glowCanvas->SetSortingOrder(GROUND_SORTING_ORDER);
  view->_mapLayer = GameObject::Create("Nodes", view->_root->transform());
  Place(view->_mapLayer, {0.5f, 0.5f}, MAP_MIDDLE, {0, 0});
  view->_flashLayer = GameObject::Create("NodeFlashes", view->_root->transform());
  Place(view->_flashLayer, {0.5f, 0.5f}, MAP_MIDDLE, {0, 0});

  Image* info = Box(view->_root->transform(), "NodeInfo", {0.5f, 0.5f}, {MAP_MIDDLE.x, INFO_LOW_Y}, {720, 64},
                    Color(0.04f, 0.05f, 0.07f, 0.94f));
  info->raycastTarget = false;
  view->_info = info->gameObject();
  view->_infoTitle = Label(info->transform(), "NodeInfoTitle", 20, {0, 14}, {700, 28}, TextAnchor::MiddleCenter);
  view->_infoBody = Label(info->transform(), "NodeInfoBody", 16, {0, -14}, {700, 28}, TextAnchor::MiddleCenter);
  view->_info->SetActive(false);

  // The start-province choice.
  Image* choice = Box(view->_root->transform(), "ProvinceChoice", {0.5f, 0.5f}, {0, 0}, {620, 300},
                      Color(0.06f, 0.07f, 0.1f, 0.96f));
  view->_choice = choice->gameObject();
  RaiseWindow(view->_choice);
  Text* ask = Label(choice->transform(), "Title", 28, {0, 100}, {580, 48}, TextAnchor::MiddleCenter);
  ask->SetFont(text::kSerifFont);
  ask->SetText(Localizer::Get("Map_ChooseProvince"));
  Ref<UIGauntletWorldMap> w = world;
  // Each province of the choice opens its window with the travel button, which starts the run
  // there. The windows are made for the three provinces whether their maps loaded or not: the
  // map button opens one on any island (the tutorial's shows Vaviru's).
  struct Row {
    ::Province id;
    UIGauntletProvince* p;
    void (UIGauntletWorldMap::*open)(bool);
    void (UIGauntletWorldMap::*start)();
    ScreenRef<RunProvincePage> UIGauntletWorldMap::*page;
  };
  const Row rows[] = {
      {::Province::Vaviru, world->Vaviru(), &UIGauntletWorldMap::OnClick_MapVaviru,
       &UIGauntletWorldMap::OnVaviruStart_Clicked, &UIGauntletWorldMap::_popupVaviru},
      {::Province::Scorched_Lands, world->Scorched(), &UIGauntletWorldMap::OnClick_MapScorched,
       &UIGauntletWorldMap::OnScorchedStart_Clicked, &UIGauntletWorldMap::_popupScorched},
      {::Province::Uzir, world->Uzir(), &UIGauntletWorldMap::OnClick_MapUzir, &UIGauntletWorldMap::OnUzirStart_Clicked,
       &UIGauntletWorldMap::_popupUzir},
  };
  view->_pages = GameObject::Create("ProvincePages", view->_root->transform());
  Place(view->_pages, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  RaiseWindow(view->_pages);
  const float spacing = 200;
  const auto choices = std::count_if(std::begin(rows), std::end(rows), [](const Row& r) { return r.p != nullptr; });
  float x = -spacing * (static_cast<float>(choices) - 1) / 2;
  for (const Row& r : rows) {
    auto start = r.start;
    UIGauntletProvincePopup* page = UIGauntletProvincePopup::Build(view->_pages->transform(), r.id);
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
    if (!r.p) continue;
    Button* b = TextButton(choice->transform(), "Province", {0.5f, 0.5f}, {x, -20}, {180, 64},
                           EnumExtensions::Localize(r.id), 22);
    auto open = r.open;
    b->onClick.AddListener([w, open] {
      if (w) ((*w.get()).*open)(true);
    });
    x += spacing;
  }
  // Each province's boss has a page of its own, opened from under the province's button, with the
  // start button of that province.
  struct BossRow {
    const char* name;
    ::Province province;
    void (UIGauntletWorldMap::*open)();
    void (UIGauntletWorldMap::*start)();
    Ref<GameObject> UIGauntletWorldMap::*page;
  };
  const BossRow bosses[] = {
      {"Aranax", ::Province::Vaviru, &UIGauntletWorldMap::OnClick_Aranax, &UIGauntletWorldMap::OnVaviruStart_Clicked,
       &UIGauntletWorldMap::_popupAranax},
      {"Noctus", ::Province::Scorched_Lands, &UIGauntletWorldMap::OnClick_Noctus,
       &UIGauntletWorldMap::OnScorchedStart_Clicked, &UIGauntletWorldMap::_popupNoctus},
      {"Ra'Khzar", ::Province::Uzir, &UIGauntletWorldMap::OnClick_Rakhzar, &UIGauntletWorldMap::OnUzirStart_Clicked,
       &UIGauntletWorldMap::_popupRakhzar},
  };
  x = -spacing * (static_cast<float>(choices) - 1) / 2;
  for (const Row& r : rows) {
    if (!r.p) continue;
    for (const BossRow& b : bosses) {
      if (b.province != r.id) continue;
      world->*b.page = view->MakeBossPage(b.name, b.province, b.start);
      Button* open = TextButton(choice->transform(), "Boss", {0.5f, 0.5f}, {x, -100}, {180, 40},
                                engine::Format(Localizer::Get("Map_BossOf"), b.name), 16);
      // Named again as the choice shows, by the boss the province's stage fields.
      if (Text* label = open->GetComponentInChildren<Text>(true))
        view->_bossButtons.push_back({label, b.province, b.name});
      auto handler = b.open;
      open->onClick.AddListener([w, handler] {
        if (w) ((*w.get()).*handler)();
      });
    }
    x += spacing;
  }
  // A new run's view opens on the welcome, over the choice; the province pages stand above both.
  Image* welcome =
      Box(view->_root->transform(), "Welcome", {0.5f, 0.5f}, {0, 0}, {640, 300}, Color(0.06f, 0.07f, 0.1f, 0.98f));
  Text* hello = Label(welcome->transform(), "Title", 28, {0, 95}, {600, 44}, TextAnchor::MiddleCenter);
  hello->SetFont(text::kSerifFont);
  hello->SetText(Localizer::Get("Map_Welcome_Title"));
  Label(welcome->transform(), "Body", 18, {0, 5}, {580, 120}, TextAnchor::MiddleCenter)
      ->SetText(Localizer::Get("Map_Welcome_Body"));
  Button* onward =
      TextButton(welcome->transform(), "Continue", {0.5f, 0.5f}, {0, -105}, {200, 48}, Localizer::Get("Continue"), 20);
  onward->onClick.AddListener([w] {
    if (w) w->OnClick_CloseWelcome();
  });
  world->_popupWelcome = welcome->gameObject();
  RaiseWindow(world->_popupWelcome.get());
  welcome->transform()->SetSiblingIndex(view->_pages->transform()->GetSiblingIndex());
  view->_choice->SetActive(false);
  view->MakeTiles();
  return view;
}

GameObject* UIGauntletMapView::MakeBossPage(const char* bossName, ::Province province,
                                            void (UIGauntletWorldMap::*start)()) {
  Image* page = Box(_pages->transform(), std::string("BossPage ") + bossName, {0.5f, 0.5f}, {0, 0}, {620, 400},
                    Color(0.07f, 0.05f, 0.06f, 0.98f));
  auto* view = page->gameObject()->AddComponent<BossPageView>();
  view->bossName = bossName;
  view->province = province;
  view->world = World;
  view->title = Label(page->transform(), "Title", 30, {0, 162}, {580, 44}, TextAnchor::MiddleCenter);
  view->title->SetFont(text::kSerifFont);
  view->title->SetText(bossName);
  Label(page->transform(), "Province", 18, {0, 128}, {580, 26}, TextAnchor::MiddleCenter)
      ->SetText(EnumExtensions::Localize(province));
  Image* frame =
      Box(page->transform(), "PortraitFrame", {0.5f, 0.5f}, {-190, -4}, {180, 230}, Color(0.45f, 0.08f, 0.1f, 1));
  frame->raycastTarget = false;
  view->portrait = Box(frame->transform(), "Portrait", {0.5f, 0.5f}, {0, 0}, {172, 222}, Color(1, 1, 1, 1));
  view->portrait->SetPreserveAspect(true);
  view->portrait->raycastTarget = false;
  view->bio = Label(page->transform(), "Bio", 16, {95, -4}, {370, 230}, TextAnchor::UpperLeft);
  Ref<UIGauntletWorldMap> w = World;
  Button* back =
      TextButton(page->transform(), "Back", {0.5f, 0.5f}, {-150, -162}, {170, 44}, Localizer::Get("Popup_Back"), 18);
  back->onClick.AddListener([w] {
    if (w) w->OnClick_BossBackButton();
  });
  Button* go =
      TextButton(page->transform(), "Start", {0.5f, 0.5f}, {150, -162}, {190, 44}, Localizer::Get("Map_Start"), 18);
  go->onClick.AddListener([w, start] {
    if (w) ((*w.get()).*start)();
  });
  page->gameObject()->SetActive(false);
  return page->gameObject();
}

engine::Transform* UIGauntletMapView::Content() const { return _root ? _root->transform() : nullptr; }

void UIGauntletMapView::RaiseWindow(GameObject* window) {
  if (!window) return;
  auto* canvas = window->GetComponent<engine::Canvas>();
  if (!canvas) canvas = window->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(WINDOW_SORTING_ORDER);
}

void UIGauntletMapView::MakeTiles() {
  if (!World) return;
  const std::vector<UIGauntletNode*> nodes = World->AllNodes();
  _madeFor = nodes.size();
  for (UIGauntletNode* n : nodes) {
    Tile tile;
    tile.node = n;
    // The hex: its plate takes the pointer; the outline, icon and texts lie over it.
    tile.fill = Box(_mapLayer->transform(), "Tile", {0.5f, 0.5f}, {0, 0}, {TILE_W, TILE_H}, Color(0, 0, 0, 0.6f));
    tile.fill->SetSprite(Hex(HEX_PLATE));
    tile.root = tile.fill->gameObject();
    tile.root->name = n->Key;
    tile.border = Box(tile.root->transform(), "Border", {0.5f, 0.5f}, {0, 0}, {TILE_W, TILE_H}, Color(1, 1, 1, 1));
    tile.border->SetSprite(Hex(HEX_OUTLINE));
    tile.border->raycastTarget = false;
    tile.icon = Box(tile.root->transform(), "Icon", {0.5f, 0.5f}, {0, 10}, {ICON_SIZE, ICON_SIZE}, Color(1, 1, 1, 1));
    tile.icon->SetPreserveAspect(true);
    tile.icon->raycastTarget = false;
    tile.icon->gameObject()->SetActive(false);
    // The hex is widest at its middle: the blocked badge right of the icon, the step cost left of it.
    tile.blockedBadge = Box(tile.root->transform(), "BlockedBadge", {0.5f, 0.5f}, {TILE_W / 2 - 18, 10},
                            {BADGE_SIZE, BADGE_SIZE}, Color(1, 1, 1, 1));
    tile.blockedBadge->SetSprite(Hex(HEX_BLOCKED));
    tile.blockedBadge->SetPreserveAspect(true);
    tile.blockedBadge->raycastTarget = false;
    tile.blockedBadge->gameObject()->SetActive(false);
    tile.title = Label(tile.root->transform(), "Title", 14, {0, -28}, {TILE_W - 12, 36}, TextAnchor::MiddleCenter);
    tile.cost =
        Label(tile.root->transform(), "StepCost", 15, {-TILE_W / 2 + 18, 10}, {28, 20}, TextAnchor::MiddleCenter);
    tile.mark = Label(tile.root->transform(), "Mark", 14, {0, 40}, {TILE_W - 44, 18}, TextAnchor::MiddleCenter);
    tile.button = tile.root->AddComponent<Button>();
    auto* input = tile.root->AddComponent<NodeTileInput>();
    input->node = n;
    input->view = this;
    Ref<UIGauntletNode> node = n;
    Ref<NodeTileInput> by = input;
    Ref<UIGauntletMapView> self = this;
    tile.button->onClick.AddListener([node, by, self] {
      if (!node || !self) return;
      // A press begun while a window stood over the map, or just as one went, belongs to that
      // window (the second click of a double click on its last Next or Close).
      if (by && !self->TakesPressAt(by->pressedAt)) return;
      self->OnTileClicked(node.get(), by ? by->pressedBy : -1);
    });
    tile.marker = UIGauntletWorldEventIcon::Create(tile.root->transform());
    tile.glow =
        Box(_glowLayer->transform(), n->Key + " Glow", {0.5f, 0.5f}, {0, 0}, {TILE_W, TILE_H}, Color(0, 0, 0, 0));
    tile.flash =
        Box(_flashLayer->transform(), n->Key + " Flash", {0.5f, 0.5f}, {0, 0}, {TILE_W, TILE_H}, Color(0, 0, 0, 0));
    for (Image* fx : {tile.glow, tile.flash}) {
      fx->SetSprite(Hex(HEX_GLOW));
      fx->raycastTarget = false;
      fx->gameObject()->SetActive(false);
    }
    _tiles.push_back(tile);
  }
  MakeGround();
  MakeRoads();
}

bool UIGauntletMapView::Showing() const {
  GameManager* gm = GameManager::Instance;
  if (!gm) return World.get() != nullptr;
  return gm->OnMap && !gm->InBattle;
}

void UIGauntletMapView::ShowInfo(UIGauntletNode* node) {
  if (!_info) return;
  // The reason a click asked for stays until it times out or another node is hovered.
  if (!node && _blockedShown) node = _blockedShown.get();
  else if (node && node != _blockedShown.get()) _blockedShown = nullptr;
  if (!node || !node->Discovered()) {
    _info->SetActive(false);
    return;
  }
  _info->SetActive(true);
  // The panel stands at the bottom of the map, or at its top for a node in its lower half, so it
  // never covers the node it tells of.
  const float nodeY = CanvasPointOf(node->transform()->position()).y;
  RectTransform::Of(_info)->SetAnchoredPosition({MAP_MIDDLE.x, nodeY < MAP_MIDDLE.y ? INFO_HIGH_Y : INFO_LOW_Y});
  std::string title = node->Title();
  if (!node->StepCostLabel().empty()) title += "   " + node->StepCostLabel();
  _infoTitle->SetText(title);
  std::string body = node->Blocked ? BlockedReason(*node) : node->Body();
  for (char& c : body)
    if (c == '\n') c = ' ';
  _infoBody->SetText(Trim(body));
  _infoBody->SetColor(node->Blocked ? Color(1, 0.62f, 0.55f, 1) : Color(1, 1, 1, 1));
}

bool UIGauntletMapView::WindowOverMap() const {
  if (!World || !World->MapInteractionON || World->ViewOpen) return true;
  if (UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance(); popups && popups->CurrentPopup())
    return true;
  if (UIGauntletTipPopup* tip = UIGauntletTipPopup::Of(); tip && tip->Shown()) return true;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (UIGauntletDialogueManager* dialogue = run ? UIGauntletDialogueManager::Instance() : nullptr;
      dialogue && dialogue->DialogueOpen())
    return true;
  return false;
}

bool UIGauntletMapView::TakesPressAt(float pressedAt) const {
  if (WindowOverMap()) return false;
  return pressedAt < 0 || pressedAt >= _windowGoneAt + CLICK_GUARD_SECONDS;
}

void UIGauntletMapView::OnTileClicked(UIGauntletNode* node, int pointerId) {
  if (!node) return;
  if (node->Blocked && node != (World ? World->CurrentNode() : nullptr)) {
    // The move is refused (a blocked node is never entered); the panel says which battle holds it.
    _blockedShown = node;
    _blockedUntil = Time::unscaledTime() + BLOCKED_REASON_SECONDS;
    ShowInfo(node);
    return;
  }
  node->OnClickNode(pointerId);
}

std::string UIGauntletMapView::BlockedReason(const UIGauntletNode& node) {
  // The reachable battles beside it hold it, as the blocking rule says.
  std::string battles;
  for (UIGauntletNode* n : node.NeighborNodes())
    if (n && n->IsBattleNode() && n->NodeState() == GauntletNodeState::Preview) {
      const std::string name = n->Title().empty() ? EnumExtensions::Localize(n->NodeType()) : n->Title();
      if (battles.find(name) != std::string::npos) continue;
      battles += (battles.empty() ? "" : ", ") + name;
    }
  if (battles.empty()) return Localizer::Get("NodePreview_Blocked");
  return engine::Format(Localizer::Get("Map_BlockedBy"), battles);
}

std::string UIGauntletMapView::IconOf(const UIGauntletNode& node) {
  const T kind = node.NodeType();
  std::string transparent = GlobalSettings::Instance() ? GlobalSettings::Instance()->Sprite("StatusIcon_Transparent")
                                                       : GlobalSettings::PlaceholderSprite("StatusIcon_Transparent");
  std::string icon;
  if (GameFXManager::Instance)
    icon = GameFXManager::Instance->GetGauntletNodeIconImg(kind, node.BattleType, node.ChestBattle, node.ShrineBattle);
  if (!icon.empty() && icon != transparent) return icon;
  // Kinds the registry has no icon for take the art map's own.
  if (std::optional<std::string> own = Art::Icon("MapNodeIcon_" + EnumName(kind, GauntletNodeTypeInfo()))) return *own;
  return std::string();
}

std::string UIGauntletMapView::TerrainOf(::Province province, Ground ground, uint32_t variant) {
  std::string base;
  switch (ground) {
    case Ground::Land: base = "MapTerrain_" + EnumName(province, ProvinceInfo()) + "_"; break;
    case Ground::Scenery: base = "MapScenery_" + EnumName(province, ProvinceInfo()) + "_"; break;
    case Ground::Coast: base = "MapTerrain_Coast_"; break;
    case Ground::Sea: base = "MapTerrain_Sea_"; break;
  }
  // The pictures are numbered from 1; the variant picks one of those the art map has.
  std::vector<std::string> pictures;
  for (int k = 1; k <= 8; ++k) {
    std::optional<std::string> p = Art::Icon(base + std::to_string(k));
    if (!p) break;
    pictures.push_back(*p);
  }
  // A province without land pictures of its own takes the default land's (MapTerrain_None_<n>).
  if (pictures.empty() && ground == Ground::Land && province != ::Province::None)
    return TerrainOf(::Province::None, Ground::Land, variant);
  if (pictures.empty()) return std::string();
  return pictures[variant % pictures.size()];
}

void UIGauntletMapView::MakeGround() {
  if (!World || !_terrainLayer) return;
  // Each province's terrain covers its nodes and a ring of sea round them, in a grid of flat-topped
  // hexes: columns 3/4 of a hex apart, every other column half a hex lower.
  struct Land {
    ::Province province;
    std::vector<Vector2> nodes;
  };
  std::vector<Land> lands;
  for (UIGauntletNode* n : World->AllNodes()) {
    if (!n || !n->Province) continue;
    const ::Province p = n->Province->Map();
    auto it = std::find_if(lands.begin(), lands.end(), [p](const Land& l) { return l.province == p; });
    if (it == lands.end()) it = lands.insert(lands.end(), Land{p, {}});
    const Vector3 at = n->transform()->position();
    it->nodes.push_back({at.x, at.y});
  }
  const float dx = GROUND_HEX * 0.75f, dy = GROUND_HEX;
  for (const Land& land : lands) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vector2& p : land.nodes) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const float margin = 3.5f * GROUND_HEX;
    const int c0 = static_cast<int>(std::floor((x0 - margin) / dx)),
              c1 = static_cast<int>(std::ceil((x1 + margin) / dx));
    const int r0 = static_cast<int>(std::floor((y0 - margin) / dy)),
              r1 = static_cast<int>(std::ceil((y1 + margin) / dy));
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r) {
        const Vector2 at{static_cast<float>(c) * dx, static_cast<float>(r) * dy + ((c & 1) ? dy / 2 : 0)};
        float nearest = 1e9f;
        for (const Vector2& p : land.nodes) nearest = std::min(nearest, Vector2::Distance(at, p));
        Ground g = nearest < LAND_REACH ? Ground::Land : nearest < COAST_REACH ? Ground::Coast : Ground::Sea;
        // Woods and hills grow where no node stands.
        if (g == Ground::Land && nearest > SCENERY_CLEARANCE && Hash(c, r, 7) % 100 < 45) g = Ground::Scenery;
        // Woods and hills stand on the land's own ground, which shows between the trees.
        const Ground layers[2] = {g == Ground::Scenery ? Ground::Land : g, g};
        for (int i = 0; i < (g == Ground::Scenery ? 2 : 1); ++i) {
          const Ground layer = layers[i];
          const std::string picture = TerrainOf(land.province, layer, Hash(c, r, layer == Ground::Scenery ? 3 : 1));
          if (picture.empty()) continue;  // the plain sea colour shows
          Image* hex =
              Box(_terrainLayer->transform(), "Hex", {0.5f, 0.5f}, {0, 0}, {GROUND_HEX, GROUND_HEX}, Color(1, 1, 1, 1));
          hex->SetSprite(picture);
          hex->raycastTarget = false;
          hex->gameObject()->SetActive(false);
          _groundHexes.push_back({hex, at, land.province, layer});
        }
      }
  }
}

void UIGauntletMapView::MakeRoads() {
  if (!World || !_roadLayer) return;
  for (UIGauntletNode* a : World->AllNodes())
    for (UIGauntletNode* b : a ? a->NeighborNodes() : std::vector<UIGauntletNode*>{}) {
      // One road for each pair, in one province.
      if (!b || b <= a || !a->Province || !b->Province || a->Province->Map() != b->Province->Map()) continue;
      Image* road = Box(_roadLayer->transform(), "Road", {0.5f, 0.5f}, {0, 0}, {1, ROAD_WIDTH}, ROAD_COLOR);
      road->raycastTarget = false;
      road->gameObject()->SetActive(false);
      _roads.push_back({a, b, road, {}, {}, -1, a->Province->Map(), false});
    }
}

void UIGauntletMapView::RefreshGround(::Province shown, float scale) {
  MapCameraController* cam = MapCameraController::Instance();
  const Vector2 at = cam ? cam->Position : Vector2{};
  if (shown == _groundProvince && scale == _groundScale && at.x == _groundAt.x && at.y == _groundAt.y) return;
  _groundProvince = shown;
  _groundScale = scale;
  _groundAt = at;
  // A hair larger than its place, so no seam shows between neighbours.
  const float size = (GROUND_HEX + 1) * scale;
  for (GroundHex& g : _groundHexes) {
    const bool on = g.province == shown;
    if (g.image->gameObject()->activeSelf() != on) g.image->gameObject()->SetActive(on);
    if (!on) continue;
    RectTransform* rt = RectTransform::Of(g.image->gameObject());
    rt->SetAnchoredPosition(CanvasPointOf(Vector3(g.at.x, g.at.y, 0)) - MAP_MIDDLE);
    rt->SetSizeDelta({size, size});
  }
}

void UIGauntletMapView::RefreshRoads(::Province shown, UIGauntletNode* current, float scale) {
  for (Road& r : _roads) {
    // A road of another province stays hidden without reading its nodes.
    if (r.province != shown && !r.on) continue;
    UIGauntletNode* a = r.a.get();
    UIGauntletNode* b = r.b.get();
    auto revealed = [current](UIGauntletNode* n) { return n->Discovered() || n->Previewing() || n == current; };
    const bool on = a && b && r.province == shown && revealed(a) && revealed(b);
    if (r.on != on) r.image->gameObject()->SetActive(on);
    r.on = on;
    if (!on) continue;
    // Bright from the squad's node to a node it can enter.
    auto open = [](UIGauntletNode* n) { return n->NodeState() == GauntletNodeState::Preview && !n->Blocked; };
    const bool lit = (a == current && open(b)) || (b == current && open(a));
    r.image->SetColor(lit ? ROAD_LIT_COLOR : ROAD_COLOR);
    const Vector2 pa = CanvasPointOf(a->transform()->position()) - MAP_MIDDLE;
    const Vector2 pb = CanvasPointOf(b->transform()->position()) - MAP_MIDDLE;
    const float width = (lit ? ROAD_WIDTH + 2 : ROAD_WIDTH) * scale;
    if (pa == r.from && pb == r.to && width == r.width) continue;
    r.from = pa;
    r.to = pb;
    r.width = width;
    RectTransform* rt = RectTransform::Of(r.image->gameObject());
    rt->SetAnchoredPosition((pa + pb) * 0.5f);
    rt->SetSizeDelta({Vector2::Distance(pa, pb), width});
    r.image->transform()->SetLocalRotation(
        Quaternion::Euler(0, 0, std::atan2(pb.y - pa.y, pb.x - pa.x) * Mathf::Rad2Deg));
  }
}

void UIGauntletMapView::LateUpdate() {
  // The moment the last window over the map went: presses then are still the window's.
  const bool covered = WindowOverMap();
  if (_windowOver && !covered) _windowGoneAt = Time::unscaledTime();
  _windowOver = covered;
  Refresh();
  if (auto* lens = _ground ? _ground->GetComponent<engine::CanvasEffect>() : nullptr) {
    const MapCameraController* camera = MapCameraController::Instance();
    lens->effect = camera ? camera->PostEffect(static_cast<float>(engine::Screen::height())) : engine::ScreenEffect{};
  }
}

uint64_t UIGauntletMapView::QuietFrames(const engine::FrameSpan& coming) const {
  if (!_root) return coming.frames;
  const bool hidden = !Showing() && !_root->activeSelf() && !_ground->activeSelf();
  return hidden ? coming.frames : 0;
}

Vector2 UIGauntletMapView::CanvasPointOf(const Vector3& mapPosition) {
  MapCameraController* cam = MapCameraController::Instance();
  // The view keeps to the province's box at the scale it draws with, wherever the camera was
  // last put (a move aimed while the lens was wider may stand past the box's edge).
  const Vector2 at = cam ? cam->Clamped(cam->Position) : Vector2{};
  const float scale = cam ? cam->Scale() : 1.0f;
  return Vector2{(mapPosition.x - at.x) * scale, (mapPosition.y - at.y) * scale} + MAP_MIDDLE;
}

void UIGauntletMapView::Refresh() {
  if (!_root) return;
  const bool show = Showing();
  if (_root->activeSelf() != show) _root->SetActive(show);
  if (_ground->activeSelf() != show) _ground->SetActive(show);
  if (!show || !World) return;
  const engine::World* scene = engine::World::Current();
  const uint64_t shape = scene ? scene->structureVersion() : 0;
  if (!scene || shape != _nodesCountedAt) {
    _nodesCountedAt = shape;
    _nodeCount = World->AllNodes().size();
  }
  if (_madeFor != _nodeCount) {
    for (Tile& t : _tiles)
      for (Image* part : {t.fill, t.glow, t.flash})
        if (part) engine::Destroy(part->gameObject());
    _tiles.clear();
    for (GroundHex& g : _groundHexes) engine::Destroy(g.image->gameObject());
    _groundHexes.clear();
    for (Road& r : _roads) engine::Destroy(r.image->gameObject());
    _roads.clear();
    _groundScale = -1;
    MakeTiles();
  }
  const bool page = World->PageShown() != ::Province::None;
  bool bossPage = false;
  for (const Ref<GameObject>* p : {&World->_popupAranax, &World->_popupNoctus, &World->_popupRakhzar})
    bossPage |= *p && (*p)->activeSelf();
  // The choice shows once the welcome is closed, under no page; each boss button names the boss
  // its province fields.
  const bool choosing = World->ViewOpen && World->WorldMapStart && !page && !bossPage;
  if (choosing && !_choice->activeSelf())
    for (const BossButton& b : _bossButtons)
      if (std::shared_ptr<HeroAsset> boss = ProvinceBoss(World.get(), b.province, b.knownAs))
        b.label->SetText(engine::Format(Localizer::Get("Map_BossOf"), boss->Localized_Name()));
  _choice->SetActive(choosing);
  if (GameObject* welcome = World->_popupWelcome.get();
      welcome && welcome->activeSelf() && !(World->ViewOpen && World->_firstProvince))
    welcome->SetActive(false);
  if (_pages->activeSelf() != World->ViewOpen) _pages->SetActive(World->ViewOpen);
  MapCameraController* cam = MapCameraController::Instance();
  const float scale = cam ? cam->Scale() : 1.0f;
  UIGauntletNode* current = World->CurrentNode();
  const ::Province here = current && current->Province ? current->Province->Map() : ::Province::None;
  // The world-map view hides the province's ground with its nodes.
  const ::Province ground = World->ViewOpen ? NO_PROVINCE : here;
  RefreshGround(ground, scale);
  // The reason a click on a blocked node asked for stays a few seconds, then the hover text
  // takes the panel again.
  if (_blockedShown && Time::unscaledTime() > _blockedUntil) {
    _blockedShown = nullptr;
    ShowInfo(nullptr);
  }
  // Whether a tile was shown, hidden or set again: the roads read nothing else of their nodes.
  bool tilesChanged = false;
  for (Tile& t : _tiles) {
    UIGauntletNode* n = t.node.get();
    const bool visible = n && n->Province && (here == ::Province::None || n->Province->Map() == here);
    if (!visible || World->ViewOpen) {
      if (t.hidden) continue;
      tilesChanged = true;
      t.hidden = true;
      t.root->SetActive(false);
      for (Image* fx : {t.glow, t.flash})
        if (fx->gameObject()->activeSelf()) fx->gameObject()->SetActive(false);
      continue;
    }
    if (t.hidden) t.root->SetActive(true), tilesChanged = true;
    t.hidden = false;
    const Vector2 at = CanvasPointOf(n->transform()->position());
    // A tile the edge of the map's area cuts (the province scrolls under the menu bar and past the
    // screen's edges) keeps its picture but not its words, which would be cut too.
    const bool whole = at.x - TILE_W * scale / 2 >= MAP_AREA.x && at.x + TILE_W * scale / 2 <= MAP_AREA.xMax() &&
                       at.y - TILE_H * scale / 2 >= MAP_AREA.y && at.y + TILE_H * scale / 2 <= MAP_AREA.yMax();
    const bool revealed = n->Discovered() || n->Previewing() || n == current;
    const bool used = n->Used() || n->NodeState() == GauntletNodeState::Used;
    const bool reachable = n->NodeState() == GauntletNodeState::Preview && !n->Blocked;
    // A blocked node says so; else a hazard's effect writes its name (in its colour).
    int caption = -1;
    if (!n->Blocked)
      for (int k = 0; k < static_cast<int>(NodeTypeFX::Count) && caption < 0; ++k)
        if (LookOf(k).caption && n->HasFX(static_cast<NodeTypeFX>(k))) caption = k;
    // A blocked node answers a click too: it says why it is closed.
    const bool interactable = World->MapInteractionON && (reachable || n == current || n->Blocked);
    const Tile::Shown shown{at,
                            scale,
                            whole,
                            revealed,
                            used,
                            reachable,
                            n == current,
                            n->IsCorrupted,
                            n->Blocked,
                            interactable,
                            static_cast<int>(n->Border()),
                            static_cast<int>(n->NodeType()),
                            static_cast<int>(n->BattleType),
                            static_cast<int>(Localizer::CurrentLanguage()),
                            n->ChestBattle,
                            n->ShrineBattle,
                            caption};
    const std::string_view title = revealed ? std::string_view(n->Title()) : std::string_view("?");
    const std::string_view cost = reachable ? std::string_view(n->StepCostLabel()) : std::string_view();
    const bool same = t.shownValid && shown == t.shown && t.titleShown == title && t.costShown == cost;
    if (!same) {
      tilesChanged = true;
      t.shown = shown;
      t.shownValid = true;
      t.titleShown = title;
      t.costShown = cost;
      ++_tilesSet;
      RectTransform::Of(t.root)->SetAnchoredPosition(at - MAP_MIDDLE);
      RectTransform::Of(t.root)->SetSizeDelta({TILE_W * scale, TILE_H * scale});
      for (Text* label : {t.title, t.cost, t.mark})
        if (label->gameObject()->activeSelf() != whole) label->gameObject()->SetActive(whole);
      t.fill->SetColor(PlateColor(revealed, used, reachable, n == current, n->IsCorrupted));
      t.fill->SetSprite(Hex(revealed ? HEX_PLATE : HEX_FOG));
      // The outline in the state's colour; the library's outline is grey, so the colour is lifted.
      const Color border = BorderColor(n->Border());
      t.border->SetColor(Color(std::min(1.0f, border.r * 1.8f), std::min(1.0f, border.g * 1.8f),
                               std::min(1.0f, border.b * 1.8f), reachable || n == current ? 1.0f : 0.75f));
      // The kind's icon once revealed, while the node is not used (the squad's node keeps it).
      const std::string icon = revealed && !used && n->NodeType() != T::Empty ? IconOf(*n) : std::string();
      if (t.icon->gameObject()->activeSelf() != !icon.empty()) t.icon->gameObject()->SetActive(!icon.empty());
      if (!icon.empty()) {
        t.icon->SetSprite(icon);
        t.icon->SetColor(reachable || n == current ? Color(1, 1, 1, 1) : Color(0.82f, 0.82f, 0.82f, 0.9f));
      }
      if (t.blockedBadge->gameObject()->activeSelf() != n->Blocked) t.blockedBadge->gameObject()->SetActive(n->Blocked);
      t.title->SetText(t.titleShown);
      t.title->SetColor(reachable || n == current ? Color(1, 1, 1, 1) : Color(0.8f, 0.8f, 0.8f, 1));
      t.cost->SetText(t.costShown);
      std::string mark = n->Blocked ? Localizer::Get("Map_Blocked") : std::string();
      Color markColor(1, 1, 1, 1);
      if (caption >= 0) {
        const FXLook look = LookOf(caption);
        mark = Localizer::Get(look.caption);
        markColor = Color(0.55f + look.color.r * 0.45f, 0.55f + look.color.g * 0.45f, 0.55f + look.color.b * 0.45f, 1);
      }
      t.mark->SetText(mark);
      t.mark->SetColor(markColor);
      t.button->interactable = interactable;
    }
    RefreshEffects(t, at - MAP_MIDDLE, scale);
    SetMarker(t.marker, n, n == current, revealed);
  }
  // A road shows while its ends are revealed, lit while one is the squad's node and the other
  // open, between its ends' places: all of it their tiles' state, so a frame that changed no tile
  // (nor the province shown or the scale) leaves the roads as they are.
  if (tilesChanged || ground != _roadsProvince || scale != _roadsScale) {
    _roadsProvince = ground;
    _roadsScale = scale;
    ++_roadPasses;
    RefreshRoads(ground, current, scale);
  }
  RefreshSpreads(scale);
}

UIGauntletMapView::FXLook UIGauntletMapView::LookOf(int kind) {
  using F = NodeTypeFX;
  auto glow = [](float r, float g, float b, const char* caption = nullptr) {
    return FXLook{true, Color(r, g, b, 1), false, caption};
  };
  auto flash = [](float r, float g, float b) { return FXLook{true, Color(r, g, b, 1), true, nullptr}; };
  switch (static_cast<F>(kind)) {
    case F::CorruptedNext: return glow(0.55f, 0.2f, 0.7f);
    case F::Corrupted: return glow(0.72f, 0.15f, 0.72f);
    case F::CorruptedExplosion: return flash(0.88f, 0.35f, 0.95f);
    case F::CorruptedHit: return flash(0.95f, 0.2f, 0.4f);
    case F::Rift: return glow(0.85f, 0.1f, 0.3f);
    case F::Cleanse: return flash(0.75f, 1.0f, 0.85f);
    case F::ShardCommon: return glow(0.35f, 0.9f, 0.4f);
    case F::ShardRare: return glow(0.3f, 0.6f, 1.0f);
    case F::ShardEpic: return glow(0.75f, 0.35f, 1.0f);
    case F::Boss: return glow(1.0f, 0.2f, 0.15f);
    case F::HazardWebs: return glow(0.85f, 0.85f, 0.8f, "NodeText_HazardSpiderWebsTitle");
    case F::HazardPoison: return glow(0.45f, 0.85f, 0.25f, "NodeText_HazardPoisonCloud");
    case F::HazardPurifyingFloods: return glow(0.3f, 0.75f, 1.0f, "Map_Hazard_PurifyingFloods");
    case F::ActivateDelay: return flash(1.0f, 1.0f, 0.85f);
    case F::HazardArcaneWinds: return glow(0.55f, 0.5f, 1.0f, "CorruptedNode_ArcaneWinds_Title");
    case F::HazardSandStorm: return glow(0.9f, 0.75f, 0.4f, "CorruptedNode_SandStorm_Title");
    case F::HazardElectricTempest: return glow(1.0f, 0.95f, 0.3f, "CorruptedNode_ElectricTempest_Title");
    case F::HazardLavaPit: return glow(1.0f, 0.4f, 0.1f, "CorruptedNode_LavaPit_Title");
    case F::HazardVolatileRift: return glow(1.0f, 0.3f, 0.8f, "CorruptedNode_VolatileRift_Title");
    default: return {};  // reachable, here, quest and hover show on the tile itself
  }
}

void UIGauntletMapView::RefreshEffects(Tile& t, const Vector2& at, float scale) {
  UIGauntletNode* n = t.node.get();
  // The lasting glow: a hazard's before the others, then the boss, a rift, corruption, shards.
  using F = NodeTypeFX;
  static constexpr F kGlowOrder[] = {F::HazardLavaPit,
                                     F::HazardElectricTempest,
                                     F::HazardArcaneWinds,
                                     F::HazardPoison,
                                     F::HazardSandStorm,
                                     F::HazardVolatileRift,
                                     F::HazardWebs,
                                     F::HazardPurifyingFloods,
                                     F::Boss,
                                     F::Rift,
                                     F::Corrupted,
                                     F::CorruptedNext,
                                     F::ShardEpic,
                                     F::ShardRare,
                                     F::ShardCommon};
  float strength = 0;
  Color glow{};
  for (F f : kGlowOrder)
    if ((strength = n->FXStrength(f)) > 0) {
      glow = LookOf(static_cast<int>(f)).color;
      break;
    }
  const bool glowing = strength > 0;
  if (t.glow->gameObject()->activeSelf() != glowing) t.glow->gameObject()->SetActive(glowing);
  if (glowing) {
    // It breathes, and fades out with its effect once stopped.
    glow.a = strength * (0.6f + 0.25f * std::sin(Time::time() * 3.0f));
    t.glow->SetColor(glow);
    RectTransform::Of(t.glow->gameObject())->SetAnchoredPosition(at);
    RectTransform::Of(t.glow->gameObject())->SetSizeDelta({(TILE_W + 22) * scale, (TILE_H + 22) * scale});
  }
  // The brief flash: the newest made within FLASH_SECONDS swells and fades.
  float age = FLASH_SECONDS;
  Color flash{};
  for (int k = 0; k < static_cast<int>(F::Count); ++k) {
    const FXLook look = LookOf(k);
    const float a = look.flash ? n->FXAge(static_cast<F>(k)) : -1;
    if (a >= 0 && a < age) age = a, flash = look.color;
  }
  const bool flashing = age < FLASH_SECONDS;
  if (t.flash->gameObject()->activeSelf() != flashing) t.flash->gameObject()->SetActive(flashing);
  if (flashing) {
    const float f = age / FLASH_SECONDS;
    flash.a = 0.7f * (1 - f);
    t.flash->SetColor(flash);
    RectTransform::Of(t.flash->gameObject())->SetAnchoredPosition(at);
    RectTransform::Of(t.flash->gameObject())
        ->SetSizeDelta({TILE_W * scale * (1 + 0.6f * f), TILE_H * scale * (1 + 0.6f * f)});
  }
}

void UIGauntletMapView::RefreshSpreads(float scale) {
  size_t used = 0;
  for (Tile& t : _tiles) {
    GameObject* fx = t.node ? t.node->CorruptionSpreadFX() : nullptr;
    if (!fx || !t.root->activeSelf()) continue;
    if (used == _spreadOrbs.size()) {
      Image* orb = Box(_flashLayer->transform(), "CorruptionSpread", {0.5f, 0.5f}, {0, 0}, {30, 30},
                       Color(0.8f, 0.25f, 0.9f, 0.9f));
      orb->raycastTarget = false;
      _spreadOrbs.push_back(orb);
    }
    Image* orb = _spreadOrbs[used++];
    orb->gameObject()->SetActive(true);
    const Vector3 p = fx->transform()->position();
    RectTransform::Of(orb->gameObject())->SetAnchoredPosition(CanvasPointOf(p) - MAP_MIDDLE);
    // Higher on its arc it looks nearer, so larger.
    const float size = 30 * scale * (1 + std::max(0.0f, p.z) / UIGauntletNode::CORRUPTION_SPREAD_HEIGHT * 0.6f);
    RectTransform::Of(orb->gameObject())->SetSizeDelta({size, size});
  }
  for (size_t i = used; i < _spreadOrbs.size(); ++i)
    if (_spreadOrbs[i]->gameObject()->activeSelf()) _spreadOrbs[i]->gameObject()->SetActive(false);
}
