/*
 * Rasterises procedural shapes into a float buffer of premultiplied colour. A fill or stroke
 * describes itself as a distance function and a bounding box; FillSdf then has Prepare find the
 * pixels to visit, Coverage turn distance into edge strength and Blend mix the paint in. Glow
 * takes the same route without Coverage. The transform, feather, opacity and blend mode are read
 * at drawing time, so they must be set before the shape is drawn. ToRGBA8 finally converts the
 * buffer to the bytes a Sprite holds.
 */
#include "engine/render/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ShapeDistance.h"

namespace engine {

namespace {
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Len(Vector2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
}  // namespace

// ---- Paint ----

Paint Paint::Linear(Vector2 from, Vector2 to, Color a, Color b) {
  Paint p;
  p.kind_ = Kind::Linear;
  p.p0_ = from, p.p1_ = to;
  // A gradient starts with stops at both ends, so At can rely on a first and a last one.
  p.stops_ = {{0.0f, a}, {1.0f, b}};
  return p;
}

Paint Paint::Radial(Vector2 centre, float radius, Color inner, Color outer) {
  Paint p;
  p.kind_ = Kind::Radial;
  p.p0_ = centre;
  // At divides by the radius, so it is kept above zero.
  p.radius_ = radius > 1e-6f ? radius : 1e-6f;
  p.stops_ = {{0.0f, inner}, {1.0f, outer}};
  return p;
}

Paint& Paint::Stop(float t, Color c) {
  // A solid paint has no stops, so the call changes nothing.
  if (kind_ == Kind::Solid) return *this;
  t = Mathf::Clamp01(t);
  // Inserting after equal positions keeps the list sorted and the order of calls. Two stops at 0.5
  // therefore make a hard colour step, and a stop at 1 becomes the new end colour.
  auto it = std::upper_bound(stops_.begin(), stops_.end(), t, [](float v, const auto& s) { return v < s.first; });
  stops_.insert(it, {t, c});
  return *this;
}

Color Paint::At(Vector2 p) const {
  if (kind_ == Kind::Solid) return a_;
  float t;
  if (kind_ == Kind::Linear) {
    Vector2 d = p1_ - p0_;
    float dd = Dot(d, d);
    // Projects p onto the gradient line: from (0, 0) to (10, 0), the point (5, 3) gives 50 / 100 =
    // 0.5. A line of no length uses its first colour.
    t = dd > 1e-12f ? Dot(p - p0_, d) / dd : 0.0f;
  } else {
    t = Len(p - p0_) / radius_;
  }
  t = Mathf::Clamp01(t);
  // Returning at both ends also guarantees that the search below finds a stop on each side of t.
  if (t <= stops_.front().first) return stops_.front().second;
  if (t >= stops_.back().first) return stops_.back().second;
  size_t i = 1;
  while (i < stops_.size() && stops_[i].first < t) ++i;
  // Plain names, not a structured binding: the lambda below captures them, which clang 14
  // does not allow for bindings.
  const float ta = stops_[i - 1].first, tb = stops_[i].first;
  const Color& ca = stops_[i - 1].second;
  const Color& cb = stops_[i].second;
  float k = tb > ta ? (t - ta) / (tb - ta) : 0.0f;
  // Blend premultiplied, so a fade to clear does not darken on the way.
  float a = ca.a + (cb.a - ca.a) * k;
  // With almost no alpha the division below is unusable, so the colours are mixed directly.
  if (a <= 1e-6f) return {ca.r + (cb.r - ca.r) * k, ca.g + (cb.g - ca.g) * k, ca.b + (cb.b - ca.b) * k, 0};
  // Halfway from opaque white to clear black, a is 0.5 and each channel is (1 - 0.5) / 0.5 = 1:
  // still white, only fainter.
  auto mix = [&](float x, float y) { return (x * ca.a + (y * cb.a - x * ca.a) * k) / a; };
  return {mix(ca.r, cb.r), mix(ca.g, cb.g), mix(ca.b, cb.b), a};
}

// ---- transform ----

SpriteCanvas::Affine SpriteCanvas::Affine::Then(const Affine& l) const {
  // The result applies l to a point first and this transform second. With this moving by (10, 0)
  // and l scaling by 2, the point (1, 0) lands on (12, 0).
  Affine r;
  r.a = a * l.a + c * l.b;
  r.b = b * l.a + d * l.b;
  r.c = a * l.c + c * l.d;
  r.d = b * l.c + d * l.d;
  r.tx = a * l.tx + c * l.ty + tx;
  r.ty = b * l.tx + d * l.ty + ty;
  return r;
}

SpriteCanvas::Affine SpriteCanvas::Affine::Inverse() const {
  float det = a * d - b * c;
  // Keeps the division away from zero. Prepare turns down such flattened transforms before asking
  // for the inverse.
  if (std::fabs(det) < 1e-12f) det = 1e-12f;
  Affine r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  // The inverse move must go through the inverted matrix, so r.a to r.d are set first.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

SpriteCanvas::SpriteCanvas(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), px_(size_t(w_) * h_ * 4, 0.0f) {}

void SpriteCanvas::Save() { stack_.push_back(state_); }
void SpriteCanvas::Restore() {
  // A Restore without a matching Save leaves the state as it is.
  if (stack_.empty()) return;
  state_ = stack_.back();
  stack_.pop_back();
}

// The newest step acts on shape coordinates first, before the steps already in force, so the order
// of transform calls matters.
void SpriteCanvas::PreMultiply(const Affine& local) { state_.m = state_.m.Then(local); }

void SpriteCanvas::Translate(Vector2 d) {
  Affine t;
  t.tx = d.x, t.ty = d.y;
  PreMultiply(t);
}

void SpriteCanvas::Rotate(float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  Affine t;
  // With y up this turns counter-clockwise: 90 degrees takes (1, 0) to (0, 1).
  t.a = std::cos(r), t.b = std::sin(r), t.c = -std::sin(r), t.d = std::cos(r);
  PreMultiply(t);
}

void SpriteCanvas::RotateAround(Vector2 pivot, float degrees) {
  // Points pass through these in reverse: the pivot moves to the origin, the turn happens there,
  // and the pivot moves back.
  Translate(pivot);
  Rotate(degrees);
  Translate(-pivot);
}

void SpriteCanvas::Scale(float sx, float sy) {
  Affine t;
  t.a = sx, t.d = sy;
  PreMultiply(t);
}

// ---- rasterising ----

bool SpriteCanvas::Prepare(Rect bounds, Affine& inv, int& x0, int& y0, int& x1, int& y1) {
  const Affine& m = state_.m;
  // One factor that converts distances to pixels: Scale(2, 2) gives 2 and Scale(2, 8) gives 4.
  // FillSdf reads it after this call, so Prepare must run before any distance is used. A shape
  // shrunk to nothing is not drawn.
  scale_ = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  if (scale_ < 1e-6f) return false;
  inv = m.Inverse();
  // A rotation can make any corner the outermost one, so all four are transformed.
  Vector2 c[4] = {m.Apply({bounds.x, bounds.y}), m.Apply({bounds.x + bounds.width, bounds.y}),
                  m.Apply({bounds.x, bounds.y + bounds.height}),
                  m.Apply({bounds.x + bounds.width, bounds.y + bounds.height})};
  float fx0 = c[0].x, fx1 = c[0].x, fy0 = c[0].y, fy1 = c[0].y;
  for (auto& p : c) {
    fx0 = std::min(fx0, p.x), fx1 = std::max(fx1, p.x);
    fy0 = std::min(fy0, p.y), fy1 = std::max(fy1, p.y);
  }
  // The fade reaches half a feather beyond the edge; a tighter box would cut soft edges off.
  float pad = state_.feather + 1;
  // The box is clipped to the canvas, with x1 and y1 exclusive. Blend does no bounds check of its
  // own and depends on this.
  x0 = std::max(0, int(std::floor(fx0 - pad)));
  y0 = std::max(0, int(std::floor(fy0 - pad)));
  x1 = std::min(w_, int(std::ceil(fx1 + pad)));
  y1 = std::min(h_, int(std::ceil(fy1 + pad)));
  return x0 < x1 && y0 < y1;
}

float SpriteCanvas::Coverage(float d) const {
  float f = state_.feather;
  // With feather 1, a distance of -0.5 gives full coverage, 0 gives half and 0.5 gives none.
  // SetFeather keeps f at 0.25 or more, so the division holds.
  float t = std::clamp(0.5f - d / f, 0.0f, 1.0f);
  // Wide feathers ease in and out, so soft edges have no visible rim.
  if (f > 1.5f) t = t * t * (3 - 2 * t);
  return t;
}

void SpriteCanvas::Blend(int x, int y, Color c, float coverage) {
  float* d = &px_[(size_t(y) * w_ + x) * 4];
  // Paint alpha, edge coverage and canvas opacity multiply into one strength, and the colour is
  // premultiplied by it to match the buffer.
  float sa = Mathf::Clamp01(c.a) * coverage * state_.opacity;
  if (sa <= 0) return;
  float sr = c.r * sa, sg = c.g * sa, sb = c.b * sa;
  switch (state_.blend) {
    case BlendMode::Normal:
      // Half-strength white over opaque black gives 0.5 + 0 * 0.5 = 0.5 in each colour and 0.5 + 1
      // * 0.5 = 1 in alpha.
      d[0] = sr + d[0] * (1 - sa);
      d[1] = sg + d[1] * (1 - sa);
      d[2] = sb + d[2] * (1 - sa);
      d[3] = sa + d[3] * (1 - sa);
      break;
    case BlendMode::Add:
      // Alpha is raised first because it caps the colours: a premultiplied channel may not exceed
      // its alpha.
      d[3] = std::min(1.0f, d[3] + sa);
      d[0] = std::min(d[3], d[0] + sr);
      d[1] = std::min(d[3], d[1] + sg);
      d[2] = std::min(d[3], d[2] + sb);
      break;
    case BlendMode::Atop: {
      // Alpha stays as it was, and the new colour is weighted by it, so empty pixels stay empty.
      float da = d[3];
      d[0] = sr * da + d[0] * (1 - sa);
      d[1] = sg * da + d[1] * (1 - sa);
      d[2] = sb * da + d[2] * (1 - sa);
      break;
    }
    case BlendMode::Erase:
      // The paint's colour plays no part, only its alpha. Scaling all four channels alike keeps
      // the remaining colour unchanged.
      for (int i = 0; i < 4; ++i) d[i] *= (1 - sa);
      break;
  }
}

// ---- shapes ----

void SpriteCanvas::Clear(Color c) {
  // Overwrites every pixel, ignoring transform, blend mode and opacity, and leaves those settings
  // alone.
  float a = Mathf::Clamp01(c.a);
  for (size_t i = 0; i < px_.size(); i += 4) {
    px_[i] = c.r * a, px_[i + 1] = c.g * a, px_[i + 2] = c.b * a, px_[i + 3] = a;
  }
}

void SpriteCanvas::FillRect(Rect r, const Paint& p) { FillRoundedRect(r, 0, p); }

void SpriteCanvas::FillRoundedRect(Rect r, float radius, const Paint& p) {
  FillSdf(r, p, [&](Vector2 q) { return SdBox(q, r, radius); });
}

void SpriteCanvas::FillCircle(Vector2 c, float radius, const Paint& p) {
  FillSdf(Around(c, {radius, radius}), p, [&](Vector2 q) { return Len(q - c) - radius; });
}

void SpriteCanvas::FillEllipse(Vector2 c, Vector2 radii, const Paint& p) {
  // SdEllipse divides by both radii.
  if (radii.x <= 0 || radii.y <= 0) return;
  FillSdf(Around(c, radii), p, [&](Vector2 q) { return SdEllipse(q, c, radii); });
}

void SpriteCanvas::FillCapsule(Vector2 a, Vector2 b, float radius, const Paint& p) {
  // Pixels within radius of the segment are inside, which rounds the ends; equal end points give a
  // circle.
  FillSdf(BoundsOf({a, b}, radius), p, [&](Vector2 q) { return SdSegment(q, a, b) - radius; });
}

void SpriteCanvas::FillPolygon(const std::vector<Vector2>& points, const Paint& p) {
  if (points.size() < 3) return;
  FillSdf(BoundsOf(points, 0), p, [&](Vector2 q) { return SdPolygon(q, points); });
}

void SpriteCanvas::FillStar(Vector2 c, float outerRadius, float innerRadius, int points, const Paint& p,
                            float rotation) {
  if (points < 2) return;
  std::vector<Vector2> v;
  // Tips and notches alternate at equal angles: 5 points make 10 corners, 36 degrees apart. The
  // default rotation of 90 puts the first tip straight up.
  for (int i = 0; i < points * 2; ++i) {
    float ang = (rotation + 180.0f * i / points) * Mathf::Deg2Rad;
    float r = (i % 2 == 0) ? outerRadius : innerRadius;
    v.push_back({c.x + r * std::cos(ang), c.y + r * std::sin(ang)});
  }
  FillPolygon(v, p);
}

void SpriteCanvas::StrokeRoundedRect(Rect r, float radius, float width, const Paint& p) {
  float hw = width * 0.5f;
  // Taking the absolute distance makes a band around the edge. With width 4, a point 1 pixel to
  // either side gives 1 - 2 = -1 (drawn) and one 3 away gives 1 (not drawn). The box grows because
  // half the band lies outside the shape.
  FillSdf(Grow(r, hw), p, [&](Vector2 q) { return std::fabs(SdBox(q, r, radius)) - hw; });
}

void SpriteCanvas::StrokeCircle(Vector2 c, float radius, float width, const Paint& p) {
  float hw = width * 0.5f;
  FillSdf(Around(c, {radius + hw, radius + hw}), p, [&](Vector2 q) { return std::fabs(Len(q - c) - radius) - hw; });
}

void SpriteCanvas::StrokeEllipse(Vector2 c, Vector2 radii, float width, const Paint& p) {
  if (radii.x <= 0 || radii.y <= 0) return;
  float hw = width * 0.5f;
  FillSdf(Around(c, {radii.x + hw, radii.y + hw}), p,
          [&](Vector2 q) { return std::fabs(SdEllipse(q, c, radii)) - hw; });
}

void SpriteCanvas::StrokePolyline(const std::vector<Vector2>& points, float width, const Paint& p, bool closed) {
  if (points.empty()) return;
  float hw = width * 0.5f;
  size_t n = points.size();
  FillSdf(BoundsOf(points, hw), p, [&](Vector2 q) {
    // Starting from the first point lets a single point draw as a round dot.
    float d = Len(q - points[0]);
    for (size_t i = 0; i + 1 < n; ++i) d = std::min(d, SdSegment(q, points[i], points[i + 1]));
    // With two points the closing segment would only retrace the first one.
    if (closed && n > 2) d = std::min(d, SdSegment(q, points[n - 1], points[0]));
    return d - hw;
  });
}

void SpriteCanvas::Glow(Vector2 c, float radius, Color color, float falloff) {
  if (radius <= 0) return;
  Affine inv;
  int x0, y0, x1, y1;
  if (!Prepare(Around(c, {radius, radius}), inv, x0, y0, x1, y1)) return;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vector2 q = inv.Apply({x + 0.5f, y + 0.5f});
      // t is 1 at the centre and 0 at the radius. With falloff 2, light halfway out has 0.5 * 0.5
      // = 0.25 of its alpha. Blend mode and opacity still apply.
      float t = 1.0f - Len(q - c) / radius;
      if (t <= 0) continue;
      Color k = color;
      k.a *= std::pow(t, falloff);
      Blend(x, y, k, 1.0f);
    }
}

void SpriteCanvas::Highlight(Vector2 c, Vector2 radii, float alpha, float rotation) {
  // The rotation and feather set below are undone by Restore; the caller's blend mode and opacity
  // stay in force for the highlight.
  Save();
  RotateAround(c, rotation);
  // Gloss has no hard rim.
  SetFeather(std::max(state_.feather, std::min(radii.x, radii.y) * 0.35f));
  Color top{1, 1, 1, alpha}, bottom{1, 1, 1, 0};
  // The gradient lies in the rotated coordinates, so its bright end turns with the ellipse.
  FillEllipse(c, radii, Paint::Linear({c.x, c.y + radii.y}, {c.x, c.y - radii.y}, top, bottom));
  Restore();
}

// ---- pixels ----

Color SpriteCanvas::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color::clear();
  const float* d = &px_[(size_t(y) * w_ + x) * 4];
  if (d[3] <= 1e-6f) return Color::clear();
  // The buffer is premultiplied, so dividing by alpha recovers the straight colour.
  return {std::min(1.0f, d[0] / d[3]), std::min(1.0f, d[1] / d[3]), std::min(1.0f, d[2] / d[3]), d[3]};
}

void SpriteCanvas::SetPixel(int x, int y, Color c) {
  // Writes straight into the buffer: coordinates are canvas pixels, and transform, blend mode and
  // opacity do not apply.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float* d = &px_[(size_t(y) * w_ + x) * 4];
  float a = Mathf::Clamp01(c.a);
  d[0] = c.r * a, d[1] = c.g * a, d[2] = c.b * a, d[3] = a;
}

std::vector<uint8_t> SpriteCanvas::ToRGBA8() const {
  std::vector<uint8_t> out(size_t(w_) * h_ * 4);
  // Rounds to the nearest byte, so 0.5 becomes 128.
  auto byte = [](float v) { return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  for (int row = 0; row < h_; ++row) {
    // The buffer keeps its bottom row first and the output its top row first.
    int y = h_ - 1 - row;
    for (int x = 0; x < w_; ++x) {
      Color c = GetPixel(x, y);
      uint8_t* o = &out[(size_t(row) * w_ + x) * 4];
      o[0] = byte(c.r), o[1] = byte(c.g), o[2] = byte(c.b), o[3] = byte(c.a);
    }
  }
  // Clear pixels take the colour of their drawn neighbours: a scaled sprite samples
  // between pixels, and black there would leave a dark rim around every shape.
  std::vector<uint8_t> src = out;
  for (int row = 0; row < h_; ++row)
    for (int x = 0; x < w_; ++x) {
      uint8_t* o = &out[(size_t(row) * w_ + x) * 4];
      // Only fully clear pixels are filled, and their alpha stays 0, so the picture itself looks
      // the same.
      if (o[3] != 0) continue;
      int sum[3] = {0, 0, 0}, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int xx = x + dx, yy = row + dy;
          if (xx < 0 || yy < 0 || xx >= w_ || yy >= h_) continue;
          const uint8_t* s = &src[(size_t(yy) * w_ + xx) * 4];
          if (s[3] == 0) continue;
          sum[0] += s[0], sum[1] += s[1], sum[2] += s[2], ++n;
        }
      // Averages the drawn neighbours: reds of 200 and 100 give 150. A pixel with none keeps its
      // colour, so the fill reaches one pixel out.
      if (n) o[0] = uint8_t(sum[0] / n), o[1] = uint8_t(sum[1] / n), o[2] = uint8_t(sum[2] / n);
    }
  return out;
}

}  // namespace engine
