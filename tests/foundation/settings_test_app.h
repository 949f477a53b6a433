#pragma once
// A fresh application on a temporary data folder, for the settings, localization, content and
// helper tests; Restart() starts a new run on the same folder. The application runs as a mobile
// build, where the game log hands warnings and errors to the engine's log, so the tests can read
// them as they are written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "support/checkout_paths.h"

namespace settings_test {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("shardlane_found_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    if (hook >= 0) engine::Application::RemoveLogMessageReceived(hook);
    hook = -1;
    app.reset();
  }
  void Restart(bool editor = false) {
    Stop();
    engine::ApplicationOptions o;
    o.dataPath = (dir / "data").string();
    o.contentPath = ContentPath();
    o.isEditor = editor;
    o.isMobile = true;
    app = std::make_unique<engine::Application>(o);
    logs.clear();
    hook =
        engine::Application::AddLogMessageReceived([this](const std::string& message, const std::string&,
                                                          engine::LogType type) { logs.emplace_back(type, message); });
  }
  // How many warnings (or errors) written since the start of this run contain the text.
  int Logged(engine::LogType type, const std::string& part) const {
    int n = 0;
    for (auto& [t, m] : logs)
      if (t == type && m.find(part) != std::string::npos) ++n;
    return n;
  }
  int Warnings(const std::string& part) const { return Logged(engine::LogType::Warning, part); }
  int Errors(const std::string& part) const { return Logged(engine::LogType::Error, part); }

  std::vector<std::pair<engine::LogType, std::string>> logs;
  int hook = -1;

  fs::path dir;
  std::unique_ptr<engine::Application> app;
};

}  // namespace settings_test
