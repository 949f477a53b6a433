/*
 * Feeds workbooks, zipped and binary, to engine::ReadFirstSheet and checks either the rows that
 * come back or the error text of a refusal. Broken inputs are made in memory: a fixture is read
 * whole, then cut, flipped or patched, so the files on disk stay as they are. The refusals share
 * one parameterised test that is instantiated twice, once for general and zipped cases and once
 * for single faults in small.xls. For those faults, a small helper finds the places to patch by
 * reading the fixture's own header, directory and records.
 */
#include "engine/serial/xlsx.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>
#include "support/checkout_paths.h"

namespace {

using engine::ReadFirstSheet;
using Bytes = std::vector<unsigned char>;
using Rows = std::vector<std::vector<std::string>>;
using ::testing::HasSubstr;

// A file that can't be opened gives empty bytes, not a failure here, so a missing fixture shows up
// later as the reader's "empty workbook" error.
Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(SHARDLANE_FIXTURES_DIR) + "/workbooks/" + name, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Xlsx, ReadsFirstSheetWithGapsSharedInlineRichAndNumbers) {
  std::string error;
  auto book = ReadFirstSheet(Fixture("small.xlsx"), &error);
  ASSERT_TRUE(book) << error;
  // Gaps are part of the result: a skipped cell before a later one is an empty string, a row
  // without cells is an empty vector, and rows are not padded to one width. The lengths here are
  // 4, 4, 0, 5 and 2.
  EXPECT_EQ(book->rows, (Rows{
                            {"Key", "English", "", "French"},
                            {"hello", "Hello, world", "", "Bonjour"},
                            {},
                            {"42", "2.5", " padded ", "", "line\r_x0041_ \xF0\x9F\x98\x80"},
                            {"", "x"},
                        }));
}

// The bytes come from a function, so a fixture is loaded when its test runs and not while the
// table is being registered. The name becomes the test's suffix, so it must be unique in its table
// and hold only letters, digits and underscores.
struct BadCase {
  const char* name;
  std::function<Bytes()> bytes;
  const char* error;  // a part of the error text
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BadCase's namespace.
// Without it a failing case would be printed as raw object bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class XlsxRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(XlsxRefuses, WithAnErrorAndNoWorkbook) {
  std::string error;
  auto book = ReadFirstSheet(GetParam().bytes(), &error);
  EXPECT_FALSE(book);
  EXPECT_THAT(error, HasSubstr(GetParam().error));
  // The bytes are made afresh for this second call, which leaves out the error pointer.
  EXPECT_FALSE(ReadFirstSheet(GetParam().bytes()));  // no error text asked for: still refused
}

// Keeps the front part, rounded down: 1000 bytes at 0.6 leave 600. The fraction must not pass 1,
// or resize would add zero bytes at the end.
Bytes Truncated(const std::string& name, double fraction) {
  Bytes b = Fixture(name);
  b.resize(static_cast<std::size_t>(b.size() * fraction));
  return b;
}

Bytes Corrupted(const std::string& name) {
  // Flip the bytes in the middle of the archive: compressed data of some part, so inflating it or
  // checking its sum fails.
  Bytes b = Fixture(name);
  // XOR with a value other than zero changes each of the 40 bytes. The archive needs at least 59
  // bytes for them to fit; with 2400, bytes 800 to 839 are flipped.
  for (std::size_t i = b.size() / 3; i < b.size() / 3 + 40; ++i) b[i] ^= 0x5A;
  return b;
}

// The size must be at least the signature's length, since the copy does not check it.
Bytes WithSignature(std::vector<unsigned char> signature, std::size_t size) {
  Bytes b(size, 0x41);
  std::copy(signature.begin(), signature.end(), b.begin());
  return b;
}

const std::vector<unsigned char> kOle2 = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

INSTANTIATE_TEST_SUITE_P(
    Table, XlsxRefuses,
    ::testing::Values(
        BadCase{"Empty", [] { return Bytes{}; }, "empty workbook"},
        BadCase{"UnknownFormat",
                [] {
                  return Bytes{'h', 'e', 'l', 'l', 'o'};
                },
                "not a workbook"},
        // A compound file's signature alone makes no binary workbook.
        BadCase{"BinarySignatureThenGarbage", [] { return WithSignature(kOle2, 2048); },
                "compound file: the byte order"},
        BadCase{"ZipSignatureThenGarbage",
                [] {
                  // The signature takes the input past the "not a workbook" answer, so the refusal
                  // has to come from reading the zip.
                  return WithSignature({'P', 'K', 3, 4}, 300);
                },
                "zip"},
        BadCase{"TruncatedXlsx", [] { return Truncated("small.xlsx", 0.6); }, "zip"},
        BadCase{"CorruptedXlsx", [] { return Corrupted("small.xlsx"); }, ""},
        BadCase{"ZipWithoutWorkbook", [] { return Fixture("no_workbook.xlsx"); }, "xl/workbook.xml is missing"},
        BadCase{"MalformedSheetXml", [] { return Fixture("bad_xml.xlsx"); },
                "malformed XML in xl/worksheets/sheet2.xml"},
        BadCase{"MissingSharedString", [] { return Fixture("bad_shared_index.xlsx"); }, "missing shared string \"99\""},
        BadCase{"BadCellReference", [] { return Fixture("bad_cell_ref.xlsx"); }, "bad reference \"A0\""},
        // A leading zero would make "A04" read as A4: no writer makes it, so it is refused.
        BadCase{"LeadingZeroInCellReference", [] { return Fixture("leading_zero_ref.xlsx"); }, "bad reference \"A04\""},
        // 19 KB standing for 16 million cells: refused before they are made.
        BadCase{"FarColumnInEveryRow", [] { return Fixture("far_column.xlsx"); }, "more than 2097152 cells"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Xlsx, EveryTruncationAnswersWithoutCrashing) {
  // A cut-off download or a half-written file: each prefix either reads or is refused with a reason.
  const Bytes whole = Fixture("small.xlsx");
  // Cuts fall at 0, 11, 22 and so on, short of the full size; 2.4 KB gives about 220 prefixes.
  for (std::size_t n = 0; n < whole.size(); n += 11) {
    std::string error;
    auto book = ReadFirstSheet(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)), &error);
    if (!book) {
      EXPECT_FALSE(error.empty()) << "cut at " << n;
    }
  }
}

TEST(Xlsx, KeepsOnlyTheColumnsAskedFor) {
  // The far cells are skipped, not made: the key and text columns of every row come back.
  engine::WorkbookLimits two;
  // The default limits refuse this same file in the table above, so the column limit must apply
  // before cells are counted.
  two.columns = 2;
  std::string error;
  auto far = ReadFirstSheet(Fixture("far_column.xlsx"), &error, two);
  ASSERT_TRUE(far) << error;
  ASSERT_EQ(far->rows.size(), 1000u);
  EXPECT_EQ(far->rows[999], (std::vector<std::string>{"key1000", "text 1000"}));
  auto small = ReadFirstSheet(Fixture("small.xlsx"), &error, two);
  ASSERT_TRUE(small) << error;
  EXPECT_EQ(small->rows[3], (std::vector<std::string>{"42", "2.5"}));
}

// Each case changes one limit and leaves the others at their defaults, so the expected error can
// be traced to that limit.
struct LimitCase {
  const char* name;
  std::function<void(engine::WorkbookLimits&)> set;
  const char* error;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class XlsxLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(XlsxLimits, RefuseAWorkbookBeyondThem) {
  // small.xlsx: 2.4 KB unpacking to about 3 KB, 20 row and cell slots with the gaps, 71 bytes of text.
  engine::WorkbookLimits limits;
  GetParam().set(limits);
  std::string error;
  EXPECT_FALSE(ReadFirstSheet(Fixture("small.xlsx"), &error, limits));
  EXPECT_THAT(error, HasSubstr(GetParam().error));
}

// Each value lies below what small.xlsx needs: 1000 of its 2.4 KB, 2000 of about 3 KB unpacked, 12
// of 20 slots (5 rows plus 15 cells), and 40 of 71 bytes of text.
INSTANTIATE_TEST_SUITE_P(Table, XlsxLimits,
                         ::testing::Values(LimitCase{"FileBytes", [](auto& l) { l.fileBytes = 1000; },
                                                     "larger than the 1000 a workbook may be"},
                                           LimitCase{"UnpackedBytes", [](auto& l) { l.unpackedBytes = 2000; },
                                                     "unpacks to more than the 2000 bytes"},
                                           LimitCase{"Cells", [](auto& l) { l.cells = 12; }, "more than 12 cells"},
                                           LimitCase{"TextBytes", [](auto& l) { l.textBytes = 40; },
                                                     "more than 40 bytes of text"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the binary workbook ----

const Rows kSmallXls = {
    {"Key", "English", "", "Français"},
    {"hello \xF0\x9F\x98\x80", "42", "2.5", "世界 Grüße"},
    {},
    {"", "tail", "12.34", "7", "-3", "0.5", "TRUE", "#DIV/0!"},
    {"inline", "formula text", "3"},
};

// The same workbook in each layout of its compound file (make_small_xls.py): ordinary sectors, the
// mini stream, 4096-byte sectors, and an allocation list that goes on past the header.
TEST(Xls, ReadsTheFirstWorksheetInEveryLayout) {
  for (const char* name : {"small.xls", "small_mini.xls", "small_v4.xls", "small_difat.xls"}) {
    std::string error;
    auto book = ReadFirstSheet(Fixture(name), &error);
    ASSERT_TRUE(book) << name << ": " << error;
    EXPECT_EQ(book->rows, kSmallXls) << name;
  }
  engine::WorkbookLimits two;
  two.columns = 2;
  // Row 3 has eight cells when read in full; two are kept. The null error pointer is accepted
  // together with limits.
  auto narrow = ReadFirstSheet(Fixture("small.xls"), nullptr, two);
  ASSERT_TRUE(narrow);
  EXPECT_EQ(narrow->rows[3], (std::vector<std::string>{"", "tail"}));
}

// A language table saved by another program's writer: its shared strings run over continuation
// records of its own making.
TEST(Xls, ReadsAWorkbookOfAnotherWriter) {
  std::ifstream in(std::string(SHARDLANE_FIXTURES_DIR) + "/localization/languages/Italian.xls", std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto book = ReadFirstSheet(bytes, &error);
  ASSERT_TRUE(book) << error;
  // Asserted, not just expected, because rows[304] below is the last valid index.
  ASSERT_EQ(book->rows.size(), 305u);
  EXPECT_EQ(book->rows[2], (std::vector<std::string>{"Accents", "perché è così"}));
  EXPECT_EQ(book->rows[3], (std::vector<std::string>{"Wide", "世界"}));
  EXPECT_EQ(book->rows[4], (std::vector<std::string>{"Number", "7"}));
  EXPECT_EQ(book->rows[304], (std::vector<std::string>{"Row_299", "riga numero 299 della tabella"}));
}

// Reads four bytes, lowest first: 88 13 00 00 gives 0x1388, or 5000. The top byte is widened
// before its shift because 24 places could overflow a signed int.
uint32_t Get32(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
// The inverse of Get32. It overwrites in place, so the file's size and all other places stay put.
void Put32(Bytes& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
// The header fills the first 512 bytes, so sector 0 starts at 512 and sector 3 at 2048. This holds
// only for files with 512-byte sectors. Widening before the addition keeps 0xFFFFFFFF from
// wrapping to 0.
std::size_t SectorAt(uint32_t sector) { return (std::size_t{sector} + 1) * 512; }

// small.xls with one fault: its places read from its own header, directory and records.
struct SmallXls {
  // Each instance owns its copy, so one case's fault can't reach another. The methods below read
  // these bytes at each call, so a patch can change what they answer afterwards.
  Bytes b = Fixture("small.xls");
  std::size_t Directory() const { return SectorAt(Get32(b, 48)); }
  // The entry for sector s is at Fat() + 4 * s. Only the first allocation sector is looked up,
  // which covers sectors 0 to 127.
  std::size_t Fat() const { return SectorAt(Get32(b, 76)); }
  // Relies on the workbook being the second 128-byte entry of the fixture's directory.
  std::size_t WorkbookEntry() const { return Directory() + 128; }
  uint32_t StreamStart() const { return Get32(b, WorkbookEntry() + 116); }
  std::size_t Stream() const { return SectorAt(StreamStart()); }
  // The place, in the file, of the nth record of the kind in the stream (from 0).
  std::size_t Record(uint16_t kind, int nth = 0) const {
    // Walks 4096 bytes straight on from the stream's start without following the chain, so the
    // stream's sectors must lie side by side in the fixture.
    for (std::size_t at = Stream(); at + 4 <= Stream() + 4096;) {
      // The count drops only when the kind matches, so nth = 1 returns the second such record.
      if ((b[at] | (b[at + 1] << 8)) == kind && nth-- == 0) return at;
      // A record is a four-byte head and its data, so a length of 16 moves on by 20, and a length
      // of 0 still advances.
      at += 4 + (b[at + 2] | (b[at + 3] << 8));
    }
    // No record can be at 0, as streams start at 512 or later. Callers use the answer unchecked,
    // so ask only for kinds that small.xls holds.
    return 0;
  }
  // Follows the allocation entries until the one holding the end mark. It needs an intact chain,
  // so it must run before any damage to that chain.
  uint32_t LastStreamSector() const {
    uint32_t s = StreamStart();
    while (Get32(b, Fat() + 4 * s) != 0xFFFFFFFE) s = Get32(b, Fat() + 4 * s);
    return s;
  }
};

Bytes Damaged(const std::function<void(SmallXls&)>& damage) {
  SmallXls x;
  damage(x);
  return x.b;
}

// Expected texts repeat the planted values: 5000 is 0x1388 and 4000 is 0xFA0. In
// RecordLongerThanTheStream, the high length byte becomes 0x20, turning 16 into 0x2010, or 8208,
// while 4096 minus the four-byte head leaves 4092.
INSTANTIATE_TEST_SUITE_P(
    Xls, XlsxRefuses,
    ::testing::Values(
        BadCase{"ChainLoops",
                [] {
                  // The start sector replaces the end mark, closing the chain into a ring. The
                  // arguments are evaluated before Put32 writes, so LastStreamSector still walks
                  // the undamaged chain.
                  return Damaged([](SmallXls& x) { Put32(x.b, x.Fat() + 4 * x.LastStreamSector(), x.StreamStart()); });
                },
                "compound file: the chain of the stream Workbook loops back to sector"},
        BadCase{"ChainLeavesTheFile",
                [] { return Damaged([](SmallXls& x) { Put32(x.b, x.Fat() + 4 * x.StreamStart(), 5000); }); },
                "the chain of the stream Workbook reaches sector 0x00001388, outside the"},
        BadCase{"AllocationSectorOutsideTheFile", [] { return Damaged([](SmallXls& x) { Put32(x.b, 76, 4000); }); },
                "an allocation sector 0x00000FA0 lies outside the file"},
        BadCase{"AllocationCountBeyondTheFile", [] { return Damaged([](SmallXls& x) { Put32(x.b, 44, 0xFFFFFFFF); }); },
                "claims 4294967295 allocation sectors"},
        BadCase{"DirectoryOutsideTheFile", [] { return Damaged([](SmallXls& x) { Put32(x.b, 48, 0xFFFFFF00); }); },
                "the chain of the directory reaches sector"},
        BadCase{"StreamLongerThanItsChain",
                [] { return Damaged([](SmallXls& x) { Put32(x.b, x.WorkbookEntry() + 120, 100000); }); },
                "the stream Workbook of 100000 bytes is held in only 4096"},
        BadCase{"DirectoryTreeLoopsOnItsRoot",
                [] { return Damaged([](SmallXls& x) { Put32(x.b, x.Directory() + 76, 0); }); },
                "holds no workbook stream"},
        BadCase{"RecordLongerThanTheStream", [] { return Damaged([](SmallXls& x) { x.b[x.Stream() + 3] = 0x20; }); },
                "the record at byte 0 claims 8208 bytes, more than the 4092 left"},
        BadCase{"SharedStringsClaimMoreThanThey",
                [] { return Damaged([](SmallXls& x) { Put32(x.b, x.Record(0x00FC) + 8, 99); }); },
                "the shared strings' table holds 7 of the 99 strings it claims"},
        BadCase{"MissingSharedString",
                [] { return Damaged([](SmallXls& x) { Put32(x.b, x.Record(0x00FD) + 10, 99); }); },
                "a cell refers to a missing shared string \"99\""},
        BadCase{"SheetPlaceOutsideTheStream",
                [] { return Damaged([](SmallXls& x) { Put32(x.b, x.Record(0x0085, 1) + 4, 70000); }); },
                "place 70000 lies outside the stream"},
        BadCase{"ProtectedByAPassword", [] { return Damaged([](SmallXls& x) { x.b[x.Record(0x0042)] = 0x2F; }); },
                "protected by a password"},
        BadCase{"AnOlderRecordFormat", [] { return Damaged([](SmallXls& x) { x.b[x.Stream() + 5] = 0x05; }); },
                "a format before the 97 one is not read"},
        BadCase{"NoWorkbookStream", [] { return Damaged([](SmallXls& x) { x.b[x.WorkbookEntry() + 2] = 'x'; }); },
                "the compound file holds no workbook stream"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Xls, EveryTruncationAnswersWithoutCrashing) {
  // Both layouts are cut because a stream held in the mini stream is reached by another route than
  // one in ordinary sectors.
  for (const char* name : {"small.xls", "small_mini.xls"}) {
    const Bytes whole = Fixture(name);
    for (std::size_t n = 0; n < whole.size(); n += 7) {
      std::string error;
      auto book = ReadFirstSheet(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)), &error);
      if (!book) {
        EXPECT_FALSE(error.empty()) << name << " cut at " << n;
      }
    }
  }
}

TEST(Xls, AMiniStreamChainIsCheckedToo) {
  Bytes b = Fixture("small_mini.xls");
  // Offset 60 gives the sector whose first entry is overwritten; 9999 is the 0x0000270F in the
  // expected text.
  Put32(b, SectorAt(Get32(b, 60)), 9999);  // the workbook's first mini sector leads far outside
  std::string error;
  EXPECT_FALSE(ReadFirstSheet(b, &error));
  EXPECT_THAT(error, HasSubstr("the chain of the stream Workbook reaches sector 0x0000270F"));
}

TEST(Xls, TheLimitsHoldForTheBinaryWorkbookToo) {
  engine::WorkbookLimits cells;
  cells.cells = 10;
  std::string error;
  EXPECT_FALSE(ReadFirstSheet(Fixture("small.xls"), &error, cells));
  EXPECT_THAT(error, HasSubstr("more than 10 cells"));
  // A fresh set of limits, so the cell limit can't refuse the file first. The error string is
  // reused, so the second refusal must replace the earlier text.
  engine::WorkbookLimits text;
  text.textBytes = 30;
  EXPECT_FALSE(ReadFirstSheet(Fixture("small.xls"), &error, text));
  EXPECT_THAT(error, HasSubstr("more than 30 bytes of text"));
}

}  // namespace
