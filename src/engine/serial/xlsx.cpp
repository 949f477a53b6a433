/*
 * Reads the first sheet of a workbook held in memory, choosing the reader by the file's first
 * bytes. For a zipped workbook, ReadXlsx follows the package's relationships to the workbook part,
 * then that part's relationships to the first sheet and the shared strings, and puts the cells
 * into a SheetBuilder as text. The shared strings must be loaded before the cells, which name them
 * by index. Zip unpacks the parts under one budget that they all draw on, and ParseXml turns each
 * into a document. A failure leaves its reason in error and gives nullopt, never a partial
 * workbook.
 */
#include "engine/serial/xlsx.h"

#include <minizip/unzip.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

#include "engine/core/strings.h"
#include "engine/serial/sheet_builder.h"
#include "engine/serial/xls.h"

namespace engine {

namespace {

// The largest sheet the format allows.
constexpr uint64_t kMaxRows = 1048576;
// The last column is "XFD": 24 * 676 + 6 * 26 + 4 = 16384.
constexpr uint64_t kMaxColumns = 16384;

bool Fail(std::string* error, std::string message) {
  // error may be null. Functions that answer bool return this result directly; those that answer
  // an optional call it and then return nullopt.
  if (error) *error = std::move(message);
  return false;
}

// ---- the zipped XML workbook ----

// minizip reads the archive through these callbacks straight from the caller's bytes.
struct MemoryFile {
  // Borrowed from the caller, whose vector must outlive the reader.
  const unsigned char* data;
  uint64_t size;
  // Never beyond size: MemRead subtracts it from size without a check, and MemSeek refuses to move
  // past the end.
  uint64_t pos = 0;
};

voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int mode) {
  // Just reading is supported; any other mode is refused as a failed open. The name is ignored,
  // because opaque already leads to the bytes.
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  auto* f = static_cast<MemoryFile*>(opaque);
  f->pos = 0;
  return f;
}
uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* f = static_cast<MemoryFile*>(stream);
  // Near the end this gives fewer bytes than were asked for, and 0 at the end itself, as a file
  // read would.
  uint64_t n = std::min<uint64_t>(size, f->size - f->pos);
  if (n) std::memcpy(buf, f->data + f->pos, n);
  f->pos += n;
  return static_cast<uLong>(n);
}
uLong ZCALLBACK MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->pos; }
long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* f = static_cast<MemoryFile*>(stream);
  uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = f->pos; break;
    case ZLIB_FILEFUNC_SEEK_END: base = f->size; break;
    default: return -1;
  }
  // offset is unsigned, so seeks go forward from their base. It is tested alone first so that the
  // sum cannot wrap. With size 100 and pos 40, a seek of 60 from the current place lands on 100
  // and succeeds, while 61 fails.
  if (offset > f->size || base + offset > f->size) return -1;
  f->pos = base + offset;
  return 0;
}
// Nothing to release: the MemoryFile belongs to the Zip object.
int ZCALLBACK MemClose(voidpf, voidpf) { return 0; }
int ZCALLBACK MemError(voidpf, voidpf) { return 0; }

// Owns the minizip handle and the read position behind it. minizip keeps a pointer to file_, so
// the object must stay where it was made; the deleted copy operations see to that and rule out
// moves as well. Check ok() before calling Read.
class Zip {
 public:
  // Parts read through Read unpack to at most unpackedBudget bytes together.
  Zip(const std::vector<unsigned char>& bytes, uint64_t unpackedBudget)
      : file_{bytes.data(), bytes.size()}, left_(unpackedBudget) {
    zlib_filefunc64_def funcs{};
    funcs.zopen64_file = MemOpen;
    funcs.zread_file = MemRead;
    funcs.zwrite_file = MemWrite;
    funcs.ztell64_file = MemTell;
    funcs.zseek64_file = MemSeek;
    funcs.zclose_file = MemClose;
    funcs.zerror_file = MemError;
    funcs.opaque = &file_;
    // The name is only a label, since MemOpen does not look at it.
    zip_ = unzOpen2_64("workbook", &funcs);
  }
  ~Zip() {
    if (zip_) unzClose(zip_);
  }
  Zip(const Zip&) = delete;
  Zip& operator=(const Zip&) = delete;
  bool ok() const { return zip_ != nullptr; }

  // The unpacked part, or nullopt when it is absent; a damaged part sets error.
  std::optional<std::string> Read(const std::string& name, std::string& error) {
    // The 2 asks minizip to ignore case in the name. An absent part leaves error as it was, and
    // this is how ParseXml tells it from a damaged one.
    if (unzLocateFile(zip_, name.c_str(), 2) != UNZ_OK) return std::nullopt;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
      error = "damaged zip entry " + name;
      return std::nullopt;
    }
    // The size the entry claims is checked first, and what actually unpacks as it comes: a damaged
    // or hostile archive may claim less than it holds.
    if (info.uncompressed_size > left_) {
      error = TooLarge(name);
      return std::nullopt;
    }
    if (unzOpenCurrentFile(zip_) != UNZ_OK) {
      error = "cannot open zip entry " + name;
      return std::nullopt;
    }
    std::string out;
    char buf[16384];
    int n = 0;
    while ((n = unzReadCurrentFile(zip_, buf, sizeof buf)) > 0) {
      // Checked before the bytes are kept, so out never grows beyond what the budget allows.
      if (static_cast<uint64_t>(n) > left_) {
        unzCloseCurrentFile(zip_);
        error = TooLarge(name);
        return std::nullopt;
      }
      // The budget is not given back, so reading the same part twice counts twice.
      left_ -= static_cast<uint64_t>(n);
      out.append(buf, static_cast<size_t>(n));
    }
    // After a full read, closing compares the checksum. The result has to be looked at, because
    // data that unpacked without an error can still be wrong.
    int closed = unzCloseCurrentFile(zip_);
    if (n < 0 || closed != UNZ_OK) {
      error = "damaged zip entry " + name;
      return std::nullopt;
    }
    return out;
  }

 private:
  std::string TooLarge(const std::string& name) const {
    return "workbook part " + name + " is too large: the workbook unpacks to more than the " + std::to_string(budget_) +
           " bytes a workbook may";
  }

  MemoryFile file_;
  uint64_t left_;
  // The budget as first given, for the message. Members are initialized in the order they are
  // declared, so this must stay below left_, which shrinks later.
  uint64_t budget_ = left_;
  unzFile zip_ = nullptr;
};

// pugixml drops text made of white space alone by default; the second flag keeps it, so a cell
// holding a single space stays a space.
constexpr unsigned kXmlOptions = pugi::parse_default | pugi::parse_ws_pcdata;

// An absent part that is not required is a success with present false and doc empty. Callers can
// still walk such a document, since looking up children in it finds nothing.
bool ParseXml(Zip& zip, const std::string& name, pugi::xml_document& doc, bool required, std::string* error,
              bool& present) {
  std::string readError;
  auto text = zip.Read(name, readError);
  present = text.has_value();
  if (!text) {
    if (!readError.empty()) return Fail(error, readError);
    return required ? Fail(error, "workbook part " + name + " is missing") : true;
  }
  // load_buffer makes its own copy, so the document stays valid after text is gone.
  auto result = doc.load_buffer(text->data(), text->size(), kXmlOptions);
  if (!result)
    return Fail(error,
                "malformed XML in " + name + " at byte " + std::to_string(result.offset) + ": " + result.description());
  return true;
}

// Element names may carry a namespace prefix ("x:row"); compare the local part.
const char* LocalName(const pugi::xml_node& n) {
  const char* name = n.name();
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}
bool Is(const pugi::xml_node& n, const char* local) {
  // Text and comments are nodes too; the type test keeps them out, including the white space
  // between elements that kXmlOptions preserves.
  return n.type() == pugi::node_element && std::strcmp(LocalName(n), local) == 0;
}
pugi::xml_node Child(const pugi::xml_node& n, const char* local) {
  for (auto c : n.children())
    if (Is(c, local)) return c;
  // An empty node, whose children are an empty range. Calls can therefore be nested, and a missing
  // step at any level shows up as an empty result at the end.
  return {};
}
// Finds "r:id" when asked for "id", whatever the prefix is. The whole local name must match, so
// "sheetId" is not taken for it.
pugi::xml_attribute Attr(const pugi::xml_node& n, const char* local) {
  for (auto a : n.attributes()) {
    const char* name = a.name();
    const char* colon = std::strrchr(name, ':');
    if (std::strcmp(colon ? colon + 1 : name, local) == 0) return a;
  }
  return {};
}

// Cell text escapes characters XML cannot carry as "_xHHHH_" (a line's carriage return is
// "_x000D_", a literal "_x" sequence is escaped as "_x005F_x..."). The units are UTF-16, so a
// character beyond the basic plane comes as two escapes; a unit without its partner is U+FFFD.
bool EscapeAt(const char* s, std::size_t len, std::size_t i, uint32_t& unit) {
  // An escape is 7 characters long, so the last one read is at i + 6 and must lie inside the text.
  if (i + 6 >= len || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return false;
  auto [end, ec] = std::from_chars(s + i + 2, s + i + 6, unit, 16);
  // The parse must use all four digits: "_x00G0_" stops at the G and stays ordinary text.
  return ec == std::errc() && end == s + i + 6;
}

std::string Unescape(const char* s) {
  std::string out;
  std::size_t len = std::strlen(s);
  for (std::size_t i = 0; i < len;) {
    uint32_t unit = 0;
    if (!EscapeAt(s, len, i, unit)) {
      out += s[i++];
      continue;
    }
    // Past the whole escape, so its result is not scanned again. "_x005F_x000D_" gives "_" and
    // goes on at "x000D_", which no longer starts with an underscore, so the text becomes
    // "_x000D_".
    i += 7;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      uint32_t low = 0;
      if (EscapeAt(s, len, i, low) && low >= 0xDC00 && low <= 0xDFFF) {
        // "_xD83D__xDE00_" gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 7;
        continue;
      }
      // i still stands right after the first escape, so whatever follows it is read on the next
      // turn and not lost.
      unit = 0xFFFD;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      unit = 0xFFFD;
    }
    AppendUtf8(out, unit);
  }
  return out;
}

// The text of a string item: its own <t>, or its rich-text runs <r><t> joined; phonetic runs
// (<rPh>) are reading aids, not text.
std::string ItemText(const pugi::xml_node& item) {
  std::string out;
  for (auto c : item.children()) {
    if (Is(c, "t")) out += Unescape(c.child_value());
    else if (Is(c, "r"))
      if (auto t = Child(c, "t")) out += Unescape(t.child_value());
  }
  return out;
}

// "C5" -> row 4, column 2. Answers false for anything else or beyond the sheet's limits, and for
// a row number written with a leading zero ("A01"), which no writer makes: it names a cell the
// workbook did not mean as surely as one out of range.
bool ParseCellRef(const char* ref, uint64_t& row, uint64_t& column) {
  const char* p = ref;
  uint64_t col = 0;
  int letters = 0;
  while (*p >= 'A' && *p <= 'Z') {
    // Letters count from A = 1, with no zero digit: "Z" is 26 and "AA" is 1 * 26 + 1 = 27, which
    // becomes column 26 below.
    col = col * 26 + static_cast<uint64_t>(*p - 'A' + 1);
    if (++letters > 3) return false;
    ++p;
  }
  // Three letters can still exceed the limit: "XFE" is 16385. Lowercase letters are not accepted,
  // so "c5" fails here with no letters.
  if (letters == 0 || col > kMaxColumns || *p == '0') return false;
  uint64_t r = 0;
  int digits = 0;
  while (*p >= '0' && *p <= '9') {
    r = r * 10 + static_cast<uint64_t>(*p - '0');
    // 1048576 has 7 digits, so a longer number is out of range anyway, and stopping here keeps r
    // from overflowing.
    if (++digits > 7) return false;
    ++p;
  }
  if (digits == 0 || *p != '\0' || r == 0 || r > kMaxRows) return false;
  // The results are written only once all checks have passed; on failure the caller's values stay
  // as they were.
  row = r - 1;
  column = col - 1;
  return true;
}

// Resolves a relationship target against the folder of the part that names it.
std::string ResolveTarget(const std::string& fromFolder, const std::string& target) {
  // A target with a leading slash counts from the package root, so the folder is not used; part
  // names in the archive have no leading slash.
  if (!target.empty() && target[0] == '/') return target.substr(1);
  std::vector<std::string> parts;
  auto push = [&](const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      std::string seg = path.substr(start, end - start);
      if (seg == "..") {
        // A ".." above the root is dropped. From "xl/worksheets", "../media/a.png" gives
        // "xl/media/a.png".
        if (!parts.empty()) parts.pop_back();
      } else if (!seg.empty() && seg != ".") {
        parts.push_back(seg);
      }
      start = end + 1;
    }
  };
  push(fromFolder);
  push(target);
  std::string out;
  for (auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

std::string FolderOf(const std::string& part) {
  auto slash = part.rfind('/');
  return slash == std::string::npos ? "" : part.substr(0, slash);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". An empty part stands for the package
// itself and gives "_rels/.rels".
std::string RelsOf(const std::string& part) {
  std::string folder = FolderOf(part);
  std::string file = part.substr(folder.empty() ? 0 : folder.size() + 1);
  return (folder.empty() ? "" : folder + "/") + "_rels/" + file + ".rels";
}

// Relationship id -> resolved part name, for the relationships of a part.
bool ReadRels(Zip& zip, const std::string& part, std::map<std::string, std::pair<std::string, std::string>>& out,
              std::string* error) {
  pugi::xml_document doc;
  bool present = false;
  // A part without a relationships file is no error: the map then stays as it was.
  if (!ParseXml(zip, RelsOf(part), doc, false, error, present)) return false;
  for (auto rel : Child(doc, "Relationships").children()) {
    if (!Is(rel, "Relationship")) continue;
    std::string id = Attr(rel, "Id").value();
    std::string type = Attr(rel, "Type").value();
    std::string target = Attr(rel, "Target").value();
    // An external target lies outside the archive, so it must not be resolved to a part name.
    if (Attr(rel, "TargetMode") && std::strcmp(Attr(rel, "TargetMode").value(), "External") == 0) continue;
    // The value holds the relationship's type first and the resolved part second. A repeated id
    // replaces the earlier entry.
    out[id] = {type, ResolveTarget(FolderOf(part), target)};
  }
  return true;
}

// Relationship types are long URIs; comparing just their tail accepts the same kind under
// different prefixes.
bool EndsWith(const std::string& s, const char* suffix) {
  std::size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

std::optional<Workbook> ReadXlsx(const std::vector<unsigned char>& bytes, std::string* error,
                                 const WorkbookLimits& limits) {
  Zip zip(bytes, limits.unpackedBytes);
  if (!zip.ok()) {
    Fail(error, "not a readable zip archive");
    return std::nullopt;
  }

  // The package names its workbook part; the usual name serves when it does not.
  std::string workbookPart = "xl/workbook.xml";
  {
    std::map<std::string, std::pair<std::string, std::string>> rels;
    if (!ReadRels(zip, "", rels, error)) return std::nullopt;
    // The map is ordered by id, so among several matches the lowest id wins, not the first in the
    // file.
    for (auto& [id, rel] : rels)
      if (EndsWith(rel.first, "/officeDocument")) {
        workbookPart = rel.second;
        break;
      }
  }
  pugi::xml_document workbook;
  bool present = false;
  if (!ParseXml(zip, workbookPart, workbook, true, error, present)) return std::nullopt;

  std::map<std::string, std::pair<std::string, std::string>> rels;
  if (!ReadRels(zip, workbookPart, rels, error)) return std::nullopt;

  pugi::xml_node firstSheet;
  if (auto sheets = Child(Child(workbook, "workbook"), "sheets"))
    for (auto s : sheets.children())
      if (Is(s, "sheet")) {
        firstSheet = s;
        break;
      }
  if (!firstSheet) {
    Fail(error, "workbook has no worksheet");
    return std::nullopt;
  }
  // The sheet element names its part indirectly, by a relationship id that is looked up in the
  // workbook part's relationships.
  std::string sheetId = Attr(firstSheet, "id").value();
  auto sheetRel = rels.find(sheetId);
  if (sheetRel == rels.end()) {
    Fail(error, "workbook's first sheet (relationship \"" + sheetId + "\") has no part");
    return std::nullopt;
  }
  const std::string sheetPart = sheetRel->second.second;

  std::vector<std::string> shared;
  // A workbook may have no shared strings part. The list then stays empty, and a cell that refers
  // to it fails further down.
  for (auto& [id, rel] : rels) {
    if (!EndsWith(rel.first, "/sharedStrings")) continue;
    pugi::xml_document doc;
    if (!ParseXml(zip, rel.second, doc, false, error, present)) return std::nullopt;
    // An item without text is stored as an empty string too; leaving it out would shift the index
    // of all later ones.
    for (auto si : Child(doc, "sst").children())
      if (Is(si, "si")) shared.push_back(ItemText(si));
    break;
  }

  pugi::xml_document sheet;
  if (!ParseXml(zip, sheetPart, sheet, true, error, present)) return std::nullopt;
  auto sheetData = Child(Child(sheet, "worksheet"), "sheetData");
  if (!sheetData) {
    Fail(error, "worksheet " + sheetPart + " has no sheet data");
    return std::nullopt;
  }

  sheet_detail::SheetBuilder book(limits);
  // The place of a row that gives no number: right after the previous row. After a row numbered 5
  // (index 4), an unnumbered one gets index 5.
  uint64_t nextRow = 0;
  for (auto row : sheetData.children()) {
    if (!Is(row, "row")) continue;
    uint64_t rowIndex = nextRow;
    if (auto r = Attr(row, "r")) {
      const char* s = r.value();
      uint64_t n = 0;
      auto [end, ec] = std::from_chars(s, s + std::strlen(s), n);
      // Attribute values end in a null, so *end can be read, and anything left after the digits is
      // refused. The number must lie within 1 to kMaxRows.
      if (ec != std::errc() || *end != '\0' || n == 0 || n > kMaxRows || *s == '0') {
        Fail(error, std::string("worksheet row has a bad number \"") + s + "\"");
        return std::nullopt;
      }
      rowIndex = n - 1;
    }
    nextRow = rowIndex + 1;
    uint64_t nextColumn = 0;
    for (auto c : row.children()) {
      if (!Is(c, "c")) continue;
      // Both start from the running position and are replaced together when the cell has a
      // reference, so the cell's own row wins over that of its row element.
      uint64_t r = rowIndex, col = nextColumn;
      if (auto ref = Attr(c, "r")) {
        if (!ParseCellRef(ref.value(), r, col)) {
          Fail(error, std::string("worksheet cell has a bad reference \"") + ref.value() + "\"");
          return std::nullopt;
        }
      }
      // Catches cells without a reference that have run past the last column; ParseCellRef has
      // checked the others.
      if (col >= kMaxColumns) {
        Fail(error, "worksheet row has too many cells");
        return std::nullopt;
      }
      // Moved on before the value is read, so a cell skipped below still takes up its column.
      nextColumn = col + 1;
      std::string type = Attr(c, "t").value();
      std::string text;
      if (type == "inlineStr") {
        if (auto is = Child(c, "is")) text = ItemText(is);
      } else {
        auto v = Child(c, "v");
        std::string value = v ? v.child_value() : "";
        if (type == "s") {
          if (!v) continue;
          uint64_t index = 0;
          auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
          // The whole value must be a number: "3a" is refused, and so is an empty value.
          if (ec != std::errc() || end != value.data() + value.size() || index >= shared.size()) {
            Fail(error, "worksheet cell refers to a missing shared string \"" + value + "\"");
            return std::nullopt;
          }
          text = shared[index];
        } else if (type == "b") {
          // A missing value stays empty instead of becoming FALSE; anything but "0" counts as
          // TRUE.
          text = value.empty() ? "" : (value == "0" ? "FALSE" : "TRUE");
        } else if (type == "str") {
          // A formula's text stands in the cell itself and may hold escapes. Shared and inline
          // strings were unescaped by ItemText.
          text = Unescape(value.c_str());
        } else {
          text = value;  // numbers, dates and error codes as written
        }
      }
      if (!book.Put(r, col, std::move(text), error)) return std::nullopt;
    }
  }
  return book.Take();
}

}  // namespace

std::optional<Workbook> ReadFirstSheet(const std::vector<unsigned char>& bytes, std::string* error,
                                       const WorkbookLimits& limits) {
  static const unsigned char kZip[] = {'P', 'K', 0x03, 0x04};
  static const unsigned char kOle2[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  auto startsWith = [&](const unsigned char* sig, std::size_t n) {
    // The size is tested first, so a file shorter than the signature is not read past its end.
    return bytes.size() >= n && std::memcmp(bytes.data(), sig, n) == 0;
  };
  // Refused before any parsing, so neither reader sees a file above the limit.
  if (bytes.size() > limits.fileBytes) {
    Fail(error, "workbook of " + std::to_string(bytes.size()) + " bytes is larger than the " +
                    std::to_string(limits.fileBytes) + " a workbook may be");
    return std::nullopt;
  }
  if (startsWith(kZip, sizeof kZip)) return ReadXlsx(bytes, error, limits);
  if (startsWith(kOle2, sizeof kOle2)) return sheet_detail::ReadXls(bytes, error, limits);
  Fail(error, bytes.empty() ? "empty workbook" : "not a workbook (neither a zip archive nor a compound file)");
  return std::nullopt;
}

}  // namespace engine
