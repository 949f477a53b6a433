/*
 * Runs the Arena mode as a loop of levels, from a new or restored start to the last province boss.
 * Start finds the one map node used for the fights, subscribes to the match events and opens the
 * progress popup; when that popup shows, ChooseLevel reads the win counters and fills it with
 * super elites, a loot cache or bosses. The LoadBattle methods turn an offer into a node, quest,
 * wave and bonus gold, and OnBattleCompleted moves the counters on and queues the popup for the
 * next level. The offers in _superEliteBattles and _bosses live from their draw until a battle
 * starts, so a popup shown twice or a save in between sees the same pair. Counters have to be up
 * to date before the popup opens, because its showing both picks the level and saves.
 */
#include "campaign/arena/gauntlet_arena.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/core/difficulty.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/mutation_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_save.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_battle.h"
#include "campaign/run/run_screens_popups.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/core/kept_ref.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/serial/nrbf.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "persistence/arena_save_game.h"
#include "persistence/hero_collection.h"
#include "status/random_enemy_mutations.h"

// Set by Start and cleared by OnDestroy, so it is null outside that span and callers have to test
// it.
engine::KeptRef<GauntletArena> GauntletArena::Instance;

namespace {

using T = GauntletNodeType;
using Q = QuatermasterDialogueType;

// Does nothing when there is no run or no dialogue, so callers need no check of their own.
void Say(GameManager_Gauntlet* run, Q line) {
  if (RunDialogue* d = run ? RunDialogue::Instance() : nullptr) d->ShowQMDialog(line);
}

// The eight hazards an Arena line-up can carry, in the order of the draw.
constexpr std::array<NodeMutations, 8> HAZARDS{NodeMutations::ArcaneWinds, NodeMutations::ElectricTempest,
                                               NodeMutations::LavaPit,     NodeMutations::PoisonousCloud,
                                               NodeMutations::SandStorm,   NodeMutations::VolatileRift,
                                               NodeMutations::SolarZenith, NodeMutations::SpikedTraps};

// Flattens a line-up to hero IDs and plain numbers; LoadSavedBattle is the way back. A lane
// without a hero gets a default-constructed ID, and a line-up without a wave still keeps its
// mutations and hazard.
ArenaBattleInfo ToSaved(const GauntletArena::BattleInfo& info) {
  ArenaBattleInfo out;
  auto id = [](const std::shared_ptr<HeroAsset>& h) { return h ? h->ID : std::string(); };
  if (info.Wave) {
    out.LeftID = id(info.Wave->Left);
    out.MidID = id(info.Wave->Middle);
    out.RightID = id(info.Wave->Right);
  }
  out.EnemyMutations.assign(info.EnemyMutation.begin(), info.EnemyMutation.end());
  out.Mutation = static_cast<int>(info.NodeMuation);
  return out;
}

std::vector<ArenaBattleInfo> ToSaved(const std::vector<GauntletArena::BattleInfo>& list) {
  std::vector<ArenaBattleInfo> out;
  for (const auto& info : list) out.push_back(ToSaved(info));
  return out;
}

}  // namespace

// ---------------------------------------------------------------- line-ups

void GauntletArena::BattleInfo::PickMutation() {
  // The upper bound passed is the array's size, 8, so the indexing counts on Range leaving it out:
  // a draw of 0 gives ArcaneWinds, 7 gives SpikedTraps.
  NodeMuation = HAZARDS[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(HAZARDS.size())))];
  GameLog::Normal("Picked mutation " + HazardName(NodeMuation));
}

// A value outside the enumerators, which LoadSavedBattle can produce by casting a saved number,
// comes back as its decimal text, so the log still shows it.
std::string GauntletArena::HazardName(NodeMutations m) {
  switch (m) {
    case NodeMutations::Clear: return "Clear";
    case NodeMutations::Root: return "Root";
    case NodeMutations::PoisonousCloud: return "PoisonousCloud";
    case NodeMutations::Battle: return "Battle";
    case NodeMutations::PurifyingFloods: return "PurifyingFloods";
    case NodeMutations::SandStorm: return "SandStorm";
    case NodeMutations::ElectricTempest: return "ElectricTempest";
    case NodeMutations::ArcaneWinds: return "ArcaneWinds";
    case NodeMutations::LavaPit: return "LavaPit";
    case NodeMutations::VolatileRift: return "VolatileRift";
    case NodeMutations::SolarZenith: return "SolarZenith";
    case NodeMutations::SpikedTraps: return "SpikedTraps";
  }
  return std::to_string(static_cast<int>(m));
}

bool GauntletArena::BattleInfo::HasHazard() const { return NodeMuation != NodeMutations::Clear; }

// The bane's value is a percentage on top of the base chance, not added to it: 50 gives 1.5 times
// the base, 0 leaves it alone. Dividing by 100.0f keeps the fraction.
float GauntletArena::EnemyMutationChance() {
  return ENEMY_MUTATION_CHANCE *
         (1.0f + static_cast<float>(BaneAsset::BaneValue(BaneAsset::ID::Arena_EnemyMutationChance)) / 100.0f);
}

// Scales the hazard chance the same way as EnemyMutationChance, but from its own bane, so the two
// can be raised separately.
float GauntletArena::BattleMutationChance() {
  return BATTLE_MUTATION_CHANCE *
         (1.0f + static_cast<float>(BaneAsset::BaneValue(BaneAsset::ID::Arena_MoreBattleMutations)) / 100.0f);
}

GauntletArena::GauntletArena() = default;
GauntletArena::~GauntletArena() = default;

UIGauntletNode* GauntletArena::Node() const { return _node.get(); }

// ---------------------------------------------------------------- start

void GauntletArena::Start() {
  Instance = this;
  Settings::Difficulty = GameDifficulty::Arena_Normal;
  // The setting and the manager hold the difficulty separately, so both are told here, as in
  // StepDifficultyDown.
  if (DifficultyManager* difficulty = DifficultyManager::Instance) difficulty->Change(GameDifficulty::Arena_Normal);

  _gm = GetComponent<GameManager_Gauntlet>();
  // The run may sit on another object than the Arena, so the global instance is the second choice.
  // The result can still be null, and the methods below test for it.
  if (!_gm) _gm = GameManager_Gauntlet::Instance;
  GameManager_Gauntlet* run = _gm.get();
  UIGauntletWorldMap* world = run ? run->WorldMapController() : nullptr;
  CurrentLevel = 1;
  _totalBattlesCompleted = 0;

  if (auto conditions = engine::Resources::Load<CollectionAsset>(CONDITIONS_PATH))
    _conditions = conditions->Artifact_Starters();
  if (auto banes = engine::Resources::Load<ExtraDataAsset>(BANES_PATH)) {
    // The pool holds clones because RestoreArena writes saved ranks into its entries, and the
    // loaded asset should keep its own.
    for (const auto& object : banes->Objects)
      if (auto bane = std::dynamic_pointer_cast<BaneAsset>(object.get())) _banes.push_back(bane->Clone());
      else
        GameLog::Error(std::string(BANES_PATH) + ": an entry of Objects is no bane; it is left out of the challenges");
  }
  if (auto stage = engine::Resources::Load<GauntletStage>(STAGE_PATH)) {
    _stage = stage->Clone();
    if (run) run->SetNextStage(_stage);
  } else {
    GameLog::Error(std::string(STAGE_PATH) + ": the Arena has no stage; its levels offer no battles");
  }

  // Every Arena battle is fought on the start node of the final island.
  if (world) {
    UIGauntletProvince* island = world->VekorsIsland();
    UIGauntletNode* start = island ? island->PickStart() : nullptr;
    if (start) {
      world->SetProvince(start);
      world->OnClick_Cancel();
    } else {
      GameLog::Error("Arena: the world map has no final island to hold the Arena's node");
    }
    // Without a start node the Arena falls back to the map's current node, which may itself be
    // null; the LoadBattle methods then refuse to set up a fight.
    _node = start ? start : world->CurrentNode();
  }
  if (UIGauntletNode* node = _node.get()) node->ShopUnlocked = true;
  // SetProvince makes the island's stage the run's; the Arena's battles are the Arena stage's.
  if (run && _stage) run->SetNextStage(_stage);
  if (RunMenuBar* bar = RunMenuBar::Instance()) bar->ToggleHideUIOnWorldMap(true);

  // The handlers have to be in place before NewArena or RestoreArena runs: both open the progress
  // popup, and OnPopupShown is what fills it with a level.
  _onPopupShown.Keep(this, &GauntletArena::OnPopupShown);
  _onBattleStart.Keep(this, &GauntletArena::OnBattleStart);
  _onBattleCompleted.Keep(this, &GauntletArena::OnBattleCompleted);
  _onHeroDied.Keep(this, &GauntletArena::OnHeroDied);

  // A restore needs all of these: loading was asked for, the slot has a save, its row exists and
  // it is not marked GameOver. The tests run in that order, so Entry is not touched on a missing
  // save. Any failure leads to a new Arena.
  std::shared_ptr<ArenaSaveGame> save = ArenaSaveGame::Get(Settings::CurrentSaveSlot);
  if (!Settings::LoadSavedGame || !save || !save->Exists() || save->Entry().GameOver) NewArena();
  else RestoreArena();
}

void GauntletArena::OnDestroy() {
  _onPopupShown.Drop();
  _onBattleStart.Drop();
  _onBattleCompleted.Drop();
  _onHeroDied.Drop();
  // The test matters if another Arena has already taken over Instance; its pointer must survive
  // this one's end.
  if (Instance == this) Instance = nullptr;
}

void GauntletArena::NewArena() {
  GameManager_Gauntlet* run = _gm.get();
  // Turns serves as the threat level here. The cap holds it at MaxTurns: with a maximum of 30, 28
  // turns and a starting threat of 5, the result is 30, not 33.
  if (run) run->SetTurns(std::min(run->MaxTurns, run->Turns() + STARTING_THREAT));
  Say(run, Q::StartOfArena);
  PickHeroBundle(0);
  CurrentRound = BattleType::SuperElite;
  if (RunPopupQueue* pm = Popups()) pm->Open(T::ArenaProgress, nullptr, nullptr);
}

// The starting cards: a bundle of three for each hero in turn; the backpack opens after the last.
void GauntletArena::PickHeroBundle(int hero) {
  GameManager_Gauntlet* run = _gm.get();
  if (!run) return;
  const std::vector<HeroVisual*> heroes = run->AllyHeroes();
  // Stops at the squad's size or at three, whichever comes first. With two heroes the calls run
  // with 0, 1 and 2, and the call with 2 ends the chain.
  if (hero >= static_cast<int>(heroes.size()) || hero >= 3) {
    if (RunMenuBar* bar = RunMenuBar::Instance()) bar->OpenBackpackAfter(1.0f);
    return;
  }
  // The callback runs when the player has chosen, by which time the Arena may be gone. The Ref is
  // tested before use, where a captured raw this could dangle.
  engine::Ref<GauntletArena> self = this;
  RunRewardScreens* screens = RunRewardScreens::Instance();
  if (!screens || !screens->OfferHeroBundles(heroes[static_cast<size_t>(hero)], 3, [self, hero] {
        if (self) self->PickHeroBundle(hero + 1);
      }))
    GameLog::Error("Arena: the hero bundles cannot be shown; the squad starts without them");
}

// Rebuilds the Arena in a fixed order: counters first, then challenges, then the popup, whose
// showing chooses the level from those counters. The offers drawn on the way are then overwritten
// with saved ones, and the popup is filled a second time.
void GauntletArena::RestoreArena() {
  GameLog::Normal("Loading arena data");
  std::shared_ptr<ArenaSaveGame> save = ArenaSaveGame::Get(Settings::CurrentSaveSlot);
  const ArenaSaveEntry& e = save->Entry();
  _firstBattles = e.FirstBattles;
  _eventChance = e.EventChance;
  _normalBattlesCompleted = e.NormalBattlesCompleted;
  _superEliteBattlesCompleted = e.SuperEliteBattlesCompleted;
  _provinceBossBattlesCompleted = e.ProvinceBattlesCompleted;
  _totalBattlesCompleted = e.TotalBattlesCompleted;
  CurrentLevel = e.CurrentLevel;
  _startBattle = e.StartBattle;
  Quartermaster_HealCost = e.QuartermasterHealCost;
  OweMoney = e.MoneyOwed;
  // The saved cost is raised to at least one increase, so a row holding 0 does not make rerolls
  // free.
  QuarterMaster_RerollCost = std::max(QuarterMasters_Reroll_Cost_Increase, e.QuarterMasterRerollCost);
  // A number that names no normal round (a damaged or foreign row) keeps the first round.
  if (e.NormalRound >= static_cast<int>(NormalRounds::None) &&
      e.NormalRound <= static_cast<int>(NormalRounds::EliteElite))
    _normalRound = static_cast<NormalRounds>(e.NormalRound);
  else
    GameLog::Error("Arena: the save's NormalRound " + std::to_string(e.NormalRound) +
                   " names no normal round; the Arena goes on from the first");

  if (auto saved = save->Banes())
    for (const auto& s : *saved) {
      if (!s) continue;
      // Saved banes are matched to the pool by effect. The pool's own entry receives the rank and
      // goes into _pickedBanes, so both lists share one object.
      auto it = std::find_if(_banes.begin(), _banes.end(), [&](const auto& b) { return b->Effect() == s->Effect(); });
      if (it == _banes.end()) {
        GameLog::Warning("Arena: the saved challenge " + BaneAsset::IDName(s->Effect()) +
                         " is not in the Arena's pool; it is dropped");
        continue;
      }
      (*it)->CurrentRank(s->CurrentRank());
      // A bane saved twice updates the rank again but is not picked a second time.
      if (!Taken(**it)) _pickedBanes.push_back(*it);
    }
  // ActiveBanes is static and can already hold entries from elsewhere; a second bane with the same
  // effect is therefore not added.
  for (const auto& b : _pickedBanes)
    if (std::none_of(BaneAsset::ActiveBanes.begin(), BaneAsset::ActiveBanes.end(),
                     [&](const auto& a) { return a && a->Effect() == b->Effect(); }))
      BaneAsset::ActiveBanes.push_back(b);
  RefreshBaneIcons();

  // The saved stock is read before the level's popup shows, since its showing saves again.
  const auto options = save->ShopOptions(), btns = save->ShopButtons(), used = save->UsedShopButtons(),
             fates = save->FateOptions();
  RunPopupQueue* pm = Popups();
  auto* popup = pm ? dynamic_cast<RunArenaProgress*>(pm->Open(T::ArenaProgress, nullptr, nullptr)) : nullptr;
  if (!popup) {
    GameLog::Error("Arena: the progress popup cannot be made; the restored level cannot be offered");
    return;
  }
  // Nothing else shows while the Arena starts, so the popup is the current one and the level
  // choice has run with the restored counters; the saved offers replace the ones it drew.
  if (auto saved = save->SuperEliteBattles()) {
    // The reset is needed because PickSuperElites returns at once while a pair is held. The fresh
    // pair supplies the waves that LoadSavedBattle then writes into.
    _superEliteBattles.reset();
    PickSuperElites();
    LoadSavedBattle(*saved, *_superEliteBattles);
  }
  if (auto saved = save->BossBattles(); saved && CurrentRound == BattleType::ProvinceBoss) {
    // Cleared for the same reason as the super elites: PickProviceBosses keeps an existing pair.
    _bosses.reset();
    PickProviceBosses();
    LoadSavedBattle(*saved, *_bosses);
  }
  if (RunArenaShop* shop = popup->ArenaShop()) {
    // A missing column is passed as null. The pointers refer to locals of this method, so they are
    // valid for the call alone.
    shop->Load(options ? &*options : nullptr, btns ? &*btns : nullptr, used ? &*used : nullptr,
               fates ? &*fates : nullptr);
  }
  popup->SkipChallengePick();
  // The true marks a restored round, where ChooseLevel passes false for a newly chosen one. The
  // round tested is the one ChooseLevel derived from the counters, not one read from the save.
  if (CurrentRound == BattleType::SuperElite && _superEliteBattles) popup->SuperEliteRound(*_superEliteBattles, true);
  else if (CurrentRound == BattleType::ProvinceBoss && _bosses) popup->BossRound(*_bosses, true);
  popup->UpdateTimeline();
}

// Lays saved heroes and mutations over drawn line-ups, up to the shorter of the two lists. Waves
// are changed in place, so they have to be clones, or the stage's own waves would change with
// them. What is not saved, such as the wave's NodeType, stays as drawn.
void GauntletArena::LoadSavedBattle(const std::vector<ArenaBattleInfo>& saved, std::vector<BattleInfo>& current) {
  for (size_t i = 0; i < saved.size() && i < current.size(); ++i) {
    BattleInfo& info = current[i];
    const ArenaBattleInfo& s = saved[i];
    info.NodeMuation = static_cast<NodeMutations>(s.Mutation);
    // Lanes the save lacks get EffectID(-1), which LoadEnemyMutations reads as no mutation. A
    // saved list of two fills lanes 0 and 1 and sets lane 2 to -1.
    for (size_t lane = 0; lane < 3; ++lane)
      info.EnemyMutation[lane] = lane < s.EnemyMutations.size() ? s.EnemyMutations[lane] : EffectID(-1);
    // The hazard and mutations above are restored even without a wave; the heroes have nowhere to
    // go.
    if (!info.Wave) continue;
    HeroCollection& heroes = HeroCollection::Instance();
    info.Wave->Left = heroes.FromID(s.LeftID);
    info.Wave->Middle = heroes.FromID(s.MidID);
    info.Wave->Right = heroes.FromID(s.RightID);
  }
}

// ---------------------------------------------------------------- levels

// The popup just shown is the queue's popup on show. A level's progress popup is filled as it
// shows (the boss popup asks the Arena for its boss's province itself: BossProvince).
void GauntletArena::OnPopupShown(void*, EventPopupShowed&) {
  if (auto* progress = ShownPopup<RunArenaProgress>(Popups())) {
    // The shop is set before ChooseLevel, since ChooseLevel saves the Arena and FillSave takes the
    // stock from this popup's shop.
    if (RunArenaShop* shop = progress->ArenaShop()) shop->Set();
    ChooseLevel(*progress);
  }
}

::Province GauntletArena::BossProvince() const {
  UIGauntletNode* node = _node.get();
  // The const reference also covers the null case: it extends the life of the temporary made
  // there. A missing node, quest or kill target ends in Province::None.
  const std::shared_ptr<QuestAsset>& quest = node ? node->Quest() : nullptr;
  std::shared_ptr<HeroAsset> target = quest ? quest->KillTarget() : nullptr;
  return target ? target->Province : ::Province::None;
}

RunPopupQueue* GauntletArena::Popups() const {
  GameManager_Gauntlet* run = _gm.get();
  return run ? RunPopupQueue::On(run->PopupManager()) : nullptr;
}

// Tests the furthest goal first, since earlier counters can still be at their limits later on. If
// a cache came after 3 wins and bosses after 2 caches, the order would be three wins, cache, three
// wins, cache, bosses. Note that _superEliteBattlesCompleted counts finished loot caches, while
// won super-elite fights go into _normalBattlesCompleted.
void GauntletArena::ChooseLevel(RunArenaProgress& popup) {
  if (_provinceBossBattlesCompleted >= PROVINCE_BOSSES_BEFORE_VEKOR) {
    // The Arena is won. A scene without its closing window ends the run as a won run does, on
    // the game-over screen: a popup with no offers would leave the player nowhere to go.
    SaveArena(true);
    GameManager_Gauntlet* run = _gm.get();
    if (run && run->ThanksForPlayingWindow) run->ThanksForPlayingWindow->SetActive(true);
    else if (run) run->OnClick_GameOver_CompletedDemo();
    return;
  }
  if (_superEliteBattlesCompleted >= SUPER_ELITES_BEFORE_PROVINCE) {
    CurrentRound = BattleType::ProvinceBoss;
    PickProviceBosses();
    if (_bosses) popup.BossRound(*_bosses, false);
  } else if (_normalBattlesCompleted >= BATTLES_BEFORE_BOSS) {
    CurrentRound = BattleType::LootCache;
    popup.LootCache(false);
  } else {
    CurrentRound = BattleType::SuperElite;
    PickSuperElites();
    if (_superEliteBattles) popup.SuperEliteRound(*_superEliteBattles, false);
  }
  // OnBattleCompleted sets _runCompleted at the end of a boss battle, won or lost, and from then
  // on choosing a level no longer saves.
  if (!_runCompleted) SaveArena(false);
}

// Writes only on a hit, so it expects a fresh BattleInfo; a hazard or mutation already present
// would survive a miss. Each test is a strict less-than: with a chance of 0.3, a roll of 0.29 hits
// and 0.3 misses.
void GauntletArena::DrawMutations(BattleInfo& info) const {
  if (engine::Random::value() < BattleMutationChance()) info.PickMutation();
  // The middle lane, the super elite or the boss, never mutates; its draw is still made so the
  // flanks' draws do not depend on it.
  for (int lane = 0; lane < 3; ++lane) {
    const float roll = engine::Random::value();
    if (lane == 1 || !info.Wave) continue;
    // The hero's own difficulty selects the mutation, so the two flanks of one line-up can draw
    // from different sets. A lane without a hero has used up its roll but gets nothing.
    std::shared_ptr<HeroAsset> hero = info.Wave->Lane(lane);
    if (hero && roll < EnemyMutationChance())
      info.EnemyMutation[static_cast<size_t>(lane)] = RandomEnemyMutations::GetRandom(hero->HeroDifficulty);
  }
}

void GauntletArena::PickSuperElites() {
  // Keeps the pair when the popup shows again, so reopening it cannot reroll the offers.
  // OnBattleStart is what clears them.
  if (_superEliteBattles) return;
  if (WorldEvents* events = WorldEvents::Instance(); events && _node) events->SetRandomAward(_node.get());
  if (!_stage) {
    GameLog::Error("Arena: no stage to draw the super-elite battles from");
    return;
  }
  std::vector<BattleInfo> list(2);
  for (size_t i = 0; i < list.size(); ++i) {
    // The first offer has an uncorrupted super elite, the second a corrupted one.
    std::shared_ptr<GauntletWave> wave = _stage->GetRandomMonsterSuperEliteBattle(nullptr, false, i == 1);
    // The clone keeps later changes, such as LoadSavedBattle's, out of the stage. A failed draw
    // stays in the list with a null wave, which LoadBattle_SuperElite turns away.
    list[i].Wave = wave ? wave->Clone() : nullptr;
    DrawMutations(list[i]);
  }
  _superEliteBattles = std::move(list);
}

void GauntletArena::PickProviceBosses() {
  // Returning here also skips the difficulty step below, so showing the same bosses again does not
  // move the difficulty.
  if (_bosses) return;
  StepDifficultyDown();
  // Waves whose middle hero belongs to Province::Boss are left out; a wave with no middle hero
  // passes the test.
  std::vector<std::shared_ptr<GauntletWave>> candidates;
  if (_stage)
    for (const auto& wave : _stage->Bosses())
      if (wave && !(wave->Middle && wave->Middle->Province == ::Province::Boss)) candidates.push_back(wave);
  if (candidates.empty()) {
    GameLog::Error("Arena: the stage has no province boss to offer");
    return;
  }
  // The draw is kept between levels so it can remember earlier picks, and is rebuilt when the
  // number of candidates changes, because Next's result indexes the list directly.
  if (!_bossDraw || _bossDraw->Max() != static_cast<int>(candidates.size()))
    _bossDraw = std::make_unique<RandomNoRepeat>(0, static_cast<int>(candidates.size()));
  std::vector<BattleInfo> list(2);
  for (BattleInfo& info : list) {
    info.Wave = candidates[static_cast<size_t>(_bossDraw->Next())]->Clone();
    DrawMutations(info);
  }
  _bosses = std::move(list);
}

// Lower enum values are further along, and Arena_Apex is the floor: one step above it moves to
// Arena_Apex, and further calls stay there.
void GauntletArena::StepDifficultyDown() {
  const int next = std::max(static_cast<int>(GameDifficulty::Arena_Apex), static_cast<int>(Settings::Difficulty) - 1);
  Settings::Difficulty = static_cast<GameDifficulty>(next);
  if (DifficultyManager* difficulty = DifficultyManager::Instance) difficulty->Change(Settings::Difficulty);
}

// Clears the previous hazard before adding the new one, since every Arena fight reuses the same
// node. The gold is added to ArenaBonusGold rather than assigned, so each call counts; without a
// hazard it adds 0.
void GauntletArena::SetUpNodeHazards(const BattleInfo& info) {
  if (MutationManager* hazards = MutationManager::Instance()) hazards->Deactivate();
  if (UIGauntletNode* node = _node.get()) {
    node->ClearMutations();
    if (info.HasHazard()) node->AddMutation(info.NodeMuation);
  }
  if (GameManager_Gauntlet* run = _gm.get()) run->ArenaBonusGold += GetHazardBonusGold(info);
}

void GauntletArena::LoadBattle_SuperElite(const BattleInfo& info) {
  GameManager_Gauntlet* run = _gm.get();
  UIGauntletNode* node = _node.get();
  // Checked before anything is changed, so a refused line-up leaves node, quest and gold as they
  // were.
  if (!run || !node || !info.Wave) {
    GameLog::Error("Arena: the super-elite battle cannot be set up (no run, node or line-up)");
    return;
  }
  // OnBattleCompleted reads this type back from the node to decide which counters and difficulty
  // steps apply.
  node->SetNodeTypeField(T::MonsterSuperElite);
  node->BattleType = NodeBattleID::WorldEvent;
  SetUpNodeHazards(info);

  auto quest = std::make_shared<QuestAsset>();
  quest->SetType(QuestType::WorldEvent_SuperElite);
  // The middle hero is both the super elite and the target to kill, which fits DrawMutations
  // leaving that lane unmutated.
  quest->SetSuperElite(info.Wave->Middle);
  quest->SetKillTarget(info.Wave->Middle);
  if (WorldEvents* events = WorldEvents::Instance()) events->Add(quest);
  run->_battleWorldEvent = WorldEventID::SuperElite;

  if (_stage) _stage->CurrentBattle = info.Wave;
  // The wave goes in before LoadEnemyMutations, which attaches its effects to the run's current
  // enemy heroes.
  run->LoadWave(info.Wave);
  LoadEnemyMutations(info);

  RunPopupQueue* pm = Popups();
  auto* popup = pm ? dynamic_cast<RunBattlePopup*>(pm->Open(T::MonsterSuperElite, nullptr, nullptr)) : nullptr;
  if (!popup) {
    GameLog::Error("Arena: the super-elite battle's popup cannot be made");
    return;
  }
  popup->Init(T::MonsterSuperElite, nullptr, info.Wave);
  if (info.HasHazard()) popup->ToggleHazardBorder(true, static_cast<int>(info.NodeMuation));
}

void GauntletArena::LoadBattle_ProvinceBoss(const BattleInfo& info) {
  GameManager_Gauntlet* run = _gm.get();
  UIGauntletNode* node = _node.get();
  if (!run || !node || !info.Wave) {
    GameLog::Error("Arena: the boss battle cannot be set up (no run, node or line-up)");
    return;
  }
  node->BattleType = NodeBattleID::WorldEvent;
  if (_stage) run->SetNextStage(_stage);
  run->SetNextBattle(T::WorldEvent_MonsterBoss, nullptr, false);
  // Set after SetNextBattle, so the line-up the player was offered is the one that stands,
  // whatever that call chose.
  if (_stage) _stage->CurrentBattle = info.Wave;
  SetUpNodeHazards(info);

  // The quest gets its target and node before the popup opens below, because the boss popup asks
  // BossProvince, which reads the kill target of the node's quest.
  if (std::shared_ptr<QuestAsset> story = QuestCollection::Instance().Get_WorldEvent_Boss()) {
    story->SetKillTarget(info.Wave->Middle);
    story->SetProvince(::Province::Arena);
    if (node->Province) node->Province->SetBossNode(story, node);
    story->Begin();
  }
  LoadEnemyMutations(info);
  if (RunPopupQueue* pm = Popups()) pm->Open(T::WorldEvent_MonsterBoss, nullptr, nullptr);
}

void GauntletArena::LoadEnemyMutations(const BattleInfo& info) {
  GameManager_Gauntlet* run = _gm.get();
  if (!run) return;
  const std::vector<HeroVisual*> enemies = run->EnemyHeroes();
  for (size_t lane = 0; lane < 3 && lane < enemies.size(); ++lane) {
    HeroVisual* enemy = enemies[lane];
    if (!enemy) continue;
    auto* mutations = enemy->GetComponent<RandomEnemyMutations>();
    if (!mutations) mutations = enemy->gameObject()->AddComponent<RandomEnemyMutations>();
    // Runs for unmutated lanes too, because an enemy object can still carry the mutation of an
    // earlier battle.
    mutations->Clear();
    if (info.EnemyMutation[lane] == EffectID(-1)) continue;
    mutations->SetMutation(info.EnemyMutation[lane]);
    // Paid once per mutated lane. The amount depends on the wave and the threat, not on the
    // effect, so two mutated flanks add the same sum twice.
    run->ArenaBonusGold += GetMutationBonusGold(info);
  }
}

// A flat bonus plus a share for each turn of threat: a bonus of 10 and a multiplier of 2 at 5
// turns give 10 + 5 * 2 = 20. Without economy data or a hazard it is 0.
int GauntletArena::GetHazardBonusGold(const BattleInfo& info) const {
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  GameManager_Gauntlet* run = _gm.get();
  if (!e || !info.HasHazard()) return 0;
  return e->HAZARD_BONUS_GOLD + (run ? run->Turns() : 0) * e->HAZARD_GOLD_THREAT_MULT;
}

int GauntletArena::GetMutationBonusGold(const BattleInfo& info) const {
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  GameManager_Gauntlet* run = _gm.get();
  if (!e || !info.Wave) return 0;
  const int t = run ? run->Turns() : 0;
  // The rate follows the wave's own NodeType, not the map node's; types not listed here pay
  // nothing.
  switch (info.Wave->NodeType) {
    case T::Monster: return e->MUTATION_BONUS_GOLD_TRASH + t * e->MUTATION_GOLD_THREAT_MULT_TRASH;
    case T::MonsterElite: return e->MUTATION_BONUS_GOLD_ELITE + t * e->MUTATION_GOLD_THREAT_MULT_ELITE;
    case T::MonsterSuperElite: return e->MUTATION_BONUS_GOLD_SUPERELITE + t * e->MUTATION_GOLD_THREAT_MULT_SUPERELITE;
    default: return 0;
  }
}

// ---------------------------------------------------------------- battles

void GauntletArena::OnBattleStart(void*, EventMatchPregame&) {
  GameManager_Gauntlet* run = _gm.get();
  if (!run) return;
  for (HeroVisual* hero : run->AllyHeroes())
    if (hero && hero->heroAsset && hero->heroAsset->Type == HeroType::DoNotUse) hero->Die(hero->ID());
  // Dropping both pairs lets the Pick methods draw again for the next level. References to their
  // BattleInfo entries end here, while the waves live on wherever a shared_ptr holds them.
  _superEliteBattles.reset();
  _bosses.reset();
  run->NoElusives = true;
  StartCoroutine(ClosePopupsForBattle());
}

// The pregame begins while the popup that started the battle is still closing itself; a frame on,
// the popup on show goes, and so does this level's progress popup when it waited behind it (the
// boss popup stays current into its battle), so neither shows over the battle.
engine::Routine GauntletArena::ClosePopupsForBattle() {
  co_await engine::NextFrame{};
  RunPopupQueue* pm = Popups();
  if (!pm || !pm->Shown()) co_return;
  // Noted before the first close, because closing changes which popup is on show. The second close
  // is made only if the first one was not the progress popup itself.
  const bool progress = ShownPopup<RunArenaProgress>(pm) != nullptr;
  pm->CloseShown(true);
  if (!progress && ShownPopup<RunArenaProgress>(pm)) pm->CloseShown(true);
}

void GauntletArena::OnBattleCompleted(void*, EventGauntletBattleCompleted& e) {
  GameLog::Normal("Arena Completed Battle");
  GameManager_Gauntlet* run = _gm.get();
  UIGauntletNode* node = _node.get();
  const bool won = e.Reason == BattleCompleteReason::Victory;
  _startBattle = false;
  // The level rises after a defeat as well; the battle counters below move only on a win.
  ++CurrentLevel;
  if (won) ++_totalBattlesCompleted;
  const T type = node ? node->NodeType() : T::None;
  int step = 0;
  if (type == T::WorldEvent_MonsterBoss) {
    if (won) ++_provinceBossBattlesCompleted;
    _runCompleted = true;
  } else {
    // The increment sits behind won, so a defeat leaves the count alone. The win that reaches the
    // limit also ends the first-battles phase.
    if (won && ++_normalBattlesCompleted >= BATTLES_BEFORE_BOSS) _firstBattles = false;
    // A boss battle leaves step at 0, so threat grows from the other fights alone, up to MaxTurns.
    step = THREAT_ADD_PER_BATTLE;
  }
  if (type == T::MonsterSuperElite) StepDifficultyDown();
  if (run) run->SetTurns(std::min(run->MaxTurns, run->Turns() + step));
  if (node) node->ClearMutations();
  // Queued after the counters are settled, since the popup's showing picks the next level from
  // them.
  if (RunPopupQueue* pm = Popups()) pm->OpenAfterBattle(T::ArenaProgress);
  ClearNodeShop();
}

// Closes a loot-cache level. Zeroing the normal count sends ChooseLevel back to super elites, and
// the raised super-elite count brings the bosses closer. The cache also counts towards the total,
// though nothing was fought.
void GauntletArena::UpdateArenaAfterLootCache() {
  GameLog::Normal("Loot Cache Completed");
  _startBattle = false;
  ++CurrentLevel;
  ++_totalBattlesCompleted;
  _normalBattlesCompleted = 0;
  ++_superEliteBattlesCompleted;
  if (UIGauntletNode* node = _node.get()) node->ClearMutations();
  if (RunPopupQueue* pm = Popups()) pm->Open(T::ArenaProgress, nullptr, nullptr);
  ClearNodeShop();
}

// The next shop visit has new stock.
void GauntletArena::ClearNodeShop() {
  // Both the town's record and the node's inventory are emptied, because the single node serves
  // every level and would otherwise show old goods.
  UIGauntletNode* node = _node.get();
  if (!node) return;
  if (RunNodeTown* town = RunNodeTown::Of(node)) town->ForgetTown();
  node->Inventory()->Clear();
}

// ---------------------------------------------------------------- save

void GauntletArena::SaveArena(bool gameOver) { RunSave::SaveArena(gameOver); }

void GauntletArena::FillSave(ArenaColumns& entry) const {
  entry.FirstBattles = _firstBattles;
  entry.EventChance = _eventChance;
  entry.NormalBattlesCompleted = _normalBattlesCompleted;
  entry.SuperEliteBattlesCompleted = _superEliteBattlesCompleted;
  entry.ProvinceBattlesCompleted = _provinceBossBattlesCompleted;
  entry.TotalBattlesCompleted = _totalBattlesCompleted;
  // Written for the save but not read by RestoreArena, which lets ChooseLevel work the round out
  // from the counters again.
  entry.CurrentRound = static_cast<int>(CurrentRound);
  entry.CurrentLevel = CurrentLevel;
  entry.NormalRound = static_cast<int>(_normalRound);
  entry.StartBattle = _startBattle;
  entry.QuarterMasterRerollCost = QuarterMaster_RerollCost;
  entry.QuartermasterHealCost = Quartermaster_HealCost;
  entry.MoneyOwed = OweMoney;
  // The shop's stock, while its progress popup is on screen.
  if (auto* progress = ShownPopup<RunArenaProgress>(Popups()))
    if (RunArenaShop* shop = progress->ArenaShop()) {
      // These four columns are written only with the shop at hand; otherwise the entry keeps what
      // it already held.
      entry.ShopOptionsBytes = engine::nrbf::WriteBoolArray(shop->ShopOptions());
      entry.ShopButtonsBytes = engine::nrbf::WriteBoolArray(shop->ShopBtns());
      entry.UsedShopOptionsBytes = engine::nrbf::WriteBoolArray(shop->UsedShopOptions());
      entry.FateOptionsBytes = engine::nrbf::WriteBoolArray(shop->FateOptions());
    }
  // Unlike the shop columns, these are cleared first, so offers dropped at a battle's start do not
  // linger in the row and come back on a restore.
  entry.SuperEliteBattlesBytes.reset();
  entry.BossBattlesBytes.reset();
  if (_superEliteBattles) entry.SuperEliteBattlesBytes = ArenaBattleInfo::EncodePair(ToSaved(*_superEliteBattles));
  if (_bosses) entry.BossBattlesBytes = ArenaBattleInfo::EncodePair(ToSaved(*_bosses));
}
