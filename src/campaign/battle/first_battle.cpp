#include "campaign/battle/first_battle.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/game_manager.h"
#include "battle/map_database.h"
#include "board/board.h"
#include "board/map_visual.h"
#include "board/player_area.h"
#include "campaign/battle/battle_hud.h"
#include "campaign/battle/battle_setup.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_links.h"
#include "campaign/squad.h"
#include "commands/card_effect_index.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"

namespace {

// The battleground templates the shipped catalogue names: a ground plate under the board, drawn
// behind every view. The scenery art comes with the content; until then the plate's colour tells
// the provinces apart.
struct BattlegroundLook {
  const char* name;
  engine::Color ground;
};
constexpr BattlegroundLook kBattlegrounds[] = {
    {"Marsh Clearing", engine::Color(0.16f, 0.22f, 0.17f, 1)},
};

engine::GameObject* BuildBattleground(const BattlegroundLook& look) {
  engine::GameObject* go = engine::GameObject::Create(look.name);
  auto* ground = go->AddComponent<engine::SpriteRenderer>();
  ground->color = look.ground;
  ground->size = {26, 15};
  ground->sortingOrder = -100;
  return go;
}

// Starts the battle once the run manager is active: activation happens on the battle manager's
// first frame, and a battle started before it would be reset by it.
class FirstBattleStarter : public engine::Component {
 public:
  std::shared_ptr<GauntletWave> wave;
  Province battleground = Province::Vaviru;

 protected:
  void Update() override {
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    if (!run) return;
    SetEnabled(false);
    if (!wave) {
      GameLog::Error("First battle: no wave to fight; the board stays empty");
      return;
    }
    run->StartBattleWithoutMap(wave->ToSquad(), battleground, wave->BattleType, wave->NodeType);
  }
};

std::shared_ptr<Squad> LoadSquad(const std::string& path) {
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    GameLog::Error("First battle: no squad text at \"" + path + "\"; the party is empty");
    return Squad::CreateEmpty("First Battle");
  }
  return Squad::FromJsonOrEmpty(path, *text);
}

void AddCardEffectIndex(engine::GameObject* root) {
  // Built inactive so the index reads its text when it wakes, with both fields set.
  engine::GameObject* go = engine::GameObject::Create("CardFXManager", root->transform());
  go->SetActive(false);
  auto* index = go->AddComponent<CardFXManager>();
  if (auto text = engine::Resources::LoadText(FirstBattleSetup::CARD_FX_PATH))
    index->CardFXList = *text;
  else
    GameLog::Error(std::string("First battle: no card effect index at \"") + FirstBattleSetup::CARD_FX_PATH + "\"");
  index->DefaultFX = engine::Resources::Load<SpellEffectAsset>(FirstBattleSetup::DEFAULT_FX_PATH);
  if (!index->DefaultFX)
    GameLog::Error(std::string("First battle: no fallback spell effect at \"") + FirstBattleSetup::DEFAULT_FX_PATH + "\"");
  go->SetActive(true);
}

}  // namespace

void RegisterFirstBattleContent() {
  RegisterMapDatabaseType();
  RegisterGauntletWaveType();
  for (const BattlegroundLook& look : kBattlegrounds)
    engine::Templates::Register(look.name, [look] { return BuildBattleground(look); });
}

BattleScene BuildFirstBattle(const FirstBattleSetup& setup) {
  Settings::GameMode = GameModeID::Gauntlet;
  // The squad reads its heroes and cards through the run's links.
  run_links::Install(nullptr);
  std::shared_ptr<Squad> team = LoadSquad(setup.squadPath);
  Settings::SetCurrentTeam(team);

  BattleSceneSetup scene;
  for (const Squad::Hero* hero : std::as_const(*team).Heroes()) scene.localHeroes.push_back(hero->Asset);
  scene.testing = false;
  scene.views = true;
  BattleScene battle = BuildBattleScene(scene);

  run_links::Install(battle.root);  // taken back with the scene
  AddCardEffectIndex(battle.root);
  if (battle.board && !battle.board->BattlegroundMap) {
    // The scenery holder sits behind the board, centred on it.
    engine::GameObject* holder = engine::GameObject::Create("Battleground", battle.board->transform());
    holder->transform()->localPosition = {0, 0, 5};
    battle.board->BattlegroundMap = holder->AddComponent<MapVisual>();
  }
  if (battle.board && battle.board->BattlegroundMap) {
    battle.board->BattlegroundMap->mapData = engine::Resources::Load<MapDatabase>(FirstBattleSetup::BATTLEGROUNDS_PATH);
    if (!battle.board->BattlegroundMap->mapData)
      GameLog::Error(std::string("First battle: no battleground catalogue at \"") +
                     FirstBattleSetup::BATTLEGROUNDS_PATH + "\"");
  }
  if (setup.hud) BattleHud::Create(battle.root->transform());
  if (battle.gauntlet && battle.board && battle.local.area) {
    // Whose turn it is, on the board: a soft light under the party's row while the party acts
    // (the run manager shows it when the turn passes to the party and hides it after).
    engine::GameObject* glow = engine::GameObject::Create("BoardTurnFX", battle.local.area->transform());
    glow->transform()->localPosition = {0, 0.2f, 1};
    auto* light = glow->AddComponent<engine::SpriteRenderer>();
    light->color = engine::Color(0.35f, 0.62f, 1.0f, 0.1f);
    light->size = {24.5f, 3.3f};
    light->sortingOrder = -90;
    glow->SetActive(false);
    battle.gauntlet->BoardTurnFXVisual = glow;
  }
  // The run's battle camera is the board's camera: the preparation switches it on, hits shake it.
  if (battle.gauntlet && battle.camera) battle.gauntlet->MainCamera = battle.camera->GetComponent<engine::Camera>();

  auto* starter = battle.root->AddComponent<FirstBattleStarter>();
  starter->battleground = setup.battleground == Province::None ? Province::Vaviru : setup.battleground;
  starter->wave = engine::Resources::Load<GauntletWave>(setup.wavePath);
  if (!starter->wave) GameLog::Error("First battle: no wave at \"" + setup.wavePath + "\"");
  return battle;
}
