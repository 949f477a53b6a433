/*
 * Builds the campaign's run scene on top of the battle scene. BuildRunBattleScene comes first
 * because its root parents everything else and its run manager receives the map, popup, camera and
 * panel objects through its fields. MapStarter is then added to the same root and polls each frame
 * until a run manager instance exists, at which point it starts the map once.
 */
#include "ui/map/run_scene.h"

#include "battle/game_manager.h"
#include "board/battle_hud_indicators.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "spells/game_fx_manager.h"
#include "ui/battle/first_battle.h"
#include "ui/map/map_camera_controller.h"
#include "ui/map/map_view.h"
#include "ui/map/node_preview.h"
#include "ui/map/welcome_message.h"
#include "ui/popups/fast_travel_popup.h"
#include "ui/popups/milestone_popup.h"
#include "ui/popups/popup_queue.h"

namespace {

// Starts the world map once the run manager is active (its activation comes on the battle
// manager's first frame; the map's start needs it).
class MapStarter : public engine::Component {
 public:
  engine::Ref<UIGauntletWorldMap> world;

 protected:
  void Update() override {
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    if (!run || !world) return;
    // Disabled before StartMap so that later frames don't start the map a second time; until both
    // pointers are set, the early return above keeps polling.
    SetEnabled(false);
    if (GameManager* gm = GameManager::Instance) gm->OnMap = true;
    world->StartMap();
  }
};

}  // namespace

void RegisterRunSceneContent() {
  RegisterFirstBattleContent();
  RegisterProvinceMapType();
  GameFXContent::RegisterAssetType();
}

RunScene BuildRunScene(bool tutorial) {
  RunScene scene;
  FirstBattleSetup setup;
  setup.keepTeam = true;
  std::string problem;
  scene.battle = BuildRunBattleScene(setup, problem);
  // A setup problem is only logged: the build goes on with whatever battle scene came back.
  if (!problem.empty()) GameLog::Error("Run scene: " + problem);
  engine::Transform* root = scene.battle.root->transform();
  if (tutorial && scene.battle.manager) scene.battle.manager->Tutorial = true;
  scene.world = UIGauntletWorldMap::Build(root, tutorial);
  scene.popups = UIGauntletPopupManager::Build(root);
  engine::GameObject* cam = engine::GameObject::Create("MapCamera", root);
  scene.camera = cam->AddComponent<MapCameraController>();
  scene.view = UIGauntletMapView::Build(root, scene.world);
  // Without a run manager the welcome banner, milestone popup, fast travel popup and node preview
  // are not created at all; the world, popups, camera and view above exist either way.
  if (GameManager_Gauntlet* run = scene.battle.gauntlet) {
    run->_worldMap = scene.world->gameObject();
    run->_popupManager = scene.popups->gameObject();
    run->MapCamController = cam;
    run->_welcomeMessage = UIGauntletWelcomeMessage::Create(scene.view->Content())->gameObject();
    UIGauntletMilestonePopup::Create(root);
    run->_fastTravel = UIFastTravelPopup::Build(root)->gameObject();
    // The node preview panel over the map's tiles (a press held on a node opens it).
    run->_nodeLabelPreview = UIGauntletNodePreview::Build(scene.view->Content())->gameObject();
  }
  root->gameObject()->AddComponent<MapStarter>()->world = scene.world;
  return scene;
}
