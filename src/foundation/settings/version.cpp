/*
 * Holds a release text, a build number and a date, and converts them to and from a small XML
 * element. The default constructor loads them from a text resource and logs any failure instead of
 * throwing; the other constructor takes release and build from the caller and uses today's local
 * date. ParseDate reads the date form that DateString writes, so the output of ToXML carries the
 * same attributes the loader looks for.
 */
#include "foundation/settings/version.h"

#include <pugixml.hpp>

#include <array>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "engine/core/resources.h"
#include "foundation/log/game_log.h"

namespace {

// The index is the tm_mon value, 0 for JAN. The names are upper case, so ParseDate converts its
// input before comparing.
constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::tm EarliestDate() {
  std::tm t{};
  // tm_year counts from 1900, so year 1 is stored as -1899.
  t.tm_year = 1 - 1900;  // year 1, 1 January
  t.tm_mday = 1;
  return t;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The build number as the shortest text that reads back the same (15, 1.5).
std::string BuildText(float build) {
  std::ostringstream out;
  out << build;
  return out.str();
}

}  // namespace

// Date starts at the earliest date and fields are filled one by one, so a failure keeps what was
// read before it: with a bad date, Build and Release are set and Date stays at year 1.
Version::Version() : Date(EarliestDate()) {
  try {
    auto text = engine::Resources::LoadText(RESOURCE);
    if (!text) throw std::runtime_error("there is no text resource \"" + std::string(RESOURCE) + "\"");
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(text->c_str());
    if (!parsed) throw std::runtime_error(std::string("the resource is not XML: ") + parsed.description());
    const pugi::xml_node top = doc.document_element();
    const pugi::xml_attribute build = top.attribute("build");
    if (!build) throw std::runtime_error("the version has no build attribute");
    Build = build.as_float(0);
    Release = top.attribute("release").as_string();
    const std::string date = top.attribute("date").as_string();
    std::tm parsedDate{};
    if (!ParseDate(date, parsedDate)) throw std::runtime_error("the date \"" + date + "\" is no date");
    Date = parsedDate;
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Version: ") + e.what());
  }
}

Version::Version(std::string release, float build) : Build(build), Release(std::move(release)) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  Date = EarliestDate();
  // Only the calendar day is copied; the time of day stays zero from EarliestDate.
  Date.tm_year = local.tm_year;
  Date.tm_mon = local.tm_mon;
  Date.tm_mday = local.tm_mday;
}

// Accepts "2024-03-07" or "7 Mar 2024", the month name in either case. out is written only on
// success.
bool Version::ParseDate(const std::string& text, std::tm& out) {
  int day = 0, year = 0, month = -1;
  char name[4] = {};
  int used = 0;
  // %n stores how many characters were read without adding to the count of three. Comparing it
  // with the text size refuses trailing text, while trailing spaces pass.
  if (std::sscanf(text.c_str(), " %4d-%2d-%2d %n", &year, &month, &day, &used) == 3 &&
      static_cast<size_t>(used) == text.size()) {
    month -= 1;
  } else if (std::sscanf(text.c_str(), " %2d %3[A-Za-z] %4d %n", &day, name, &year, &used) == 3 &&
             static_cast<size_t>(used) == text.size()) {
    // The first scan may have left a number in month; resetting it makes an unknown name fail the
    // range check below.
    month = -1;
    const std::string m = Upper(name);
    for (size_t i = 0; i < kMonths.size(); ++i)
      if (m == kMonths[i]) month = static_cast<int>(i);
  } else {
    return false;
  }
  // February is listed with 29 days; the leap-year test below then refuses 29 February in ordinary
  // years such as 1900 or 2023.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 0 || month > 11 || year < 1 || year > 9999 || day < 1 || day > kDays[month]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 1 && day == 29 && !leap) return false;
  out = EarliestDate();
  out.tm_year = year - 1900;
  out.tm_mon = month;
  out.tm_mday = day;
  return true;
}

std::string Version::DateString() const {
  char buf[32];
  // An out-of-range month would index past kMonths, so it is shown as JAN.
  const int month = Date.tm_mon >= 0 && Date.tm_mon < 12 ? Date.tm_mon : 0;
  std::snprintf(buf, sizeof buf, "%02d %s %04d", Date.tm_mday, kMonths[static_cast<size_t>(month)],
                Date.tm_year + 1900);
  return buf;
}

// Release "1.2" with build 15 on 7 March 2024 gives "1.2.15 - 07 MAR 2024".
std::string Version::Full() const { return Release + "." + BuildText(Build) + " - " + DateString(); }

std::string Version::ToXML() const {
  pugi::xml_document doc;
  pugi::xml_node top = doc.append_child("version");
  top.append_attribute("release") = Release.c_str();
  // pugixml copies the text on assignment, so the temporary strings here may end with the
  // statement.
  top.append_attribute("build") = BuildText(Build).c_str();
  top.append_attribute("date") = DateString().c_str();
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}
