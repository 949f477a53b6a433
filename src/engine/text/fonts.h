#pragma once
// The fonts text is measured and drawn with, and HarfBuzz shaping over them.
//
// Faces are found by probing the usual system paths: DejaVu Sans for Latin, Cyrillic and Greek,
// Noto Sans Arabic and Thai, Noto Sans CJK for Chinese, Japanese and Korean. Each code point is
// set in the first face of the fallback chain that has a glyph for it. A missing font is logged
// once and skipped; with no font at all a fixed-advance metric stands in so layout still works.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/strings.h"

namespace engine::text {

// The font name that asks for the system's book serif (titles, names) instead of a font file.
inline constexpr const char* kSerifFont = "serif";

struct FaceInfo {
  std::string path;
  int index = 0;               // face index inside a collection (.ttc)
  bool syntheticBold = false;  // the style was asked for but the face has no such cut
  bool syntheticItalic = false;
  std::string script;  // four-letter script tag the face is chosen for ("Latn", "Arab", ...)
};

struct FontMetrics {
  float ascent = 0;   // above the baseline, positive
  float descent = 0;  // below the baseline, positive
  float lineHeight = 0;
};

struct ShapedGlyph {
  uint32_t glyph = 0;
  uint32_t cluster = 0;  // byte offset of the cluster in the shaped text
  float xAdvance = 0;
  float xOffset = 0;
  float yOffset = 0;
};

// A piece of text in one face.
struct ShapedRun {
  int face = -1;  // -1: fixed-advance metric
  std::string text;
  std::vector<ShapedGlyph> glyphs;
  float width = 0;
};

// A grapheme cluster as the shaper groups it (a base letter with its marks), with its advance.
struct Cluster {
  std::string text;
  float width = 0;
  int face = -1;
};

class Fonts {
 public:
  // Number of faces found; 0 means the fixed-advance metric is in use.
  static int faceCount();
  static const FaceInfo& face(int id);
  // Face for a code point: the requested font (a content path, "" for the default) first, then the
  // fallback chain. -1 when no face has it (then the first face's .notdef, or the fixed metric).
  static int FaceFor(uint32_t codepoint, bool bold, bool italic, const std::string& requested = "");
  static FontMetrics Metrics(int face, float size);
  // Splits text into runs of one face each and shapes them left to right (text is in visual
  // order already; right-to-left text comes through ShapeRightToLeft first).
  static std::vector<ShapedRun> Shape(std::string_view utf8, float size, bool bold, bool italic,
                                      const std::string& requested = "");
  static std::vector<Cluster> Clusters(std::string_view utf8, float size, bool bold, bool italic,
                                       const std::string& requested = "");
  static float Width(std::string_view utf8, float size, bool bold = false, bool italic = false,
                     const std::string& requested = "");
  // Drops every loaded face and probes again (tests change the search paths).
  static void Reload();
  // Changes whenever the faces are dropped: face ids from before mean nothing after.
  static int generation();
  // Replaces the probed paths (tests); empty restores the system's.
  static void SetSearchPaths(const std::vector<std::string>& paths);
};

using engine::AppendUtf8;
using engine::NextCodepoint;

}  // namespace engine::text
