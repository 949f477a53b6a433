// The build identity read from the "version" text resource: the footer's line, the date's form,
// the XML it writes, and what a missing or broken resource leaves (each logs its error).

#include <gtest/gtest.h>

#include <string>

#include "foundation/assets_test_support.h"
#include "foundation/settings/version.h"

namespace version_test {
namespace {

class VersionTest : public AssetsTest {
 protected:
  void WriteVersion(const std::string& xml) { test_support::WriteContentFile(dir, "version.xml", xml); }
};

TEST_F(VersionTest, TheResourceGivesTheFooterLineAndWritesItselfBack) {
  struct Case {
    const char* xml;
    float build;
    const char* full;
  };
  const Case cases[] = {
      {R"(<version release="2" build="15" date="07 JUN 2021"/>)", 15, "2.15 - 07 JUN 2021"},
      {R"(<version release="0.1" build="1" date="27 dec 2026"/>)", 1, "0.1.1 - 27 DEC 2026"},
      {R"(<build release="3" build="2.5" date="2021-06-07"/>)", 2.5f, "3.2.5 - 07 JUN 2021"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    WriteVersion(c.xml);
    const Version v;
    EXPECT_FLOAT_EQ(v.Build, c.build);
    EXPECT_EQ(v.Full(), c.full);
    // What it writes reads back the same.
    WriteVersion(v.ToXML());
    EXPECT_EQ(Version().Full(), c.full);
  }
}

TEST_F(VersionTest, AMissingOrBrokenResourceKeepsWhatWasRead) {
  const Version missing;
  EXPECT_FLOAT_EQ(missing.Build, 0);
  EXPECT_EQ(missing.Release, "");
  EXPECT_EQ(missing.Full(), ".0 - 01 JAN 0001");

  WriteVersion("<version release=");
  EXPECT_FLOAT_EQ(Version().Build, 0);

  // A date that cannot be read keeps the build and release read before it, and the earliest date.
  WriteVersion(R"(<version release="4" build="9" date="the ninth"/>)");
  const Version badDate;
  EXPECT_FLOAT_EQ(badDate.Build, 9);
  EXPECT_EQ(badDate.Release, "4");
  EXPECT_EQ(badDate.DateString(), "01 JAN 0001");
}

TEST_F(VersionTest, DatesOfEitherFormAreCheckedForTheCalendar) {
  std::tm t{};
  EXPECT_TRUE(Version::ParseDate("29 FEB 2024", t));
  EXPECT_FALSE(Version::ParseDate("29 FEB 2023", t));
  EXPECT_FALSE(Version::ParseDate("31 APR 2021", t));
  EXPECT_FALSE(Version::ParseDate("07 JUX 2021", t));
  EXPECT_FALSE(Version::ParseDate("2021-13-01", t));
  EXPECT_FALSE(Version::ParseDate("07 JUN 2021 later", t));
  EXPECT_TRUE(Version::ParseDate("2021-06-07", t));
  EXPECT_EQ(t.tm_mday, 7);
  EXPECT_EQ(t.tm_mon, 5);
}

}  // namespace
}  // namespace version_test
