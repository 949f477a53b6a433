#pragma once
// The fixture most tests start from: a fresh engine application per test on an empty temporary
// data folder of its own (named after the test, so tests never see each other's files), with the
// engine log optionally collected. This folder holds no test of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"

namespace test_support {

// The running test's name as one folder name: a parameterised test's "Case/2" becomes "Case_2",
// so that removing the folder leaves nothing behind.
inline std::string TestFolderName(const char* name) {
  std::string out(name);
  for (char& ch : out)
    if (ch == '/') ch = '_';
  return out;
}

// An empty folder under the system's temporary folder for the running test: the prefix, the
// process id and the test's name.
inline std::filesystem::path FreshTestDir(const std::string& prefix) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              (prefix + "_" + std::to_string(::getpid()) + "_" +
                               TestFolderName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// An empty folder like FreshTestDir's, named after the suite as well as the test, holding an
// empty content/ folder and an empty data/ folder for an application over content the test
// writes.
inline std::filesystem::path FreshContentDir(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              (prefix + "_" + std::to_string(::getpid()) + "_" +
                               TestFolderName(info->test_suite_name()) + "_" + TestFolderName(info->name()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "content");
  std::filesystem::create_directories(dir / "data");
  return dir;
}

// Options for an application over a FreshContentDir folder.
inline engine::ApplicationOptions ContentAppOptions(const std::filesystem::path& dir) {
  engine::ApplicationOptions o;
  o.dataPath = (dir / "data").string();
  o.contentPath = (dir / "content").string();
  return o;
}

// Writes the text to content/<relativePath> under the folder, making the folders on the way.
inline void WriteContentFile(const std::filesystem::path& dir, const std::string& relativePath,
                             const std::string& text) {
  std::filesystem::path p = dir / "content" / relativePath;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class AppTest : public ::testing::Test {
 protected:
  // Opens the application on a fresh data folder; the options' data path is set to it.
  void OpenApp(const std::string& prefix, engine::ApplicationOptions options = {}) {
    dir = FreshTestDir(prefix);
    OpenAppOnDir(std::move(options));
  }
  // Opens the application with `dir`, already made, as its data folder.
  void OpenAppOnDir(engine::ApplicationOptions options) {
    options.dataPath = dir.string();
    app = std::make_unique<engine::Application>(options);
  }
  // Hands every engine log entry to the receiver until CloseApp.
  void CaptureLog(std::function<void(const std::string& message, engine::LogType type)> receiver) {
    hook = engine::Application::AddLogMessageReceived(
        [receiver = std::move(receiver)](const std::string& m, const std::string&, engine::LogType t) {
          receiver(m, t);
        });
  }
  // Stops collecting the log, closes the application and removes its folder.
  void CloseApp() {
    if (hook >= 0) engine::Application::RemoveLogMessageReceived(hook);
    hook = -1;
    app.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Application> app;
  int hook = -1;
};

// An application whose every log entry is kept with its type. An editor run, so the game log's
// entries reach the engine log as well.
class LoggedAppTest : public AppTest {
 protected:
  void OpenLoggedApp(const std::string& prefix, engine::ApplicationOptions options = {}) {
    options.isEditor = true;
    OpenApp(prefix, std::move(options));
    CaptureLogs();
  }
  // Keeps every engine log entry in `logs` until CloseApp.
  void CaptureLogs() {
    CaptureLog([this](const std::string& m, engine::LogType t) { logs.emplace_back(t, m); });
  }

  // Log entries of the type that contain the text.
  int Logged(engine::LogType type, const std::string& part) const {
    int n = 0;
    for (auto& [t, m] : logs)
      if (t == type && m.find(part) != std::string::npos) ++n;
    return n;
  }

  std::vector<std::pair<engine::LogType, std::string>> logs;
};

}  // namespace test_support
