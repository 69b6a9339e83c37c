/*
 * Places a sprite as a quad in the world and hands it to the DrawContext in pixels. WorldCorners
 * is the shared base: bounds and Draw both start from its four points, so the reported box matches
 * what is drawn. Draw leaves early when there is no sprite, no alpha or nothing on screen.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void SpriteRenderer::WorldCorners(Vector3 out[4]) const {
  Vector2 size = sprite_.size();
  Vector2 pivot = sprite_.pivot();
  // The pivot is a fraction of the size, so it lands on the local origin: a 0.64 wide sprite with
  // pivot 0.5 runs from -0.32 to 0.32.
  float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  float x1 = x0 + size.x, y1 = y0 + size.y;
  const Matrix4& m = transform()->localToWorld();
  out[0] = m.MultiplyPoint({x0, y0, 0});
  out[1] = m.MultiplyPoint({x0, y1, 0});
  out[2] = m.MultiplyPoint({x1, y1, 0});
  out[3] = m.MultiplyPoint({x1, y0, 0});
}

Rect SpriteRenderer::bounds() const {
  if (!sprite_) {
    Vector3 p = transform()->position();
    return {p.x, p.y, 0, 0};
  }
  Vector3 c[4];
  WorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // A rotated quad can have any corner outermost, so all four are compared.
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!sprite_) return;
  Color c{color_.r, color_.g, color_.b, color_.a};
  if (material_) {
    Color t = material_.color();
    c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
  }
  if (c.a <= 0) return;
  Vector3 w[4];
  WorldCorners(w);
  Vector2 px[4];
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (int i = 0; i < 4; ++i) {
    px[i] = ctx.WorldToPixel(w[i]);
    x0 = std::min(x0, px[i].x), x1 = std::max(x1, px[i].x);
    y0 = std::min(y0, px[i].y), y1 = std::max(y1, px[i].y);
  }
  if (x1 < 0 || y1 < 0 || x0 > ctx.width() || y0 > ctx.height()) return;  // off screen

  // Texture coordinates: the material's repeat and offset, mirrored by the flips.
  Vector2 scale = material_.mainTextureScale(), offset = material_.mainTextureOffset();
  Vector2 uv0 = offset, uv1 = offset + Vector2{scale.x, scale.y};
  // Flipping swaps texture coordinates and leaves the corners alone: a range of 0 to 2 becomes 2
  // to 0, and bounds stay the same.
  if (flipX_) std::swap(uv0.x, uv1.x);
  if (flipY_) std::swap(uv0.y, uv1.y);
  ctx.DrawQuad(px, c, &sprite_, uv0, uv1);
}

void SpriteRenderer::Reflect(Fields<SpriteRenderer>& f) {
  f("sprite", &SpriteRenderer::sprite_)("color", &SpriteRenderer::color_)("flipX", &SpriteRenderer::flipX_)(
      "flipY", &SpriteRenderer::flipY_)("sortingOrder", &SpriteRenderer::sortingOrder_)("material",
                                                                                        &SpriteRenderer::material_);
}

}  // namespace engine
