#pragma once
// SHA-256 (FIPS 180-4): the checksum that tells a whole journal from a damaged one.

#include <array>
#include <cstdint>
#include <string_view>

namespace tavimo::platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Hashes bytes given in any number of pieces; the digest is that of all pieces in order.
class Sha256 {
 public:
  Sha256();
  void add(std::string_view bytes);
  // The digest of everything added; the hash is spent afterwards.
  Sha256Digest finish();

 private:
  void compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> block_{};
  std::size_t filled_ = 0;  // bytes waiting in block_
  std::uint64_t totalBytes_ = 0;
};

Sha256Digest sha256(std::string_view bytes);

}  // namespace tavimo::platform
