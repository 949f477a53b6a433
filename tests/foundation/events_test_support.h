/*
 * SetUp only prepares the empty folder; the test or derived fixture calls StartApp itself and can
 * change the options first. Process id, suite and test name make up the folder's name, which keeps
 * test processes running side by side apart.
 */
#pragma once
// A fresh application on a temporary data folder per test, and helpers to read the game log.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "foundation/log/game_log.h"

class FreshAppTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  std::unique_ptr<engine::Application> app;

  engine::ApplicationOptions Options() {
    engine::ApplicationOptions o;
    o.dataPath = (dir / "data").string();
    return o;
  }

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("shardlane_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    // Clears what an aborted run with the same process id may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
  }
  void StartApp() { StartApp(Options()); }
  void StartApp(engine::ApplicationOptions o) { app = std::make_unique<engine::Application>(o); }
  void TearDown() override {
    // The application goes first, so nothing of it is still using the folder when that is deleted.
    app.reset();
    std::filesystem::remove_all(dir);
  }

  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    // A file that cannot be opened gives an empty string, not an error.
    ss << in.rdbuf();
    return ss.str();
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) out.push_back(line);
    return out;
  }
  // The game log's lines after its date line.
  std::vector<std::string> GameLogEntries() {
    GameLog* g = GameLog::Instance();
    // No log and a log with just its date line look the same to the caller.
    if (!g) return {};
    auto lines = Lines(g->Read());
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }
};
