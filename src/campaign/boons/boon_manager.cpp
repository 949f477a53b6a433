/*
 * Start works out which boon records the squad qualifies for, and Pick moves a record from that
 * offer to the active list, building the live boon through MakeBoon. Restore sends the saved
 * records through the same Pick, so a loaded run gets its boons the way a fresh choice does. The
 * local heroes must be in BattleContext before Start runs, because their schools are counted there
 * once and not again.
 */
#include "campaign/boons/boon_manager.h"

#include <exception>
#include <map>

#include "battle/battle_context.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/core/resources.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/console/console.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/arena_save_game.h"
#include "persistence/save_game.h"

namespace {

constexpr const char* kBoonCollection = "Boons";

// The class a boon record names: entry 0's value.
std::string ClassOf(const ArtifactAsset& record) {
  // A record with no entries gives an empty name, which no row of the class table carries, so Pick
  // ends in its logged failure.
  return record.PassiveBonuses.empty() ? std::string() : record.PassiveBonuses.front().Value;
}

// Two records that both lack an id match only when they are the same object; otherwise all such
// records would count as one.
bool SameRecord(const std::shared_ptr<ArtifactAsset>& a, const std::shared_ptr<ArtifactAsset>& b) {
  return a && b && (a == b || (!a->ID.empty() && a->ID == b->ID));
}

}  // namespace

void BoonManager::Awake() {
  Instance = this;
  Console::Add(
      "boon", [this](const std::vector<std::string>&, const Console::OutputDelegate&) { ShowPicker(); }, this,
      "Show the Boon Pick dialog", "No help");
}

void BoonManager::ShowPicker() {
  if (RunRewardScreens* screens = RunRewardScreens::Instance()) screens->ShowBoonPicker();
  else GameLog::Warning("Boons: no screen to show the boon pick on");
}

void BoonManager::Start() {
  auto collection = engine::Resources::Load<CollectionAsset>(kBoonCollection);
  // Content without boons offers none.
  if (!collection)
    GameLog::Warning(std::string("Boons: no collection \"") + kBoonCollection + "\"; no boon is offered");
  _allBoons = collection ? collection->Artifact_Starters() : std::vector<std::shared_ptr<ArtifactAsset>>{};

  // Each hero counts once for its primary and once for its secondary school.
  std::map<ComboType, int> schools;
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (hero && hero->heroAsset) {
      ++schools[hero->heroAsset->ComboType_Primary];
      ++schools[hero->heroAsset->ComboType_Secondary];
    }
  for (const auto& record : _allBoons) {
    if (!record) continue;
    auto count = schools.find(record->School);
    // Example: heroes with schools A/B and A/C give A a count of 2, so A records of tier number 1
    // or 2 are pickable and tier 3 is not.
    if (count != schools.end() && count->second >= static_cast<int>(record->Tier)) _pickableBoons.push_back(record);
  }
  // Has to come after the loop above: Pick takes each restored record off the pickable list, and a
  // list filled later would offer it again.
  if (Settings::LoadSavedGame) Restore();
}

void BoonManager::Restore() {
  try {
    const bool arena = Settings::GameMode == GameModeID::Arena;
    std::vector<std::shared_ptr<ArtifactAsset>> saved;
    if (arena) {
      if (auto save = ArenaSaveGame::Get(Settings::CurrentSaveSlot)) saved = save->ActiveBoons();
    } else if (auto save = SaveGame::Get(Settings::CurrentSaveSlot)) {
      saved = save->ActiveBoons();
    }
    // Pick catches a boon that cannot be made by itself, so one bad record does not stop those
    // after it.
    for (const auto& record : saved) Pick(record);
  } catch (const std::exception& e) {
    // The boons picked before the failure stay active.
    GameLog::Error(std::string("Boons: restoring the saved boons stopped: ") + e.what());
  }
}

void BoonManager::OnDestroy() {
  // Another manager may have taken the shared place in its own Awake; that one is left standing.
  if (Instance == this) Instance = nullptr;
  // The command's function holds this manager's pointer, so it must leave the console before the
  // manager is gone.
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
  // Destroys the boons, which ends their event subscriptions and lets BoonOfProsperity give its
  // share back.
  _activatedBoons.clear();
}

void BoonManager::Pick(const std::shared_ptr<ArtifactAsset>& record) {
  if (!record) return;
  // Done before anything can fail, so a record whose class cannot be made is not offered again
  // either.
  std::erase_if(_pickableBoons, [&](const auto& r) { return SameRecord(r, record); });
  for (const auto& [active, boon] : _activatedBoons)
    if (SameRecord(active, record)) return;
  const std::string className = ClassOf(*record);
  try {
    auto boon = MakeBoon(className, record);
    // Kept because the unique_ptr is moved into the list on the next line and is null afterwards.
    BaseBoon* made = boon.get();
    _activatedBoons.emplace_back(record, std::move(boon));
    if (RunModifierBar* bar = RunModifierBar::Current())
      bar->AddModifier(BattleModifier::Boon, made->Name(), made->Description(), CurseID::None, BlessingID::None,
                       record->Image());
    GameLog::Normal("Boon " + record->name + " activated");
  } catch (const std::exception& e) {
    GameLog::Error("Script not found! - " + className);
    GameLog::Error(e);
  }
}

std::vector<std::shared_ptr<ArtifactAsset>> BoonManager::GetPickList() const {
  const GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Without a run manager the offer is that of act One.
  const int act = run ? static_cast<int>(run->CurrentAct()) : static_cast<int>(ActID::One);
  std::vector<std::shared_ptr<ArtifactAsset>> out;
  for (const auto& record : _pickableBoons)
    if (static_cast<int>(record->Tier) <= act + 1) out.push_back(record);
  return out;
}

// The manager keeps ownership: the pointers are good only until OnDestroy clears the list.
std::vector<BaseBoon*> BoonManager::GetActiveList() const {
  std::vector<BaseBoon*> out;
  for (const auto& [record, boon] : _activatedBoons) out.push_back(boon.get());
  return out;
}

std::vector<std::string> BoonManager::ActiveBoonIDs() const {
  std::vector<std::string> out;
  for (const auto& [record, boon] : _activatedBoons) out.push_back(record ? record->ID : std::string());
  return out;
}

int BoonManager::WealthBonusGold(int gained) {
  // Get stops at the first wealth boon, so a second one would add nothing.
  const BoonOfWealth* wealth = Instance ? Instance->Get<BoonOfWealth>() : nullptr;
  return wealth ? wealth->BonusGold(gained) : 0;
}
