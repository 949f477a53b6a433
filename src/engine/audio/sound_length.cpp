/*
 * Works out a sound's playing time from two small reads, at most 8192 bytes from the start and
 * 70000 from the end. The leading magic bytes pick the parser: WAVE divides the data size by the
 * byte rate, Ogg divides the last granule position by the sample rate. Whatever cannot be worked
 * out ends as nullopt, not as a length of zero.
 */
#include "engine/audio/sound_length.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine::audio_detail {

namespace {

// Little-endian whatever the host. The top byte is widened first, since shifting it as an int
// could reach the sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t U64(const unsigned char* p) { return U32(p) | (uint64_t(U32(p + 4)) << 32); }

// b: the file's first bytes; fileSize: all of it.
std::optional<double> Wave(const std::vector<unsigned char>& b, std::size_t fileSize) {
  uint32_t byteRate = 0;
  std::size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const unsigned char* c = b.data() + pos;
    const uint32_t size = U32(c + 4);
    // The byte rate sits 8 bytes into the chunk body. At 176400 bytes per second, 352800 bytes of
    // data last 2 seconds.
    if (std::memcmp(c, "fmt ", 4) == 0 && pos + 8 + 16 <= b.size()) {
      byteRate = U32(c + 8 + 8);
    } else if (std::memcmp(c, "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      // A truncated file plays what it holds.
      const std::size_t have = fileSize - (pos + 8);
      return static_cast<double>(size < have ? size : have) / byteRate;
    }
    // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    pos += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  return std::nullopt;
}

// head: the file's first bytes; b: its last bytes (more than one page).
std::optional<double> Vorbis(const std::vector<unsigned char>& head, const std::vector<unsigned char>& b) {
  // Sample rate from the identification header; length from the last page's granule position.
  static const unsigned char kId[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  uint32_t rate = 0;
  for (std::size_t i = 0; i + 16 <= head.size(); ++i)
    if (std::memcmp(head.data() + i, kId, sizeof kId) == 0) {
      // The 7 signature bytes, a 4-byte version and a 1-byte channel count precede the rate, hence
      // 12.
      rate = U32(head.data() + i + 12);
      break;
    }
  if (rate == 0) return std::nullopt;
  // Searches backwards from the last place a 27-byte page header fits. The index is unsigned, so
  // the loop leaves at 0 before decrementing.
  for (std::size_t i = b.size() >= 27 ? b.size() - 27 : 0;; --i) {
    if (std::memcmp(b.data() + i, "OggS", 4) == 0) {
      const uint64_t granule = U64(b.data() + i + 6);
      // All ones means no packet ends on this page, so an earlier page is tried.
      if (granule != ~uint64_t{0}) return static_cast<double>(granule) / rate;
    }
    if (i == 0) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> SoundLengthSeconds(const std::string& file) {
  // Music files are large: only the head and the tail are read.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const auto end = in.tellg();
  if (end <= 0) return std::nullopt;
  const std::size_t size = static_cast<std::size_t>(end);
  auto readAt = [&](std::size_t from, std::size_t count) {
    std::vector<unsigned char> out(count);
    in.seekg(static_cast<std::streamoff>(from));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    out.resize(static_cast<std::size_t>(in.gcount()));
    // A short read sets eof and fail bits, which would make later reads fail.
    in.clear();
    return out;
  };
  const std::vector<unsigned char> head = readAt(0, size < 8192 ? size : 8192);
  if (head.size() >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "WAVE", 4) == 0)
    return Wave(head, size);
  if (head.size() >= 27 && std::memcmp(head.data(), "OggS", 4) == 0) {
    const std::size_t tail = size < 70000 ? size : 70000;
    const std::vector<unsigned char> last = readAt(size - tail, tail);
    if (last.size() < 27) return std::nullopt;
    return Vorbis(head, last);
  }
  return std::nullopt;
}

}  // namespace engine::audio_detail
