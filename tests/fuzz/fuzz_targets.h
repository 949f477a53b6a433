#pragma once
// The fuzz targets: each takes one input (from libFuzzer, or a kept input replayed by the
// regression test) and hands it to a reader of outside input the way a damaged or hostile file or
// typed line reaches it. A target answers 0; an invariant that does not hold traps (Check).
// Crashes, hangs and runaway memory are for the sanitizers and the fuzzer to catch.
//
// Each fuzz_<name>.cpp holds one target; built as its own fuzzer (SHARDLANE_FUZZ_DRIVER, see the
// README) it also defines libFuzzer's entry point. In the test build every target is linked into
// tests_fuzz, whose test replays tests/fuzz/corpus/<name>/ and tests/fuzz/regressions/<name>/.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

int Workbook(const uint8_t* data, size_t size);      // the workbook reader, as the localizer calls it
int CompoundFile(const uint8_t* data, size_t size);  // the compound file under the binary workbook
int DataAsset(const uint8_t* data, size_t size);     // a content file through Resources and its asset type
int Preferences(const uint8_t* data, size_t size);   // the preference file, loaded, saved and loaded again
int Squad(const uint8_t* data, size_t size);         // the squad JSON, read, written and read again
int ConsoleLine(const uint8_t* data, size_t size);   // console lines typed during a battle
// Closes the battle ConsoleLine keeps open between its inputs.
void CloseConsoleBattle();

// Traps, after saying which invariant failed, when ok is false.
void Check(bool ok, const char* what);

// A folder of this process's own for the target's files, made on first use and removed at exit.
const std::string& ScratchFolder();

}  // namespace fuzz

#ifdef SHARDLANE_FUZZ_DRIVER
// clang-format off
#define SHARDLANE_FUZZ_ENTRY(target) \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return target(data, size); }
// clang-format on
#else
#define SHARDLANE_FUZZ_ENTRY(target)
#endif
