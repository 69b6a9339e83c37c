#include "engine/render/PictureStretch.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::detail {

namespace {

// Where output pixel `p` samples along one axis: the lower of its two picture pixels and
// the weight (0..256) of the upper one.
struct Tap {
  int at;
  int weight;
};

Tap TapFor(int p, int factor) {
  // (p + 0.5) / factor - 0.5 = (2p + 1 - factor) / (2 factor), in whole numbers to stay exact.
  const int num = 2 * p + 1 - factor, den = 2 * factor;
  const int at = num >= 0 ? num / den : -((-num + den - 1) / den);
  return {at, (num - at * den) * 256 / den};
}

}  // namespace

void StretchPicture(const uint8_t* rgba, int width, int height, int factor, StretchRegion r, uint8_t* out,
                    int outPitch) {
  if (!rgba || width <= 0 || height <= 0 || factor <= 0 || r.w <= 0 || r.h <= 0) return;
  // The picture columns the region reads, one either side.
  const int c0 = std::max(0, TapFor(r.x, factor).at), c1 = std::min(width - 1, TapFor(r.x + r.w - 1, factor).at + 1);
  const int n = c1 - c0 + 1;
  std::vector<int> mixed(size_t(std::max(n, 1)) * 4);
  // Output pixels in runs that read the same two columns, with each pixel's weight.
  struct Run {
    int lo, hi, first, count;  // columns (from c0), first output pixel, pixels
  };
  std::vector<Run> runs;
  std::vector<int> weights(size_t(r.w));
  for (int i = 0; i < r.w; ++i) {
    const Tap t = TapFor(r.x + i, factor);
    const int lo = std::clamp(t.at, 0, width - 1), hi = std::clamp(t.at + 1, 0, width - 1);
    weights[i] = hi == lo ? 0 : t.weight;
    if (runs.empty() || runs.back().lo != lo - c0 || runs.back().hi != hi - c0)
      runs.push_back({lo - c0, hi - c0, i, 0});
    ++runs.back().count;
  }
  for (int j = 0; j < r.h; ++j) {
    const Tap t = TapFor(r.y + j, factor);
    const int lo = std::clamp(t.at, 0, height - 1), hi = std::clamp(t.at + 1, 0, height - 1);
    const int wy = hi == lo ? 0 : t.weight;
    const uint8_t* a = rgba + (size_t(lo) * width + c0) * 4;
    const uint8_t* b = rgba + (size_t(hi) * width + c0) * 4;
    for (int k = 0; k < n * 4; ++k) mixed[k] = a[k] * (256 - wy) + b[k] * wy;
    uint8_t* o = out + size_t(j) * outPitch;
    for (const Run& run : runs) {
      const int* p = &mixed[size_t(run.lo) * 4];
      const int* q = &mixed[size_t(run.hi) * 4];
      uint8_t* d = o + size_t(run.first) * 4;
      if ((p[3] | q[3]) == 0) {
        std::memset(d, 0, size_t(run.count) * 4);
        continue;
      }
      for (int i = 0; i < run.count; ++i, d += 4) {
        const int wx = weights[size_t(run.first + i)];
        for (int ch = 0; ch < 4; ++ch) d[ch] = uint8_t((p[ch] * (256 - wx) + q[ch] * wx + 32768) >> 16);
      }
    }
  }
}

}  // namespace engine::detail
