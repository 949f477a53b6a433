/*
 * Finds font files on disk, picks a face for each code point and turns text into positioned glyphs
 * through HarfBuzz. One Store, reached through St, holds the loaded faces; Probe fills its
 * fallback chain on first use, and RequestedCuts adds faces for fonts asked for by name. Shape
 * splits text into runs with FaceFor and shapes each run, and Clusters and Width work on its
 * result. A face id is an index into the store, so Reload and SetSearchPaths end the ids handed
 * out before and move generation on.
 */
#include "engine/text/fonts.h"

#include <hb.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/text/text_layout.h"

namespace engine::text {

namespace {

namespace fs = std::filesystem;

void Warn(const std::string& message) {
  static std::set<std::string> said;
  if (!said.insert(message).second) return;  // once per message: a missing font is not news each frame
  if (Application::Instance()) Debug::LogWarning(message);
  else std::fprintf(stderr, "%s\n", message.c_str());
}

// One slot of the fallback chain: the files of its four cuts, in probing order.
struct SlotSpec {
  const char* script;
  std::vector<const char*> regular, bold, italic, boldItalic;
};

// Slot order is fallback order, and the script tags must match those ScriptSlot returns. An empty
// list is a cut that Probe has to stand in for.
const std::vector<SlotSpec>& Chain() {
  // clang-format off
  static const std::vector<SlotSpec> chain = {
      {"Latn", {"DejaVuSans.ttf"}, {"DejaVuSans-Bold.ttf"}, {"DejaVuSans-Oblique.ttf"}, {"DejaVuSans-BoldOblique.ttf"}},
      {"Arab", {"NotoSansArabic-Regular.ttf", "NotoNaskhArabic-Regular.ttf", "NotoKufiArabic-Regular.ttf"},
       {"NotoSansArabic-Bold.ttf", "NotoNaskhArabic-Bold.ttf"}, {}, {}},
      {"Hebr", {"NotoSansHebrew-Regular.ttf"}, {"NotoSansHebrew-Bold.ttf"}, {}, {}},
      {"Thai", {"NotoSansThai-Regular.ttf", "NotoLoopedThai-Regular.ttf"}, {"NotoSansThai-Bold.ttf"}, {}, {}},
      {"Hani", {"NotoSansCJK-Regular.ttc", "NotoSansCJKsc-Regular.otf", "NotoSansCJKjp-Regular.otf"},
       {"NotoSansCJK-Bold.ttc"}, {}, {}},
  };
  // clang-format on
  return chain;
}

std::vector<std::string> DefaultRoots() {
  return {"/usr/share/fonts/truetype/dejavu",
          "/usr/share/fonts/truetype/noto",
          "/usr/share/fonts/opentype/noto",
          "/usr/share/fonts/opentype/noto-cjk",
          "/usr/share/fonts/truetype",
          "/usr/share/fonts/TTF",
          "/usr/share/fonts/noto",
          "/usr/share/fonts/noto-cjk",
          "/usr/local/share/fonts"};
}

struct Face {
  FaceInfo info;
  hb_font_t* font = nullptr;  // shared between cuts that use the same file
  float upem = 1000;
  float ascent = 0.8f, descent = 0.2f, lineGap = 0;  // in em
};

struct Store {
  bool probed = false;
  std::vector<std::string> roots = DefaultRoots();
  std::vector<Face> faces;
  std::map<std::string, hb_font_t*> byFile;  // "path#index"
  // chain[slot][style]: face id or -1; style = bold | italic << 1
  std::vector<std::array<int, 4>> chain;
  // A name that could not be resolved is kept too, as four -1 ids, so the disk is searched for it
  // once and not on each lookup.
  std::map<std::string, std::array<int, 4>> requested;  // requested font -> its cuts

  ~Store() { Clear(); }
  int generation = 0;

  // Fonts and the tables of ids go together, since an id left behind would index the emptied
  // faces. roots stays, and probed turns false so the next Probe fills the chain again.
  void Clear() {
    ++generation;
    for (auto& [k, f] : byFile) hb_font_destroy(f);
    byFile.clear();
    faces.clear();
    chain.clear();
    requested.clear();
    probed = false;
  }
};

Store& St() {
  static Store s;
  return s;
}

// Answers nullptr when the file cannot be read or holds no glyphs. The store owns the result, so
// callers must not destroy it.
hb_font_t* OpenFile(const std::string& path, int index) {
  Store& s = St();
  std::string key = path + "#" + std::to_string(index);
  if (auto it = s.byFile.find(key); it != s.byFile.end()) return it->second;
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) return nullptr;
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
  // The face keeps its own reference to the blob, and the font later to the face, so the local
  // ones can go.
  hb_blob_destroy(blob);
  // HarfBuzz answers an empty face instead of null for data it cannot use, so the glyph count
  // tells whether the file is a font.
  if (hb_face_get_glyph_count(face) == 0) {
    hb_face_destroy(face);
    return nullptr;
  }
  hb_font_t* font = hb_font_create(face);
  unsigned upem = hb_face_get_upem(face);
  // With the scale set to the units per em, positions come back in font units, so one font serves
  // each text size and Shape scales by size / upem.
  hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));
  hb_face_destroy(face);
  s.byFile[key] = font;
  return font;
}

// Appends a face even when the file is open already, because cuts of one file differ in their
// synthetic flags. Answers the new id, or -1 with nothing added.
int AddFace(const std::string& path, int index, const char* script, bool sb, bool si) {
  hb_font_t* font = OpenFile(path, index);
  if (!font) return -1;
  Face f;
  f.info = {path, index, sb, si, script};
  f.font = font;
  hb_face_t* face = hb_font_get_face(font);
  f.upem = static_cast<float>(hb_face_get_upem(face));
  hb_font_extents_t ext{};
  // The descender is negative below the baseline and is turned positive. With 2048 units per em,
  // 1536 and -512 give 0.75 and 0.25 em.
  if (hb_font_get_h_extents(font, &ext) && ext.ascender > 0) {
    f.ascent = static_cast<float>(ext.ascender) / f.upem;
    f.descent = static_cast<float>(-ext.descender) / f.upem;
    f.lineGap = static_cast<float>(ext.line_gap) / f.upem;
  }
  St().faces.push_back(std::move(f));
  return static_cast<int>(St().faces.size()) - 1;
}

// The name outranks the folder: the second name is tried only after the first is missing from all
// roots. An empty list answers an empty string.
std::string FindFile(const std::vector<const char*>& names) {
  for (const char* n : names)
    for (const std::string& root : St().roots) {
      std::error_code ec;
      fs::path p = fs::path(root) / n;
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  return {};
}

void Probe() {
  Store& s = St();
  if (s.probed) return;
  s.probed = true;
  for (const SlotSpec& slot : Chain()) {
    std::array<int, 4> cuts{-1, -1, -1, -1};
    std::string regular = FindFile(slot.regular);
    if (regular.empty()) {
      // A skipped slot leaves no entry, so positions in s.chain need not match those in Chain();
      // FaceFor therefore compares the script stored with the face.
      Warn(std::string("fonts: no font for script ") + slot.script + " found; its letters fall back to other fonts");
      continue;
    }
    const std::vector<const char*>* lists[4] = {&slot.regular, &slot.bold, &slot.italic, &slot.boldItalic};
    for (int style = 0; style < 4; ++style) {
      // Style 1 is bold, 2 italic, 3 both. Arabic italic has no file, so the regular is used with
      // the italic flag; Arabic bold italic takes the bold file with the italic flag, or the
      // regular with both flags.
      bool wantBold = style & 1, wantItalic = style & 2;
      std::string file = style == 0 ? regular : FindFile(*lists[style]);
      bool sb = false, si = false;
      if (file.empty() && style == 3) {  // bold italic: the bold cut slanted, else the regular
        file = FindFile(slot.bold);
        si = true;
      }
      if (file.empty()) {
        file = regular;
        sb = wantBold;
        si = wantItalic;
      }
      cuts[style] = AddFace(file, 0, slot.script, sb, si);
      // A cut that will not open borrows the regular id. With the check on cuts[0] below, a slot
      // in the chain holds four valid ids, which HasGlyph indexes without a test.
      if (cuts[style] < 0 && style > 0) cuts[style] = cuts[0];
    }
    if (cuts[0] < 0) {
      Warn(std::string("fonts: cannot open ") + regular);
      continue;
    }
    s.chain.push_back(cuts);
  }
  if (s.chain.empty()) Warn("fonts: no font files found; text is measured with a fixed advance");
}

// face must be a valid id. Glyph 0 is .notdef, so it counts as missing.
bool HasGlyph(int face, uint32_t cp) {
  hb_codepoint_t g = 0;
  return hb_font_get_nominal_glyph(St().faces[static_cast<size_t>(face)].font, cp, &g) && g != 0;
}

// A requested font is the system's book serif, or named by content: a content path, with or
// without its extension, found through the one checked path of Resources, never a file elsewhere.
std::string ResolveRequested(const std::string& requested) {
  std::error_code ec;
  if (requested == kSerifFont) {
    // The book serif of titles and names; DejaVu's serif when neither is installed.
    for (const char* file : {"/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf",
                             "/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"})
      if (fs::is_regular_file(file, ec)) return file;
    return {};
  }
  for (const char* ext : {"", ".ttf", ".otf", ".ttc"})
    if (auto file = Resources::FileOnDisk(requested + ext)) return *file;
  return {};
}

// nullptr means the default chain is to be used. The pointer stays good while other fonts are
// added, as map entries do not move, but not past Clear.
const std::array<int, 4>* RequestedCuts(const std::string& requested) {
  if (requested.empty()) return nullptr;
  Store& s = St();
  auto it = s.requested.find(requested);
  if (it == s.requested.end()) {
    std::array<int, 4> cuts{-1, -1, -1, -1};
    std::string file = ResolveRequested(requested);
    if (file.empty()) {
      Warn("fonts: font '" + requested + "' not found; using the default font");
    } else {
      // One file serves the four cuts, so bold and italic are flagged as synthetic. Once the
      // regular has opened, the others get the same font from the cache in OpenFile.
      for (int style = 0; style < 4; ++style) cuts[style] = AddFace(file, 0, "", style & 1, style & 2);
      if (cuts[0] < 0) Warn("fonts: cannot open font " + file);
    }
    it = s.requested.emplace(requested, cuts).first;
  }
  return it->second[0] >= 0 ? &it->second : nullptr;
}

bool IsMark(uint32_t cp) {
  static hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  switch (hb_unicode_general_category(uf, cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:  // joiners, direction marks
      return true;
    default: return cp >= 0xFE00 && cp <= 0xFE0F;  // variation selectors
  }
}

bool IsNeutral(uint32_t cp) { return cp < 0x80 && !((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z')); }

// The chain slot a letter's script belongs to, "" for scripts the first face serves.
std::string ScriptSlot(uint32_t cp) {
  static hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  switch (hb_unicode_script(uf, cp)) {
    case HB_SCRIPT_ARABIC: return "Arab";
    case HB_SCRIPT_HEBREW: return "Hebr";
    case HB_SCRIPT_THAI: return "Thai";
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_HANGUL:
    case HB_SCRIPT_BOPOMOFO: return "Hani";
    default: return "";
  }
}

constexpr float kFixedAdvance = 0.55f;  // em, when no font can be opened

}  // namespace

int Fonts::faceCount() {
  Probe();
  return static_cast<int>(St().faces.size());
}

// An unknown id answers an empty FaceInfo. Otherwise the reference points into the faces vector,
// so copy what must outlast the next font load or Clear.
const FaceInfo& Fonts::face(int id) {
  Probe();
  static const FaceInfo none;
  if (id < 0 || id >= static_cast<int>(St().faces.size())) return none;
  return St().faces[static_cast<size_t>(id)].info;
}

int Fonts::FaceFor(uint32_t cp, bool bold, bool italic, const std::string& requested) {
  Probe();
  int style = (bold ? 1 : 0) | (italic ? 2 : 0);
  if (auto* cuts = RequestedCuts(requested))
    if (HasGlyph((*cuts)[static_cast<size_t>(style)], cp)) return (*cuts)[static_cast<size_t>(style)];
  // A letter of a script with a face of its own goes to that face first: the Latin face covers
  // some Arabic, but not as well as the Arabic face does.
  const std::string script = ScriptSlot(cp);
  if (!script.empty())
    for (auto& cuts : St().chain)
      if (St().faces[static_cast<size_t>(cuts[0])].info.script == script &&
          HasGlyph(cuts[static_cast<size_t>(style)], cp))
        return cuts[static_cast<size_t>(style)];
  for (auto& cuts : St().chain)
    if (HasGlyph(cuts[static_cast<size_t>(style)], cp)) return cuts[static_cast<size_t>(style)];
  return -1;
}

FontMetrics Fonts::Metrics(int face, float size) {
  Probe();
  FontMetrics m;
  Store& s = St();
  if (face >= 0 && face < static_cast<int>(s.faces.size())) {
    const Face& f = s.faces[static_cast<size_t>(face)];
    m.ascent = f.ascent * size;
    m.descent = f.descent * size;
    m.lineHeight = (f.ascent + f.descent + f.lineGap) * size;
  } else {
    m.ascent = 0.8f * size;
    m.descent = 0.2f * size;
    m.lineHeight = 1.2f * size;
  }
  return m;
}

std::vector<ShapedRun> Fonts::Shape(std::string_view utf8, float size, bool bold, bool italic,
                                    const std::string& requested) {
  Probe();
  Store& s = St();
  std::vector<ShapedRun> runs;
  int style = (bold ? 1 : 0) | (italic ? 2 : 0);
  // The face for letters without a glyph: the requested font if it loaded, else the first slot,
  // else the fixed metric.
  int fallback = !s.chain.empty() ? s.chain[0][static_cast<size_t>(style)] : -1;
  if (auto* cuts = RequestedCuts(requested)) fallback = (*cuts)[static_cast<size_t>(style)];

  // Split into runs of one face. Marks and joiners stay with their base; neutral ASCII stays
  // with the current face when it has the glyph, so "سلام, 1" is not cut into tiny runs.
  std::vector<std::pair<size_t, int>> starts;  // byte offset, face
  // -2 means no run yet. It differs from -1, the fixed metric, so that a first run in that metric
  // is still recorded.
  int current = -2;
  for (size_t i = 0; i < utf8.size();) {
    size_t at = i;
    uint32_t cp = NextCodepoint(utf8, i);
    int f;
    if (current != -2 && (IsMark(cp) || (IsNeutral(cp) && (current < 0 || HasGlyph(current, cp))))) {
      f = current;
    } else {
      f = FaceFor(cp, bold, italic, requested);
      // A letter without a glyph stays in the run it stands in, so it does not cut the text, and
      // that face's .notdef stands for it.
      if (f < 0) f = current >= 0 ? current : fallback;
    }
    if (f != current) {
      starts.emplace_back(at, f);
      current = f;
    }
  }
  for (size_t k = 0; k < starts.size(); ++k) {
    size_t begin = starts[k].first;
    size_t end = k + 1 < starts.size() ? starts[k + 1].first : utf8.size();
    ShapedRun run;
    run.face = starts[k].second;
    run.text = std::string(utf8.substr(begin, end - begin));
    if (run.face < 0) {
      // Fixed metric: one cluster per code point with its marks.
      for (size_t i = 0; i < run.text.size();) {
        size_t at = i;
        uint32_t cp = NextCodepoint(run.text, i);
        // glyph holds the code point here, not a glyph id. At size 20 an e with a combining acute
        // gives advances 11 and 0, both in the cluster of the e.
        float adv = IsMark(cp) ? 0.0f : kFixedAdvance * size;
        uint32_t cluster = static_cast<uint32_t>(at);
        if (IsMark(cp) && !run.glyphs.empty()) cluster = run.glyphs.back().cluster;
        run.glyphs.push_back({cp, cluster, adv, 0, 0});
        run.width += adv;
      }
    } else {
      const Face& f = s.faces[static_cast<size_t>(run.face)];
      hb_buffer_t* buf = hb_buffer_create();
      // Cluster values count bytes from the start of run.text, not of utf8, and Clusters cuts
      // run.text by them.
      hb_buffer_add_utf8(buf, run.text.data(), static_cast<int>(run.text.size()), 0, static_cast<int>(run.text.size()));
      hb_buffer_guess_segment_properties(buf);
      // The text is in visual order already (right-to-left lines come reordered), so it is
      // always shaped left to right; shaping Arabic right to left here would reverse it again.
      hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
      hb_shape(f.font, buf, nullptr, 0);
      unsigned n = 0;
      hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
      hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
      // Font units to text size: at 2048 units per em and size 16, an advance of 1024 becomes 8.
      float k2 = size / f.upem;
      for (unsigned g = 0; g < n; ++g) {
        ShapedGlyph sg{info[g].codepoint, info[g].cluster, pos[g].x_advance * k2, pos[g].x_offset * k2,
                       pos[g].y_offset * k2};
        run.width += sg.xAdvance;
        run.glyphs.push_back(sg);
      }
      hb_buffer_destroy(buf);
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

std::vector<Cluster> Fonts::Clusters(std::string_view utf8, float size, bool bold, bool italic,
                                     const std::string& requested) {
  std::vector<Cluster> out;
  for (const ShapedRun& run : Shape(utf8, size, bold, italic, requested)) {
    // Shaped left to right, cluster values rise; each distinct value opens a cluster that runs
    // to the next one.
    std::vector<std::pair<uint32_t, float>> bounds;
    for (const ShapedGlyph& g : run.glyphs) {
      // Advances 9, 0 and 7 with clusters 0, 0 and 3 give three bytes of width 9, then the rest of
      // width 7. Letters joined in a ligature come back as one cluster.
      if (bounds.empty() || g.cluster > bounds.back().first) bounds.emplace_back(g.cluster, g.xAdvance);
      else bounds.back().second += g.xAdvance;
    }
    for (size_t k = 0; k < bounds.size(); ++k) {
      size_t b = bounds[k].first;
      size_t e = k + 1 < bounds.size() ? bounds[k + 1].first : run.text.size();
      out.push_back({run.text.substr(b, e - b), bounds[k].second, run.face});
    }
  }
  return out;
}

float Fonts::Width(std::string_view utf8, float size, bool bold, bool italic, const std::string& requested) {
  float w = 0;
  for (const ShapedRun& r : Shape(utf8, size, bold, italic, requested)) w += r.width;
  return w;
}

int Fonts::generation() { return St().generation; }

// Nothing is loaded here: the next call that runs Probe does it. The layout cache goes too, as
// layouts measured with the old faces no longer hold.
void Fonts::Reload() {
  St().Clear();
  ClearLayoutCache();
}

void Fonts::SetSearchPaths(const std::vector<std::string>& paths) {
  Store& s = St();
  s.Clear();
  s.roots = paths.empty() ? DefaultRoots() : paths;
  ClearLayoutCache();
}

}  // namespace engine::text
