/*
 * Feeds short JSON texts to JsonReader::Parse and checks both the values that come out and the
 * problems collected on the way. Most tests pass the parsed reader to one shared function that
 * fills a Record, so a single set of reads meets good, absent, mistyped and unparsable input.
 * Reads never throw in these tests' expectations: a bad field leaves its target alone and adds an
 * entry to the JsonProblems given to Parse. A table of cases pins the file, field path and message
 * of a single problem, and the remaining tests cover order, broken text, enum values and the
 * lifetime of child readers.
 */
#include "engine/core/json_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::JsonProblems;
using engine::JsonReader;
using ::testing::HasSubstr;

// The enumerators' order has to match the name list passed to ReadEnum in ReadRecord, because a
// name's position there becomes the value: "Epic" is at position 2.
enum class Kind { Common, Rare, Epic };

// What a loader of a small record reads: every kind of field the reader offers.
struct Record {
  // The defaults here and below differ from the values the tests' JSON supplies wherever a read is
  // checked, so a field that was left alone can be told from one that was read.
  int cost = -1;
  int64_t id = -1;
  float weight = -1;
  double ratio = -1;
  bool hidden = false;
  std::string title = "default";
  std::vector<int> counts{9};
  std::vector<std::string> tags{"keep"};
  Kind kind = Kind::Common;
  int effectAmount = -1;
  std::vector<int> effectAmounts;
};

// The order of the reads is the order in which problems are collected, and
// CollectsEveryProblemOfAFileInOrder depends on it. Only cost is required at the top level.
Record ReadRecord(const JsonReader& r) {
  Record rec;
  r.Require("cost", rec.cost);
  r.Read("id", rec.id);
  r.Read("weight", rec.weight);
  r.Read("ratio", rec.ratio);
  r.Read("hidden", rec.hidden);
  r.Read("title", rec.title);
  r.Read("counts", rec.counts);
  r.Read("tags", rec.tags);
  r.ReadEnum("kind", rec.kind, {"Common", "Rare", "Epic"});
  // With no "effect" in the text, Child gives a reader that is not valid, and reading from it
  // keeps the default without reporting anything.
  r.Child("effect").Read("amount", rec.effectAmount);
  r.ForEach("effects", [&](JsonReader& e) {
    int amount = 0;
    // The amount is added only when Require succeeds, so effectAmounts can end up shorter than the
    // JSON array.
    if (e.Require("amount", amount)) rec.effectAmounts.push_back(amount);
  });
  return rec;
}

TEST(JsonReader, ReadsEveryFieldKindWithoutProblems) {
  JsonProblems problems;
  // The text also holds the accepted conversions: 2.0 in counts reads as the integer 2, the
  // integer 2 reads as a double for ratio, and the unknown key "extra" is no problem.
  auto r = JsonReader::Parse(R"({"cost": 3, "id": 9007199254740993, "weight": 1.5, "ratio": 2, "hidden": true,
      "title": "Fire", "counts": [1, 2.0, 3], "tags": ["a", "b"], "kind": "Epic",
      "effect": {"amount": 4}, "effects": [{"amount": 5}, {"amount": 6}], "extra": "ignored"})",
                             "rec.json", problems);
  Record rec = ReadRecord(r);
  EXPECT_TRUE(problems.empty()) << problems.ToString();
  EXPECT_EQ(rec.cost, 3);
  EXPECT_EQ(rec.id, 9007199254740993LL);  // beyond a double's exact range: read as an integer
  EXPECT_FLOAT_EQ(rec.weight, 1.5f);
  EXPECT_DOUBLE_EQ(rec.ratio, 2.0);
  EXPECT_TRUE(rec.hidden);
  EXPECT_EQ(rec.title, "Fire");
  EXPECT_EQ(rec.counts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rec.tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(rec.kind, Kind::Epic);
  EXPECT_EQ(rec.effectAmount, 4);
  EXPECT_EQ(rec.effectAmounts, (std::vector<int>{5, 6}));
}

TEST(JsonReader, AbsentAndNullOptionalFieldsKeepDefaultsSilently) {
  JsonProblems problems;
  auto r = JsonReader::Parse(R"({"cost": 1, "title": null, "kind": null})", "rec.json", problems);
  Record rec = ReadRecord(r);
  EXPECT_TRUE(problems.empty()) << problems.ToString();
  EXPECT_EQ(rec.title, "default");
  EXPECT_EQ(rec.kind, Kind::Common);
  EXPECT_EQ(rec.counts, (std::vector<int>{9}));
  // A key whose value is null counts as absent, which is also why a required null field is
  // reported as missing.
  EXPECT_FALSE(r.Has("title"));
}

struct ProblemCase {
  const char* name;
  const char* json;
  // The full path, such as effects[1].amount, or empty when the text as a whole could not be
  // parsed.
  const char* field;
  const char* message;  // a part of the message
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProblemCase; it makes failures show the case's name.
void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class JsonReaderProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(JsonReaderProblems, ReportsOneProblemWithFileAndFieldAndKeepsDefault) {
  const ProblemCase& c = GetParam();
  JsonProblems problems;
  auto r = JsonReader::Parse(c.json, "Data/rec.json", problems);
  Record rec = ReadRecord(r);
  // This must be an ASSERT, since the next line indexes the first problem.
  ASSERT_EQ(problems.all().size(), 1u) << problems.ToString();
  const auto& p = problems.all()[0];
  EXPECT_EQ(p.file, "Data/rec.json");
  EXPECT_EQ(p.field, c.field);
  EXPECT_THAT(p.message, HasSubstr(c.message));
  // The field part is left out when the path is empty, so the text begins "Data/rec.json: cost: "
  // for a field but just "Data/rec.json: " for a syntax error.
  EXPECT_THAT(p.ToString(), HasSubstr(std::string("Data/rec.json: ") + (*c.field ? c.field + std::string(": ") : "")));
  // Fields that were readable are read, the faulty one keeps its default.
  const std::string field = c.field;
  // Each row about another field must therefore carry "cost": 1 if its text parses; otherwise the
  // missing cost would be a second problem.
  if (field != "cost" && r.valid()) {
    EXPECT_EQ(rec.cost, 1);
  }
  if (field == "title") {
    EXPECT_EQ(rec.title, "default");
  }
  // A prefix test, so it matches "counts" and "counts[1]" alike. One bad element discards the
  // whole list: [1, "two", 3] leaves {9}, not {1, 3}.
  if (field.rfind("counts", 0) == 0) {
    EXPECT_EQ(rec.counts, (std::vector<int>{9}));
  }
  if (field == "kind") {
    EXPECT_EQ(rec.kind, Kind::Common);
  }
}

// Each name becomes part of a test's name, so it must be unique and made of letters and digits.
// Positions count from 1: in the SyntaxError row the stray brace is the twelfth character of the
// second line, and in TrailingGarbage the x is byte 13.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonReaderProblems,
    ::testing::Values(
        ProblemCase{"MissingRequired", R"({"title": "x"})", "cost", "missing required field"},
        ProblemCase{"RequiredButNull", R"({"cost": null})", "cost", "missing required field"},
        ProblemCase{"StringForInt", R"({"cost": "3"})", "cost", "expected an integer, found a string"},
        ProblemCase{"FractionForInt", R"({"cost": 2.5})", "cost", "expected an integer, found the number 2.5"},
        ProblemCase{"IntOutOfRange", R"({"cost": 3000000000})", "cost", "out of range"},
        ProblemCase{"NumberForString", R"({"cost": 1, "title": 7})", "title", "expected a string, found the number 7"},
        ProblemCase{"NumberForBool", R"({"cost": 1, "hidden": 1})", "hidden", "expected a boolean"},
        ProblemCase{"FloatOutOfRange", R"({"cost": 1, "weight": 1e300})", "weight", "out of range for a float"},
        ProblemCase{"ObjectForList", R"({"cost": 1, "counts": {}})", "counts", "expected an array, found an object"},
        ProblemCase{"BadListElement", R"({"cost": 1, "counts": [1, "two", 3]})", "counts[1]", "expected an integer"},
        ProblemCase{"BadStringListElement", R"({"cost": 1, "tags": ["a", false]})", "tags[1]", "found false"},
        ProblemCase{"BadEnumName", R"({"cost": 1, "kind": "Legendary"})", "kind",
                    "unknown name \"Legendary\" (expected one of: Common, Rare, Epic)"},
        ProblemCase{"EnumNameIsCaseSensitive", R"({"cost": 1, "kind": "rare"})", "kind", "unknown name \"rare\""},
        ProblemCase{"BadEnumNumber", R"({"cost": 1, "kind": 3})", "kind", "unknown value 3"},
        ProblemCase{"EnumOfWrongType", R"({"cost": 1, "kind": [1]})", "kind", "expected a name or a number"},
        ProblemCase{"NestedWrongType", R"({"cost": 1, "effect": {"amount": "lots"}})", "effect.amount",
                    "expected an integer"},
        ProblemCase{"NestedNotAnObject", R"({"cost": 1, "effect": 5})", "effect", "expected an object"},
        ProblemCase{"ArrayElementMissingRequired", R"({"cost": 1, "effects": [{"amount": 1}, {}]})",
                    "effects[1].amount", "missing required field"},
        ProblemCase{"ArrayElementNotAnObject", R"({"cost": 1, "effects": [{"amount": 1}, 2]})", "effects[1]",
                    "expected an object, found the number 2"},
        ProblemCase{"ForEachOverNonArray", R"({"cost": 1, "effects": "none"})", "effects", "expected an array"},
        ProblemCase{"SyntaxError", "{\"cost\": 1,\n  \"title\": }", "", "line 2, column 12"},
        ProblemCase{"TrailingGarbage", R"({"cost": 1} x)", "", "(byte 13)"},
        ProblemCase{"EmptyText", "", "", "parse error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReader, CollectsEveryProblemOfAFileInOrder) {
  JsonProblems problems;
  auto r = JsonReader::Parse(R"({"title": 1, "counts": ["a", "b"], "kind": "None"})", "f.json", problems);
  ReadRecord(r);
  std::vector<std::string> fields;
  for (const auto& p : problems.all()) fields.push_back(p.field);
  EXPECT_EQ(fields, (std::vector<std::string>{"cost", "title", "counts[0]", "counts[1]", "kind"}));
  const std::string text = problems.ToString();
  // Five problems joined by newlines, with none after the last, give four.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

// Even the required cost goes unreported here, so a broken file yields its parse error alone and
// not a missing-field problem on top.
TEST(JsonReader, SyntaxErrorLeavesAnEmptyReaderThatReportsNothingMore) {
  JsonProblems problems;
  auto r = JsonReader::Parse("[1, 2", "broken.json", problems);
  EXPECT_FALSE(r.valid());
  EXPECT_FALSE(r.isObject());
  EXPECT_EQ(r.Size(), 0u);
  ReadRecord(r);
  EXPECT_EQ(problems.all().size(), 1u) << problems.ToString();
}

// Without a value list a number must be a position in the names. With {5, 10}, both "High" and the
// number 10 give 10, and a refused number leaves its target at -1.
TEST(JsonReader, EnumByNumberAndByExplicitValues) {
  JsonProblems problems;
  auto r = JsonReader::Parse(R"({"a": 1, "b": "High", "c": 10, "d": 2})", "e.json", problems);
  int a = -1, b = -1, c = -1, d = -1;
  EXPECT_TRUE(r.ReadEnum("a", a, {"Zero", "One"}));
  EXPECT_TRUE(r.ReadEnum("b", b, {"Low", "High"}, {5, 10}));
  EXPECT_TRUE(r.ReadEnum("c", c, {"Low", "High"}, {5, 10}));
  EXPECT_FALSE(r.ReadEnum("d", d, {"Low", "High"}, {5, 10}));  // 2 is a position, not a value
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 10);
  EXPECT_EQ(c, 10);
  EXPECT_EQ(d, -1);
  EXPECT_EQ(problems.all().size(), 1u);
}

TEST(JsonReader, ChildrenOutliveTheParsedReaderAndNavigate) {
  JsonProblems problems;
  auto list = JsonReader::Parse("null", "x", problems);  // replaced below
  {
    auto r = JsonReader::Parse(R"({"list": [{"v": 1}, {"v": 2}], "obj": {"k": 1, "j": 2}})", "n.json", problems);
    list = r.Child("list");
    // Keys come back sorted, not in the order of the text, where k stands first.
    EXPECT_EQ(r.Child("obj").Keys(), (std::vector<std::string>{"j", "k"}));
    EXPECT_FALSE(r.Child("absent").valid());
  }
  // The parsed reader is gone by now, so the child must keep the document alive by itself.
  ASSERT_TRUE(list.isArray());
  ASSERT_EQ(list.Size(), 2u);
  int v = 0;
  EXPECT_TRUE(list.At(1).Read("v", v));
  EXPECT_EQ(v, 2);
  EXPECT_EQ(list.At(1).path(), "list[1]");
  // An index past the end gives a reader that is not valid and, as the last check shows, reports
  // no problem.
  EXPECT_FALSE(list.At(2).valid());
  EXPECT_TRUE(problems.empty()) << problems.ToString();
}

}  // namespace
