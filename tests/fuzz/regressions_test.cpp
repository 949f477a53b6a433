// Every input any fuzzer ever found crashing, hanging or blowing up memory is kept under
// tests/fuzz/regressions/<target>/ and replayed here, with the seed corpus, in the ordinary test
// build: each must run through its target cleanly under the sanitizers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "support/checkout_paths.h"

namespace {

namespace fs = std::filesystem;

struct Kept {
  const char* name;
  fuzz::Target target;
};
void PrintTo(const Kept& k, std::ostream* os) { *os << k.name; }

std::vector<fs::path> Inputs(const std::string& name) {
  std::vector<fs::path> out;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(SHARDLANE_FIXTURES_DIR).parent_path() / "fuzz" / kind / name;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file()) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

class FuzzInputs : public ::testing::TestWithParam<Kept> {};

TEST_P(FuzzInputs, RunCleanThroughTheirTarget) {
  const auto inputs = Inputs(GetParam().name);
  ASSERT_FALSE(inputs.empty()) << "no seed for " << GetParam().name;
  for (const fs::path& file : inputs) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(GetParam().target(bytes.data(), bytes.size()), 0);
  }
  fuzz::CloseConsoleBattle();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs,
                         ::testing::Values(Kept{"workbook", fuzz::Workbook}, Kept{"compound_file", fuzz::CompoundFile},
                                           Kept{"data_asset", fuzz::DataAsset}, Kept{"preferences", fuzz::Preferences},
                                           Kept{"squad", fuzz::Squad}, Kept{"console_line", fuzz::ConsoleLine}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
