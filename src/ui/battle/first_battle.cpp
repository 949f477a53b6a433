#include "ui/battle/first_battle.h"

#include "board/battle_hud_indicators.h"

#include "campaign/map/map_settings.h"
#include "campaign/run/run_manager_builder.h"
#include "foundation/presentation/screen_ratio_adjusters.h"

#include "campaign/achievements/achievements.h"
#include "campaign/quests/quest_asset.h"

#include "campaign/core/boss_behaviour.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/game_manager.h"
#include "battle/map_database.h"
#include "board/battle_map_widgets.h"
#include "board/board.h"
#include "board/map_battleground.h"
#include "board/map_visual.h"
#include "board/perlin_shaker.h"
#include "board/player_area.h"
#include "campaign/battle/battle_setup.h"
#include "campaign/items/inventory.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_links.h"
#include "commands/card_effect_index.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/world/animator.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/squad.h"
#include "ui/battle/artifact_preview.h"
#include "ui/battle/battle_log.h"
#include "ui/battle/battle_overlays.h"
#include "ui/battle/boss_info.h"
#include "ui/battle/card_movement.h"
#include "ui/battle/damage_breakdown.h"
#include "ui/battle/deck_manipulator.h"
#include "ui/battle/help_codex.h"
#include "ui/battle/reorder_heroes_window.h"
#include "ui/battle/result_panels.h"
#include "ui/battle/text_hover_visual.h"
#include "ui/campaign/game_over_screen.h"
#include "ui/details/hero_page.h"
#include "ui/map/backpack.h"
#include "ui/map/battle_challenges_panel.h"
#include "ui/map/battle_modifier_bar.h"
#include "ui/map/chest_overlay.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/essence_portal_overlay.h"
#include "ui/map/help_status_effects.h"
#include "ui/map/learn_popup.h"
#include "ui/map/menu_bar.h"
#include "ui/map/preview_card.h"
#include "ui/popups/hero_profile_popup.h"
#include "ui/popups/tip_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/run_rewards.h"
#include "ui/shell/escape_routing.h"
#include "ui/shell/small_panels.h"
#include "ui/widgets/item_details.h"
#include "ui/widgets/shop_item.h"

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

// The battleground's crystal shard: a diamond on the enemies' side, in the open ground between
// their first and middle lanes, hidden until a shard battle shows it; its destruction plays for a
// moment, then the shard is gone.
constexpr const char* SHARD_IDLE = "Idle";
constexpr const char* SHARD_DESTROY = "Destroy";
constexpr float SHARD_DESTROY_SECS = 1.0f;

// The pointer over the shard says what it is, in the board's status label.
class ShardTip : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  static constexpr const char* TIP_KEY = "Battleground_Shard_Tip";
  void OnPointerEnter(engine::PointerEventData& p) override {
    if (p.pointerId == -1)
      BattleRunHooks::Current().StatusEffectLabel(transform()->position(), Localizer::Get(TIP_KEY));
  }
  void OnPointerExit(engine::PointerEventData& p) override {
    if (p.pointerId == -1) BattleRunHooks::Current().StatusEffectLabel(transform()->position(), std::string());
  }
};

engine::GameObject* BuildShard(engine::Transform* parent) {
  engine::GameObject* shard = engine::GameObject::Create("Shard", parent);
  shard->transform()->SetLocalPosition({-3.75f, 3.4f, -0.1f});
  auto* crystal = shard->AddComponent<engine::SpriteRenderer>();
  // The art library's crystal; without it a violet diamond stands in.
  if (auto picture = Art::Icon("Battleground_Shard")) {
    crystal->sprite = *picture;
    crystal->color = engine::Color::white();
  } else {
    shard->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
    crystal->color = engine::Color(0.62f, 0.38f, 0.96f, 0.95f);
  }
  crystal->size = {1.7f, 1.7f};
  crystal->sortingOrder = -90;
  shard->AddComponent<engine::BoxCollider>()->size = {1.7f, 1.7f, 0.1f};
  shard->AddComponent<ShardTip>();
  auto* animator = shard->AddComponent<engine::Animator>();
  animator->AddState({SHARD_IDLE, 1, true});
  animator->AddState({SHARD_DESTROY, SHARD_DESTROY_SECS, false});
  engine::Animator::Transition destroy;
  destroy.to = SHARD_DESTROY;
  destroy.boolName = Map_Battleground::DESTROY_PARAM;
  animator->AddTransition(destroy);
  engine::Ref<engine::GameObject> ref = shard;
  animator->AddStateFinishedListener([ref](const std::string& state) {
    if (state == SHARD_DESTROY && ref) ref->SetActive(false);
  });
  shard->SetActive(false);
  return shard;
}

engine::GameObject* BuildBattleground(const BattlegroundLook& look) {
  engine::GameObject* go = engine::GameObject::Create(look.name);
  auto* ground = go->AddComponent<engine::SpriteRenderer>();
  ground->color = look.ground;
  ground->size = {26, 15};
  ground->sortingOrder = -100;
  auto* scenery = go->AddComponent<Map_Battleground>();
  scenery->_shardGeo = BuildShard(go->transform());
  scenery->_fxPos = scenery->_shardGeo;
  return go;
}

// Starts the battle once the run manager is active: activation happens on the battle manager's
// first frame, and a battle started before it would be reset by it. A battle that cannot be set up
// (no squad, no hero in it, no wave) is not started: the HUD's banner tells the player why.
class FirstBattleStarter : public engine::Component {
 public:
  std::shared_ptr<GauntletWave> wave;
  Province battleground = Province::Vaviru;
  std::string problem;  // why the battle cannot start; empty when it can

 protected:
  void Update() override {
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    if (!run) return;
    SetEnabled(false);
    if (!wave && problem.empty()) problem = "the wave to fight could not be loaded";
    if (!problem.empty()) {
      GameLog::Error("First battle: not started: " + problem);
      if (UIGauntletTurnOverlay* overlay = UIGauntletTurnOverlay::Instance())
        overlay->SetTurnText(Localizer::Get(FirstBattleSetup::CANNOT_START_KEY), problem,
                             std::numeric_limits<float>::infinity());
      return;
    }
    run->StartBattleWithoutMap(wave->ToSquad(), battleground, wave->BattleType, wave->NodeType);
  }
};

// The squad of the text at path; an empty one, with the reason in problem, when there is none.
std::shared_ptr<Squad> LoadSquad(const std::string& path, std::string& problem) {
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    problem = "no squad text at \"" + path + "\"";
    return Squad::CreateEmpty("First Battle");
  }
  std::shared_ptr<Squad> squad;
  try {
    squad = Squad::FromJson(path, *text);
  } catch (const SquadJsonError& e) {
    problem = e.what();
    return Squad::CreateEmpty("First Battle");
  }
  const auto heroes = std::as_const(*squad).Heroes();
  if (std::none_of(heroes.begin(), heroes.end(), [](const Squad::Hero* h) { return h && h->Asset; }))
    problem = "the squad at \"" + path + "\" names no hero this game knows";
  return squad;
}

}  // namespace

void AddCardEffectIndex(engine::GameObject* root) {
  // Built inactive so the index reads its text when it wakes, with both fields set.
  engine::GameObject* go = engine::GameObject::Create("CardFXManager", root->transform());
  go->SetActive(false);
  auto* index = go->AddComponent<CardFXManager>();
  if (auto text = engine::Resources::LoadText(FirstBattleSetup::CARD_FX_PATH)) index->CardFXList = *text;
  else GameLog::Error(std::string("First battle: no card effect index at \"") + FirstBattleSetup::CARD_FX_PATH + "\"");
  index->DefaultFX = engine::Resources::Load<SpellEffectAsset>(FirstBattleSetup::DEFAULT_FX_PATH);
  if (!index->DefaultFX)
    GameLog::Error(std::string("First battle: no fallback spell effect at \"") + FirstBattleSetup::DEFAULT_FX_PATH +
                   "\"");
  go->SetActive(true);
}

void RegisterFirstBattleContent() {
  RegisterMapDatabaseType();
  RegisterGauntletStageTypes();
  RegisterQuestAssetType();
  RegisterAchievementAssetType();
  RegisterBossBehaviours();
  for (const BattlegroundLook& look : kBattlegrounds)
    engine::Templates::Register(look.name, [look] { return BuildBattleground(look); });
}

BattleScene BuildRunBattleScene(const FirstBattleSetup& setup, std::string& problem) {
  // The run scene serves the campaign and the Arena; the Arena's scene is built in its mode.
  if (Settings::GameMode != GameModeID::Arena) Settings::GameMode = GameModeID::Gauntlet;
  // The squad reads its heroes and cards through the run's links.
  run_links::Install(nullptr);
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  bool chosen = false;
  if (team)
    for (const Squad::Hero* hero : std::as_const(*team).Heroes()) chosen = chosen || (hero && hero->Asset);
  if (!setup.keepTeam || !chosen) {
    team = LoadSquad(setup.squadPath, problem);
    Settings::SetCurrentTeam(team);
  }

  BattleSceneSetup scene;
  for (const Squad::Hero* hero : std::as_const(*team).Heroes()) scene.localHeroes.push_back(hero->Asset);
  scene.testing = false;
  scene.views = true;
  // The run manager and the board's recycle overlay, as every scene with the run's screens has them.
  run_manager_builder::AddTo(scene);
  scene.boardParts = UIRecycle::BuildOn;
  BattleScene battle = BuildBattleScene(scene);

  run_links::Install(battle.root);                // taken back with the scene
  battle.root->AddComponent<RunEscapeRouting>();  // Escape over the run's screens, while the scene lives
  battle.root->AddComponent<MapSettings>();       // the scene's developer switches, all off
  AddCardEffectIndex(battle.root);
  if (battle.board && !battle.board->BattlegroundMap) {
    // The scenery holder sits behind the board, centred on it.
    engine::GameObject* holder = engine::GameObject::Create("Battleground", battle.board->transform());
    holder->transform()->SetLocalPosition({0, 0, 5});
    battle.board->BattlegroundMap = holder->AddComponent<MapVisual>();
  }
  if (battle.board && battle.board->BattlegroundMap) {
    battle.board->BattlegroundMap->mapData = engine::Resources::Load<MapDatabase>(FirstBattleSetup::BATTLEGROUNDS_PATH);
    if (!battle.board->BattlegroundMap->mapData)
      GameLog::Error(std::string("First battle: no battleground catalogue at \"") +
                     FirstBattleSetup::BATTLEGROUNDS_PATH + "\"");
  }
  if (setup.hud) {
    // The screen a won battle opens: its flips, its pick panel and Continue back to the map.
    UIBattleResultPanels::Create(battle.root->transform(), battle.manager);
    UIGauntletBattleWon* rewards = UIGauntletBattleWon::Create(battle.root->transform());
    if (battle.gauntlet) battle.gauntlet->_battleWon = rewards->gameObject();
    UIGauntletMenuBar* bar = UIGauntletMenuBar::Build(battle.root->transform());
    const BattleOverlays overlays = BattleOverlays::Create(battle.root->transform());
    UIBattleLog::Create(battle.root->transform());
    UICardMovement::Create(battle.root->transform());
    UIDeckManipulator* deckManipulator = UIDeckManipulator::Create(battle.root->transform());
    UIPreviewDamageBreakdown* breakdown = UIPreviewDamageBreakdown::Create(battle.root->transform());
    if (battle.gauntlet) {
      battle.gauntlet->_menuBar = bar->gameObject();
      if (UIGauntletInventory* consumables = UIGauntletInventory::Of(battle.gauntlet))
        consumables->_itemHolder = UIGauntletQuickSlots::Build(bar->transform())->gameObject();
      RunAPBar::Register(overlays.apBar, overlays.apBar);
      RunFuryBar::Register(overlays.furyBar, overlays.furyBar);
      RunTurnBanner::Register(overlays.turnOverlay, overlays.turnOverlay);
      RunObjectivePanel::Register(overlays.worldQuestInfo, overlays.worldQuestInfo);
      battle.gauntlet->CenterMessageView = overlays.centerMessage;
      battle.manager->_gameStateMessage = overlays.gameStateMessage;
      battle.manager->_gameStateMessageInfo = overlays.gameStateMessageInfo;
      battle.gauntlet->_centerMessageBattle = overlays.centerMessage->_msgGroup;
      battle.gauntlet->FadeBlackView = overlays.fadeBlack;
      battle.gauntlet->FadeBlackWindow = overlays.fadeBlack->gameObject();
      battle.gauntlet->ScreenOverlay_NearDeath = overlays.nearDeath;
      battle.gauntlet->ScreenOverlay_FX_NearDeath = overlays.nearDeathFX;
      battle.gauntlet->ScreenOverlay_Paused = overlays.paused;
      battle.gauntlet->ScreenOverlay_HeroDied = overlays.heroDied;
      battle.gauntlet->_worldQuestBattleInfo = overlays.worldQuestInfo->gameObject();
      if (UIGauntletEndTurnButton* rings = bar->_endTurnLook.get()) RunEndTurnRings::Register(rings, rings);
      RunDamageBreakdown::Register(breakdown, breakdown);
      RunDeckManipulator::Register(deckManipulator, deckManipulator);
      UIGauntletBossInfo* bossInfo = UIGauntletBossInfo::Create(battle.root->transform());
      RunBossDisplay::Register(bossInfo, bossInfo);
      battle.gauntlet->_bossBattleInfo = bossInfo->gameObject();
      battle.gauntlet->GameOverScreen = UIGauntletGameOverScreen::Create(battle.root->transform())->gameObject();
      UIGauntletPreviewCard* preview = UIGauntletPreviewCard::Create(battle.root->transform());
      RunCardPreview::Register(preview, preview);
      battle.gauntlet->_gauntletPreviewCard = preview->gameObject();
      battle.gauntlet->ReorderHeroesWindow = UIReorderHeroesWindow::Create(battle.root->transform())->gameObject();
      battle.gauntlet->_statusEffectLabelText = GameManager_Gauntlet::BuildStatusEffectLabel(battle.root->transform());
      battle.gauntlet->_keywordLabelText = TextHoverVisual::BuildKeywordLabel(battle.root->transform());
      battle.gauntlet->_artifactDetails = UIGauntletArtifactDetails::Create(battle.root->transform())->gameObject();
      battle.gauntlet->_heroProfile = UIGauntletHeroProfilePopup::Create(battle.root->transform())->gameObject();
      battle.gauntlet->_heroInfoPage = UIItemDetailsHero::Create(battle.root->transform(), true)->gameObject();
      battle.gauntlet->_backpack = UIGauntletBackpack::Create(battle.root->transform())->gameObject();
      UIRunRewards::AddTo(battle.gauntlet);
      battle.gauntlet->_learnPopup = UIGauntletLearnPopup::Create(battle.root->transform())->gameObject();
      UIGauntletTipPopup* tips = UIGauntletTipPopup::Create(battle.root->transform());
      RunTipPopup::Register(tips, tips);
      battle.gauntlet->_tutorialTipPopup = tips->gameObject();
      UIGauntletDialogueManager* dialogue = UIGauntletDialogueManager::Create(battle.root->transform());
      RunDialogue::Register(dialogue, dialogue);
      battle.gauntlet->_dialogueManager = dialogue->gameObject();
      battle.gauntlet->_essencePortalOverlay =
          UIGauntletEssencePortalOverlay::Create(battle.root->transform())->gameObject();
      battle.gauntlet->_battleModifiersManager =
          UIGauntletBattleModifierManager::Create(battle.root->transform())->gameObject();
      battle.gauntlet->_chestOverlay = UIGauntletChestOverlay::Create(battle.root->transform())->gameObject();
      battle.gauntlet->_challengeManager = UIGauntletChallengesManager::Create(battle.root->transform())->gameObject();
      battle.gauntlet->_helpStatusEffectsPopup = UIHelpStatusEffects::Create(battle.root->transform())->gameObject();
      UIHelpCodex* codex = UIHelpCodex::Create(battle.root->transform());
      RunCodex::Register(codex, codex);
      battle.gauntlet->_codex = codex->gameObject();
      UIGauntletArtifactPreview* artifactPreview = UIGauntletArtifactPreview::Create(battle.root->transform());
      RunArtifactPreview::Register(artifactPreview, artifactPreview);
      battle.gauntlet->ArtifactPreviewCard = artifactPreview->_card->gameObject();
      // The press-and-hold ring of the run's held cards, tiles and map nodes, over its screens.
      battle.gauntlet->TouchRingHold = TouchHoldRingVisual::Create(battle.root->transform())->gameObject();
      screen_ratio::ScaleOnAPhone(battle.gauntlet->TouchRingHold, screen_ratio::PHONE_RING_SCALE);
    }
  }
  if (battle.gauntlet && battle.board && battle.local.area) {
    // Whose turn it is, on the board: a soft light under the party's row while the party acts
    // (the run manager shows it when the turn passes to the party and hides it after).
    engine::GameObject* glow = engine::GameObject::Create("BoardTurnFX", battle.local.area->transform());
    glow->transform()->SetLocalPosition({0, 0.2f, 1});
    auto* light = glow->AddComponent<engine::SpriteRenderer>();
    light->color = engine::Color(0.35f, 0.62f, 1.0f, 0.1f);
    light->size = {24.5f, 3.3f};
    light->sortingOrder = -90;
    glow->SetActive(false);
    battle.gauntlet->BoardTurnFXVisual = glow;
  }
  // The run's battle camera is the board's camera: the preparation switches it on, hits shake it.
  if (battle.gauntlet && battle.camera) battle.gauntlet->MainCamera = battle.camera->GetComponent<engine::Camera>();
  return battle;
}

BattleScene BuildFirstBattle(const FirstBattleSetup& setup) {
  Settings::GameMode = GameModeID::Gauntlet;
  std::string problem;
  BattleScene battle = BuildRunBattleScene(setup, problem);
  auto* starter = battle.root->AddComponent<FirstBattleStarter>();
  starter->battleground = setup.battleground == Province::None ? Province::Vaviru : setup.battleground;
  starter->wave = engine::Resources::Load<GauntletWave>(setup.wavePath);
  if (!starter->wave && problem.empty()) problem = "no wave at \"" + setup.wavePath + "\"";
  starter->problem = problem;
  return battle;
}
