/*
 * Checks the static Resources lookups through the assets they return and the errors they log.
 * Small asset types are registered under names that the "type" field of a content file selects,
 * and their Read methods pull the fields out of the JSON. One fixture runs an Application over a
 * ready-made content folder, the other over a folder the test fills itself. Both need the types
 * registered and the Application built before the first lookup, and both gather error messages in
 * the order logged, so tests can pin the count, the order and the wording.
 */
#include "engine/core/resources.h"

#include "engine/core/application.h"
#include "engine/core/json_parse.h"
#include "engine/core/json_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/app_fixture.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>
#include "support/checkout_paths.h"

namespace {

using engine::Application;
using engine::Asset;
using engine::AssetTypes;
using engine::JsonReader;
using engine::Resources;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The defaults are values the content would not plausibly give, so a test can tell a field that
// was left alone from one that was read.
struct TestItem : Asset {
  int cost = -1;
  std::string title = "untitled";
  std::vector<std::string> tags{"none"};
  void Read(JsonReader& r) override {
    // Fields are asked for in the order cost, title, tags, and the test for field problems expects
    // its errors in that same order.
    r.Require("cost", cost);
    r.Read("title", title);
    r.Read("tags", tags);
  }
};

struct TestNote : Asset {
  std::string text;
  void Read(JsonReader& r) override { r.Read("text", text); }
};

// Stands for a reader that fails by exception. The load is expected to turn the exception into a
// null result and to put its text in the logged error.
struct TestThrows : Asset {
  void Read(JsonReader&) override { throw std::runtime_error("reader gave up"); }
};

// Registration runs as the initializer of a constant, before the test bodies. The strings must
// match the "type" values in the content files, since a name with no registration is reported as
// an unknown asset type.
const bool kRegistered = [] {
  AssetTypes::Register("TestItem", [] { return std::make_unique<TestItem>(); });
  AssetTypes::Register("TestNote", [] { return std::make_unique<TestNote>(); });
  AssetTypes::Register("TestThrows", [] { return std::make_unique<TestThrows>(); });
  return true;
}();

const std::string kContent = std::string(SHARDLANE_FIXTURES_DIR) + "/content_small";

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kRegistered);
    // The folder is named after the running test. A parameterized test has a slash in its name,
    // which makes a nested path, so create_directories is needed rather than create_directory.
    dataDir_ = std::filesystem::path(::testing::TempDir()) /
               ("resources_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dataDir_);
    engine::ApplicationOptions options;
    options.dataPath = dataDir_.string();
    // The content folder is shared by the tests of this fixture, while the data folder is created
    // for each test and removed afterwards.
    options.contentPath = kContent;
    app_ = std::make_unique<Application>(options);
    // The receiver captures this fixture, so its id is kept and handed back in TearDown before the
    // fixture goes away. Being added after the Application is built, it does not collect what
    // construction logs.
    logId_ = Application::AddLogMessageReceived(
        [this](const std::string& message, const std::string&, engine::LogType type) {
          if (type == engine::LogType::Error) errors_.push_back(message);
        });
  }
  void TearDown() override {
    Application::RemoveLogMessageReceived(logId_);
    app_.reset();
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  // Loading goes through static calls; the instance is needed here for cachedCount().
  Resources& resources() { return app_->resources(); }

  std::filesystem::path dataDir_;
  std::unique_ptr<Application> app_;
  int logId_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(ResourcesTest, LoadsTypedAssetByPathWithNameAndPath) {
  auto sword = Resources::Load<TestItem>("Items/Sword");
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->name, "Sword");
  EXPECT_EQ(sword->resourcePath, "Items/Sword");
  EXPECT_EQ(sword->cost, 3);
  EXPECT_EQ(sword->title, "Sword");
  EXPECT_EQ(sword->tags, (std::vector<std::string>{"blade", "steel"}));
  // A typed load of an asset of another type answers null without logging, as the check of errors_
  // below confirms.
  EXPECT_FALSE(Resources::Load<TestNote>("Items/Sword"));  // right path, other type
  EXPECT_THAT(errors_, IsEmpty());
}

// A field of the wrong type does not fail the load: cost and tags keep the defaults of TestItem,
// while title, which is well formed, is still read.
TEST_F(ResourcesTest, AssetWithFieldProblemsIsLoadedWithDefaultsAndEveryProblemLogged) {
  auto shield = Resources::Load<TestItem>("Items/Shield");
  ASSERT_TRUE(shield);
  EXPECT_EQ(shield->title, "Shield");
  EXPECT_EQ(shield->cost, -1);
  EXPECT_EQ(shield->tags, (std::vector<std::string>{"none"}));
  // ElementsAre fixes both the number and the order of the errors: one for cost, then one for
  // tags, each with the file and the field in front.
  EXPECT_THAT(errors_, ElementsAre(AllOf(HasSubstr("Items/Shield.json: cost:"), HasSubstr("expected an integer")),
                                   AllOf(HasSubstr("Items/Shield.json: tags:"), HasSubstr("expected an array"))));
}

struct FailCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of
  // characters GoogleTest accepts there.
  const char* name;
  const char* path;
  std::vector<const char*> error;  // parts of the one error logged
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class ResourcesRefuse : public ResourcesTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ResourcesRefuse, AnswersNullWithOneClearError) {
  const FailCase& c = GetParam();
  EXPECT_EQ(Resources::Load(c.path), nullptr);
  // Must be an ASSERT: with no error logged, errors_[0] below would read past the end of an empty
  // vector.
  ASSERT_EQ(errors_.size(), 1u) << ::testing::PrintToString(errors_);
  for (const char* part : c.error) EXPECT_THAT(errors_[0], HasSubstr(part));
  // A failed load leaves nothing that counts as a cached asset.
  EXPECT_EQ(resources().cachedCount(), 0u);
}

// The first six cases fail on what is found at the path, the rest on how the path is written. Both
// climbing paths lead back to the real Sword file, so they are refused for their spelling and not
// because nothing is there. In the midway case the depth goes Items 1, ".." 0, ".." -1, which is
// above the content folder.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourcesRefuse,
    ::testing::Values(
        FailCase{"Missing", "Items/Axe", {"no asset \"Items/Axe\"", "Items/Axe.json not found"}},
        FailCase{"Malformed", "Items/Broken", {"Items/Broken.json", "parse error at line 3"}},
        FailCase{"UnknownType", "Items/Mystery", {"Items/Mystery.json: type:", "unknown asset type \"NoSuchType\""}},
        FailCase{"NoType", "Bad/NoType", {"Bad/NoType.json: type: missing required field"}},
        FailCase{"NotAnObject", "Bad/NotObject", {"Bad/NotObject.json", "must be a JSON object"}},
        FailCase{"ReaderThrows", "Bad/Throws", {"Bad/Throws.json", "reader gave up"}},
        FailCase{"ClimbsOut", "../content_small/Items/Sword", {"refused", "climbs out of the content folder"}},
        FailCase{"ClimbsOutMidway", "Items/../../content_small/Items/Sword", {"refused", "climbs out"}},
        FailCase{"Absolute", "/etc/passwd", {"refused", "\"/etc/passwd\"", "is absolute"}},
        FailCase{"Backslashes", "Items\\Sword", {"refused", "'/'"}}, FailCase{"Empty", "", {"refused", "is empty"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, CacheSharesOneAssetPerPathUntilUnused) {
  auto first = Resources::Load("Items/Sword");
  ASSERT_TRUE(first);
  // Comparing the pointers shows that the same object is handed out again, not an equal copy.
  EXPECT_EQ(Resources::Load("Items/Sword"), first);
  EXPECT_EQ(Resources::Load("./Items//Sword"), first);  // the same resource spelled loosely
  auto note = Resources::Load("Items/Rare/Note");
  ASSERT_TRUE(note);
  EXPECT_EQ(resources().cachedCount(), 2u);

  // Dropping the test's reference is what makes the note unused. The sword is still held by first,
  // so unloading takes the count from 2 to 1.
  note.reset();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(resources().cachedCount(), 1u);  // the held sword stays
  EXPECT_EQ(Resources::Load("Items/Sword"), first);
  auto again = Resources::Load("Items/Rare/Note");
  ASSERT_TRUE(again);

  // A failed load is looked for again at each lookup, but the same failure is reported once.
  EXPECT_FALSE(Resources::Load("Items/Mystery"));
  // Three lookups of Mystery, one of them typed and loosely spelled, share a single report, so
  // errors_ holds 1 entry. The refused path below adds one more, making 2.
  EXPECT_FALSE(Resources::Load("Items/Mystery"));
  EXPECT_FALSE(Resources::Load<TestItem>("./Items/Mystery"));
  EXPECT_EQ(errors_.size(), 1u);
  // So is a path refused as it is written.
  EXPECT_FALSE(Resources::Load("../Items/Sword"));
  EXPECT_FALSE(Resources::Load("../Items/Sword"));
  EXPECT_EQ(errors_.size(), 2u);

  // Both handles have to go before unloading, since an asset still held stays cached. The failed
  // lookups in between add nothing to the count.
  first.reset();
  again.reset();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(resources().cachedCount(), 0u);
}

TEST_F(ResourcesTest, LoadAllIsRecursiveSortedAndSkipsBadFiles) {
  auto all = Resources::LoadAll("Items");
  std::vector<std::string> paths;
  // The elements are dereferenced unchecked: files that fail to load are left out of the result,
  // not returned as null.
  for (auto& a : all) paths.push_back(a->resourcePath);
  // Sorted by whole path, so the files under Items/Rare come before Items/Shield, and recursion
  // shows in the result without being a separate group at the end.
  EXPECT_EQ(paths, (std::vector<std::string>{"Items/Rare/Crown", "Items/Rare/Note", "Items/Shield", "Items/Sword"}));
  // Broken and Mystery are logged and skipped; Shield loads with its field problems logged.
  EXPECT_EQ(errors_.size(), 4u) << ::testing::PrintToString(errors_);
  // Errors come in path order too: Broken, Mystery, then two for the fields of Shield, which makes
  // the 4 counted above.
  EXPECT_THAT(errors_[0], HasSubstr("Items/Broken.json"));
  EXPECT_THAT(errors_[1], HasSubstr("Items/Mystery.json"));

  // Loaded once: the typed form reuses the cache and keeps only its type.
  errors_.clear();
  // The trailing slash makes no difference. Of the four assets loaded before, the note is dropped
  // by type, leaving Crown, Shield and Sword.
  auto items = Resources::LoadAll<TestItem>("Items/");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->title, "Crown");
  // The sword is at index 2 here and at index 3 in the untyped list; equal pointers show that it
  // came from the cache.
  EXPECT_EQ(std::static_pointer_cast<Asset>(items[2]), all[3]);
  EXPECT_THAT(errors_, IsEmpty());  // the two unloadable files were reported the first time

  // The whole content folder: paths stay relative to it.
  std::vector<std::string> notes;
  // An empty path means the content root here, although Load refuses an empty path.
  for (auto& n : Resources::LoadAll<TestNote>("")) notes.push_back(n->resourcePath);
  EXPECT_EQ(notes, (std::vector<std::string>{"Items/Rare/Note", "Tips/GameTips"}));

  errors_.clear();
  // A folder that does not exist is simply empty and logs nothing, whereas a path that climbs out
  // is logged as an error.
  EXPECT_THAT(Resources::LoadAll("Nowhere"), IsEmpty());
  EXPECT_THAT(errors_, IsEmpty());
  EXPECT_THAT(Resources::LoadAll("../content_small/Items"), IsEmpty());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("climbs out"));
}

TEST_F(ResourcesTest, LoadTextPrefersTxtThenOtherTextFiles) {
  // The path has no extension, so the reader picks the file: the .txt wins here, and Items/Sword
  // further down falls back to its .json.
  auto tips = Resources::LoadText("Tips/GameTips");  // a .txt beside a .json of the same stem
  ASSERT_TRUE(tips);
  EXPECT_EQ(*tips, "first@tip\nsecond@tip\n");  // the byte-order mark is not text
  auto version = Resources::LoadText("version");
  ASSERT_TRUE(version);
  EXPECT_EQ(*version, "<version>1.2.3</version>\n");
  auto json = Resources::LoadText("Items/Sword");
  ASSERT_TRUE(json);
  // The JSON comes back as plain text; no asset is built from it.
  EXPECT_THAT(*json, HasSubstr("\"title\": \"Sword\""));
  EXPECT_THAT(errors_, IsEmpty());

  EXPECT_FALSE(Resources::LoadText("Tips/None"));
  EXPECT_FALSE(Resources::LoadText("../content_small/version"));
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_THAT(errors_[0], HasSubstr("no text resource \"Tips/None\""));
  EXPECT_THAT(errors_[1], HasSubstr("climbs out"));
}

TEST_F(ResourcesTest, LoadBytesReadsTheNamedFileExactly) {
  auto bytes = Resources::LoadBytes("Tips/GameTips.txt");
  ASSERT_TRUE(bytes);
  ASSERT_GE(bytes->size(), 3u);
  EXPECT_EQ((*bytes)[0], 0xEF);  // raw: the byte-order mark is kept
  EXPECT_EQ(bytes->size(), std::filesystem::file_size(kContent + "/Tips/GameTips.txt"));
  // The name is taken as written, extension included. LoadText finds a file for this same path,
  // but LoadBytes does not.
  EXPECT_FALSE(Resources::LoadBytes("Tips/GameTips"));
  EXPECT_FALSE(Resources::LoadBytes("/etc/hostname"));
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_THAT(errors_[0], HasSubstr("no file \"Tips/GameTips\""));
  EXPECT_THAT(errors_[1], HasSubstr("is absolute"));
}

TEST_F(ResourcesTest, ExistsForAnyFileOfThePathAndNeverOutside) {
  struct Case {
    const char* path;
    bool exists;
  };
  // A path may be given with or without an extension. Folders answer false even where they hold
  // assets, and so do paths that LoadText or LoadBytes would refuse with an error.
  for (const Case& c : {Case{"Items/Sword", true}, Case{"Items/Rare/Crown", true}, Case{"version", true},
                        Case{"Tips/GameTips.txt", true}, Case{"Items/notes", true}, Case{"Items/Axe", false},
                        Case{"Items", false}, Case{"Items/Rare", false}, Case{"", false},
                        Case{"../content_small/version", false}, Case{"/etc/hostname", false}})
    EXPECT_EQ(Resources::Exists(c.path), c.exists) << c.path;
  EXPECT_THAT(errors_, IsEmpty());  // asking is not an error
}

// ---- content the test writes ----

// Resolves the asset it names while it is read, as a wave resolves its lanes; raises SIGTERM
// first when asked, as a player closing the game in the middle of a long load would.
struct TestLink : Asset {
  // This is an owning reference, so a loop that really closed would keep its assets alive for
  // good. The loader leaves the closing reference null instead.
  std::shared_ptr<Asset> next;
  void Read(JsonReader& r) override {
    bool signal = false;
    // The handlers must be installed by QuitOnTerminationSignals before such an asset is read,
    // because the default action of SIGTERM ends the process. raise returns once the handler has
    // run, and Read then carries on.
    if (r.Read("raiseSigterm", signal) && signal) ::raise(SIGTERM);
    std::string path;
    // The load is nested inside the load of this asset, which is how loops and deep chains arise.
    // An empty "next" ends a chain without a lookup.
    if (r.Read("next", path) && !path.empty()) next = Resources::Load(path);
  }
};

const bool kLinkRegistered = [] {
  AssetTypes::Register("TestLink", [] { return std::make_unique<TestLink>(); });
  return true;
}();

class ResourcesOwnContent : public test_support::AppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kLinkRegistered);
    // The folder has to exist first, since the options for the Application are made from it.
    dir = test_support::FreshContentDir("shardlane_res");
    app = std::make_unique<Application>(test_support::ContentAppOptions(dir));
    // Errors and plain log messages are kept apart, so a test can require that something was noted
    // without being an error. Other kinds of message are dropped.
    CaptureLog([this](const std::string& m, engine::LogType t) {
      if (t == engine::LogType::Error) errors.push_back(m);
      else if (t == engine::LogType::Log) notes.push_back(m);
    });
  }
  void TearDown() override { CloseApp(); }
  // Writes one TestLink file. Link("Pair/A", "Pair/B") makes Pair/A.json with {"type": "TestLink",
  // "next": "Pair/B"}, and signal adds "raiseSigterm": true. Nothing is escaped, so next must not
  // contain quotes or backslashes.
  void Link(const std::string& path, const std::string& next, bool signal = false) {
    test_support::WriteContentFile(
        dir, path + ".json",
        R"({"type": "TestLink", "next": ")" + next + "\"" + (signal ? R"(, "raiseSigterm": true)" : "") + "}");
  }
  std::vector<std::string> errors, notes;
};

// The reported chain starts where the loop starts, not where loading did. Loading Tail/A goes to
// B, then C, then B again, so the error names B, C, B and leaves out A.
TEST_F(ResourcesOwnContent, AReferenceLoopEndsInOneErrorNamingTheFiles) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> links;  // path, the path it names
    const char* chain;
  };
  const Case cases[] = {
      {{{"Waves/Self", "Waves/Self"}}, "reference loop Waves/Self.json -> Waves/Self.json"},
      {{{"Pair/A", "Pair/B"}, {"Pair/B", "Pair/A"}}, "reference loop Pair/A.json -> Pair/B.json -> Pair/A.json"},
      {{{"Tail/A", "Tail/B"}, {"Tail/B", "Tail/C"}, {"Tail/C", "Tail/B"}},
       "reference loop Tail/B.json -> Tail/C.json -> Tail/B.json"},
  };
  for (const Case& c : cases) {
    // The cases share one Application, so the errors of the case before must be dropped. Each case
    // uses its own folder and so meets no cached asset of another.
    errors.clear();
    for (auto& [path, next] : c.links) Link(path, next);
    auto first = std::dynamic_pointer_cast<TestLink>(Resources::Load(c.links[0].first));
    ASSERT_TRUE(first) << c.chain;
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr(c.chain));
    EXPECT_THAT(errors[0], HasSubstr("the last reference is left empty"));
    // Every asset of the loop loaded; the reference that closed it is the one left empty.
    int hops = 0;
    // The walk ends because one next is null. For Tail it goes A to B to C, 2 hops for 3 links;
    // for Self it is 0 hops for 1 link.
    for (auto* at = first.get(); at && at->next; at = dynamic_cast<TestLink*>(at->next.get())) ++hops;
    EXPECT_EQ(hops, static_cast<int>(c.links.size()) - 1) << c.chain;
  }
}

// A content file far beyond any the game ships is refused unread, by each reader of content
// text, with its size; one within the limit reads.
TEST_F(ResourcesOwnContent, AContentFileBeyondTheSizeLimitIsRefusedUnread) {
  const std::string note = R"({"type": "TestNote", "text": "t"})";
  // 5 << 20 is 5242880 spaces, past the limit of 4194304 bytes before the note is even counted.
  // Trailing blanks leave the JSON valid, so size is the only ground for refusal.
  const std::string huge = note + std::string(5u << 20, ' ');
  test_support::WriteContentFile(dir, "Huge.json", huge);
  test_support::WriteContentFile(dir, "Huge.txt", huge);
  test_support::WriteContentFile(dir, "Fits.json", note + std::string(1u << 20, ' '));
  const std::string tooLarge =
      "is " + std::to_string(huge.size()) + " bytes, larger than the 4194304 a content file may be";
  EXPECT_FALSE(Resources::Load("Huge"));
  EXPECT_FALSE(Resources::LoadText("Huge"));
  std::string why;
  engine::JsonProblems problems;
  // This reader gives its reason through the string and does not log it, so the log still holds
  // just the two errors from Load and LoadText.
  EXPECT_FALSE(engine::LoadContentJson("Huge.json", "Huge.json", problems, &why));
  EXPECT_EQ(why, tooLarge);
  ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
  EXPECT_THAT(errors[0], HasSubstr("Huge.json " + tooLarge));
  EXPECT_THAT(errors[1], HasSubstr("Huge.txt " + tooLarge));
  EXPECT_TRUE(Resources::Load("Fits"));
}

TEST_F(ResourcesOwnContent, AChainNestedTooDeepIsCutWithAnError) {
  // The error text below says 64, so changing kMaxNesting means changing that text too. With 64
  // there are 74 files, and the last names Deep/74, which is not written; the cut comes earlier,
  // so no missing-asset error joins the one expected.
  const int n = Resources::kMaxNesting + 10;
  for (int i = 0; i < n; ++i) Link("Deep/" + std::to_string(i), "Deep/" + std::to_string(i + 1));
  // The head of the chain still loads; only the reference past the limit is cut, and the error
  // names the file the chain began with.
  EXPECT_TRUE(Resources::Load("Deep/0"));
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_THAT(errors[0], HasSubstr("Deep/0.json: references nested deeper than 64 assets"));
}

TEST_F(ResourcesOwnContent, ALinkOutOfTheContentFolderIsRefusedByEveryReader) {
  namespace fs = std::filesystem;
  // Lies beside the content folder, not in it. The files placed here are well formed, so a reader
  // that followed a link would succeed and the test would notice.
  const fs::path outside = dir / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "secret.json") << R"({"type": "TestLink"})";
  std::ofstream(outside / "secret.txt") << "secret";
  fs::create_directories(dir / "content" / "Items");
  fs::create_symlink(outside / "secret.json", dir / "content" / "Items" / "Linked.json");
  fs::create_symlink(outside / "secret.txt", dir / "content" / "Items" / "Linked.txt");
  // With a linked folder the path "Elsewhere/secret" contains no "..", so its spelling gives
  // nothing away and the link itself has to be resolved.
  fs::create_directory_symlink(outside, dir / "content" / "Elsewhere");
  test_support::WriteContentFile(dir, "Items/Inside.txt", "inside");
  // A relative link target is resolved from the folder of the link, so this points to
  // Items/Inside.txt.
  fs::create_symlink("Inside.txt", dir / "content" / "Items" / "Alias.txt");

  EXPECT_FALSE(Resources::Load("Items/Linked"));
  EXPECT_FALSE(Resources::Load("Elsewhere/secret"));
  EXPECT_FALSE(Resources::LoadText("Items/Linked"));
  EXPECT_FALSE(Resources::LoadBytes("Elsewhere/secret.txt"));
  EXPECT_FALSE(Resources::Exists("Items/Linked"));
  // Two calls to Load, one to LoadText and one to LoadBytes make four. Exists answers false
  // without logging.
  ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
  for (const std::string& e : errors) EXPECT_THAT(e, HasSubstr("leads out of the content folder"));
  std::string reason;
  // FileOnDisk explains a refusal through reason, and the text differs by cause: a link names its
  // real target, while a climbing path is refused as written.
  EXPECT_FALSE(Resources::FileOnDisk("Items/Linked.txt", &reason));
  EXPECT_THAT(reason, HasSubstr("leads out of the content folder (to " + (outside / "secret.txt").string()));
  EXPECT_FALSE(Resources::FileOnDisk("../outside/secret.txt", &reason));
  EXPECT_THAT(reason, HasSubstr("climbs out of the content folder"));
  // A mounted folder keeps its files inside it the same way.
  fs::create_directories(dir / "library");
  fs::create_symlink(outside / "secret.txt", dir / "library" / "secret.txt");
  // Paths that begin with "Library/" now resolve in this folder, which is outside the content
  // folder, and the refusal names the mount instead.
  Resources::Mount("Library", (dir / "library").string());
  EXPECT_FALSE(Resources::FileOnDisk("Library/secret.txt", &reason));
  EXPECT_THAT(reason, HasSubstr("leads out of the folder known as Library"));

  // A link that stays inside the folder is an ordinary file.
  EXPECT_EQ(Resources::LoadText("Items/Alias"), "inside");
  EXPECT_TRUE(Resources::FileOnDisk("Items/Alias.txt"));
}

// What one application learnt of the content's files serves the next only while the files are
// as they were: a file rewritten in place (same size, possibly within one tick of the clock),
// a file replaced by a link out of the folder, a file removed or added are all seen as they are.
TEST_F(ResourcesOwnContent, ANextApplicationSeesTheContentFilesAsTheyAreNow) {
  namespace fs = std::filesystem;
  auto reopen = [this] {
    // Assigning alone would build the new Application while the old one still lived. Resetting
    // first keeps the two from overlapping.
    app.reset();  // takes the log receivers with it
    app = std::make_unique<Application>(test_support::ContentAppOptions(dir));
    CaptureLog([this](const std::string& m, engine::LogType t) {
      if (t == engine::LogType::Error) errors.push_back(m);
    });
  };
  auto title = [](const char* path) {
    // The pointer is released on return, so the test itself does not keep the asset in use between
    // calls.
    auto note = std::dynamic_pointer_cast<TestNote>(Resources::Load(path));
    return note ? note->text : std::string("(none)");
  };
  test_support::WriteContentFile(dir, "Notes/Same.json", R"({"type": "TestNote", "text": "aaaa"})");
  test_support::WriteContentFile(dir, "Notes/Moved.json", R"({"type": "TestNote", "text": "here"})");
  EXPECT_EQ(title("Notes/Same"), "aaaa");
  EXPECT_EQ(title("Notes/Moved"), "here");
  EXPECT_TRUE(Resources::Exists("Notes/Moved"));
  EXPECT_FALSE(Resources::Exists("Notes/Later"));

  reopen();
  // "bbbb" is as long as "aaaa", so the size of the file cannot give the change away.
  test_support::WriteContentFile(dir, "Notes/Same.json", R"({"type": "TestNote", "text": "bbbb"})");
  const fs::path outside = dir / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "Moved.json") << R"({"type": "TestNote", "text": "away"})";
  // The old file must go first, because create_symlink fails when the name is already taken.
  fs::remove(dir / "content" / "Notes" / "Moved.json");
  fs::create_symlink(outside / "Moved.json", dir / "content" / "Notes" / "Moved.json");
  test_support::WriteContentFile(dir, "Notes/Later.txt", "later");
  EXPECT_EQ(title("Notes/Same"), "bbbb");
  EXPECT_EQ(title("Notes/Moved"), "(none)");
  EXPECT_FALSE(Resources::Exists("Notes/Moved"));
  EXPECT_TRUE(Resources::Exists("Notes/Later"));
  // The single error comes from loading Notes/Moved; asking whether it exists adds none.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_THAT(errors[0], HasSubstr("leads out of the content folder"));

  reopen();
  fs::remove(dir / "content" / "Notes" / "Later.txt");
  EXPECT_FALSE(Resources::Exists("Notes/Later"));
  EXPECT_EQ(title("Notes/Same"), "bbbb");
}

// A file last changed well before it was read is not read again by the next application while
// its stamp holds: only a write that puts the old modification time back could hide a change from
// it, and any other write is seen.
TEST_F(ResourcesOwnContent, ASettledFileIsAnsweredFromItsParseWhileItsStampHolds) {
  namespace fs = std::filesystem;
  auto reopen = [this] {
    app.reset();
    app = std::make_unique<Application>(test_support::ContentAppOptions(dir));
  };
  auto title = [] {
    auto note = std::dynamic_pointer_cast<TestNote>(Resources::Load("Notes/Old"));
    return note ? note->text : std::string("(none)");
  };
  const fs::path file = dir / "content" / "Notes" / "Old.json";
  test_support::WriteContentFile(dir, "Notes/Old.json", R"({"type": "TestNote", "text": "aaaa"})");
  // Setting the time back an hour makes the file count as settled. The test above writes and reads
  // at once, so there an unchanged stamp would prove nothing.
  const auto longAgo = fs::last_write_time(file) - std::chrono::hours(1);
  fs::last_write_time(file, longAgo);
  EXPECT_EQ(title(), "aaaa");

  reopen();
  test_support::WriteContentFile(dir, "Notes/Old.json", R"({"type": "TestNote", "text": "bbbb"})");
  fs::last_write_time(file, longAgo);  // the stamp as it was: the parse answers, unread
  // The old text is the expected answer: size and modification time both match what was
  // remembered, so the file is not opened again.
  EXPECT_EQ(title(), "aaaa");

  reopen();
  test_support::WriteContentFile(dir, "Notes/Old.json", R"({"type": "TestNote", "text": "cccc"})");
  // Here the modification time is not put back, so the stamp no longer matches and the new text is
  // read.
  EXPECT_EQ(title(), "cccc");
}

TEST_F(ResourcesOwnContent, ATerminationSignalStopsALongLoadAfterTheAssetInHand) {
  // Has to come before the load, since Many/3 raises SIGTERM while it is being read.
  Application::QuitOnTerminationSignals();
  // Single digits keep path order and number order the same, so Many/0 to Many/3 are loaded by the
  // time the signal stops the rest, which gives the 4 below.
  for (int i = 0; i < 10; ++i) Link("Many/" + std::to_string(i), "", i == 3);
  auto loaded = Resources::LoadAll("Many");
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(loaded.size(), 4u);  // the asset being read when the signal came is finished
  // Many/7 was not reached before the signal, so it would need a fresh load and is turned down.
  // Many/2 is answered from the cache.
  EXPECT_FALSE(Resources::Load("Many/7"));
  EXPECT_TRUE(Resources::Load("Many/2"));  // what is loaded stays at hand
  EXPECT_THAT(errors, IsEmpty());          // quitting is no failure
  // Exactly one note is expected, although both LoadAll and the later Load were cut short by the
  // quit.
  EXPECT_THAT(notes, ElementsAre(HasSubstr("quitting; assets are no longer loaded")));
}

}  // namespace
