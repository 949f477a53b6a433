#pragma once
// Reads the streams of a compound file (the container of the binary workbook): a header, a
// sector allocation table (found through the header's list and its chain of extension sectors), a
// directory of storages and streams, and a mini stream with its own table for the small streams.
//
// The bytes are outside input, so nothing in them is trusted: every sector number is checked
// against the file's sectors and its table before it is read, every chain is followed at most
// once through each sector (a loop is refused), a stream must fit in the chain that holds it, and
// the directory's tree is walked with each entry visited once. A file that breaks any of these is
// refused with a reason naming what and where; nothing is read past the bytes given.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::cfb {

class CompoundFile {
 public:
  // The file's directory and tables, or nullopt and the reason in *error. The file reads its
  // streams from the bytes given, which must outlive it.
  static std::optional<CompoundFile> Open(const std::vector<unsigned char>& bytes, std::string* error = nullptr);

  // The names of the streams directly inside the root storage, in directory order.
  std::vector<std::string> StreamNames() const;
  // The bytes of the stream of that name (compared without case) directly inside the root
  // storage; nullopt when there is none (error left empty) or when its chain is damaged (the
  // reason in *error).
  std::optional<std::vector<unsigned char>> ReadStream(std::string_view name, std::string* error = nullptr) const;

 private:
  struct Entry {
    std::string name;  // UTF-8
    uint8_t type = 0;  // 1 storage, 2 stream, 5 root
    uint32_t left = 0, right = 0, child = 0, start = 0;
    uint64_t size = 0;
  };

  explicit CompoundFile(const std::vector<unsigned char>& bytes) : bytes_(&bytes) {}
  bool Load(std::string& error);
  // The sectors of the chain from start in the table, each checked; false and the reason in
  // error when the chain leaves the table or the file, or loops.
  bool Chain(uint32_t start, const std::vector<uint32_t>& table, uint64_t sectors, const char* what,
             std::vector<uint32_t>& out, std::string& error) const;
  // Appends the chain's sectors' bytes (the last sector may be cut short by the end of the file).
  bool ReadChain(uint32_t start, const char* what, std::vector<unsigned char>& out, std::string& error) const;
  std::vector<uint32_t> RootChildren() const;

  const std::vector<unsigned char>* bytes_;
  uint32_t sectorShift_ = 9;
  uint64_t sectorCount_ = 0;  // sectors after the header, the last one possibly partial
  std::vector<uint32_t> fat_, miniFat_;
  std::vector<Entry> entries_;
  std::vector<unsigned char> miniStream_;
};

}  // namespace engine::cfb
