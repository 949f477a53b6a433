#pragma once
// The data folder a bench runs in: one of this process's own under the system's temporary folder,
// so two benches running at once never remove or reuse each other's files.

#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path BenchFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}
