// Base64 and SHA-256 as the standards give them: the standard's test vectors both ways, and every
// malformed Base64 form refused rather than decoded to something.

#include <gtest/gtest.h>

#include "sdk/ludavox_codec.h"

namespace codec_test {
namespace {

using namespace Ludavox::Codec;

// Compares the codec's output with fixed literals. Bytes turns a text literal into the byte vector
// that the encoder and the hash take, one element per char, and digests are copied into vectors so
// that Hex can print them for comparison. Decoding yields an optional, so a refusal can be told
// apart from an empty result.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Codec, Base64FollowsTheStandardsVectorsAndRefusesMalformedText) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64Decode(encoded), Bytes(plain)) << encoded;
  }
  // The characters + and / are the values 62 and 63, which the vectors above never use. 62, 63,
  // 62, 63 in six bits each regroup to fb ff bf.
  EXPECT_EQ(Base64Decode("+/+/"), (std::vector<std::uint8_t>{0xfb, 0xff, 0xbf}));
  // In turn: short padding, no padding, six bits where a byte needs eight, data after padding, a
  // foreign character, padding between characters, and a space.
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zg==Zg==", "Zm9v!A==", "Z=g=", "Zm 9v"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(Codec, Sha256MatchesTheStandardsExamples) {
  EXPECT_EQ(Hex([] {
              auto d = Sha256(Bytes("abc"));
              return std::vector<std::uint8_t>(d.begin(), d.end());
            }()),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // The text has 56 bytes. With the one marker byte and the eight length bytes that makes 65, one
  // more than a block of 64 holds, so the padding spills over.
  auto two = Sha256(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"));  // two blocks
  EXPECT_EQ(Hex(std::vector<std::uint8_t>(two.begin(), two.end())),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  auto empty = Sha256({});
  EXPECT_EQ(Hex(std::vector<std::uint8_t>(empty.begin(), empty.end())),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace codec_test
