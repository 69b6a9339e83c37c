// Pins, the switch lever, the floor button and path markers.
#include <cmath>

#include "assets/ArtKit.h"

namespace art {

using engine::BlendMode;

namespace {

constexpr float kPi = 3.14159265f;

// Returns steps + 1 points because both ends are included; angles grow counter-clockwise with y
// up. The arithmetic is in floats, so -40 to 10 in 8 steps gives points 6.25 degrees apart. steps
// must not be 0, since it is the divisor.
std::vector<Vector2> Arc(Vector2 c, float r, float fromDeg, float toDeg, int steps = 24) {
  std::vector<Vector2> pts;
  for (int i = 0; i <= steps; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180.0f;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

// A polished metal rod between two x positions, lit from above.
void Rod(SpriteCanvas& c, float x0, float x1, float cy, float half, Color light, Color mid, Color dark) {
  Color edge = Darker(dark, 0.35f);
  c.FillCapsule({x0, cy}, {x1, cy}, half + 2.5f, edge);
  // The gradient runs from the top edge to the bottom edge. For half = 20 and cy = 48 it starts at
  // y = 68, and the light stop at 0.22 falls near y = 59, above the middle.
  c.FillCapsule({x0, cy}, {x1, cy}, half,
                Paint::Linear({0, cy + half}, {0, cy - half}, mid, dark)
                    .Stop(0.22f, light)
                    .Stop(0.5f, mid)
                    .Stop(0.8f, Mix(mid, dark, 0.6f)));
  c.FillCapsule({x0 + half * 0.6f, cy + half * 0.45f}, {x1 - half * 0.6f, cy + half * 0.45f}, half * 0.16f,
                Color{1, 1, 1, 0.75f});
}

// The round pull ring: a golden torus with a hole.
void Ring(SpriteCanvas& c, Vector2 m, float outer, float thick) {
  // Strokes are centred on their radius, so it is pulled in by half the thickness to make the gold
  // end at outer. With outer 42 and thick 17 the gold covers radii 25 to 42, and the wider stroke
  // beneath shows 2.5 pixels on both sides.
  float r = outer - thick * 0.5f;
  c.StrokeCircle(m, r, thick + 5, Darker(pal::kGoldDark, 0.25f));
  c.StrokeCircle(m, r, thick,
                 Paint::Linear(m + Vector2{-outer * 0.5f, outer}, m + Vector2{outer * 0.4f, -outer}, pal::kGoldLight,
                               pal::kGoldDark)
                     .Stop(0.45f, pal::kGold));
  c.StrokePolyline(Arc(m, r + thick * 0.12f, 100, 200), thick * 0.26f, Color{1, 1, 1, 0.8f});
  c.StrokePolyline(Arc(m, r - thick * 0.1f, -40, 10, 8), thick * 0.14f, Color{1, 1, 0.85f, 0.5f});
}

// Pin laid out along x in a 448 x 96 box: ring at the left, rod to the right.
void PinShape(SpriteCanvas& c) {
  float cy = 48;
  // Rod, collar and ring overlap, so the order matters: the later two hide the rod's round left
  // end.
  Rod(c, 92, 428, cy, 20, pal::kSteelLight, pal::kSteel, pal::kSteelDark);
  // The collar joining ring and rod.
  c.FillRoundedRect({74, cy - 27, 30, 54}, 9, Darker(pal::kGoldDark, 0.25f));
  c.FillRoundedRect({76.5f, cy - 24.5f, 25, 49}, 7,
                    Paint::Linear({0, cy + 24}, {0, cy - 24}, pal::kGold, pal::kGoldDark).Stop(0.25f, pal::kGoldLight));
  Ring(c, {46, cy}, 42, 17);
}

void Pin(SpriteCanvas& c) { PinShape(c); }

void PinVertical(SpriteCanvas& c) {
  // The same pin turned so the ring is on top.
  c.Translate({0, 448});
  // The turn acts in the already shifted frame, so a point (x, y) of PinShape lands at (y, 448 -
  // x). The ring centre (46, 48) goes to (48, 402); without the shift the pin would fall below y =
  // 0.
  c.Rotate(-90);
  PinShape(c);
}

void PinHandle(SpriteCanvas& c) { Ring(c, c.center(), 44, 18); }

// A lever turning on the bolt at its left end.
void SwitchPin(SpriteCanvas& c) {
  float cy = 48;
  Rod(c, 60, 336, cy, 18, Hex(0xffb0a0), pal::kRed, Hex(0xb8202a));
  // Bands near the tip say "this one turns".
  for (float x : {270.0f, 300.0f}) {
    std::vector<Vector2> band{{x, cy - 22}, {x + 12, cy - 22}, {x + 22, cy + 22}, {x + 10, cy + 22}};
    // The slanted band reaches 22 pixels from the axis but the rod only 18, so it is clipped by
    // the same capsule that Rod filled. If the rod's ends or half width change, change them here
    // too, or the stripes spill onto the outline.
    FillInside(
        c, {x - 2, cy - 24, 28, 48},
        [&](Vector2 p) {
          return SdSegment(p, {60, cy}, {336, cy}) - 18;
        },
        [&](Vector2 p) { return SdPolygon(p, band); }, Color{1, 1, 1, 0.9f});
  }
  GlossyBall(c, {48, cy}, 38, pal::kGoldLight, pal::kGold, pal::kGoldDark, 3.5f, Darker(pal::kGoldDark, 0.35f), 0.6f);
  c.FillCircle({48, cy}, 15, Darker(pal::kSteelDark, 0.3f));
  c.FillCircle({48, cy}, 12.5f, Paint::Linear({40, cy + 12}, {56, cy - 12}, pal::kSteelLight, pal::kSteelDark));
  c.StrokeLine({40, cy - 8}, {56, cy + 8}, 4, Darker(pal::kSteelDark, 0.3f));
}

void ButtonPlate(SpriteCanvas& c, bool pressed) {
  Color base = pressed ? pal::kGreen : pal::kRed;
  Color light = pressed ? Hex(0xc8ff9a) : Hex(0xffa0a0);
  Color dark = pressed ? Hex(0x2f9a22) : Hex(0xb8202a);
  float domeH = pressed ? 8 : 26;
  // The dome, cut flat where it sits in the plate.
  c.Save();
  Vector2 dc{64, 22};
  // max intersects the ellipse with the half-plane above y = 21. The plate painted later reaches y
  // = 25 and hides that cut; the pressed dome, topping out at 30, still shows 5 pixels above it.
  auto dome = [&](Vector2 p) { return std::max(SdEllipse(p, dc, {38, domeH}), dc.y - 1 - p.y); };
  FillOutlined(c, Around(dc, {40, domeH + 2}), dome,
               Paint::Radial(dc + Vector2{-12, domeH * 0.7f}, 50, light, dark).Stop(0.4f, base), 3, Darker(dark, 0.4f));
  // The floor of 3 matters for the pressed dome, where 8 * 0.3 would give only 2.4.
  c.Highlight(dc + Vector2{-10, domeH * 0.55f}, {16, std::max(3.0f, domeH * 0.3f)}, 0.8f, 8);
  c.Restore();
  if (pressed) c.Glow(dc + Vector2{0, 4}, 40, WithAlpha(Hex(0xd0ff80), 0.5f), 2);
  // The steel plate.
  c.FillRoundedRect({3, 3, 122, 22}, 8, Darker(pal::kSteelDark, 0.35f));
  c.FillRoundedRect({5.5f, 5.5f, 117, 17}, 6,
                    Paint::Linear({0, 22}, {0, 5}, pal::kSteelLight, pal::kSteelDark).Stop(0.4f, pal::kSteel));
  for (float x : {16.0f, 112.0f}) c.FillCircle({x, 14}, 3, Darker(pal::kSteelDark, 0.2f));
}

void PathDot(SpriteCanvas& c) {
  c.FillCircle(c.center(), 12, Color{0.1f, 0.2f, 0.45f, 0.45f});
  c.FillCircle(c.center(), 9, Paint::Radial(c.center() + Vector2{-3, 3}, 10, Color::white(), Hex(0xcfe8ff)));
}

}  // namespace

void RegisterMechanismArt() {
  const char* g = "mechanisms";
  AddSprite(g, "pin", {.width = 448, .height = 96, .pixelsPerUnit = 100}, Pin);
  AddSprite(g, "pin_vertical", {.width = 96, .height = 448, .pixelsPerUnit = 100}, PinVertical);
  AddSprite(g, "pin_handle", {.width = 96, .height = 96, .pixelsPerUnit = 100}, PinHandle);
  // The pivot is the bolt centre (48, 48) used in SwitchPin; move one and the other must follow.
  AddSprite(g, "switch_pin", {.width = 352, .height = 96, .pixelsPerUnit = 100, .pivot = {48.0f / 352, 0.5f}},
            SwitchPin);
  AddSprite(g, "button_plate", {.width = 128, .height = 64, .pixelsPerUnit = 100, .pivot = {0.5f, 0}},
            [](SpriteCanvas& c) { ButtonPlate(c, false); });
  AddSprite(g, "button_plate_pressed", {.width = 128, .height = 64, .pixelsPerUnit = 100, .pivot = {0.5f, 0}},
            [](SpriteCanvas& c) { ButtonPlate(c, true); });
  AddSprite(g, "path_dot", {.width = 32, .height = 32, .pixelsPerUnit = 100}, PathDot);
}

}  // namespace art
