/*
 * Turns text with inline tags into a flat list of styled spans. ParseRichText walks the text once,
 * gathers plain text in a buffer and hands what stands between angle brackets to ReadTag; a tag it
 * accepts first flushes the buffer as a span and then changes the style state. A tag that is
 * malformed, unknown or has an unusable value is kept as literal text, so no input is an error.
 * ParseColor reads color values, and StripRichText runs the same parser and joins the text of the
 * spans.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine::text {

namespace {

constexpr float kMaxTextSize = 1000;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  // Only a matching pair is removed: red in double or single quotes gives red, while a lone quote
  // stays.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<float> ParseNumber(std::string_view s) {
  std::string str(Trim(s));
  if (str.empty()) return std::nullopt;
  char* end = nullptr;
  float v = std::strtof(str.c_str(), &end);
  // The whole text must be a number, so "12pt" is refused. strtof also accepts inf and nan, which
  // ParseRichText filters out.
  if (end == str.c_str() || *end != '\0') return std::nullopt;
  return v;
}

// A tag as written: name, its value after '=', and attributes (name="...").
struct Tag {
  bool closing = false;
  std::string name;
  std::string value;
  bool hasValue = false;
  std::string nameAttr;  // sprite name="..."
};

// nullopt makes ParseRichText keep the tag as text. For size=20 the name ends at the equals sign,
// and what follows is one value, spaces included; a closing tag may hold nothing but its name.
std::optional<Tag> ReadTag(std::string_view body) {
  Tag t;
  body = Trim(body);
  if (!body.empty() && body.front() == '/') {
    t.closing = true;
    body.remove_prefix(1);
  }
  size_t n = 0;
  while (n < body.size() && (std::isalnum(static_cast<unsigned char>(body[n])) || body[n] == '-')) ++n;
  if (n == 0) return std::nullopt;
  t.name = Lower(body.substr(0, n));
  std::string_view rest = Trim(body.substr(n));
  if (t.closing) {
    if (!rest.empty()) return std::nullopt;
    return t;
  }
  if (!rest.empty() && rest.front() == '=') {
    t.hasValue = true;
    t.value = std::string(Unquote(rest.substr(1)));
    return t;
  }
  // attribute form: name="x"
  while (!rest.empty()) {
    // Each round takes one key and its value, and keys other than name are read and dropped. A
    // word without an equals sign after it refuses the whole tag.
    size_t eq = rest.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string key = Lower(Trim(rest.substr(0, eq)));
    rest = Trim(rest.substr(eq + 1));
    std::string_view val;
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
      size_t close = rest.find(rest.front(), 1);
      if (close == std::string_view::npos) return std::nullopt;
      val = rest.substr(1, close - 1);
      rest = Trim(rest.substr(close + 1));
    } else {
      size_t sp = 0;
      while (sp < rest.size() && !std::isspace(static_cast<unsigned char>(rest[sp]))) ++sp;
      val = rest.substr(0, sp);
      rest = Trim(rest.substr(sp));
    }
    if (key == "name") t.nameAttr = std::string(val);
  }
  return t;
}

}  // namespace

bool ParseColor(std::string_view value, Color& out) {
  std::string v = Lower(Unquote(value));
  struct Named {
    const char* name;
    Color c;
  };
  // clang-format off
  static const Named names[] = {
      {"red", {1, 0, 0, 1}},          {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},   {"yellow", {1, 1, 0, 1}},
      {"orange", {1, 0.5f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"cyan", {0, 1, 1, 1}},         {"magenta", {1, 0, 1, 1}}, {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
      {"brown", {0.65f, 0.16f, 0.16f, 1}},
  };
  // clang-format on
  for (const Named& n : names)
    if (v == n.name) {
      out = n.c;
      return true;
    }
  if (v.size() < 2 || v[0] != '#') return false;
  std::string_view h(v);
  h.remove_prefix(1);
  // Checked first, so that Hex cannot give -1 in the arithmetic below. out is still untouched when
  // this fails.
  for (char c : h)
    if (Hex(c) < 0) return false;
  auto byte = [&](size_t i) { return (Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.0f; };
  // A single digit is doubled, as 17 is 0x11: 8 gives 136, the same as 88, so #f80 equals #ff8800.
  auto nib = [&](size_t i) { return Hex(h[i]) * 17 / 255.0f; };
  switch (h.size()) {
    case 3: out = {nib(0), nib(1), nib(2), 1}; return true;
    case 4: out = {nib(0), nib(1), nib(2), nib(3)}; return true;
    case 6: out = {byte(0), byte(2), byte(4), 1}; return true;
    case 8: out = {byte(0), byte(2), byte(4), byte(6)}; return true;
    default: return false;
  }
}

std::vector<RichSpan> ParseRichText(std::string_view text, const TextStyle& base) {
  std::vector<RichSpan> spans;
  // Bold, italic and small caps only need a depth; the others keep a stack, so that closing one
  // brings the enclosing value back. Tags of different kinds may overlap, since each kind is
  // tracked apart.
  int bold = 0, italic = 0, smallcaps = 0;
  std::vector<float> sizes;
  std::vector<Color> colors;
  std::vector<std::string> links;
  std::vector<SpanAlign> aligns;

  auto style = [&] {
    TextStyle s = base;
    s.bold = base.bold || bold > 0;
    s.italic = base.italic || italic > 0;
    s.smallcaps = base.smallcaps || smallcaps > 0;
    if (!sizes.empty()) s.size = sizes.back();
    // The tag's alpha fades with the base: 0.5 over a base alpha of 0.5 gives 0.25.
    if (!colors.empty()) s.color = {colors.back().r, colors.back().g, colors.back().b, colors.back().a * base.color.a};
    if (!links.empty()) s.link = links.back();
    if (!aligns.empty()) s.align = aligns.back();
    return s;
  };
  std::string pending;
  // Has to run before a tag changes the state, because pending takes the style in force at the
  // moment of the flush.
  auto flush = [&] {
    if (pending.empty()) return;
    spans.push_back({pending, style(), ""});
    pending.clear();
  };
  auto pop = [](auto& stack) {
    if (!stack.empty()) stack.pop_back();
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      size_t next = text.find('<', i);
      if (next == std::string_view::npos) next = text.size();
      pending.append(text.substr(i, next - i));
      i = next;
      continue;
    }
    size_t close = text.find('>', i + 1);
    size_t reopen = text.find('<', i + 1);
    // A bracket that is not closed before the next one opens is plain text, so a less-than sign in
    // a sentence survives.
    if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
      pending += '<';
      ++i;
      continue;
    }
    std::string_view body = text.substr(i + 1, close - i - 1);
    std::optional<Tag> tag = ReadTag(body);
    bool used = false;
    if (tag) {
      const std::string& n = tag->name;
      if (tag->closing) {
        used = n == "b" || n == "i" || n == "size" || n == "color" || n == "align" || n == "smallcaps" || n == "link";
        if (used) {
          flush();
          // A closing tag without its opening one is swallowed without effect: depths stop at 0
          // and pop leaves an empty stack alone.
          if (n == "b") bold = std::max(0, bold - 1);
          if (n == "i") italic = std::max(0, italic - 1);
          if (n == "smallcaps") smallcaps = std::max(0, smallcaps - 1);
          if (n == "size") pop(sizes);
          if (n == "color") pop(colors);
          if (n == "link") pop(links);
          if (n == "align") pop(aligns);
        }
      } else if ((n == "b" || n == "i" || n == "smallcaps") && !tag->hasValue) {
        flush();
        (n == "b" ? bold : n == "i" ? italic : smallcaps)++;
        used = true;
      } else if (n == "size" && tag->hasValue) {
        std::string v = tag->value;
        // Percentages and signed values count from the enclosing size. With 20 in force, 150%
        // gives 30, +4 gives 24, -4 gives 16, and 30px or 30 gives 30.
        float current = sizes.empty() ? base.size : sizes.back();
        std::optional<float> num;
        if (!v.empty() && v.back() == '%') {
          num = ParseNumber(std::string_view(v).substr(0, v.size() - 1));
          if (num) num = current * *num / 100.0f;
        } else {
          if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v.resize(v.size() - 2);
          bool relative = !v.empty() && (v[0] == '+' || v[0] == '-');
          num = ParseNumber(v);
          if (num && relative) num = current + *num;
        }
        // A refused size, such as -30 while 20 is in force, leaves used false, and the tag shows
        // as text.
        if (num && *num > 0 && std::isfinite(*num)) {
          flush();
          // text from content may carry any number; a glyph thousands of pixels high is never meant
          sizes.push_back(std::min(*num, kMaxTextSize));
          used = true;
        }
      } else if (n == "color" && tag->hasValue) {
        Color c;
        if (ParseColor(tag->value, c)) {
          flush();
          colors.push_back(c);
          used = true;
        }
      } else if (n == "align" && tag->hasValue) {
        std::string v = Lower(tag->value);
        SpanAlign a = v == "left"     ? SpanAlign::Left
                      : v == "center" ? SpanAlign::Center
                      : v == "right"  ? SpanAlign::Right
                                      : SpanAlign::Inherit;
        // Inherit marks an unknown word here, which leaves the tag as text.
        if (a != SpanAlign::Inherit) {
          flush();
          aligns.push_back(a);
          used = true;
        }
      } else if (n == "link") {
        flush();
        links.push_back(tag->value);
        used = true;
      } else if (n == "sprite") {
        std::string name = tag->hasValue ? tag->value : tag->nameAttr;
        if (!name.empty()) {
          flush();
          // A sprite is a span of its own with empty text, carrying the style in force around it.
          spans.push_back({"", style(), name});
          used = true;
        }
      }
    }
    if (!used) pending.append(text.substr(i, close - i + 1));
    i = close + 1;
  }
  flush();
  return spans;
}

// Sprites add nothing, as their text is empty; tags the parser refuses stay in the result.
std::string StripRichText(std::string_view text) {
  std::string out;
  for (const RichSpan& s : ParseRichText(text, TextStyle{})) out += s.text;
  return out;
}

}  // namespace engine::text
