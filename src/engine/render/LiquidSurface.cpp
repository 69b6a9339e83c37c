#include "engine/render/LiquidSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

float SmoothStep(float a, float b, float v) {
  float t = Mathf::Clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}

Float4 Load4(const float* p) {
  Float4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store4(float* p, Float4 v) { std::memcpy(p, &v, sizeof v); }
// The processor's own minimum and maximum where it has them (the compiler keeps a select
// for the plain form, for the sake of NaNs the field never holds).
Float4 Min(Float4 a, Float4 b) {
#if defined(__SSE2__)
  return _mm_min_ps(a, b);
#else
  return a < b ? a : b;
#endif
}
Float4 Max(Float4 a, Float4 b) {
#if defined(__SSE2__)
  return _mm_max_ps(a, b);
#else
  return a > b ? a : b;
#endif
}

// A colour as 0..255 floats, red to alpha, for mixing many times per frame.
Float4 Mix(Color c) { return Float4{c.r, c.g, c.b, c.a} * 255.0f; }
Float4 To(Float4 from, Float4 to, float t) { return from + (to - from) * t; }

// Rounded to bytes, clamped to 0..255.
void StoreBytes(uint8_t* out, Float4 c) {
  c = Min(Max(c, Float4{}), Float4{} + 255.0f) + 0.5f;
#if defined(__SSE2__)
  const __m128i i = _mm_cvttps_epi32(c);
  const __m128i b = _mm_packus_epi16(_mm_packs_epi32(i, i), _mm_setzero_si128());
  const int32_t word = _mm_cvtsi128_si32(b);
  std::memcpy(out, &word, 4);
#else
  const Int4 i = __builtin_convertvector(c, Int4);
  for (int k = 0; k < 4; ++k) out[k] = uint8_t(i[k]);
#endif
}

// The chamfer distance of a cell with no outside cell around it, and of the grid's border.
constexpr int kFar = 30000;

// The direction light comes from, for the gloss: up and a little to the left.
constexpr float kLightX = -0.45f, kLightY = 0.89f;

}  // namespace

void LiquidStyle::Reflect(Fields<LiquidStyle>& f) {
  f("radius", &LiquidStyle::radius)("threshold", &LiquidStyle::threshold)("cellPixels", &LiquidStyle::cellPixels)(
      "color", &LiquidStyle::color)("deepColor", &LiquidStyle::deepColor)("depthPixels", &LiquidStyle::depthPixels)(
      "rimColor", &LiquidStyle::rimColor)("surfaceColor", &LiquidStyle::surfaceColor)(
      "rimPixels", &LiquidStyle::rimPixels)("glossColor", &LiquidStyle::glossColor)(
      "glossPixels", &LiquidStyle::glossPixels)("glowColor", &LiquidStyle::glowColor)(
      "glowPixels", &LiquidStyle::glowPixels)("flowColor", &LiquidStyle::flowColor)("flowSpeed",
                                                                                    &LiquidStyle::flowSpeed);
}

void LiquidSurface::Begin(int width, int height, int cellPixels) {
  cellPixels = std::max(1, cellPixels);
  width = std::max(1, width), height = std::max(1, height);
  if (width != width_ || height != height_ || cellPixels != cell_ || field_.empty()) {
    width_ = width, height_ = height, cell_ = cellPixels;
    cols_ = (width + cell_ - 1) / cell_;
    rows_ = (height + cell_ - 1) / cell_;
    const size_t n = size_t(cols_) * rows_;
    field_.assign(n + 4, 0.0f);  // room for a drop's last group of four cells
    const size_t bordered = size_t(cols_ + 2 * kBorder) * (rows_ + 2);
    inward_.assign(bordered, float(kFar));
    below_.assign(bordered, 0.0f);
    depth_.assign(bordered, 0.0f);
    rgba_.assign(n * 4, 0);
    spans_.assign((rows_ + kBandRows - 1) / kBandRows, {});
    shadedSpans_.assign(spans_.size(), {});
  } else {
    // The field is non-zero only inside the spans.
    for (size_t band = 0; band < spans_.size(); ++band)
      for (int y = int(band) * kBandRows; y < BandEnd(int(band)); ++y)
        for (const Span& sp : spans_[band])
          std::fill_n(field_.begin() + size_t(y) * cols_ + sp.x0, sp.x1 - sp.x0, 0.0f);
    for (auto& b : spans_) b.clear();
  }
  touched_ = false;
  changed_.clear();
  shown_.clear();
}

int LiquidSurface::BandEnd(int band) const { return std::min(rows_, (band + 1) * kBandRows); }

void LiquidSurface::AddDrop(Vector2 centre, float reachPixels) {
  if (!(reachPixels > 0) || !std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(reachPixels)) return;
  const float inv = 1.0f / cell_;
  const float cx = centre.x * inv, cy = centre.y * inv, r = reachPixels * inv;
  // Cells whose centres (i + 0.5) lie within the reach.
  const float fx0 = std::ceil(cx - r - 0.5f), fx1 = std::floor(cx + r - 0.5f);
  const float fy0 = std::ceil(cy - r - 0.5f), fy1 = std::floor(cy + r - 0.5f);
  if (fx1 < 0 || fy1 < 0 || fx0 > cols_ - 1 || fy0 > rows_ - 1) return;
  const int ix0 = std::max(0, int(fx0)), ix1 = std::min(cols_ - 1, int(fx1));
  const int iy0 = std::max(0, int(fy0)), iy1 = std::min(rows_ - 1, int(fy1));
  if (ix0 > ix1 || iy0 > iy1) return;
  const float invR2 = 1.0f / (r * r);
  // The bump is (1 - (dx^2 + dy^2) / r^2)^2 inside the reach: its dx part once per drop,
  // then each row subtracts it from its own dy part and keeps what stays above zero. Rows
  // run over whole groups of four cells (the extra cells add nothing) so the loop has no
  // tail; the field has room for them past its end.
  const int n = ix1 - ix0 + 1, padded = (n + 3) & ~3;
  across_.resize(size_t(padded));
  const float dx0 = ix0 + 0.5f - cx;
  for (int k = 0; k < n; ++k) {
    const float dx = dx0 + float(k);
    across_[k] = dx * dx * invR2;
  }
  std::fill(across_.begin() + n, across_.end(), 2.0f);
  const float* __restrict q = across_.data();
  for (int y = iy0; y <= iy1; ++y) {
    const float dy = (y + 0.5f - cy);
    const float dy2 = dy * dy * invR2;
    if (dy2 >= 1) continue;
    const float base = 1.0f - dy2;
    float* __restrict row = field_.data() + size_t(y) * cols_ + ix0;
    for (int k = 0; k < padded; k += 4) {
      const Float4 t = Max(base - Load4(q + k), Float4{});
      Store4(row + k, Load4(row + k) + t * t);
    }
  }
  // The cells reached and a ring of one around them: the edge's smoothing and the slope
  // read one cell beyond the last cell the drop reaches.
  const Span sp{std::max(0, ix0 - 1), std::min(cols_, ix1 + 2)};
  const int b0 = std::max(0, iy0 - 1) / kBandRows, b1 = std::min(rows_ - 1, iy1 + 1) / kBandRows;
  for (int b = b0; b <= b1; ++b) spans_[b].push_back(sp);
  touched_ = true;
}

void LiquidSurface::JoinSpans() {
  for (auto& band : spans_) {
    if (band.size() < 2) continue;
    std::sort(band.begin(), band.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    size_t out = 0;
    for (size_t i = 1; i < band.size(); ++i) {
      if (band[i].x0 <= band[out].x1 + kJoinGap)
        band[out].x1 = std::max(band[out].x1, band[i].x1);
      else
        band[++out] = band[i];
    }
    band.resize(out + 1);
  }
}

float LiquidSurface::FieldAt(int cx, int cy) const {
  if (cx < 0 || cy < 0 || cx >= cols_ || cy >= rows_) return 0;
  return field_[size_t(cy) * cols_ + cx];
}

void LiquidSurface::Shade(const LiquidStyle& st, float time) {
  JoinSpans();
  // What was shaded last goes clear first (the spans shaded now are written over): outside
  // them the backend's copy of the picture stays clear. It is sent, with what is shaded now,
  // as each band's spans of both frames merged.
  for (size_t band = 0; band < shadedSpans_.size(); ++band)
    for (int y = int(band) * kBandRows; y < BandEnd(int(band)); ++y)
      for (const Span& sp : shadedSpans_[band])
        std::fill_n(rgba_.begin() + (size_t(rows_ - 1 - y) * cols_ + sp.x0) * 4, (sp.x1 - sp.x0) * 4, uint8_t(0));
  for (size_t band = 0; band < spans_.size(); ++band) {
    merged_.assign(shadedSpans_[band].begin(), shadedSpans_[band].end());
    merged_.insert(merged_.end(), spans_[band].begin(), spans_[band].end());
    if (merged_.empty()) continue;
    std::sort(merged_.begin(), merged_.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    const int y0 = int(band) * kBandRows, y1 = BandEnd(int(band));
    Span run = merged_[0];
    for (size_t i = 1; i <= merged_.size(); ++i) {
      if (i < merged_.size() && merged_[i].x0 <= run.x1) {
        run.x1 = std::max(run.x1, merged_[i].x1);
        continue;
      }
      changed_.push_back({run.x0, rows_ - y1, run.x1 - run.x0, y1 - y0});
      if (i < merged_.size()) run = merged_[i];
    }
  }
  ++generation_;
  if (!touched_) {
    for (auto& b : shadedSpans_) b.clear();
    return;
  }

  const float cell = float(cell_);
  const float threshold = st.threshold;
  const float rim = std::max(0.0f, st.rimPixels / cell);
  const float gloss = std::max(0.0f, st.glossPixels / cell);
  const float glossMid = rim + gloss * 0.5f, glossHalf = std::max(0.5f, gloss * 0.5f);
  const float depth = std::max(1.0f, st.depthPixels / cell);
  const bool glow = st.glowColor.a > 0 && st.glowPixels > 0;
  const float glowLen = std::max(1.0f, st.glowPixels / cell);
  const bool flow = st.flowSpeed != 0 && st.flowColor.a > 0;
  const Float4 rimC = Mix(st.rimColor), surfC = Mix(st.surfaceColor), glossC = Mix(st.glossColor),
               glowC = Mix(st.glowColor), flowC = Mix(st.flowColor);
  // What a cell outside the liquid holds: no alpha, but the colour of what borders it, so
  // smoothing between cells never pulls in black.
  Float4 outside = glow ? glowC : rimC;
  outside[3] = 0;
  // Below this the field cannot come within half a cell of the surface (a bump's slope
  // stays far under the threshold per cell), so only the glow can show.
  const float faint = glow ? 1e-6f : threshold * 0.5f;
  uint8_t clear[4];
  StoreBytes(clear, outside);
  // Cells farther in than this (chamfer cells) show neither edge band nor gloss.
  const float deepFrom = std::max(2.5f, std::max(rim, glossMid + glossHalf) + 1.0f);

  // The columns and rows the spans cover.
  int colLo = cols_, colHi = 0, rowLo = rows_, rowHi = 0;
  for (int band = 0; band < int(spans_.size()); ++band) {
    if (spans_[band].empty()) continue;
    rowLo = std::min(rowLo, band * kBandRows), rowHi = std::max(rowHi, BandEnd(band));
    colLo = std::min(colLo, spans_[band].front().x0), colHi = std::max(colHi, spans_[band].back().x1);
  }

  // Colour waves: a product of slow sines across and up the screen plus a diagonal one,
  // split into per-column and per-row terms (sin(a + b) = sin a cos b + cos a sin b).
  if (flow) {
    waveX_.resize(size_t(cols_) * 3);
    waveY_.resize(size_t(rows_) * 3);
    const float t = time * st.flowSpeed;
    for (int i = colLo; i < colHi; ++i) {
      float px = (i + 0.5f) * cell;
      waveX_[i * 3] = std::sin(px * 0.071f + t * 0.9f);
      waveX_[i * 3 + 1] = std::sin(px * 0.043f + t * 0.6f);
      waveX_[i * 3 + 2] = std::cos(px * 0.043f + t * 0.6f);
    }
    for (int j = rowLo; j < rowHi; ++j) {
      float py = (j + 0.5f) * cell;
      waveY_[j * 3] = std::cos(py * 0.083f - t * 0.7f);
      waveY_[j * 3 + 1] = std::cos(py * 0.043f);
      waveY_[j * 3 + 2] = std::sin(py * 0.043f);
    }
  }

  // The body's colour by depth below the surface, looked up by the sum of depths over the
  // columns averaged (see below).
  constexpr int kDepthReach = 3, kDepthWidth = 2 * kDepthReach + 1;
  const int lutLast = int(std::ceil(depth * kDepthWidth));
  depthLut_.resize(size_t(lutLast + 1));
  depthBytes_.resize(size_t(lutLast + 1) * 4);
  const Float4 body = Mix(st.color), deep = Mix(st.deepColor);
  for (int k = 0; k <= lutLast; ++k) {
    depthLut_[k] = To(body, deep, SmoothStep(0, depth, float(k) / kDepthWidth));
    StoreBytes(&depthBytes_[size_t(k) * 4], depthLut_[k]);
  }

  const float* F = field_.data();
  const int W = cols_, S = W + 2 * kBorder;
  float* in = inward_.data() + S + kBorder;
  float* below = below_.data() + S + kBorder;
  float* depthSum = depth_.data() + S + kBorder;
  // How far each liquid cell lies from the nearest cell outside, in fifths of a cell (two
  // chamfer passes, 5 along and 7 across). Deep inside, the field ripples from drop to drop
  // and its slope says little about where the surface is; this distance does not see those
  // ripples. A liquid cell's neighbours always lie in its band's spans or the next band's,
  // written earlier in the pass (cells outside the spans hold old values, which only cells
  // outside the liquid read, and those come out 0 whatever they read).
  //
  // Each pass takes the row before it for the whole span at once, then runs along the row
  // in a few strides (1, 2, 4, ... cells: after them a cell has seen every cell up to twice
  // the last stride away). That leaves distances of twice the last stride or more unknown,
  // so they are all cut to that: the strides reach farther in than anything the shading
  // tells apart. A style that needs more than the border's width runs along the row one
  // cell at a time instead.
  constexpr float kAlong = 5, kAcross = 7;
  const float farthest = std::max(deepFrom, float(lutLast) / (3 * kDepthWidth));
  int reach = 1;
  while (float(reach) <= farthest) reach *= 2;
  const bool strides = reach <= 2 * kBorder;
  const Float4 cap = Float4{} + (strides ? kAlong * reach : float(kFar));
  // Scratch rows for one span, with room for a border either side.
  const size_t scratchLen = size_t(W) + 2 * kBorder + 8;
  scratch_.resize(scratchLen * 2);
  float* t = scratch_.data() + kBorder;                // distances
  float* bt = scratch_.data() + scratchLen + kBorder;  // cells below the surface
  std::fill_n(t - kBorder, kBorder, float(kFar));
  std::fill_n(bt - kBorder, kBorder, 0.0f);
  for (int band = 0; band < int(spans_.size()); ++band)
    for (int y = band * kBandRows; y < BandEnd(band); ++y) {
      for (const Span& sp : spans_[band]) {
        const int n = sp.x1 - sp.x0;
        const float* f = F + size_t(y) * W + sp.x0;
        const float* prev = in + ptrdiff_t(y - 1) * S + sp.x0;
        for (int i = 0; i < n; i += 4) {
          const Float4 c =
              Min(Min(Load4(prev + i) + kAlong, Min(Load4(prev + i - 1), Load4(prev + i + 1)) + kAcross), cap);
          Store4(t + i, Load4(f + i) >= threshold ? c : 0.0f);
        }
        if (strides)
          for (int step = 1; step < reach; step *= 2)
            for (int i = 0; i < n; i += 4) Store4(t + i, Min(Load4(t + i), Load4(t + i - step) + kAlong * step));
        else
          for (int i = 0; i < n; ++i) t[i] = std::min(t[i], t[i - 1] + kAlong);
        std::copy_n(t, n, in + ptrdiff_t(y) * S + sp.x0);
      }
    }
  // The second pass runs down the bands, each band shaded as soon as its distances are known.
  boxStart_.resize(spans_.size() + 1);
  boxStart_[0] = 0;
  for (size_t band = 0; band < spans_.size(); ++band) boxStart_[band + 1] = boxStart_[band] + spans_[band].size();
  boxes_.resize(boxStart_.back());
  for (int band = int(spans_.size()) - 1; band >= 0; --band) {
    for (int y = BandEnd(band) - 1; y >= band * kBandRows; --y) {
      for (auto sp = spans_[band].rbegin(); sp != spans_[band].rend(); ++sp) {
        const int n = sp->x1 - sp->x0;
        float* cur = in + ptrdiff_t(y) * S + sp->x0;
        float* sums = depthSum + ptrdiff_t(y) * S;
        const float* next = cur + S;
        // Cells outside stay 0: every term is at least 0.
        for (int i = 0; i < n; i += 4)
          Store4(t + i, Min(Load4(cur + i),
                            Min(Load4(next + i) + kAlong, Min(Load4(next + i - 1), Load4(next + i + 1)) + kAcross)));
        std::fill_n(t + n, kBorder + 4, float(kFar));
        if (strides)
          for (int step = 1; step < reach; step *= 2)
            for (int i = (n - 1) & ~3; i >= 0; i -= 4)
              Store4(t + i, Min(Load4(t + i), Load4(t + i + step) + kAlong * step));
        else
          for (int i = n - 1; i >= 0; --i) t[i] = std::min(t[i], t[i + 1] + kAlong);
        std::copy_n(t, n, cur);
        // Cells down from the surface, and those summed over a few columns (zero beyond the span).
        const float* bNext = below + ptrdiff_t(y + 1) * S + sp->x0;
        for (int i = 0; i < n; i += 4) Store4(bt + i, Load4(t + i) != 0.0f ? Load4(bNext + i) + 1.0f : 0.0f);
        std::fill_n(bt + n, kBorder, 0.0f);
        std::copy_n(bt, n, below + ptrdiff_t(y) * S + sp->x0);
        const Float4 most = Float4{} + float(lutLast);
        for (int i = 0; i < n; i += 4) {
          Float4 sum = Load4(bt + i - kDepthReach);
          for (int k = 1 - kDepthReach; k <= kDepthReach; ++k) sum += Load4(bt + i + k);
          Store4(sums + sp->x0 + i, Min(sum, most));
        }
      }
    }

    const int y0 = band * kBandRows, y1 = BandEnd(band);
    const size_t firstBox = boxStart_[band];
    for (size_t k = 0; k < spans_[band].size(); ++k)
      boxes_[firstBox + k] = {spans_[band][k].x1, spans_[band][k].x0 - 1, y1, y0 - 1};
    for (int y = y0; y < y1; ++y) {
      const int yd = std::max(0, y - 1), yu = std::min(rows_ - 1, y + 1);
      const float* fRow = F + size_t(y) * W;
      const float* fDown = F + size_t(yd) * W;
      const float* fUp = F + size_t(yu) * W;
      const float* inRow = in + ptrdiff_t(y) * S;
      const float* depthRow = depthSum + ptrdiff_t(y) * S;
      const float* wy = flow ? &waveY_[size_t(y) * 3] : nullptr;
      for (size_t s = 0; s < spans_[band].size(); ++s) {
        const Span& sp = spans_[band][s];
        uint8_t* rowOut = rgba_.data() + (size_t(rows_ - 1 - y) * W) * 4;
        uint8_t* out = rowOut + size_t(sp.x0) * 4;
        for (int x = sp.x0; x < sp.x1; ++x, out += 4) {
          const float v = fRow[x];
          if (v <= faint) {
            std::memcpy(out, clear, 4);
            continue;
          }
          // The body's own colour: deeper below its surface, in slow colour waves. Depth is
          // measured down from the surface above, but never more than three times the way to the
          // nearest edge: a lobe hanging beside the body stays light right across.
          const float inward = inRow[x] * (1.0f / kAlong);
          const int depthAt = std::min(int(depthRow[x]), int(inward * (3 * kDepthWidth)));
          if (!flow && inward > deepFrom) {
            std::memcpy(out, &depthBytes_[size_t(depthAt) * 4], 4);
            continue;
          }
          auto bodyAt = [&]() {
            Float4 m = depthLut_[depthAt];
            if (flow) {
              const float* wx = &waveX_[size_t(x) * 3];
              float w = 0.6f * wx[0] * wy[0] + 0.4f * (wx[1] * wy[1] + wx[2] * wy[2]);
              float k = Mathf::Clamp01(0.5f + 0.5f * w) * flowC[3] / 255.0f;
              Float4 towards = flowC;
              towards[3] = m[3];
              m = To(m, towards, k);
            }
            return m;
          };
          Float4 c = outside;
          if (inward > deepFrom) {
            c = bodyAt();
          } else {
            const float gx = (fRow[std::min(W - 1, x + 1)] - fRow[std::max(0, x - 1)]) * 0.5f;
            const float gy = (fUp[x] - fDown[x]) * 0.5f;
            const float g = std::sqrt(gx * gx + gy * gy);
            // Distance to the surface in cells, inward positive: near the surface from the
            // field and its slope (finer than a cell), deeper in from the chamfer distance.
            float d = (v - threshold) / std::max(g, 1e-4f);
            if (d > 0) d = inward <= 2.5f ? std::min(d, inward) : inward - 0.5f;
            const float cover = Mathf::Clamp01(d + 0.5f);
            if (glow && d < 0 && d > -glowLen) {
              float k = 1 + d / glowLen;
              c[3] = glowC[3] * k * k;
            }
            if (cover > 0) {
              Float4 inner = bodyAt();
              // Outward normal: down the field's slope.
              const float inv = g > 1e-4f ? 1.0f / g : 0.0f;
              const float nxo = -gx * inv, nyo = -gy * inv;
              const float edge = Mathf::Clamp01(rim - d);
              if (edge > 0) {
                const Float4 line = To(rimC, surfC, SmoothStep(0.2f, 0.75f, nyo));
                const float a = std::max(inner[3], line[3]);
                inner = To(inner, line, edge * line[3] / 255.0f);
                inner[3] = inner[3] + (a - inner[3]) * edge;
              }
              const float band01 = Mathf::Clamp01(1 - std::fabs(d - glossMid) / glossHalf);
              if (band01 > 0) {
                const float shine =
                    band01 * SmoothStep(0.3f, 0.85f, nxo * kLightX + nyo * kLightY) * glossC[3] / 255.0f;
                if (shine > 0) {
                  const float a = std::max(inner[3], glossC[3]);
                  Float4 towards = glossC;
                  towards[3] = inner[3];
                  inner = To(inner, towards, shine);
                  inner[3] = inner[3] + (a - inner[3]) * shine;
                }
              }
              c = To(c, inner, cover);
            }
          }
          StoreBytes(out, c);
        }
        // The box of cells whose pixels smoothing can reach from a cell of this span with
        // any alpha: one cell around it, kept inside the span (its neighbours' own boxes
        // take the rest, so boxes never overlap and never seam).
        int first = sp.x0, last = sp.x1 - 1;
        while (first <= last && rowOut[size_t(first) * 4 + 3] == 0) ++first;
        while (last >= first && rowOut[size_t(last) * 4 + 3] == 0) --last;
        if (first <= last) GrowBox(boxes_[firstBox + s], sp, y0, y1, first, last, y);
      }
    }
  }
  // Cells with alpha in the rows either side of a band (the next bands' spans) reach into
  // it too; the cells just beside a span are outside every span, clear.
  size_t box = 0;
  for (int band = 0; band < int(spans_.size()); ++band) {
    const int y0 = band * kBandRows, y1 = BandEnd(band);
    for (const Span& sp : spans_[band]) {
      Box& b = boxes_[box++];
      for (int r : {y0 - 1, y1}) {
        if (r < 0 || r >= rows_) continue;
        const uint8_t* rowOut = rgba_.data() + (size_t(rows_ - 1 - r) * W) * 4;
        int first = std::max(0, sp.x0 - 1), last = std::min(W, sp.x1 + 1) - 1;
        while (first <= last && rowOut[size_t(first) * 4 + 3] == 0) ++first;
        while (last >= first && rowOut[size_t(last) * 4 + 3] == 0) --last;
        if (first <= last) GrowBox(b, sp, y0, y1, first, last, r);
      }
      if (b.x1 < b.x0 || b.y1 < b.y0) continue;
      LivePicture::Patch p;
      p.part = {b.x0, rows_ - 1 - b.y1, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1};
      p.screenX = float(b.x0 * cell_), p.screenY = float(b.y0 * cell_);
      p.screenW = float(p.part.w * cell_), p.screenH = float(p.part.h * cell_);
      shown_.push_back(p);
    }
  }
  shadedSpans_ = spans_;
}

void LiquidSurface::GrowBox(Box& b, const Span& sp, int y0, int y1, int first, int last, int row) {
  b.x0 = std::min(b.x0, std::max(sp.x0, first - 1)), b.x1 = std::max(b.x1, std::min(sp.x1 - 1, last + 1));
  b.y0 = std::min(b.y0, std::clamp(row - 1, y0, y1 - 1)), b.y1 = std::max(b.y1, std::clamp(row + 1, y0, y1 - 1));
}

LivePicture LiquidSurface::Picture(uint64_t key) const {
  LivePicture p;
  p.key = key;
  p.generation = generation_;
  p.width = cols_, p.height = rows_;
  p.rgba = rgba_.data();
  p.changed = changed_.data(), p.changedCount = int(changed_.size());
  p.shown = shown_.data(), p.shownCount = int(shown_.size());
  return p;
}

}  // namespace engine
