/*
 * Advances one 64-bit state per draw and derives whole numbers, fractions and points from that
 * single 32-bit output, so the number and order of draws decide what comes next.
 */
#include "engine/core/Random.h"

namespace engine {

// PCG32 (O'Neill): small, fast and fully specified, so replays match everywhere.
void Rng::Seed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Rng::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Rng::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Scales the draw by multiply and shift: 0x80000000 with a span of 10 gives 5.
  uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

float Rng::value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Rng::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Rng::insideUnitSphere() {
  for (;;) {
    Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

}  // namespace engine
