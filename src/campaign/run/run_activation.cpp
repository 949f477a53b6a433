#include "campaign/run/game_manager_gauntlet.h"

#include <charconv>
#include <exception>
#include <optional>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/battle_queue.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/battle/battle_setup.h"
#include "campaign/boons/boon_manager.h"
#include "campaign/core/battle_challenges_list.h"
#include "campaign/core/difficulty.h"
#include "campaign/core/mutation_manager.h"
#include "campaign/core/team_effects.h"
#include "campaign/core/xp_manager.h"
#include "campaign/items/inventory.h"
#include "campaign/map/world_events.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/guarded_call.h"
#include "campaign/run/run_battle_hooks.h"
#include "campaign/run/run_foundation_answers.h"
#include "campaign/run/run_save.h"
#include "campaign/run/run_screens.h"
#include "commands/command.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/world/camera.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/console/console.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/arena_save_game.h"
#include "persistence/artifact_collection.h"
#include "persistence/profiles.h"
#include "persistence/run_history.h"
#include "persistence/save_game.h"
#include "persistence/squad.h"
#include "spells/game_fx_manager.h"

namespace {

// The whole text as a decimal integer; none for anything else (blanks, trailing letters, a value
// out of range), so console text never reaches the run half-read.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc{} || end != last || first == last) return std::nullopt;
  return value;
}

// The most the console sets or adds at once.
constexpr int MAX_CONSOLE_GOLD = 10'000'000;
constexpr int MAX_CONSOLE_XP = 1'000'000;
constexpr int MAX_CONSOLE_SHARDS = 10'000;

std::vector<HeroVisual*> LocalHeroes(GameManager* gm) {
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return {};
  return local->heroes->List();
}

}  // namespace

void GameManager_Gauntlet::Activate(GameManager* manager) {
  CanSave = false;
  Settings::CanExit = true;
  const bool arena = Settings::GameMode == GameModeID::Arena;
  // The run goes by its save's id: the run and battle histories file their rows under it.
  Settings::RunID = arena ? ArenaSaveGame::Get(Settings::CurrentSaveSlot)->RunID()
                          : SaveGame::Get(Settings::CurrentSaveSlot)->RunID();
  Instance = this;
  _battleHooks = std::make_shared<RunBattleHooks>();
  BattleRunHooks::Install(_battleHooks);
  run_foundation_answers::Install();
  XPManager::Instance().Reset();

  // The run-wide components: the battle queue, the difficulty manager, the boons and the battle
  // hazards are the run manager's own; the world events come with their owner.
  _battleQueue = GetComponent<BattleQueue>();
  if (!_battleQueue) _battleQueue = gameObject()->AddComponent<BattleQueue>();
  DifficultyManager* difficulty = GetComponent<DifficultyManager>();
  if (!difficulty) difficulty = gameObject()->AddComponent<DifficultyManager>();
  // A new campaign run's level keeps the ranks the player gave the banes before the run (the
  // bane windows edit the active list); making the level would otherwise put its own list back at
  // rank 1.
  if (!arena && !Settings::LoadSavedGame) difficulty->KeepRanks(RanksOf(BaneAsset::ActiveBanes));
  _worldEvents = GetComponent<WorldEvents>();
  if (!_worldEvents) _worldEvents = gameObject()->AddComponent<WorldEvents>();
  // The battle challenges sit beside the run manager, drawing from the content's challenges.
  BattleChallenge = GetComponent<GauntletBattleChallenges>();
  if (!BattleChallenge) {
    BattleChallenge = gameObject()->AddComponent<GauntletBattleChallenges>();
    BattleChallenge->_challenges = engine::Resources::LoadAll<BattleChallengeAsset>(GauntletBattleChallenges::FOLDER);
  }
  if (!GetComponent<BoonManager>()) gameObject()->AddComponent<BoonManager>();
  if (!GetComponent<MutationManager>()) gameObject()->AddComponent<MutationManager>();
  MenuBarRefresh("UpdateDifficulty", &RunMenuBar::UpdateDifficulty);

  _matchTime = 0;
  SetBossStones(0);
  MaxHearts = MAX_HEARTS;
  SetHearts(static_cast<float>(MAX_HEARTS));
  MenuBarRefresh("UpdateHeartsText", &RunMenuBar::UpdateHeartsText);
  Hero1ShrinesUsesLeft = Hero2ShrinesUsesLeft = Hero3ShrinesUsesLeft = MAX_SHRINES_USES;
  if (auto economy = EconomyAsset::Get()) MaxTurns = economy->MAX_CORRUPTION;
  else
    GameLog::Error("Activate - there is no economy asset; the threat clock keeps its length of " +
                   std::to_string(MaxTurns));
  // A fallen monster that turns elusive rolls its new form by the roll table's wave difficulty:
  // the table is read here with the run's other tables (the start-up's loading screen has it
  // already), not at the first death in the middle of a battle.
  RollTable::Instance();

  _gm = manager;
  // The squad's blessings and curses sit on the local side's object.
  {
    Player* localSide = manager ? manager->LocalPlayer() : nullptr;
    engine::GameObject* holder = localSide ? localSide->gameObject() : gameObject();
    GauntletTeamEffects* effects = holder->GetComponent<GauntletTeamEffects>();
    TeamEffects = effects ? effects : holder->AddComponent<GauntletTeamEffects>();
  }
  gameObject()->SetActive(true);
  if (_worldMap) _worldMap->SetActive(true);
  if (_menuBar) _menuBar->SetActive(true);
  if (manager) UICam = manager->UICamera;

  // The ground-click effects the pointer input plays where the player taps.
  _fxClickPool.clear();
  std::string clickTemplate;
  if (GameFXManager::Instance) clickTemplate = GameFXManager::Instance->FXGroundClick_Dirt();
  for (int i = 0; i < CLICK_FX_POOL_SIZE; ++i) {
    engine::GameObject* fx = clickTemplate.empty() ? nullptr : engine::Instantiate(clickTemplate, transform());
    if (!fx) fx = engine::GameObject::Create("FXGroundClick", transform());
    fx->transform()->SetPosition(transform()->position());
    fx->transform()->SetRotation(transform()->rotation());
    fx->SetActive(false);
    _fxClickPool.push_back(fx);
  }

  if (manager) {
    manager->ShowCenterMessage(false, "", 0);
    manager->ShowPregameMessage(false, "", 0);
  }
  MenuBarRefresh("UpdateRunTimeDisplay", &RunMenuBar::UpdateRunTimeDisplay, 0);
  Settings::AI::SetDifficulty(Settings::AI::AI_Difficulty::Gauntlet);

  Player* enemy = manager ? manager->RemotePlayer() : nullptr;
  Player* local = manager ? manager->LocalPlayer() : nullptr;
  if (enemy) {
    enemy->SetID(GameManager::SP_AI__ID);
    enemy->IsAI = true;
    AIController::AddTo(enemy);
    if (enemy->Board) enemy->Board->ControlsON = false;
    enemy->HideCards();
  }
  if (local) {
    local->SetID(GameManager::SP_PLAYER_ID);
    if (Settings::AI::LocalPlayerAI) AIController::AddTo(local);
  }
  if (manager) {
    manager->SetServerLbl(false, "");
    manager->SetLocalPlayerLbl(Localizer::Get("GameManager_Player"));
    if (local)
      if (auto team = Settings::CurrentTeam()) manager->LoadCustomDeck(local, team, true);
  }
  MenuBarRefresh("UpdateHeroMiniPortraits", &RunMenuBar::UpdateHeroMiniPortraits, true);

  SetCurrentFury(0);
  for (HeroVisual* hero : LocalHeroes(manager))
    if (hero) hero->SetHeroFury(0);
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = false;

  for (HeroVisual* hero : LocalHeroes(manager))
    if (hero && hero->heroAsset) {
      hero->SetStartAbilityCards(hero->heroAsset->StartingCardDraw);
      hero->SetRefreshAbilityCards(hero->heroAsset->RefreshCardDraw);
    }

  Music::Stop(MusicTracks::MainMenu);
  SFX::Stop(SFXList::amb_menu);
  SubscribeReviveHandlers();

  if (!Settings::LoadSavedGame) AddStartingCards();

  MenuBarRefresh("UpdateDifficulty", &RunMenuBar::UpdateDifficulty);
  RegisterConsoleCommands();

  if (!_runStarted) {
    _runStarted = true;
    StartCoroutine(RunStartCO());
  }
}

void GameManager_Gauntlet::AddStartingCards() {
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  if (!team) return;
  for (HeroVisual* hero : LocalHeroes(_gm)) {
    if (!hero || !hero->heroAsset) continue;
    Squad::Hero* entry = nullptr;
    for (Squad::Hero* slot : team->Heroes())
      if (!entry && slot->Asset && slot->Asset->ID == hero->heroAsset->ID) entry = slot;
    if (!entry || !entry->Cards) continue;
    HeroDeck* deck = hero->heroDeck;
    const bool customPath = hero->heroAsset->CurrentPath() != nullptr;
    for (const auto& card : *entry->Cards) {
      if (!card) continue;
      // A hero on a custom path owns each chosen card once; otherwise a card comes three times,
      // an ultimate once.
      const int copies = customPath || card->Ultimate() ? 1 : 3;
      for (int c = 0; c < copies; ++c) {
        std::shared_ptr<ArtifactAsset> item = card->ToArtifact();
        if (!item) {
          GameLog::Error("Starting cards - " + card->name + " has no backpack form and is left out");
          break;
        }
        BackpackArtifacts.push_back(item);
        if (deck) deck->AddArtifact(item, -1);
      }
    }
  }
}

float GameManager_Gauntlet::CanvasRatioFor(float aspect) {
  if (aspect >= 1.7f) return 1.77f;
  if (aspect >= 1.6f) return 1.6f;
  if (aspect >= 1.5f) return 1.5f;
  return 1.33f;
}

void GameManager_Gauntlet::SetCanvasRatios() {
  float aspect = 16.0f / 9.0f;
  if (MainCamera) aspect = MainCamera->aspect();
  _canvasAspectRatio = CanvasRatioFor(aspect);
}

bool GameManager_Gauntlet::BattleRunning() const { return _gm && _gm->InBattle && !_gm->IsPreGame; }

void GameManager_Gauntlet::RegisterConsoleCommands() {
  using Args = std::vector<std::string>;
  using Out = Console::OutputDelegate;
  const void* owner = this;
  auto add = [owner](const char* name, const char* description, Console::ExecDelegate exec) {
    Console::Add(name, std::move(exec), owner, description, "No help");
  };

  add("flee", "Flee an active battle", [this](const Args&, const Out& out) {
    if (!BattleRunning()) return out("Not in a battle!", Console::WARNING);
    _queueFlee = true;
    out("Fleeing", Console::NORMAL);
  });
  add("win", "Win the active battle", [this](const Args&, const Out& out) {
    if (!BattleRunning()) return out("Not in a battle!", Console::WARNING);
    BattleComplete(BattleCompleteReason::Victory);
    out("Winning battle", Console::NORMAL);
  });
  add("lose", "Lose the active battle", [this](const Args&, const Out& out) {
    if (!BattleRunning()) return out("Not in a battle!", Console::WARNING);
    BattleComplete(BattleCompleteReason::Defeat);
    out("Losing battle", Console::NORMAL);
  });
  // A typed amount outside what the command takes is refused before it reaches the run: the
  // purse, the XP and the shard count are added to and multiplied later, and must stay far from
  // the ends of int.
  auto inRange = [](const std::string& word, int value, int max, const Out& out) {
    if (value >= 0 && value <= max) return true;
    out(word + " is not a whole number from 0 to " + std::to_string(max), Console::ERROR);
    return false;
  };
  add("gold", "Set the gold balance", [this, inRange](const Args& args, const Out& out) {
    if (args.size() < 2) return out("Gold: " + std::to_string(TotalGold()), Console::NORMAL);
    auto value = ParseInt(args[1]);
    if (!value) return out(args[1] + " is not an int", Console::NORMAL);
    if (!inRange(args[1], *value, MAX_CONSOLE_GOLD, out)) return;
    SetTotalGold(*value);
    out("Set gold to " + args[1], Console::NORMAL);
  });
  add("addxp", "Add XP", [inRange](const Args& args, const Out& out) {
    if (args.size() < 2) return out("Current XP: " + std::to_string(XPManager::Instance().RunTotal), Console::NORMAL);
    auto value = ParseInt(args[1]);
    if (!value) return out(args[1] + " is not an int", Console::NORMAL);
    if (!inRange(args[1], *value, MAX_CONSOLE_XP, out)) return;
    XPManager::Instance().Add(XPSource::Console, nullptr, *value);
    out("Added " + std::to_string(*value) + "xp", Console::NORMAL);
  });
  add("shards", "Set Shards", [this, inRange](const Args& args, const Out& out) {
    if (args.size() < 2) return out("Shards: " + std::to_string(CompletedShardBattles()), Console::NORMAL);
    auto value = ParseInt(args[1]);
    if (!value) return out(args[1] + " is not an int", Console::NORMAL);
    if (!inRange(args[1], *value, MAX_CONSOLE_SHARDS, out)) return;
    SetCompletedShardBattles(*value);
    MenuBarRefresh("UpdateCompletedShardBattles", &RunMenuBar::UpdateCompletedShardBattles);
    out("Shards: " + std::to_string(CompletedShardBattles()), Console::NORMAL);
  });
  add("potion.random", "Add a random potion", [this](const Args&, const Out& out) {
    // The potion kinds are loaded once, on first use.
    if (_ccConsumableItems.empty()) _ccConsumableItems = GauntletItem::ListAll();
    UIGauntletInventory* consumables = UIGauntletInventory::Of(this);
    if (_ccConsumableItems.empty() || !consumables) return out("No potion to add", Console::NORMAL);
    std::shared_ptr<GauntletItem> potion =
        _ccConsumableItems[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_ccConsumableItems.size())))]
            ->Clone();
    consumables->Add(potion, true);
    MenuBarRefresh("UpdateBackpackBadge", &RunMenuBar::UpdateBackpackBadge);
    out("Added " + potion->name, Console::NORMAL);
  });
  add("turns", "Set turns.", [this](const Args& args, const Out& out) {
    if (args.size() != 2) return out("Current turns " + std::to_string(Turns()), Console::NORMAL);
    auto value = ParseInt(args[1]);
    if (!value) return out("invalid number", Console::ERROR);
    SetTurns(*value);
    out("Set turns to " + std::to_string(Turns()), Console::NORMAL);
  });
  add("save", "Save game", [](const Args&, const Out& out) {
    // A save that was not written is not reported as saved; the store has logged why.
    const bool saved =
        Settings::GameMode == GameModeID::Arena ? RunSave::SaveArena(false) : RunSave::SaveCampaign(false);
    if (!saved) return out("The game could not be saved", Console::ERROR);
    out("Game saved", Console::NORMAL);
  });
  add("unlockAllSlots", "Unlock all ability card slots", [this](const Args&, const Out& out) {
    for (HeroVisual* hero : LocalHeroes(_gm)) {
      if (!hero || !_unlockedSlots.count(hero)) continue;
      for (int step = 0; step < 3 && UnlockedAbilitiySlot(hero) != UnlockAbilitiySlots::Three; ++step)
        UnlockNextSlot(hero);
    }
    out("All ablility slots unlocked", Console::NORMAL);
  });
}

void GameManager_Gauntlet::Teardown() {
  Command::Clear();
  RunHistory::Instance().End(_matchTime, GameOverReason::QuitMap, TurnPercent(), HistoryClose());
  // The squad heroes' own cards leave the reward pool with the run.
  if (std::shared_ptr<Squad> team = Settings::CurrentTeam())
    for (Squad::Hero* slot : team->Heroes())
      if (slot->Asset)
        for (const auto& card : slot->Asset->HeroCards.All())
          if (card) ArtifactCollection::Instance().RemoveByID(card->ID);
  // The run's quests end with it; the next run starts with a fresh collection.
  QuestCollection::ClearAll();
  if (Instance == this) Instance = nullptr;
  BattleRunHooks::Uninstall(_battleHooks.get());
  _battleHooks.reset();
  run_foundation_answers::Uninstall();
  UnsubscribeReviveHandlers();
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
  if (Profile* profile = Profile::Current()) profile->Save();
}
