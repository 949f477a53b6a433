/*
 * Decides when a campaign battle is won or lost by listening to battle events. Attaching adds one
 * objective for the battle type plus the shared default defeat. An objective reads its numbers
 * from the run and the enemy side in FirstUpdate, subscribes its handlers last, and from then on
 * those handlers move its counter until BattleOver reports the completion through the run hooks.
 * Flags such as _over and _removed are set before handlers are dropped and the component is
 * destroyed, so a late call finds the objective closed.
 */
#include "battle/battle_objectives.h"

#include <exception>
#include <memory>

#include "battle/battle_context.h"
#include "battle/battle_objectives_events.h"
#include "battle/battle_run_hooks.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "spells/game_fx_manager.h"

namespace {

constexpr float MESSAGE_SECONDS = 1.5f;
constexpr const char* HERO_DEATH_SOUND = "event:/SFX/ui/combat/ui_heroDeath";

// Asked anew at each use rather than kept, so the objectives hold no reference to hooks that may
// be exchanged between battles.
BattleRunHooks& Run() { return BattleRunHooks::Current(); }

std::string Text(const char* key) { return LocalizeKey(key); }

void CenterMessage(const std::string& mainText, float seconds = MESSAGE_SECONDS) {
  Run().ShowCenterMessage(true, mainText, "", seconds);
}

void Objectives(const std::string& title, int num, int max) { Run().UpdateRemainingObjectives(title, num, max); }
void BattleTitle(const std::string& title) { Run().UpdateBattleTypeTitle(title); }
void BattleIcon(NodeBattleID type) { Run().UpdateBattleIcon(type); }
void BattleInfo(NodeBattleID type, int rounds) { Run().SetBattleInfo(type, rounds); }
void Complete(BattleCompleteReason reason) { Run().BattleComplete(reason); }

Player* Local() { return BattleContext::LocalSide(); }
Player* Remote() { return BattleContext::RemoteSide(); }

// The side's heroes that are there, in lane order.
std::vector<HeroVisual*> HeroesOf(Player* side) { return BattleContext::HeroesOf(side); }

std::vector<HeroVisual*> Enemies() { return HeroesOf(Remote()); }

// Whether a battle is being fought: no pre-game, not over, in battle.
bool Fighting() { return !BattleContext::IsPreGame() && !BattleContext::GameOver() && BattleContext::InBattle(); }

bool GameOverNow() { return BattleContext::GameOver(); }

// Null when the side, its line-up or the middle hero is missing; callers must test it.
HeroVisual* MiddleHeroOf(Player* side) { return side && side->heroes ? side->heroes->hero2 : nullptr; }

// Compares owners, so it is false when there is no enemy side, even for a hero whose owner is
// null.
bool IsEnemyHero(const HeroVisual* hero) {
  Player* remote = Remote();
  return hero && remote && hero->Owner() == remote;
}

// Sets whether the enemy heroes may revive. Used when an objective goes, possibly after the
// heroes themselves: a failure is logged and swallowed so the objective still leaves cleanly.
void EnemiesMayRevive(bool on) noexcept {
  // The function is noexcept, so an exception leaving it would end the program; both handlers are
  // needed to stop every kind.
  try {
    for (HeroVisual* hero : Enemies()) hero->SetCanRevive(on);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Objective: the enemies' revival could not be set: ") + e.what());
  } catch (...) {
    GameLog::Error("Objective: the enemies' revival could not be set");
  }
}

// The breach-explosion effect at the position (nothing without the visual effects manager).
void BreachExplosion(const engine::Vector3& position) {
  if (GameFXManager* fx = GameFXManager::Instance)
    GameFXManager::Place(fx->FXBreachExplosionPrefab(), position, engine::Quaternion::identity());
}

void HeroDeathSound() { engine::Audio::PlayOneShot(HERO_DEATH_SOUND); }

}  // namespace

// Picks the component by battle type. Types without an objective here still get the default
// defeat, so such a battle can be lost. The objective itself is added without looking for an
// earlier one, so a previous objective has to be removed before this is called again.
void AttachBattleObjective(engine::GameObject* runManagerObject, NodeBattleID battleType) {
  if (!runManagerObject) return;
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
  AttachBattleObjective(runManagerObject, Run().NodeBattleType());
}

// Asks for each kind in turn, since the caller need not know which one is attached. The default
// defeat stays, to serve the next battle on the same object.
void RemoveBattleObjective(engine::GameObject* runManagerObject) {
  if (!runManagerObject) return;
  if (auto* a = runManagerObject->GetComponent<Battle_Assault>()) a->Remove();
  if (auto* b = runManagerObject->GetComponent<Battle_Breach>()) b->Remove();
  if (auto* d = runManagerObject->GetComponent<Battle_Defense>()) d->Remove();
}

// ======================================================================== assault

Battle_Assault::~Battle_Assault() = default;

// Without a total from the run, value_or keeps the present target, which starts at 3. The handlers
// are subscribed last, so no event is counted before the target and node type are known.
void Battle_Assault::FirstUpdate() {
  _killTarget = Run().TotalEnemies().value_or(_killTarget);
  _nodeType = Run().NodeType();
  UpdateMenuBar();
  // A shrine battle differs here only in its title; icon and battle info stay those of an assault.
  bool shrine = Run().ShrineBattle();
  BattleTitle(Text(shrine ? "BattleInfo_Shrine_Title" : "BattleInfo_Assault_Title"));
  BattleIcon(NodeBattleID::Assault);
  BattleInfo(NodeBattleID::Assault, 0);
  EnemiesMayRevive(false);
  _onHeroDied.Keep(this, &Battle_Assault::OnHeroDied);
  _onMatchStarted.Keep(this, &Battle_Assault::OnMatchStarted);
}

void Battle_Assault::UpdateMenuBar() const {
  Objectives(Text("NodeBattleID_Assault") + ":", _killedCount, _killTarget);
}

// Starts the count afresh and reads the target and node type again, since the run may have changed
// them after FirstUpdate.
void Battle_Assault::OnMatchStarted(void*, EventMatchStarted&) {
  _killedCount = 0;
  _killTarget = Run().TotalEnemies().value_or(_killTarget);
  _nodeType = Run().NodeType();
  CenterMessage(engine::Format(Text("BattleInfo_Assault_Count"), _killTarget));
}

// Counts enemy deaths while the battle is being fought and decides the win. With a target of 3,
// the first two counted kills show progress 1 and 2, and the third meets 3 >= 3 and wins. In a
// hero battle the count is still shown but decides nothing: only the death of the middle hero
// wins.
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
  // Set before the completion starts, so anything that comes back here while Complete runs is
  // turned away.
  _over = true;
  CenterMessage(engine::Format(Text("BattleInfo_Assault_Progress"), _killedCount, _killTarget));
  Complete(BattleCompleteReason::Victory);
  Remove();
}

// Setting _over here as well means that a removed objective can no longer win through a direct
// call to BattleOver.
void Battle_Assault::Remove() {
  _over = true;
  Unsubscribe();
  engine::Destroy(this);
}

// Also runs when the object goes without Remove having been called, so the handlers are dropped on
// that path too.
void Battle_Assault::OnDestroy() {
  EnemiesMayRevive(false);
  Unsubscribe();
}

void Battle_Assault::Unsubscribe() {
  _onHeroDied.Drop();
  _onMatchStarted.Drop();
}

// ======================================================================== breach

Battle_Breach::~Battle_Breach() = default;

// Sizes the shard from the enemy squad's total maximum health and the run's threat, then shows it
// and subscribes. Enemies may revive here, unlike in an assault, because the shard decides the
// battle and not the kills.
void Battle_Breach::FirstUpdate() {
  Run().SetNoElusives(true);

  int total = 0;
  for (HeroVisual* hero : Enemies()) {
    total += hero->MaxHealth();
    hero->SetCanRevive(true);
  }
  // The shared pointer is held for the whole function because eco refers into it; when there is no
  // asset, eco refers to the default values instead.
  std::shared_ptr<EconomyAsset> economy = EconomyAsset::Get();
  const EconomyAsset defaults;
  const EconomyAsset& eco = economy ? *economy : defaults;
  float threat = engine::Mathf::Clamp01(Run().TurnPercent());
  // Threat is clamped to 0..1, so the divider runs from the base value at 0 to the maximum value
  // at 1. With dividers of 2 and 4, a threat of 0.5 gives 3.
  float divider = engine::Mathf::Lerp(eco.BaseBreachShardHealthDivider, eco.MaxBreachShardHealthDivider, threat);
  // Written as a negated comparison so that a divider that is not a number is caught too, since
  // every comparison with it is false.
  if (!(divider > 0.0f)) {
    // An authored divider of 0 or below would give no finite shard; the squad's health stands
    // undivided instead.
    GameLog::Error(
        engine::Format("Economy: BaseBreachShardHealthDivider {0} / MaxBreachShardHealthDivider {1} give a breach "
                       "shard divider of {2}; the shard keeps the enemies' total health",
                       eco.BaseBreachShardHealthDivider, eco.MaxBreachShardHealthDivider, divider));
    divider = 1.0f;
  }
  // Rounded to a whole number here and again after the multiplier. For example, 120 total health
  // over a divider of 3 gives 40, and a multiplier of 1.5 then makes 60.
  _maxShardHealth = engine::Mathf::RoundToInt(static_cast<float>(total) / divider);
  _maxShardHealth = engine::Mathf::RoundToInt(eco.BreachHealthMultipier * static_cast<float>(_maxShardHealth));
  _currentShardHealth = _maxShardHealth;

  BattleTitle(Text("BattleInfo_Breach_Title"));
  Objectives(Text("BattleInfo_Breach_Progress"), _currentShardHealth, _maxShardHealth);
  BattleIcon(NodeBattleID::Breach);
  BattleInfo(NodeBattleID::Breach, 0);

  _onBreachDamage.Keep(this, &Battle_Breach::OnBreachDamage);
  _onHeroDied.Keep(this, &Battle_Breach::OnHeroDied);
  _onMatchStarted.Keep(this, &Battle_Breach::OnMatchStarted);
  _onTurnStarted.Keep(this, &Battle_Breach::OnTurnStarted);
  _onBattleCompleted.Keep(this, &Battle_Breach::OnBattleCompleted);
}

void Battle_Breach::OnMatchStarted(void*, EventMatchStarted&) { CenterMessage(Text("BattleInfo_Breach_Start_Msg")); }

// Puts the breach title back at the start of each local turn; enemy turns leave the title alone.
void Battle_Breach::OnTurnStarted(void*, EventTurnStarted& e) {
  Player* local = Local();
  if (local && e.Player == local) BattleTitle(Text("BattleInfo_Breach_Title"));
}

// Takes the hit off the shard and refreshes the menu bar and every enemy's breach bar. The stored
// health may fall below 0 while the shown value stops there: 10 left and a hit of 14 store -4,
// show 0 and win.
void Battle_Breach::OnBreachDamage(void*, EventBreachDamage& e) {
  Player* remote = Remote();
  if (_removed || !remote || e.Player != remote) return;
  _currentShardHealth -= e.Damage;
  int shown = std::max(0, _currentShardHealth);
  Objectives(Text("BattleInfo_Breach_Progress"), shown, _maxShardHealth);
  for (HeroVisual* hero : Enemies()) hero->UpdateBreachHealth(shown, _maxShardHealth);
  if (_currentShardHealth < 1) BattleOver();
}

// Does not remove the objective, unlike the assault and defense versions: the component has to
// stay subscribed until the battle-completed event, when OnBattleCompleted sets off the
// explosions.
void Battle_Breach::BattleOver() {
  // Hits that land after the shard broke (in the same frame, before the completion clears the
  // battle flag) complete nothing more.
  if (_victoryStarted) return;
  _victoryStarted = true;
  Complete(BattleCompleteReason::Victory);
}

// A dead enemy does not advance the objective; it is switched to showing the shard's health
// instead. Deaths during the shard explosion are ignored, so they bring no sound and do not
// replace the explosion message.
void Battle_Breach::OnHeroDied(void*, EventHeroDied& e) {
  if (_removed || _endingBattleExplosion || !IsEnemyHero(e.HeroKilled) || !Fighting()) return;
  HeroDeathSound();
  CenterMessage(Text("BattleInfo_Breach_Hero_Died"));
  e.HeroKilled->ToggleBreachInfo(true);
  e.HeroKilled->UpdateBreachHealth(std::max(0, _currentShardHealth), _maxShardHealth);
}

// Blows up every enemy still listed, then removes the objective. After Remove the handler does
// nothing.
void Battle_Breach::OnBattleCompleted(void*, EventGauntletBattleCompleted&) {
  if (_removed) return;
  for (HeroVisual* hero : Enemies()) BreachExplosion(hero->transform()->position());
  Remove();
}

void Battle_Breach::ExplodeShard() {
  if (_removed || _endingBattleExplosion) return;
  StartCoroutine(ExplodeCO());
}

// Plays the losing end of a breach in timed steps. The flag goes up before the first wait, so a
// further ExplodeShard during the sequence is refused and the deaths below are not treated as
// ordinary ones.
engine::Routine Battle_Breach::ExplodeCO() {
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = false;
  _endingBattleExplosion = true;
  CenterMessage(EXPLOSION_MESSAGE, 3.0f);
  co_await engine::Seconds{1.0f};
  // Enemies are gathered after the wait, so this is the squad as it stands now, and the loop runs
  // over its own list rather than the side's.
  for (HeroVisual* hero : Enemies()) {
    hero->Die(hero->ID());
    BreachExplosion(hero->transform()->position());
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
  // Gives back the ban on elusives set in FirstUpdate, but only while a run exists, since the
  // object may outlive the run.
  if (Run().RunExists()) Run().SetNoElusives(false);
  EnemiesMayRevive(false);
  Unsubscribe();
}

void Battle_Breach::Unsubscribe() {
  _onBreachDamage.Drop();
  _onHeroDied.Drop();
  _onMatchStarted.Drop();
  _onTurnStarted.Drop();
  _onBattleCompleted.Drop();
}

// ======================================================================== defense

Battle_Defense::~Battle_Defense() = default;

// Sets both round counters before subscribing, because OnTurnStarted works out the survived rounds
// from their difference.
void Battle_Defense::FirstUpdate() {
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
  _onTurnStarted.Keep(this, &Battle_Defense::OnTurnStarted);
  _onMatchStarted.Keep(this, &Battle_Defense::OnMatchStarted);
}

void Battle_Defense::OnMatchStarted(void*, EventMatchStarted&) {
  CenterMessage(engine::Format(Text("BattleInfo_Defense_Start_Msg"), _turnsLeft));
}

// Counts rounds at the start of local turns. With 4 rounds, the first five local turns find
// _turnsLeft at 4, 3, 2, 1 and 0, so they show 0, 1, 2, 3 and 4 survived, and the fifth wins.
// Enemy turns are not counted.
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
  // Set before completion, so a further turn start neither counts nor wins again.
  _over = true;
  Complete(BattleCompleteReason::Victory);
  Remove();
}

void Battle_Defense::Remove() {
  _over = true;
  Unsubscribe();
  engine::Destroy(this);
}

// Takes back the revival that FirstUpdate allowed, whether the objective was won, removed early or
// went with its object.
void Battle_Defense::OnDestroy() {
  EnemiesMayRevive(false);
  Unsubscribe();
}

void Battle_Defense::Unsubscribe() {
  _onTurnStarted.Drop();
  _onMatchStarted.Drop();
}

// ======================================================================== default defeat

Defeat_Default::~Defeat_Default() = default;

// Needs no battle data up front: the handlers read the sides when an event arrives, so subscribing
// in Start is early enough.
void Defeat_Default::Start() {
  _onHeroDied.Keep(this, &Defeat_Default::OnHeroDied);
  _onBattleEnded.Keep(this, &Defeat_Default::OnBattleEnded);
}

// Checks the whole local squad at each local death. Healths of 0, 0 and 12 keep the battle going;
// once the 12 also falls below 1, the battle is lost.
void Defeat_Default::OnHeroDied(void*, EventHeroDied& e) {
  Player* local = Local();
  if (_over || !local || !e.HeroKilled || e.HeroKilled->Owner() != local || !Fighting()) return;
  HeroDeathSound();
  if (GameOverNow()) return;
  // The squad is down when each of its three places is empty or holds a hero below 1 health.
  std::vector<HeroVisual*> squad = HeroesOf(local);
  // With no heroes listed the loop below would find nobody standing and declare a defeat, so an
  // empty squad is left out.
  if (squad.empty()) return;
  for (HeroVisual* hero : squad)
    if (hero->Health() >= 1) return;
  // Removal comes before the completion, so events raised while the battle completes no longer
  // reach these handlers.
  Remove();
  Complete(BattleCompleteReason::Defeat);
}

// A battle that ended some other way takes the defeat with it; the next AttachBattleObjective adds
// a new one once this component is gone.
void Defeat_Default::OnBattleEnded(void*, EventBattleEnded&) { Remove(); }

void Defeat_Default::Remove() {
  // Handlers off at once: the defeat is declared once, even when a second death follows in the
  // same frame.
  _over = true;
  Unsubscribe();
  engine::Destroy(this);
}

// Covers destruction without Remove, such as the run manager's object going; after Remove the
// handlers are already dropped.
void Defeat_Default::OnDestroy() { Unsubscribe(); }

void Defeat_Default::Unsubscribe() {
  _onHeroDied.Drop();
  _onBattleEnded.Drop();
}
