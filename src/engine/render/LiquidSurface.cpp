#include "engine/render/LiquidSurface.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float SmoothStep(float a, float b, float v) {
  float t = Mathf::Clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// A colour as 0..255 floats, for mixing many times per frame.
struct Mix {
  float r, g, b, a;
  explicit Mix(Color c) : r(c.r * 255), g(c.g * 255), b(c.b * 255), a(c.a * 255) {}
  Mix(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  Mix To(const Mix& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
};

uint8_t Byte(float v) { return uint8_t(Mathf::Clamp(v, 0.0f, 255.0f) + 0.5f); }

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
    field_.assign(n, 0.0f);
    inward_.assign(n, 0);
    below_.assign(n, 0);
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
  for (int y = iy0; y <= iy1; ++y) {
    float dy = (y + 0.5f - cy);
    float dy2 = dy * dy * invR2;
    if (dy2 >= 1) continue;
    // Only the cells of this row inside the circle.
    const float half = r * std::sqrt(1 - dy2);
    const int x0 = std::max(ix0, int(std::ceil(cx - half - 0.5f))),
              x1 = std::min(ix1, int(std::floor(cx + half - 0.5f)));
    float* row = field_.data() + size_t(y) * cols_;
    const float base = 1.0f - dy2;
    // Every cell here is inside the circle (up to rounding, which squaring makes harmless),
    // so the loop needs no test and vectorises.
    const float dx0 = x0 + 0.5f - cx;
    for (int k = 0, n = x1 - x0 + 1; k < n; ++k) {
      const float dx = dx0 + float(k);
      const float t = base - dx * dx * invR2;
      row[x0 + k] += t * t;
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
  // What was shaded last goes clear first and is sent again: outside the spans shaded now
  // the backend's copy of the picture stays clear.
  for (size_t band = 0; band < shadedSpans_.size(); ++band)
    for (int y = int(band) * kBandRows; y < BandEnd(int(band)); ++y)
      for (const Span& sp : shadedSpans_[band])
        std::fill_n(rgba_.begin() + (size_t(rows_ - 1 - y) * cols_ + sp.x0) * 4, (sp.x1 - sp.x0) * 4, uint8_t(0));
  for (size_t band = 0; band < shadedSpans_.size(); ++band) {
    for (const Span& sp : shadedSpans_[band]) {
      const int y0 = int(band) * kBandRows, y1 = BandEnd(int(band));
      changed_.push_back({sp.x0, rows_ - y1, sp.x1 - sp.x0, y1 - y0});
    }
  }
  ++generation_;
  if (!touched_) {
    for (auto& b : shadedSpans_) b.clear();
    return;
  }
  JoinSpans();

  const float cell = float(cell_);
  const float threshold = st.threshold;
  const float rim = std::max(0.0f, st.rimPixels / cell);
  const float gloss = std::max(0.0f, st.glossPixels / cell);
  const float glossMid = rim + gloss * 0.5f, glossHalf = std::max(0.5f, gloss * 0.5f);
  const float depth = std::max(1.0f, st.depthPixels / cell);
  const bool glow = st.glowColor.a > 0 && st.glowPixels > 0;
  const float glowLen = std::max(1.0f, st.glowPixels / cell);
  const bool flow = st.flowSpeed != 0 && st.flowColor.a > 0;
  const Mix body(st.color), deep(st.deepColor), rimC(st.rimColor), surfC(st.surfaceColor), glossC(st.glossColor),
      glowC(st.glowColor), flowC(st.flowColor);
  // What a cell outside the liquid holds: no alpha, but the colour of what borders it, so
  // smoothing between cells never pulls in black.
  const Mix outside = glow ? Mix(glowC.r, glowC.g, glowC.b, 0) : Mix(rimC.r, rimC.g, rimC.b, 0);
  // Below this the field cannot come within half a cell of the surface (a bump's slope
  // stays far under the threshold per cell), so only the glow can show.
  const float faint = glow ? 1e-6f : threshold * 0.5f;
  const uint8_t clear[4] = {Byte(outside.r), Byte(outside.g), Byte(outside.b), 0};
  // Cells farther in than this (chamfer cells) show neither edge band nor gloss.
  const float deepFrom = std::max(2.5f, std::max(rim, glossMid + glossHalf) + 1.0f);

  // Colour waves: a product of slow sines across and up the screen plus a diagonal one,
  // split into per-column and per-row terms (sin(a + b) = sin a cos b + cos a sin b).
  if (flow) {
    waveX_.resize(size_t(cols_) * 3);
    waveY_.resize(size_t(rows_) * 3);
    const float t = time * st.flowSpeed;
    for (int i = 0; i < cols_; ++i) {
      float px = (i + 0.5f) * cell;
      waveX_[i * 3] = std::sin(px * 0.071f + t * 0.9f);
      waveX_[i * 3 + 1] = std::sin(px * 0.043f + t * 0.6f);
      waveX_[i * 3 + 2] = std::cos(px * 0.043f + t * 0.6f);
    }
    for (int j = 0; j < rows_; ++j) {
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
  depthLut_.resize(size_t(lutLast + 1) * 4);
  depthBytes_.resize(size_t(lutLast + 1) * 4);
  for (int k = 0; k <= lutLast; ++k) {
    Mix m = body.To(deep, SmoothStep(0, depth, float(k) / kDepthWidth));
    float* l = &depthLut_[size_t(k) * 4];
    l[0] = m.r, l[1] = m.g, l[2] = m.b, l[3] = m.a;
    uint8_t* b = &depthBytes_[size_t(k) * 4];
    b[0] = Byte(m.r), b[1] = Byte(m.g), b[2] = Byte(m.b), b[3] = Byte(m.a);
  }

  const float* F = field_.data();
  uint16_t* in = inward_.data();
  uint16_t* below = below_.data();
  const int W = cols_;
  // How far each liquid cell lies from the nearest cell outside, in fifths of a cell (two
  // chamfer passes, 5 along and 7 across). Deep inside, the field ripples from drop to drop
  // and its slope says little about where the surface is; this distance does not see those
  // ripples. A liquid cell's neighbours always lie in its band's spans or the next band's,
  // written earlier in the pass. Whole numbers keep the passes' chains of minimums short.
  constexpr int kAlong = 5, kAcross = 7, kFar = 60000;
  for (int band = 0; band < int(spans_.size()); ++band)
    for (int y = band * kBandRows; y < BandEnd(band); ++y)
      for (const Span& sp : spans_[band])
        for (int x = sp.x0; x < sp.x1; ++x) {
          const size_t i = size_t(y) * W + x;
          if (F[i] < threshold) {
            in[i] = 0;
            continue;
          }
          int c = kFar;
          if (x > 0) c = std::min(c, in[i - 1] + kAlong);
          if (y > 0) {
            c = std::min(c, in[i - W] + kAlong);
            if (x > 0) c = std::min(c, in[i - W - 1] + kAcross);
            if (x + 1 < W) c = std::min(c, in[i - W + 1] + kAcross);
          }
          in[i] = uint16_t(c);
        }
  for (int band = int(spans_.size()) - 1; band >= 0; --band)
    for (int y = BandEnd(band) - 1; y >= band * kBandRows; --y)
      for (auto sp = spans_[band].rbegin(); sp != spans_[band].rend(); ++sp)
        for (int x = sp->x1 - 1; x >= sp->x0; --x) {
          const size_t i = size_t(y) * W + x;
          if (in[i] == 0) {
            below[i] = 0;
            continue;
          }
          int c = in[i];
          if (x + 1 < W) c = std::min(c, in[i + 1] + kAlong);
          if (y + 1 < rows_) {
            c = std::min(c, in[i + W] + kAlong);
            if (x + 1 < W) c = std::min(c, in[i + W + 1] + kAcross);
            if (x > 0) c = std::min(c, in[i + W - 1] + kAcross);
          }
          in[i] = uint16_t(c);
          below[i] = uint16_t((y + 1 < rows_ ? below[i + W] : 0) + 1);
        }

  for (int band = 0; band < int(spans_.size()); ++band)
    for (int y = band * kBandRows; y < BandEnd(band); ++y) {
      const int yd = std::max(0, y - 1), yu = std::min(rows_ - 1, y + 1);
      for (const Span& sp : spans_[band]) {
        // Depth below the surface, averaged over a few columns: a bumpy surface would
        // otherwise streak the body in columns.
        const int n = sp.x1 - sp.x0;
        rowDepth_.resize(size_t(n));
        {
          const uint16_t* src = below + size_t(y) * W + sp.x0;
          int sum = 0;
          for (int i = 0; i < std::min(kDepthReach, n); ++i) sum += src[i];
          for (int i = 0; i < n; ++i) {
            if (i + kDepthReach < n) sum += src[i + kDepthReach];
            if (i - kDepthReach - 1 >= 0) sum -= src[i - kDepthReach - 1];
            rowDepth_[i] = std::min(sum, lutLast);
          }
        }
        uint8_t* out = rgba_.data() + (size_t(rows_ - 1 - y) * W + sp.x0) * 4;
        for (int x = sp.x0; x < sp.x1; ++x, out += 4) {
          const size_t i = size_t(y) * W + x;
          const float v = F[i];
          if (v <= faint) {
            std::copy_n(clear, 4, out);
            continue;
          }
          // The body's own colour: deeper below its surface, in slow colour waves. Depth is
          // measured down from the surface above, but never more than three times the way to the
          // nearest edge: a lobe hanging beside the body stays light right across.
          const float inward = in[i] * (1.0f / kAlong);
          const int depthAt = std::min(rowDepth_[x - sp.x0], int(inward * (3 * kDepthWidth)));
          if (!flow && inward > deepFrom) {
            std::copy_n(&depthBytes_[size_t(depthAt) * 4], 4, out);
            continue;
          }
          auto bodyAt = [&]() {
            const float* l = &depthLut_[size_t(depthAt) * 4];
            Mix m(l[0], l[1], l[2], l[3]);
            if (flow) {
              const float* wx = &waveX_[size_t(x) * 3];
              const float* wy = &waveY_[size_t(y) * 3];
              float w = 0.6f * wx[0] * wy[0] + 0.4f * (wx[1] * wy[1] + wx[2] * wy[2]);
              float k = Mathf::Clamp01(0.5f + 0.5f * w) * flowC.a / 255.0f;
              m = m.To(Mix(flowC.r, flowC.g, flowC.b, m.a), k);
            }
            return m;
          };
          Mix c = outside;
          if (inward > deepFrom) {
            c = bodyAt();
          } else {
            const float gx = (F[size_t(y) * W + std::min(W - 1, x + 1)] - F[size_t(y) * W + std::max(0, x - 1)]) * 0.5f;
            const float gy = (F[size_t(yu) * W + x] - F[size_t(yd) * W + x]) * 0.5f;
            const float g = std::sqrt(gx * gx + gy * gy);
            // Distance to the surface in cells, inward positive: near the surface from the
            // field and its slope (finer than a cell), deeper in from the chamfer distance.
            float d = (v - threshold) / std::max(g, 1e-4f);
            if (d > 0) d = inward <= 2.5f ? std::min(d, inward) : inward - 0.5f;
            const float cover = Mathf::Clamp01(d + 0.5f);
            if (glow && d < 0 && d > -glowLen) {
              float k = 1 + d / glowLen;
              c.a = glowC.a * k * k;
            }
            if (cover > 0) {
              Mix inner = bodyAt();
              // Outward normal: down the field's slope.
              const float inv = g > 1e-4f ? 1.0f / g : 0.0f;
              const float nxo = -gx * inv, nyo = -gy * inv;
              const float edge = Mathf::Clamp01(rim - d);
              if (edge > 0) {
                Mix line = rimC.To(surfC, SmoothStep(0.2f, 0.75f, nyo));
                float a = std::max(inner.a, line.a);
                inner = inner.To(line, edge * line.a / 255.0f);
                inner.a = inner.a + (a - inner.a) * edge;
              }
              const float band01 = Mathf::Clamp01(1 - std::fabs(d - glossMid) / glossHalf);
              if (band01 > 0) {
                const float shine = band01 * SmoothStep(0.3f, 0.85f, nxo * kLightX + nyo * kLightY) * glossC.a / 255.0f;
                if (shine > 0) {
                  float a = std::max(inner.a, glossC.a);
                  inner = inner.To(Mix(glossC.r, glossC.g, glossC.b, inner.a), shine);
                  inner.a = inner.a + (a - inner.a) * shine;
                }
              }
              c = c.To(inner, cover);
            }
          }
          out[0] = Byte(c.r), out[1] = Byte(c.g), out[2] = Byte(c.b), out[3] = Byte(c.a);
        }
      }
    }

  // Send every span; draw, of each, the box of cells whose pixels smoothing can reach from
  // a cell with any alpha (one cell around it, across the span's edges too: cells beyond
  // are clear or in neighbouring spans, so boxes never overlap and never seam).
  for (int band = 0; band < int(spans_.size()); ++band) {
    const int y0 = band * kBandRows, y1 = BandEnd(band);
    for (const Span& sp : spans_[band]) {
      changed_.push_back({sp.x0, rows_ - y1, sp.x1 - sp.x0, y1 - y0});
      int bx0 = sp.x1, bx1 = sp.x0 - 1, by0 = y1, by1 = y0 - 1;
      for (int r = std::max(0, y0 - 1); r < std::min(rows_, y1 + 1); ++r) {
        const uint8_t* row = rgba_.data() + size_t(rows_ - 1 - r) * W * 4;
        const int ya = std::clamp(r - 1, y0, y1 - 1), yb = std::clamp(r + 1, y0, y1 - 1);
        for (int x = std::max(0, sp.x0 - 1); x < std::min(W, sp.x1 + 1); ++x) {
          if (row[size_t(x) * 4 + 3] == 0) continue;
          bx0 = std::min(bx0, std::max(sp.x0, x - 1)), bx1 = std::max(bx1, std::min(sp.x1 - 1, x + 1));
          by0 = std::min(by0, ya), by1 = std::max(by1, yb);
        }
      }
      if (bx1 < bx0 || by1 < by0) continue;
      LivePicture::Patch p;
      p.part = {bx0, rows_ - 1 - by1, bx1 - bx0 + 1, by1 - by0 + 1};
      p.screenX = float(bx0 * cell_), p.screenY = float(by0 * cell_);
      p.screenW = float(p.part.w * cell_), p.screenH = float(p.part.h * cell_);
      shown_.push_back(p);
    }
  }
  shadedSpans_ = spans_;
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
