/*
 * Copies the state of the running game into a RunSaveRecord and hands it to the campaign's or the
 * Arena's store. SaveCampaign and SaveArena each turn away the other's mode and then call Record,
 * which fills the shared parts and calls FillCampaign for the campaign alone. The Has flags tell
 * which optional parts were read, and SaveError tells that one failed. Much of the record comes
 * from live singletons, so saving has to happen before the run is torn down.
 */
#include "campaign/run/run_save.h"

#include <exception>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/game_mode.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/arena/gauntlet_arena.h"
#include "campaign/boons/boon_manager.h"
#include "campaign/core/team_effects.h"
#include "campaign/core/xp_manager.h"
#include "campaign/items/inventory.h"
#include "campaign/map/corruption_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/shard_fall_schedule.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "engine/core/application.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/arena_save_game.h"
#include "persistence/artifact_collection.h"
#include "persistence/save_game.h"
#include "persistence/squad.h"

namespace {

// The campaign logs a part it cannot read to the diagnostic log, the Arena to the platform log.
void LogPartFailure(bool arena, const std::string& text) {
  if (arena) engine::Debug::LogError(text);
  else GameLog::Error(text);
}

// Runs one part of the record: a failure is logged and answered as false.
template <class F>
bool Guarded(bool arena, F&& part) {
  // What a part wrote before it threw stays in the record, which is why parts set their Has flag
  // last. If the equipped potions fail below, BackpackPotions is already filled but Has.Potions is
  // not set.
  try {
    part();
    return true;
  } catch (const std::exception& e) {
    if (arena) engine::Debug::LogError(e.what());
    else GameLog::Error(e);
    return false;
  }
}

// Order and duplicates are kept: {4, 4} gives two records of type 4.
std::vector<SavedPotion> Potions(const std::vector<int>& types) {
  std::vector<SavedPotion> out;
  for (int t : types) out.push_back(SavedPotion{"", t});
  return out;
}

// The campaign's own values: the map, the clock, the bosses, the quests.
void FillCampaign(GameManager_Gauntlet& run, const std::vector<HeroVisual*>& heroes, RunSaveRecord& r) {
  // Record calls this outside Guarded, so an exception here, other than in the shard difficulty
  // part, reaches SaveCampaign and no save is written.
  r.BossStones = run.BossStones();
  r.Hearts = run.Hearts();
  r.CurrentAct = static_cast<int>(run.CurrentAct());
  r.DayTime = run.DayCounter();
  r.ConsecutiveDayCounter = run.ConsecutiveDayCounter();
  r.IsDay = run.IsDay;
  r.EssenceCommon = run.EssenceCommon();
  r.EssenceRare = run.EssenceRare();
  r.EssenceEpic = run.EssenceEpic();
  r.ActSuperEliteID = {run.Act1SuperEliteID(), run.Act2SuperEliteID(), run.Act3SuperEliteID(), run.Act4SuperEliteID()};
  r.ShrinesUsesLeft = {run.Hero1ShrinesUsesLeft, run.Hero2ShrinesUsesLeft, run.Hero3ShrinesUsesLeft};
  r.VekorsPrimaryType = run.VekorsPrimaryType();
  r.VekorsSecondaryType = run.VekorsSecondaryType();
  if (CorruptionManager* corruption = CorruptionManager::Instance()) {
    r.NextCorruptedNodeMilestone = corruption->NextCorruptedNodeMilestone;
    r.Has.Corruption = true;
  }
  r.ExtraBossHealth = run.ExtraBossHealth;
  r.TeleportCharges = run.TeleportCharges();
  r.CataclysmDamage = run.CataclysmDamage();
  r.CompletedShardBattles = run.CompletedShardBattles();
  r.CampCharges = run.CampCharges();
  // The shard-fall schedule's milestones, only when the run shows its map's shard fall.
  const ShardFallSchedule* schedule = ShardFallSchedule::Instance();
  if (schedule && RunShardFallScreen::Instance()) {
    // Easy shards whose show still waits have not landed on the map: saved as not yet fallen.
    r.ShardsFallen = {schedule->EasyActivated() && !schedule->EasyFallWaiting(), schedule->NormalActivated(),
                      schedule->HardActivated(), schedule->BossActivated(), schedule->CataclysmActivted()};
    r.Has.ShardsFallen = true;
  }
  UIGauntletWorldMap* world = run.WorldMapController();
  // A missing node or province is no failure: the difficulty is then VeryEasy and the part counts
  // as read. Only an exception leaves the flag false and sets SaveError.
  r.Has.ShardDifficulty = Guarded(false, [&] {  // the shard difficulty of the current node's province
    UIGauntletNode* node = world ? world->CurrentNode() : nullptr;
    r.ShardDifficulty = node && node->Province ? node->Province->CurrentShardDifficulty : Milestone::VeryEasy;
  });
  r.SaveError |= !r.Has.ShardDifficulty;
  if (world) {
    // The records the save holds are refilled in place: a record past the map's nodes stays.
    r.Nodes = SaveGame::Get(Settings::CurrentSaveSlot)->NodeStates();
    const std::vector<UIGauntletNode*> nodes = world->AllNodes();
    // Too short a list is replaced whole, not extended: 40 saved records for 42 nodes become 42
    // fresh ones, while 45 records keep their last three untouched. Records and nodes are matched
    // by index alone, so the order of AllNodes must stay the same between saves.
    if (r.Nodes.size() < nodes.size()) r.Nodes.assign(nodes.size(), SaveNode::Fresh());
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->FillRecord(r.Nodes[i]);
    r.Has.Nodes = true;
  }
  // A null hero still uses up its index, so the heroes after it keep their places, as with the
  // health values in Record.
  for (size_t i = 0; i < 3 && i < heroes.size(); ++i)
    if (HeroVisual* hero = heroes[i]) {
      r.UnlockedSlots[i] = static_cast<int>(run.UnlockedAbilitiySlot(hero));
      r.Has.UnlockedSlots[i] = true;
    }
  // The first three active quests, in the order they began; later ones are not kept.
  size_t kept = 0;
  if (QuestCollection* collection = QuestCollection::Existing())
    for (const auto& q : collection->ActiveQuests())
      if (kept < 3) r.QuestJSON[kept++] = q->ToJSON();
}

}  // namespace

RunSaveRecord RunSave::Record(bool gameover, bool arena) {
  RunSaveRecord r;
  r.Difficulty = Settings::Difficulty;
  r.Seed = Settings::LastSeed;
  if (auto team = Settings::CurrentTeam()) r.SquadJSON = team->ToJson();
  r.GameOver = gameover;

  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // This early return leaves HasRun unset, which SaveArena checks before it adds the Arena's own
  // columns.
  if (!run || !run->CanSave) return r;
  r.HasRun = true;
  r.RunXP = XPManager::Instance().RunTotal;
  r.RunSeconds = run->GameTime;
  r.Gold = run->TotalGold();
  r.Turns = run->Turns();
  r.Shards = run->Essence();
  r.BackpackAritfacts = run->BackpackArtifacts;
  r.BackpackNewAritfacts = run->NewArtifacts;
  if (GauntletTeamEffects* effects = run->TeamEffects.get()) {
    r.TeamEffectsJSON = effects->Serialize();
    r.Has.TeamEffects = true;
  }
  r.UsedArtifactIDList = ArtifactCollection::Instance().UsedArtifactIDs();
  r.Fragments = run->Fragments();
  GameManager* gm = GameManager::Instance;
  // Without a battle manager or a local player, the action points, health and equipped artifacts
  // are skipped and their Has flags stay unset; this does not count as an error.
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (local) {
    r.StartingAP = local->StartingAP();
    r.RefreshAP = local->RefreshAP();
    r.Has.AP = true;
  }
  std::vector<HeroVisual*> heroes;
  if (local && local->heroes) heroes = local->heroes->List();
  for (size_t i = 0; i < 3 && i < heroes.size(); ++i)
    if (HeroVisual* hero = heroes[i]) {
      r.Health[i] = hero->Health();
      r.Has.Health[i] = true;
      if (::HealthHistory* history = hero->HealthHistory()) {
        r.WoundedHealth[i] = history->WoundedHealth();
        r.Has.WoundedHealth[i] = true;
      }
    }

  bool failed = false;
  // The right side of |= is evaluated even when failed is already true, so one broken part does
  // not keep the next from being read.
  failed |= !Guarded(arena, [&] {  // what the heroes carry
    if (local && local->decks) {
      const auto& decks = local->decks->List();
      for (size_t i = 0; i < 3 && i < decks.size(); ++i)
        if (HeroDeck* deck = decks[i]) {
          r.EquipedArtifacts[i] = deck->Artifacts();
          r.Has.EquipedArtifacts[i] = true;
        }
    }
  });
  failed |= !Guarded(arena, [&] {  // the consumables
    if (const UIGauntletInventory* consumables = UIGauntletInventory::Of(run)) {
      using L = UIGauntletInventory::List;
      r.BackpackPotions = Potions(consumables->PotionTypes(L::Backpack));
      r.EquipedPotions = Potions(consumables->PotionTypes(L::Equipped));
      r.BackpackNewPotions = Potions(consumables->PotionTypes(L::New));
      r.Has.Potions = true;
    }
  });
  if (!arena) FillCampaign(*run, heroes, r);
  r.Banes = BaneAsset::ActiveBanes;
  // Has its own try instead of Guarded because it logs a fixed text rather than the exception's
  // message.
  try {  // the boons
    if (const BoonManager* boons = BoonManager::Instance) {
      r.BoonIDs = boons->ActiveBoonIDs();
      r.Has.Boons = true;
    }
  } catch (const std::exception&) {
    LogPartFailure(arena, "Error saving acting boons!");
    failed = true;
  }
  // FillCampaign may have set SaveError already, so this adds to it and does not overwrite it.
  r.SaveError |= failed;
  return r;
}

bool RunSave::SaveCampaign(bool gameover) {
  if (Settings::GameMode == GameModeID::Arena) return false;
  RunSaveRecord record;
  try {
    record = Record(gameover, false);
  } catch (const std::exception& e) {
    // An autosave that fails must not stop the map or the battle that asked for it.
    SaveGame::ReportSaveFailure(e);
    return false;
  }
  return SaveGame::Save(record);
}

// The savers' answers are dropped, so a save that answers false does not keep
// GameOverScreenMainMenu from leaving the scene.
void RunSave::SaveFinishedRun(GameOverReason reason) {
  const bool over = reason != GameOverReason::QuitMap;
  if (Settings::GameMode == GameModeID::Arena) SaveArena(over);
  else SaveCampaign(over);
}

bool RunSave::SaveArena(bool gameover) {
  if (Settings::GameMode != GameModeID::Arena) return false;
  RunSaveRecord record;
  // Stays empty when there is no Arena object or the run cannot save yet; the store then gets a
  // null pointer in place of columns.
  std::optional<ArenaColumns> own;
  try {
    record = Record(gameover, true);
    // The Arena's own columns start from what its save holds: a column it does not fill stays.
    if (GauntletArena* arena = GauntletArena::Instance; arena && record.HasRun) {
      // The cast copies just the ArenaColumns part of the entry. FillSave works on that copy, so
      // if it throws, the loaded entry has not been half changed.
      own = static_cast<const ArenaColumns&>(ArenaSaveGame::Get(Settings::CurrentSaveSlot)->Entry());
      arena->FillSave(*own);
    }
  } catch (const std::exception& e) {
    ArenaSaveGame::ReportSaveFailure(e);
    return false;
  }
  // The pointer leads into the local optional and is valid only during this call.
  return ArenaSaveGame::Save(record, own ? &*own : nullptr);
}
