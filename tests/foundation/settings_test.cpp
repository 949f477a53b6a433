/*
 * Checks how Settings keeps its options in the engine's preferences and mirrors some of them into
 * a SettingsProfile once Settings::CurrentProfile returns one. The tests write through the
 * setters, then look at the preference key, the profile's field or the value read after Restart,
 * so that the two stores and what was really saved can be told apart. Others put unusable values
 * straight into the preferences, or check the rules for profile ids, seeds, screen shapes and the
 * current team.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "foundation/events/records_campaign.h"
#include "foundation/settings/settings.h"
#include "foundation/settings_test_app.h"

namespace {

using engine::Preferences;
using settings_test::AppTest;

// Keeps the field defaults of SettingsProfile and only counts its saves, so a test can tell
// whether Settings::Save reached the profile.
struct FakeProfile : SettingsProfile {
  int saves = 0;
  void Save() override { ++saves; }
};

class SettingsTest : public AppTest {
 protected:
  // The hook holds the profile by reference, so the profile must outlive every Settings call that
  // may ask for it.
  void LoadProfile(FakeProfile& p) {
    Settings::CurrentProfile = [&p]() -> SettingsProfile* { return &p; };
  }
};

TEST_F(SettingsTest, MirroredOptionReadsProfileOnceLoadedAndWritesBoth) {
  Settings::SetShowTips(false);
  EXPECT_FALSE(Settings::ShowTips());

  FakeProfile profile;  // a new profile: ShowTips true, and its own values for two options
  LoadProfile(profile);
  // The preferences still hold the false written above, so true here shows that the profile wins
  // once it is there.
  EXPECT_TRUE(Settings::ShowTips());
  EXPECT_FALSE(Settings::SpeedUpEnemyTurnCycle());  // preference default is true
  EXPECT_FALSE(Settings::FPSMode30());              // preference default is true

  Settings::Audio::SetMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(profile.Volume_Music, 0.25f);
  // The fallback 1.0 differs from the written 0.25, so a missing key would fail here instead of
  // passing by its default.
  EXPECT_FLOAT_EQ(Preferences::GetFloat("Audio.MusicVolume", 1.0f), 0.25f);

  // Options the profile does not hold stay in the preferences only.
  Settings::SetHideBattleWheel(true);
  EXPECT_TRUE(Settings::HideBattleWheel());
  EXPECT_EQ(Preferences::GetInt("HideBattleWheel", 0), 1);
}

TEST_F(SettingsTest, EverySetterWritesItsPreferenceKey) {
  // The keys are an outside interface: saved preferences from earlier runs use them.
  struct Case {
    const char* key;
    std::function<void()> write;
  };
  const std::vector<Case> cases = {
      {"Audio.MasterVolume", [] { Settings::Audio::SetMasterVolume(0.5f); }},
      {"Audio.FXVolume", [] { Settings::Audio::SetFXVolume(0.5f); }},
      {"Audio.AmbienceVolume", [] { Settings::Audio::SetAmbienceVolume(0.5f); }},
      {"Audio.MusicVolume", [] { Settings::Audio::SetMusicVolume(0.5f); }},
      {"Display.Fullscreen", [] { Settings::Display::SetFullscreen(false); }},
      {"Display.FullscreenMode", [] { Settings::Display::SetFullscreenMode(2); }},
      {"Display.ResolutionX", [] { Settings::Display::SetResolutionX(800); }},
      {"Display.ResolutionY", [] { Settings::Display::SetResolutionY(600); }},
      {"AI.Difficulty", [] { Settings::AI::SetDifficulty(Settings::AI::AI_Difficulty::Gauntlet); }},
      {"Emote.One", [] { Settings::Emote::SetOne("x"); }},
      {"Emote.Five", [] { Settings::Emote::SetFive("x"); }},
      {"ShowTips", [] { Settings::SetShowTips(false); }},
      {"FPSMode", [] { Settings::SetFPSMode30(false); }},
      {"FPSModeUserSet", [] { Settings::SetFPSModeUserSet(true); }},
      {"SetHeroPositions", [] { Settings::SetSetHeroPositions(false); }},
      {"HideEventRewardsOdds", [] { Settings::SetHideEventRewardsOdds(true); }},
      {"HideCharacterDialogues", [] { Settings::SetHideCharacterDialogues(true); }},
      {"SpeedUpEnemyTurnCycle", [] { Settings::SetSpeedUpEnemyTurnCycle(false); }},
      {"HidePassFailWheel", [] { Settings::SetHidePassFailWheel(true); }},
      {"HideBattleWheel", [] { Settings::SetHideBattleWheel(true); }},
      {"ShowEnemyCastingCard", [] { Settings::SetShowEnemyCastingCard(true); }},
      {"HideBattlePopup", [] { Settings::SetHideBattlePopup(true); }},
      {"TravelSpeedTeleport", [] { Settings::SetTravelSpeedTeleport(true); }},
      {"GameLanguage", [] { Settings::SetLanguage(Localizer::Languages::French); }},
      {"LastCardImport", [] { Settings::SetLastCardImport(Settings::MinDate()); }},
  };
  for (const Case& c : cases) {
    // The key must be absent first: otherwise the check after the write would prove nothing. This
    // also catches a setter earlier in the table that writes a later entry's key.
    EXPECT_FALSE(Preferences::HasKey(c.key)) << c.key;
    c.write();
    EXPECT_TRUE(Preferences::HasKey(c.key)) << c.key;
  }
}

// Nothing is stored at the start, so the getters in the first block show their defaults. The
// second block writes the raw integers, since the setter could not store a 2.
TEST_F(SettingsTest, DefaultsAndBooleanReading) {
  EXPECT_FLOAT_EQ(Settings::Audio::MasterVolume(), 1.0f);
  EXPECT_TRUE(Settings::Display::Fullscreen());
  EXPECT_EQ(Settings::Display::ResolutionX(), 1920);
  EXPECT_EQ(Settings::Display::ResolutionY(), 1080);
  EXPECT_EQ(Settings::AI::Difficulty(), Settings::AI::AI_Difficulty::Easy);
  EXPECT_EQ(Settings::Emote::Three(), "0ee7173a-55e2-40ed-830d-dde3d10fdbe2");
  EXPECT_TRUE(Settings::SpeedUpEnemyTurnCycle());
  EXPECT_FALSE(Settings::FPSModeUserSet());
  EXPECT_EQ(Settings::Language(), Localizer::Languages::None);

  Preferences::SetInt("ShowTips", 2);  // any non-zero value is true
  EXPECT_TRUE(Settings::ShowTips());
  Preferences::SetInt("ShowTips", 0);
  EXPECT_FALSE(Settings::ShowTips());
}

TEST_F(SettingsTest, OptionsSurviveRestartOnlyOnceSaved) {
  Settings::SetShowTips(false);
  Settings::Audio::SetFXVolume(0.3f);
  Settings::Emote::SetTwo("emote-2");
  // 3725 seconds are 1:02:05, so a stored date that lost its hours, minutes or seconds would not
  // compare equal after the restart.
  Settings::SetLastItemImport(Settings::MinDate() + std::chrono::hours(24 * 800) + std::chrono::seconds(3725));
  Settings::Save();
  Settings::SetLanguage(Localizer::Languages::German);  // the language setter saves by itself
  // Must stay below SetLanguage, whose own save would otherwise make this value durable too.
  Settings::SetHideBattlePopup(true);                   // written after the last save: not durable

  Restart();
  EXPECT_FALSE(Settings::ShowTips());
  EXPECT_FLOAT_EQ(Settings::Audio::FXVolume(), 0.3f);
  EXPECT_EQ(Settings::Emote::Two(), "emote-2");
  EXPECT_EQ(Settings::LastItemImport(),
            Settings::MinDate() + std::chrono::hours(24 * 800) + std::chrono::seconds(3725));
  EXPECT_FALSE(Settings::HideBattlePopup());
  EXPECT_EQ(Settings::Language(), Localizer::Languages::German);
}

TEST_F(SettingsTest, SaveWritesProfileAndPreferencesAndAnnouncesOnce) {
  int announced = 0;
  // Counts the announcements; a save is announced without a sender.
  EventEmpty::Handler counter([&announced](void* sender, EventEmpty&) {
    EXPECT_EQ(sender, nullptr);
    ++announced;
  });
  EventEmpty::Subcribe(counter);
  Settings::Save();  // no profile yet: the preferences alone, and still announced
  EXPECT_EQ(announced, 1);

  FakeProfile profile;
  LoadProfile(profile);
  Settings::SetTravelSpeedTeleport(true);
  Settings::Save();
  // The handler refers to a local counter, so it has to be taken off before the test returns.
  EventEmpty::Unsubcribe(counter);
  EXPECT_EQ(announced, 2);
  // Save ran twice, but the first time there was no profile to save, so the count is one.
  EXPECT_EQ(profile.saves, 1);
  EXPECT_TRUE(profile.TravelSpeed_Teleport);

  Settings::SetLanguage(Localizer::Languages::Polish);
  // The language reaches the profile at once, without a further call to Settings::Save.
  EXPECT_EQ(profile.Language, static_cast<int>(Localizer::Languages::Polish));

  Restart();  // no profile in the new run: the preferences carry both values
  EXPECT_TRUE(Settings::TravelSpeedTeleport());
  EXPECT_EQ(Settings::Language(), Localizer::Languages::Polish);
}

// Volumes outside 0 to 1 go to the nearer end: 5 reads as 1 and -0.5 as 0. Numbers that are no
// member of their enumeration have no nearer end and read as the default, so language 99 gives
// None and difficulty -4 gives Easy.
TEST_F(SettingsTest, UnusableStoredValuesAreReplacedAndReportedOnce) {
  Preferences::SetFloat("Audio.MasterVolume", 5.0f);
  Preferences::SetFloat("Audio.MusicVolume", -0.5f);
  Preferences::SetInt("GameLanguage", 99);
  Preferences::SetInt("AI.Difficulty", -4);
  Preferences::SetInt("Display.FullscreenMode", 7);
  EXPECT_FLOAT_EQ(Settings::Audio::MasterVolume(), 1.0f);
  // Read a second time on purpose: the warning for this key must still be counted once below.
  EXPECT_FLOAT_EQ(Settings::Audio::MasterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(Settings::Audio::MusicVolume(), 0.0f);
  EXPECT_EQ(Settings::Language(), Localizer::Languages::None);
  EXPECT_EQ(Settings::AI::Difficulty(), Settings::AI::AI_Difficulty::Easy);
  EXPECT_EQ(Settings::Display::FullscreenMode(), 0) << "a number that is no mode reads as the window";
  EXPECT_EQ(Warnings("Preference \"Audio.MasterVolume\" ("), 1);
  EXPECT_EQ(Warnings("prefs.json) holds 5, which is not usable; using 1"), 1);
  EXPECT_EQ(Warnings("Preference \"Audio.MusicVolume\""), 1);
  EXPECT_EQ(Warnings("Preference \"GameLanguage\""), 1);
  EXPECT_EQ(Warnings("Preference \"AI.Difficulty\""), 1);
  EXPECT_EQ(Warnings("Preference \"Display.FullscreenMode\""), 1);
}

TEST_F(SettingsTest, DatesFallBackToMinimumWhenMissingOrUnreadable) {
  EXPECT_EQ(Settings::LastArtifactImport(), Settings::MinDate());
  // In turn: empty, no date at all, a month and day outside the calendar, a date without its time,
  // and an hour past 23. Each must give the minimum date as a whole, not a partly read one.
  for (const char* bad : {"", "yesterday", "13/40/2020 10:00:00", "01/02/2020", "01/02/2020 25:00:00"}) {
    Preferences::SetString("LastArtifactImport", bad);
    EXPECT_EQ(Settings::LastArtifactImport(), Settings::MinDate()) << bad;
  }
}

TEST_F(SettingsTest, ProfileIdAcceptsOnlySafeCharactersAndLength) {
  struct Case {
    std::string id;
    bool ok;
  };
  // The 64 and 65 letter ids stand on both sides of the length limit. The id with a zero byte is
  // built with its length of 8, because a plain literal would end at the zero and become "nul",
  // which has only allowed characters.
  const std::vector<Case> cases = {
      {"f6b5593b-3fff-4d6a-9f17-b03a09da4fa5", true},
      {"Player_01", true},
      {std::string(64, 'a'), true},
      {std::string(65, 'a'), false},
      {"", false},
      {"..", false},
      {"../other", false},
      {"a/b", false},
      {"a\\b", false},
      {"C:", false},
      {"name with space", false},
      {"semi;colon", false},
      {std::string("nul\0byte", 8), false},
      {"line\nbreak", false},
      {"caf\xC3\xA9", false},  // letters outside ASCII
  };
  Settings::SetLudavox_ProfileID("first-account");
  for (const Case& c : cases) {
    std::string error;
    // A refusal returns false, fills the error text and leaves the id accepted before it in place;
    // after the third case that is the one of 64 letters.
    EXPECT_EQ(Settings::SetLudavox_ProfileID(c.id, &error), c.ok) << c.id;
    if (c.ok) {
      EXPECT_EQ(Settings::Ludavox_ProfileID(), c.id);
    } else {
      EXPECT_NE(error.find("refused"), std::string::npos) << error;
      EXPECT_NE(Settings::Ludavox_ProfileID(), c.id);  // the refused id is never stored
    }
  }
  // Twelve of the fifteen cases are refused, with one error logged for each.
  EXPECT_EQ(Errors("Account profile id"), 12);
  // "byte" occurs only in the id with the zero byte, so finding it in an error would mean that the
  // id was copied into the log.
  EXPECT_EQ(Errors("byte"), 0) << "the refused id itself is not logged";
}

TEST_F(SettingsTest, SeedKeepsAtMostNineDigits) {
  struct Case {
    int64_t binary;
    int seed;
  };
  // The low 32 bits are read as a signed number, the sign is dropped and only the first nine
  // digits stay. In the second case bit 40 falls away and 1234567890 becomes 123456789. 0x80000000
  // is -2147483648, whose positive value does not fit a 32-bit int, yet it must still give
  // 214748364.
  const std::vector<Case> cases = {
      {12345, 12345},
      {int64_t{1} << 40 | 1234567890, 123456789},        // ten digits lose the last one
      {static_cast<int64_t>(0xFFFFFFFFu), 1},            // low word -1
      {static_cast<int64_t>(0x80000000u), 214748364},    // the smallest 32-bit value
      {static_cast<int64_t>(0xFFFFFFFF00000000ull), 0},  // low word 0: warning and 0
  };
  for (const Case& c : cases) EXPECT_EQ(Settings::SeedFromDateBinary(c.binary), c.seed) << c.binary;
  EXPECT_EQ(Warnings("Seed parse error! Using 0"), 1);
  int fresh = Settings::GetSeed();
  // The value of a fresh seed is not known beforehand, so only its range is checked: 0 to
  // 999999999.
  EXPECT_GE(fresh, 0);
  EXPECT_LE(std::to_string(fresh).size(), 9u);
}

// Judged by width over height: 1.6 and 1.7 count as a tablet, while 1920 by 1080, about 1.78, does
// not. A height of zero gives false instead of a ratio.
TEST_F(SettingsTest, TabletIsSixteenByTenOrSquarer) {
  EXPECT_TRUE(Settings::IsTablet(1920, 1200));
  EXPECT_TRUE(Settings::IsTablet(1700, 1000));
  EXPECT_TRUE(Settings::IsTablet(1024, 1024));
  EXPECT_FALSE(Settings::IsTablet(2340, 1080));
  EXPECT_FALSE(Settings::IsTablet(1920, 1080));
  EXPECT_FALSE(Settings::IsTablet(100, 0));
}

TEST_F(SettingsTest, CurrentTeamIsMadeOnceOnFirstRead) {
  EXPECT_EQ(Settings::CurrentTeam(), nullptr);  // no campaign code to make squads
  // The squad type belongs to the campaign code; these handles only stand for distinct squads and
  // are never dereferenced.
  auto token = [](std::shared_ptr<int> owner) {
    return std::shared_ptr<Squad>(owner, reinterpret_cast<Squad*>(owner.get()));
  };
  std::vector<std::string> names;
  // Records the name of every squad asked for, which lets the test count how often the hook ran.
  // It refers to locals of this test, so it must not be called after the test ends.
  Settings::MakeEmptySquad = [&](const std::string& name) {
    names.push_back(name);
    return token(std::make_shared<int>(0));
  };
  auto first = Settings::CurrentTeam();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Settings::CurrentTeam(), first);
  // Two non-null reads but one recorded name: the second read returned the squad kept from the
  // first.
  EXPECT_EQ(names, std::vector<std::string>{"empty"});
  auto chosen = token(std::make_shared<int>(1));
  // A team set from outside replaces the one made on first read.
  Settings::SetCurrentTeam(chosen);
  EXPECT_EQ(Settings::CurrentTeam(), chosen);
}

}  // namespace
