// The card image exporter's scene over the shipped content: without a folder it starts nothing;
// with one it writes one square, transparent-edged PNG per hero or monster, named by name or by
// ID, remembers the folder and opens it; the artifact run lists no ability; no entry name can
// put a file outside the folder.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/first_battle_support.h"
#include "devtools/exporter/card_image_exporter.h"
#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "support/app_fixture.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"

namespace card_image_exporter_test {
namespace {

namespace fs = std::filesystem;

// Loads a PNG and converts it to one known layout, so pixels can be read the same way whatever
// format the file used. If loading fails, s stays null, so check s before calling Alpha.
struct Image {
  explicit Image(const fs::path& path) {
    if (SDL_Surface* raw = IMG_Load(path.string().c_str())) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Image() { SDL_FreeSurface(s); }
  // Rows are pitch bytes apart, which can be more than w * 4, and RGBA32 stores alpha as the
  // fourth byte of a pixel. With a pitch of 256, pixel (2, 1) has its alpha at 256 + 8 + 3 = 267.
  int Alpha(int x, int y) const { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]; }
  SDL_Surface* s = nullptr;
};

// Runs the exporter over the shipped content with a fresh folder for each test. URLs the exporter
// asks to open land in opened, so a test can tell whether a run ended by showing its folder.
class CardImageExporterTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    dir = test_support::FreshTestDir("shardlane_card_images");
    engine::Application::SetOpenURLHandler([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    display.Close();
    FirstBattleFixture::TearDown();
    fs::remove_all(dir);
  }
  // Loads the scene and steps two frames before looking the exporter up. The result can be null,
  // so callers assert on it. A second call loads the scene again, which is how a test sees what
  // was remembered.
  CardImageExporter* Open() {
    CardImageExporter::RegisterScene();
    engine::SceneManager::LoadScene(CardImageExporter::SCENE);
    Frames(2);
    return engine::GameObject::FindObjectOfType<CardImageExporter>();
  }
  // Runs an export to its end (the controls back).
  void Run(CardImageExporter* e, void (CardImageExporter::*click)()) {
    (e->*click)();
    // The click itself must hide the panel, before a frame passes. The loop below takes a visible
    // panel as the end of the export, so a panel still showing here would end the wait at once.
    EXPECT_FALSE(e->_uiPanel->activeSelf());
    // The limit of 2000 frames turns an export that never finishes into a failed test instead of a
    // hang.
    for (int i = 0; i < 2000 && !e->_uiPanel->activeSelf(); ++i) Frame();
    ASSERT_TRUE(e->_uiPanel->activeSelf());
  }
  fs::path dir;
  std::vector<std::string> opened;
  test_support::ShotDisplay display;
};

TEST_F(CardImageExporterTest, WritesOneTransparentSquareImagePerHeroAndMonsterIntoTheRememberedFolder) {
  display.Open(1280, 720);
  const fs::path out = dir / "images";
  fs::create_directories(out);
  // Cleared before the scene opens, because the scene fills its folder field from this key and a
  // stored path would defeat the check for no folder.
  engine::Preferences::SetString(CardImageExporter::SAVE_PATH_KEY, "");
  CardImageExporter* e = Open();
  ASSERT_TRUE(e);
  display.Keep("developer_card_image_exporter");
  EXPECT_EQ(test_support::FaultsUnder({e->_uiPanel}), std::vector<std::string>{});

  // No folder: a status line, and nothing starts.
  e->OnHeroes_Clicked();
  EXPECT_EQ(e->_lbl->text(), "No save path specified");
  EXPECT_TRUE(e->_uiPanel->activeSelf());

  e->_saveFolder->SetText(out.string());
  e->_sizeSelect->SetValue(0);
  // std::stoi reads the leading digits and stops at the first other character, so the option's
  // label may carry text after the number.
  const int size = std::stoi(e->_sizeSelect->options[0].text);
  Run(e, &CardImageExporter::OnHeroes_Clicked);
  Frames(1);
  display.Keep("developer_card_image_exporter_done");
  EXPECT_EQ(test_support::FaultsUnder({e->gameObject()}), std::vector<std::string>{});
  const auto heroes = HeroCollection::Instance().All(HeroCollection::Source::All);
  EXPECT_EQ(e->_lbl->text(), "Screenshotted " + std::to_string(heroes.size()) + " hero cards");
  EXPECT_EQ(engine::Preferences::GetString(CardImageExporter::SAVE_PATH_KEY), out.string());
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().rfind("file://", 0), 0u);
  for (const auto& hero : heroes) EXPECT_TRUE(fs::exists(CardImageExporter::ImagePath(out.string(), hero->name)));
  {
    // The square, its corners left transparent, the hero's tile drawn in its middle.
    Image image(CardImageExporter::ImagePath(out.string(), heroes.front()->name));
    ASSERT_TRUE(image.s);
    EXPECT_EQ(image.s->w, size);
    EXPECT_EQ(image.s->h, size);
    // For a size of 256 the checks read (0, 0), (255, 0) and (128, 128): two clear corners and one
    // fully opaque centre.
    EXPECT_EQ(image.Alpha(0, 0), 0);
    EXPECT_EQ(image.Alpha(size - 1, 0), 0);
    EXPECT_EQ(image.Alpha(size / 2, size / 2), 255);
  }

  // By ID, the monsters.
  e->_useIDforName->SetIsOn(true);
  Run(e, &CardImageExporter::OnMonsters_Clicked);
  const auto monsters = HeroCollection::Instance().All(HeroCollection::Source::Monsters);
  EXPECT_EQ(e->_lbl->text(), "Screenshotted " + std::to_string(monsters.size()) + " monster cards");
  // The hero images from the first run are still in this folder, so the test looks for each
  // monster's file instead of counting files.
  for (const auto& monster : monsters) EXPECT_TRUE(fs::exists(CardImageExporter::ImagePath(out.string(), monster->ID)));

  // The next time the scene opens it shows the folder.
  CardImageExporter* again = Open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->_saveFolder->text(), out.string());
}

TEST_F(CardImageExporterTest, AFolderThatCannotBeWrittenStopsTheRunAndSaysWhy) {
  display.Open(1280, 720);
  CardImageExporter* e = Open();
  ASSERT_TRUE(e);
  // Lies inside the test's folder but is never created. The run has to fail on it and must not
  // create it.
  const fs::path missing = dir / "not-there";
  e->_saveFolder->SetText(missing.string());
  Run(e, &CardImageExporter::OnHeroes_Clicked);
  // _filename still names the file that failed once the run is over, and the status must begin
  // with it. Whatever follows is left open, so the whole label is printed on failure.
  EXPECT_EQ(e->_lbl->text().rfind("Could not write " + e->_filename, 0), 0u) << e->_lbl->text();
  EXPECT_FALSE(fs::exists(missing));
  // A failed run opens nothing, though Run has already shown that it gives the controls back.
  EXPECT_TRUE(opened.empty());
}

// The ability and artifact runs over the small content of the first battle's fixture.
class CardImageExporterFixtureContentTest : public CardImageExporterTest {
 protected:
  std::string ContentPath() const override { return std::string(SHARDLANE_FIXTURES_DIR) + "/first_battle"; }
};

// Both runs write by ID into the same folder, so the final count covers them together.
TEST_F(CardImageExporterFixtureContentTest, WritesEveryAbilityCardAndEveryArtifactThatIsNoAbility) {
  display.Open(1280, 720);
  CardImageExporter* e = Open();
  ASSERT_TRUE(e);
  e->_saveFolder->SetText(dir.string());
  e->_useIDforName->SetIsOn(true);
  Run(e, &CardImageExporter::OnAbilities_Clicked);
  const auto cards = CardList::Instance().All();
  EXPECT_EQ(e->_lbl->text(), "Screenshotted " + std::to_string(cards.size()) + " ability cards");
  for (const auto& card : cards) EXPECT_TRUE(fs::exists(CardImageExporter::ImagePath(dir.string(), card->ID)));
  Frames(1);
  display.Keep("developer_card_image_exporter_ability");
  Run(e, &CardImageExporter::OnArtifacts_Clicked);
  const auto artifacts = CardImageExporter::ArtifactEntries();
  EXPECT_EQ(e->_lbl->text(), "Screenshotted " + std::to_string(artifacts.size()) + " artifact cards");
  for (const auto& a : artifacts) EXPECT_TRUE(fs::exists(CardImageExporter::ImagePath(dir.string(), a->ID)));
  // The default-constructed iterator marks the end, so the distance is the number of entries in
  // the folder. Three cards and two artifacts must leave five files; an ID shared by a card and an
  // artifact would leave four, and a stray file would leave six.
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())),
            cards.size() + artifacts.size());
}

TEST_F(CardImageExporterTest, TheArtifactRunListsNoAbilityButTheBoons) {
  const auto entries = CardImageExporter::ArtifactEntries();
  ASSERT_FALSE(entries.empty());
  for (const auto& a : entries) EXPECT_FALSE(a->ActiveCard) << a->name;
  // Counts the catalogue's artifacts without an ActiveCard, skipping null entries; each match adds
  // 1. If the catalogue gives 40, the exporter's list must hold at least 41, so a list that lost
  // its boons fails.
  size_t plain = 0;
  for (const auto& a : ArtifactCollection::Instance().All(ArtifactCollection::Source::All))
    plain += a && !a->ActiveCard;
  EXPECT_GT(entries.size(), plain) << "the boons follow the catalogue's artifacts";
}

TEST(CardImageExporterPath, NoNameLeavesTheFolder) {
  const fs::path folder = fs::path("exports") / "cards";
  struct Case {
    std::string name, file;
  };
  // Slashes, backslashes and colons become underscores. Dots may stay once no separator is left,
  // but a bare ".." turns into "_." and then gains ".png", giving "_..png". An empty name becomes
  // "_".
  const Case cases[] = {
      {"Fire Bolt", "Fire Bolt.png"},
      {"Fire Bolt+", "Fire Bolt+.png"},
      {"../../etc/passwd", ".._.._etc_passwd.png"},
      {"a\\b:c", "a_b_c.png"},
      {"..", "_..png"},
      {"", "_.png"},
      {"/abs", "_abs.png"},
  };
  for (const Case& c : cases) {
    const fs::path p = CardImageExporter::ImagePath(folder.string(), c.name);
    // An equal parent shows that no separator survived in the name and that an absolute name such
    // as "/abs" did not replace the folder.
    EXPECT_EQ(p.parent_path(), folder) << c.name;
    EXPECT_EQ(p.filename().string(), c.file) << c.name;
  }
}

}  // namespace
}  // namespace card_image_exporter_test
