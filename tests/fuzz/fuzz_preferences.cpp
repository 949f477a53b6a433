// The preference file as the application finds it at start: whatever it holds, loading it never
// fails hard, and what was loaded saves and reads back as it was.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/preferences.h"
#include "fuzz/fuzz_targets.h"

namespace fuzz {

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int Preferences(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const std::string path = ScratchFolder() + "/prefs.json";
  std::error_code ec;
  for (const char* suffix : {"", ".corrupt", ".tmp"}) fs::remove_all(path + suffix, ec);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::Preferences first(path);
  first.load();
  Check(first.save(), "the values in force can be saved");
  const std::string saved = ReadAll(path);
  engine::Preferences again(path);
  Check(again.load(), "a saved file loads without a refused key");
  Check(again.save(), "and saves again");
  Check(ReadAll(path) == saved, "the values survive the round trip unchanged");
  return 0;
}

}  // namespace fuzz

SHARDLANE_FUZZ_ENTRY(fuzz::Preferences)
