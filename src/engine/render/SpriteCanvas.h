// A pixel canvas for procedural art, with antialiased shapes, gradients and soft light.
//
// Coordinates are pixels with the origin at the lower-left corner and y up, like the
// screen and the world; pixel (i, j) covers [i, i+1) x [j, j+1). Every shape is drawn
// from its signed distance, so edges are smooth at any size and rotation, and a larger
// feather turns any shape into a soft one (shadows, glows).
//
//   SpriteLibrary::Register("coin", {.width = 64, .height = 64}, [](SpriteCanvas& c) {
//     c.FillCircle(c.center(), 30, Paint::Radial(c.center() + Vector2{-8, 8}, 34,
//                                                Color::FromBytes(255, 236, 140), Color::FromBytes(214, 150, 20)));
//     c.StrokeCircle(c.center(), 29, 3, Color::FromBytes(170, 110, 10));
//     c.Highlight({26, 40}, {12, 7});
//   });
//
// Paints, blend mode, feather and the transform are canvas state; Save() and Restore()
// keep and bring back all of it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine {

// What fills a shape: one colour, or a gradient through colour stops.
class Paint {
 public:
  Paint() = default;
  Paint(Color c) : a_(c) {}  // NOLINT: a colour is a solid paint
  static Paint Solid(Color c) { return Paint(c); }
  // From `from` (colour a) to `to` (colour b) along the line between them.
  static Paint Linear(Vector2 from, Vector2 to, Color a, Color b);
  // From the centre (colour inner) out to `radius` (colour outer).
  static Paint Radial(Vector2 centre, float radius, Color inner, Color outer);
  // An extra stop at t in 0..1 of a gradient.
  Paint& Stop(float t, Color c);

  // The colour at point p, in the coordinates the shape is drawn in.
  Color At(Vector2 p) const;

 private:
  enum class Kind { Solid, Linear, Radial };
  Kind kind_ = Kind::Solid;
  Color a_ = Color::white();
  Vector2 p0_, p1_;
  float radius_ = 1;
  std::vector<std::pair<float, Color>> stops_;  // sorted by t; empty for solid paints
};

enum class BlendMode {
  Normal,  // paints over what is there
  Add,     // adds light (glows on dark art)
  Atop,    // paints only where something is already drawn (shading inside a body)
  Erase,   // cuts away (key holes, notches)
};

class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height);

  int width() const { return w_; }
  int height() const { return h_; }
  Vector2 center() const { return {w_ * 0.5f, h_ * 0.5f}; }
  Vector2 size() const { return {float(w_), float(h_)}; }

  // ---- state ----
  void Save();
  void Restore();
  void Translate(Vector2 d);
  // Degrees, counter-clockwise, about the current origin.
  void Rotate(float degrees);
  // Rotates about a point.
  void RotateAround(Vector2 pivot, float degrees);
  void Scale(float sx, float sy);
  void SetBlend(BlendMode m) { state_.blend = m; }
  // Width in pixels over which edges fade: 1 gives crisp antialiased edges, more gives soft ones.
  void SetFeather(float pixels) { state_.feather = pixels < 0.25f ? 0.25f : pixels; }
  // Multiplies the alpha of everything drawn.
  void SetOpacity(float a) { state_.opacity = Mathf::Clamp01(a); }

  // ---- filled shapes ----
  void Clear(Color c = Color::clear());
  void FillRect(Rect r, const Paint& p);
  void FillRoundedRect(Rect r, float radius, const Paint& p);
  void FillCircle(Vector2 c, float radius, const Paint& p);
  void FillEllipse(Vector2 c, Vector2 radii, const Paint& p);
  // A thick segment with round ends.
  void FillCapsule(Vector2 a, Vector2 b, float radius, const Paint& p);
  // Any simple or self-crossing polygon (even-odd rule).
  void FillPolygon(const std::vector<Vector2>& points, const Paint& p);
  // A regular star with `points` tips.
  void FillStar(Vector2 c, float outerRadius, float innerRadius, int points, const Paint& p, float rotation = 90);

  // ---- outlines, centred on the shape's edge ----
  void StrokeRect(Rect r, float width, const Paint& p) { StrokeRoundedRect(r, 0, width, p); }
  void StrokeRoundedRect(Rect r, float radius, float width, const Paint& p);
  void StrokeCircle(Vector2 c, float radius, float width, const Paint& p);
  void StrokeEllipse(Vector2 c, Vector2 radii, float width, const Paint& p);
  void StrokeLine(Vector2 a, Vector2 b, float width, const Paint& p) { FillCapsule(a, b, width * 0.5f, p); }
  // Round joins and ends.
  void StrokePolyline(const std::vector<Vector2>& points, float width, const Paint& p, bool closed = false);

  // ---- light ----
  // Soft light fading from `color` at the centre to nothing at `radius`; larger falloff
  // keeps the light tighter to the centre.
  void Glow(Vector2 c, float radius, Color color, float falloff = 2);
  // A glossy highlight: a white ellipse fading from `alpha` at its top to nothing at its bottom.
  void Highlight(Vector2 c, Vector2 radii, float alpha = 0.7f, float rotation = 0);

  // ---- pixels ----
  Color GetPixel(int x, int y) const;  // straight alpha; clear outside
  void SetPixel(int x, int y, Color c);
  // Top row first, 4 bytes per pixel, straight alpha: what Sprite::FromPixels takes.
  std::vector<uint8_t> ToRGBA8() const;

  // Draws any shape given by a signed distance (negative inside) in the current
  // coordinates, over the bounding box `bounds` (same coordinates). For shapes of your own.
  template <class Sdf>
  void FillSdf(Rect bounds, const Paint& p, Sdf&& sdf) {
    Affine inv;
    int x0, y0, x1, y1;
    if (!Prepare(bounds, inv, x0, y0, x1, y1)) return;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Vector2 q = inv.Apply({x + 0.5f, y + 0.5f});
        float d = sdf(q) * scale_;
        float cov = Coverage(d);
        if (cov > 0) Blend(x, y, p.At(q), cov);
      }
  }

 private:
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Then(const Affine& o) const;  // this, then o... in local-first order
    Affine Inverse() const;
  };
  struct State {
    Affine m;
    BlendMode blend = BlendMode::Normal;
    float feather = 1;
    float opacity = 1;
  };
  bool Prepare(Rect bounds, Affine& inv, int& x0, int& y0, int& x1, int& y1);
  float Coverage(float d) const;
  void Blend(int x, int y, Color c, float coverage);
  void PreMultiply(const Affine& local);

  int w_, h_;
  std::vector<float> px_;  // premultiplied RGBA, bottom row first
  State state_;
  std::vector<State> stack_;
  float scale_ = 1;  // pixels per unit of the current coordinates, for distances
};

}  // namespace engine
