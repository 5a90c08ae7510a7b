#pragma once
// The sixteen graphics colours and the eight text colours of the form runtime.

#include <array>
#include <cstdint>

namespace tavimo::platform {

struct alignas(4) Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

inline constexpr std::array<Rgb, 16> kGraphicsColors{{
    {0, 0, 0},        // 0 black
    {128, 128, 128},  // 1 gray
    {0, 0, 128},      // 2 navy
    {0, 0, 255},      // 3 blue
    {128, 0, 0},      // 4 maroon
    {255, 0, 0},      // 5 red
    {128, 0, 128},    // 6 purple
    {255, 0, 255},    // 7 magenta
    {0, 128, 0},      // 8 green
    {0, 255, 0},      // 9 lime
    {0, 128, 128},    // 10 teal
    {0, 255, 255},    // 11 cyan
    {128, 128, 0},    // 12 olive
    {255, 255, 0},    // 13 yellow
    {192, 192, 192},  // 14 silver
    {255, 255, 255},  // 15 white
}};

// Text colour numbers 0..7 (8..15 repeat them) as graphics colour numbers.
inline constexpr std::array<int, 8> kTextToGraphics{0, 3, 5, 7, 9, 11, 13, 15};

// Any number is taken modulo the table, so a stray value never reads outside it.
constexpr Rgb graphicsColor(int n) {
  return kGraphicsColors[static_cast<unsigned>(n) % 16u];
}
constexpr Rgb textColor(int n) {
  return graphicsColor(kTextToGraphics[static_cast<unsigned>(n) % 8u]);
}

}  // namespace tavimo::platform
