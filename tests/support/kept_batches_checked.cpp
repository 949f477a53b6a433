// Every test draws with the kept batches checked (CanvasSystem::SetCheckKeptBatches): a batch
// reused because no object of it was marked is compared with its record as well, and a test in
// whose frames one differed fails with the count. That is a value a canvas draws from written
// without telling its object, so any screen a test shows checks that nothing writes around the
// setters.

#include <gtest/gtest.h>

#include "engine/ui/canvas_system.h"

namespace {

class KeptBatchesChecked : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    engine::CanvasSystem::SetCheckKeptBatches(true);
    engine::CanvasSystem::TakeKeptBatchMismatches();
  }
  // Called while the test's result is still open, so the failure is the test's own.
  void OnTestEnd(const ::testing::TestInfo&) override {
    const uint64_t found = engine::CanvasSystem::TakeKeptBatchMismatches();
    if (found != 0)
      ADD_FAILURE() << found
                    << " kept batch(es) reused by their stamps differed from their records: a value they draw from "
                       "was written without marking its object (see the log for the first batch)";
  }
};

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new KeptBatchesChecked);
  return true;
}();

}  // namespace
