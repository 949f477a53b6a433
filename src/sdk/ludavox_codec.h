#pragma once
// Byte codecs the publisher-library layer needs: Base64 (the standard alphabet with padding) for
// cloud-save payloads, hexadecimal for their debug lines, and SHA-256.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ludavox::Codec {

std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
// None when the text is not Base64 (a wrong character, a wrong length or misplaced padding).
std::optional<std::vector<std::uint8_t>> Base64Decode(const std::string& text);
// Two lower-case digits per byte, no separator.
std::string Hex(const std::vector<std::uint8_t>& bytes);
std::array<std::uint8_t, 32> Sha256(const std::vector<std::uint8_t>& bytes);

}  // namespace Ludavox::Codec
