// The art library and the content's art map: the library's version folder is found by number, the
// map's pictures and sounds resolve inside it (and nowhere else), and without the library the
// lookups answer placeholders with a single log line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/text/inline_sprites.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/types/combat_types.h"
#include "support/app_fixture.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << "x";
}

class ArtTest : public ::testing::Test {
 protected:
  fs::path dir;
  fs::path base;  // where the library's version folders would be installed
  std::unique_ptr<engine::Application> app;
  std::vector<std::string> log;
  int hook = -1;

  void SetUp() override {
    dir = test_support::FreshContentDir("shardlane_art");
    base = dir / "games";
    test_support::WriteContentFile(dir, "Art/art.json", R"({
      "type": "ArtMap",
      "cards": {"Ember Bolt": "data/core/images/attacks/fireball.png"},
      "heroes": {"Warden": "data/core/images/portraits/knight.png"},
      "icons": {"StatusIcon_Burn": "data/core/images/attacks/fire.png", "APBubbleOn": "data/core/images/misc/orb.png",
                "InlineSprite_hex": "data/core/images/attacks/curse.png"},
      "schools": {"Elemental": "#FF0000FF", "Fire": "#00FF00FF", "Light": "not a colour"},
      "sounds": {"event:/SFX/hit": "data/core/sounds/hit.ogg", "hit": "data/core/sounds/hit.ogg"}
    })");
    test_support::WriteContentFile(dir, "Audio/banks.json", R"({"events": [{"path": "event:/SFX/hit"}]})");
    engine::ApplicationOptions o = test_support::ContentAppOptions(dir);
    o.isEditor = true;  // the game log's warnings reach the engine log
    app = std::make_unique<engine::Application>(o);
    hook = engine::Application::AddLogMessageReceived(
        [this](const std::string& m, const std::string&, engine::LogType) { log.push_back(m); });
  }
  void TearDown() override {
    engine::Application::RemoveLogMessageReceived(hook);
    app.reset();
    fs::remove_all(dir);
  }
  // A version folder that holds the probe folder.
  fs::path Version(const std::string& name) {
    fs::path v = base / name;
    fs::create_directories(v / Art::PROBE_FOLDER);
    return v;
  }
  int LogLinesWith(const std::string& part) const {
    int n = 0;
    for (const auto& m : log) n += m.find(part) != std::string::npos;
    return n;
  }
};

TEST_F(ArtTest, TheHighestVersionFolderWithTheLibrarysDataIsFound) {
  EXPECT_FALSE(Art::FindLibrary((base / "absent").string()));
  Version("1.9");
  Version("1.16");
  fs::create_directories(base / "1.20");                        // no data in it
  fs::create_directories(base / "latest" / Art::PROBE_FOLDER);  // not a version
  Touch(base / "2.0");                                          // a file, not a folder
  EXPECT_EQ(Art::FindLibrary(base.string()), (base / "1.16").string());
}

TEST_F(ArtTest, MapEntriesResolveToLibraryFilesAndOthersAreLeftToTheCaller) {
  const fs::path lib = Version("1.16");
  Touch(lib / "data/core/images/attacks/fireball.png");
  Touch(lib / "data/core/sounds/hit.ogg");
  Art::Load(base.string());

  EXPECT_EQ(Art::LibraryFolder(), lib.string());
  EXPECT_EQ(Art::CardPicture("Ember Bolt"), "Library/data/core/images/attacks/fireball.png");
  EXPECT_EQ(Art::Portrait("Warden"), "Library/data/core/images/portraits/knight.png");
  EXPECT_FALSE(Art::CardPicture("Unknown Card"));
  EXPECT_FALSE(Art::Portrait("Ember Bolt"));  // each kind has its own table
  // The registry answers an empty picture field and a view's own picture name from the map.
  EXPECT_EQ(GlobalSettings::PlaceholderSprite("APBubbleOn"), "Library/data/core/images/misc/orb.png");
  EXPECT_EQ(GlobalSettings::PlaceholderSprite("APBubbleOff"), "Placeholders/APBubbleOff");
  // A rich text's inline sprite draws the map's picture for its name; a name the map has none
  // for stays the picture path it is.
  EXPECT_EQ(engine::text::InlineSpritePicture("hex"), "Library/data/core/images/attacks/curse.png");
  EXPECT_EQ(engine::text::InlineSpritePicture("coin"), "coin");

  // The library's files are reached through its name, with the content folder's checks.
  EXPECT_EQ(engine::Resources::FileOnDisk("Library/data/core/images/attacks/fireball.png"),
            (lib / "data/core/images/attacks/fireball.png").string());
  std::string reason;
  EXPECT_FALSE(engine::Resources::FileOnDisk("Library/../1.16/data/core/sounds/hit.ogg", &reason));
  EXPECT_NE(reason.find("climbs out"), std::string::npos);
  EXPECT_FALSE(engine::Resources::FileOnDisk("Library/data/core/images/attacks/missing.png", &reason));
  EXPECT_NE(reason.find("not found"), std::string::npos);

  EXPECT_EQ(Art::SoundFile("event:/SFX/hit"), "Library/data/core/sounds/hit.ogg");
  ASSERT_TRUE(Art::SchoolColor(ComboType::Elemental));
  EXPECT_EQ(Art::SchoolColor(ComboType::Elemental)->r, 1.0f);
  EXPECT_FALSE(Art::SchoolColor(ComboType::Light));  // its colour did not read
}

TEST_F(ArtTest, MalformedEntriesAreNamedWithTheFileAndTheRestHolds) {
  Version("1.16");
  Art::Load(base.string());
  EXPECT_EQ(LogLinesWith("schools.Fire: is no school"), 1);
  EXPECT_EQ(LogLinesWith("schools.Light: \"not a colour\" is no colour code"), 1);
  EXPECT_EQ(LogLinesWith("sounds.hit: is not an event:/ path"), 1);
  EXPECT_GE(LogLinesWith("art.json"), 3);
  EXPECT_TRUE(Art::CardPicture("Ember Bolt"));
}

TEST_F(ArtTest, WithoutTheLibraryEveryMappedPictureIsAPlaceholderAndTheLogSaysSoOnce) {
  Art::Load((base / "absent").string());
  Art::Load((base / "absent").string());  // once per application
  EXPECT_EQ(LogLinesWith("art library is not installed"), 1);
  EXPECT_EQ(Art::LibraryFolder(), "");
  const std::string card = Art::CardPicture("Ember Bolt").value_or("");
  const std::string icon = GlobalSettings::PlaceholderSprite("StatusIcon_Burn");
  const std::string inlineSprite = engine::text::InlineSpritePicture("hex");
  for (const std::string& p : {card, icon, inlineSprite})
    EXPECT_EQ(p.rfind(GlobalSettings::PLACEHOLDER_FOLDER, 0), 0u) << p;
  EXPECT_FALSE(Art::SoundFile("event:/SFX/hit"));
}

TEST_F(ArtTest, AMappedSoundPlaysFromTheLibraryAndAMissingOneIsSilentWithAnError) {
  const fs::path lib = Version("1.16");
  Art::Load(base.string());  // the map's hit sound is not in this library
  EXPECT_EQ(LogLinesWith("event:/SFX/hit: sound file \"Library/data/core/sounds/hit.ogg\" not found"), 1);
  engine::Audio::PlayOneShot("event:/SFX/hit");
  EXPECT_EQ(LogLinesWith("is not in the bank description"), 0);
  engine::Audio::SetEventFile("event:/SFX/absent", "Library/x.ogg");
  EXPECT_EQ(LogLinesWith("event:/SFX/absent is not in the bank description"), 1);
  (void)lib;
}

}  // namespace
