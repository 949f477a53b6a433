// The profile list and the loading scene as a player meets them: each row shows its slot, its
// last-played time and progress or the empty text; the current slot cannot be deleted; a chosen
// slot loads and the start scene follows; a deletion asks first and empties the row, a failed one
// leaves it. Drawn at 1280 x 720 (a screenshot of each is written to the build folder under SDL's
// dummy video driver), no text overlaps another or is cut, and every text stands 14 pixels high.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include <unistd.h>

#include "engine/core/scene.h"
#include "engine/render/display.h"
#include "foundation/boundary/front_end_shell.h"
#include "persistence/store_support.h"
#include "support/screen_readability.h"
#include "ui/front/loading_scene.h"
#include "ui/front/profile_screens.h"

namespace store_test {
namespace {

using test_support::DrawnText;

class ProfileScreensTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    engine::SceneManager::Register("Start", [this](engine::Scene&) { ++startLoads; });
    FrontEndShell::ShowHome = [this] { ++homeShown; };
  }
  void TearDown() override {
    if (display) engine::Display::Close();
    StoreTest::TearDown();
  }
  void OpenDisplay() { display = test_support::OpenShotDisplay(1280, 720); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(1.0f / 60);
  }
  // Profiles in slots One (current) and Three; the others empty.
  UIProfiles* ListWithTwoProfiles() {
    ProfilesManager::LoadProfile(ProfileSlotID::Three);
    ProfilesManager::LoadProfile(ProfileSlotID::One);
    UIProfiles* list = UIProfiles::Create(nullptr);
    const int before = homeShown;
    list->Show();  // the first activation loads the remembered slot and hands over to the home screen
    EXPECT_EQ(homeShown, before + 1);
    EXPECT_FALSE(list->gameObject()->activeSelf());
    list->Show();
    return list;
  }
  static std::vector<DrawnText> Texts() { return test_support::DrawnTexts(false); }
  std::vector<std::string> Faults(const std::vector<DrawnText>& texts) const {
    std::vector<std::string> faults = test_support::TextFaults(texts, 14.0f, 1280, 720);
    const std::regex placeholder(R"(\{\d+\})");
    for (const DrawnText& d : texts)
      if (std::regex_search(d.text, placeholder)) faults.push_back("unformatted: " + d.text);
    return faults;
  }
  void Screenshot(const std::string& name) {
    if (!display) return;
    std::filesystem::create_directories("screenshots");
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/" + name + ".png", &error)) << error;
  }

  bool display = false;
  int startLoads = 0, homeShown = 0;
};

TEST_F(ProfileScreensTest, RowsShowEachSlotAsStoredAndTheCurrentOneCannotBeDeleted) {
  UIProfiles* list = ListWithTwoProfiles();
  struct Row {
    ProfileSlotID slot;
    bool stored, current;
  };
  for (const Row& row : {Row{ProfileSlotID::One, true, true}, Row{ProfileSlotID::Two, false, false},
                         Row{ProfileSlotID::Three, true, false}}) {
    UIProfileEntry* e = list->_entries[static_cast<int>(row.slot) - 1].get();
    ASSERT_TRUE(e);
    const std::string slot = store_paths::SlotName(row.slot);
    EXPECT_EQ(e->_slotLbl->text(), std::to_string(static_cast<int>(row.slot))) << slot;
    if (row.stored) {
      EXPECT_TRUE(std::regex_match(e->_dateTimeLbl->text(), std::regex(R"(\d\d/\d\d/\d{4}\n\d{1,2}:\d\d (AM|PM))")))
          << slot << ": " << e->_dateTimeLbl->text();
      EXPECT_TRUE(std::regex_match(e->_detialsLbl->text(), std::regex("Mastery Level \\d+\nRuns Completed 0\n")))
          << slot << ": " << e->_detialsLbl->text();
    } else {
      EXPECT_EQ(e->_dateTimeLbl->text(), "Empty") << slot;
      EXPECT_EQ(e->_detialsLbl->text(), "") << slot;
    }
    EXPECT_EQ(e->_deleteBtn->gameObject()->activeSelf(), row.stored && !row.current) << slot;
    EXPECT_EQ(e->_currentProfileBorder->activeSelf(), row.current) << slot;
    EXPECT_EQ(e->_selectedBorder->activeSelf(), row.current) << slot;
  }
  EXPECT_EQ(UIProfileEntry::FormatLastPlayed(db::ParseDateTime("2026-03-07 00:05:00")), "03/07/2026\n12:05 AM");
  EXPECT_EQ(UIProfileEntry::FormatLastPlayed(db::ParseDateTime("2026-11-21 13:40:00")), "11/21/2026\n1:40 PM");
}

TEST_F(ProfileScreensTest, ChoosingASlotLoadsItAndTheStartSceneFollows) {
  UIProfiles* list = ListWithTwoProfiles();
  list->_entries[0]->OnClicked();  // the current slot: no reload
  EXPECT_EQ(ProfilesManager::CurrentProfileID(), ProfileSlotID::One);
  EXPECT_EQ(startLoads, 1);
  list = ListWithTwoProfiles();
  list->_entries[1]->OnClicked();  // an empty slot gets its profile
  EXPECT_EQ(ProfilesManager::CurrentProfileID(), ProfileSlotID::Two);
  EXPECT_TRUE(ProfilesManager::Get(ProfileSlotID::Two));
  EXPECT_TRUE(fs::exists(SlotFile(ProfileSlotID::Two)));
  EXPECT_EQ(startLoads, 2);
}

TEST_F(ProfileScreensTest, ADeletionAsksFirstAndEmptiesTheRowAFailedOneLeavesIt) {
  UIProfiles* list = ListWithTwoProfiles();
  UIProfileEntry* three = list->_entries[2].get();
  three->OnDelete_Clicked();  // no message box in the game yet: nothing is deleted
  EXPECT_TRUE(ProfilesManager::Get(ProfileSlotID::Three));

  std::string asked;
  MessageBoxResult answer = MessageBoxResult::No;
  FrontEndShell::MessageBox = [&](const std::string& text, MessageBoxBtns buttons,
                                  std::function<void(MessageBoxResult)> result) {
    asked = text;
    EXPECT_EQ(buttons, MessageBoxBtns::YesNo);
    result(answer);
  };
  three->OnDelete_Clicked();
  EXPECT_EQ(asked, "Delete this profile? Its saves and history go with it.");
  EXPECT_TRUE(ProfilesManager::Get(ProfileSlotID::Three)) << "No keeps the profile";

  // A slot folder that cannot be removed: the row is deleted, the entry shows it as it was.
  const fs::path folder = SlotFile(ProfileSlotID::Three).parent_path();
  answer = MessageBoxResult::Yes;
  if (::geteuid() != 0) {  // file permissions do not bind the superuser
    fs::create_directories(folder / "locked");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    three->OnDelete_Clicked();
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Logged(engine::LogType::Error, "Error occured trying to delete profile Three files!"), 1);
    EXPECT_NE(three->_dateTimeLbl->text(), "Empty") << "a failed delete leaves the entry as it was";
  }

  ProfilesManager::LoadProfile(ProfileSlotID::One);  // the row again, then a delete that works
  ProfilesManager::LoadProfile(ProfileSlotID::Three);
  ProfilesManager::LoadProfile(ProfileSlotID::One);
  three->OnDelete_Clicked();
  EXPECT_FALSE(ProfilesManager::Get(ProfileSlotID::Three));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(three->_dateTimeLbl->text(), "Empty");
  EXPECT_FALSE(three->_deleteBtn->gameObject()->activeSelf());
}

TEST_F(ProfileScreensTest, TheListAndTheLoadingSceneCanBeReadAndNothingOverlaps) {
  OpenDisplay();
  ListWithTwoProfiles();
  Frames(2);
  std::vector<DrawnText> texts = Texts();
  EXPECT_EQ(texts.size(), 5u + 2 * 2 + 3 + 1)
      << "five slot numbers, two dates and details, three empty texts, one delete";
  EXPECT_TRUE(Faults(texts).empty()) << ::testing::PrintToString(Faults(texts));
  Screenshot("profiles_1280x720");

  PreloadAssets::RegisterScene();
  engine::SceneManager::LoadScene("Start");
  engine::SceneManager::LoadScene(PreloadAssets::SCENE, engine::LoadSceneMode::Additive);
  Frames(2);
  Screenshot("loading_1280x720");
  Frames(60 * 3);
  engine::Scene* loading = engine::SceneManager::GetSceneByName(PreloadAssets::SCENE);
  EXPECT_FALSE(loading && loading->isLoaded()) << "the loader takes its scene away";
}

}  // namespace
}  // namespace store_test
