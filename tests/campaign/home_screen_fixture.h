#pragma once
// The shipped game booted to its home screen as a player starts it: the fixture of the tests that
// reach a front-end screen through Home's own buttons, with a display for their screenshots.

#include <cstdio>
#include <string>

#include "app/boot.h"
#include "campaign/first_battle_support.h"
#include "engine/core/object.h"
#include "foundation/localization/localization_components.h"
#include "persistence/profiles.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/ui_controller.h"
#include "ui/start_up.h"

namespace first_battle_support {

class HomeScreenFixture : public FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  // The start-up signs the local account in itself.
  bool SignsIn() const override { return false; }
  void TearDown() override {
    display.Close();
    ProfilesManager::DropSlotStores();
    ProfilesManager::Reset();
    FirstBattleFixture::TearDown();
  }
  // The home screen while it is the shell's top window and shows.
  static UIHome* Home() {
    UIController* c = UIController::Instance();
    if (!c || c->activeWindows.empty() || !c->activeWindows.back().Window) return nullptr;
    UIHome* home = c->activeWindows.back().Window->GetComponent<UIHome>();
    return home && home->gameObject()->activeInHierarchy() ? home : nullptr;
  }
  template <class F>
  bool Until(F done, int frames = 60 * 20) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }
  // Boots the game and plays frames until the home screen shows. A first start asks for a
  // language: the picker takes the one it offers (languagePickerShown then holds). A boot that
  // never reaches Home prints where the shell stands and what the game logged.
  bool BootToHome() {
    app_boot::RegisterScenes();
    app_boot::Boot();
    const bool home = Until([] { return Home() != nullptr; }, 60 * 15);
    for (UISelectLanguage* picker : engine::GameObject::FindObjectsOfType<UISelectLanguage>())
      if (picker->gameObject()->activeInHierarchy()) {
        languagePickerShown = true;
        picker->Fill();
        picker->OnOK_Clicked();
      }
    if (!home) {
      UIController* c = UIController::Instance();
      std::printf("no home: shell %p visible %d windows %zu profile %p\n", static_cast<void*>(c), c ? c->Visable() : -1,
                  c ? c->activeWindows.size() : 0, static_cast<void*>(Profile::Current()));
      for (const auto& [type, message] : logs) std::printf("  log %d %s\n", static_cast<int>(type), message.c_str());
    }
    return home;
  }
  bool languagePickerShown = false;
  test_support::ShotDisplay display;
};

}  // namespace first_battle_support
