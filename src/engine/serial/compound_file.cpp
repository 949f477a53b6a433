/*
 * Opens a compound file held in memory and hands out the streams that lie directly in its root
 * storage. Open runs Load, whose steps need their order: the header gives the sector size and the
 * list of allocation sectors, these give the table, the table gives the directory, and the
 * directory's root entry gives the mini stream. ReadStream then finds an entry through
 * RootChildren and follows its chain through fat_ or, for a small stream, miniFat_. Failures
 * travel back as false with a reason, which Open and ReadStream prefix with "compound file: ".
 */
#include "engine/serial/compound_file.h"

#include <algorithm>
#include <cstring>

#include "engine/core/strings.h"

namespace engine::cfb {

namespace {

constexpr unsigned char kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Sector numbers above this are marks, not places in the file. Chain refuses them except
// kEndOfChain, which ends its walk.
constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kMiniSectorSize = 64;
// A stream of 4095 bytes is looked up in the mini stream, one of 4096 in the ordinary sectors.
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr size_t kHeaderDifatEntries = 109;
constexpr size_t kEntrySize = 128;

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) {
  // Each byte is widened before its shift: as an int, a byte of 0x80 or more shifted by 24 would
  // run into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const unsigned char* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

// Answers false so that a check can set the reason and leave in one return statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

std::string Hex(uint32_t v) {
  static const char* digits = "0123456789ABCDEF";
  std::string s = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) s += digits[(v >> shift) & 0xF];
  return s;
}

// A directory entry's name: UTF-16 code units, the length in bytes counting the closing zero.
std::string EntryName(const unsigned char* e) {
  const uint16_t bytes = U16(e + 64);
  std::string out;
  // A length of 10 bytes gives 10 / 2 - 1 = 4 units. A length under 2 or over the 64-byte field
  // gives an empty name, which keeps the reads inside the entry.
  const size_t units = bytes >= 2 && bytes <= 64 ? bytes / 2 - 1 : 0;
  for (size_t i = 0; i < units; ++i) {
    uint32_t unit = U16(e + 2 * i);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
      const uint32_t low = U16(e + 2 * (i + 1));
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Joins a surrogate pair: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // A surrogate without its partner has no UTF-8 form, so U+FFFD takes its place.
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
    AppendUtf8(out, unit);
  }
  return out;
}

}  // namespace

std::optional<CompoundFile> CompoundFile::Open(const std::vector<unsigned char>& bytes, std::string* error) {
  CompoundFile file(bytes);
  std::string why;
  if (!file.Load(why)) {
    if (error) *error = "compound file: " + why;
    return std::nullopt;
  }
  return file;
}

// table[s] is the sector after s: with start 2, table[2] = 5 and table[5] = kEndOfChain, out
// becomes 2, 5. A start of kEndOfChain succeeds with an empty out, so a caller that needs a
// certain number of bytes must check the length itself.
bool CompoundFile::Chain(uint32_t start, const std::vector<uint32_t>& table, uint64_t sectors, const char* what,
                         std::vector<uint32_t>& out, std::string& error) const {
  out.clear();
  std::vector<bool> seen(table.size(), false);
  for (uint32_t s = start; s != kEndOfChain; s = table[s]) {
    // The sector needs both an entry in the table, which the loop's next step reads, and a place
    // among the sectors there are. Either of the two may be the smaller.
    if (s > kMaxRegularSector || s >= table.size() || s >= sectors)
      return Fail(error, std::string("the chain of ") + what + " reaches sector " + Hex(s) + ", outside the " +
                             std::to_string(std::min<uint64_t>(table.size(), sectors)) + " sectors there are");
    if (seen[s]) return Fail(error, std::string("the chain of ") + what + " loops back to sector " + std::to_string(s));
    // Marking each sector also bounds the walk by the table's length.
    seen[s] = true;
    out.push_back(s);
  }
  return true;
}

bool CompoundFile::ReadChain(uint32_t start, const char* what, std::vector<unsigned char>& out,
                             std::string& error) const {
  std::vector<uint32_t> chain;
  if (!Chain(start, fat_, sectorCount_, what, chain, error)) return false;
  const size_t sectorSize = size_t{1} << sectorShift_;
  out.reserve(out.size() + chain.size() * sectorSize);
  for (uint32_t s : chain) {
    // The header takes the room of one sector, so sector 0 of a file with 512-byte sectors starts
    // at byte 512.
    const size_t offset = (static_cast<size_t>(s) + 1) << sectorShift_;
    const size_t n = std::min(sectorSize, bytes_->size() - offset);  // offset < size: s < sectorCount_
    out.insert(out.end(), bytes_->begin() + static_cast<std::ptrdiff_t>(offset),
               bytes_->begin() + static_cast<std::ptrdiff_t>(offset + n));
  }
  return true;
}

bool CompoundFile::Load(std::string& error) {
  const std::vector<unsigned char>& b = *bytes_;
  if (b.size() < 512)
    return Fail(error, "the file of " + std::to_string(b.size()) + " bytes is shorter than its header");
  if (std::memcmp(b.data(), kSignature, sizeof kSignature) != 0) return Fail(error, "the signature is missing");
  const uint16_t major = U16(&b[26]);
  if (U16(&b[28]) != 0xFFFE) return Fail(error, "the byte order mark is not little-endian");
  sectorShift_ = U16(&b[30]);
  // From here on sectorShift_ is 9 or 12, so sectors are 512 or 4096 bytes and the shifts below
  // stay small.
  if (!((major == 3 && sectorShift_ == 9) || (major == 4 && sectorShift_ == 12)))
    return Fail(error, "version " + std::to_string(major) + " with sectors of 2^" + std::to_string(sectorShift_) +
                           " bytes is not a known layout");
  if (U16(&b[32]) != 6 || U32(&b[56]) != kMiniStreamCutoff)
    return Fail(error, "the mini stream's sector size or cutoff is not the standard one");
  const size_t sectorSize = size_t{1} << sectorShift_;
  if (b.size() <= sectorSize) return Fail(error, "the file holds no sector after its header");
  // Rounds up, so a partial last sector counts: 1300 bytes with 512-byte sectors leave 788 after
  // the header, and (788 + 511) / 512 = 2.
  sectorCount_ = (b.size() - sectorSize + sectorSize - 1) / sectorSize;

  // The allocation table: its sectors are listed in the header, then in a chain of extension
  // sectors, each ending in the number of the next.
  const uint32_t fatSectors = U32(&b[44]);
  // Bounds the lists built below by the size of the file before the count is used.
  if (fatSectors > sectorCount_)
    return Fail(error, "the header claims " + std::to_string(fatSectors) + " allocation sectors in a file of " +
                           std::to_string(sectorCount_) + " sectors");
  std::vector<uint32_t> fatList;
  for (size_t i = 0; i < kHeaderDifatEntries && fatList.size() < fatSectors; ++i)
    fatList.push_back(U32(&b[76 + 4 * i]));
  // The last number of an extension sector is the link, so 512 bytes carry 512 / 4 - 1 = 127
  // allocation sectors.
  const size_t perDifat = sectorSize / 4 - 1;
  std::vector<bool> difatSeen(sectorCount_, false);
  // The header's count ends this loop, not a mark in the chain. With 109 allocation sectors or
  // fewer the list is full already and no extension is read.
  for (uint32_t d = U32(&b[68]); fatList.size() < fatSectors;) {
    if (d >= sectorCount_)
      return Fail(error, "the allocation list's extension sector " + Hex(d) + " lies outside the file");
    if (difatSeen[d])
      return Fail(error, "the allocation list's extension chain loops back to sector " + std::to_string(d));
    difatSeen[d] = true;
    // The extension sector must be whole, because its link is in its last four bytes. The shifted
    // value is the byte just past it.
    if (((static_cast<size_t>(d) + 2) << sectorShift_) > b.size())
      return Fail(error, "the allocation list's extension sector " + std::to_string(d) + " is cut short");
    const unsigned char* p = &b[(static_cast<size_t>(d) + 1) << sectorShift_];
    for (size_t i = 0; i < perDifat && fatList.size() < fatSectors; ++i) fatList.push_back(U32(p + 4 * i));
    d = U32(p + 4 * perDifat);
  }
  fat_.reserve(fatList.size() * (sectorSize / 4));
  std::vector<bool> fatSeen(sectorCount_, false);
  // fat_ is indexed by sector number, so the tables are joined in list order: at 128 numbers per
  // 512-byte sector, the second one listed covers sectors 128 to 255.
  for (uint32_t s : fatList) {
    if (s >= sectorCount_ || ((static_cast<size_t>(s) + 2) << sectorShift_) > b.size())
      return Fail(error, "an allocation sector " + Hex(s) + " lies outside the file");
    if (fatSeen[s]) return Fail(error, "the allocation sector " + std::to_string(s) + " is listed twice");
    fatSeen[s] = true;
    const unsigned char* p = &b[(static_cast<size_t>(s) + 1) << sectorShift_];
    for (size_t i = 0; i < sectorSize / 4; ++i) fat_.push_back(U32(p + 4 * i));
  }

  // The directory.
  std::vector<unsigned char> dir;
  // ReadChain follows fat_, so it can be used only now that the table is complete.
  if (!ReadChain(U32(&b[48]), "the directory", dir, error)) return false;
  const size_t count = dir.size() / kEntrySize;
  if (count == 0) return Fail(error, "the directory is empty");
  entries_.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* e = &dir[i * kEntrySize];
    Entry entry;
    entry.type = e[66];
    // Unused entries stay in the list, without a name, because left, right and child are positions
    // in it.
    if (entry.type != 0) entry.name = EntryName(e);
    entry.left = U32(e + 68);
    entry.right = U32(e + 72);
    entry.child = U32(e + 76);
    entry.start = U32(e + 116);
    // Version 3 files keep only the low half of the size; some writers leave the high half unset.
    entry.size = major == 3 ? U32(e + 120) : U64(e + 120);
    entries_.push_back(std::move(entry));
  }
  if (entries_[0].type != 5) return Fail(error, "the directory's first entry is not the root storage");

  // The mini stream (held by the root entry) and its table, for the small streams.
  const uint32_t miniFatStart = U32(&b[60]);
  // Either mark is taken as "no table". miniFat_ then stays empty, and Chain refuses a small
  // stream that names a start sector.
  if (miniFatStart != kEndOfChain && miniFatStart != kFreeSector) {
    std::vector<unsigned char> table;
    if (!ReadChain(miniFatStart, "the mini stream's table", table, error)) return false;
    miniFat_.reserve(table.size() / 4);
    for (size_t i = 0; i + 4 <= table.size(); i += 4) miniFat_.push_back(U32(&table[i]));
  }
  const Entry& root = entries_[0];
  if (root.size > 0) {
    if (!ReadChain(root.start, "the mini stream", miniStream_, error)) return false;
    if (miniStream_.size() < root.size)
      return Fail(error, "the mini stream of " + std::to_string(root.size) + " bytes is held in only " +
                             std::to_string(miniStream_.size()));
    // Drops what the last sector holds past the root's size, so that the number of mini sectors
    // follows from that size.
    miniStream_.resize(static_cast<size_t>(root.size));
  }
  return true;
}

std::vector<uint32_t> CompoundFile::RootChildren() const {
  // The root's children form a tree through their left and right siblings; each entry is
  // visited once, so a damaged tree that points back into itself still ends.
  std::vector<uint32_t> out;
  std::vector<bool> seen(entries_.size(), false);
  seen[0] = true;
  std::vector<uint32_t> todo{entries_[0].child};
  while (!todo.empty()) {
    const uint32_t id = todo.back();
    todo.pop_back();
    if (id == kNoStream || id >= entries_.size() || seen[id]) continue;
    seen[id] = true;
    out.push_back(id);
    // The entry's child is not followed: what lies inside a nested storage does not belong to the
    // root.
    todo.push_back(entries_[id].right);
    todo.push_back(entries_[id].left);
  }
  // Sorting by entry number gives the directory's order, whatever way the tree was walked.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> CompoundFile::StreamNames() const {
  std::vector<std::string> names;
  for (uint32_t id : RootChildren())
    if (entries_[id].type == 2) names.push_back(entries_[id].name);
  return names;
}

std::optional<std::vector<unsigned char>> CompoundFile::ReadStream(std::string_view name, std::string* error) const {
  const Entry* found = nullptr;
  for (uint32_t id : RootChildren())
    if (entries_[id].type == 2 && EqualsIgnoreCase(entries_[id].name, name)) {
      found = &entries_[id];
      break;
    }
  // Cleared before the first return, so that nullopt with an empty error tells the caller that
  // there is no such stream.
  if (error) error->clear();
  if (!found) return std::nullopt;
  std::string why;
  std::vector<unsigned char> out;
  const std::string what = "the stream " + std::string(name);
  if (found->size < kMiniStreamCutoff) {
    std::vector<uint32_t> chain;
    // The division rounds down, so just whole mini sectors can be reached and the 64-byte copies
    // below stay inside miniStream_.
    if (!Chain(found->start, miniFat_, miniStream_.size() / kMiniSectorSize, what.c_str(), chain, why)) {
      if (error) *error = "compound file: " + why;
      return std::nullopt;
    }
    for (uint32_t s : chain) {
      const auto at = miniStream_.begin() + static_cast<std::ptrdiff_t>(size_t{s} * kMiniSectorSize);
      out.insert(out.end(), at, at + kMiniSectorSize);
    }
  } else if (!ReadChain(found->start, what.c_str(), out, why)) {
    if (error) *error = "compound file: " + why;
    return std::nullopt;
  }
  // A chain yields whole sectors, so it may hold more than the stream but not less: 100 bytes come
  // from two mini sectors, 128 bytes, and are cut to 100 below.
  if (out.size() < found->size) {
    if (error)
      *error = "compound file: " + what + " of " + std::to_string(found->size) + " bytes is held in only " +
               std::to_string(out.size());
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(found->size));
  return out;
}

}  // namespace engine::cfb
