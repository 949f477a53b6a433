#include "engine/serial/xlsx.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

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

TEST(Xlsx, ReadsFirstSheetOfBinaryWorkbook) {
  std::string error;
  auto book = ReadFirstSheet(Fixture("small.xls"), &error);
  ASSERT_TRUE(book) << error;
  EXPECT_EQ(book->rows, (Rows{
                            {"Key", "English", "", "Fran\xC3\xA7" "ais"},
                            {"hello", "42", "2.5"},
                            {},
                            {"", "tail"},
                        }));
}

TEST(Xlsx, FormatIsRecognisedByContentNotName) {
  // The reader is given bytes only; both formats are told apart by their signatures, so a binary
  // workbook read through the same call as a zipped one gives the same first row.
  auto zipped = ReadFirstSheet(Fixture("small.xlsx"));
  auto binary = ReadFirstSheet(Fixture("small.xls"));
  ASSERT_TRUE(zipped && binary);
  EXPECT_EQ(zipped->rows[0][0], binary->rows[0][0]);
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
        BadCase{"ZipSignatureThenGarbage", [] { return WithSignature({'P', 'K', 3, 4}, 300); }, "zip"},
        BadCase{"TruncatedXlsx", [] { return Truncated("small.xlsx", 0.6); }, "zip"},
        BadCase{"CorruptedXlsx", [] { return Corrupted("small.xlsx"); }, ""},
        BadCase{"ZipWithoutWorkbook", [] { return Fixture("no_workbook.xlsx"); }, "xl/workbook.xml is missing"},
        BadCase{"MalformedSheetXml", [] { return Fixture("bad_xml.xlsx"); }, "malformed XML in xl/worksheets/sheet2.xml"},
        BadCase{"MissingSharedString", [] { return Fixture("bad_shared_index.xlsx"); }, "missing shared string \"99\""},
        BadCase{"BadCellReference", [] { return Fixture("bad_cell_ref.xlsx"); }, "bad reference \"A0\""},
        BadCase{"Ole2SignatureThenGarbage", [] { return WithSignature(kOle2, 2048); }, "not a readable binary workbook"},
        BadCase{"Ole2SignatureOnly", [] { return Bytes(kOle2); }, "not a readable binary workbook"},
        BadCase{"TruncatedXls", [] { return Truncated("small.xls", 0.3); }, "not a readable binary workbook"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Xlsx, EveryTruncationAnswersWithoutCrashing) {
  // A cut-off download or a half-written file: each prefix either reads or is refused with a reason.
  for (const char* name : {"small.xlsx", "small.xls"}) {
    const Bytes whole = Fixture(name);
    for (std::size_t n = 0; n < whole.size(); n += 11) {
      std::string error;
      auto book = ReadFirstSheet(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)), &error);
      if (!book) {
        EXPECT_FALSE(error.empty()) << name << " cut at " << n;
      }
    }
  }
}

TEST(Xlsx, BinaryWorkbookLeavesNoTemporaryFileBehind) {
  namespace fs = std::filesystem;
  // A temporary folder of this test's own, so workbooks read by tests running beside it do not
  // show up in the count.
  const fs::path own = fs::temp_directory_path() / ("xlsx_tmp_" + std::to_string(::getpid()));
  fs::create_directories(own);
  const char* previous = std::getenv("TMPDIR");
  const std::string saved = previous ? previous : "";
  ::setenv("TMPDIR", own.c_str(), 1);
  auto count = [&] {
    int n = 0;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(own, ec))
      if (e.path().filename().string().rfind("shardlane-workbook-", 0) == 0) ++n;
    return n;
  };
  EXPECT_TRUE(ReadFirstSheet(Fixture("small.xls")));
  EXPECT_FALSE(ReadFirstSheet(WithSignature(kOle2, 2048)));
  EXPECT_EQ(count(), 0);
  if (previous) ::setenv("TMPDIR", saved.c_str(), 1); else ::unsetenv("TMPDIR");
  fs::remove_all(own);
}

}  // namespace
