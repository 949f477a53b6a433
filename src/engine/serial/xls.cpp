/*
 * Turns the first worksheet of a binary workbook into a Workbook by walking one stream of typed,
 * length-prefixed records twice. ReadXls takes the stream out of the compound file, ReadGlobals
 * reads it from the start for the shared strings and the first worksheet's position, and ReadSheet
 * reads from that position and hands cells as text to a SheetBuilder. That order is fixed, because
 * cells name shared strings by index. Records steps through the stream, and Pieces joins a record
 * with its continuations so that ReadString can follow text across them. The first failure ends
 * the read.
 */
#include "engine/serial/xls.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/strings.h"
#include "engine/serial/compound_file.h"
#include "engine/serial/sheet_builder.h"

namespace engine::sheet_detail {

namespace {

// The record kinds read; every other record is stepped over by its length.
constexpr uint16_t kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C,
                   kFilePass = 0x002F, kLabelSst = 0x00FD, kLabel = 0x0204, kRString = 0x00D6, kNumber = 0x0203,
                   kRk = 0x027E, kMulRk = 0x00BD, kBoolErr = 0x0205, kFormula = 0x0006, kString = 0x0207;
constexpr uint16_t kBiff8 = 0x0600, kGlobals = 0x0005, kWorksheet = 0x0010;

// Numbers in the stream are little-endian and may be unaligned, so they are put together byte by
// byte. Neither U16 nor U32 checks a length: the caller must know that 2 or 4 bytes are there.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) {
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would not
  // fit once shifted by 24.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
double F64(const unsigned char* p) {
  // The low half of the double comes first. The bits are then copied over, since reading them
  // through a cast pointer would break the aliasing rules.
  const uint64_t bits = U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::string NumberText(double v) {
  char buf[40];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // with a point whatever the locale: 0.1 gives "0.1". That needs far fewer than 40 characters.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// A packed number: a 30-bit integer or the high 30 bits of a double, either possibly hundredths.
double RkValue(uint32_t rk) {
  double v = 0;
  // Bit 1 selects the integer form and bit 0 the division by 100. For example 0x00078903 has both
  // set: shifted right by 2 it is 123456, and the result is 1234.56.
  if (rk & 2) {
    // The shift is done on the signed value so that negative numbers keep their sign: 0xFFFFFFFE
    // gives -1.
    v = static_cast<double>(static_cast<int32_t>(rk) >> 2);
  } else {
    // The two flag bits are cleared before the rest becomes the upper half of a double; the lower
    // half is zero. 0x3FF00000 gives 1.0, and 0x3FF00001 gives 0.01.
    const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&v, &bits, sizeof v);
  }
  return (rk & 1) ? v / 100 : v;
}

// A code outside the list still gives a visible error text, so the cell does not pass for an empty
// one and the read goes on.
std::string ErrorText(uint8_t code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "#ERROR!";
  }
}

// A view of one record's body. data points into the stream's vector and owns nothing, so that
// vector must outlive the record and stay unchanged.
struct Record {
  uint16_t type = 0;
  size_t at = 0;  // the record's place in its stream
  const unsigned char* data = nullptr;
  size_t size = 0;
};

// The records of a stream from a place in it, each one's length checked against what is left.
class Records {
 public:
  Records(const std::vector<unsigned char>& stream, size_t from) : s_(stream), pos_(from) {}

  // The next record; false at the end of the stream, or with a reason in error when the stream
  // ends inside a record.
  bool Next(Record& r, std::string& error) {
    // The end of the stream leaves error untouched. Callers tell it from a damaged record by
    // whether their string is still empty, so they must pass one that starts empty.
    if (pos_ >= s_.size()) return false;
    // pos_ is below the size here, so the subtraction cannot wrap. The 4 bytes are the header:
    // type, then body length.
    if (s_.size() - pos_ < 4) {
      error = "the record at byte " + std::to_string(pos_) + " is cut short";
      return false;
    }
    r.type = U16(&s_[pos_]);
    r.size = U16(&s_[pos_ + 2]);
    r.at = pos_;
    // Compared with what is left after the header rather than by adding to pos_. With 10 bytes
    // left, a claimed length of 6 passes and 7 fails.
    if (r.size > s_.size() - pos_ - 4) {
      error = "the record at byte " + std::to_string(pos_) + " claims " + std::to_string(r.size) +
              " bytes, more than the " + std::to_string(s_.size() - pos_ - 4) + " left";
      return false;
    }
    r.data = s_.data() + pos_ + 4;
    pos_ += 4 + r.size;
    return true;
  }
  // The continuation records right after the last one read, taken with it.
  template <class F>
  bool TakeContinues(F&& each, std::string& error) {
    // The type is looked at before anything is consumed, so the first record of another kind stays
    // in place for the next call of Next.
    while (s_.size() - pos_ >= 4 && U16(&s_[pos_]) == kContinue) {
      // A record of its own, because the caller still uses the one it read before.
      Record c;
      if (!Next(c, error)) return false;
      each(c);
    }
    return true;
  }

 private:
  const std::vector<unsigned char>& s_;
  size_t pos_;
};

// The body of a record and of its continuation records, read as one: a string's characters that
// run into a continuation record start there with a new options byte.
class Pieces {
 public:
  // Keeps just the pointer and length, so the stream must stay alive while the pieces are read.
  void Add(const Record& r) { parts_.emplace_back(r.data, r.size); }

  bool U8(uint8_t& v) {
    while (part_ < parts_.size() && off_ == parts_[part_].second) ++part_, off_ = 0;
    // The loop above also steps over empty pieces. Crossing into a new piece here consumes no
    // options byte, which is right for counts and formatting data; ReadString deals with
    // characters itself.
    if (part_ == parts_.size()) return false;
    v = parts_[part_].first[off_++];
    return true;
  }
  bool U16(uint16_t& v) {
    uint8_t a = 0, b = 0;
    if (!U8(a) || !U8(b)) return false;
    v = static_cast<uint16_t>(a | (b << 8));
    return true;
  }
  bool U32(uint32_t& v) {
    uint16_t a = 0, b = 0;
    if (!U16(a) || !U16(b)) return false;
    v = a | (static_cast<uint32_t>(b) << 16);
    return true;
  }
  // n is 64 bits wide because it comes from counts in the stream. The skip moves a piece at a
  // time, so a huge n ends as soon as the pieces run out.
  bool Skip(uint64_t n) {
    while (n > 0) {
      while (part_ < parts_.size() && off_ == parts_[part_].second) ++part_, off_ = 0;
      if (part_ == parts_.size()) return false;
      const uint64_t take = std::min<uint64_t>(n, parts_[part_].second - off_);
      off_ += static_cast<size_t>(take);
      n -= take;
    }
    return true;
  }
  // At the end of the piece being read with another to come: characters go on there.
  bool AtBreak() const { return part_ + 1 < parts_.size() && off_ == parts_[part_].second; }
  void NextPiece() { ++part_, off_ = 0; }
  size_t LeftInPiece() const { return part_ < parts_.size() ? parts_[part_].second - off_ : 0; }
  bool Done() const {
    // Empty pieces do not count as data left, so the remaining ones are all looked at.
    for (size_t p = part_; p < parts_.size(); ++p)
      if ((p == part_ ? parts_[p].second - off_ : parts_[p].second) > 0) return false;
    return true;
  }

 private:
  std::vector<std::pair<const unsigned char*, size_t>> parts_;
  size_t part_ = 0, off_ = 0;
};

// A string: its character count (in 1 or 2 bytes), options, then 8-bit or 16-bit characters;
// with rich, the run and extension counts the options announce, and their data after the text.
bool ReadString(Pieces& p, int countBytes, bool rich, std::string& out, std::string& error) {
  out.clear();
  uint16_t count = 0;
  uint8_t options = 0;
  bool ok = true;
  if (countBytes == 1) {
    uint8_t c = 0;
    ok = p.U8(c);
    count = c;
  } else {
    ok = p.U16(count);
  }
  // The comma expression sets the reason and yields false in one statement; the returns below do
  // the same.
  if (!ok || !p.U8(options)) return (error = "a string is cut short before its text", false);
  uint16_t runs = 0;
  uint32_t extension = 0;
  // These counts are present only when their option bit is set, and in this order: 2 bytes for the
  // runs, then 4 for the extension. Reading one that is absent would shift all that follows.
  if (rich && (options & 0x08) && !p.U16(runs)) return (error = "a string is cut short before its text", false);
  if (rich && (options & 0x04) && !p.U32(extension)) return (error = "a string is cut short before its text", false);
  bool wide = options & 0x01;
  uint32_t high = 0;  // a surrogate waiting for its partner
  for (uint16_t i = 0; i < count; ++i) {
    // Asked before each character and not after the last one. A string that ends exactly with its
    // piece therefore leaves the next piece's first byte to whatever follows, such as the next
    // string's count.
    if (p.AtBreak()) {
      p.NextPiece();
      uint8_t again = 0;
      if (!p.U8(again)) return (error = "a string is cut short in its text", false);
      // The width can change in the middle of a string: the first part may be 8-bit and the part
      // after the break 16-bit.
      wide = again & 0x01;
    }
    uint32_t unit = 0;
    if (wide) {
      // A 16-bit character has to lie within one piece. Without this check U16 would join a last
      // odd byte with the options byte of the next piece.
      if (p.LeftInPiece() < 2) return (error = "a string is cut short in its text", false);
      uint16_t u = 0;
      p.U16(u);
      unit = u;
    } else {
      uint8_t c = 0;
      if (!p.U8(c)) return (error = "a string is cut short in its text", false);
      unit = c;  // 8-bit characters are the first 256 code points
    }
    // Pairs are joined across loop turns, so they may even span a break. 0xD83D then 0xDE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (high) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        high = 0;
        continue;
      }
      // The waiting half found no partner and becomes U+FFFD. The current unit is not lost: it is
      // handled below as a character of its own.
      AppendUtf8(out, 0xFFFD);
      high = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) high = unit;
    else AppendUtf8(out, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
  }
  if (high) AppendUtf8(out, 0xFFFD);
  // Each formatting run takes 4 bytes. Stepping over them and the extension leaves the reader at
  // the next string's count; the sum is made in 64 bits so that it cannot wrap.
  if (!p.Skip(uint64_t{runs} * 4 + extension)) return (error = "a string's formatting runs are cut short", false);
  return true;
}

// Always answers false, so that a caller can return it directly. error may be null, and then the
// message is dropped.
bool Fail(std::string* error, std::string message) {
  if (error) *error = "binary workbook: " + std::move(message);
  return false;
}

struct Globals {
  std::vector<std::string> shared;
  std::optional<uint32_t> firstSheet;  // the stream place of the first worksheet's records
};

// Appends the table to g.shared in stream order, since cells refer to a string by its position
// there. The continuations must be gathered before the first read, because a string may run over
// any of them.
bool ReadSharedStrings(Records& records, const Record& sst, const WorkbookLimits& limits, Globals& g,
                       std::string& error) {
  Pieces p;
  p.Add(sst);
  if (!records.TakeContinues([&](const Record& c) { p.Add(c); }, error)) return false;
  // total is read just to get past it; unique is the number of strings that follow.
  uint32_t total = 0, unique = 0;
  if (!p.U32(total) || !p.U32(unique)) return (error = "the shared strings' table is cut short", false);
  uint64_t text = 0;
  std::string s;
  for (uint32_t i = 0; i < unique; ++i) {
    // The count is a claim by the file. Asking before each string ends a false one when the data
    // does, with a message that says how many were found.
    if (p.Done())
      return (error = "the shared strings' table holds " + std::to_string(i) + " of the " + std::to_string(unique) +
                      " strings it claims",
              false);
    if (!ReadString(p, 2, true, s, error)) return (error = "shared string " + std::to_string(i) + ": " + error, false);
    // Counts bytes of UTF-8, not characters, and is checked before the string is stored.
    text += s.size();
    if (text > limits.textBytes)
      return (error = "the shared strings hold more than " + std::to_string(limits.textBytes) + " bytes of text",
              false);
    g.shared.push_back(s);
  }
  return true;
}

bool ReadGlobals(const std::vector<unsigned char>& stream, const WorkbookLimits& limits, Globals& g,
                 std::string* error) {
  Records records(stream, 0);
  Record r;
  std::string why;
  // Just the low byte of the type is compared here, so that start records of older formats, such
  // as 0x0209, get past this line and receive the clearer message below.
  if (!records.Next(r, why) || r.size < 4 || (r.type & 0xFF) != (kBof & 0xFF))
    return Fail(error, why.empty() ? "the workbook stream does not begin with its start record" : why);
  if (r.type != kBof || U16(r.data) != kBiff8)
    return Fail(error,
                "a workbook of a format before the 97 one is not read; save it as a zipped XML workbook (.xlsx)");
  if (U16(r.data + 2) != kGlobals) return Fail(error, "the workbook stream does not begin with the workbook's records");
  while (records.Next(r, why)) {
    switch (r.type) {
      case kEof:
        // The end record closes the workbook's own records. Success therefore means that
        // firstSheet is set, which ReadSheet relies on when it dereferences it.
        if (!g.firstSheet) return Fail(error, "the workbook has no worksheet");
        return true;
      case kFilePass: return Fail(error, "the workbook is protected by a password");
      case kBoundSheet:
        // The sheets in their order: the first that is a worksheet (not a chart or macro sheet).
        if (r.size < 6) return Fail(error, "a sheet record at byte " + std::to_string(r.at) + " is cut short");
        // Bytes 0 to 3 are the position of the sheet's records in this same stream, and byte 5 is
        // its kind, 0 for a worksheet.
        if (!g.firstSheet && r.data[5] == 0) g.firstSheet = U32(r.data);
        break;
      case kSst:
        if (!ReadSharedStrings(records, r, limits, g, why)) return Fail(error, why);
        break;
      default: break;
    }
  }
  return Fail(error, why.empty() ? "the workbook's records end without their end record" : "workbook records: " + why);
}

// Needs g.firstSheet set and g.shared complete, as ReadGlobals leaves them when it succeeds.
bool ReadSheet(const std::vector<unsigned char>& stream, const Globals& g, SheetBuilder& book, std::string* error) {
  if (*g.firstSheet >= stream.size())
    return Fail(error, "the first worksheet's place " + std::to_string(*g.firstSheet) + " lies outside the stream of " +
                           std::to_string(stream.size()) + " bytes");
  Records records(stream, *g.firstSheet);
  Record r;
  std::string why;
  if (!records.Next(r, why) || r.type != kBof || r.size < 4 || U16(r.data + 2) != kWorksheet)
    return Fail(error, why.empty() ? "the first worksheet's records do not begin with its start record" : why);
  // Cell records share a beginning: row at 0 and column at 2, both counted from zero, then two
  // bytes that are not used here. What follows starts at 6, hence the offsets below.
  auto put = [&](uint16_t row, uint16_t col, std::string text) { return book.Put(row, col, std::move(text), error); };
  auto cut = [&](const Record& rec) {
    return Fail(error, "the cell record at byte " + std::to_string(rec.at) + " is cut short");
  };
  // A formula whose text comes next, at its row and column.
  struct PendingFormula {
    bool pending = false;
    uint16_t row = 0, col = 0;
  } formulaString;
  std::string text;
  while (records.Next(r, why)) {
    const unsigned char* d = r.data;
    switch (r.type) {
      case kEof: return true;
      case kLabelSst: {
        if (r.size < 10) return cut(r);
        const uint32_t index = U32(d + 6);
        // The index comes from the file, so it is checked before use; a workbook without a string
        // table fails here at its first such cell.
        if (index >= g.shared.size())
          return Fail(error, "a cell refers to a missing shared string \"" + std::to_string(index) + "\"");
        if (!put(U16(d), U16(d + 2), g.shared[index])) return false;
        break;
      }
      case kLabel:
      case kRString: {
        if (r.size < 6) return cut(r);
        Pieces p;
        // A copy moved past the 6 leading bytes, so that the text starts the first piece; r itself
        // is still needed for the row, column and position.
        Record body = r;
        body.data += 6;
        body.size -= 6;
        p.Add(body);
        if (!records.TakeContinues([&](const Record& c) { p.Add(c); }, why)) return Fail(error, why);
        if (!ReadString(p, 2, false, text, why))
          return Fail(error, "the text cell at byte " + std::to_string(r.at) + ": " + why);
        if (!put(U16(d), U16(d + 2), text)) return false;
        break;
      }
      case kNumber:
        if (r.size < 14) return cut(r);
        if (!put(U16(d), U16(d + 2), NumberText(F64(d + 6)))) return false;
        break;
      case kRk:
        if (r.size < 10) return cut(r);
        if (!put(U16(d), U16(d + 2), NumberText(RkValue(U32(d + 6))))) return false;
        break;
      case kMulRk: {
        // The body is row, first column, then 6 bytes for each cell (2 unused, 4 of packed
        // number), and 2 closing bytes. A size of 18 means 2 cells, with numbers at offsets 6 and
        // 12.
        if (r.size < 6 || (r.size - 6) % 6 != 0) return cut(r);
        const uint16_t row = U16(d), first = U16(d + 2);
        const size_t n = (r.size - 6) / 6;
        // The column is tested before it is narrowed to 16 bits, where it would wrap to 0. The two
        // failures part in the return: cut writes its own message, while put has been given error
        // already.
        for (size_t i = 0; i < n; ++i)
          if (first + i > 0xFFFF ||
              !put(row, static_cast<uint16_t>(first + i), NumberText(RkValue(U32(d + 4 + 6 * i + 2)))))
            return first + i > 0xFFFF ? cut(r) : false;
        break;
      }
      case kBoolErr:
        if (r.size < 8) return cut(r);
        // Byte 7 tells whether byte 6 is an error code or a truth value.
        if (!put(U16(d), U16(d + 2), d[7] ? ErrorText(d[6]) : (d[6] ? "TRUE" : "FALSE"))) return false;
        break;
      case kFormula: {
        // The cached result: a number, or (marked by its last two bytes) a kind and its value.
        if (r.size < 20) return cut(r);
        // A new formula cancels one whose text never came, so that a later text record cannot land
        // in the older cell.
        formulaString.pending = false;
        const uint16_t row = U16(d), col = U16(d + 2);
        // The result fills bytes 6 to 13. With the top two bytes both 0xFF a double would be a
        // NaN, so the mark cannot hide an ordinary number.
        if (d[12] != 0xFF || d[13] != 0xFF) {
          if (!put(row, col, NumberText(F64(d + 6)))) return false;
        } else if (d[6] == 0) {
          // The text itself is in a later string record, so its cell is kept in mind until the
          // kString case. Kinds other than 0, 1 and 2 put nothing.
          formulaString = {true, row, col};
        } else if (d[6] == 1) {
          if (!put(row, col, d[8] ? "TRUE" : "FALSE")) return false;
        } else if (d[6] == 2) {
          if (!put(row, col, ErrorText(d[8]))) return false;
        }
        break;
      }
      case kString: {
        Pieces p;
        p.Add(r);
        if (!records.TakeContinues([&](const Record& c) { p.Add(c); }, why)) return Fail(error, why);
        if (!ReadString(p, 2, false, text, why))
          return Fail(error, "a formula's text at byte " + std::to_string(r.at) + ": " + why);
        // The text was read even if no formula waits for it, so a damaged one still fails.
        // Clearing the mark afterwards keeps a second text record from replacing the cell.
        if (formulaString.pending && !put(formulaString.row, formulaString.col, text)) return false;
        formulaString.pending = false;
        break;
      }
      default: break;
    }
  }
  // Reaching this point means that no end record came, so the sheet is refused even though cells
  // have been put.
  return Fail(error,
              why.empty() ? "the first worksheet's records end without their end record" : "worksheet records: " + why);
}

}  // namespace

std::optional<Workbook> ReadXls(const std::vector<unsigned char>& bytes, std::string* error,
                                const WorkbookLimits& limits) {
  std::string why;
  auto file = cfb::CompoundFile::Open(bytes, &why);
  if (!file) {
    Fail(error, why);
    return std::nullopt;
  }
  auto stream = file->ReadStream("Workbook", &why);
  if (!stream) {
    // An empty reason is taken to mean that there is no stream of that name. The second lookup
    // serves just to choose the message; its contents are not used.
    if (!why.empty()) Fail(error, why);
    else if (file->ReadStream("Book", &why))
      Fail(error, "a workbook of a format before the 97 one is not read; save it as a zipped XML workbook (.xlsx)");
    else Fail(error, "the compound file holds no workbook stream");
    return std::nullopt;
  }
  Globals globals;
  if (!ReadGlobals(*stream, limits, globals, error)) return std::nullopt;
  SheetBuilder book(limits);
  if (!ReadSheet(*stream, globals, book, error)) return std::nullopt;
  return book.Take();
}

}  // namespace engine::sheet_detail
