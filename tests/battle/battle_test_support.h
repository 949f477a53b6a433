#pragma once
// A fresh application per test on its own temporary data and content folders, with the game
// log's entries captured, and stand-in battle objects: the battle layer does not exist here, so
// heroes, minions and sides are small records whose addresses the services hand around.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "support/app_fixture.h"

class Player;

namespace battletest {

namespace fs = std::filesystem;

// A side of the battle; only its address matters.
struct FakeSide {
  char tag = 0;
  Player* player() { return reinterpret_cast<Player*>(this); }
};

class AppTest : public ::testing::Test {
 protected:
  fs::path dir;
  std::unique_ptr<engine::Application> app;
  int logHook = 0;
  std::vector<std::pair<engine::LogType, std::string>> log;

  void SetUp() override {
    dir = test_support::FreshContentDir("shardlane_battle");
    engine::ApplicationOptions o = test_support::ContentAppOptions(dir);
    o.isEditor = true;  // the game log hands its entries to the engine log, where they are read
    app = std::make_unique<engine::Application>(o);
    logHook = engine::Application::AddLogMessageReceived(
        [this](const std::string& m, const std::string&, engine::LogType t) { log.emplace_back(t, m); });
  }
  void TearDown() override {
    engine::Application::RemoveLogMessageReceived(logHook);
    app.reset();
    fs::remove_all(dir);
  }

  void Frame(float dt = 1.0f / 60.0f) { app->Step(dt); }
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) app->Step(0.1f);
  }

  void WriteContent(const std::string& relativePath, const std::string& text) {
    test_support::WriteContentFile(dir, relativePath, text);
  }

  int Count(engine::LogType type, const std::string& part) const {
    int n = 0;
    for (auto& [t, m] : log)
      if (t == type && m.find(part) != std::string::npos) ++n;
    return n;
  }
  int Errors(const std::string& part = "") const { return Count(engine::LogType::Error, part); }
  bool Logged(const std::string& part) const {
    for (auto& [t, m] : log)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace battletest
