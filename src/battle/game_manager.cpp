/*
 * Runs a battle scene from set-up to teardown: Awake publishes the manager and installs the
 * answers that other battle code asks for, and a one-time first update activates the mode object
 * and starts the heroes' entrance. Squads, heroes, cards and artifacts come from the run hooks and
 * go onto each side's three positions, artifacts reaching the heroes by way of their decks.
 * Entrances, timed messages, the screen darkening and the queued swap are driven from here too.
 * Pausing and the kill slow motion both write the one global time scale, so the teardown has to
 * put it back as well as undo the installed answers.
 */
#include "battle/game_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "battle/battle_bane_link.h"
#include "battle/battle_context.h"
#include "battle/battle_rule_links.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/card_text_numbers.h"
#include "battle/game_character.h"
#include "battle/game_manager_console_commands.h"
#include "battle/hand.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/id_factory.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/kept_ref.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/console/console.h"
#include "foundation/events/record_services.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/helpers/keyboard_shortcuts.h"
#include "foundation/helpers/shown.h"
#include "foundation/histories/history_services.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "status/base_status_effect.h"
#include "status/status_registry.h"

engine::KeptRef<GameManager> GameManager::Instance;

namespace {

// Having no console counts as not showing, so callers need no null test of their own.
bool ConsoleShowing() {
  Console* console = Console::Existing();
  return console && console->Showing;
}

// Fetched anew on each call rather than kept, so the hooks in force at that moment are the ones
// used.
BattleRunHooks& Run() { return BattleRunHooks::Current(); }

// Null means the lane has no hero, whether the squad itself is missing or the hooks find no asset;
// callers treat both alike.
std::shared_ptr<HeroAsset> SquadAsset(Squad* squad, int index) {
  return squad ? Run().SquadHeroAsset(*squad, index) : nullptr;
}

// Positions are counted from 0 throughout this code while GetInLane counts from 1, so index 0 asks
// for lane 1 and index 2 for lane 3. DeckAt passes its index on unchanged.
HeroVisual* HeroAt(Player* p, int index) { return p && p->heroes ? p->heroes->GetInLane(index + 1) : nullptr; }

HeroDeck* DeckAt(Player* p, int index) { return p && p->decks ? p->decks->Get(index) : nullptr; }

// Labels may not be filled in yet, so a null one is passed over and callers can set text without
// checking.
void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

engine::GameObject* ObjectOf(engine::Component* c) { return c ? c->gameObject() : nullptr; }

}  // namespace

GameManager::GameManager() { _heroRedrawTimeSeconds = 4; }

// Compares before clearing, because a newer manager may already have put itself in Instance.
// OnDestroy does the same; here it covers an object that goes without that call.
GameManager::~GameManager() {
  if (Instance == this) Instance = nullptr;
}

// ---- life cycle ----

void GameManager::Awake() {
  gameObject()->AddComponent<CommandQueueProcessor>();
  // Set before the links are installed, since several of the answers look the manager up through
  // Instance each time they are asked.
  Instance = this;
  InstallLinks();
  // What the event records ask of the status registry, and the battle the banes act on.
  InstallStatusRecordAnswers();
  battle_bane_link::Install(this);
  battle_rule_links::Install();
  // Made as a child of the manager's object, so the battle-wide character belongs to this scene's
  // manager and is reached through TheGame().
  engine::GameObject* character = engine::GameObject::Create("GameCharacter", transform());
  _theGame = character->AddComponent<GameCharacter>();
  // The starting state of the flags is before the battle and on the map, with neither fighting nor
  // the AI begun. Later code moves them on from here.
  IsPreGame = true;
  InBattle = false;
  OnMap = true;
  StartAI = false;
  _gameOver = false;
  _consoleCommands = std::make_shared<GameManagerConsoleCommands>(this);
}

void GameManager::Start() { FirstUpdate(); }

void GameManager::FirstUpdate() {
  if (_firstUpdateDone) return;
  // Marked done before any of the early returns, so a lesson or an unknown mode also uses up the
  // one run and a second call does nothing.
  _firstUpdateDone = true;
  // With a lesson set, neither a mode object nor the fly-in is started from here.
  if (Scenario) return;
  const int mode = static_cast<int>(Settings::GameMode);
  // Settings::GameMode is range-checked as a plain number: 0 to 4 have a mode object to look up,
  // and any other value is logged and ends the set-up before controls or heroes are touched.
  if (mode < 0 || mode > 4) {
    GameLog::Error("Unknown game mode: " + std::to_string(mode));
    return;
  }
  // A missing mode object is logged but does not end the set-up: the local controls are still
  // switched off and the fly-in still starts.
  IGameManagerSpecific* modeObject = GameMode();
  if (!modeObject) {
    GameLog::Error("The scene has no mode object for game mode " + std::to_string(mode));
  } else {
    modeObject->Activate(this);
  }
  // The local side cannot be controlled while the heroes make their entrance; this method does not
  // switch it back on.
  if (_localPlayer && _localPlayer->Board) _localPlayer->Board->ControlsON = false;
  if (!Testing) StartHeroFlyInSequence();
}

void GameManager::Update() {
  // Any left click closes the artifact preview, except while the console is open, when the click
  // belongs to the console.
  if (!ConsoleShowing() && HeroArtifactPreviewOn && engine::Input::GetMouseButtonDown(0)) HeroArtifactPreviewOn = false;
}

uint64_t GameManager::QuietFrames(const engine::FrameSpan& coming) const {
  // Answers 0 when a click is waiting to close the preview, so that the coming frame is not
  // skipped and Update gets to see it; otherwise every coming frame may pass without Update. The
  // test must stay in step with the one in Update: a new reaction there needs its condition here.
  return HeroArtifactPreviewOn && engine::Input::GetMouseButtonDown(0) ? 0 : coming.frames;
}

void GameManager::OnDestroy() {
  // The commands were built with a pointer to this manager, so they are disposed of explicitly
  // instead of relying on the shared pointer's last owner letting go.
  if (_consoleCommands) _consoleCommands->Dispose();
  _consoleCommands.reset();
  // A kill's slow motion that the manager's end cuts short, or a pause the battle is left in,
  // would leave the whole game slowed or stopped.
  if (_slowMotions > 0 || GamePaused) {
    _slowMotions = 0;
    GamePaused = false;
    engine::Time::SetTimeScale(1.0f);
  }
  // Has to come before the test of Instance below: after this line a non-null Instance can only
  // mean another manager, whose rule links must then stay installed.
  if (Instance == this) Instance = nullptr;
  // These registries are static and outlive the manager; left filled, they would carry this
  // battle's effects, ids and banes into the next one.
  BaseStatusEffect::Clear();
  IDFactory::Clear();
  IDHolder::Clear();
  CardLogic::Clear();
  BaneAsset::ClearBanes();
  battle_bane_link::Uninstall(this);
  if (Instance == nullptr) {  // unless a newer manager took over
    battle_rule_links::Uninstall();
  }
  // Comes last, so the answers stay available while the steps above run. One of them captured this
  // manager's pointer and must not remain after the manager is gone.
  ClearLinks();
}

// ---- the answers of a battle manager ----

template <class F>
void GameManager::Install(std::function<F>& slot, std::function<F> answer) {
  // Every answer goes in through the restorer, which is what lets ClearLinks undo them all in one
  // call. Assigning to a slot directly would leave it set after the battle.
  _restoreLinks.Set(slot, std::move(answer));
}

// The same for slots of the BoundaryAnswer type; the slot's type picks the overload, so the calls
// in InstallLinks read alike for both.
template <class F>
void GameManager::Install(BoundaryAnswer<F>& slot, std::function<F> answer) {
  _restoreLinks.Set(slot, std::move(answer));
}

void GameManager::InstallLinks() {
  GameManager* self = this;

  auto& rs = EventRecordServices::Get();
  // The lambdas are wrapped in an explicit std::function because the template deduces its
  // signature from both arguments, and a bare lambda would not match.
  Install(rs.squadOf,
          std::function<Squad*(const Player*)>([](const Player* p) { return p ? p->Squad.get() : nullptr; }));
  // A null minion gives 0 here, and a null minion or one without a card gives an empty name below,
  // so records can be written without a check beforehand.
  Install(rs.minionId, std::function<int(const Minion*)>([](const Minion* m) { return m ? m->ID() : 0; }));
  Install(rs.minionCardName, std::function<std::string(const Minion*)>(
                                 [](const Minion* m) { return m && m->Card() ? m->Card()->name : std::string(); }));
  Install(rs.heroDisplayedName, std::function<std::string(const HeroVisual*)>([](const HeroVisual* h) {
            return h && h->view.NameText ? h->view.NameText->text() : std::string();
          }));
  // Unlike the other answers this one throws when there is no manager, since any number returned
  // would pass for a real match time.
  Install(rs.battleTime, std::function<float()>([] {
            if (!GameManager::Instance) throw std::runtime_error("No battle manager: the match has no time");
            return static_cast<float>(GameManager::Instance->BattleTime());
          }));

  Install(KeyboardShortcuts::Escape.battleManagerExists,
          std::function<bool()>([] { return GameManager::Instance != nullptr; }));
  // The card texts' numbers, for the heroes of this battle.
  card_text_numbers::Install(_restoreLinks);

  // Captures this manager rather than reading Instance, so it keeps answering with this battle's
  // enemy side until ClearLinks takes it out.
  Install(HistoryServices::Get().remotePlayer, std::function<Player*()>([self] { return self->_remotePlayer; }));
}

void GameManager::ClearLinks() { _restoreLinks.RestoreAll(); }

// ---- properties ----

IGameManagerSpecific* GameManager::GameMode() const {
  switch (static_cast<int>(Settings::GameMode)) {
    case 0: return _singleplayer;
    case 1: return _multiplayer;
    case 2: return _training;
    case 3:
    case 4: return _gauntletMode;
    default: return nullptr;
  }
}

// Returns the run itself, where RunMode gives the same object through its mode interface. Both are
// null outside modes 3 and 4 even if a run manager was handed over.
GameManager_Gauntlet* GameManager::Gauntlet() const {
  const int mode = static_cast<int>(Settings::GameMode);
  return mode == 3 || mode == 4 ? _gauntlet : nullptr;
}

IGameManagerSpecific* GameManager::RunMode() const {
  const int mode = static_cast<int>(Settings::GameMode);
  return mode == 3 || mode == 4 ? _gauntletMode : nullptr;
}

int GameManager::BattleTime() const {
  // Modes 0 to 2 read the counter field of their own object, while mode 3 asks the run through
  // MatchTime(). A mode object that is not set gives 0 instead of failing.
  switch (static_cast<int>(Settings::GameMode)) {
    case 0: return _singleplayer ? _singleplayer->_matchTime : 0;
    case 1: return _multiplayer ? _multiplayer->_matchTime : 0;
    case 2: return _training ? _training->_matchTime : 0;
    case 3: return _gauntletMode ? _gauntletMode->MatchTime() : 0;
    default: return 0;
  }
}

// ---- sides ----

Player* GameManager::GetPlayer(int id) const {
  // The enemy side is compared first, so it wins if both sides ever carry the same id. A side that
  // is not set is passed over.
  if (_remotePlayer && id == _remotePlayer->ID()) return _remotePlayer;
  if (_localPlayer && id == _localPlayer->ID()) return _localPlayer;
  GameLog::Error("Player NOT found: " + std::to_string(id));
  return nullptr;
}

bool GameManager::CanControlThisPlayer(Player* ownerPlayer) const {
  return ownerPlayer && ownerPlayer->Board && ownerPlayer->Board->ControlsON;
}

bool GameManager::CanControlThisPlayer(AreaPosition owner) const {
  PlayerArea* localBoard = _localPlayer ? _localPlayer->Board : nullptr;
  PlayerArea* enemyBoard = _remotePlayer ? _remotePlayer->Board : nullptr;
  // Only the local board is matched by position; every other position falls through to the enemy
  // board. With neither board present the answer is no.
  PlayerArea* board = localBoard && localBoard->owner == owner ? localBoard : enemyBoard;
  return board && board->ControlsON;
}

// ---- battle ----

void GameManager::EndGame(bool localWon, GameOverReason reason) {
  // The first result stands. A second call, for instance when both sides fall in the same moment,
  // changes neither the result nor the sides.
  if (_gameOver) return;
  _gameOver = true;
  for (Player* side : {_localPlayer, _remotePlayer}) {
    if (!side) continue;
    if (side->Board) side->Board->ControlsON = false;
    side->ToggleMinions(false);
  }
  // In the run's mode only the reason is passed on and _localWon keeps its old value; the other
  // modes, or a run without its manager, store the result instead.
  if (Settings::GameMode == GameModeID::Gauntlet && _gauntletMode) _gauntletMode->GameOver(reason);
  else _localWon = localWon;
}

void GameManager::LoadMap(Province battlegroundMap) {
  if (BoardManager* board = BattleContext::Board()) board->LoadMap(battlegroundMap);
}

void GameManager::DestroyMap() {
  if (BoardManager* board = BattleContext::Board()) board->DestroyMap();
}

std::shared_ptr<Squad> GameManager::EnsureSquad(Player* p, const std::string& name) {
  if (!p) return nullptr;
  // An existing squad is kept as it is, so whatever was recorded in it earlier survives; only a
  // side without one gets a new squad.
  if (!p->Squad) p->Squad = Run().CreateEmptySquad(name);
  return p->Squad;
}

void GameManager::LoadPlayerDecks() {
  GameLog::Normal("Loading player decks");
  // Reloads each hero of the side from its asset, optionally noting the asset in the side's
  // squad, then gives the side its artifacts and cards.
  auto loadSide = [this](Player* side, bool recordInSquad) {
    // Lanes without a hero or an asset are skipped one by one, so a side with a single hero still
    // loads it. Recording needs a squad on the side, which the callers set before calling.
    for (int i = 0; i < 3; ++i) {
      HeroVisual* hero = HeroAt(side, i);
      if (!hero || !hero->heroAsset) continue;
      hero->LoadHeroInfoFromAsset(true, true);
      if (recordInSquad && side->Squad) Run().SetSquadHero(*side->Squad, i, hero->heroAsset->ID);
    }
    LoadHeroArtifacts(side);
    LoadHeroCards(side);
  };
  auto newSquad = [](const std::string& name) { return Run().CreateEmptySquad(name); };
  // With assigned cards the sides are loaded from the heroes already standing on the board, and
  // the method ends there: neither the training set-up nor the current team is looked at.
  const bool assigned = Run().UseAssignedCards();
  if (assigned) {
    if (_remotePlayer) {
      _remotePlayer->Squad = newSquad("remote player");
      loadSide(_remotePlayer, true);
    }
    if (_localPlayer) {
      // The local side keeps a squad it already has, while the enemy side is given a fresh one
      // each time.
      if (!_localPlayer->Squad) _localPlayer->Squad = newSquad("local player");
      loadSide(_localPlayer, true);
    }
    return;
  }
  if (Training && _remotePlayer) {
    _remotePlayer->Squad = newSquad("remote");
    loadSide(_remotePlayer, false);
  }
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  if (team && _localPlayer) {
    // The squad's text form serves only as a test: a team that turns into an empty string is not
    // loaded, and the local side is left as it was.
    const std::string json = Run().SquadToJson(*team);
    if (!json.empty()) LoadCustomDeck(_localPlayer, team, true);
  }
}

void GameManager::LoadCustomDeck(Player* p, std::shared_ptr<Squad> squad, bool resetHealth) {
  if (!p) return;
  // The side shares the caller's squad object and does not copy it, so later changes to that squad
  // are seen on both ends.
  p->Squad = squad;
  for (int i = 0; i < 3; ++i) {
    HeroVisual* hero = HeroAt(p, i);
    if (!hero) continue;
    std::shared_ptr<HeroAsset> asset = SquadAsset(squad.get(), i);
    if (!asset) {
      // A lane the squad has no hero for is hidden and its slot emptied, so nothing still finds
      // the absent hero there. A null squad clears all three lanes this way.
      hero->gameObject()->SetActive(false);
      if (hero->startingBoardSlot) hero->startingBoardSlot->SetItem(nullptr);
      continue;
    }
    hero->heroAsset = asset;
    hero->LoadHeroInfoFromAsset(resetHealth, true);
    // Switched on again because an earlier squad may have left this lane hidden.
    hero->gameObject()->SetActive(true);
    // Only the enemy deck takes its cards here, and ultimates are left out of it. For the local
    // side this method loads heroes and artifacts but adds no cards.
    if (p == _remotePlayer && squad) {
      HeroDeck* deck = DeckAt(p, i);
      if (deck)
        for (const auto& card : Run().SquadHeroCards(*squad, i))
          if (card && !card->Ultimate()) deck->AddCard(card);
    }
  }
  LoadHeroArtifacts(p);
}

void GameManager::LoadHeroArtifacts(Player* p) {
  for (int i = 0; i < 3; ++i) {
    HeroVisual* hero = HeroAt(p, i);
    HeroDeck* deck = DeckAt(p, i);
    if (!hero || !deck) continue;
    auto* artifacts = hero->GetComponent<HeroArtifacts>();
    if (!artifacts) continue;
    // Artifacts are added to the hero's list without emptying it first, so calling this twice for
    // one side lists them twice. ActivateAll runs once per hero, after the list is complete.
    for (const auto& a : deck->Artifacts()) artifacts->List.push_back(a);
    artifacts->ActivateAll();
  }
}

void GameManager::LoadHeroCards(Player* p) {
  for (int i = 0; i < 3; ++i) {
    HeroVisual* hero = HeroAt(p, i);
    HeroDeck* deck = DeckAt(p, i);
    if (hero && hero->heroAsset && deck) LoadHerosCards(*hero->heroAsset, deck);
  }
}

void GameManager::LoadHerosCards(const HeroAsset& hero, HeroDeck* deck) {
  if (!deck) return;
  for (const auto& card : hero.AllCards())
    if (card) deck->AddCard(card);
}

void GameManager::RandomHero(Player* p) {
  if (!p) return;
  // Draw without putting back among the different heroes of the collection, so the draw always
  // ends; the collection must hold three of them.
  std::vector<std::shared_ptr<HeroAsset>> candidates;
  for (auto& h : Run().AllHeroes()) {
    if (!h) continue;
    // Heroes count as the same when their asset IDs match, not their pointers, so two loaded
    // copies of one hero make a single candidate.
    const bool taken = std::any_of(candidates.begin(), candidates.end(),
                                   [&](const std::shared_ptr<HeroAsset>& c) { return c->ID == h->ID; });
    if (!taken) candidates.push_back(h);
  }
  if (candidates.size() < 3) {
    GameLog::Error("RandomHero: the hero collection holds " + std::to_string(candidates.size()) +
                   " different heroes, three are needed");
    return;
  }
  std::shared_ptr<Squad> squad = EnsureSquad(p, p->gameObject()->name);
  std::shared_ptr<HeroAsset> picked[3];
  for (int k = 0; k < 3; ++k) {
    // The bound shrinks with the list: from five candidates the draws are among 5, then 4, then 3.
    // Erasing the drawn one keeps the three heroes different.
    const int at = engine::Random::Range(0, static_cast<int>(candidates.size()));
    picked[k] = candidates[static_cast<size_t>(at)];
    candidates.erase(candidates.begin() + at);
    // The squad records all three picks, even for a lane that has no hero object to show its pick
    // on.
    if (squad) Run().SetSquadHero(*squad, k, picked[k]->ID);
  }
  for (int k = 0; k < 3; ++k) {
    HeroVisual* hero = HeroAt(p, k);
    if (!hero) continue;
    hero->heroAsset = picked[k];
    hero->LoadHeroInfoFromAsset(true, true);
  }
}

void GameManager::RandomDeck(Player* p) {
  if (!p) return;
  std::shared_ptr<Squad> squad = EnsureSquad(p, p->gameObject()->name);
  const std::vector<std::shared_ptr<ArtifactAsset>> all = Run().AllArtifacts();
  for (int k = 0; k < 3; ++k) {
    HeroVisual* hero = HeroAt(p, k);
    HeroDeck* deck = DeckAt(p, k);
    if (!hero || !deck) continue;
    if (hero->heroAsset)
      for (const auto& card : hero->heroAsset->AllCards()) {
        if (!card) continue;
        // Each card goes into the deck and into the squad record under the same position, so the
        // two stay in agreement.
        deck->AddCard(card);
        if (squad) Run().AddSquadCard(*squad, k, card);
      }
    // With no artifacts in the catalogue the hero still keeps the cards just added; only the
    // artifact draw is skipped, which also avoids drawing from an empty range.
    if (all.empty()) continue;
    for (int j = 0; j < 3; ++j) {
      // Drawn from the full list every time, so one hero can hold the same artifact twice and two
      // heroes can share one.
      auto artifact = all[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(all.size())))];
      if (squad) Run().SetSquadArtifact(*squad, k, j, artifact);
      deck->AddArtifact(artifact, -1);
    }
  }
  // Runs after every deck has its artifacts, because it copies them from the decks onto the
  // heroes.
  LoadHeroArtifacts(p);
}

void GameManager::DrawFirstHands() {
  for (Player* side : {_remotePlayer, _localPlayer}) {
    if (!side || !side->decks) continue;
    for (HeroDeck* deck : side->decks->List())
      if (deck) deck->Build();
  }
}

// ---- hero fly-in and landing ----

namespace {

// A Catmull-Rom curve through a start, a middle and an end point (each end standing in for its
// missing neighbour), cut into straight steps (ten a segment) and walked at an even pace along its
// length, so that a hero neither races the long leg nor crawls the short one.
class EvenArc {
 public:
  static constexpr int RESOLUTION = 10;

  EvenArc(engine::Vector3 start, engine::Vector3 mid, engine::Vector3 end) {
    // Doubling the end points gives each of the two segments its four control points: segment 0
    // uses entries 0 to 3, segment 1 uses entries 1 to 4.
    const engine::Vector3 points[] = {start, start, mid, end, end};
    for (int i = 0; i <= STEPS; ++i) {
      const float along = 2.0f * static_cast<float>(i) / STEPS;  // two segments
      // At i = 15, along is 1.5, so segment 1 is taken at 0.5. At i = 20, along is 2; the cap
      // keeps segment 1 and takes it at 1, which is the end point exactly, where segment 2 would
      // read past the array.
      const int k = std::min(static_cast<int>(along), 1);
      path_[i] = CatmullRom(points[k], points[k + 1], points[k + 2], points[k + 3], along - static_cast<float>(k));
      // walked_[i] is the length covered up to point i. It starts at 0 and never falls, which the
      // search in At relies on.
      if (i > 0) walked_[i] = walked_[i - 1] + engine::Vector3::Distance(path_[i - 1], path_[i]);
    }
  }

  // The point a fraction f (0 to 1) of the way along the arc's length.
  engine::Vector3 At(float f) const {
    // The end is returned directly, so rounding in the summed lengths cannot leave a hero just
    // short of its slot.
    if (f >= 1.0f) return path_[STEPS];
    const float d = std::max(f, 0.0f) * walked_[STEPS];
    // Finds the first point at or beyond the distance d and blends from the one before it. With
    // lengths 0, 2, 5 and d = 3.5 that is the step from 2 to 5, half way along. Starting at 1
    // keeps i - 1 valid for f = 0.
    int i = 1;
    while (i < STEPS && walked_[i] < d) ++i;
    const float step = walked_[i] - walked_[i - 1];
    // A step of no length, as when start, middle and end coincide, would divide by zero, so its
    // end point is used instead.
    return step > 0 ? engine::Vector3::Lerp(path_[i - 1], path_[i], (d - walked_[i - 1]) / step) : path_[i];
  }

 private:
  static constexpr int STEPS = 2 * RESOLUTION;
  static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                    const engine::Vector3& p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    // At u = 0 the sum halves to p1 and at u = 1 to p2, so the curve passes through the middle
    // point and the two segments join there.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
  }
  std::array<engine::Vector3, STEPS + 1> path_{};
  std::array<float, STEPS + 1> walked_{};
};

}  // namespace

void GameManager::StartHeroFlyInSequence() {
  // A fly-in started again (each pre-game starts one) takes over from the last: two flights on
  // one hero would pull it two ways.
  if (_flyInRoutine) _flyInRoutine.Stop();
  for (engine::Tween& flight : _flights) flight.Kill();
  _flights.clear();
  // Only the heroes that will fly go to the start point: a local hero the squad has no hero for
  // stays where it stands rather than off the board.
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  for (auto [side, start] :
       {std::pair{_localPlayer, LocalHeroStartingPos}, std::pair{_remotePlayer, RemoteHeroStartingPos}}) {
    if (!side || !start) continue;
    for (int lane = 0; lane < 3; ++lane) {
      HeroVisual* hero = HeroAt(side, lane);
      // Only local heroes are held to the current team; HeroLandArc applies the same test before
      // flying them. The two must agree, or a hero would be left waiting at the start point.
      if (!hero || (side == _localPlayer && !SquadAsset(team.get(), lane))) continue;
      hero->transform()->SetPosition(start->position());
    }
  }
  _flyInRoutine = StartCoroutine(HeroLandArc());
}

engine::Routine GameManager::HeroLandArc() {
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  // The lambda refers to locals of the coroutine, which live in its frame across the waits. A hero
  // without a slot has nowhere to land and is skipped; a missing start point falls back to where
  // the hero stands, a missing middle to the start.
  auto fly = [&](HeroVisual* hero, engine::Transform* start, engine::Transform* mid) {
    if (!hero || !hero->startingBoardSlot) return;
    const engine::Vector3 s = start ? start->position() : hero->transform()->position();
    const engine::Vector3 m = mid ? mid->position() : s;
    _flights.push_back(FlyHero(hero, s, m, hero->startingBoardSlot->transform()->position()));
  };
  for (int lane = 0; lane < 3; ++lane) {
    // Lanes leave at 0, 0.3 and 0.6 seconds, so with flights of one second the last pair lands at
    // about 1.6.
    if (lane > 0) co_await engine::Seconds{0.3f};
    // Drops the handles of flights that have ended, leaving in the list only those a restarted
    // fly-in would still need to kill.
    std::erase_if(_flights, [](const engine::Tween& flight) { return !flight.IsActive(); });
    if (SquadAsset(team.get(), lane)) fly(HeroAt(_localPlayer, lane), LocalHeroStartingPos, LocalHeroMidPos);
    fly(HeroAt(_remotePlayer, lane), RemoteHeroStartingPos, RemoteHeroMidPos);
  }
}

engine::Tween GameManager::FlyHero(HeroVisual* hero, engine::Vector3 start, engine::Vector3 mid, engine::Vector3 end) {
  // One second at an even pace along the arc; the hero lands with its puff. The flight is the
  // hero's own tween, so it dies with the hero.
  auto arc = std::make_shared<EvenArc>(start, mid, end);
  // The progress lives on the heap because the tween reads and writes it long after this method
  // has returned. The arc is shared with the tween for the same reason.
  auto done = std::make_shared<float>(0.0f);
  // The callbacks hold a handle and test it on each use, since the hero may be destroyed while in
  // flight.
  engine::Ref<HeroVisual> flier = hero;
  return engine::tween::To([done] { return *done; },
                           [done, arc, flier](float f) {
                             *done = f;
                             if (flier) flier->transform()->SetPosition(arc->At(f));
                           },
                           1.0f, 1.0f)
      .SetEase(engine::Ease::Linear)
      .SetTarget(hero->gameObject())
      .OnComplete([flier] {
        if (flier) flier->SmokePoof();
      });
}

void GameManager::StartHeroLandSequence() { StartCoroutine(HeroLand()); }

engine::Routine GameManager::HeroLand() {
  for (int lane = 0; lane < 3; ++lane) {
    if (lane > 0) co_await engine::Seconds{0.2f};
    for (Player* side : {_localPlayer, _remotePlayer})
      if (HeroVisual* hero = HeroAt(side, lane))
        engine::tween::LocalMove(hero->transform(), engine::Vector3{}, 1.0f).SetEase(engine::Ease::InOutQuint);
  }
}

engine::Routine GameManager::HeroFlyInSequence() {
  // Lanes by index: the local side's last lane goes with the enemy's first, and so on.
  constexpr std::pair<int, int> STEPS[] = {{2, 0}, {1, 1}, {0, 2}};
  const engine::Vector3 landing{0, -1, -2};
  bool first = true;
  for (auto [localLane, enemyLane] : STEPS) {
    if (!first) co_await engine::Seconds{0.2f};
    first = false;
    for (HeroVisual* hero : {HeroAt(_localPlayer, localLane), HeroAt(_remotePlayer, enemyLane)})
      if (hero) engine::tween::LocalMove(hero->transform(), landing, 2.0f).SetEase(engine::Ease::InOutQuint);
  }
}

// ---- messages and screens ----

engine::Routine GameManager::ShowForSeconds(engine::Ref<engine::GameObject> target, float seconds) {
  // The target is tested again after the wait, as the screen it belongs to may have been torn down
  // in the meantime.
  if (target) target->SetActive(true);
  co_await engine::Seconds{seconds};
  if (target) target->SetActive(false);
}

void GameManager::ShowTimed(engine::GameObject* target, bool show, float seconds) {
  if (!target) return;
  target->SetActive(show);
  // Zero seconds means no timer: the object stays as it was just set until another call changes
  // it.
  if (seconds != 0) StartCoroutine(ShowForSeconds(target, seconds));
}

void GameManager::ShowCenterMessage(bool show, const std::string& msg, float seconds) {
  SetText(_statusTxt, msg);
  ShowTimed(ObjectOf(_statusTxt), show, seconds);
}

void GameManager::ShowPregameMessage(bool show, const std::string& msg, float seconds) {
  if (!_preGameMsgTxt) return;
  SetText(_preGameMsgTxt, msg);
  ShowTimed(ObjectOf(_preGameMsgTxt), show, seconds);
}

void GameManager::ShowPauseMessage(bool show, const std::string& msg, float seconds) {
  if (!_pauseText) return;
  SetText(_pauseText, msg);
  engine::Transform* parent = _pauseText->transform()->parent();
  // Switches the parent of the text rather than the text alone, and the text itself only when it
  // has no parent. GamePause and GameUnpause do the same, so all three act on one object.
  ShowTimed(parent ? parent->gameObject() : ObjectOf(_pauseText), show, seconds);
}

void GameManager::TimedGameStateMessage(const std::string& msg1, const std::string& msg2, float timeSecs) {
  // The two lines go together: with either missing nothing shows.
  if (!_gameStateMessage || !_gameStateMessageInfo) return;
  // The messages are localization keys; an empty one is passed through as it is and not looked up.
  SetText(_gameStateMessage, msg1.empty() ? msg1 : Localizer::Get(msg1));
  SetText(_gameStateMessageInfo, msg2.empty() ? msg2 : Localizer::Get(msg2));
  StartCoroutine(ShowForSeconds(ObjectOf(_gameStateMessage), timeSecs));
  StartCoroutine(ShowForSeconds(ObjectOf(_gameStateMessageInfo), timeSecs));
}

// Takes the arguments of a kill message but uses none of them: a kill is marked only by the slow
// motion.
void GameManager::TimedKilledMsg(const std::string&, bool, float) { StartCoroutine(KilledSlowMotion()); }

engine::Routine GameManager::KilledSlowMotion() {
  // Counted for as long as the clock is slowed, so that OnDestroy knows to restore it when the
  // routine is cut off before its own last lines.
  ++_slowMotions;
  engine::Time::SetTimeScale(0.3f);
  engine::Audio::PlayOneShot("event:/BulletTimeTrigger");
  co_await engine::Seconds{0.5f};
  engine::Time::SetTimeScale(1.0f);
  --_slowMotions;
}

void GameManager::ShowVictoryPanel(bool on, bool skipRewards) {
  Show(_victoryPanel, on);
  Show(_victorySkipRewardsButton, skipRewards);
}

void GameManager::ShowDefeatPanel(bool on, bool showBattleDetails) {
  Show(_defeatPanel, on);
  Show(_defeatPanel_battleDetailsBtn, showBattleDetails);
}

void GameManager::ActivateScreenDarkenFocus(engine::Vector3 loc, float timeSecs) {
  // One darkening at a time: two routines would push the same alpha up and down against each
  // other. The new one carries on from whatever alpha the old one left.
  if (_darkenRoutine) _darkenRoutine.Stop();
  _darkenRoutine = StartCoroutine(DarkenFocus(loc, timeSecs));
}

engine::Routine GameManager::DarkenFocus(engine::Vector3 loc, float timeSecs) {
  engine::Ref<engine::CanvasGroup> group = _screenDarkenFocus;
  if (!group) co_return;
  // The darkening is for the eye: a run that draws no picture (a headless simulation) has none.
  if (!engine::Application::drawsFrames()) co_return;
  group->transform()->SetPosition(loc);
  // Rises by 2.5 a second, so from clear to full takes about 0.4 seconds. The group is tested each
  // turn because it may vanish between frames.
  while (group && group->alpha() < 1) {
    group->SetAlpha(group->alpha() + 2.5f * engine::Time::deltaTime());
    co_await engine::NextFrame{};
  }
  // The last step usually overshoots, so the alpha is set to exactly 1 here and to exactly 0 after
  // the fade.
  if (group) group->SetAlpha(1);
  // The hold is shortened by 0.3 seconds for the fades, but never below 0.01: a request for 2
  // seconds holds 1.7, one for 0.2 holds 0.01.
  co_await engine::Seconds{std::max(timeSecs - 0.3f, 0.01f)};
  while (group && group->alpha() > 0) {
    group->SetAlpha(group->alpha() - 6.0f * engine::Time::deltaTime());
    co_await engine::NextFrame{};
  }
  if (group) group->SetAlpha(0);
}

void GameManager::ShowHeroArtifacts(bool overlayOn) {
  for (Player* side : {_localPlayer, _remotePlayer})
    for (int i = 0; i < 3; ++i)
      if (HeroVisual* hero = HeroAt(side, i)) hero->ToggleArtifactOverlays_PreGame(overlayOn);
}

void GameManager::SetLocalPlayerLbl(const std::string& text) { SetText(_localPlayerLbl, text); }
void GameManager::SetRemotePlayerLbl(const std::string& text) { SetText(_remotePlayerLbl, text); }

void GameManager::SetServerLbl(bool show, const std::string& msg) {
  SetText(_serverInfoLbl, msg);
  Show(ObjectOf(_serverInfoLbl), show);
}

void GameManager::OnMainMenu_Clicked() { Show(_menuScreen, true); }
void GameManager::OnSettings_Clicked() { Show(_settingsWindow, true); }

void GameManager::OnDefeatContinue_Clicked() {
  if (IGameManagerSpecific* run = RunMode()) run->GameOver(GameOverReason::Battle);
}

void GameManager::OnAdvance_Clicked() {
  // Ending the turn by button works only while the battle is held for it, and then only in a run;
  // any other click does nothing.
  if (!TurnHold) return;
  if (IGameManagerSpecific* run = RunMode()) run->EndTurn();
}

void GameManager::OnPause_Clicked() {
  // With the button missing or hidden a click can only resume, never pause, so the battle cannot
  // be stopped without a visible way to go on.
  const bool buttonShown = _pauseBtn && _pauseBtn->activeInHierarchy();
  if (!buttonShown || GamePaused) GameUnpause();
  else GamePause();
}

void GameManager::GamePause() {
  // Refused while the console is open; the flag, the event and the clock all stay untouched.
  if (ConsoleShowing()) return;
  GamePaused = true;
  EventGamePaused paused(true);
  EventGamePaused::Trigger(this, paused);
  SetText(_pauseText, Localizer::Get("GameManager_Paused"));
  if (_pauseText) {
    engine::Transform* parent = _pauseText->transform()->parent();
    Show(parent ? parent->gameObject() : ObjectOf(_pauseText), true);
  }
  // The run's battle challenges stand under the pause message.
  if (RunMode()) Run().ShowBattleChallenges(true);
  // The clock stops last, after the event's listeners and the pause message have done their work
  // at normal speed. GameUnpause goes the other way and restarts the clock before it tells anyone.
  engine::Time::SetTimeScale(0);
}

void GameManager::GameUnpause() {
  GamePaused = false;
  engine::Time::SetTimeScale(1);
  EventGamePaused resumed(false);
  EventGamePaused::Trigger(this, resumed);
  if (RunMode()) Run().ShowBattleChallenges(false);
  if (_pauseText) {
    engine::Transform* parent = _pauseText->transform()->parent();
    Show(parent ? parent->gameObject() : ObjectOf(_pauseText), false);
  }
}

// ---- queued hero swap ----

namespace {
// Gives -1 for a missing hero or one without a slot, which matches neither of the outer lanes
// tested in ShowCancelSwapButton.
int LaneOf(HeroVisual* hero) { return hero && hero->startingBoardSlot ? hero->startingBoardSlot->Lane : -1; }
}  // namespace

void GameManager::PauseMoveHeroesQueue(HeroVisual* myHero, HeroVisual* swapHero, int myHeroNewSlotID,
                                       int swapHeroNewSlotID) {
  // Clears an earlier queued swap first, so its heroes lose their mark and its cancel buttons go
  // before the new pair is stored.
  ResetMoveHeroes();
  _myHero = myHero;
  _swapHero = swapHero;
  _myHeroNewSlotID = myHeroNewSlotID;
  _swapHeroNewSlotID = swapHeroNewSlotID;
  _swapQueued = true;
  if (myHero) myHero->SetMoveQueued(true);
  if (swapHero) swapHero->SetMoveQueued(true);
  ShowCancelSwapButton();
}

void GameManager::ShowCancelSwapButton() {
  HeroVisual* a = _myHero.get();
  HeroVisual* b = _swapHero.get();
  // The slots' own lane numbers run from 0 here, so 0 and 2 are the outer lanes. A swap between
  // lanes 0 and 1 shows the left button only, one between 0 and 2 shows both.
  if (LaneOf(a) == 0 || LaneOf(b) == 0) Show(_swapCancelButtonLeft, true);
  if (LaneOf(a) == 2 || LaneOf(b) == 2) Show(_swapCancelButtonRight, true);
}

void GameManager::ResetMoveHeroes() {
  _swapQueued = false;
  // The marks are taken off while the handles still point at the heroes; clearing the handles
  // first would leave them marked. Calling this with nothing queued does no harm.
  if (HeroVisual* h = _myHero.get()) h->SetMoveQueued(false);
  if (HeroVisual* h = _swapHero.get()) h->SetMoveQueued(false);
  _myHero = nullptr;
  _swapHero = nullptr;
  _myHeroNewSlotID = -1;
  _swapHeroNewSlotID = -1;
  Show(_swapCancelButtonLeft, false);
  Show(_swapCancelButtonRight, false);
}

void GameManager::UnpauseMoveHeroes(HeroVisual* myHero, HeroVisual* swapHero, int myHeroNewSlotID,
                                    int swapHeroNewSlotID) {
  // A swap needs both heroes. If one is gone by now the queue is dropped, with no energy spent and
  // no event raised.
  if (!myHero || !swapHero) {
    ResetMoveHeroes();
    return;
  }
  // Kept before the moves, since the second event still has to name the slot the hero came from.
  BoardSlot* previous = myHero->startingBoardSlot;
  HeroStatus* sheet = myHero->Effects();
  // Only the hero that began the swap pays: nothing with InfinitieStamina, 0.5 with LightechSuit,
  // otherwise 1. A hero without a status sheet pays the full 1.
  if (!(sheet && sheet->Has(HeroEffects::InfinitieStamina)))
    myHero->UseEnergy(sheet && sheet->Has(HeroEffects::LightechSuit) ? 0.5f : 1.0f);
  EventHeroMoved before(myHero, swapHero, previous, swapHero->startingBoardSlot, true, false, true);
  EventHeroMoved::Trigger(this, before);
  myHero->Move(myHeroNewSlotID, false, true, true);
  swapHero->Move(swapHeroNewSlotID, false, true, false);
  // Clears the queue before the second event, so its listeners already find SwapQueued() false.
  ResetMoveHeroes();
  EventHeroMoved after(myHero, swapHero, previous, swapHero->startingBoardSlot, false, false, false);
  EventHeroMoved::Trigger(this, after);
}
