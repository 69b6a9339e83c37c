// Drops, gas and the little effects around them.
#include <cmath>

#include "assets/ArtKit.h"

namespace art {

using engine::BlendMode;
using engine::SpriteDef;

namespace {

// Drops are drawn half a unit wide on a 0.3 unit body with soft rims, so neighbours melt
// into one another and a heap reads as one glossy body of liquid, not a pile of marbles.
void WaterDrop(SpriteCanvas& c) {
  Vector2 m = c.center();
  float r = c.width() * 0.5f - 2;
  c.Save();
  c.SetFeather(r * 0.45f);
  // One flat colour: shading per drop would draw a dark ring round every one of them.
  c.FillCircle(m, r * 0.8f, pal::kWater);
  c.Restore();
  c.Highlight(m + Vector2{-r * 0.2f, r * 0.28f}, {r * 0.22f, r * 0.13f}, 0.6f, 30);
}

void LavaDrop(SpriteCanvas& c) {
  Vector2 m = c.center();
  float r = c.width() * 0.5f - 2;
  c.Glow(m, r + 2, WithAlpha(Hex(0xff5a1a), 0.45f), 1.4f);
  c.Save();
  c.SetFeather(r * 0.4f);
  c.FillCircle(m, r * 0.78f, Hex(0xff7a1a));
  c.Restore();
  c.Glow(m, r * 0.55f, Color{1, 0.85f, 0.3f, 0.7f}, 1.2f);
}

// A lumpy cloud of soft circles; `tone` picks its colours.
void Cloud(SpriteCanvas& c, Color light, Color mid, Color dark, float alpha) {
  float w = float(c.width());
  struct Lump {
    float x, y, r;
  };
  const Lump lumps[] = {
      {0.36f, 0.42f, 0.24f}, {0.62f, 0.4f, 0.25f}, {0.48f, 0.6f, 0.27f}, {0.3f, 0.6f, 0.17f}, {0.7f, 0.6f, 0.18f}};
  c.Save();
  c.SetOpacity(alpha);
  c.SetFeather(w * 0.05f);
  for (auto& l : lumps) c.FillCircle({l.x * w, l.y * w}, l.r * w, dark);
  for (auto& l : lumps)
    c.FillCircle({l.x * w, l.y * w + l.r * w * 0.12f}, l.r * w * 0.88f,
                 Paint::Radial({l.x * w - l.r * w * 0.3f, l.y * w + l.r * w * 0.5f}, l.r * w * 1.3f, light, mid));
  c.Restore();
}

void GasPuff(SpriteCanvas& c) {
  c.Glow(c.center(), c.width() * 0.5f, WithAlpha(pal::kGas, 0.35f), 1.2f);
  Cloud(c, Hex(0xdfffa8), pal::kGas, pal::kGasDeep, 0.85f);
  float w = float(c.width());
  // A few bright specks make the gas look like it fizzes.
  c.FillCircle({0.4f * w, 0.66f * w}, 0.035f * w, Color{1, 1, 0.85f, 0.8f});
  c.FillCircle({0.6f * w, 0.5f * w}, 0.025f * w, Color{1, 1, 0.85f, 0.7f});
}

void Smoke(SpriteCanvas& c) { Cloud(c, Hex(0xffffff), Hex(0xdfe3ea), Hex(0xa9b0bd), 0.8f); }

void Splash(SpriteCanvas& c) {
  float w = float(c.width());
  Vector2 base{w * 0.5f, w * 0.2f};
  // A crown of thrown-up droplets, each a teardrop pointing back at the centre.
  const float angles[] = {30, 55, 78, 102, 125, 150};
  const float lengths[] = {0.26f, 0.36f, 0.42f, 0.4f, 0.34f, 0.27f};
  for (int i = 0; i < 6; ++i) {
    float a = angles[i] * 3.14159265f / 180.0f;
    Vector2 dir{std::cos(a), std::sin(a)};
    Vector2 tip = base + dir * (lengths[i] * w);
    Vector2 tail = base + dir * (lengths[i] * w * 0.45f);
    float r = w * 0.055f;
    c.FillCapsule(tail, tip, r * 0.35f, WithAlpha(pal::kWater, 0.8f));
    c.FillCircle(tip, r + 1.5f, pal::kWaterDeep);
    c.FillCircle(tip, r, Paint::Radial(tip + Vector2{-r * 0.3f, r * 0.3f}, r * 1.3f, pal::kWaterLight, pal::kWater));
    c.FillCircle(tip + Vector2{-r * 0.3f, r * 0.35f}, r * 0.3f, Color{1, 1, 1, 0.85f});
  }
  c.FillEllipse(base, {w * 0.3f, w * 0.07f}, WithAlpha(pal::kWater, 0.55f));
  c.FillEllipse(base + Vector2{0, 2}, {w * 0.2f, w * 0.035f}, WithAlpha(pal::kWaterLight, 0.7f));
}

void Blast(SpriteCanvas& c) {
  Vector2 m = c.center();
  float w = float(c.width());
  c.Glow(m, w * 0.5f, WithAlpha(Hex(0xff7a1a), 0.7f), 1.3f);
  c.FillStar(m, w * 0.46f, w * 0.28f, 11, Hex(0xff5a1f), 80);
  c.FillStar(m, w * 0.38f, w * 0.24f, 11, Hex(0xffa41f), 96);
  c.FillStar(m, w * 0.28f, w * 0.17f, 9, Hex(0xffe04a), 70);
  c.Glow(m, w * 0.22f, Color{1, 1, 0.9f, 1}, 1.2f);
}

void Bubble(SpriteCanvas& c) {
  Vector2 m = c.center();
  float r = c.width() * 0.5f - 1.5f;
  c.FillCircle(m, r, Paint::Radial(m, r, Color{0.85f, 0.97f, 1, 0.08f}, Color{0.85f, 0.97f, 1, 0.45f}));
  c.StrokeCircle(m, r - 0.8f, 1.6f, Color{1, 1, 1, 0.85f});
  c.Highlight(m + Vector2{-r * 0.3f, r * 0.35f}, {r * 0.35f, r * 0.22f}, 0.9f, 35);
}

void LavaGlow(SpriteCanvas& c) {
  c.Glow(c.center(), c.width() * 0.5f, WithAlpha(Hex(0xff7a1a), 0.85f), 1.8f);
  c.Glow(c.center(), c.width() * 0.25f, WithAlpha(Hex(0xffd34a), 0.6f), 1.6f);
}

void Sparkle(SpriteCanvas& c) {
  Vector2 m = c.center();
  float w = float(c.width());
  c.Glow(m, w * 0.5f, Color{1, 0.95f, 0.7f, 0.6f}, 2.2f);
  c.FillStar(m, w * 0.48f, w * 0.08f, 4, Color{1, 1, 0.92f, 1}, 90);
  c.FillStar(m, w * 0.26f, w * 0.06f, 4, Color{1, 1, 1, 0.9f}, 45);
}

}  // namespace

void RegisterLiquidArt() {
  const char* g = "liquids";
  AddSprite(g, "water_drop", {.width = 64, .height = 64, .pixelsPerUnit = 128}, WaterDrop);
  AddSprite(g, "lava_drop", {.width = 64, .height = 64, .pixelsPerUnit = 128}, LavaDrop);
  AddSprite(g, "gas_puff", {.width = 128, .height = 128, .pixelsPerUnit = 128}, GasPuff);
  AddSprite(g, "splash", {.width = 128, .height = 128, .pixelsPerUnit = 128, .pivot = {0.5f, 0.2f}}, Splash);
  AddSprite(g, "smoke", {.width = 128, .height = 128, .pixelsPerUnit = 128}, Smoke);
  AddSprite(g, "blast", {.width = 192, .height = 192, .pixelsPerUnit = 100}, Blast);
  AddSprite(g, "bubble", {.width = 32, .height = 32, .pixelsPerUnit = 100}, Bubble);
  AddSprite(g, "lava_glow", {.width = 128, .height = 128, .pixelsPerUnit = 100}, LavaGlow);
  AddSprite(g, "sparkle", {.width = 64, .height = 64, .pixelsPerUnit = 100}, Sparkle);
}

}  // namespace art
