#pragma once
// A fresh application on a temporary data folder, for the settings, localization, content and
// helper tests; Restart() starts a new run on the same folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"

namespace settings_test {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("shardlane_found_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    Restart();
  }
  void TearDown() override {
    Stop();
    fs::remove_all(dir);
  }
  // Content folder of the next Restart (the shipped content by default).
  virtual std::string ContentPath() const { return SHARDLANE_CONTENT_DIR; }
  void Stop() {
    Localizer::ResetInstance();
    Settings::CurrentProfile = nullptr;
    Settings::MakeEmptySquad = nullptr;
    Settings::ResetSelections();
    app.reset();
  }
  void Restart(bool editor = false) {
    Stop();
    engine::ApplicationOptions o;
    o.dataPath = (dir / "data").string();
    o.contentPath = ContentPath();
    o.isEditor = editor;
    app = std::make_unique<engine::Application>(o);
  }

  fs::path dir;
  std::unique_ptr<engine::Application> app;
};

}  // namespace settings_test
