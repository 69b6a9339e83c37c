/*
 * Pure geometry on points and rectangles, with no state kept between calls. SpriteCanvas takes its
 * distance functions and bounding boxes from here, then turns the distances into edge coverage.
 */
#include "engine/render/ShapeDistance.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Len(Vector2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
}  // namespace

float SdCircle(Vector2 p, Vector2 c, float r) { return Len(p - c) - r; }

float SdEllipse(Vector2 p, Vector2 c, Vector2 r) {
  Vector2 q = p - c;
  // k0 is the point's distance from the centre measured in radii, and k1 turns the result back
  // into pixels. With radii 10, 10 and a point 15 away: 1.5 * 0.5 / 0.15 = 5.
  float k0 = Len({q.x / r.x, q.y / r.y});
  float k1 = Len({q.x / (r.x * r.x), q.y / (r.y * r.y)});
  // At the centre k1 is 0 and cannot divide; the nearest edge is one shorter radius away.
  if (k1 < 1e-9f) return -std::min(r.x, r.y);
  return k0 * (k0 - 1.0f) / k1;
}

float SdSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 pa = p - a, ba = b - a;
  float bb = Dot(ba, ba);
  // A segment of no length counts as the point a.
  float h = bb > 1e-12f ? std::clamp(Dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
  return Len(pa - ba * h);
}

float SdBox(Vector2 p, Rect r, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  Vector2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  // By symmetry one corner serves all four. For a 10 x 10 box with radius 2 and a point 3 right of
  // its side, q is (5, -3), giving 5 - 2 = 3.
  Vector2 q{std::fabs(p.x - c.x) - (r.width * 0.5f - radius), std::fabs(p.y - c.y) - (r.height * 0.5f - radius)};
  return Len({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SdPolygon(Vector2 p, const std::vector<Vector2>& v) {
  size_t n = v.size();
  if (n == 0) return 1e30f;
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    Vector2 e = v[j] - v[i];
    Vector2 w = p - v[i];
    float ee = Dot(e, e);
    Vector2 b = w - e * (ee > 1e-12f ? std::clamp(Dot(w, e) / ee, 0.0f, 1.0f) : 0.0f);
    d = std::min(d, Dot(b, b));
    // Each edge to the right of p at its height flips the sign. The half-open height test counts a
    // corner shared by two edges once.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

Rect Around(Vector2 c, Vector2 r) { return {c.x - r.x, c.y - r.y, 2 * r.x, 2 * r.y}; }
Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

Rect BoundsOf(const std::vector<Vector2>& pts, float pad) {
  if (pts.empty()) return {};
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

}  // namespace engine
