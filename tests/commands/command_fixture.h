#pragma once
// A fresh application on a temporary data folder for each test, a processor on its own object,
// the errors of the game log captured, and small commands that write what they do to one list.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/command.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "support/app_fixture.h"

namespace commandtest {

namespace fs = std::filesystem;

inline std::vector<std::string>* g_ran = nullptr;

// A command with a name and a kind; runs its body (if any) after noting its name.
class Probe : public Command {
 public:
  Probe(std::string name, CommandKind kind = CommandKind::Other, std::function<void()> body = {})
      : name_(std::move(name)), kind_(kind), body_(std::move(body)) {}
  std::string ToString() const override { return name_; }
  CommandKind Kind() const override { return kind_; }
  void StartCommandExecution() override {
    if (g_ran) g_ran->push_back(name_);
    if (body_) body_();
  }

 private:
  std::string name_;
  CommandKind kind_;
  std::function<void()> body_;
};

inline std::shared_ptr<Probe> Make(std::string name, CommandKind kind = CommandKind::Other,
                                   std::function<void()> body = {}) {
  return std::make_shared<Probe>(std::move(name), kind, std::move(body));
}
inline void Queue(std::string name, CommandKind kind = CommandKind::Other, std::function<void()> body = {}) {
  Make(std::move(name), kind, std::move(body))->AddToQueue();
}

class CommandTest : public test_support::AppTest {
 protected:
  void SetUp() override {
    engine::ApplicationOptions o;
    o.isEditor = true;  // the game log hands its entries to the engine log, where they are read
    OpenApp("shardlane_cmd", o);
    CaptureLog([this](const std::string& message, engine::LogType type) {
      if (type == engine::LogType::Error) errors.push_back(message);
    });
    g_ran = &ran;
    processor = engine::GameObject::Create("Battle")->AddComponent<CommandQueueProcessor>();
  }
  void TearDown() override {
    g_ran = nullptr;
    CloseApp();
  }

  // Steps one frame and answers the commands that ran in it.
  std::vector<std::string> Frame() {
    ran.clear();
    app->Step(1.0f / 60.0f);
    return ran;
  }
  bool Logged(const std::string& part) const {
    for (auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> errors;
  std::vector<std::string> ran;
  CommandQueueProcessor* processor = nullptr;
};

}  // namespace commandtest
