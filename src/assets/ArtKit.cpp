/*
 * Supplies the colour, distance-field and shading helpers that art generators draw with, and keeps
 * the list of registered sprites. The shape helpers all end in the canvas's FillSdf, combining
 * signed distances that are negative inside a shape. AddSprite hands a generator to the sprite
 * library and records its name and group in Catalogue(), the one piece of shared state here.
 * RegisterAllArt fills both by calling each group in turn.
 */
#include "assets/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace art {

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
// Alpha is left alone: k = 0.3 keeps 70% of each colour channel.
Color Darker(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
Color Lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

float SMin(float a, float b, float k) {
  // Guards the division below; a width of zero means a plain minimum.
  if (k <= 0) return std::min(a, b);
  float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  // Once a and b differ by k or more this equals the smaller one. At a == b it dips by k / 4, so k
  // = 6 bulges the joint by 1.5 units.
  return b + (a - b) * h - k * h * (1 - h);
}

float SMax(float a, float b, float k) { return -SMin(-a, -b, k); }

void Fill(SpriteCanvas& c, Rect bounds, const Sdf& sdf, const Paint& p) { c.FillSdf(bounds, p, sdf); }

void FillOutlined(SpriteCanvas& c, Rect bounds, const Sdf& sdf, const Paint& p, float width, Color outline) {
  // Room for the outline plus one unit for its soft edge.
  Rect b = Grow(bounds, width + 1);
  // This paints the whole enlarged silhouette, not a ring, so a translucent p would show the
  // outline colour through it.
  if (width > 0) c.FillSdf(b, outline, [&](Vector2 q) { return sdf(q) - width; });
  c.FillSdf(b, p, sdf);
}

void FillInside(SpriteCanvas& c, Rect bounds, const Sdf& clip, const Sdf& sdf, const Paint& p) {
  c.FillSdf(bounds, p, [&](Vector2 q) { return std::max(clip(q), sdf(q)); });
}

Rect Full(const SpriteCanvas& c) { return {0, 0, float(c.width()), float(c.height())}; }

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
  // Keeps the feathered ring from spreading onto empty canvas.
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
  // Raising the bottom of the face leaves a strip of lip colour lipHeight tall beneath it.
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

void RegisterAllArt() {
  RegisterLiquidArt();
  RegisterMechanismArt();
  RegisterFurnitureArt();
  RegisterCreatureArt();
  RegisterRewardArt();
  RegisterUiArt();
}

}  // namespace art
