// Binary object streams: what the writer emits reads back whole, what earlier builds wrote (shared
// strings, both null-run kinds, negative ids, another library version) reads too, and anything
// else is refused with a reason, never read past its end.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/serial/nrbf.h"

namespace nrbf = engine::nrbf;

namespace {

using Bytes = std::vector<uint8_t>;

const nrbf::ClassShape& Pick() {
  static const nrbf::ClassShape shape{"RunHistory+LootPick",
                                      {{"ArtifactID", nrbf::MemberKind::String, {}},
                                       {"IsGold", nrbf::MemberKind::Bool, {}},
                                       {"Steps", nrbf::MemberKind::Int32, {}},
                                       {"Share", nrbf::MemberKind::Single, {}},
                                       {"Province", nrbf::MemberKind::Enum, "Province"},
                                       {"Schools", nrbf::MemberKind::EnumArray, "ComboType"}}};
  return shape;
}

nrbf::RecordValues PickValues(const std::string& id, bool gold, int32_t steps, float share, int32_t province,
                              std::vector<int32_t> schools) {
  return {id, gold, steps, share, province, std::move(schools)};
}

// A hand-made stream, for the shapes our writer never emits.
struct Stream {
  Bytes b;
  Stream& U8(uint8_t v) { return b.push_back(v), *this; }
  Stream& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Stream& F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return I32(static_cast<int32_t>(u));
  }
  Stream& Str(const std::string& s) {
    for (size_t n = s.size();; n >>= 7) {  // the length, seven bits a byte, low bits first
      if (n < 0x80) {
        U8(static_cast<uint8_t>(n));
        break;
      }
      U8(static_cast<uint8_t>((n & 0x7F) | 0x80));
    }
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Stream& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
  // A string list whose _items array is written by the caller with the given id.
  Stream& StringListHead(const std::string& library, int32_t size) {
    U8(4).I32(1).Str("System.Collections.Generic.List`1[[System.String, " + library + "]]").I32(3);
    Str("_items").Str("_size").Str("_version").U8(6).U8(0).U8(0).U8(8).U8(8);
    return U8(9).I32(2).I32(size).I32(size);
  }
};

TEST(NrbfTest, EveryShapeReadsBackWhatWasWritten) {
  const std::vector<std::vector<std::string>> stringLists = {{}, {"a"}, {"e9da8180", "", "naïve ünïcode", "x", "y"}};
  for (const auto& list : stringLists) {
    std::string why;
    auto back = nrbf::ReadStringList(nrbf::WriteStringList(list), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, list);
  }

  const std::vector<int32_t> ints = {0, -1, 7, 2147483647, -2147483647 - 1};
  auto intsBack = nrbf::ReadInt32List(nrbf::WriteInt32List(ints));
  ASSERT_TRUE(intsBack);
  EXPECT_EQ(*intsBack, ints);

  const std::vector<bool> flags = {true, false, false, true};
  auto flagsBack = nrbf::ReadBoolArray(nrbf::WriteBoolArray(flags));
  ASSERT_TRUE(flagsBack);
  EXPECT_EQ(*flagsBack, flags);

  // Five records: the list's items array has three spare slots, written as a null run.
  std::vector<nrbf::RecordValues> picks;
  for (int i = 0; i < 5; ++i)
    picks.push_back(PickValues("id-" + std::to_string(i), i % 2 == 0, i * 3, 0.25f * i, i, std::vector<int32_t>(i, i)));
  std::string why;
  auto listBack = nrbf::ReadRecordList(nrbf::WriteRecordList(Pick(), picks), Pick(), &why);
  ASSERT_TRUE(listBack) << why;
  EXPECT_EQ(*listBack, picks);
  auto arrayBack = nrbf::ReadRecordArray(nrbf::WriteRecordArray(Pick(), picks), Pick(), &why);
  ASSERT_TRUE(arrayBack) << why;
  EXPECT_EQ(*arrayBack, picks);
}

// What the runtime's serializer writes for a list of records, byte for byte, whichever way the
// records are handed over: the class and member types with the first record, the others by
// reference to them; each enumeration's metadata once, with negative ids; strings inline with
// ids after the records'; enumeration arrays after the records; spare slots as a null run.
TEST(NrbfTest, WritesARecordListAsTheRuntimeDoes) {
  const std::vector<nrbf::RecordValues> picks = {PickValues("a", true, 3, 0.5f, 2, {1}),
                                                 PickValues("bc", false, -1, 0, 2, {})};
  const std::string library = nrbf::kGameLibrary;
  Stream s;
  s.Header().U8(12).I32(2).Str(library);
  s.U8(4).I32(1).Str("System.Collections.Generic.List`1[[RunHistory+LootPick, " + library + "]]").I32(3);
  s.Str("_items").Str("_size").Str("_version").U8(4).U8(0).U8(0).Str("RunHistory+LootPick[]").I32(2).U8(8).U8(8);
  s.U8(9).I32(3).I32(2).I32(2);
  s.U8(7).I32(3).U8(0).I32(1).I32(4).U8(4).Str("RunHistory+LootPick").I32(2);  // the items, 4 slots
  s.U8(9).I32(4).U8(9).I32(5).U8(13).U8(2);
  s.U8(5).I32(4).Str("RunHistory+LootPick").I32(6);
  s.Str("ArtifactID").Str("IsGold").Str("Steps").Str("Share").Str("Province").Str("Schools");
  s.U8(1).U8(0).U8(0).U8(0).U8(4).U8(4).U8(1).U8(8).U8(11).Str("Province").I32(2).Str("ComboType[]").I32(2).I32(2);
  s.U8(6).I32(6).Str("a").U8(1).I32(3).F32(0.5f);
  s.U8(5).I32(-1).Str("Province").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(2);
  s.U8(9).I32(7);
  s.U8(1).I32(5).I32(4);  // the second record, by reference to the first one's class
  s.U8(6).I32(8).Str("bc").U8(0).I32(-1).F32(0).U8(1).I32(-2).I32(-1).I32(2).U8(9).I32(9);
  s.U8(7).I32(7).U8(0).I32(1).I32(1).U8(4).Str("ComboType").I32(2);
  s.U8(5).I32(-3).Str("ComboType").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(1);
  s.U8(7).I32(9).U8(0).I32(1).I32(0).U8(4).Str("ComboType").I32(2);
  s.U8(11);

  EXPECT_EQ(nrbf::WriteRecordList(Pick(), picks), s.b);
  // Handed over one at a time into one record's values, which still hold the record before.
  EXPECT_EQ(nrbf::WriteRecordList(Pick(), picks.size(),
                                  [&](size_t i, nrbf::RecordValues& values) {
                                    for (size_t m = 0; m < values.size(); ++m) values[m] = picks[i][m];
                                  }),
            s.b);
  for (size_t n : {0u, 1u, 5u, 300u}) {
    std::vector<nrbf::RecordValues> many;
    for (size_t i = 0; i < n; ++i)
      many.push_back(PickValues(std::string(i % 200, 'x'), i % 3 == 0, static_cast<int32_t>(i), 0.25f,
                                static_cast<int32_t>(i % 4), std::vector<int32_t>(i % 3, 1)));
    auto fill = [&](size_t i, nrbf::RecordValues& values) { values = many[i]; };
    EXPECT_EQ(nrbf::WriteRecordList(Pick(), n, fill), nrbf::WriteRecordList(Pick(), many)) << n << " records";
    EXPECT_EQ(nrbf::WriteRecordArray(Pick(), n, fill), nrbf::WriteRecordArray(Pick(), many)) << n << " records";
  }
}

TEST(NrbfTest, ReadsWhatEarlierBuildsWrote) {
  // Another runtime version in the element's library name, a string shared by reference, a
  // forward reference to a string written later, and both null-run kinds for spare slots.
  Stream s;
  s.Header().StringListHead("mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089", 3);
  s.U8(17).I32(2).I32(8);        // the items array, 8 slots
  s.U8(6).I32(3).Str("shared");  // [0]
  s.U8(9).I32(3);                // [1] the same string
  s.U8(9).I32(4);                // [2] a string written below
  s.U8(13).U8(2);                // [3..4] a short null run
  s.U8(14).I32(2);               // [5..6] a long null run
  s.U8(10);                      // [7]
  s.U8(6).I32(4).Str("later");
  s.U8(11);
  std::string why;
  auto list = nrbf::ReadStringList(s.b, &why);
  ASSERT_TRUE(list) << why;
  EXPECT_EQ(*list, (std::vector<std::string>{"shared", "shared", "later"}));

  // A record whose enum value is a nested record with a negative id and a nesting prefix in
  // its class name, inside another library's name and version.
  const nrbf::ClassShape shape{
      "BattleHistory+ArtifactInfo",
      {{"HeroID", nrbf::MemberKind::String, {}}, {"Side", nrbf::MemberKind::Enum, "Province"}}};
  Stream r;
  r.Header().U8(12).I32(2).Str("Assembly-CSharp, Version=1.4.2.0, Culture=neutral, PublicKeyToken=null");
  r.U8(7).I32(1).U8(0).I32(1).I32(1).U8(4).Str("BattleHistory+ArtifactInfo").I32(2);  // the array
  r.U8(9).I32(3);
  r.U8(5).I32(3).Str("BattleHistory+ArtifactInfo").I32(2).Str("HeroID").Str("Side").U8(1).U8(4);
  r.Str("Campaign+Province").I32(2).I32(2);
  r.U8(6).I32(4).Str("hero-1");
  r.U8(5).I32(-5).Str("Campaign+Province").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(3);
  r.U8(11);
  auto records = nrbf::ReadRecordArray(r.b, shape, &why);
  ASSERT_TRUE(records) << why;
  ASSERT_EQ(records->size(), 1u);
  EXPECT_EQ((*records)[0], (nrbf::RecordValues{std::string("hero-1"), int32_t{3}}));
}

TEST(NrbfTest, RefusesEveryOtherStreamWithAReason) {
  std::vector<nrbf::RecordValues> picks = {PickValues("a", true, 1, 1.5f, 2, {1, 2}),
                                           PickValues("b", false, 2, 0, 0, {})};
  const Bytes good = nrbf::WriteRecordList(Pick(), picks);

  // Cut anywhere, the stream is refused (and the sanitizer sees no read past the end).
  for (size_t n = 0; n < good.size(); ++n) {
    std::string why;
    EXPECT_FALSE(nrbf::ReadRecordList(Bytes(good.begin(), good.begin() + static_cast<long>(n)), Pick(), &why))
        << "cut at " << n;
    EXPECT_FALSE(why.empty());
  }

  auto refused = [](const Bytes& bytes, const nrbf::ClassShape& shape, const std::string& expect,
                    const nrbf::Limits& limits = {}) {
    std::string why;
    EXPECT_FALSE(nrbf::ReadRecordList(bytes, shape, &why, limits)) << expect;
    EXPECT_NE(why.find(expect), std::string::npos) << why;
  };

  nrbf::ClassShape otherClass = Pick();
  otherClass.className = "RunHistory+Other";
  refused(good, otherClass, "unexpected class");
  nrbf::ClassShape otherMember = Pick();
  otherMember.members[2].name = "Turns";
  refused(good, otherMember, "has no member Turns");
  nrbf::ClassShape otherKind = Pick();
  otherKind.members[1].kind = nrbf::MemberKind::Int32;
  refused(good, otherKind, "IsGold is not an integer");

  Bytes header = good;
  header[0] = 1;
  refused(header, Pick(), "serialization header");
  Bytes trailing = good;
  trailing.push_back(0);
  refused(trailing, Pick(), "bytes follow");
  refused(good, Pick(), "records", nrbf::Limits{1u << 20, 4, 16});
  refused(good, Pick(), "larger than", nrbf::Limits{16, 1u << 20, 16});
  refused(good, Pick(), "deeper", nrbf::Limits{1u << 20, 1u << 20, 1});

  // Record kinds the game never writes (members without types, a general object array of
  // arrays) and a list that claims more items than its array holds.
  Stream untyped;
  untyped.Header().U8(3).I32(1).Str("RunHistory+LootPick").I32(0).I32(2).U8(11);
  refused(untyped.b, Pick(), "without member types");
  Stream bigSize;
  bigSize.Header().StringListHead("mscorlib", 5).U8(17).I32(2).I32(1).U8(10).U8(11);
  std::string why;
  EXPECT_FALSE(nrbf::ReadStringList(bigSize.b, &why));
  EXPECT_NE(why.find("passes"), std::string::npos) << why;

  // A long null run in a few bytes counts toward the record limit instead of making a reader
  // hold millions of empty slots.
  Stream nulls;
  nulls.Header().StringListHead("mscorlib", 0).U8(17).I32(2).I32(600).U8(14).I32(600);
  nulls.U8(17).I32(3).I32(600).U8(14).I32(600).U8(11);
  EXPECT_FALSE(nrbf::ReadStringList(nulls.b, &why, nrbf::Limits{1u << 20, 1000, 16}));
  EXPECT_NE(why.find("records"), std::string::npos) << why;
  Stream pastEnd;
  pastEnd.Header().StringListHead("mscorlib", 0).U8(17).I32(2).I32(2).U8(13).U8(3).U8(11);
  EXPECT_FALSE(nrbf::ReadStringList(pastEnd.b, &why));
  EXPECT_NE(why.find("passes the end"), std::string::npos) << why;

  // A string list is not an integer list, nor a record list.
  EXPECT_FALSE(nrbf::ReadInt32List(nrbf::WriteStringList({"1"}), &why));
  EXPECT_FALSE(nrbf::ReadRecordList(nrbf::WriteStringList({"1"}), Pick(), &why));
}

}  // namespace
