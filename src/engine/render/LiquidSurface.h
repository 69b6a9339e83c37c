// The surface of one liquid for one frame. Every drop adds a soft bump to a field laid
// over the screen in coarse square cells; where the bumps together pass the style's
// threshold is liquid, so drops close together melt into one body and a lone drop stays
// a round drop. Shading colours each cell by its distance to that surface: an edge band,
// a gloss, the body deepening below its surface, an optional glow outside and slow colour
// waves. The picture has one pixel per cell; the backend stretches it smoothly over the
// screen. Only the cells near drops are worked on: each band of rows keeps the spans its
// drops reach, and the picture is sent and drawn span by span.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/LiquidStyle.h"

namespace engine {

// Four floats (or whole numbers) at once: colours mix in one go, and loops that clamp
// vectorise where the compiler's own vectoriser gives up.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

class LiquidSurface {
 public:
  // Starts a frame over a screen of `width` x `height` pixels in cells of `cellPixels`.
  void Begin(int width, int height, int cellPixels);
  // Adds one drop: its centre and the reach of its bump, in screen pixels. Drops off the
  // screen add only what reaches onto it.
  void AddDrop(Vector2 centre, float reachPixels);
  // True when no drop reached the screen this frame.
  bool empty() const { return !touched_; }
  // Colours the cells around the drops; `time` (seconds) moves the colour waves.
  void Shade(const LiquidStyle& style, float time);
  // The picture shaded last, for DrawContext::DrawLivePicture; `key` names its texture.
  // It points into this surface: valid until the next Begin.
  LivePicture Picture(uint64_t key) const;

  // The field at a cell, counted from the lower-left (0 outside the grid).
  float FieldAt(int cx, int cy) const;
  int columns() const { return cols_; }
  int rows() const { return rows_; }
  int cellPixels() const { return cell_; }

 private:
  static constexpr int kBandRows = 8;  // rows of cells per band
  static constexpr int kJoinGap = 8;   // spans of a band closer than this many cells join
  struct Span {
    int x0, x1;  // cells, end excluded
  };
  struct Box {
    int x0, x1, y0, y1;  // cells, ends included; empty while x1 < x0
  };
  void JoinSpans();
  static void GrowBox(Box& b, const Span& sp, int y0, int y1, int first, int last, int row);
  void ClearSpans(const std::vector<std::vector<Span>>& bands);
  int BandEnd(int band) const;

  int width_ = 0, height_ = 0, cell_ = 1, cols_ = 0, rows_ = 0;
  bool touched_ = false;
  std::vector<float> field_;  // cols_ * rows_, bottom row first
  // Per cell, with a border of kBorder cells either side and one above and below: chamfer
  // distance to the outside in fifths of a cell, and cells down from the nearest outside
  // cell above, and those depths summed across a few columns.
  static constexpr int kBorder = 8;
  std::vector<float> inward_, below_, depth_;
  std::vector<float> scratch_;                          // rows of one span
  std::vector<uint8_t> rgba_;                           // cols_ * rows_ * 4, top row first; clear outside the spans
  std::vector<std::vector<Span>> spans_, shadedSpans_;  // per band: this frame's, and last shaded
  std::vector<Span> merged_;
  std::vector<Box> boxes_;        // per span, band by band
  std::vector<size_t> boxStart_;  // per band: its first box
  std::vector<float> waveX_, waveY_;
  std::vector<float> across_;        // one drop's bump across its columns
  std::vector<Float4> depthLut_;     // body colour (0..255) by that sum
  std::vector<uint8_t> depthBytes_;  // the same as bytes
  std::vector<LivePicture::Part> changed_;
  std::vector<LivePicture::Patch> shown_;
  uint64_t generation_ = 0;
};

}  // namespace engine
