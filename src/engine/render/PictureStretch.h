// Stretching part of a picture by a whole factor with bilinear smoothing, sampled the way a
// GPU samples a smoothed texture: output pixel centres fall at (p + 0.5) / factor - 0.5 in
// the picture, and neighbours are read across the part's edges (clamped only at the
// picture's own edges), so parts stretched one at a time fit together without seams. For
// backends whose own stretching clamps at the edge of every part drawn.
#pragma once

#include <cstdint>

namespace engine::detail {

struct StretchRegion {
  int x = 0, y = 0, w = 0, h = 0;  // pixels of the stretched picture, from its top-left
};

// Writes `region` of `rgba` (width x height, top row first, 4 bytes a pixel, straight
// alpha) stretched by `factor` into `out`, top row first, `outPitch` bytes a row.
void StretchPicture(const uint8_t* rgba, int width, int height, int factor, StretchRegion region, uint8_t* out,
                    int outPitch);

}  // namespace engine::detail
