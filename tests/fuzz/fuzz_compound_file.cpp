// The compound-file reader on its own: every stream of the root storage is read, each either
// whole within the file's bytes or refused with a reason.

#include <vector>

#include "engine/serial/compound_file.h"
#include "fuzz/fuzz_targets.h"

namespace fuzz {

int CompoundFile(const uint8_t* data, size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  std::string error;
  auto file = engine::cfb::CompoundFile::Open(bytes, &error);
  Check(file.has_value() != !error.empty(), "a compound file opens, or is refused with a reason");
  if (!file) return 0;
  for (const std::string& name : file->StreamNames()) {
    auto stream = file->ReadStream(name, &error);
    Check(stream.has_value() == error.empty(), "a stream is read, or refused with a reason");
    if (stream) Check(stream->size() <= bytes.size(), "no stream holds more than the file");
  }
  return 0;
}

}  // namespace fuzz

SHARDLANE_FUZZ_ENTRY(fuzz::CompoundFile)
