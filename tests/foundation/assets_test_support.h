/*
 * Gives each test its own application over a scratch content folder, with shared asset state reset
 * at both ends. Tests write JSON, load it through the engine and then count the errors captured in
 * the log.
 */
#pragma once
// A fresh application over a small content folder written by the test, with the foundation's
// asset types registered and the engine log captured.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/foundation_assets.h"
#include "support/app_fixture.h"

class AssetsTest : public test_support::AppTest {
 protected:
  std::vector<std::pair<engine::LogType, std::string>> log;

  void SetUp() override {
    dir = test_support::FreshContentDir("shardlane_assets");
    RegisterFoundationAssetTypes();
    ResetFoundationAssetState();
    app = std::make_unique<engine::Application>(test_support::ContentAppOptions(dir));
    CaptureLog([this](const std::string& m, engine::LogType t) { log.emplace_back(t, m); });
  }

  void TearDown() override {
    // The state is reset while the application is still open, and the application is closed last.
    ResetFoundationAssetState();
    CloseApp();
  }

  // Writes content/<path>.json.
  void Write(const std::string& path, const std::string& json) {
    test_support::WriteContentFile(dir, path + ".json", json);
  }

  // Exceptions count here too, while ErrorText lists plain errors only, so the count can be higher
  // than the number of lines printed.
  int Errors(const std::string& part = "") const {
    int n = 0;
    for (auto& [t, m] : log)
      n += (t == engine::LogType::Error || t == engine::LogType::Exception) && m.find(part) != std::string::npos;
    return n;
  }
  std::string ErrorText() const {
    std::string s;
    for (auto& [t, m] : log)
      if (t == engine::LogType::Error) s += m + "\n";
    return s;
  }
};
