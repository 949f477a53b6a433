/*
 * Holds the console's way into developer scenes to a fixed list. Open accepts a name that Names
 * lists and the scene manager has registered, and otherwise gives the reason.
 */
#include "devtools/developer_scenes.h"

#include <algorithm>

#include "devtools/exporter/card_image_exporter.h"
#include "devtools/testing_scene/testing_scene.h"
#include "engine/core/scene.h"
#include "foundation/settings/settings.h"
#include "sdk/sdk_test_panels.h"

void DeveloperScenes::Register() {
  CardImageExporter::RegisterScene();
  TestingScene::Register();
}

const std::vector<std::string>& DeveloperScenes::Names() {
  static const std::vector<std::string> names{CardImageExporter::SCENE, Settings::Scenes::TESTING_SCENE,
                                              SdkTester::SCENE};
  return names;
}

bool DeveloperScenes::Open(const std::string& name, std::string* why) {
  const auto& names = Names();
  // Only the developer scenes: a game scene opened out of its sequence would start half set up.
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    if (why) {
      *why = "No developer scene \"" + name + "\"; one of:";
      for (const std::string& n : names) *why += " " + n;
    }
    return false;
  }
  // Being listed is not enough: Register leaves out SdkTester::SCENE, so that one opens only if it
  // was registered elsewhere, and asking first gives the caller a reason instead of a failed load.
  if (!engine::SceneManager::IsRegistered(name)) {
    if (why) *why = "The scene " + name + " is not registered in this build";
    return false;
  }
  engine::SceneManager::LoadScene(name);
  return true;
}
