// SHA-256 against the published test vectors, whole and in pieces.

#include "platform/save/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace tavimo::platform {
namespace {

std::string hex(const Sha256Digest& digest) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const auto byte : digest) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xf];
  }
  return out;
}

TEST(Sha256, GivesThePublishedDigests) {
  const struct {
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hex(sha256(c.bytes)), c.digest) << c.bytes.size() << " bytes";
    // In uneven pieces, across block ends.
    Sha256 pieces;
    for (std::size_t at = 0; at < c.bytes.size(); at += 37) pieces.add(c.bytes.substr(at, 37));
    EXPECT_EQ(hex(pieces.finish()), c.digest) << c.bytes.size() << " bytes in pieces";
  }
}

}  // namespace
}  // namespace tavimo::platform
