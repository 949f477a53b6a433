/*
 * Runs the objectives of shard battles and keeps the stories, quests and awards that go with them.
 * Begin fills a kind's slot with an objective that subscribes to battle events, counts towards its
 * goal and reports victory to the run through Win. End, or the finish of a quest of that kind,
 * disposes the objective, which drops its subscriptions. A kind's quest record is separate from
 * its slot and outlives the objective until FinishQuest clears it. Stories load once, on first
 * demand, and picking one leaves a clone in Conclusion for ConclusionStory to return.
 */
#include "campaign/map/world_events.h"

#include "battle/battle_objectives_events.h"
#include "battle/battle_run_hooks.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_battle.h"
#include "engine/core/kept_ref.h"
#include "engine/core/random.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/console/console.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"

namespace {

// The one reference to the live component, written by Awake and cleared by OnDestroy. As a
// function-local static it is built on first use, so it does not depend on the order in which
// files initialise their globals.
engine::KeptRef<WorldEvents>& Shared() {
  static engine::KeptRef<WorldEvents> instance;
  return instance;
}

// Names for log lines only. A value outside the enumeration yields "unknown" rather than a null
// pointer, so the result can always be joined to a string.
const char* EventName(WorldEventID id) {
  switch (id) {
    case WorldEventID::None: return "None";
    case WorldEventID::BossBattle: return "BossBattle";
    case WorldEventID::HeroBattle: return "HeroBattle";
    case WorldEventID::HoldTheLine: return "HoldTheLine";
    case WorldEventID::Assault: return "Assault";
    case WorldEventID::Breach: return "Breach";
    case WorldEventID::SuperElite: return "SuperElite";
  }
  return "unknown";
}

// The run's shard objective panel, or null outside a run scene that has one.
RunObjectivePanel* Panel() { return GameManager_Gauntlet::Instance ? RunObjectivePanel::Instance() : nullptr; }

}  // namespace

// ---------------------------------------------------------------- the objectives

namespace {

// The enemy is the battle's remote player; outside a battle this is null, and the helpers below
// then find no enemies.
Player* EnemySide() {
  GameManager* battle = GameManager::Instance;
  return battle ? battle->RemotePlayer() : nullptr;
}

// The check on the side itself matters: without it, a hero with no owner would equal a missing
// enemy side and count as an enemy.
bool IsEnemy(const HeroVisual* hero) { return hero && EnemySide() && hero->Owner() == EnemySide(); }

// Returns a copy with null entries removed, so callers can loop without checks and the hero list
// may change meanwhile.
std::vector<HeroVisual*> EnemyHeroes() {
  std::vector<HeroVisual*> out;
  if (Player* enemy = EnemySide(); enemy && enemy->heroes)
    for (HeroVisual* h : enemy->heroes->List())
      if (h) out.push_back(h);
  return out;
}

// The panel, shown, or null outside a run scene that has one.
RunObjectivePanel* ShownPanel() {
  RunObjectivePanel* panel = Panel();
  if (panel) panel->ShowPanel(true);
  return panel;
}

void HidePanel() {
  if (RunObjectivePanel* panel = Panel()) panel->ShowPanel(false);
}

// The quest kind that feeds and ends an objective. Kill stands for the kinds that have no
// objective; EnsureQuest returns before asking for those.
QuestType QuestTypeOf(WorldEventID id) {
  switch (id) {
    case WorldEventID::Assault: return QuestType::WorldEvent_Assault;
    case WorldEventID::HoldTheLine: return QuestType::WorldEvent_HoldTheLine;
    case WorldEventID::Breach: return QuestType::WorldEvent_Breach;
    case WorldEventID::SuperElite: return QuestType::WorldEvent_SuperElite;
    default: return QuestType::Kill;
  }
}

}  // namespace

WorldEventObjective::WorldEventObjective(WorldEventID id, std::shared_ptr<QuestAsset> quest)
    : _id(id), _quest(std::move(quest)) {
  _onQuestFinished.Keep(this, &WorldEventObjective::OnQuestFinished);
}

WorldEventObjective::~WorldEventObjective() {
  // A derived objective has disposed itself already (its own handlers need its own members).
  _onQuestFinished.Drop();
}

// Ends the objective once, however often it is called; the flag is set first, so a nested call
// during OnDispose returns at once. OnDispose is virtual and has to be reached while the derived
// object still exists, as a call from the base destructor would no longer find the derived
// override.
void WorldEventObjective::Dispose() {
  if (_disposed) return;
  _disposed = true;
  _onQuestFinished.Drop();
  OnDispose();
}

// Reports victory to the run. _won is set before BattleComplete, so the flag already holds while
// the run reacts. Winning does not dispose the objective; that is left to End or to the quest's
// finish.
void WorldEventObjective::Win() {
  if (!Live()) return;
  _won = true;
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->BattleComplete(BattleCompleteReason::Victory);
}

void WorldEventObjective::OnQuestFinished(void*, EventQuestFinished& e) {
  // A quest of this objective's kind finished, completed or abandoned: the objective ends.
  if (_disposed || !e.Quest || e.Quest->OriginalType() != QuestTypeOf(_id)) return;
  // End destroys this object before it returns, so nothing may touch a member after that call. An
  // objective that is not the one in its slot only disposes itself, which leaves the running one
  // alone.
  if (WorldEvents* events = WorldEvents::Instance(); events && events->Objective(_id) == this) events->End(_id);
  else Dispose();
}

// ---- assault

WorldEvent_Assault::WorldEvent_Assault(std::shared_ptr<QuestAsset> quest)
    : WorldEventObjective(WorldEventID::Assault, quest) {
  // Without a quest the target is 0, and the first enemy to fall then wins the battle.
  _killTarget = quest ? quest->AssaultEnemies : 0;
  // An assault may ask for more falls than the enemies on the board: they rise again while it
  // runs (the default is that a fallen monster stays down, which would hold the battle for ever).
  for (HeroVisual* h : EnemyHeroes()) h->SetCanRevive(true);
  _onHeroDied.Keep(this, &WorldEvent_Assault::OnHeroDied);
  if (RunObjectivePanel* panel = ShownPanel(); panel && quest)
    panel->UpdateRemainingEnemies(static_cast<float>(quest->AssaultEnemies), *quest);
}

// Counts enemy falls only, and the same enemy may count again after it has risen. With a target of
// 3, the first two falls show 2 and 1 on the panel, and the third reaches 0 and wins without
// another panel update.
void WorldEvent_Assault::OnHeroDied(void*, EventHeroDied& e) {
  if (!Live() || !IsEnemy(e.HeroKilled)) return;
  --_killTarget;
  if (_killTarget <= 0) return Win();
  if (RunObjectivePanel* panel = ShownPanel(); panel && Quest())
    panel->UpdateRemainingEnemies(static_cast<float>(_killTarget), *Quest());
}

// Undoes what the constructor set up: the panel is hidden, the enemies still on the board stay
// down again when they fall, and the subscription goes.
void WorldEvent_Assault::OnDispose() {
  HidePanel();
  for (HeroVisual* h : EnemyHeroes()) h->SetCanRevive(false);
  _onHeroDied.Drop();
}

// ---- hold the line

WorldEvent_HoldTheLine::WorldEvent_HoldTheLine(std::shared_ptr<QuestAsset> quest)
    : WorldEventObjective(WorldEventID::HoldTheLine, quest) {
  // Counts the turns still to be held. It falls at the start of the local player's turns, not at
  // the enemy's.
  _turnsLeft = quest ? quest->HoldTheLineTurns : 0;
  _onTurnStarted.Keep(this, &WorldEvent_HoldTheLine::OnTurnStarted);
  if (RunObjectivePanel* panel = ShownPanel(); panel && quest)
    panel->UpdateRemainingTime(static_cast<float>(quest->HoldTheLineTurns), *quest);
}

void WorldEvent_HoldTheLine::OnTurnStarted(void*, EventTurnStarted& e) {
  GameManager* battle = GameManager::Instance;
  if (!Live() || !battle || !e.Player || e.Player != battle->LocalPlayer()) return;
  // The count is shown before it is lowered, and the win comes one turn start after it reaches 0.
  // With 3 turns, the first three starts show 3, 2 and 1, and the fourth finds 0 and wins, so the
  // third turn is played out in full.
  if (_turnsLeft < 1) {
    --_turnsLeft;
    return Win();
  }
  if (RunObjectivePanel* panel = ShownPanel(); panel && Quest())
    panel->UpdateRemainingTime(static_cast<float>(_turnsLeft), *Quest());
  --_turnsLeft;
}

void WorldEvent_HoldTheLine::OnDispose() {
  // The panel stays up: the battle's end hides the battle's overlays.
  _onTurnStarted.Drop();
}

// ---- breach

WorldEvent_Breach::WorldEvent_Breach(std::shared_ptr<QuestAsset> quest)
    : WorldEventObjective(WorldEventID::Breach, quest) {
  // Without a quest the shard has 0 health, and the first breach damage event on the enemy's side
  // wins.
  _currentShardHealth = quest ? quest->ShardHealth : 0;
  if (RunObjectivePanel* panel = ShownPanel(); panel && quest)
    panel->UpdateRemainingBreachHealth(static_cast<float>(_currentShardHealth), *quest);
  _onBreachDamage.Keep(this, &WorldEvent_Breach::OnBreachDamage);
  _onHeroDied.Keep(this, &WorldEvent_Breach::OnHeroDied);
}

// Takes damage dealt to the enemy's side from the shard's health. From 10, hits of 6 and 5 leave 4
// and then -1; the second wins, since anything below 1 does. The panel is updated first, so it is
// given the final figure too.
void WorldEvent_Breach::OnBreachDamage(void*, EventBreachDamage& e) {
  if (!Live() || !e.Player || e.Player != EnemySide()) return;
  _currentShardHealth -= e.Damage;
  if (RunObjectivePanel* panel = ShownPanel(); panel && Quest())
    panel->UpdateRemainingBreachHealth(static_cast<float>(_currentShardHealth), *Quest());
  if (_currentShardHealth < 1) Win();
}

void WorldEvent_Breach::OnHeroDied(void*, EventHeroDied& e) {
  // A fallen enemy opens its lane's breach display. IsEnemy has already ruled out a null hero.
  if (Live() && IsEnemy(e.HeroKilled)) e.HeroKilled->ToggleBreachInfo(true);
}

void WorldEvent_Breach::OnDispose() {
  _onBreachDamage.Drop();
  _onHeroDied.Drop();
  HidePanel();
}

// ---- the super elite

WorldEvent_SuperElite::WorldEvent_SuperElite(std::shared_ptr<QuestAsset> quest)
    : WorldEventObjective(WorldEventID::SuperElite, quest) {
  // Finds the hero whose death decides the battle and subscribes to its health and fall. The quest
  // may be null here, unlike in the other kinds; the enemy's middle hero then takes the role.
  Player* enemy = EnemySide();
  HeroVisual* superElite = nullptr;
  // The quest's super elite when the board fields it (the middle hero first), else the enemy's
  // middle hero.
  HeroVisual* middle = enemy && enemy->heroes ? enemy->heroes->GetInLane(2) : nullptr;
  std::shared_ptr<HeroAsset> named = quest ? quest->SuperElite() : nullptr;
  // Heroes are compared by ID because the quest and the board may hold different objects for the
  // same hero. An empty ID matches nothing, or two heroes without IDs would pass as the same one.
  auto is = [&](HeroVisual* h) {
    return h && h->heroAsset && named && !named->ID.empty() && h->heroAsset->ID == named->ID;
  };
  if (is(middle)) superElite = middle;
  else if (named && enemy && enemy->heroes)
    for (HeroVisual* h : enemy->heroes->List())
      if (!superElite && is(h)) superElite = h;
  if (!superElite) superElite = middle;
  // The hero is remembered by ID, not by pointer, and looked up again for each update, so a hero
  // that has left the board is not reached through a stale pointer. A negative ID means there is
  // none, and the handlers for health and death then do nothing.
  if (superElite) _superEliteID = superElite->ID();
  else GameLog::Error("WorldEvent_SuperElite: the enemy has no middle hero to be the super elite");
  // The asset gives the spoken line, the announced name and the entry in the run's list of
  // destroyed super elites. The quest's hero takes precedence over the one found on the board.
  _superElite = named ? named : superElite ? superElite->heroAsset : nullptr;
  _onHeroDied.Keep(this, &WorldEvent_SuperElite::OnHeroDied);
  _onHealthChanged.Keep(this, &WorldEvent_SuperElite::OnHealthChanged);
  _onTurnStarted.Keep(this, &WorldEvent_SuperElite::OnTurnStarted);
  // Nobody of the super elite's side comes back: the battle is fought out to the super elite.
  for (HeroVisual* h : EnemyHeroes()) h->SetCanRevive(false);
  if (RunMenuBar* bar = RunMenuBar::Instance())
    bar->UpdateRemainingObjectives(Localizer::Get("BattleTypeID_SuperElite"), 0, 1);
  // Uses Panel rather than ShownPanel so the panel comes up only when there is a hero whose health
  // it can show.
  if (RunObjectivePanel* panel = Panel(); panel && superElite) {
    panel->ShowPanel(true);
    if (superElite->heroAsset) panel->SetSuperEliteBattle(*superElite->heroAsset);
    ShowHealth();
  }
}

void WorldEvent_SuperElite::ShowHealth() {
  RunObjectivePanel* panel = Panel();
  // When the hero can no longer be found, the panel keeps the last health it was given.
  HeroVisual* superElite = _superEliteID < 0 ? nullptr : hero_rules::HeroWithID(_superEliteID);
  if (panel && superElite)
    panel->UpdateRemainingSuperEliteHealth(static_cast<float>(superElite->Health()), superElite->MaxHealth());
}

void WorldEvent_SuperElite::OnHealthChanged(void*, EventHealthChanged& e) {
  if (!Live() || !e.Character || _superEliteID < 0) return;
  HeroVisual* superElite = hero_rules::HeroWithID(_superEliteID);
  // The event carries the ICharacter base, so the hero is converted to that base before the
  // comparison; with several base classes, the two addresses can differ.
  if (superElite && e.Character == static_cast<ICharacter*>(superElite)) ShowHealth();
}

void WorldEvent_SuperElite::OnTurnStarted(void*, EventTurnStarted& e) {
  // The super elite announces itself once, at the enemy's first turn: its line, then its name in
  // the middle of the board.
  if (!Live() || _bossSpawned || !e.Player || e.Player != EnemySide()) return;
  // Set before the line and the message are shown, so anything they trigger cannot announce the
  // super elite a second time.
  _bossSpawned = true;
  if (GameManager_Gauntlet::Instance)
    if (RunDialogue* dialogue = RunDialogue::Instance()) dialogue->CreateBattleDialogue(nullptr, _superElite, "", "");
  const std::string name = _superElite ? _superElite->Localized_Name() : std::string();
  BattleRunHooks::Current().ShowCenterMessage(true, name, "", ANNOUNCE_SECS);
}

void WorldEvent_SuperElite::OnDispose() {
  _onTurnStarted.Drop();
  _onHeroDied.Drop();
  _onHealthChanged.Drop();
  HidePanel();
}

void WorldEvent_SuperElite::OnHeroDied(void*, EventHeroDied& e) {
  // Only the remembered hero's death counts; other enemies may fall without effect on the
  // objective.
  if (!Live() || !e.HeroKilled || _superEliteID < 0 || e.HeroKilled->ID() != _superEliteID) return;
  // Recorded before Win, so the run's list already holds this super elite when BattleComplete
  // runs. The guard keeps null assets out of the list.
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance; run && (_superElite || e.HeroKilled->heroAsset))
    run->DestroyedSuperElites.push_back(_superElite ? _superElite : e.HeroKilled->heroAsset);
  if (RunMenuBar* bar = RunMenuBar::Instance())
    bar->UpdateRemainingObjectives(Localizer::Get("BattleTypeID_SuperElite"), 1, 1);
  Win();
}

// ---------------------------------------------------------------- the component

WorldEvents* WorldEvents::Instance() { return Shared(); }

// The latest component to awake becomes the shared one.
void WorldEvents::Awake() { Shared() = this; }

// Loads the stories of all the acts on first use. The flag is set before loading, so a missing
// pack is logged once and not tried again on every request.
void WorldEvents::LoadStories() {
  if (_storiesLoaded) return;
  _storiesLoaded = true;
  // Indexed by the position in ACT_SHARD_PATHS, so the paths must be in act order and there may be
  // no more of them than lists here.
  std::vector<std::shared_ptr<GauntletStory>>* acts[] = {&_act1, &_act2, &_act3, &_act4};
  for (size_t a = 0; a < ACT_SHARD_PATHS.size(); ++a) {
    const std::string path = ACT_SHARD_PATHS[a];
    auto pack = engine::Resources::Load<ExtraDataAsset>(path);
    if (!pack) {
      GameLog::Error("WorldEvents: no shard stories at \"" + path + "\": the act has none");
      continue;
    }
    for (size_t i = 0; i < pack->Objects.size(); ++i) {
      // A bad entry costs only itself: the rest of the pack is still loaded, and a missing pack
      // likewise leaves the other acts untouched.
      auto story = std::dynamic_pointer_cast<GauntletStory>(pack->Objects[i].get());
      if (!story) {
        GameLog::Error("WorldEvents: " + path + " object " + std::to_string(i) + " (\"" + pack->Objects[i].path() +
                       "\") is no story; it is left out");
        continue;
      }
      acts[a]->push_back(std::move(story));
    }
  }
}

// Without a run, or in an act not listed here, the first act's stories are used. The reference is
// to the component's own list and lives as long as the component does.
const std::vector<std::shared_ptr<GauntletStory>>& WorldEvents::CurrentActList() {
  LoadStories();
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  switch (run ? run->CurrentAct() : ActID::One) {
    case ActID::Two: return _act2;
    case ActID::Three: return _act3;
    case ActID::Four: return _act4;
    default: return _act1;
  }
}

namespace {
// Keeps the act's order and shares the loaded stories rather than copying them.
std::vector<std::shared_ptr<GauntletStory>> OfProvince(const std::vector<std::shared_ptr<GauntletStory>>& act,
                                                       Province province) {
  std::vector<std::shared_ptr<GauntletStory>> out;
  for (const auto& s : act)
    if (s->Province() == province) out.push_back(s);
  return out;
}
}  // namespace

// The arena is given every story of the act; other provinces get only their own, which may be
// none.
std::vector<std::shared_ptr<GauntletStory>> WorldEvents::ActStories(Province province) {
  const auto& act = CurrentActList();
  return province == Province::Arena ? act : OfProvince(act, province);
}

// Searches every act, not just the current one, in act order, so the earliest act wins if an ID
// occurs twice. The result is the loaded story itself, not a clone.
std::shared_ptr<GauntletStory> WorldEvents::ActStoryFromID(const std::string& id) {
  if (id.empty()) return nullptr;
  LoadStories();
  for (const auto* act : {&_act1, &_act2, &_act3, &_act4})
    for (const auto& s : *act)
      if (s->ID == id) return s;
  return nullptr;
}

// Picks at random among the act's stories for the province the squad is in. If the province has
// none, the whole act is used, so only an act without stories gives null, and Conclusion then
// keeps its previous value.
std::shared_ptr<GauntletStory> WorldEvents::PickStory() {
  const auto& act = CurrentActList();
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletNode* here = run ? run->CurrentMapNode() : nullptr;
  const Province province = here && here->Province ? here->Province->Map() : Province::None;
  std::vector<std::shared_ptr<GauntletStory>> candidates = OfProvince(act, province);
  if (candidates.empty()) candidates = act;
  if (candidates.empty()) {
    GameLog::Error("WorldEvents.PickStory: the current act has no shard stories");
    return nullptr;
  }
  // The upper bound is exclusive: 3 candidates give index 0, 1 or 2. The clone goes to Conclusion,
  // and the loaded story stays in the act's list for later picks.
  Conclusion = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]->Clone();
  return Conclusion;
}

// A node that carries its own shard story always tells that one; only a node without one, or a
// null node, leads to a random pick.
std::shared_ptr<GauntletStory> WorldEvents::StoryFor(const UIGauntletNode* node) {
  if (!(node && node->ShardBattle)) return PickStory();
  Conclusion = node->ShardBattle->Clone();
  return Conclusion;
}

// Prefers the story picked or cloned last; failing that, the current node's own story, which is
// handed out directly and not as a clone. Null when neither exists.
std::shared_ptr<GauntletStory> WorldEvents::ConclusionStory() {
  WorldEvents* events = Instance();
  if (events && events->Conclusion) return events->Conclusion;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletNode* here = run ? run->CurrentMapNode() : nullptr;
  return here ? here->ShardBattle : nullptr;
}

// The super elite is the middle hero of the wave that comes first in the story's extra data. No
// extra data, an empty list or a first object that is not a wave gives null.
std::shared_ptr<HeroAsset> WorldEvents::SuperEliteOf(const GauntletStory& story) {
  std::shared_ptr<ExtraDataAsset> extra = story.ExtraData();
  if (!extra || extra->Objects.empty()) return nullptr;
  auto wave = std::dynamic_pointer_cast<GauntletWave>(extra->Objects[0].get());
  return wave ? wave->Middle : nullptr;
}

// Disposes the running objectives before the shared reference is cleared, so they can still reach
// the component while they end.
void WorldEvents::OnDestroy() {
  for (auto* slot : {&_holdTheLine, &_assault, &_breach, &_superElite})
    if (*slot) (*slot)->Dispose(), slot->reset();
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
  // Clears the reference only if it is still this component; a newer one that has already awoken
  // must keep its place.
  if (Shared() == this) Shared() = nullptr;
}

// Returns the address of the slot so Begin and End can fill or empty it. Null marks a kind without
// an objective, such as a boss battle, and a non-null address does not mean an objective is
// running.
std::unique_ptr<WorldEventObjective>* WorldEvents::Slot(WorldEventID id) {
  switch (id) {
    case WorldEventID::HoldTheLine: return &_holdTheLine;
    case WorldEventID::Assault: return &_assault;
    case WorldEventID::Breach: return &_breach;
    case WorldEventID::SuperElite: return &_superElite;
    default: return nullptr;
  }
}

std::shared_ptr<QuestAsset>* WorldEvents::Record(WorldEventID id) {
  switch (id) {
    case WorldEventID::HoldTheLine: return &HoldTheLine;
    case WorldEventID::Assault: return &Assault;
    case WorldEventID::Breach: return &Breach;
    case WorldEventID::SuperElite: return &SuperElite;
    default: return nullptr;
  }
}

WorldEventObjective* WorldEvents::Objective(WorldEventID id) const {
  switch (id) {
    case WorldEventID::HoldTheLine: return _holdTheLine.get();
    case WorldEventID::Assault: return _assault.get();
    case WorldEventID::Breach: return _breach.get();
    case WorldEventID::SuperElite: return _superElite.get();
    default: return nullptr;
  }
}

WorldEvent_SuperElite* WorldEvents::SuperEliteObjective() const {
  // The unchecked cast holds because Begin puts nothing but a WorldEvent_SuperElite into this
  // slot.
  return static_cast<WorldEvent_SuperElite*>(_superElite.get());
}

// Files the quest by its type and replaces one already recorded for that kind. Quests of other
// types are ignored without a log line.
void WorldEvents::Add(std::shared_ptr<QuestAsset> q) {
  if (!q) return;
  switch (q->Type()) {
    case QuestType::WorldEvent_Assault: Assault = std::move(q); break;
    case QuestType::WorldEvent_HoldTheLine: HoldTheLine = std::move(q); break;
    case QuestType::WorldEvent_Breach: Breach = std::move(q); break;
    case QuestType::WorldEvent_SuperElite: SuperElite = std::move(q); break;
    default: break;
  }
}

std::shared_ptr<QuestAsset> WorldEvents::QuestOf(WorldEventID id) const {
  switch (id) {
    case WorldEventID::HoldTheLine: return HoldTheLine;
    case WorldEventID::Assault: return Assault;
    case WorldEventID::Breach: return Breach;
    case WorldEventID::SuperElite: return SuperElite;
    default: return nullptr;
  }
}

std::shared_ptr<QuestAsset> WorldEvents::EnsureQuest(WorldEventID id) {
  std::shared_ptr<QuestAsset>* record = Record(id);
  if (!record) return nullptr;
  // Add files the quest by its own type, so the record is read again afterwards rather than
  // assumed to be filled. It stays null when the collection has no quest of the kind.
  if (!*record) Add(QuestCollection::Instance().WorldEventOfType(QuestTypeOf(id)));
  return *record;
}

// Starts the objective of a kind. The quest must be settled before the objective is built, because
// the constructors read their counts from it.
void WorldEvents::Begin(WorldEventID eventID) {
  std::unique_ptr<WorldEventObjective>* slot = Slot(eventID);
  if (!slot) {
    GameLog::Error(std::string("Could not start event ") + EventName(eventID));
    return;
  }
  // A second begin of a running kind ends the first: its handlers would otherwise stay
  // subscribed for the rest of the run.
  if (*slot) End(eventID);
  // The super elite's battle may run without a quest (the enemy's middle hero is the super elite);
  // the others count from theirs, the collection's when none was given.
  std::shared_ptr<QuestAsset> quest = eventID == WorldEventID::SuperElite ? SuperElite : EnsureQuest(eventID);
  switch (eventID) {
    case WorldEventID::HoldTheLine: *slot = std::make_unique<WorldEvent_HoldTheLine>(quest); break;
    case WorldEventID::Assault: *slot = std::make_unique<WorldEvent_Assault>(quest); break;
    case WorldEventID::Breach: *slot = std::make_unique<WorldEvent_Breach>(quest); break;
    // Default can only be the super elite, since Slot has already turned away every kind without
    // an objective.
    default: *slot = std::make_unique<WorldEvent_SuperElite>(quest); break;
  }
  // A shard battle's objective is what starts it; the battle bar's shard box (and its difficulty)
  // is shown here, as the battle's start leaves the box of a shard battle to its objective.
  MenuBarRefresh("ShowCurrentBattleInfo", &RunMenuBar::ShowCurrentBattleInfo);
  if (!quest && eventID != WorldEventID::SuperElite)
    GameLog::Error(std::string("WorldEvents.Begin: no quest for ") + EventName(eventID) +
                   "; its objective counts from 0");
}

// Ends the running objective but leaves the kind's quest in its record; FinishQuest is the call
// that clears both.
void WorldEvents::End(WorldEventID eventID) {
  std::unique_ptr<WorldEventObjective>* slot = Slot(eventID);
  if (!slot) {
    GameLog::Error(std::string("Could not end event ") + EventName(eventID));
    return;
  }
  if (!*slot) {
    GameLog::Error(EventName(eventID));
    GameLog::Error(std::string("WorldEvents.End: no ") + EventName(eventID) + " objective is running");
    return;
  }
  // Taken out of its slot before it is disposed: its quest-finished handler asks for it.
  std::unique_ptr<WorldEventObjective> ended = std::move(*slot);
  // The objective is destroyed when this function returns, and it must be disposed before that,
  // while it is still whole.
  ended->Dispose();
}

// Finishes the kind's quest as completed or abandoned, then ends its objective. Without a recorded
// quest, only the objective is ended.
void WorldEvents::FinishQuest(WorldEventID eventID, bool abandon) {
  std::shared_ptr<QuestAsset>* record = Record(eventID);
  if (!record) return;
  // Forgotten first: a quest completes once, so the next battle of the kind takes a fresh copy.
  std::shared_ptr<QuestAsset> quest = std::move(*record);
  *record = nullptr;
  if (quest) {
    if (abandon) quest->Abandon();
    else quest->Complete();
  }
  // Finishing the quest may already have ended the objective through its OnQuestFinished handler.
  // The check keeps End from logging an error over an empty slot.
  if (Running(eventID)) End(eventID);
}

// Prepares the province's boss quest. The kill target and the province are set before the quest is
// tied to a node and begun, so both steps see it complete. A province without a stage gives a null
// target.
void WorldEvents::PickBoss(UIGauntletProvince* province, UIGauntletNode* specificBossNode) {
  const ::Province p = province ? province->Map() : ::Province::None;
  std::shared_ptr<QuestAsset> quest = QuestCollection::Instance().Get_WorldEvent_Boss();
  if (!quest || !province) {
    GameLog::Error("NO boss quest for " + EnumName(p, ProvinceInfo()));
    return;
  }
  std::shared_ptr<GauntletStage> stage = province->Stage();
  quest->SetKillTarget(stage ? stage->Boss() : nullptr);
  quest->SetProvince(p);
  province->SetBossNode(quest, specificBossNode);
  quest->Begin();
}

ShardEventReward WorldEvents::GetAward(const UIGauntletNode* node) const {
  if (!node) return ShardEventReward::None;
  // Looks the node up with find, because operator[] would add an entry for every node merely asked
  // about, and could not be used in a const method.
  auto it = _shardEventReward.find(node->ID);
  return it == _shardEventReward.end() ? ShardEventReward::None : it->second;
}

void WorldEvents::ClearAward(const UIGauntletNode* node) {
  if (node) _shardEventReward.erase(node->ID);
}

ShardEventReward WorldEvents::SetRandomAward(const UIGauntletNode* node) {
  // The upper bound is exclusive, so the roll gives 1 to 4. A new roll replaces the node's earlier
  // award; without a node the reward is returned but not remembered.
  const auto reward = static_cast<ShardEventReward>(engine::Random::Range(1, 5));
  if (node) _shardEventReward[node->ID] = reward;
  return reward;
}
