// Every test starts from a clean world: after each test the application's reset hooks run, so
// static state a test left behind (boundary answers, registries, event channels) is cleared even
// when the test opened no application. Fixtures therefore never reset static state by hand.

#include <gtest/gtest.h>

#include "engine/core/application.h"

namespace {

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo&) override { engine::Application::ResetStatics(); }
};

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
  return true;
}();

}  // namespace
