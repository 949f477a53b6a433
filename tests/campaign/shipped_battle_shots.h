#pragma once
// The shipped content's first battle with a 1280 x 720 screenshot display, for the tests that
// look at what the battle draws.

#include <string>

#include "campaign/first_battle_support.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"

namespace first_battle_support {

class ShippedBattleShotsFixture : public FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    shots.Open(1280, 720);
  }
  void TearDown() override {
    FirstBattleFixture::TearDown();
    shots.Close();
  }

  test_support::ShotDisplay shots;
};

}  // namespace first_battle_support
