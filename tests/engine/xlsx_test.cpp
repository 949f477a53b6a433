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

Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(SHARDLANE_FIXTURES_DIR) + "/workbooks/" + name, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Xlsx, ReadsFirstSheetWithGapsSharedInlineRichAndNumbers) {
  std::string error;
  auto book = ReadFirstSheet(Fixture("small.xlsx"), &error);
  ASSERT_TRUE(book) << error;
  EXPECT_EQ(book->rows, (Rows{
                            {"Key", "English", "", "French"},
                            {"hello", "Hello, world", "", "Bonjour"},
                            {},
                            {"42", "2.5", " padded ", "", "line\r_x0041_ \xF0\x9F\x98\x80"},
                            {"", "x"},
                        }));
}

struct BadCase {
  const char* name;
  std::function<Bytes()> bytes;
  const char* error;  // a part of the error text
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class XlsxRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(XlsxRefuses, WithAnErrorAndNoWorkbook) {
  std::string error;
  auto book = ReadFirstSheet(GetParam().bytes(), &error);
  EXPECT_FALSE(book);
  EXPECT_THAT(error, HasSubstr(GetParam().error));
  EXPECT_FALSE(ReadFirstSheet(GetParam().bytes()));  // no error text asked for: still refused
}

Bytes Truncated(const std::string& name, double fraction) {
  Bytes b = Fixture(name);
  b.resize(static_cast<std::size_t>(b.size() * fraction));
  return b;
}

Bytes Corrupted(const std::string& name) {
  // Flip the bytes in the middle of the archive: compressed data of some part, so inflating it or
  // checking its sum fails.
  Bytes b = Fixture(name);
  for (std::size_t i = b.size() / 3; i < b.size() / 3 + 40; ++i) b[i] ^= 0x5A;
  return b;
}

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
        BadCase{"UnknownFormat", [] { return Bytes{'h', 'e', 'l', 'l', 'o'}; }, "not a workbook"},
        // The binary form is refused by its signature, whatever the file is called.
        BadCase{"BinaryWorkbook", [] { return WithSignature(kOle2, 2048); }, "binary workbook (.xls) is not read"},
        BadCase{"ZipSignatureThenGarbage", [] { return WithSignature({'P', 'K', 3, 4}, 300); }, "zip"},
        BadCase{"TruncatedXlsx", [] { return Truncated("small.xlsx", 0.6); }, "zip"},
        BadCase{"CorruptedXlsx", [] { return Corrupted("small.xlsx"); }, ""},
        BadCase{"ZipWithoutWorkbook", [] { return Fixture("no_workbook.xlsx"); }, "xl/workbook.xml is missing"},
        BadCase{"MalformedSheetXml", [] { return Fixture("bad_xml.xlsx"); }, "malformed XML in xl/worksheets/sheet2.xml"},
        BadCase{"MissingSharedString", [] { return Fixture("bad_shared_index.xlsx"); }, "missing shared string \"99\""},
        BadCase{"BadCellReference", [] { return Fixture("bad_cell_ref.xlsx"); }, "bad reference \"A0\""},
        // 19 KB standing for 16 million cells: refused before they are made.
        BadCase{"FarColumnInEveryRow", [] { return Fixture("far_column.xlsx"); }, "more than 2097152 cells"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Xlsx, EveryTruncationAnswersWithoutCrashing) {
  // A cut-off download or a half-written file: each prefix either reads or is refused with a reason.
  const Bytes whole = Fixture("small.xlsx");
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

INSTANTIATE_TEST_SUITE_P(
    Table, XlsxLimits,
    ::testing::Values(
        LimitCase{"FileBytes", [](auto& l) { l.fileBytes = 1000; }, "larger than the 1000 a workbook may be"},
        LimitCase{"UnpackedBytes", [](auto& l) { l.unpackedBytes = 2000; }, "unpacks to more than the 2000 bytes"},
        LimitCase{"Cells", [](auto& l) { l.cells = 12; }, "more than 12 cells"},
        LimitCase{"TextBytes", [](auto& l) { l.textBytes = 40; }, "more than 40 bytes of text"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
