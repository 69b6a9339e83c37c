// Page furniture: panels, glossy buttons, icons, level-map nodes, bars, markers and hints.
#include <cmath>

#include "assets/ArtKit.h"

namespace art {

using engine::BlendMode;

namespace {

constexpr float kPi = 3.14159265f;

// Distance to the bare line, without thickness: callers subtract half the stroke width. Writing i
// + 1 < size keeps an empty list from wrapping the unsigned index; with fewer than two points the
// result is 1e9, far outside.
float Polyline(Vector2 p, const std::vector<Vector2>& pts) {
  float d = 1e9f;
  for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, SdSegment(p, pts[i], pts[i + 1]));
  return d;
}

// Includes both ends, so it returns steps + 1 points. toDeg may pass 360, which lets an arc run
// through the positive x axis. steps must not be 0.
std::vector<Vector2> ArcPts(Vector2 c, float r, float fromDeg, float toDeg, int steps = 20) {
  std::vector<Vector2> pts;
  for (int i = 0; i <= steps; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180.0f;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

// ---- panels and buttons ----

void PanelArt(SpriteCanvas& c) {
  Rect r{8, 12, c.width() - 16.0f, c.height() - 20.0f};
  c.Save();
  c.SetFeather(10);
  c.FillRoundedRect({r.x, r.y - 8, r.width, r.height}, 44, Color{0.05f, 0.05f, 0.2f, 0.35f});
  c.Restore();
  c.FillRoundedRect(r, 44, Hex(0x2e2478));
  // Insets and radii shrink together, 44 - 4 = 40 and then 40 - 14 = 26, so the nested corners
  // stay concentric. The curves end at most 56 pixels from an edge, within the 72 pixel border
  // given at registration, so slicing does not stretch them.
  Rect frame = Grow(r, -4);
  c.FillRoundedRect(frame, 40, Paint::Linear({0, frame.y + frame.height}, {0, frame.y}, Hex(0x8a7cff), Hex(0x4a3cc0)));
  Rect in = Grow(frame, -14);
  c.FillRoundedRect(Grow(in, 2), 28, Hex(0x3a2e9a));
  c.FillRoundedRect(in, 26, Paint::Linear({0, in.y + in.height}, {0, in.y}, Hex(0xfffaf0), Hex(0xffecd0)));
  // The frame's top edge catches the light.
  c.FillRoundedRect({frame.x + 20, frame.y + frame.height - 9, frame.width - 40, 5}, 2.5f, Color{1, 1, 1, 0.45f});
}

void Button(SpriteCanvas& c, Color top, Color bottom, Color lip) {
  Rect r{8, 10, c.width() - 16.0f, c.height() - 18.0f};
  c.Save();
  c.SetFeather(8);
  c.FillRoundedRect({r.x, r.y - 6, r.width, r.height}, 40, Color{0.05f, 0.05f, 0.2f, 0.35f});
  c.Restore();
  // The corners end 46 pixels from the sides, 8 + 38, which keeps them inside the 56 pixel border;
  // a larger radius here needs a larger border too.
  GlossySlab(c, r, 38, top, bottom, lip, Darker(lip, 0.45f), 3.5f, 12);
}

// ---- icons: white glyphs with a soft shadow, each one shape given by its distance ----

void Icon(SpriteCanvas& c, const Sdf& glyph) {
  Rect b = Full(c);
  c.Save();
  c.SetFeather(3);
  // Sampling 5 pixels higher moves the shadow 5 pixels down. The feather is undone before the
  // glyph itself, so its edge stays sharp.
  c.FillSdf(b, Color{0.06f, 0.08f, 0.22f, 0.4f}, [&](Vector2 p) { return glyph(p + Vector2{0, 5}); });
  c.Restore();
  // The gradient is tied to canvas heights 110 and 20, not to the glyph's size, so icons placed
  // side by side share the same shading.
  c.FillSdf(b, Paint::Linear({0, 110}, {0, 20}, Color::white(), Hex(0xe4ecff)), glyph);
}

Sdf Pause() {
  return [](Vector2 p) { return std::min(SdBox(p, {36, 30, 20, 70}, 6), SdBox(p, {72, 30, 20, 70}, 6)); };
}

// The arc sweeps 270 degrees in steps of 15, from 110 to 380, which leaves a gap from 20 to 110 at
// the upper right. The arrowhead is placed relative to the arc's first point, so it follows a
// change of radius or start angle.
Sdf Retry() {
  auto arc = ArcPts({64, 64}, 30, 110, 380, 18);
  Vector2 end = arc.front();
  std::vector<Vector2> head{{end.x - 22, end.y + 12}, {end.x + 12, end.y + 16}, {end.x - 2, end.y - 18}};
  // Points are captured by value because the returned closure outlives these locals. Subtracting 8
  // turns the line into a stroke 16 wide.
  return [arc, head](Vector2 p) { return std::min(Polyline(p, arc) - 8, SdPolygon(p, head) - 3); };
}

Sdf Menu() {
  return [](Vector2 p) {
    float d = 1e9f;
    for (float y : {38.0f, 64.0f, 90.0f}) d = std::min(d, SdSegment(p, {32, y}, {96, y}) - 8);
    return d;
  };
}

Sdf Home() {
  std::vector<Vector2> roof{{64, 104}, {108, 64}, {20, 64}};
  return [roof](Vector2 p) {
    float house = std::min(SdPolygon(p, roof) - 4, SdBox(p, {32, 24, 64, 48}, 5));
    // The door starts at y = 20, below the house's bottom edge at 24, so the cut opens at the
    // floor and leaves no sill.
    float door = SdBox(p, {54, 20, 20, 30}, 4);
    return std::max(house, -door);
  };
}

Sdf Next() {
  return [](Vector2 p) {
    float shaft = SdSegment(p, {28, 64}, {92, 64}) - 9;
    float head = std::min(SdSegment(p, {68, 90}, {96, 64}), SdSegment(p, {68, 38}, {96, 64})) - 9;
    return std::min(shaft, head);
  };
}

Sdf Play() {
  std::vector<Vector2> tri{{44, 30}, {96, 64}, {44, 98}};
  return [tri](Vector2 p) { return SdPolygon(p, tri) - 7; };
}

Sdf Video() {
  std::vector<Vector2> lens{{86, 64}, {110, 84}, {110, 44}};
  std::vector<Vector2> play{{40, 50}, {62, 64}, {40, 78}};
  return [lens, play](Vector2 p) {
    float cam = std::min(SdBox(p, {16, 36, 72, 56}, 10), SdPolygon(p, lens) - 3);
    return std::max(cam, -(SdPolygon(p, play) - 2));
  };
}

float Speaker(Vector2 p) {
  // Static so the points are built once, since a distance function runs for many pixels. SoundOn
  // and SoundOff share this cone.
  static const std::vector<Vector2> cone{{22, 50}, {40, 50}, {62, 30}, {62, 98}, {40, 78}, {22, 78}};
  return SdPolygon(p, cone) - 3;
}

Sdf SoundOn() {
  return [](Vector2 p) {
    float waves = 1e9f;
    // fabs of a circle's distance gives a ring; less 5 it is 10 thick, and the max keeps the part
    // right of x = 74. On the middle line the two waves cover x = 77 to 87 and 93 to 103.
    for (float r : {20.0f, 36.0f})
      waves = std::min(waves, std::max(std::fabs(SdCircle(p, {62, 64}, r)) - 5, 74 - p.x + r * 0.0f));
    // Cuts the waves to 34 pixels above and below the middle, matching the cone's points at 30 and
    // 98.
    return std::min(Speaker(p), std::max(waves, std::fabs(p.y - 64) - 34));
  };
}

Sdf SoundOff() {
  return [](Vector2 p) {
    float x = std::min(SdSegment(p, {76, 48}, {104, 80}), SdSegment(p, {76, 80}, {104, 48})) - 7;
    return std::min(Speaker(p), x);
  };
}

Sdf Music() {
  return [](Vector2 p) {
    float heads = std::min(SdEllipse(p, {42, 36}, {16, 12}), SdEllipse(p, {88, 44}, {16, 12}));
    float stems = std::min(SdBox(p, {50, 36, 9, 62}), SdBox(p, {96, 44, 9, 62}));
    float beam = SdSegment(p, {54, 96}, {100, 104}) - 8;
    return std::min({heads, stems, beam});
  };
}

Sdf Vibration() {
  return [](Vector2 p) {
    float phone = std::max(SdBox(p, {42, 22, 44, 84}, 9), -SdBox(p, {50, 34, 28, 60}, 3));
    float wig = 1e9f;
    // side mirrors the zigzag: the lines start at x = 28 and 100 and swing 8 pixels away from the
    // phone.
    for (float side : {-1.0f, 1.0f}) {
      float x = 64 + side * 36;
      std::vector<Vector2> z{{x, 40}, {x + side * 8, 52}, {x, 64}, {x + side * 8, 76}, {x, 88}};
      wig = std::min(wig, Polyline(p, z) - 4.5f);
    }
    return std::min(phone, wig);
  };
}

Sdf FishGlyph() {
  std::vector<Vector2> tail{{46, 64}, {14, 90}, {20, 64}, {14, 38}};
  return [tail](Vector2 p) {
    // SMin rounds the joint between body and tail with a fillet of about 6 pixels, where min would
    // leave a sharp crease.
    float body = SMin(SdEllipse(p, {72, 64}, {38, 28}), SdPolygon(p, tail) - 3, 6);
    return std::max(body, -SdCircle(p, {90, 70}, 6));
  };
}

Sdf Close() {
  return [](Vector2 p) { return std::min(SdSegment(p, {36, 36}, {92, 92}), SdSegment(p, {36, 92}, {92, 36})) - 11; };
}

Sdf Skip() {
  std::vector<Vector2> a{{22, 36}, {58, 64}, {22, 92}}, b{{58, 36}, {94, 64}, {58, 92}};
  return [a, b](Vector2 p) {
    return std::min({SdPolygon(p, a) - 4, SdPolygon(p, b) - 4, SdBox(p, {96, 34, 12, 60}, 4)});
  };
}

Sdf Settings() {
  return [](Vector2 p) {
    Vector2 q = p - Vector2{64, 64};
    float gear = SdCircle(q, {0, 0}, 32);
    for (int k = 0; k < 8; ++k) {
      float a = k * kPi / 4, ca = std::cos(a), sa = std::sin(a);
      // Instead of turning the tooth, the point is turned back by the tooth's angle and tested
      // against one box on the x axis. For k = 2, q = (0, 40) becomes t = (40, 0), within the
      // box's 24 to 43. The tooth starts inside the disc of radius 32, so no gap opens.
      Vector2 t{q.x * ca + q.y * sa, -q.x * sa + q.y * ca};
      gear = std::min(gear, SdBox(t, {24, -9, 19, 18}, 4));
    }
    return std::max(gear, -SdCircle(p, {64, 64}, 13));
  };
}

Sdf Gift() {
  return [](Vector2 p) {
    float box = std::min(SdBox(p, {28, 22, 72, 50}, 5), SdBox(p, {22, 72, 84, 20}, 5));
    float gaps = std::min(SdBox(p, {57, 16, 4, 84}), SdBox(p, {67, 16, 4, 84}));
    float bow =
        std::min(std::fabs(SdEllipse(p, {50, 102}, {14, 9})) - 4, std::fabs(SdEllipse(p, {78, 102}, {14, 9})) - 4);
    // The two slits leave a ribbon 6 pixels wide between x = 61 and 67. The bow is added after the
    // cut; the slits reach y = 100 and would otherwise slice its loops.
    return std::min(std::max(box, -gaps), bow);
  };
}

Sdf Share() {
  return [](Vector2 p) {
    Vector2 a{88, 96}, b{36, 64}, c2{88, 32};
    float dots = std::min({SdCircle(p, a, 15), SdCircle(p, b, 15), SdCircle(p, c2, 15)});
    float links = std::min(SdSegment(p, a, b), SdSegment(p, b, c2)) - 5;
    return std::min(dots, links);
  };
}

// The leaderboard button's cup: bowl, handles, stem and foot.
Sdf Trophy() {
  return [](Vector2 p) {
    // The box removes what lies above y = 100, giving the bowl a flat rim. The stem runs from 30
    // to 54 and overlaps both the bowl, which ends at 46, and the foot, which tops out at 32.
    float bowl = std::max(SdEllipse(p, {64, 80}, {34, 34}), -SdBox(p, {20, 100, 88, 20}));
    float handles = std::min(std::fabs(SdCircle(p, {30, 88}, 14)) - 5, std::fabs(SdCircle(p, {98, 88}, 14)) - 5);
    float stem = SdBox(p, {57, 30, 14, 24}, 2);
    float foot = SdBox(p, {36, 16, 56, 16}, 5);
    return std::min({bowl, handles, stem, foot});
  };
}

// The achievements button's medal on its ribbon.
Sdf Medal() {
  std::vector<Vector2> left{{30, 112}, {50, 112}, {70, 66}, {56, 60}};
  std::vector<Vector2> right{{98, 112}, {78, 112}, {58, 66}, {72, 60}};
  return [left, right](Vector2 p) {
    float ribbon = std::min(SdPolygon(p, left), SdPolygon(p, right)) - 1;
    float disc = SdCircle(p, {64, 44}, 30);
    float ring = std::fabs(SdCircle(p, {64, 44}, 19)) - 3;
    // The groove is cut from the disc alone and the ribbon added afterwards, so the ribbon stays
    // whole where they cross.
    return std::min(ribbon, std::max(disc, -ring));
  };
}

// ---- level map, bars and markers ----

void LevelNode(SpriteCanvas& c, Color light, Color mid, Color dark) {
  Vector2 m = c.center() + Vector2{0, 3};
  Shadow(c, m + Vector2{0, -8}, {54, 54}, 0.35f);
  c.FillCircle(m, 58, Hex(0x1c2248));
  c.FillCircle(m, 55, Paint::Linear(m + Vector2{0, 55}, m - Vector2{0, 55}, Color::white(), Hex(0xc8d4ec)));
  GlossyBall(c, m, 45, light, mid, dark, 2.5f, Darker(dark, 0.4f), 0.7f);
}

void Progress(SpriteCanvas& c, bool fill) {
  Rect r = Grow(Full(c), -2);
  // Half the height makes the ends semicircles. At 256 x 56 the bar is 52 high, so a cap ends at 2
  // + 26 = 28, exactly the registered side border. The insets below lower the radius by the same
  // amount to keep the rim even.
  float rad = r.height * 0.5f;
  if (!fill) {
    c.FillRoundedRect(r, rad, Hex(0x1a1f44));
    Rect in = Grow(r, -4);
    c.FillRoundedRect(in, rad - 4, Paint::Linear({0, in.y + in.height}, {0, in.y}, Hex(0x232a5a), Hex(0x3a4482)));
    return;
  }
  c.FillRoundedRect(r, rad, Hex(0x1f6a14));
  Rect in = Grow(r, -3.5f);
  c.FillRoundedRect(
      in, rad - 3.5f,
      Paint::Linear({0, in.y + in.height}, {0, in.y}, Hex(0xc4ff7a), Hex(0x38b020)).Stop(0.5f, Hex(0x6ee040)));
  c.FillRoundedRect({in.x + 10, in.y + in.height * 0.58f, in.width - 20, in.height * 0.22f}, in.height * 0.11f,
                    Color{1, 1, 1, 0.55f});
}

void Dot(SpriteCanvas& c, Color light, Color dark) {
  Vector2 m = c.center();
  c.FillCircle(m, 14, Darker(dark, 0.45f));
  c.FillCircle(m, 12, Paint::Radial(m + Vector2{-4, 4}, 16, light, dark));
  c.FillCircle(m + Vector2{-4, 4}, 3.5f, Color{1, 1, 1, 0.8f});
}

void Tick(SpriteCanvas& c) {
  std::vector<Vector2> pts{{22, 50}, {40, 30}, {76, 74}};
  // The next stroke is 20 wide, so 4 pixels of this one remain on either side as the outline.
  c.StrokePolyline(pts, 28, Hex(0x1f5a14));
  c.StrokePolyline(pts, 20, Paint::Linear({0, 80}, {0, 24}, Hex(0xb8ff70), Hex(0x3aaa22)));
  c.StrokePolyline({{27, 53}, {40, 38}, {72, 76}}, 5, Color{1, 1, 1, 0.55f});
}

void Ribbon(SpriteCanvas& c) {
  float w = float(c.width());
  Color outline = Hex(0x6a0a18);
  Color tail = Hex(0xc21e34), fold = Hex(0x7e0c1e);
  for (int side : {-1, 1}) {
    // Measures x from the left edge or, for the second tail, from the right, so one set of points
    // draws both ends: X(6) is 6 or 506 at width 512. Mirroring also reverses the winding of the
    // polygons.
    auto X = [&](float x) { return side < 0 ? x : w - x; };
    std::vector<Vector2> t{{X(6), 22}, {X(92), 22}, {X(92), 94}, {X(6), 94}, {X(30), 58}};
    FillOutlined(
        c, BoundsOf(t, 8), [t](Vector2 p) { return SdPolygon(p, t) - 2; },
        Paint::Linear({0, 94}, {0, 22}, Hex(0xe83a4a), tail), 4, outline);
    // The fold is a dark triangle rising from the tail's lower edge at y = 22; the band painted
    // later covers its upper part, so the tail seems to tuck behind.
    std::vector<Vector2> f{{X(60), 42}, {X(92), 42}, {X(92), 22}};
    c.FillPolygon(f, fold);
  }
  Rect band{56, 40, w - 112, 92};
  c.FillRoundedRect(Grow(band, 4), 10, outline);
  c.FillRoundedRect(
      band, 8,
      Paint::Linear({0, band.y + band.height}, {0, band.y}, Hex(0xff7080), Hex(0xd8243a)).Stop(0.5f, Hex(0xf03a4c)));
  c.FillRoundedRect({band.x + 8, band.y + band.height - 16, band.width - 16, 8}, 4, Color{1, 1, 1, 0.4f});
  c.FillRect({band.x, band.y + 10, band.width, 3}, WithAlpha(Hex(0x9a1024), 0.5f));
}

void Glow(SpriteCanvas& c) { c.Glow(c.center(), c.width() * 0.5f, Color{1, 1, 0.92f, 1}, 2); }

void Rays(SpriteCanvas& c) {
  Vector2 m = c.center();
  float R = c.width() * 0.5f;
  c.Save();
  c.SetFeather(4);
  for (int i = 0; i < 12; ++i) {
    // h is half a ray's width in radians: 0.11 is about 6.3 degrees, so rays about 12.6 degrees
    // wide sit 30 degrees apart. The paint fades to alpha 0 at R, which hides their straight outer
    // edge.
    float a = i * kPi / 6, h = 0.11f;
    std::vector<Vector2> ray{m, m + Vector2{std::cos(a - h), std::sin(a - h)} * R,
                             m + Vector2{std::cos(a + h), std::sin(a + h)} * R};
    c.FillPolygon(ray, Paint::Radial(m, R, Color{1, 1, 0.85f, 0.75f}, Color{1, 1, 0.85f, 0}));
  }
  c.Restore();
  c.Glow(m, R * 0.6f, Color{1, 1, 0.9f, 0.6f}, 1.5f);
}

// A hand pointing up; the sprite's pivot is the fingertip.
void Hand(SpriteCanvas& c) {
  Color outline = Hex(0x5a2e1a);
  Paint skin = Paint::Linear({30, 140}, {100, 20}, Hex(0xffe4cc), Hex(0xf0a878)).Stop(0.5f, Hex(0xffcca4));
  Sdf finger = [](Vector2 p) { return SdSegment(p, {52, 70}, {52, 137}) - 13; };
  Sdf palm = [](Vector2 p) { return SdBox(p, {30, 26, 70, 64}, 24); };
  Sdf thumb = [](Vector2 p) { return SdSegment(p, {40, 50}, {22, 74}) - 11; };
  Sdf knuckles = [](Vector2 p) {
    float d = 1e9f;
    // Capsules of radius 10.5 set 18 apart overlap into one block; the creases drawn later at 69
    // and 51 fall midway between them and separate the fingers.
    for (float y : {78.0f, 60.0f, 42.0f}) d = std::min(d, SdSegment(p, {70, y}, {96, y - 2}) - 10.5f);
    return d;
  };
  // The parts are joined before filling so that the outline runs round the whole hand; outlined
  // one by one they would show lines where they meet.
  Sdf hand = [=](Vector2 p) { return std::min({finger(p), palm(p), thumb(p), knuckles(p)}); };
  FillOutlined(c, Full(c), hand, skin, 4, outline);
  // Creases between the folded fingers and the fingertip's nail.
  for (float y : {69.0f, 51.0f}) c.StrokeLine({74, y}, {96, y - 2}, 2.5f, WithAlpha(outline, 0.6f));
  c.StrokeLine({62, 84}, {62, 96}, 2.5f, WithAlpha(outline, 0.5f));
  c.FillRoundedRect({45, 122, 14, 14}, 6, Color{1, 1, 1, 0.5f});
  c.Highlight({44, 110}, {6, 18}, 0.5f, 0);
  // Sleeve cuff.
  c.FillRoundedRect({24, 2, 82, 30}, 10, outline);
  c.FillRoundedRect({27.5f, 5.5f, 75, 23}, 8, Paint::Linear({0, 28}, {0, 5}, Hex(0x8ad4ff), Hex(0x2a84e8)));
}

void Toast(SpriteCanvas& c) {
  Rect r = Grow(Full(c), -3);
  float rad = r.height * 0.5f;
  c.FillRoundedRect(r, rad, Color{0.07f, 0.08f, 0.2f, 0.88f});
  c.StrokeRoundedRect(Grow(r, -2), rad - 2, 2.5f, Color{1, 1, 1, 0.25f});
}

}  // namespace

void RegisterUiArt() {
  const char* g = "ui";
  AddSprite(g, "panel", {.width = 192, .height = 192, .pixelsPerUnit = 100, .border = {72, 72, 72, 72}}, PanelArt);
  struct ButtonColour {
    const char* name;
    uint32_t top, bottom, lip;
  };
  const ButtonColour buttons[] = {{"button_green", 0x9cf25a, 0x3cb82a, 0x23861a},
                                  {"button_blue", 0x6ad2ff, 0x2a86ec, 0x1a58b8},
                                  {"button_orange", 0xffd050, 0xff8c1a, 0xcc5a08},
                                  {"button_red", 0xff8a7a, 0xec3c3c, 0xae1c2a},
                                  {"button_grey", 0xe4e9f0, 0xa2acba, 0x6c7686}};
  for (auto& b : buttons) {
    // The colours are unpacked here and captured by value, so the generators keep their own copies
    // and do not depend on the local table.
    Color top = Hex(b.top), bottom = Hex(b.bottom), lip = Hex(b.lip);
    AddSprite(g, b.name, {.width = 192, .height = 128, .pixelsPerUnit = 100, .border = {56, 56, 56, 56}},
              [=](SpriteCanvas& c) { Button(c, top, bottom, lip); });
  }
  struct IconDef {
    const char* name;
    Sdf (*glyph)();
  };
  const IconDef icons[] = {
      {"icon_pause", Pause},        {"icon_retry", Retry},   {"icon_menu", Menu},           {"icon_home", Home},
      {"icon_next", Next},          {"icon_play", Play},     {"icon_video", Video},         {"icon_sound_on", SoundOn},
      {"icon_sound_off", SoundOff}, {"icon_music", Music},   {"icon_vibration", Vibration}, {"icon_fish", FishGlyph},
      {"icon_close", Close},        {"icon_skip", Skip},     {"icon_settings", Settings},   {"icon_gift", Gift},
      {"icon_share", Share},        {"icon_trophy", Trophy}, {"icon_medal", Medal}};
  for (auto& i : icons) {
    // The factory runs once at registration, building points such as Retry's arc a single time;
    // drawing then evaluates the captured distance.
    Sdf glyph = i.glyph();
    AddSprite(g, i.name, {.width = 128, .height = 128, .pixelsPerUnit = 100},
              [glyph](SpriteCanvas& c) { Icon(c, glyph); });
  }
  AddSprite(g, "level_node", {.width = 128, .height = 128, .pixelsPerUnit = 100},
            [](SpriteCanvas& c) { LevelNode(c, Hex(0xa8e4ff), Hex(0x3a9cff), Hex(0x1a4cc0)); });
  AddSprite(g, "level_node_current", {.width = 128, .height = 128, .pixelsPerUnit = 100},
            [](SpriteCanvas& c) { LevelNode(c, Hex(0xfff0a0), Hex(0xffb020), Hex(0xd06008)); });
  AddSprite(g, "level_node_locked", {.width = 128, .height = 128, .pixelsPerUnit = 100}, [](SpriteCanvas& c) {
    LevelNode(c, Hex(0xe0e6ee), Hex(0x9aa4b4), Hex(0x5a6474));
    // A small padlock in the middle.
    Vector2 m = c.center() + Vector2{0, 3};
    // The shackle's ends sit at m.y + 4 and the body's top at m.y + 6, so the body drawn next
    // covers them.
    c.StrokePolyline(ArcPts(m + Vector2{0, 4}, 12, 0, 180, 12), 7, Hex(0x3a4454));
    c.FillRoundedRect({m.x - 18, m.y - 22, 36, 28}, 6, Hex(0x3a4454));
    c.FillCircle(m + Vector2{0, -8}, 4, Hex(0xc8d0dc));
  });
  // Sliced sprites keep a few stretchable rows and columns between their borders: a border
  // pair that meets in the middle leaves nothing for the centre to draw.
  AddSprite(g, "progress_bg", {.width = 256, .height = 56, .pixelsPerUnit = 100, .border = {28, 24, 28, 24}},
            [](SpriteCanvas& c) { Progress(c, false); });
  AddSprite(g, "progress_fill", {.width = 256, .height = 56, .pixelsPerUnit = 100, .border = {28, 24, 28, 24}},
            [](SpriteCanvas& c) { Progress(c, true); });
  AddSprite(g, "dot", {.width = 32, .height = 32, .pixelsPerUnit = 100},
            [](SpriteCanvas& c) { Dot(c, Color::white(), Hex(0xb8c2d8)); });
  AddSprite(g, "dot_green", {.width = 32, .height = 32, .pixelsPerUnit = 100},
            [](SpriteCanvas& c) { Dot(c, Hex(0xd0ff9a), Hex(0x3cb82a)); });
  AddSprite(g, "tick", {.width = 96, .height = 96, .pixelsPerUnit = 100}, Tick);
  // The tails with their outline end 98 pixels in, inside the 120 pixel side borders, so widening
  // the ribbon stretches only the band between.
  AddSprite(g, "ribbon", {.width = 512, .height = 144, .pixelsPerUnit = 100, .border = {120, 0, 120, 0}}, Ribbon);
  AddSprite(g, "glow", {.width = 256, .height = 256, .pixelsPerUnit = 100}, Glow);
  AddSprite(g, "rays", {.width = 256, .height = 256, .pixelsPerUnit = 100}, Rays);
  // The pivot repeats the fingertip from Hand: the finger's segment ends at (52, 137) and its
  // radius of 13 puts the tip at y = 150. Move the finger and this must change too.
  AddSprite(g, "hand", {.width = 128, .height = 160, .pixelsPerUnit = 100, .pivot = {52.0f / 128, 150.0f / 160}}, Hand);
  AddSprite(g, "toast", {.width = 512, .height = 128, .pixelsPerUnit = 100, .border = {60, 56, 60, 56}}, Toast);
}

}  // namespace art
