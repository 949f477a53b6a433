#include "battle/battle_scene.h"

#include <string>
#include "effects/statuses/wrath_of_umbra.h"

#include "battle/game_manager.h"
#include "battle/game_mode.h"
#include "battle/hand.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_channeling.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_camera_fit.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/card_token_builder.h"
#include "board/damage_effects.h"
#include "board/hero_emotes.h"
#include "board/hero_visual.h"
#include "board/perlin_shaker.h"
#include "board/player_area.h"
#include "board/preview_damage_updater.h"
#include "board/status_icon_placement.h"
#include "commands/drag_hero_swap.h"
#include "commands/draggable_hand_input.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/presentation/screen_ratio_adjusters.h"
#include "spells/game_fx_templates.h"

namespace {

using engine::GameObject;

// Where things stand on the board with views, in world units: lanes left to right, each side's
// area in its half, its hero row on the outside and its summon row toward the middle. The hand
// rows stand 3 units beyond the area (placed by the hand builder), under the local heroes and
// over the enemy ones. The camera shows 25.6 x 14.4 units; the board sits 1.6 above its middle
// so that the local hand has the bottom: from the top the enemy heroes (a hero view reaches 1.7
// above its slot and 1.45 below), the enemy summons, a free band for banners, the local summons
// (about 0.9 each way), the local heroes and their hands (hand cards 1.7 each way).
// The expressions a hero without a set of its own shows.
constexpr const char* DEFAULT_EMOTES = "Heroes/Default Expressions";
constexpr float LANE_X[3] = {-7.5f, 0.0f, 7.5f};
constexpr float SWAP_REACH = 0.8f * (LANE_X[1] - LANE_X[0]);
constexpr float BOARD_Y = 1.6f;
constexpr float AREA_Y = 4.1f;
constexpr float HERO_ROW_Y = 0.2f;
constexpr float SUMMON_ROW_Y = 2.7f;
constexpr float CAMERA_SIZE = 7.2f;
constexpr float MARKER_WIDTH = 3.6f;
constexpr float MARKER_HEIGHT = 1.7f;
// The heroes' entrance: each side's heroes come from beyond its own edge of the screen (the party
// from behind its hands), up through the free band in the board's middle, and arc back out to
// their slots (world units).
constexpr engine::Vector3 LOCAL_ENTRANCE_START{0, -11.5f, 0};
constexpr engine::Vector3 LOCAL_ENTRANCE_MID{0, 0.0f, 0};
constexpr engine::Vector3 REMOTE_ENTRANCE_START{0, 11.5f, 0};
constexpr engine::Vector3 REMOTE_ENTRANCE_MID{0, 3.2f, 0};

// The darkening that focuses an ultimate's cast on its caster (the battle manager moves it to the
// caster and fades it in and out): the board dims beyond a hero-sized window, a hero view's
// reach, around the point it stands at. It lies over the portraits and summons and under the
// cards, so the cast card, its arrow and the HUD stay bright. It starts clear and takes no pointer.
engine::CanvasGroup* BuildScreenDarkenFocus(engine::Transform* parent) {
  constexpr float HOLE_W = 420, HOLE_H = 340, HOLE_Y = 12;  // canvas units, 100 to a board unit
  constexpr float FAR = 4000;                               // beyond the camera's view
  GameObject* go = GameObject::Create("ScreenDarkenFocus", parent);
  go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  engine::RectTransform::Of(go)->SetSizeDelta({HOLE_W, HOLE_H});
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetSortingLayerName("EnemyPortraits");
  canvas->SetSortingOrder(1000);
  auto* group = go->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  group->interactable = false;
  group->blocksRaycasts = false;
  struct Pane {
    const char* name;
    engine::Vector2 size, at;
  };
  const Pane panes[] = {
      {"Above", {FAR * 2, FAR}, {0, HOLE_Y + (HOLE_H + FAR) / 2}},
      {"Below", {FAR * 2, FAR}, {0, HOLE_Y - (HOLE_H + FAR) / 2}},
      {"Left", {FAR, HOLE_H}, {-(HOLE_W + FAR) / 2, HOLE_Y}},
      {"Right", {FAR, HOLE_H}, {(HOLE_W + FAR) / 2, HOLE_Y}},
  };
  for (const Pane& pane : panes) {
    GameObject* p = GameObject::Create(pane.name, go->transform());
    engine::RectTransform* rt = engine::RectTransform::Of(p);
    rt->SetSizeDelta(pane.size);
    rt->SetAnchoredPosition(pane.at);
    auto* image = p->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->SetColor(engine::Color(0, 0, 0, 0.6f));
  }
  return group;
}

void LayOutArea(PlayerArea* area, const std::array<BoardSlot*, 6>& slots) {
  // The lower half is the local side's; the top side mirrors it.
  const float toward = area->owner == AreaPosition::Bottom ? 1.0f : -1.0f;
  area->transform()->SetLocalPosition(engine::Vector3(0, -toward * AREA_Y, 0));
  for (int i = 0; i < 6; ++i) {
    const float y = i < 3 ? HERO_ROW_Y : SUMMON_ROW_Y;
    slots[static_cast<size_t>(i)]->transform()->SetLocalPosition(engine::Vector3(LANE_X[i % 3], toward * y, 0));
  }
}

// Each slot's targeting marker: the box a drag's ray finds, just in front of the slot.
void AddTargetMarkers(const std::array<BoardSlot*, 6>& slots) {
  for (BoardSlot* slot : slots) {
    GameObject* markerObject = GameObject::Create("TargetLocation", slot->transform());
    markerObject->transform()->SetLocalPosition(engine::Vector3(0, 0, -0.2f));
    auto* marker = markerObject->AddComponent<BoardTargetLocation>();
    marker->_boardSlot = slot;
    if (auto* box = markerObject->GetComponent<engine::BoxCollider>()) box->size = {MARKER_WIDTH, MARKER_HEIGHT, 0.2f};
    // What the player sees of an offered slot: a soft light over it, shown with the marker.
    auto* light = markerObject->AddComponent<engine::SpriteRenderer>();
    light->color = engine::Color(1.0f, 0.85f, 0.35f, 0.22f);
    light->size = {MARKER_WIDTH, MARKER_HEIGHT};
    slot->TargetLocation = marker;
  }
}

// One side's objects: the side (with its line-up, deck group and hands) under the root, its
// board area under the board with six slots, and each hero standing under its hero slot.
void BuildSide(BattleSide& side, const std::string& name, GameObject* root, GameObject* board, AreaPosition position,
               bool views) {
  GameObject* sideObject = GameObject::Create(name, root->transform());
  side.player = sideObject->AddComponent<Player>();
  sideObject->AddComponent<IDHolder>();
  side.heroes = sideObject->AddComponent<Heroes>();
  side.decks = sideObject->AddComponent<Decks>();
  side.hand = sideObject->AddComponent<Hand>();

  GameObject* areaObject = GameObject::Create(name + " Area", board->transform());
  side.area = areaObject->AddComponent<PlayerArea>();
  side.area->owner = position;
  side.area->PlayerOwner = side.player;
  for (int i = 0; i < 6; ++i) {
    GameObject* slotObject = GameObject::Create("Slot " + std::to_string(i), areaObject->transform());
    side.slots[static_cast<size_t>(i)] = slotObject->AddComponent<BoardSlot>();
    (i < 3 ? side.area->_heroPositions : side.area->_summonPositions).push_back(side.slots[static_cast<size_t>(i)]);
  }

  if (views) {
    LayOutArea(side.area, side.slots);
    AddTargetMarkers(side.slots);
  }

  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    engine::Transform* heroSlot = side.slots[static_cast<size_t>(k)]->transform();
    HeroVisual* hero = nullptr;
    if (views) {
      hero = BuildHeroView(heroSlot, name + " Hero " + n);
      // A hero dragged towards a neighbour slides most of the way to the neighbour's lane: far
      // enough on this board's lane spacing for the swap's overlap test to meet the neighbour.
      if (auto* swap = hero->GetComponent<DragHeroSwap>()) {
        swap->_rightLimitX = SWAP_REACH;
        swap->_leftLimitX = -SWAP_REACH;
      }
    } else {
      GameObject* heroObject = GameObject::Create(name + " Hero " + n, heroSlot);
      heroObject->AddComponent<HeroStatus>();
      heroObject->AddComponent<IDHolder>();
      heroObject->AddComponent<HeroCombos>();
      hero = heroObject->AddComponent<HeroVisual>();
      heroObject->AddComponent<HeroArtifacts>()->Owner = hero;
      heroObject->AddComponent<HeroChanneling>();
      heroObject->AddComponent<HeroWrathManager>();
    }
    hero->startingBoardSlot = side.slots[static_cast<size_t>(k)];
    // A hero carries its side in its tag from the start (its drag, the targeting and the layering
    // read it): a battle whose heroes are loaded only here, before the battle manager wakes (the
    // training ground), loads none later that could still tag them.
    hero->gameObject()->tag = position == AreaPosition::Bottom ? "BottomHero" : "TopHero";
    side.hero[static_cast<size_t>(k)] = hero;

    HeroDeck* deck = GameObject::Create(name + " Deck " + n, sideObject->transform())->AddComponent<HeroDeck>();
    deck->_owner = hero;
    hero->heroDeck = deck;
    side.deck[static_cast<size_t>(k)] = deck;

    HeroHand* heroHand = GameObject::Create(name + " Hand " + n, sideObject->transform())->AddComponent<HeroHand>();
    heroHand->_owner = hero;
    side.heroHand[static_cast<size_t>(k)] = heroHand;
  }

  side.heroes->hero1 = side.hero[0];
  side.heroes->hero2 = side.hero[1];
  side.heroes->hero3 = side.hero[2];
  side.decks->deckA = side.deck[0];
  side.decks->deckB = side.deck[1];
  side.decks->deckC = side.deck[2];
  side.hand->CardsInHand1 = side.heroHand[0];
  side.hand->CardsInHand2 = side.heroHand[1];
  side.hand->CardsInHand3 = side.heroHand[2];
  side.player->Board = side.area;
  side.player->decks = side.decks;
  side.player->hand = side.hand;
  side.player->heroes = side.heroes;
  // The heroes take their side now: inside a scene's builder the side wakes (and would hand them
  // its id) only after the builder has returned, when they have loaded already.
  for (HeroVisual* hero : side.hero)
    if (hero) hero->SetOwner(side.player);
}

// The heroes of one side from their assets, each deck filled with the asset's cards but its
// ultimate; a lane without an asset is hidden and its slot emptied.
void LoadHeroes(GameManager* manager, BattleSide& side, const std::vector<std::shared_ptr<HeroAsset>>& assets) {
  for (size_t k = 0; k < 3; ++k) {
    HeroVisual* hero = side.hero[k];
    std::shared_ptr<HeroAsset> asset = k < assets.size() ? assets[k] : nullptr;
    if (!asset) {
      hero->gameObject()->SetActive(false);
      side.slots[k]->SetItem(nullptr);
      continue;
    }
    side.slots[k]->SetItem(hero->gameObject());
    hero->heroAsset = asset;
    hero->OriginalHeroAsset = asset;
    hero->LoadHeroInfoFromAsset(true, true);
    for (const auto& card : asset->AllCards())
      if (card && !card->Ultimate()) side.deck[k]->AddCard(card);
  }
  (void)manager;
}

}  // namespace

BattleScene BuildBattleScene(const BattleSceneSetup& setup) {
  BattleScene scene;

  // Built inactive, as an authored scene is loaded: every reference is in place when the
  // components wake.
  GameObject* root = GameObject::Create("GameManager");
  root->SetActive(false);
  scene.root = root;
  scene.manager = root->AddComponent<GameManager>();
  scene.manager->Testing = setup.testing;
  scene.manager->Training = setup.training;
  if (setup.views) {
    RegisterDamageEffectsTemplates();
    root->AddComponent<CardDragInput>();
    root->AddComponent<PreviewDamageUpdater>();
    auto* emotes = root->AddComponent<HeroEmoteController>();
    if (engine::Resources::Exists(DEFAULT_EMOTES))
      emotes->_defaultEmotes = engine::Resources::Load<HeroEmotesAsset>(DEFAULT_EMOTES);
    // The shared effect registry of every scene that shows a battle or the map (the run and the
    // Arena, the tutorial's, the training ground): deaths, revivals, swaps, status loops, the
    // cards' projectiles, the map's icons. It goes with the scene.
    CreateGameFXManager(root->transform());
  }

  scene.singleplayer = GameObject::Create("Singleplayer", root->transform())->AddComponent<GameManager_SP>();
  scene.multiplayer = GameObject::Create("Multiplayer", root->transform())->AddComponent<GameManager_MP>();
  scene.training = GameObject::Create("Training", root->transform())->AddComponent<GameManager_Training>();
  if (setup.runManager) setup.runManager(scene);
  scene.manager->_singleplayer = scene.singleplayer;
  scene.manager->_multiplayer = scene.multiplayer;
  scene.manager->_training = scene.training;

  GameObject* boardObject = GameObject::Create("Board", root->transform());
  scene.board = boardObject->AddComponent<BoardManager>();
  if (setup.views) {
    boardObject->transform()->SetLocalPosition(engine::Vector3(0, BOARD_Y, 0));
  }
  if (setup.boardParts) setup.boardParts(*scene.board);
  BuildSide(scene.local, "LocalPlayer", root, boardObject, AreaPosition::Bottom, setup.views);
  BuildSide(scene.enemy, "RemotePlayer", root, boardObject, AreaPosition::Top, setup.views);
  if (setup.views) {
    for (BattleSide* side : {&scene.local, &scene.enemy})
      BuildHandRows(side->area, side->hero[0], side->hero[1], side->hero[2]);
    scene.manager->_screenDarkenFocus = BuildScreenDarkenFocus(root->transform());
    auto point = [&](const char* name, engine::Vector3 at) {
      GameObject* go = GameObject::Create(name, root->transform());
      go->transform()->SetPosition(at);
      return go->transform();
    };
    scene.manager->LocalHeroStartingPos = point("LocalHeroStartingPos", LOCAL_ENTRANCE_START);
    scene.manager->LocalHeroMidPos = point("LocalHeroMidPos", LOCAL_ENTRANCE_MID);
    scene.manager->RemoteHeroStartingPos = point("RemoteHeroStartingPos", REMOTE_ENTRANCE_START);
    scene.manager->RemoteHeroMidPos = point("RemoteHeroMidPos", REMOTE_ENTRANCE_MID);
    scene.camera = GameObject::Create("Main Camera", root->transform());
    scene.camera->tag = "MainCamera";
    scene.camera->transform()->SetPosition({0, 0, -10});
    auto* camera = scene.camera->AddComponent<engine::Camera>();
    camera->orthographicSize = CAMERA_SIZE;
    scene.camera->AddComponent<BoardCameraFit>()->minHalfHeight = CAMERA_SIZE;
    // Big hits shake the board: a short rotation, a degree at most.
    scene.camera->AddComponent<PerlinShaker>();
    // A wide phone screen narrows the camera's field of view (the shaker's reach follows it).
    scene.camera->AddComponent<UniversalBattleCameraAdjuster>();
    camera->backgroundColor = engine::Color(0.11f, 0.13f, 0.17f, 1);  // a dark board under the views
    // The pointer reaches the board's cards, heroes and slot markers through their colliders.
    scene.camera->AddComponent<engine::PhysicsRaycaster>();
    // The scene owns its event system: a run scene loaded beside the title (the team builder loads
    // it additively) must not lean on the title's, which goes when the title unloads and would
    // leave the map and the battle deaf to the pointer.
    GameObject::Create("EventSystem", root->transform())->AddComponent<engine::EventSystem>();
  }
  scene.local.area->EnemyBoard = scene.enemy.area;
  scene.enemy.area->EnemyBoard = scene.local.area;
  scene.board->LocalPlayer = scene.local.area;
  scene.board->RemotePlayer = scene.enemy.area;
  scene.manager->_localPlayer = scene.local.player;
  scene.manager->_remotePlayer = scene.enemy.player;

  root->SetActive(true);

  scene.board->CollectSlots();
  scene.enemy.player->SetID(GameManager::SP_AI__ID);
  scene.local.player->SetID(GameManager::SP_PLAYER_ID);
  LoadHeroes(scene.manager, scene.local, setup.localHeroes);
  LoadHeroes(scene.manager, scene.enemy, setup.enemyHeroes);
  // Last, so that the hidden parts are made after everything the battle works on every frame.
  if (setup.views) {
    DamageEffects::PrepareNumbers();
    status_icons::Prepare();
  }
  return scene;
}
