/*
 * Computes SHA-256 digests, in one call or over bytes handed in piece by piece. Input is gathered
 * into 64-byte blocks, and each full block is mixed into the eight-word state; finishing pads what
 * remains and writes the state out as the digest. State, partly filled block and byte count carry
 * over between calls, so pieces must be added in message order, and finishing comes once, last.
 */
#include "platform/save/sha256.h"

#include <algorithm>

namespace tavimo::platform {

namespace {

constexpr std::array<std::uint32_t, 64> kRounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::uint32_t rotr(std::uint32_t x, int n) {
  return (x >> n) | (x << (32 - n));
}

}  // namespace

Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::compress(const std::uint8_t* block) {
  std::array<std::uint32_t, 64> w{};
  // Put together byte by byte, high byte first, so neither the host's byte order nor the alignment
  // of the caller's bytes matters.
  for (int i = 0; i < 16; ++i)
    w[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
           std::uint32_t{block[4 * i + 2]} << 8 | std::uint32_t{block[4 * i + 3]};
  for (int i = 16; i < 64; ++i) {
    const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  auto [a, b, c, d, e, f, g, h] = state_;
  for (int i = 0; i < 64; ++i) {
    const std::uint32_t t1 =
        h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRounds[i] + w[i];
    const std::uint32_t t2 =
        (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    // From h down to a, so that each takes its neighbour's value before that is overwritten.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  const std::uint32_t next[] = {a, b, c, d, e, f, g, h};
  for (int i = 0; i < 8; ++i) state_[i] += next[i];
}

// Between calls filled_ stays below 64. With nothing waiting, 100 bytes hash one block and keep
// 36; 30 more then complete that block with 28 and keep 2.
void Sha256::add(std::string_view bytes) {
  totalBytes_ += bytes.size();
  const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::size_t left = bytes.size();
  // A block begun earlier is filled first; whole blocks are then hashed where they are.
  if (filled_ > 0) {
    const std::size_t n = std::min(left, block_.size() - filled_);
    std::copy(in, in + n, block_.begin() + static_cast<std::ptrdiff_t>(filled_));
    filled_ += n;
    in += n;
    left -= n;
    if (filled_ < block_.size()) return;
    compress(block_.data());
    filled_ = 0;
  }
  for (; left >= block_.size(); in += block_.size(), left -= block_.size()) compress(in);
  std::copy(in, in + left, block_.begin());
  filled_ = left;
}

Sha256Digest Sha256::finish() {
  const std::uint64_t bits = totalBytes_ * 8;
  // A one bit, zeros up to 8 bytes before a block's end, then the length in bits, big-endian.
  block_[filled_++] = 0x80;
  // The length needs the block's last 8 bytes. With 55 bytes waiting, the 0x80 makes 56 and the
  // length still fits; with 56 it makes 57, so this block is filled with zeros and hashed, and the
  // length goes into another.
  if (filled_ > 56) {
    while (filled_ < 64) block_[filled_++] = 0;
    compress(block_.data());
    filled_ = 0;
  }
  while (filled_ < 56) block_[filled_++] = 0;
  for (int i = 7; i >= 0; --i) block_[filled_++] = static_cast<std::uint8_t>(bits >> (8 * i));
  compress(block_.data());
  Sha256Digest out{};
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 4; ++k)
      out[4 * i + k] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * k));
  return out;
}

Sha256Digest sha256(std::string_view bytes) {
  Sha256 hash;
  hash.add(bytes);
  return hash.finish();
}

}  // namespace tavimo::platform
