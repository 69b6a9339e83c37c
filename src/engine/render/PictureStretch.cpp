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
  // Across first, once per picture row the region reads (each serves `factor` or more output
  // rows), then down, for every byte of an output row in one plain loop. The sums are whole
  // numbers, so the order changes nothing; they stay below 2^24, so floats (which the
  // processor mixes four at a time) hold them exactly.
  static thread_local std::vector<int> lo, hi, wx;
  static thread_local std::vector<float> across[2];
  lo.resize(size_t(r.w)), hi.resize(size_t(r.w)), wx.resize(size_t(r.w));
  for (int i = 0; i < r.w; ++i) {
    const Tap t = TapFor(r.x + i, factor);
    lo[i] = std::clamp(t.at, 0, width - 1) * 4, hi[i] = std::clamp(t.at + 1, 0, width - 1) * 4;
    wx[i] = hi[i] == lo[i] ? 0 : t.weight;
  }
  const size_t n = size_t(r.w) * 4;
  int held[2] = {-1, -1};  // the picture row each buffer holds
  auto rowAcross = [&](int row) -> const float* {
    for (int b = 0; b < 2; ++b)
      if (held[b] == row) return across[b].data();
    // The buffer not holding the other row this output row needs: rows only move down.
    const int b = held[0] < held[1] ? 0 : 1;
    held[b] = row;
    across[b].resize(n);
    const uint8_t* src = rgba + size_t(row) * width * 4;
    float* dst = across[b].data();
    for (int i = 0; i < r.w; ++i) {
      const uint8_t* p = src + lo[i];
      const uint8_t* q = src + hi[i];
      const int w = wx[i];
      for (int ch = 0; ch < 4; ++ch) dst[i * 4 + ch] = float(p[ch] * (256 - w) + q[ch] * w);
    }
    return dst;
  };
  for (int j = 0; j < r.h; ++j) {
    const Tap t = TapFor(r.y + j, factor);
    const int top = std::clamp(t.at, 0, height - 1), bottom = std::clamp(t.at + 1, 0, height - 1);
    const float wy = bottom == top ? 0 : float(t.weight), wa = 256 - wy;
    const float* __restrict a = rowAcross(top);
    const float* __restrict b = rowAcross(bottom);
    uint8_t* __restrict o = out + size_t(j) * outPitch;
    for (size_t k = 0; k < n; ++k) o[k] = uint8_t(int32_t((a[k] * wa + b[k] * wy + 32768.0f) * (1.0f / 65536)));
  }
}

}  // namespace engine::detail
