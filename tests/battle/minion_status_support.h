#pragma once
// The minion board (minion_support.h) with one minion made from the game's summon template and
// loaded on the local side's first summon slot: its sheet, its id and its summon view are the
// game's own. The status registry is the real one; the statuses a test puts on the minion record
// how the registry works them (recorded_statuses.h). Whether the sheet redrew the minion's health
// bar is read from the view.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/minion_status.h"
#include "battle/minion_support.h"
#include "board/one_summon_manager.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "recorded_statuses.h"

namespace minionstatus_test {

using battle_test::StatusCall;

class MinionStatusTest : public minion_test::MinionBoardTest {
 protected:
  static constexpr int kMinionID = 600007;

  void SetUp() override {
    MinionBoardTest::SetUp();
    BoardSlot* slot = localSlots[3];
    minionObject = engine::Instantiate(OneSummonManager::TemplateName(), slot->transform());
    minion = minionObject->GetComponent<Minion>();
    view = minionObject->GetComponent<OneSummonManager>();
    ASSERT_TRUE(minion && view && view->HealthBarImage);
    minion->SetOwner(local);
    minion->SetID(kMinionID);
    minion->SummonCard = MinionCard("Wolf", 2, 20);
    minion->HeroOwner = knight;
    slot->SetItem(minionObject);
    logic = CardLogic::Create(minion->SummonCard, local, knight, kMinionID + 1);
    minion->Load(logic.get());
    sheet = minion->Effects;
    TakeHealthRedrawn();
    recorded = std::make_unique<battle_test::RecordedStatuses>(calls);
  }

  void TearDown() override {
    recorded.reset();
    MinionBoardTest::TearDown();
  }

  // The minion's statuses end and go, so a test can put the same ones on again.
  void ClearStatuses() {
    BaseStatusEffect::Clear();
    Frames(1);
    calls.clear();
  }

  // Whether the minion's health bar was redrawn since the last question.
  bool TakeHealthRedrawn() {
    const bool redrawn = view->HealthBarImage->fillAmount() != kStale;
    view->HealthBarImage->SetFillAmount(kStale);
    return redrawn;
  }
  static constexpr float kStale = 0.125f;

  std::vector<StatusCall> calls;
  std::unique_ptr<battle_test::RecordedStatuses> recorded;
  engine::GameObject* minionObject = nullptr;
  Minion* minion = nullptr;
  OneSummonManager* view = nullptr;
  std::shared_ptr<CardLogic> logic;
  MinionStatus* sheet = nullptr;
};

}  // namespace minionstatus_test
