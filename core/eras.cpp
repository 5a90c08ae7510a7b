#include "core/eras.h"

#include <array>
#include <cstddef>
#include <limits>

namespace tavimo::core {

namespace {

struct Era {
  float offset;    // Western year = era year + offset
  float lastYear;  // the last era year accepted
};
constexpr float kNoLimit = std::numeric_limits<float>::infinity();
// Indexed by era code 1..5 (display codes 6..10 map onto the same rows).
constexpr std::array<Era, 5> kEras{{
    {0, kNoLimit},     // Western
    {1988, kNoLimit},  // Heisei
    {1925, 63},        // Showa
    {1911, 15},        // Taisho
    {1867, 45},        // Meiji
}};

const Era& era(EraCode code) {
  return kEras[static_cast<std::size_t>((static_cast<int>(code) - 1) % kErasPerField)];
}

}  // namespace

bool eraYearAccepted(EraCode code, float year) {
  return !(year < 1 || year > era(code).lastYear);
}

float westernYear(EraCode code, float year) {
  return static_cast<float>(double(year) + era(code).offset);
}

}  // namespace tavimo::core
