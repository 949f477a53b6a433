/*
 * Turns a DrawText into placed lines, runs and link boxes, and answers character, link and size
 * queries from that same result. MakeAtoms cuts the text into measured atoms, Wrap spreads each
 * paragraph's atoms over lines, and Compute fits the lines to the height, aligns them and merges
 * like neighbours into runs. LayoutText keeps Compute's results in one shared cache keyed by
 * everything but position, then shifts a copy into place. The cache has no lock and holds font
 * measurements, so it must be cleared when fonts change.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/text/fonts.h"
#include "engine/text/rich_text.h"

namespace engine::text {

namespace {

// The smallest piece wrapping can move: one cluster, one sprite box or one newline marker. A
// newline marker carries only a style, whose size gives an otherwise empty line its height.
struct Atom {
  std::string text;
  float width = 0;
  TextStyle style;
  int face = -1;
  bool space = false;
  bool newline = false;
  bool breakBefore = false;  // a line may break before this atom (CJK ideographs)
  bool breakAfter = false;
  std::string sprite;
};

// Also takes in Hangul syllables and full-width forms, so a line may break on either side of those
// too.
bool IsCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

uint32_t FirstCodepoint(const std::string& s) {
  size_t i = 0;
  return s.empty() ? 0 : NextCodepoint(s, i);
}

// Small capitals: lower-case letters set as capitals at 80% of the size.
uint32_t UpperOf(uint32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  // 0xF7 is the division sign, which sits among the letters and has no capital. Example: 0xE9
  // becomes 0xC9.
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
  // Final sigma (0x3C2) is left alone because 32 below it there is no letter.
  if (cp >= 0x3B1 && cp <= 0x3C9 && cp != 0x3C2) return cp - 32;
  if (cp >= 0x430 && cp <= 0x44F) return cp - 32;
  if (cp >= 0x450 && cp <= 0x45F) return cp - 80;
  return cp;
}

// Starts a new piece wherever the text switches between characters UpperOf changes and those it
// does not. "Ab1" at size 20 gives "A" at 20, "B" at 16 and "1" at 20; digits and spaces keep the
// full size.
std::vector<std::pair<std::string, float>> SmallCaps(const std::string& text, float size) {
  std::vector<std::pair<std::string, float>> out;
  bool lowerRun = false;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodepoint(text, i);
    uint32_t up = UpperOf(cp);
    bool lower = up != cp;
    if (out.empty() || lower != lowerRun) out.emplace_back("", lower ? size * 0.8f : size);
    lowerRun = lower;
    AppendUtf8(out.back().first, up);
  }
  return out;
}

// Every '\n' becomes an atom of its own and the text between is measured piece by piece. "a\n"
// yields a cluster and a newline; an empty string yields nothing.
void AppendClusters(std::vector<Atom>& atoms, const std::string& text, const TextStyle& style,
                    const std::string& font) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string piece = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Makes "\r\n" count as a single break.
    piece.erase(std::remove(piece.begin(), piece.end(), '\r'), piece.end());
    if (!piece.empty()) {
      for (Cluster& c : Fonts::Clusters(piece, style.size, style.bold, style.italic, font)) {
        Atom a;
        uint32_t cp = FirstCodepoint(c.text);
        // The no-break space is not listed, so it stays inside its word and holds it together.
        a.space = c.text == " " || c.text == "\t" || cp == 0x3000;
        a.breakBefore = a.breakAfter = IsCjk(cp);
        a.text = std::move(c.text);
        a.width = c.width;
        a.face = c.face;
        a.style = style;
        atoms.push_back(std::move(a));
      }
    }
    if (nl == std::string::npos) break;
    Atom n;
    n.newline = true;
    n.style = style;
    atoms.push_back(std::move(n));
    start = nl + 1;
  }
}

std::vector<Atom> MakeAtoms(const DrawText& t) {
  TextStyle base;
  base.size = t.size;
  base.color = t.color;
  std::vector<RichSpan> spans;
  if (t.richText) spans = ParseRichText(t.text, base);
  else spans.push_back({t.text, base, ""});
  std::vector<Atom> atoms;
  for (const RichSpan& s : spans) {
    if (!s.sprite.empty()) {
      Atom a;
      a.sprite = s.sprite;
      // A sprite takes a square of the text size; its text stays empty, so it adds nothing to the
      // line's plain text.
      a.width = s.style.size;
      a.style = s.style;
      atoms.push_back(std::move(a));
      continue;
    }
    if (s.style.smallcaps) {
      // The reduced size goes into each atom's style, so SameRun later keeps the small letters in
      // runs of their own.
      for (auto& [piece, size] : SmallCaps(s.text, s.style.size)) {
        TextStyle st = s.style;
        st.size = size;
        AppendClusters(atoms, piece, st, t.font);
      }
    } else {
      AppendClusters(atoms, s.text, s.style, t.font);
    }
  }
  return atoms;
}

struct Line {
  std::vector<Atom> atoms;
  float width = 0;
  float ascent = 0, descent = 0, height = 0;
};

float WidthOf(const std::vector<Atom>& atoms) {
  float w = 0;
  for (auto& a : atoms) w += a.width;
  return w;
}

// Keeps invisible trailing width from shifting centred and right-aligned lines.
void TrimTrailingSpaces(std::vector<Atom>& atoms) {
  while (!atoms.empty() && atoms.back().space) atoms.pop_back();
}

// Greedy wrapping of one paragraph at maxWidth (<= 0: no wrapping). Words break at spaces and
// around ideographs; a word wider than the line is broken between clusters.
std::vector<std::vector<Atom>> Wrap(std::vector<Atom> para, float maxWidth, bool rtl) {
  // Right-to-left text is in visual order, so its first words are at the right end: fill lines
  // from the end and turn each line back afterwards.
  if (rtl) std::reverse(para.begin(), para.end());
  // Starting with one line means an empty paragraph still yields an empty line, which Compute's
  // use of lines.back() relies on.
  std::vector<std::vector<Atom>> lines(1);
  float width = 0;
  // Absorbs rounding in the summed widths, so a text given exactly its own measured width does not
  // wrap.
  const float eps = 0.01f;
  size_t i = 0;
  while (i < para.size()) {
    if (para[i].space) {
      if (!(lines.size() > 1 && lines.back().empty())) {  // no spaces at the start of a wrapped line
        lines.back().push_back(para[i]);
        width += para[i].width;
      }
      ++i;
      continue;
    }
    // Grows j to the end of the unbreakable stretch [i, j). In reversed right-to-left order the
    // before and after flags trade places.
    size_t j = i + 1;
    bool breakHere = rtl ? (para[i].breakBefore) : para[i].breakAfter;
    while (!breakHere && j < para.size() && !para[j].space) {
      bool before = rtl ? para[j].breakAfter : para[j].breakBefore;
      if (before) break;
      breakHere = rtl ? para[j].breakBefore : para[j].breakAfter;
      ++j;
    }
    float w = 0;
    for (size_t k = i; k < j; ++k) w += para[k].width;
    bool hasContent = false;
    // Leading spaces alone are not content, so a word too wide for the line does not leave a blank
    // line above it.
    for (auto& a : lines.back()) hasContent |= !a.space;
    // With maxWidth 100, a line at 70 including its last space and a word of 40 come to 110, so
    // the word starts a new line and the space is dropped.
    if (maxWidth > 0 && hasContent && width + w > maxWidth + eps) {
      TrimTrailingSpaces(lines.back());
      lines.emplace_back();
      width = 0;
    }
    if (maxWidth > 0 && w > maxWidth + eps) {
      for (size_t k = i; k < j; ++k) {
        // Checked for each cluster, so every line takes at least one, even when a single cluster
        // is wider than maxWidth.
        bool content = false;
        for (auto& a : lines.back()) content |= !a.space;
        if (content && width + para[k].width > maxWidth + eps) {
          TrimTrailingSpaces(lines.back());
          lines.emplace_back();
          width = 0;
        }
        lines.back().push_back(para[k]);
        width += para[k].width;
      }
    } else {
      for (size_t k = i; k < j; ++k) lines.back().push_back(para[k]);
      width += w;
    }
    i = j;
  }
  for (auto& l : lines) {
    // Trimmed before turning back, while the end of the vector is still the end in reading order.
    TrimTrailingSpaces(l);
    if (rtl) std::reverse(l.begin(), l.end());
  }
  return lines;
}

// Sprites never merge. Alignment is not compared because it acts on whole lines, not on runs.
bool SameRun(const Atom& a, const LaidOutRun& r) {
  return a.sprite.empty() && r.sprite.empty() && a.face == r.face && a.style.size == r.size && a.style.bold == r.bold &&
         a.style.italic == r.italic && a.style.color == r.color && a.style.link == r.link;
}

Layout Compute(const DrawText& t) {
  Layout out;
  std::vector<Atom> atoms = MakeAtoms(t);
  // Truncate and Ellipsis wrap too; only Overflow or a zero width leaves paragraphs whole.
  const bool wrap = t.overflow != TextOverflow::Overflow && t.rect.width > 0;
  const float maxWidth = wrap ? t.rect.width : 0;

  // Paragraphs, then lines.
  std::vector<Line> lines;
  std::vector<Atom> para;
  auto endParagraph = [&] {
    for (auto& l : Wrap(std::move(para), maxWidth, t.rightToLeft)) lines.push_back({std::move(l)});
    para.clear();
  };
  for (Atom& a : atoms) {
    if (a.newline) {
      endParagraph();
      lines.back().ascent = a.style.size;  // remembers the size an empty line has; replaced below
      continue;
    }
    para.push_back(std::move(a));
  }
  endParagraph();

  // Line metrics all come from this one regular face, so bold text or a fallback face does not
  // change the line spacing.
  const int primary = Fonts::FaceFor('x', false, false, t.font);
  auto metricsFor = [&](Line& l) {
    float size = 0;
    for (auto& a : l.atoms) size = std::max(size, a.style.size);
    // An empty line uses the size left in ascent by its newline, or t.size when no newline ended
    // it. Ascent is overwritten below, so a second call is only right for a line that has atoms.
    if (size <= 0) size = l.ascent > 0 ? l.ascent : t.size;
    FontMetrics m = Fonts::Metrics(primary, size);
    l.ascent = m.ascent;
    l.descent = m.descent;
    l.height = m.lineHeight;
    l.width = WidthOf(l.atoms);
  };
  float total = 0, widest = 0;
  for (Line& l : lines) {
    metricsFor(l);
    total += l.height;
    widest = std::max(widest, l.width);
  }
  // Taken before the vertical fit, so it reports the full wrapped text even when lines are cut.
  out.preferredSize = {widest, total};

  // Vertical fit.
  if ((t.overflow == TextOverflow::Truncate || t.overflow == TextOverflow::Ellipsis) && t.rect.height > 0) {
    float h = 0;
    size_t keep = 0;
    while (keep < lines.size() && h + lines[keep].height <= t.rect.height + 0.5f) h += lines[keep++].height;
    keep = std::max<size_t>(keep, 1);
    if (keep < lines.size()) {
      out.truncated = true;
      lines.resize(keep);
      if (t.overflow == TextOverflow::Ellipsis) {
        Line& last = lines.back();
        // Copied before atoms are popped, so the ellipsis continues the colour, size and link of
        // the text it cuts.
        TextStyle st = last.atoms.empty() ? TextStyle{} : last.atoms.back().style;
        if (last.atoms.empty()) {
          st.size = t.size;
          st.color = t.color;
        }
        Atom dots;
        dots.text = "\xE2\x80\xA6";
        dots.style = st;
        dots.face = Fonts::FaceFor(0x2026, st.bold, st.italic, t.font);
        dots.width = Fonts::Width(dots.text, st.size, st.bold, st.italic, t.font);
        float limit = wrap ? t.rect.width : 1e30f;
        while (!last.atoms.empty() && WidthOf(last.atoms) + dots.width > limit + 0.01f) last.atoms.pop_back();
        TrimTrailingSpaces(last.atoms);
        last.atoms.push_back(dots);
        metricsFor(last);
      }
      // Lines were dropped and the last one may have changed height; the vertical alignment below
      // needs the new sum.
      total = 0;
      for (auto& l : lines) total += l.height;
    }
  }

  const int a = static_cast<int>(t.align);
  // Relies on the enum running row by row in threes: 7 gives vertical 2 and horizontal 1, bottom
  // centre.
  const int vertical = a / 3, horizontal = a % 3;
  float y = t.rect.y;
  if (vertical == 1) y += (t.rect.height - total) / 2;
  if (vertical == 2) y += t.rect.height - total;
  int hBase = horizontal;
  if (t.rightToLeft) hBase = 2 - hBase;  // right-to-left text starts at the right edge

  for (Line& l : lines) {
    int h = hBase;
    // Only the line's first atom is looked at, so an align tag opening later in the line has no
    // effect on it. A tag names a real side and is not mirrored for right-to-left text.
    for (auto& at : l.atoms) {
      if (at.style.align != SpanAlign::Inherit) {
        h = at.style.align == SpanAlign::Left ? 0 : at.style.align == SpanAlign::Center ? 1 : 2;
      }
      break;
    }
    // In a width of 200, a line of 80 starts at 0, 60 or 120. A line wider than the rectangle gets
    // a negative offset and sticks out.
    float x = t.rect.x + (t.rect.width - l.width) * (h == 0 ? 0.0f : h == 1 ? 0.5f : 1.0f);
    LaidOutLine ol;
    ol.rect = {x, y, l.width, l.height};
    size_t firstRun = out.runs.size();
    for (Atom& at : l.atoms) {
      ol.plain += at.text;
      // The firstRun test stops a run from continuing across a line break.
      if (!out.runs.empty() && out.runs.size() > firstRun && SameRun(at, out.runs.back())) {
        LaidOutRun& r = out.runs.back();
        r.text += at.text;
        r.rect.width += at.width;
      } else {
        LaidOutRun r;
        r.text = at.text;
        r.rect = {x, y, at.width, l.height};
        r.baseline = y + l.ascent;
        r.size = at.style.size;
        r.color = at.style.color;
        r.bold = at.style.bold;
        r.italic = at.style.italic;
        r.link = at.style.link;
        r.sprite = at.sprite;
        r.face = at.face;
        out.runs.push_back(std::move(r));
      }
      x += at.width;
    }
    // Link boxes: one per link per line, spanning its runs.
    for (size_t k = firstRun; k < out.runs.size(); ++k) {
      const LaidOutRun& r = out.runs[k];
      if (r.link.empty()) continue;
      // Only directly adjacent runs share a box; other text between them starts a second box with
      // the same id.
      if (!out.links.empty() && k > firstRun && out.runs[k - 1].link == r.link && out.links.back().id == r.link) {
        Rect& b = out.links.back().rect;
        b.width = r.rect.xMax() - b.x;
      } else {
        out.links.push_back({r.link, {r.rect.x, y, r.rect.width, l.height}});
      }
    }
    out.lines.push_back(std::move(ol));
    y += l.height;
  }
  return out;
}

// Must hold every input Compute reads except the position; a field left out would let different
// texts share a layout. Floats go in as raw bytes, so they match exactly or not at all.
std::string Key(const DrawText& t) {
  std::string k;
  k.reserve(t.text.size() + t.font.size() + 64);
  auto num = [&](float v) {
    char b[sizeof(float)];
    std::memcpy(b, &v, sizeof v);
    k.append(b, sizeof b);
  };
  num(t.rect.width);
  num(t.rect.height);
  num(t.size);
  num(t.color.r);
  num(t.color.g);
  num(t.color.b);
  num(t.color.a);
  k += static_cast<char>(t.align);
  k += static_cast<char>(t.overflow);
  k += t.richText ? 'r' : 'p';
  k += t.rightToLeft ? 'R' : 'L';
  k += t.font;
  // Separates the two variable-length parts: font "ab" with text "c" must differ from font "a"
  // with text "bc".
  k += '\0';
  k += t.text;
  return k;
}

std::unordered_map<std::string, Layout>& Cache() {
  static std::unordered_map<std::string, Layout> cache;
  return cache;
}

}  // namespace

// Layouts already returned are copies and stay valid.
void ClearLayoutCache() { Cache().clear(); }

Layout LayoutText(const DrawText& in) {
  // Cleaned up before the key is made, so all unusable sizes share one key value.
  DrawText t = in;
  // Sizes and rectangles come from animations and content: unusable numbers lay out as nothing.
  if (!std::isfinite(t.size) || t.size <= 0) t.size = 0.001f;
  t.size = std::min(t.size, 1000.0f);
  for (float* v : {&t.rect.x, &t.rect.y, &t.rect.width, &t.rect.height})
    if (!std::isfinite(*v)) *v = 0;
  // Laid out at the origin and moved into place, so a text that only moves (a tween) is laid
  // out once.
  auto& cache = Cache();
  std::string key = Key(t);
  auto it = cache.find(key);
  if (it == cache.end()) {
    if (cache.size() > 4096) cache.clear();  // texts that change every frame (counters) would pile up
    DrawText atOrigin = t;
    atOrigin.rect.x = atOrigin.rect.y = 0;
    it = cache.emplace(std::move(key), Compute(atOrigin)).first;
  }
  // A copy, because the shift below must not move the cached layout at the origin.
  Layout l = it->second;
  const float dx = t.rect.x, dy = t.rect.y;
  if (dx != 0 || dy != 0) {
    for (auto& line : l.lines) line.rect.x += dx, line.rect.y += dy;
    for (auto& run : l.runs) run.rect.x += dx, run.rect.y += dy, run.baseline += dy;
    for (auto& link : l.links) link.rect.x += dx, link.rect.y += dy;
  }
  return l;
}

std::vector<LaidOutCharacter> LayoutCharacters(const DrawText& t) {
  std::vector<LaidOutCharacter> out;
  // The loop's reference to the member keeps the whole temporary layout alive.
  for (const LaidOutRun& run : LayoutText(t).runs) {
    const FontMetrics m = Fonts::Metrics(run.face, run.size);
    // Falls back to a 0.8 to 0.2 split of the size when the face reports no ascent or descent.
    const float ascent = m.ascent > 0 ? m.ascent : run.size * 0.8f;
    const float descent = m.descent > 0 ? m.descent : run.size * 0.2f;
    LaidOutCharacter c;
    c.size = run.size;
    c.color = run.color;
    c.bold = run.bold;
    c.italic = run.italic;
    c.face = run.face;
    c.baseline = run.baseline;
    if (!run.sprite.empty()) {
      c.sprite = run.sprite;
      // At size 20 on a baseline of 100 the box runs from 84 to 104.
      c.box = {run.rect.x, run.baseline - run.size * 0.8f, run.rect.width, run.size};
      out.push_back(c);
      continue;
    }
    float x = run.rect.x;
    for (Cluster& cl : Fonts::Clusters(run.text, run.size, run.bold, run.italic, t.font)) {
      LaidOutCharacter ch = c;
      const uint32_t cp = FirstCodepoint(cl.text);
      ch.visible = !(cl.text == " " || cl.text == "\t" || cp == 0x3000 || cp == 0xA0);
      ch.face = cl.face;
      ch.box = {x, run.baseline - ascent, cl.width, ascent + descent};
      ch.text = std::move(cl.text);
      x += ch.box.width;
      out.push_back(std::move(ch));
    }
  }
  return out;
}

std::string LinkAt(const DrawText& t, const Vector2& point) {
  for (const LinkBox& b : LayoutText(t).links)
    if (b.rect.Contains(point)) return b.id;
  return "";
}

// The zero height and the chosen overflow modes skip the vertical fit, so nothing is cut. The
// width returned is that of the widest line, which can be less than maxWidth.
Vector2 PreferredSize(const DrawText& t, float maxWidth) {
  DrawText u = t;
  u.rect = {0, 0, maxWidth > 0 ? maxWidth : 0, 0};
  u.overflow = maxWidth > 0 ? TextOverflow::Wrap : TextOverflow::Overflow;
  return LayoutText(u).preferredSize;
}

}  // namespace engine::text
