#pragma once
// A fresh Application on a temporary data folder for each test, with the error log captured and
// a shared list of lifecycle events that the test components write to.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "support/app_fixture.h"

namespace coretest {

inline std::vector<std::string>* g_events = nullptr;

inline void Note(const std::string& e) {
  if (g_events) g_events->push_back(e);
}

// Writes "<label>:<callback>" for every lifecycle call; optional actions run inside Update and
// OnDestroy.
class Rec : public engine::Component {
 public:
  explicit Rec(std::string label = "rec") : label(std::move(label)) {}
  std::string label;
  std::function<void(Rec*)> onUpdate;
  std::function<void(Rec*)> onDestroy;
  int updates = 0;

 protected:
  void Awake() override { Note(label + ":Awake"); }
  void OnEnable() override { Note(label + ":OnEnable"); }
  void Start() override { Note(label + ":Start"); }
  void Update() override {
    ++updates;
    Note(label + ":Update");
    if (onUpdate) onUpdate(this);
  }
  void LateUpdate() override { Note(label + ":LateUpdate"); }
  void OnDisable() override { Note(label + ":OnDisable"); }
  void OnDestroy() override {
    Note(label + ":OnDestroy");
    if (onDestroy) onDestroy(this);
  }
};

class CoreTest : public test_support::AppTest {
 protected:
  void SetUp() override {
    g_events = &events;
    OpenApp("shardlane_core");
    CaptureLog([this](const std::string& m, engine::LogType t) {
      if (t == engine::LogType::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    CloseApp();
    g_events = nullptr;
  }
  void Step(int frames = 1, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) app->Step(dt);
  }
  // Events written since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  bool ErrorContains(const std::string& a, const std::string& b = "") const {
    for (auto& e : errors)
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> events;
  std::vector<std::string> errors;
};

using Events = std::vector<std::string>;

}  // namespace coretest
