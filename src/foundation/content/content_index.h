#pragma once
// Content index texts: one entry per line, fields separated by "@". A line ends at a line feed, a
// carriage return or both; empty lines are skipped; empty fields are kept.

#include <string>
#include <string_view>
#include <vector>

// A text resource as the registry holds it: its name (for messages) and its text.
struct TextResource {
  std::string name;
  std::string text;
  // The text resource at a resource path; an empty text (and a logged error) when it is missing.
  static TextResource Load(std::string_view path);
};

struct ContentIndexLine {
  int number = 0;  // 1-based line number in the text
  std::vector<std::string> fields;
};

std::vector<ContentIndexLine> ParseContentIndex(std::string_view text);
