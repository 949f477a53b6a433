#pragma once
// A fresh application on an empty data folder with a signed-in local account, the stores dropped
// after each test, and a few helpers to look at the files the stores leave.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/assets/foundation_assets.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"
#include "persistence/sqlite_table.h"
#include "persistence/store_paths.h"
#include "support/app_fixture.h"

namespace store_test {

namespace fs = std::filesystem;

inline constexpr const char* kAccount = "local-0001";

class StoreTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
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
  // The files beside `file` kept aside under "<name>.unreadable-...".
  static std::vector<fs::path> KeptAside(const fs::path& file) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(file.parent_path(), ec))
      if (e.path().filename().string().rfind(file.filename().string() + ".unreadable-", 0) == 0 &&
          e.path().extension() != ".db-journal")
        out.push_back(e.path());
    return out;
  }
  static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteFile(const fs::path& p, const std::string& bytes) {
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
