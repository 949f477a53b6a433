#pragma once
// The build identity of the game: a release name, a build number and a build date, read from the
// text resource "version" that ships with the content, an XML text whose top element carries the
// attributes "release", "build" and "date" (for example 07 JUN 2021; ISO dates are read too). The
// footer of the front-end screens shows Full, and the run history stamps Build into each run.
// Made on demand; nothing caches it.
//
// A missing or broken resource logs one error per reading and leaves build 0, an empty release
// and the earliest date (what was read before the fault is kept).

#include <ctime>
#include <string>

class Version {
 public:
  static constexpr const char* RESOURCE = "version";

  // Reads the resource.
  Version();
  // The two values and the current local date.
  Version(std::string release, float build);

  float Build = 0;
  std::string Release;
  // The build date at midnight; the earliest representable date until one is read.
  std::tm Date{};

  // "<release>.<build> - <date>".
  std::string Full() const;
  // The date as "dd MMM yyyy" in upper case (07 JUN 2021).
  std::string DateString() const;
  // <version release=".." build=".." date=".."/>.
  std::string ToXML() const;

  // Parses "dd MMM yyyy" (month by its English three-letter name, any case) or "yyyy-mm-dd";
  // false when the text is neither.
  static bool ParseDate(const std::string& text, std::tm& out);
};
