/*
 * Turns a difficulty number into a level object and runs that level's effects on the battle.
 * DifficultyManager holds one level at a time and passes Activate, Deactivate and Reset on to it;
 * campaign levels read their differences from the kCampaign table, while Arena levels only switch
 * banes. Both kinds work on the shared list BaneAsset::ActiveBanes, which outlives any single
 * level, so an old level has to be switched off before a new one is made and refills the list.
 * Campaign levels also raise the enemy heroes' power and take the same amount back later.
 */
#include "campaign/core/difficulty.h"

#include <string>
#include <utility>
#include <vector>

#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "engine/core/application.h"
#include "engine/core/kept_ref.h"
#include "engine/core/resources.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"

engine::KeptRef<DifficultyManager> DifficultyManager::Instance;

std::vector<std::shared_ptr<BaneAsset>> ReadBaneList(const std::string& path) {
  std::vector<std::shared_ptr<BaneAsset>> banes;
  auto list = engine::Resources::Load<ExtraDataAsset>(path);
  if (!list) {
    GameLog::Error(path + ": the difficulty's bane list is missing; the level brings no banes");
    return banes;
  }
  // A bad entry costs only itself, and the logged index is its position in the file, not in the
  // answered list.
  for (size_t i = 0; i < list->Objects.size(); ++i) {
    auto bane = std::dynamic_pointer_cast<BaneAsset>(list->Objects[i].get());
    if (!bane) {
      GameLog::Error(path + ": Objects[" + std::to_string(i) + "] (\"" + list->Objects[i].path() +
                     "\") is not a bane; skipped");
      continue;
    }
    banes.push_back(bane);
  }
  return banes;
}

namespace {

// The enemy power bonus of Hard and Expert.
constexpr float DAMAGE_HEALTH = 0.25f;

// Which enemy heroes a level strengthens; the middle value passes over bosses and super-elite
// monsters.
enum class EnemyPower { None, NotBossesOrSuperElites, All };

// Calls one BaneAsset method on the active banes, in list order. A bane added during the pass
// waits for the next pass, and one removed during it is still called, kept alive by the copied
// pointers.
void ForEachBane(void (BaneAsset::*op)()) {
  // A copy: a bane's own rule may change the list while the pass runs.
  const std::vector<std::shared_ptr<BaneAsset>> banes = BaneAsset::ActiveBanes;
  for (const auto& bane : banes)
    if (bane) (bane.get()->*op)();
}

// Loads a level's bane list ("Difficulties/<name>") into the active bane list: each entry cloned
// at rank 1, or at the rank `ranks` gives its kind.
void LoadBaneList(const std::string& path, const BaneRanks& ranks) {
  for (const auto& bane : ReadBaneList(path)) {
    // The clone takes the rank and the later switching, so the authored bane stays as it was
    // loaded.
    auto clone = bane->Clone();
    clone->CurrentRank(1);
    // The first pair of a kind wins. With ranks {kind A: 3}, a bane of kind A enters the list at
    // rank 3 and the others stay at 1.
    for (const auto& [kind, rank] : ranks)
      if (kind == clone->Effect()) {
        clone->CurrentRank(rank);
        break;
      }
    // Appends only: emptying the list beforehand is the constructor's task, decided by
    // clearsBanes.
    BaneAsset::ActiveBanes.push_back(clone);
  }
}

// Answers an empty list when there is no battle manager, no remote player or no hero set, so
// callers can loop without further tests.
std::vector<HeroVisual*> EnemyHeroes() {
  GameManager* gm = GameManager::Instance;
  Player* enemy = gm ? gm->RemotePlayer() : nullptr;
  if (!enemy || !enemy->heroes) return {};
  return enemy->heroes->List();
}

// The delta is added, not multiplied, so the negated delta takes back the same amount: 0.5 goes to
// 0.75 with +0.25 and returns to 0.5 with -0.25.
void ChangeEnemyPower(EnemyPower who, float delta) {
  if (who == EnemyPower::None) return;
  for (HeroVisual* hero : EnemyHeroes()) {
    if (!hero || !hero->Effects()) continue;
    // A hero without an asset cannot be recognised as a boss and is strengthened unless its
    // super-elite flag is set.
    if (who == EnemyPower::NotBossesOrSuperElites &&
        (hero->IsSuperEliteMonster || (hero->heroAsset && hero->heroAsset->IsBoss)))
      continue;
    hero->Effects()->SetPowerPercent(hero->Effects()->PowerPercent() + delta);
  }
}

// A campaign level, described by its row.
struct CampaignRow {
  GameDifficulty difficulty;
  float xp;
  const char* baneList;  // "Difficulties/<name>", or null for none
  bool clearsBanes;      // construction empties the active bane list first
  bool drivesBanes;      // Activate, Deactivate and Reset pass over the active banes
  EnemyPower power;
  const char* startLog;  // construction's line, null for none
  const char* activateLog;
  const char* deactivateLog;  // null for none
  bool logsOutsideBattle;     // the Activate and Deactivate lines come before the battle test
  const char* selectKey;      // the single modifier text of Casual and Normal, else null
  int modifierCount;          // "Difficulty_Modifiers_<name>_1" .. _N (Hard upward)
  const char* modifierName;
};

// The order matters in two places: MakeDifficulty falls back on the second row, which must stay
// Normal, and AllModifiersToString walks from the easiest row to the hardest. A row with modifiers
// needs a modifierName, since ModifierKeys builds a string from it.
constexpr CampaignRow kCampaign[] = {
    {GameDifficulty::Casual, 0.0f, "Difficulties/Casual", true, true, EnemyPower::None, "Activating Casual Difficulty",
     "Activating Casual Difficulty", "Deactivating Casual Difficulty", false, "Difficulty_Select_Casual_Modifier", 0,
     nullptr},
    {GameDifficulty::Normal, 0.0f, nullptr, false, false, EnemyPower::None, nullptr, "Activating Normal Difficulty",
     nullptr, true, "Difficulty_Select_Normal_Modifier", 0, nullptr},
    {GameDifficulty::Hard, 0.1f, nullptr, true, false, EnemyPower::NotBossesOrSuperElites, "Starting Hard Difficulty",
     "Activating Hard Difficulty", "Deactivating Hard Difficulty", true, nullptr, 1, "Hard"},
    {GameDifficulty::Expert, 0.2f, "Difficulties/Expert", true, true, EnemyPower::All, "Starting Expert Difficulty",
     "Activating Expert Difficulty", "Deactivating Expert Difficulty", false, nullptr, 2, "Expert"},
    {GameDifficulty::Challenger, 0.3f, "Difficulties/Challenger", true, true, EnemyPower::None,
     "Starting Challenger Difficulty", "Activating Challenger Difficulty", "Deactivating Challenger Difficulty", false,
     nullptr, 2, "Challenger"},
    {GameDifficulty::Heroic, 0.4f, "Difficulties/Heroic", true, true, EnemyPower::None, "Starting Heroic Difficulty",
     "Activating Heroic Difficulty", "Deactivating Heroic Difficulty", false, nullptr, 3, "Heroic"},
    {GameDifficulty::Mythic, 0.5f, "Difficulties/Mythic", true, true, EnemyPower::None, "Starting Mythic Difficulty",
     "Activating Mythic Difficulty", "Deactivating Mythic Difficulty", false, nullptr, 3, "Mythic"},
    {GameDifficulty::Nightmare, 0.6f, "Difficulties/Nightmare", true, true, EnemyPower::None,
     "Starting Nightmare Difficulty", "Activating Nightmare Difficulty", "Deactivating Nightmare Difficulty", false,
     nullptr, 3, "Nightmare"},
    {GameDifficulty::Apex, 0.7f, "Difficulties/Apex", true, true, EnemyPower::None, "Starting Apex Difficulty",
     "Activating Apex Difficulty", "Deactivating Apex Difficulty", false, nullptr, 3, "Apex"},
};

// Numbers start at 1: Expert, with a count of 2, gives Difficulty_Modifiers_Expert_1 and
// Difficulty_Modifiers_Expert_2. Casual and Normal have a count of 0, so their null name is never
// read.
std::vector<std::string> ModifierKeys(const CampaignRow& row) {
  std::vector<std::string> keys;
  for (int i = 1; i <= row.modifierCount; ++i)
    keys.push_back(std::string("Difficulty_Modifiers_") + row.modifierName + "_" + std::to_string(i));
  return keys;
}

class CampaignDifficulty final : public IDifficulty {
 public:
  CampaignDifficulty(const CampaignRow& row, const BaneRanks& ranks) : _row(row) {
    if (_row.difficulty == GameDifficulty::Casual) GameLog::Normal(_row.startLog);
    // Clearing comes before loading; the other way round would wipe the banes this level has just
    // brought.
    if (_row.clearsBanes) BaneAsset::ClearBanes();
    if (_row.baneList) LoadBaneList(_row.baneList, ranks);
    if (_row.startLog && _row.difficulty != GameDifficulty::Casual) GameLog::Normal(_row.startLog);
    // Normal is the row without a start line, so making it skips this pair and writes nothing.
    if (_row.startLog) {
      // The closing pair leaves a new level inactive.
      Activate();
      Deactivate();
    }
  }

  GameDifficulty Difficulty() const override { return _row.difficulty; }
  float XP_Multiplier() const override { return _row.xp; }

  // Outside a battle the level never becomes active, though Hard and Normal still write their
  // line. Normal stops before the flag even in a battle, so it logs on every call and has nothing
  // to undo.
  void Activate() override {
    if (_active) return;
    const bool battle = GameManager::Instance != nullptr;
    if (!battle && !_row.logsOutsideBattle) return;
    GameLog::Normal(_row.activateLog);
    if (!battle || _row.difficulty == GameDifficulty::Normal) return;
    _active = true;
    ChangeEnemyPower(_row.power, DAMAGE_HEALTH);
    if (_row.drivesBanes) ForEachBane(&BaneAsset::Activate);
  }

  void Deactivate() override {
    if (!_active) {
      // Hard still writes its line outside a battle, as its Activate does.
      if (_row.logsOutsideBattle && _row.deactivateLog && !GameManager::Instance) GameLog::Normal(_row.deactivateLog);
      return;
    }
    if (!GameManager::Instance) return;
    _active = false;
    if (_row.deactivateLog) GameLog::Normal(_row.deactivateLog);
    ChangeEnemyPower(_row.power, -DAMAGE_HEALTH);
    if (_row.drivesBanes) ForEachBane(&BaneAsset::Deactivate);
  }

  // Leaves the active flag alone; DifficultyManager::Change therefore calls Deactivate first.
  void Reset() override {
    if (_row.drivesBanes) ForEachBane(&BaneAsset::Reset);
  }

  std::string ModifiersToString() const override {
    if (_row.selectKey) return Localizer::Get(_row.selectKey);
    std::string out;
    for (const auto& key : ModifierKeys(_row)) out += Localizer::Get(key) + "\n";
    return out;
  }

  // Gathers the lines of the rows up to and including this level's own: Hard gives 1 line, Expert
  // 1 + 2 = 3, Challenger 1 + 2 + 2 = 5. Casual and Normal answer their single text, without the
  // closing line break the others have.
  std::string AllModifiersToString() const override {
    if (_row.selectKey) return Localizer::Get(_row.selectKey);
    std::string out;
    for (const CampaignRow& row : kCampaign) {
      if (row.modifierCount == 0) continue;
      for (const auto& key : ModifierKeys(row)) out += Localizer::Get(key) + "\n";
      // The test follows the append, so this level's own lines are included before the walk ends.
      if (row.difficulty == _row.difficulty) break;
    }
    return out;
  }

 private:
  // A reference into kCampaign, which lives as long as the program; a temporary row would dangle.
  const CampaignRow& _row;
  // True only between an Activate and a Deactivate that both found a battle manager; it pairs the
  // added power with its removal.
  bool _active = false;
};

// An Arena level: it brings no banes and changes no hero; it switches the banes the Arena put in
// the active list on and off around each battle.
class ArenaDifficulty final : public IDifficulty {
 public:
  explicit ArenaDifficulty(GameDifficulty difficulty) : _difficulty(difficulty) {
    if (_difficulty != GameDifficulty::Arena_Normal) {
      engine::Debug::Log("Starting " + Name() + " Difficulty");
      Activate();
      Deactivate();
    }
  }

  GameDifficulty Difficulty() const override { return _difficulty; }
  float XP_Multiplier() const override { return _difficulty == GameDifficulty::Arena_Medium ? 0.25f : 0.0f; }

  // The first level keeps no state: each call passes over the banes again (each bane holds its
  // own switch, so a second pass changes nothing). The harder levels pass only on a change.
  void Activate() override {
    if (Guarded()) {
      if (_active) return;
      _active = true;
    }
    engine::Debug::Log(Guarded() ? "Activating " + Name() + " Difficulty" : "Activating Arena Normal Difficulty");
    ForEachBane(&BaneAsset::Activate);
  }

  void Deactivate() override {
    if (Guarded()) {
      if (!_active) return;
      _active = false;
      engine::Debug::Log("Deactivating " + Name() + " Difficulty");
    }
    ForEachBane(&BaneAsset::Deactivate);
  }

  void Reset() override {}

  std::string ModifiersToString() const override { return Localizer::Get("Difficulty_Select_" + Name() + "_Modifier"); }
  std::string AllModifiersToString() const override { return ModifiersToString(); }

 private:
  std::string Name() const { return EnumName(_difficulty, GameDifficultyInfo()); }
  // True for the levels that keep _active; for Arena_Normal that flag is never read or written.
  bool Guarded() const { return _difficulty != GameDifficulty::Arena_Normal; }

  GameDifficulty _difficulty;
  bool _active = false;
};

std::string NameOf(const IDifficulty& level) { return EnumName(level.Difficulty(), GameDifficultyInfo()); }

}  // namespace

// Null banes are skipped and repeated kinds are kept, but LoadBaneList uses the first pair of a
// kind.
BaneRanks RanksOf(const std::vector<std::shared_ptr<BaneAsset>>& banes) {
  BaneRanks ranks;
  for (const auto& bane : banes)
    if (bane) ranks.emplace_back(bane->Effect(), bane->CurrentRank());
  return ranks;
}

std::unique_ptr<IDifficulty> MakeDifficulty(GameDifficulty difficulty, const BaneRanks& ranks) {
  const int n = static_cast<int>(difficulty);
  // Both ends belong to the Arena: -3 and -9 give Arena levels, while -2 and -10 go on to the
  // table search.
  if (n <= -3 && n >= -9) return std::make_unique<ArenaDifficulty>(difficulty);
  for (const CampaignRow& row : kCampaign)
    if (row.difficulty == difficulty) return std::make_unique<CampaignDifficulty>(row, ranks);
  // The fallback level reports Normal as its difficulty, not the number that was asked for.
  return std::make_unique<CampaignDifficulty>(kCampaign[1], ranks);
}

IDifficulty* DifficultyManager::GetCurrentDifficulty() {
  if (!_current) Change(Settings::Difficulty);
  return _current.get();
}

// The old level is switched off and reset while its banes are still in the active list, because
// making the next level may clear that list.
void DifficultyManager::Change(GameDifficulty newDiff) {
  Deactivate();
  Reset();
  // The exchange empties _ranks as it hands them over, so a later Change without a new KeepRanks
  // starts at rank 1.
  _current = MakeDifficulty(newDiff, std::exchange(_ranks, {}));
  Activate();
}

void DifficultyManager::Activate() {
  // Change has already activated the level it made; the call below then finds it active in a
  // battle and changes nothing. Change sets _current before it calls back here, so the two do not
  // recurse.
  if (!_current) Change(Settings::Difficulty);
  _current->Activate();
  GameLog::Normal("Activated " + NameOf(*_current));
}

void DifficultyManager::Deactivate() {
  if (!_current) return;
  _current->Deactivate();
  GameLog::Normal("Deactivated " + NameOf(*_current));
}

void DifficultyManager::Reset() {
  if (!_current) return;
  _current->Reset();
  GameLog::Normal("Reset " + NameOf(*_current));
}

// May do more than read: with a manager but no level yet, it makes the level from the settings,
// which loads that level's banes.
float DifficultyManager::CurrentXPMultiplier() {
  if (!Instance) return 0.0f;
  IDifficulty* level = Instance->GetCurrentDifficulty();
  return level ? level->XP_Multiplier() : 0.0f;
}

void DifficultyManager::Awake() {
  // A second manager leaves the first in place.
  if (!Instance) Instance = this;
}

void DifficultyManager::Start() {
  // A level already made through an earlier call is kept; making it again would reload its bane
  // list.
  if (!_current) Change(Settings::Difficulty);
}

void DifficultyManager::OnDestroy() {
  GameLog::Normal("Destroying Difficulty Manager");
  // Only the manager that is the Instance clears it, so destroying a duplicate leaves the live one
  // reachable.
  if (Instance == this) {
    GameLog::Normal("Destroying Difficulty Manager Instance");
    Instance = nullptr;
  }
}
