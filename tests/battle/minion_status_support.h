#pragma once
// A fresh application with one minion object carrying a MinionStatus. The minion itself is a
// stand-in address: the sheet only hands its Owner to the links, which the fixture answers and
// records in one list, so the order of registry calls and display refreshes can be checked.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "battle/minion_status.h"
#include "engine/core/application.h"
#include "status_registry_recorder.h"
#include "support/app_fixture.h"
#include "engine/core/object.h"

namespace minionstatus_test {

using battle_test::LinkCall;

class MinionStatusTest : public test_support::AppTest {
 protected:
  static constexpr int kMinionID = 600007;

  void SetUp() override {
    OpenApp("shardlane_minionstatus");

    MinionStatusLinks::MinionOn = [this](engine::GameObject* go) { return go == minionObject ? minion : nullptr; };
    MinionStatusLinks::MinionID = [this](Minion* m) { return m == minion ? kMinionID : -1; };
    MinionStatusLinks::UpdateHealth = [this](Minion* m) { calls.push_back({"health", 0, m == minion ? kMinionID : -1, 0}); };
    MinionStatusLinks::SetStatusDetailsOverlayOn = [this](bool on) { calls.push_back({"overlay", 0, 0, on}); };
    MinionStatusLinks::ShowStatusIconDetails = [this](Minion* m, bool show) {
      calls.push_back({"details", 0, m == minion ? kMinionID : -1, show});
    };
    battle_test::RecordStatusRegistryCalls(calls);

    minionObject = engine::GameObject::Create("Summon");
    sheet = minionObject->AddComponent<MinionStatus>();
  }

  void TearDown() override {
    MinionStatusLinks::MinionOn = nullptr;
    MinionStatusLinks::MinionID = nullptr;
    MinionStatusLinks::UpdateHealth = nullptr;
    MinionStatusLinks::Damage = nullptr;
    MinionStatusLinks::SetStatusDetailsOverlayOn = nullptr;
    MinionStatusLinks::ShowStatusIconDetails = nullptr;
    battle_test::ClearStatusRegistryLinks();
    CloseApp();
  }


  // Stand-in minion address; never dereferenced.
  int minionToken = 0;
  Minion* minion = reinterpret_cast<Minion*>(&minionToken);
  std::vector<LinkCall> calls;

  engine::GameObject* minionObject = nullptr;
  MinionStatus* sheet = nullptr;
};

}  // namespace minionstatus_test
