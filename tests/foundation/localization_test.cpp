#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/text/bidi.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "foundation/console/console.h"
#include "foundation/localization/key_or_plain.h"
#include "foundation/localization/localization_components.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "foundation/settings_test_app.h"
#include "support/checkout_paths.h"

namespace {

using Languages = Localizer::Languages;
using engine::Preferences;
using settings_test::AppTest;
namespace fs = std::filesystem;

// Workbooks of the shipped content.
class LocalizerContentTest : public AppTest {};

// Small workbooks made for the failure cases (tests/fixtures/localization/source.json):
// English holds a duplicated key, a row without key and a row without text; German is no workbook.
class LocalizerFixtureTest : public AppTest {
 protected:
  std::string ContentPath() const override { return std::string(SHARDLANE_FIXTURES_DIR) + "/localization"; }
  void SetUp() override {
    AppTest::SetUp();
    notices = 0;
    Localizer::Instance().OnLangaugeChanged.Add([this] { ++notices; });
  }
  int notices = 0;
};

TEST_F(LocalizerContentTest, ShippedEnglishWorkbookLoadsEveryRow) {
  EXPECT_EQ(Localizer::CurrentLanguage(), Languages::English);
  EXPECT_EQ(Localizer::Get("Battle_Ready"), "Ready!");
  EXPECT_EQ(Localizer::Get("Battle_Round"), "Round {0}");
  EXPECT_EQ(Localizer::Get("Difficulty_Select_Casual"), "Casual");
  EXPECT_EQ(Localizer::Get("StatusTip_Burn").find("{0}") != std::string::npos, true);
  EXPECT_EQ(Localizer::Get("Key"), "English");                   // the heading row is an entry like any other
  EXPECT_EQ(Localizer::Get("Path_Custom_Name"), "Custom Path");  // keys the shipped assets name
  EXPECT_EQ(Localizer::Get("Tip_Game_8"), "Combos trigger when schools are chained.");
  EXPECT_GT(Localizer::Instance().Count(), 200u);
  EXPECT_EQ(Localizer::Get("No_Such_Key"), "No_Such_Key");
  EXPECT_EQ(Localizer::Get("No_Such_Key"), "No_Such_Key");
  EXPECT_EQ(Warnings("Localization key: No_Such_Key NOT FOUND!"), 2);  // one warning per call
  EXPECT_EQ(Errors(""), 0);
}

// A field with a key and a plain text beside it: the key's text when a key is set, the plain text
// (empty when there is none) without a lookup otherwise.
TEST_F(LocalizerContentTest, AKeyOrItsPlainTextIsShown) {
  EXPECT_EQ(KeyOrPlain("Battle_Ready", "Go"), "Ready!");
  EXPECT_EQ(KeyOrPlain("", "Go"), "Go");
  EXPECT_EQ(KeyOrPlain(""), "");
  EXPECT_EQ(Warnings("NOT FOUND"), 0);
}

TEST_F(LocalizerContentTest, ArabicTextsAreShapedSegmentBySegment) {
  Localizer::ChangeLanguage(Languages::Arabic);
  ASSERT_EQ(Localizer::CurrentLanguage(), Languages::Arabic);
  // "الجولة {0}": the word is shaped, the placeholder is kept as it stands for formatting.
  std::string round = Localizer::Get("Battle_Round");
  EXPECT_EQ(round, engine::text::ShapeRightToLeft("الجولة ") + "{0}");
  EXPECT_NE(round, "الجولة {0}");
  EXPECT_EQ(Localizer::Get("Level"), engine::text::ShapeRightToLeft("المستوى"));
  // A key the Arabic workbook lacks falls back to the key itself.
  EXPECT_EQ(Localizer::Get("Difficulty_Select_Casual"), "Difficulty_Select_Casual");
  EXPECT_EQ(Settings::Language(), Languages::Arabic);
}

TEST_F(LocalizerFixtureTest, DuplicateKeyIsSkippedAndTheRestLoads) {
  EXPECT_EQ(Localizer::Get("Repeated"), "first");
  EXPECT_EQ(Localizer::Get("After"), "still loaded");  // rows after the duplicate are kept
  EXPECT_EQ(Localizer::Get("EmptyText"), "");
  EXPECT_EQ(Localizer::Get("Key"), "English");
  EXPECT_EQ(Localizer::Instance().Count(), 5u);  // Key, Greeting, Repeated, After, EmptyText
  EXPECT_EQ(Warnings("languages/English.xlsx, row 4: duplicate key \"Repeated\""), 1);
}

// A copy of the fixtures' workbooks, which a test may change on disk between two runs.
class LocalizerCopiedWorkbooksTest : public AppTest {
 protected:
  std::string ContentPath() const override { return (dir / "content").string(); }
  void SetUp() override {
    AppTest::SetUp();
    fs::copy(fs::path(SHARDLANE_FIXTURES_DIR) / "localization", dir / "content", fs::copy_options::recursive);
    Restart();
  }
  fs::path Workbook(const std::string& name) const { return dir / "content" / "languages" / (name + ".xlsx"); }
};

// A later run of the process that loads the same workbook reads what the first read (sharing the
// table itself, not a copy of it), and says its duplicate keys again; a workbook changed on disk
// meanwhile is read anew.
TEST_F(LocalizerCopiedWorkbooksTest, ALanguageLoadedAgainReadsAsItDidAndFollowsTheFile) {
  EXPECT_EQ(Localizer::Get("Repeated"), "first");
  EXPECT_EQ(Warnings("row 4: duplicate key \"Repeated\""), 1);
  const Localizer::TextTable* firstTable = &Localizer::Instance().Table();
  Restart();
  EXPECT_EQ(&Localizer::Instance().Table(), firstTable);
  EXPECT_EQ(Localizer::Get("Repeated"), "first");
  EXPECT_EQ(Localizer::Get("After"), "still loaded");
  EXPECT_EQ(Localizer::Instance().Count(), 5u);
  EXPECT_EQ(Warnings("row 4: duplicate key \"Repeated\""), 1);

  fs::copy_file(Workbook("French"), Workbook("English"), fs::copy_options::overwrite_existing);
  Restart();
  EXPECT_EQ(Localizer::Get("Greeting"), "Bonjour");
  EXPECT_EQ(Localizer::Instance().Count(), 2u);
  EXPECT_EQ(Warnings("duplicate key"), 0);
}

TEST_F(LocalizerFixtureTest, MissingOrUnreadableWorkbookKeepsTheLoadedLanguage) {
  for (Languages lang : {Languages::Korean, Languages::German}) {
    EXPECT_FALSE(Localizer::Instance().LoadLanguage(lang)) << Localizer::MemberName(lang);
    EXPECT_EQ(Localizer::CurrentLanguage(), Languages::English);
    EXPECT_EQ(Localizer::Get("Greeting"), "Hello");
  }
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(Errors("\"languages/Korean.xlsx\" is missing; keeping English"), 1);
  EXPECT_EQ(Errors("\"languages/German.xlsx\" is unreadable"), 1);
}

// A language table an older spreadsheet program saved in the binary format loads as the zipped
// one does.
TEST_F(LocalizerFixtureTest, ABinaryWorkbookLoadsItsLanguage) {
  Localizer::ChangeLanguage(Languages::Italian);
  EXPECT_EQ(Localizer::CurrentLanguage(), Languages::Italian);
  EXPECT_EQ(Localizer::Get("Greeting"), "Ciao");
  EXPECT_EQ(Localizer::Get("Accents"), "perché è così");
  EXPECT_EQ(Localizer::Get("Row_299"), "riga numero 299 della tabella");
  EXPECT_EQ(Localizer::Instance().Count(), 305u);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(Errors(""), 0);
}

// Content without any workbook: no language is ever loaded, and a failed load says what the texts
// fall back to (their keys), not that a language is kept.
class LocalizerWithoutWorkbooksTest : public AppTest {
 protected:
  std::string ContentPath() const override { return std::string(SHARDLANE_FIXTURES_DIR) + "/workbooks"; }
};

TEST_F(LocalizerWithoutWorkbooksTest, AFailedLoadSaysTheTextsShowTheirKeys) {
  EXPECT_EQ(Localizer::Get("Greeting"), "Greeting");
  EXPECT_FALSE(Localizer::Instance().LoadLanguage(Languages::French));
  EXPECT_EQ(Errors("\"languages/French.xlsx\" is missing; no language has been loaded, so every text shows its key"),
            1);
  EXPECT_EQ(Errors("keeping"), 0);
}

TEST_F(LocalizerFixtureTest, ChangingLanguageStoresItAndNotifiesOnce) {
  Localizer::ChangeLanguage(Languages::English);  // already loaded: nothing saved, loaded or told
  EXPECT_EQ(notices, 0);
  EXPECT_FALSE(Preferences::HasKey("GameLanguage"));

  Localizer::ChangeLanguage(Languages::French);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(Localizer::Get("Greeting"), "Bonjour");
  EXPECT_EQ(Preferences::GetInt("GameLanguage", -1), static_cast<int>(Languages::French));

  Localizer::Instance().LoadLanguage(Languages::None);  // no workbook name: English instead
  EXPECT_EQ(Localizer::CurrentLanguage(), Languages::English);
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(Errors("Lang None not found! Using English"), 1);
}

TEST_F(LocalizerFixtureTest, LocaleCodesPickLanguages) {
  struct Case {
    const char* code;
    Languages lang;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"fr", Languages::French},         {"pt-br", Languages::PortugueseBrazilian},
      {"pt_pt", Languages::PortugueseBrazilian}, {"es-mx", Languages::Spanish_ES},
      {"de", Languages::German},         {"xx", Languages::English},
      {"e", Languages::English},         {"", Languages::English},
  };
  // clang-format on
  for (const Case& c : cases) {
    Localizer::ChangeLanguage(Languages::French);
    Localizer::ChangeLanguageViaLanguageCode(c.code);
    // Only English and French have workbooks in the fixtures; the stored choice shows the others.
    EXPECT_EQ(Settings::Language(), c.lang) << c.code;
  }
  EXPECT_EQ(Errors("failed to find locale: "), 2);  // the one-letter and the empty code
  EXPECT_EQ(Localizer::Instance().GetLocalFromLang(Languages::Spanish_LatinAm), "");
  EXPECT_EQ(Localizer::Instance().GetLocalFromLang(Languages::Japanese), "ja");
}

TEST_F(LocalizerFixtureTest, ArabicFixerCutsTextIntoTagsAndWords) {
  const std::string a = "مرحبا ", b = " بالعالم";
  EXPECT_EQ(Localizer::ArabicFixer(a + "{0}" + b),
            engine::text::ShapeRightToLeft(a) + "{0}" + engine::text::ShapeRightToLeft(b));
  // Tags do not nest: "<" runs to the first ">", and the "{" inside stays in the tag.
  EXPECT_EQ(Localizer::ArabicFixer("<color={0}>" + a), "<color={0}>" + engine::text::ShapeRightToLeft(a));
  // A tag left open at the end of the text is dropped.
  EXPECT_EQ(Localizer::ArabicFixer(a + "<b"), engine::text::ShapeRightToLeft(a));
  // A stray closer keeps its word segment unshaped.
  EXPECT_EQ(Localizer::ArabicFixer(a + "]"), a + "]");

  Localizer::ChangeLanguage(Languages::Arabic);
  EXPECT_EQ(Localizer::Get("Tail"), engine::text::ShapeRightToLeft("مرحبا "));
}

TEST_F(LocalizerFixtureTest, NumberFlippingReversesRunsOutsideTags) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"12", "21"},
      {"2024", "4202"},
      {"a 5 b", "a 5 b"},
      {"x 12 y 345", "x 21 y 543"},
      {"<size=120>12</size>", "<size=120>21</size>"},
      {"{120} 99", "{120} 99"},
      {"\xD9\xA1\xD9\xA2", "\xD9\xA2\xD9\xA1"},  // Arabic-Indic digits one, two
      {"<size=120", "<size=120"},                // an unclosed tag hides the rest
  };
  for (const Case& c : cases) EXPECT_EQ(Localizer::Arabic_Fix(c.in), c.out) << c.in;
  EXPECT_EQ(Localizer::FlipBrackets("[a] ]b["), "]a[ [b]");
  EXPECT_EQ(Localizer::Reverse("ab\xD9\xA1"),
            "\xD9\xA1"
            "ba");
  EXPECT_TRUE(Localizer::IsClosingTag(U'<', U'>'));
  EXPECT_FALSE(Localizer::IsClosingTag(U'(', U')'));
  EXPECT_FALSE(Localizer::IsClosingTag(U'[', U'}'));
}

TEST_F(LocalizerFixtureTest, LangCommandListsChangesAndRefuses) {
  std::vector<std::pair<std::string, bool>> out;  // text, printed in the error colour
  Console* console = Console::Instance();
  int listener = console->AddOnExecOutput([&out](const std::string& text, const Console::Color& color) {
    out.emplace_back(text, color == Console::ERROR);
  });

  console->Exec("lang");
  ASSERT_EQ(out.size(), 19u);
  EXPECT_EQ(out[0], std::make_pair(std::string("Current language: English"), false));
  EXPECT_EQ(out[1].first, "None");
  EXPECT_EQ(out[18].first, "W");

  out.clear();
  console->Exec("lang French");
  ASSERT_FALSE(out.empty());  // the engine's own log lines of the change come first
  EXPECT_EQ(out.back(), std::make_pair(std::string("Language change to: French"), false));
  EXPECT_EQ(Settings::Language(), Languages::French);
  console->Exec("lang 0");
  EXPECT_EQ(Localizer::CurrentLanguage(), Languages::English);

  out.clear();
  console->Exec("lang french");  // member names are exact
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].second);
  EXPECT_NE(out[0].first.find("french"), std::string::npos);
  EXPECT_EQ(Localizer::CurrentLanguage(), Languages::English);

  // A number names a language only when it is a member's: -1 is None (English is loaded in its
  // place), 3 is French; 17 and the ends of int are no member and change nothing.
  console->Exec("lang 3");
  EXPECT_EQ(Localizer::CurrentLanguage(), Languages::French);
  console->Exec("lang -1");
  EXPECT_EQ(Localizer::CurrentLanguage(), Languages::English);
  EXPECT_EQ(Settings::Language(), Languages::None);
  console->Exec("lang 1");
  EXPECT_EQ(Settings::Language(), Languages::Arabic);
  for (const char* word : {"17", "-2", "2147483647", "-2147483648", "2147483648"}) {
    out.clear();
    console->Exec(std::string("lang ") + word);
    ASSERT_EQ(out.size(), 1u) << word;
    EXPECT_TRUE(out[0].second) << word;
    EXPECT_NE(out[0].first.find(word), std::string::npos) << out[0].first;
    EXPECT_EQ(Settings::Language(), Languages::Arabic) << word;
  }
  console->RemoveOnExecOutput(listener);
}

TEST_F(LocalizerFixtureTest, StartUpChoiceAppliesAccountLocaleThenStoredChoice) {
  struct Publisher : IPublisherLocale {
    std::string locale;
    std::string handed;
    std::string Locale() const override { return locale; }
    void SetLocale(const std::string& l) override { handed = l; }
  } publisher;
  publisher.locale = "FR-fr";
  SetInitLanguage::PublisherHandler = [&publisher]() -> IPublisherLocale* { return &publisher; };

  SetInitLanguage::Apply();  // no profile: the account locale becomes the choice
  EXPECT_EQ(Localizer::CurrentLanguage(), Languages::French);
  EXPECT_EQ(Settings::Language(), Languages::French);

  SettingsProfile profile;  // with a profile, the current language is handed to the publisher
  Settings::CurrentProfile = [&profile]() -> SettingsProfile* { return &profile; };
  SetInitLanguage::Apply();  // the profile has no language yet: English
  EXPECT_EQ(publisher.handed, "fr");
  EXPECT_EQ(Localizer::CurrentLanguage(), Languages::English);
}

TEST_F(LocalizerFixtureTest, PickerListsFifteenLanguagesOutsideTheEditor) {
  auto* go = engine::GameObject::Create("Picker");
  auto* list = go->AddComponent<engine::Dropdown>();
  auto* picker = go->AddComponent<UISelectLanguage>();
  app->Step(1.0f / 60);
  auto names = [list] {
    std::vector<std::string> n;
    for (auto& o : list->options) n.push_back(o.text);
    return n;
  };
  ASSERT_EQ(names().size(), 15u);
  EXPECT_EQ(names().front(), "English");
  EXPECT_EQ(names().back(), "Türkçe");
  EXPECT_EQ(list->value(), 0);  // nothing chosen yet

  Settings::SetLanguage(Languages::Turkish);
  picker->Fill();
  EXPECT_EQ(names().size(), 15u);
  EXPECT_EQ(list->value(), 14);  // an entry's index is its language's value

  list->SetValue(3);  // Français
  picker->OnOK_Clicked();
  EXPECT_EQ(Localizer::CurrentLanguage(), Languages::French);
  EXPECT_FALSE(go->activeSelf());

  Restart(/*editor=*/true);
  auto* editorObject = engine::GameObject::Create("Picker");
  auto* editorList = editorObject->AddComponent<engine::Dropdown>();
  editorObject->AddComponent<UISelectLanguage>();
  app->Step(1.0f / 60);
  ASSERT_EQ(editorList->options.size(), 17u);
  EXPECT_EQ(editorList->options.back().text, "W");
}

TEST_F(LocalizerFixtureTest, LabelShowsItsKeyAndFollowsLanguageChanges) {
  auto* go = engine::GameObject::Create("Label");
  auto* label = go->AddComponent<engine::Text>();
  label->SetAlignment(engine::TextAnchor::MiddleRight);
  auto* localize = go->AddComponent<UILocalize>();
  localize->_key = "Greeting";
  app->Step(1.0f / 60);
  EXPECT_EQ(label->text(), "Hello");
  EXPECT_EQ(label->alignment(), engine::TextAnchor::MiddleLeft);  // left to right outside Arabic
  EXPECT_FALSE(label->rightToLeft());

  Localizer::ChangeLanguage(Languages::French);
  EXPECT_EQ(label->text(), "Bonjour");

  Localizer::ChangeLanguage(Languages::Arabic);
  localize->SetKey("Mixed");
  EXPECT_EQ(label->text(), Localizer::Get("Mixed"));
  EXPECT_EQ(label->alignment(), engine::TextAnchor::MiddleRight);
  EXPECT_TRUE(label->rightToLeft());

  std::size_t before = Localizer::Instance().OnLangaugeChanged.Count();
  engine::Destroy(go);
  app->Step(1.0f / 60);
  EXPECT_EQ(Localizer::Instance().OnLangaugeChanged.Count(), before - 1);
  Localizer::ChangeLanguage(Languages::English);  // a destroyed label is not called
}

}  // namespace
