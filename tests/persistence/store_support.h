#pragma once
// A fresh application on an empty data folder with a signed-in local account, the stores dropped
// after each test, and a few helpers to look at the files the stores leave.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/assets/foundation_assets.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"
#include "persistence/run_save_record.h"
#include "persistence/sqlite_table.h"
#include "persistence/squad.h"
#include "persistence/store_checkpoints.h"
#include "persistence/store_disk.h"
#include "persistence/store_paths.h"
#include "support/app_fixture.h"

namespace store_test {

namespace fs = std::filesystem;

inline constexpr const char* kAccount = "local-0001";

// The record a run hands its store before it can save: the team, the seed and the difficulty.
inline RunSaveRecord PreSave() {
  RunSaveRecord r;
  r.Difficulty = Settings::Difficulty;
  r.Seed = Settings::LastSeed;
  if (auto team = Settings::CurrentTeam()) r.SquadJSON = team->ToJson();
  return r;
}

class StoreTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    HeldDisk::Get();  // every store file of the test is opened through it
    OpenLoggedApp("store");
    RegisterFoundationAssetTypes();
    ASSERT_TRUE(Settings::SetLudavox_ProfileID(kAccount));
    Settings::CurrentSaveSlot = SaveGameSlot::One;
    Settings::GameMode = GameModeID::Gauntlet;
  }
  void TearDown() override {
    ProfilesManager::DropSlotStores();
    ProfilesManager::Reset();
    CloseApp();
  }

  fs::path SlotFile(ProfileSlotID slot = ProfileSlotID::One) const {
    return dir / kAccount / "profiles" / store_paths::SlotName(slot) / "dataDB.db";
  }
  // The files beside `file` kept aside under "<name>.unreadable-..." (not the logs and journals
  // that went with them).
  static std::vector<fs::path> KeptAside(const fs::path& file) {
    std::vector<fs::path> out;
    std::error_code ec;
    auto side = [](const std::string& name) {
      for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (name.size() > std::strlen(suffix) && name.ends_with(suffix)) return true;
      return false;
    };
    for (const auto& e : fs::directory_iterator(file.parent_path(), ec))
      if (e.path().filename().string().rfind(file.filename().string() + ".unreadable-", 0) == 0 &&
          !side(e.path().filename().string()))
        out.push_back(e.path());
    return out;
  }
  // A store file's bytes are the whole database once the store emptied its log into it: the
  // helpers that read or write them have it do so first.
  static std::string ReadFile(const fs::path& p) {
    db::FinishCheckpoints();
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteFile(const fs::path& p, const std::string& bytes) {
    db::FinishCheckpoints();
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Every file and folder under the data folder but the game's logs, relative to it.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      std::string rel = fs::relative(e.path(), dir).generic_string();
      if (rel.rfind("logs", 0) != 0) out.push_back(rel);
    }
    return out;
  }
};

}  // namespace store_test
