// Seedable random numbers, identical on every platform for the same seed.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Whole number in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Real number in [min, max].
  float Range(float min, float max);
  float value();  // [0, 1]
  Vector3 insideUnitSphere();

 private:
  uint64_t state_ = 0, inc_ = 0;
};

}  // namespace engine
