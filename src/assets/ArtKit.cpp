#include "assets/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace art {

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
Color Darker(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
Color Lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

namespace {
float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

float SdCircle(Vector2 p, Vector2 c, float r) { return Len(p - c) - r; }

float SdEllipse(Vector2 p, Vector2 c, Vector2 r) {
  Vector2 q = p - c;
  float k0 = Len({q.x / r.x, q.y / r.y});
  float k1 = Len({q.x / (r.x * r.x), q.y / (r.y * r.y)});
  if (k1 < 1e-9f) return -std::min(r.x, r.y);
  return k0 * (k0 - 1.0f) / k1;
}

float SdSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 pa = p - a, ba = b - a;
  float bb = Dot(ba, ba);
  float h = bb > 1e-12f ? std::clamp(Dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
  return Len(pa - ba * h);
}

float SdBox(Vector2 p, Rect r, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  Vector2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  Vector2 q{std::fabs(p.x - c.x) - (r.width * 0.5f - radius), std::fabs(p.y - c.y) - (r.height * 0.5f - radius)};
  return Len({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SdPolygon(Vector2 p, const std::vector<Vector2>& v) {
  size_t n = v.size();
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    Vector2 e = v[j] - v[i];
    Vector2 w = p - v[i];
    float ee = Dot(e, e);
    Vector2 b = w - e * (ee > 1e-12f ? std::clamp(Dot(w, e) / ee, 0.0f, 1.0f) : 0.0f);
    d = std::min(d, Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float SMin(float a, float b, float k) {
  if (k <= 0) return std::min(a, b);
  float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1 - h);
}

float SMax(float a, float b, float k) { return -SMin(-a, -b, k); }

void Fill(SpriteCanvas& c, Rect bounds, const Sdf& sdf, const Paint& p) { c.FillSdf(bounds, p, sdf); }

void FillOutlined(SpriteCanvas& c, Rect bounds, const Sdf& sdf, const Paint& p, float width, Color outline) {
  Rect b = Grow(bounds, width + 1);
  if (width > 0) c.FillSdf(b, outline, [&](Vector2 q) { return sdf(q) - width; });
  c.FillSdf(b, p, sdf);
}

void FillInside(SpriteCanvas& c, Rect bounds, const Sdf& clip, const Sdf& sdf, const Paint& p) {
  c.FillSdf(bounds, p, [&](Vector2 q) { return std::max(clip(q), sdf(q)); });
}

Rect Around(Vector2 c, Vector2 r) { return {c.x - r.x, c.y - r.y, 2 * r.x, 2 * r.y}; }
Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }
Rect Full(const SpriteCanvas& c) { return {0, 0, float(c.width()), float(c.height())}; }

Rect BoundsOf(const std::vector<Vector2>& pts, float pad) {
  if (pts.empty()) return {};
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void Shadow(SpriteCanvas& c, Vector2 centre, Vector2 radii, float alpha) {
  c.Save();
  c.SetFeather(std::min(radii.x, radii.y) * 0.9f);
  c.FillEllipse(centre, radii, Color{0.08f, 0.05f, 0.15f, alpha});
  c.Restore();
}

void GlossyBall(SpriteCanvas& c, Vector2 centre, float r, Color light, Color mid, Color dark, float outline,
                Color outlineColour, float gloss) {
  if (outline > 0) c.FillCircle(centre, r + outline, outlineColour);
  Vector2 hot = centre + Vector2{-r * 0.35f, r * 0.4f};
  c.FillCircle(centre, r, Paint::Radial(hot, r * 1.45f, light, dark).Stop(0.45f, mid));
  // Light bounced back from below keeps the dark side from looking flat.
  c.Save();
  c.SetBlend(engine::BlendMode::Atop);
  c.SetFeather(r * 0.25f);
  c.StrokeCircle(centre + Vector2{r * 0.05f, -r * 0.05f}, r * 0.92f, r * 0.12f,
                 Paint::Linear(centre + Vector2{0, r}, centre - Vector2{0, r}, WithAlpha(light, 0),
                               WithAlpha(Lighter(mid, 0.3f), 0.5f)));
  c.Restore();
  if (gloss > 0) c.Highlight(centre + Vector2{-r * 0.3f, r * 0.45f}, {r * 0.42f, r * 0.26f}, gloss, 25);
}

void GlossySlab(SpriteCanvas& c, Rect r, float radius, Color top, Color bottom, Color lip, Color outline,
                float outlineWidth, float lipHeight) {
  Rect outer = Grow(r, outlineWidth);
  c.FillRoundedRect(outer, radius + outlineWidth, outline);
  c.FillRoundedRect(r, radius, lip);
  Rect face{r.x, r.y + lipHeight, r.width, r.height - lipHeight};
  c.FillRoundedRect(face, radius, Paint::Linear({0, face.y + face.height}, {0, face.y}, top, bottom));
  // The glossy band across the upper half.
  float inset = std::max(3.0f, radius * 0.35f);
  Rect band{face.x + inset, face.y + face.height * 0.52f, face.width - 2 * inset, face.height * 0.42f - inset * 0.3f};
  c.FillRoundedRect(
      band, std::min(radius, band.height * 0.5f),
      Paint::Linear({0, band.y + band.height}, {0, band.y}, Color{1, 1, 1, 0.55f}, Color{1, 1, 1, 0.08f}));
}

std::vector<SpriteEntry>& Catalogue() {
  static std::vector<SpriteEntry> all;
  return all;
}

void AddSprite(const std::string& group, const std::string& name, engine::SpriteDef def, engine::SpriteGenerator draw) {
  engine::SpriteLibrary::Register(name, def, std::move(draw));
  auto& all = Catalogue();
  for (auto& e : all)
    if (e.name == name) return;
  all.push_back({name, group});
}

}  // namespace art
