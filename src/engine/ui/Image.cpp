/*
 * Draws a UI picture by working in fractions of its rect, which RectMap turns into screen pixels.
 * DrawUi first finds the part the picture covers, then takes one of four paths: nine slices, one
 * whole quad, a cut quad for straight fills, or a triangle fan for radial ones. Fills cut the
 * texture by the same fractions as the shape, so the picture is uncovered rather than squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Maps fractions of the element's rect (s across, t up) to screen pixels.
struct RectMap {
  // The lower-left corner and the two edges leaving it. Positions are sums along these edges, so a
  // rotated or mirrored element needs no special case.
  Vector2 o, ex, ey;
  explicit RectMap(const Vector2 c[4]) : o(c[0]), ex(c[3] - c[0]), ey(c[1] - c[0]) {}
  Vector2 At(float s, float t) const { return o + ex * s + ey * t; }
  void Quad(float s0, float t0, float s1, float t1, Vector2 out[4]) const {
    out[0] = At(s0, t0), out[1] = At(s0, t1), out[2] = At(s1, t1), out[3] = At(s1, t0);
  }
};

// The point where a ray from the centre of the unit square at `degrees` leaves the square.
Vector2 OnSquare(float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  float c = std::cos(a), s = std::sin(a);
  // Stretches the direction until its larger part is 0.5. At 45 degrees both parts are about
  // 0.707, k is about 0.707, and the result is the corner (1, 1).
  float k = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * k, 0.5f + s * k};
}

}  // namespace

void Image::SetNativeSize() {
  if (RectTransform* rt = rectTransform(); rt && sprite_) {
    rt->sizeDelta = {float(sprite_.width()), float(sprite_.height())};
    // sizeDelta is written as a plain field, so the transform must be told of the change.
    rt->MarkDirty();
  }
}

void Image::DrawUi(DrawContext& ctx, float) {
  Vector2 c[4];
  if (!GetScreenCorners(c)) return;
  Color col = drawColor();
  if (col.a <= 0) return;
  const Sprite* sp = sprite_ ? &sprite_ : nullptr;
  RectMap map(c);
  Rect r = rectTransform()->rect();

  // The part of the rect the picture covers: all of it, or the centred fit.
  float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
  if (preserveAspect_ && sp && r.width > 0 && r.height > 0) {
    float spriteAspect = float(sp->width()) / float(sp->height());
    float rectAspect = r.width / r.height;
    if (spriteAspect > rectAspect) {
      // A 200 x 100 sprite in a square rect has aspects 2 and 1, so h is 0.5 and the picture spans
      // 0.25 to 0.75 of the height.
      float h = rectAspect / spriteAspect;
      t0 = (1 - h) * 0.5f, t1 = t0 + h;
    } else {
      float w = spriteAspect / rectAspect;
      s0 = (1 - w) * 0.5f, s1 = s0 + w;
    }
  }
  Vector2 q[4];

  // Slices span the whole rect and ignore the fit above. A sliced image without a sprite or border
  // falls through to the single quad.
  if (type_ == Type::Sliced && sp && !sp->border().empty() && r.width > 0 && r.height > 0) {
    // Borders keep their size in canvas units (100 per world unit of the sprite).
    SpriteBorder b = sp->border();
    float unit = 100.0f / sp->pixelsPerUnit();
    float bl = b.left * unit, br = b.right * unit, bb = b.bottom * unit, bt = b.top * unit;
    // Borders wider than the rect shrink together: 30 + 30 in a width of 40 become 20 + 20,
    // leaving no middle column.
    if (bl + br > r.width) {
      float k = r.width / (bl + br);
      bl *= k, br *= k;
    }
    if (bb + bt > r.height) {
      float k = r.height / (bb + bt);
      bb *= k, bt *= k;
    }
    float sx[4] = {0, bl / r.width, 1 - br / r.width, 1};
    float sy[4] = {0, bb / r.height, 1 - bt / r.height, 1};
    // Texture cuts use the unshrunk border pixels, so a shrunken border shows its whole artwork,
    // only smaller.
    float ux[4] = {0, b.left / sp->width(), 1 - b.right / sp->width(), 1};
    float uy[4] = {0, b.bottom / sp->height(), 1 - b.top / sp->height(), 1};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (sx[i + 1] - sx[i] <= 0 || sy[j + 1] - sy[j] <= 0) continue;
        map.Quad(sx[i], sy[j], sx[i + 1], sy[j + 1], q);
        ctx.DrawQuad(q, col, sp, {ux[i], uy[j]}, {ux[i + 1], uy[j + 1]});
      }
    return;
  }

  if (type_ != Type::Filled || fillAmount_ >= 1) {
    map.Quad(s0, t0, s1, t1, q);
    ctx.DrawQuad(q, col, sp);
    return;
  }
  // The Reflect entry binds the field directly, without the setter's clamp, so the tests on either
  // side of this line also cover amounts outside 0..1.
  float f = fillAmount_;
  if (f <= 0) return;
  auto lerp = [](float a, float b, float k) { return a + (b - a) * k; };

  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    bool horizontal = fillMethod_ == FillMethod::Horizontal;
    bool fromEnd = fillOrigin_ == 1;  // right or top
    // With f = 0.25 from the end, the strip runs from 0.75 to 1.
    float u0 = fromEnd ? 1 - f : 0, u1 = fromEnd ? 1 : f;
    if (horizontal) {
      map.Quad(lerp(s0, s1, u0), t0, lerp(s0, s1, u1), t1, q);
      ctx.DrawQuad(q, col, sp, {u0, 0}, {u1, 1});
    } else {
      map.Quad(s0, lerp(t0, t1, u0), s1, lerp(t0, t1, u1), q);
      ctx.DrawQuad(q, col, sp, {0, u0}, {1, u1});
    }
    return;
  }

  // Radial: a fan from the centre, swept from the origin side.
  static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(fillOrigin_, 0, 3)];
  float dir = fillClockwise_ ? -1.0f : 1.0f;
  float sweep = f * 360.0f;
  // Angles from the start, in sweep direction. Each corner of the square inside the sweep needs
  // its own point, or the fan would cut straight across it. Half a turn clockwise from the top
  // gives 0, 45, 135, 180: four rim points and three triangles.
  std::vector<float> offsets{0, sweep};
  for (int k = 0; k < 4; ++k) {
    float corner = 45.0f + 90.0f * k;
    // Adding 720 keeps the value positive, since fmod keeps the sign of its input and the lowest
    // difference is -405.
    float d = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
    // The margin drops corners that coincide with either end, which would add empty triangles.
    if (d > 1e-3f && d < sweep - 1e-3f) offsets.push_back(d);
  }
  // Corners were added after both ends; the triangles below join neighbours, so the points must be
  // in sweep order.
  std::sort(offsets.begin(), offsets.end());
  std::vector<DrawVertex> v;
  std::vector<int> idx;
  auto vertex = [&](Vector2 frac) { v.push_back({map.At(lerp(s0, s1, frac.x), lerp(t0, t1, frac.y)), col, frac}); };
  vertex({0.5f, 0.5f});
  for (float d : offsets) vertex(OnSquare(start + dir * d));
  for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  ctx.DrawTriangles(v.data(), int(v.size()), idx.data(), int(idx.size()), sp);
}

void Image::Reflect(Fields<Image>& f) {
  ReflectGraphic(f);
  f("sprite", &Image::sprite_)("type", &Image::type_)("fillMethod", &Image::fillMethod_)(
      "fillOrigin", &Image::fillOrigin_)("fillAmount", &Image::fillAmount_)("fillClockwise", &Image::fillClockwise_)(
      "preserveAspect", &Image::preserveAspect_);
}

}  // namespace engine
