/*
 * Turns a list of points into one triangle mesh in screen pixels and hands it to the draw context.
 * Draw first projects the points and drops repeats, then measures the length along them, places a
 * left and a right vertex at each point, and joins those pairs into quads. Caps come last because
 * they reuse the corner vertices and normals of the two ends. Working in pixels keeps the joins
 * and thresholds independent of the camera's zoom.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// A quarter turn counterclockwise: a line running right, (1, 0), gets the normal (0, 1), so
// normals point to the left of travel.
Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }
float Dot2(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

void LineRenderer::setPositionCount(int n) {
  n = std::max(0, n);
  Vector3 fill = positions_.empty() ? Vector3{} : positions_.back();
  positions_.resize(size_t(n), fill);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions_[size_t(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[size_t(index)] : Vector3{};
}

void LineRenderer::Draw(DrawContext& ctx) {
  if (positions_.size() < 2) return;
  // Points in pixels, without repeats (a repeat has no direction to join along).
  std::vector<Vector2> p;
  p.reserve(positions_.size() + 1);
  for (const Vector3& v : positions_) {
    Vector2 px = ctx.WorldToPixel(useWorldSpace_ ? v : transform()->TransformPoint(v));
    // Compared after projection, so points that differ only in depth collapse into one as well.
    if (p.empty() || (px - p.back()).magnitude() > 1e-3f) p.push_back(px);
  }
  bool closed = loop_ && p.size() >= 3;
  if (closed) {
    // A last point already on the first would make the closing segment zero long. Points A, B, A
    // shrink to two here and are drawn as an open line.
    if ((p.front() - p.back()).magnitude() <= 1e-3f) p.pop_back();
    if (p.size() < 3) closed = false;
  }
  if (p.size() < 2) return;
  // The repeated point gets its own vertices at t = 1, so the closing segment ends in the end
  // colour and width instead of blending back to the start's.
  if (closed) p.push_back(p.front());
  size_t n = p.size();

  // Blending follows distance, not point index: points at 0, 10 and 40 pixels get t = 0, 0.25 and
  // 1.
  std::vector<float> along(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + (p[i] - p[i - 1]).magnitude();
  float total = along.back() > 0 ? along.back() : 1.0f;
  float ppu = ctx.pixelsPerUnit();

  std::vector<DrawVertex> v;
  std::vector<int> idx;
  v.reserve(n * 2 + 2 * (numCapVertices_ + 2));
  std::vector<Vector2> normals(n);
  std::vector<float> halves(n);
  for (size_t i = 0; i < n; ++i) {
    float t = along[i] / total;
    float half = Mathf::LerpUnclamped(startWidth_, endWidth_, t) * ppu * 0.5f;
    Color c = Color::LerpUnclamped(startColor_, endColor_, t);
    bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
    Vector2 prev = i > 0 ? p[i - 1] : p[n - 2];  // closed: the first point equals the last
    Vector2 next = i + 1 < n ? p[i + 1] : p[1];
    Vector2 nIn = hasPrev ? Perp((p[i] - prev).normalized()) : Vector2{};
    Vector2 nOut = hasNext ? Perp((next - p[i]).normalized()) : Vector2{};
    Vector2 m;
    float len = half;
    if (hasPrev && hasNext) {
      // When the line doubles back the two normals cancel and leave no direction, so the incoming
      // one is used. At a right-angle turn the dot product is 0.707, which puts the corners 1.41
      // half-widths out and keeps both segments at full width.
      Vector2 sum = nIn + nOut;
      m = sum.magnitude() > 1e-4f ? sum.normalized() : nIn;
      // Mitre, cut short at sharp turns so spikes stay within four half-widths.
      len = half / std::max(Dot2(m, nIn), 0.25f);
    } else {
      m = hasPrev ? nIn : nOut;
    }
    normals[i] = m;
    halves[i] = half;
    v.push_back({p[i] + m * len, c, {0, 0}});
    v.push_back({p[i] - m * len, c, {0, 1}});
  }
  // Point i owns vertices 2i (left) and 2i + 1 (right); the caps count on this numbering too.
  for (size_t i = 0; i + 1 < n; ++i) {
    int a = int(2 * i), b = a + 1, c = a + 2, d = a + 3;
    idx.insert(idx.end(), {a, b, c, b, d, c});
  }
  // Round ends: half a circle behind each end, fanned from the end's own corner vertices
  // so the cap shares the line's edge exactly (no seam).
  if (numCapVertices_ > 0 && !closed) {
    // The arc runs from the left corner at angle 0 to the right corner at PI, and only the points
    // between are added. Three cap vertices sit at 45, 90 and 135 degrees and make three
    // triangles.
    auto cap = [&](size_t i, float sign) {
      int left = int(2 * i), right = left + 1;
      Color c = v[size_t(left)].color;
      Vector2 nrm = normals[i];
      Vector2 back = Perp(nrm) * -sign;  // points away from the line
      int steps = numCapVertices_ + 1;
      int prev = left;
      for (int k = 1; k < steps; ++k) {
        float a = Mathf::PI * k / steps;
        v.push_back({p[i] + (nrm * std::cos(a) + back * std::sin(a)) * halves[i], c, {0, 0}});
        int cur = int(v.size()) - 1;
        if (k > 1) idx.insert(idx.end(), {left, prev, cur});
        prev = cur;
      }
      idx.insert(idx.end(), {left, prev, right});
    };
    cap(0, -1);
    cap(n - 1, 1);
  }
  ctx.DrawTriangles(v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void LineRenderer::Reflect(Fields<LineRenderer>& f) {
  f("positions", &LineRenderer::positions_)("startWidth", &LineRenderer::startWidth_)(
      "endWidth", &LineRenderer::endWidth_)("startColor", &LineRenderer::startColor_)(
      "endColor", &LineRenderer::endColor_)("useWorldSpace", &LineRenderer::useWorldSpace_)(
      "loop", &LineRenderer::loop_)("numCapVertices", &LineRenderer::numCapVertices_)("sortingOrder",
                                                                                      &LineRenderer::sortingOrder_);
}

}  // namespace engine
