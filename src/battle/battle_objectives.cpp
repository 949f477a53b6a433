#include "battle/battle_objectives.h"

#include <exception>
#include <memory>

#include "battle/battle_objectives_events.h"
#include "battle/game_manager.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/strings.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

std::function<bool()> ObjectiveLinks::RunManagerExists;
std::function<void(BattleCompleteReason)> ObjectiveLinks::BattleComplete;
std::function<int()> ObjectiveLinks::TotalEnemies;
std::function<GauntletNodeType()> ObjectiveLinks::NodeType;
std::function<void(NodeBattleID, int)> ObjectiveLinks::SetBattleInfo;
std::function<bool()> ObjectiveLinks::ShrineBattle;
std::function<NodeBattleID()> ObjectiveLinks::NodeBattleType;
std::function<float()> ObjectiveLinks::TurnPercent;
std::function<void(bool)> ObjectiveLinks::SetNoElusives;
std::function<void(const std::string&, int, int)> ObjectiveLinks::UpdateRemainingObjectives;
std::function<void(const std::string&)> ObjectiveLinks::UpdateBattleTypeTitle;
std::function<void(NodeBattleID)> ObjectiveLinks::UpdateBattleIcon;
std::function<void(bool, const std::string&, const std::string&, float)> ObjectiveLinks::ShowCenterMessage;
std::function<void(HeroVisual*, int, int)> ObjectiveLinks::UpdateBreachHealth;
std::function<void(HeroVisual*, bool)> ObjectiveLinks::ToggleBreachInfo;
std::function<void(const engine::Vector3&)> ObjectiveLinks::PlaceBreachExplosion;
std::function<Player*()> ObjectiveLinks::LocalPlayer;
std::function<Player*()> ObjectiveLinks::RemotePlayer;
std::function<std::vector<HeroVisual*>(Player*)> ObjectiveLinks::HeroesOf;
std::function<HeroVisual*(Player*)> ObjectiveLinks::MiddleHero;
std::function<bool()> ObjectiveLinks::InBattle;
std::function<bool()> ObjectiveLinks::IsPreGame;
std::function<bool()> ObjectiveLinks::GameOver;

void ObjectiveLinks::Reset() {
  RunManagerExists = nullptr;
  BattleComplete = nullptr;
  TotalEnemies = nullptr;
  NodeType = nullptr;
  SetBattleInfo = nullptr;
  ShrineBattle = nullptr;
  NodeBattleType = nullptr;
  TurnPercent = nullptr;
  SetNoElusives = nullptr;
  UpdateRemainingObjectives = nullptr;
  UpdateBattleTypeTitle = nullptr;
  UpdateBattleIcon = nullptr;
  ShowCenterMessage = nullptr;
  UpdateBreachHealth = nullptr;
  ToggleBreachInfo = nullptr;
  PlaceBreachExplosion = nullptr;
  LocalPlayer = nullptr;
  RemotePlayer = nullptr;
  HeroesOf = nullptr;
  MiddleHero = nullptr;
  InBattle = nullptr;
  IsPreGame = nullptr;
  GameOver = nullptr;
}

namespace {

using L = ObjectiveLinks;

constexpr float MESSAGE_SECONDS = 1.5f;
constexpr const char* HERO_DEATH_SOUND = "event:/SFX/ui/combat/ui_heroDeath";

void EnsureResetHook() {
  static const bool registered = [] {
    engine::Application::AddResetHook([] { ObjectiveLinks::Reset(); });
    return true;
  }();
  (void)registered;
}

std::string Text(const char* key) { return LocalizeKey(key); }

void CenterMessage(const std::string& mainText, float seconds = MESSAGE_SECONDS) {
  if (L::ShowCenterMessage) L::ShowCenterMessage(true, mainText, "", seconds);
}

void Objectives(const std::string& title, int num, int max) {
  if (L::UpdateRemainingObjectives) L::UpdateRemainingObjectives(title, num, max);
}

void BattleTitle(const std::string& title) {
  if (L::UpdateBattleTypeTitle) L::UpdateBattleTypeTitle(title);
}

void BattleIcon(NodeBattleID type) {
  if (L::UpdateBattleIcon) L::UpdateBattleIcon(type);
}

void BattleInfo(NodeBattleID type, int rounds) {
  if (L::SetBattleInfo) L::SetBattleInfo(type, rounds);
}

void Complete(BattleCompleteReason reason) {
  if (L::BattleComplete) L::BattleComplete(reason);
}

Player* Local() {
  if (L::LocalPlayer) return L::LocalPlayer();
  return GameManager::Instance ? GameManager::Instance->LocalPlayer() : nullptr;
}
Player* Remote() {
  if (L::RemotePlayer) return L::RemotePlayer();
  return GameManager::Instance ? GameManager::Instance->RemotePlayer() : nullptr;
}

// The side's heroes that are there, in lane order.
std::vector<HeroVisual*> HeroesOf(Player* side) {
  std::vector<HeroVisual*> out;
  if (!side) return out;
  std::vector<HeroVisual*> lineup;
  if (L::HeroesOf) lineup = L::HeroesOf(side);
  else if (side->heroes) lineup = side->heroes->List();
  for (HeroVisual* hero : lineup)
    if (hero) out.push_back(hero);
  return out;
}

std::vector<HeroVisual*> Enemies() { return HeroesOf(Remote()); }

GameManager* Manager() { return GameManager::Instance; }

// Whether a battle is being fought: no pre-game, not over, in battle.
bool Fighting() {
  GameManager* gm = Manager();
  bool preGame = L::IsPreGame ? L::IsPreGame() : gm && gm->IsPreGame;
  bool over = L::GameOver ? L::GameOver() : gm && gm->GameOver();
  bool inBattle = L::InBattle ? L::InBattle() : gm && gm->InBattle;
  return !preGame && !over && inBattle;
}

bool GameOverNow() {
  GameManager* gm = Manager();
  return L::GameOver ? L::GameOver() : gm && gm->GameOver();
}

HeroVisual* MiddleHeroOf(Player* side) {
  if (L::MiddleHero) return L::MiddleHero(side);
  return side && side->heroes ? side->heroes->hero2 : nullptr;
}

bool IsEnemyHero(const HeroVisual* hero) {
  Player* remote = Remote();
  return hero && remote && hero->Owner() == remote;
}

// Sets whether the enemy heroes may revive. Used when an objective goes, possibly after the
// heroes themselves: any failure is swallowed so the objective still leaves cleanly.
void EnemiesMayRevive(bool on) noexcept {
  try {
    for (HeroVisual* hero : Enemies()) hero->SetCanRevive(on);
  } catch (...) {
  }
}

void HeroDeathSound() { engine::Audio::PlayOneShot(HERO_DEATH_SOUND); }

}  // namespace

void AttachBattleObjective(engine::GameObject* runManagerObject, NodeBattleID battleType) {
  if (!runManagerObject) return;
  EnsureResetHook();
  switch (battleType) {
    case NodeBattleID::Assault: runManagerObject->AddComponent<Battle_Assault>(); break;
    case NodeBattleID::Defense: runManagerObject->AddComponent<Battle_Defense>(); break;
    case NodeBattleID::Breach: runManagerObject->AddComponent<Battle_Breach>(); break;
    default: break;
  }
  // One default defeat serves every battle of the run: a second one would lose the battle twice.
  if (!runManagerObject->GetComponent<Defeat_Default>()) runManagerObject->AddComponent<Defeat_Default>();
}

void AttachBattleObjective(engine::GameObject* runManagerObject) {
  NodeBattleID type = L::NodeBattleType ? L::NodeBattleType() : NodeBattleID::Last_Not_A_Battle_Type;
  AttachBattleObjective(runManagerObject, type);
}

void RemoveBattleObjective(engine::GameObject* runManagerObject) {
  if (!runManagerObject) return;
  if (auto* a = runManagerObject->GetComponent<Battle_Assault>()) a->Remove();
  if (auto* b = runManagerObject->GetComponent<Battle_Breach>()) b->Remove();
  if (auto* d = runManagerObject->GetComponent<Battle_Defense>()) d->Remove();
}

// ======================================================================== assault

Battle_Assault::~Battle_Assault() { Unsubscribe(); }

void Battle_Assault::FirstUpdate() {
  EnsureResetHook();
  if (L::TotalEnemies) _killTarget = L::TotalEnemies();
  if (L::NodeType) _nodeType = L::NodeType();
  UpdateMenuBar();
  bool shrine = L::ShrineBattle && L::ShrineBattle();
  BattleTitle(Text(shrine ? "BattleInfo_Shrine_Title" : "BattleInfo_Assault_Title"));
  BattleIcon(NodeBattleID::Assault);
  BattleInfo(NodeBattleID::Assault, 0);
  EnemiesMayRevive(false);
  if (!_subscribed) {
    _subscribed = true;
    EventHeroDied::Subcribe(this, &Battle_Assault::OnHeroDied);
    EventMatchStarted::Subcribe(this, &Battle_Assault::OnMatchStarted);
  }
}

void Battle_Assault::UpdateMenuBar() const {
  Objectives(Text("NodeBattleID_Assault") + ":", _killedCount, _killTarget);
}

void Battle_Assault::OnMatchStarted(void*, EventMatchStarted&) {
  _killedCount = 0;
  if (L::TotalEnemies) _killTarget = L::TotalEnemies();
  if (L::NodeType) _nodeType = L::NodeType();
  CenterMessage(engine::Format(Text("BattleInfo_Assault_Count"), _killTarget));
}

void Battle_Assault::OnHeroDied(void*, EventHeroDied& e) {
  if (_over || !IsEnemyHero(e.HeroKilled) || !Fighting()) return;
  HeroDeathSound();
  // An elusive enemy is no member of the squad to kill: its death is heard but not counted.
  if (!e.HeroKilled->IsEllusive) ++_killedCount;
  UpdateMenuBar();
  bool won = false;
  try {
    if (_nodeType == GauntletNodeType::HeroBattle) {
      // A hero battle is won by bringing down the enemy hero in the middle lane.
      HeroVisual* middle = MiddleHeroOf(Remote());
      won = middle && e.HeroKilled == middle;
    } else if (_killedCount >= _killTarget) {
      won = true;
    } else {
      CenterMessage(engine::Format(Text("BattleInfo_Assault_Progress"), _killedCount, _killTarget));
    }
  } catch (const std::exception& ex) {
    // A failure while deciding is no victory: it is logged and the objective stays unmet, so a
    // later kill can still win the battle the ordinary way.
    GameLog::Error(ex);
    won = false;
  }
  if (won) BattleOver();
}

void Battle_Assault::BattleOver() {
  if (_over) return;
  _over = true;
  CenterMessage(engine::Format(Text("BattleInfo_Assault_Progress"), _killedCount, _killTarget));
  Complete(BattleCompleteReason::Victory);
  Remove();
}

void Battle_Assault::Remove() {
  _over = true;
  Unsubscribe();
  engine::Destroy(this);
}

void Battle_Assault::OnDestroy() {
  EnemiesMayRevive(false);
  Unsubscribe();
}

void Battle_Assault::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  EventHeroDied::Unsubcribe(this, &Battle_Assault::OnHeroDied);
  EventMatchStarted::Unsubcribe(this, &Battle_Assault::OnMatchStarted);
}

// ======================================================================== breach

Battle_Breach::~Battle_Breach() { Unsubscribe(); }

void Battle_Breach::FirstUpdate() {
  EnsureResetHook();
  if (L::SetNoElusives) L::SetNoElusives(true);

  int total = 0;
  for (HeroVisual* hero : Enemies()) {
    total += hero->MaxHealth();
    hero->SetCanRevive(true);
  }
  std::shared_ptr<EconomyAsset> economy = EconomyAsset::Get();
  const EconomyAsset defaults;
  const EconomyAsset& eco = economy ? *economy : defaults;
  float threat = L::TurnPercent ? engine::Mathf::Clamp01(L::TurnPercent()) : 0.0f;
  float divider = engine::Mathf::Lerp(eco.BaseBreachShardHealthDivider, eco.MaxBreachShardHealthDivider, threat);
  if (!(divider > 0.0f)) {
    // An authored divider of 0 or below would give no finite shard; the squad's health stands
    // undivided instead.
    GameLog::Error(engine::Format(
        "Economy: BaseBreachShardHealthDivider {0} / MaxBreachShardHealthDivider {1} give a breach shard divider of {2}; the shard keeps the enemies' total health",
        eco.BaseBreachShardHealthDivider, eco.MaxBreachShardHealthDivider, divider));
    divider = 1.0f;
  }
  _maxShardHealth = engine::Mathf::RoundToInt(static_cast<float>(total) / divider);
  _maxShardHealth = engine::Mathf::RoundToInt(eco.BreachHealthMultipier * static_cast<float>(_maxShardHealth));
  _currentShardHealth = _maxShardHealth;

  BattleTitle(Text("BattleInfo_Breach_Title"));
  Objectives(Text("BattleInfo_Breach_Progress"), _currentShardHealth, _maxShardHealth);
  BattleIcon(NodeBattleID::Breach);
  BattleInfo(NodeBattleID::Breach, 0);

  if (!_subscribed) {
    _subscribed = true;
    EventBreachDamage::Subcribe(this, &Battle_Breach::OnBreachDamage);
    EventHeroDied::Subcribe(this, &Battle_Breach::OnHeroDied);
    EventMatchStarted::Subcribe(this, &Battle_Breach::OnMatchStarted);
    EventTurnStarted::Subcribe(this, &Battle_Breach::OnTurnStarted);
    EventGauntletBattleCompleted::Subcribe(this, &Battle_Breach::OnBattleCompleted);
  }
}

void Battle_Breach::OnMatchStarted(void*, EventMatchStarted&) { CenterMessage(Text("BattleInfo_Breach_Start_Msg")); }

void Battle_Breach::OnTurnStarted(void*, EventTurnStarted& e) {
  Player* local = Local();
  if (local && e.Player == local) BattleTitle(Text("BattleInfo_Breach_Title"));
}

void Battle_Breach::OnBreachDamage(void*, EventBreachDamage& e) {
  Player* remote = Remote();
  if (_removed || !remote || e.Player != remote) return;
  _currentShardHealth -= e.Damage;
  int shown = std::max(0, _currentShardHealth);
  Objectives(Text("BattleInfo_Breach_Progress"), shown, _maxShardHealth);
  if (L::UpdateBreachHealth)
    for (HeroVisual* hero : Enemies()) L::UpdateBreachHealth(hero, shown, _maxShardHealth);
  if (_currentShardHealth < 1) BattleOver();
}

void Battle_Breach::BattleOver() {
  // Hits that land after the shard broke (in the same frame, before the completion clears the
  // battle flag) complete nothing more.
  if (_victoryStarted) return;
  _victoryStarted = true;
  Complete(BattleCompleteReason::Victory);
}

void Battle_Breach::OnHeroDied(void*, EventHeroDied& e) {
  if (_removed || _endingBattleExplosion || !IsEnemyHero(e.HeroKilled) || !Fighting()) return;
  HeroDeathSound();
  CenterMessage(Text("BattleInfo_Breach_Hero_Died"));
  if (L::ToggleBreachInfo) L::ToggleBreachInfo(e.HeroKilled, true);
  if (L::UpdateBreachHealth) L::UpdateBreachHealth(e.HeroKilled, std::max(0, _currentShardHealth), _maxShardHealth);
}

void Battle_Breach::OnBattleCompleted(void*, EventGauntletBattleCompleted&) {
  if (_removed) return;
  if (L::PlaceBreachExplosion)
    for (HeroVisual* hero : Enemies()) L::PlaceBreachExplosion(hero->transform()->position());
  Remove();
}

void Battle_Breach::ExplodeShard() {
  if (_removed || _endingBattleExplosion) return;
  StartCoroutine(ExplodeCO());
}

engine::Routine Battle_Breach::ExplodeCO() {
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = false;
  _endingBattleExplosion = true;
  CenterMessage(EXPLOSION_MESSAGE, 3.0f);
  co_await engine::Seconds{1.0f};
  for (HeroVisual* hero : Enemies()) {
    hero->Die(hero->ID());
    if (L::PlaceBreachExplosion) L::PlaceBreachExplosion(hero->transform()->position());
  }
  co_await engine::Seconds{0.5f};
  Complete(BattleCompleteReason::Enemy_RunAway);
  Remove();
}

void Battle_Breach::Remove() {
  _removed = true;
  Unsubscribe();
  engine::Destroy(this);
}

void Battle_Breach::OnDestroy() {
  bool runManager = L::RunManagerExists ? L::RunManagerExists() : GameManager_Gauntlet::Instance != nullptr;
  if (runManager && L::SetNoElusives) L::SetNoElusives(false);
  EnemiesMayRevive(false);
  Unsubscribe();
}

void Battle_Breach::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  EventBreachDamage::Unsubcribe(this, &Battle_Breach::OnBreachDamage);
  EventHeroDied::Unsubcribe(this, &Battle_Breach::OnHeroDied);
  EventMatchStarted::Unsubcribe(this, &Battle_Breach::OnMatchStarted);
  EventTurnStarted::Unsubcribe(this, &Battle_Breach::OnTurnStarted);
  EventGauntletBattleCompleted::Unsubcribe(this, &Battle_Breach::OnBattleCompleted);
}

// ======================================================================== defense

Battle_Defense::~Battle_Defense() { Unsubscribe(); }

void Battle_Defense::FirstUpdate() {
  EnsureResetHook();
  _turnsLeft = ROUNDS;
  _totalTurns = ROUNDS;
  BattleTitle(Text("BattleInfo_Defense_Title"));
  Objectives(Text("BattleInfo_Defense_Rounds"), 0, _totalTurns);
  BattleIcon(NodeBattleID::Defense);
  BattleInfo(NodeBattleID::Defense, _totalTurns);
  for (HeroVisual* hero : Enemies()) {
    hero->SetCanRevive(true);
    hero->SetRespawnCount(1);
  }
  if (!_subscribed) {
    _subscribed = true;
    EventTurnStarted::Subcribe(this, &Battle_Defense::OnTurnStarted);
    EventMatchStarted::Subcribe(this, &Battle_Defense::OnMatchStarted);
  }
}

void Battle_Defense::OnMatchStarted(void*, EventMatchStarted&) {
  CenterMessage(engine::Format(Text("BattleInfo_Defense_Start_Msg"), _turnsLeft));
}

void Battle_Defense::OnTurnStarted(void*, EventTurnStarted& e) {
  Player* local = Local();
  if (_over || !local || e.Player != local) return;
  int survived = _totalTurns - _turnsLeft;
  BattleTitle(Text("BattleInfo_Defense_Title"));
  Objectives(Text("BattleInfo_Defense_Rounds"), survived, _totalTurns);
  CenterMessage(engine::Format(Text("BattleInfo_Defense_Progress"), survived, _totalTurns));
  // The count reads 0 at the first local turn, so the squad has come through every round when
  // the turn after the last one starts.
  if (_turnsLeft < 1) BattleOver();
  --_turnsLeft;
}

void Battle_Defense::BattleOver() {
  if (_over) return;
  _over = true;
  Complete(BattleCompleteReason::Victory);
  Remove();
}

void Battle_Defense::Remove() {
  _over = true;
  Unsubscribe();
  engine::Destroy(this);
}

void Battle_Defense::OnDestroy() {
  EnemiesMayRevive(false);
  Unsubscribe();
}

void Battle_Defense::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  EventTurnStarted::Unsubcribe(this, &Battle_Defense::OnTurnStarted);
  EventMatchStarted::Unsubcribe(this, &Battle_Defense::OnMatchStarted);
}

// ======================================================================== default defeat

Defeat_Default::~Defeat_Default() { Unsubscribe(); }

void Defeat_Default::Start() {
  EnsureResetHook();
  if (!_subscribed) {
    _subscribed = true;
    EventHeroDied::Subcribe(this, &Defeat_Default::OnHeroDied);
    EventBattleEnded::Subcribe(this, &Defeat_Default::OnBattleEnded);
  }
}

void Defeat_Default::OnHeroDied(void*, EventHeroDied& e) {
  Player* local = Local();
  if (_over || !local || !e.HeroKilled || e.HeroKilled->Owner() != local || !Fighting()) return;
  HeroDeathSound();
  if (GameOverNow()) return;
  // The squad is down when each of its three places is empty or holds a hero below 1 health.
  std::vector<HeroVisual*> squad = HeroesOf(local);
  if (squad.empty()) return;
  for (HeroVisual* hero : squad)
    if (hero->Health() >= 1) return;
  Remove();
  Complete(BattleCompleteReason::Defeat);
}

void Defeat_Default::OnBattleEnded(void*, EventBattleEnded&) { Remove(); }

void Defeat_Default::Remove() {
  // Handlers off at once: the defeat is declared once, even when a second death follows in the
  // same frame.
  _over = true;
  Unsubscribe();
  engine::Destroy(this);
}

void Defeat_Default::OnDestroy() { Unsubscribe(); }

void Defeat_Default::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  EventHeroDied::Unsubcribe(this, &Defeat_Default::OnHeroDied);
  EventBattleEnded::Unsubcribe(this, &Defeat_Default::OnBattleEnded);
}
