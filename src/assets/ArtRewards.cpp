// Coins, keys, stars, locks and chests.
#include <cmath>

#include "assets/ArtKit.h"

namespace art {

using engine::BlendMode;

namespace {

constexpr float kPi = 3.14159265f;

// Builds 2n vertices that alternate between the outer and inner radius, 180 / n degrees apart.
// With the defaults that is ten points 36 degrees apart, and rot = 90 puts the first tip straight
// up.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int n = 5, float rot = 90) {
  std::vector<Vector2> v;
  for (int i = 0; i < n * 2; ++i) {
    float a = (rot + 180.0f * i / n) * kPi / 180;
    float r = i % 2 ? inner : outer;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

void Coin(SpriteCanvas& c) {
  // The face sits 2 pixels high to make room for the edge disc, drawn 4 lower. At 96 pixels the
  // rim radius is 44.74, so the stack spans about y = 1.3 to 94.7 and just fits.
  Vector2 m = c.center() + Vector2{0, 2};
  float r = c.width() * 0.44f;
  Color rim = Darker(pal::kGoldDark, 0.35f);
  // The coin's edge shows below its face.
  c.FillCircle(m + Vector2{0, -4}, r + 2.5f, rim);
  c.FillCircle(m + Vector2{0, -4}, r, pal::kGoldDark);
  c.FillCircle(m, r + 2.5f, rim);
  c.FillCircle(
      m, r,
      Paint::Linear(m + Vector2{-r, r}, m + Vector2{r, -r}, pal::kGoldLight, pal::kGoldDark).Stop(0.45f, pal::kGold));
  // The gradient runs the opposite way to the face's, light at the lower right, which makes the
  // inner disc look sunken.
  c.FillCircle(
      m, r * 0.76f,
      Paint::Linear(m + Vector2{r, -r}, m + Vector2{-r, r}, Hex(0xffe070), pal::kGoldDark).Stop(0.5f, pal::kGold));
  auto star = StarPoints(m, r * 0.5f, r * 0.22f);
  // Shifting the sample point by (-1.5, 1.5) moves the star the opposite way, right and down, so
  // it peeks out as a shadow under the star drawn next. Subtracting 2 from the distance grows the
  // shape by 2 pixels and rounds its tips.
  c.FillSdf(Full(c), Darker(pal::kGoldDark, 0.1f), [&](Vector2 p) {
    return SdPolygon(p + Vector2{-1.5f, 1.5f}, star) - 2;
  });
  c.FillSdf(Full(c), Paint::Linear(m + Vector2{0, r * 0.5f}, m - Vector2{0, r * 0.5f}, pal::kGoldLight, pal::kGold),
            [&](Vector2 p) { return SdPolygon(p, star) - 2; });
  c.Highlight(m + Vector2{-r * 0.35f, r * 0.45f}, {r * 0.35f, r * 0.16f}, 0.8f, 35);
}

// A golden key lying from the upper left to the lower right.
void KeyShape(SpriteCanvas& c, const Paint& fill, Color outline, bool shine) {
  Vector2 m = c.center();
  // The key is laid out along x and the canvas turned by -45 degrees, which takes the bow on the
  // left to the upper left. Restore at the end undoes the turn for later drawing.
  c.Save();
  c.RotateAround(m, -45);
  float cy = m.y;
  float x0 = m.x - 30;
  Sdf key = [=](Vector2 p) {
    float bow = SdCircle(p, {x0, cy}, 17);
    float hole = SdCircle(p, {x0, cy}, 7);
    float shaft = SdBox(p, {x0 + 10, cy - 5, 58, 10}, 3);
    // The teeth reach up to cy - 4 while the shaft's underside is at cy - 5, so they overlap by a
    // pixel and join without a gap.
    float t1 = SdBox(p, {x0 + 50, cy - 18, 8, 14}, 2);
    float t2 = SdBox(p, {x0 + 36, cy - 15, 7, 11}, 2);
    // The parts are joined first, then the hole is cut out of the result. The shaft starts 10
    // pixels from the bow's centre, clear of the 7 pixel hole.
    return std::max(std::min({bow, shaft, t1, t2}), -hole);
  };
  Rect b = Around(m, {70, 40});
  // Lowering the distance by 3 swells the silhouette and also narrows the hole from radius 7 to 4,
  // so the outline shows inside the bow as well as round the outside.
  c.FillSdf(b, outline, [&](Vector2 p) { return key(p) - 3; });
  c.FillSdf(b, fill, key);
  if (shine) {
    c.StrokeLine({x0 + 16, cy + 2}, {x0 + 62, cy + 2}, 2.5f, Color{1, 1, 1, 0.65f});
    c.Highlight({x0 - 4, cy + 9}, {8, 4}, 0.8f, 20);
  }
  c.Restore();
}

void Key(SpriteCanvas& c) {
  Vector2 m = c.center();
  KeyShape(
      c,
      Paint::Linear(m + Vector2{-30, 30}, m + Vector2{30, -30}, pal::kGoldLight, pal::kGoldDark).Stop(0.4f, pal::kGold),
      Darker(pal::kGoldDark, 0.35f), true);
}

void KeySlot(SpriteCanvas& c) {
  Vector2 m = c.center();
  c.FillCircle(m, 44, Color{0.1f, 0.12f, 0.28f, 0.55f});
  c.FillCircle(m + Vector2{0, -2}, 41, Color{0.25f, 0.28f, 0.5f, 0.55f});
  // The outline has alpha 0, so its pass adds nothing visible and only the dark key shows. Going
  // through KeyShape keeps the slot's silhouette equal to that of Key.
  KeyShape(c, Color{0.08f, 0.1f, 0.24f, 0.55f}, Color{0.08f, 0.1f, 0.24f, 0.0f}, false);
}

void StarShape(SpriteCanvas& c, bool full) {
  Vector2 m = c.center() + Vector2{0, -3};
  // At 128 pixels R is 58.88. The tips start at 50.88, and the rounding of 7 and outline of 5 push
  // them to 62.88, so from the centre at y = 61 the top tip ends near 124. Larger values soon clip
  // the star.
  float R = c.width() * 0.46f;
  auto pts = StarPoints(m, R - 8, R * 0.46f);
  Sdf star = [pts](Vector2 p) { return SdPolygon(p, pts) - 7; };
  if (full) {
    Color rim = Hex(0xc85a08);
    FillOutlined(c, Full(c), star, Paint::Linear(m + Vector2{0, R}, m - Vector2{0, R}, Hex(0xffe45a), Hex(0xff9a12)), 5,
                 rim);
    // A bevel: the inner star a touch lighter.
    auto inner = StarPoints(m + Vector2{0, 2}, (R - 8) * 0.6f, R * 0.28f);
    c.FillSdf(Full(c), Paint::Linear(m + Vector2{0, R * 0.6f}, m - Vector2{0, R * 0.6f}, Hex(0xfff6b0), Hex(0xffc82a)),
              [&](Vector2 p) { return SdPolygon(p, inner) - 4; });
    c.Highlight(m + Vector2{-R * 0.18f, R * 0.42f}, {R * 0.14f, R * 0.08f}, 0.7f, 30);
  } else {
    // Darker at the top and lighter below, the reverse of the full star, and its inner star is
    // shifted down instead of up, so the shape reads as a hollow.
    FillOutlined(c, Full(c), star, Paint::Linear(m + Vector2{0, R}, m - Vector2{0, R}, Hex(0x3a4068), Hex(0x5a6290)), 5,
                 Hex(0x262a48));
    auto inner = StarPoints(m + Vector2{0, -2}, (R - 8) * 0.6f, R * 0.28f);
    c.FillSdf(Full(c), Color{0.12f, 0.14f, 0.3f, 0.45f}, [&](Vector2 p) { return SdPolygon(p, inner) - 4; });
  }
}

void Lock(SpriteCanvas& c) {
  float w = float(c.width());
  Vector2 top{w * 0.5f, 64};
  // Shackle.
  std::vector<Vector2> arc;
  for (int i = 0; i <= 20; ++i) {
    float a = kPi * i / 20;
    arc.push_back({top.x + 24 * std::cos(a), top.y + 4 + 26 * std::sin(a)});
  }
  // The arc runs from right to left, so the right leg goes in front and the left leg at the end;
  // swapped, the line would cut across the shackle. Both legs stop at y = 54, below the body's top
  // at 68, and the body drawn later hides their ends.
  arc.insert(arc.begin(), {top.x + 24, top.y - 10});
  arc.push_back({top.x - 24, top.y - 10});
  c.StrokePolyline(arc, 16, Darker(pal::kSteelDark, 0.4f));
  c.StrokePolyline(
      arc, 10,
      Paint::Linear({top.x - 30, 0}, {top.x + 30, 0}, pal::kSteelLight, pal::kSteelDark).Stop(0.4f, pal::kSteel));
  Rect body{10, 6, w - 20, 62};
  c.FillRoundedRect(Grow(body, 3), 16, Darker(pal::kGoldDark, 0.35f));
  c.FillRoundedRect(
      body, 14,
      Paint::Linear({0, body.y + body.height}, {0, body.y}, pal::kGoldLight, pal::kGoldDark).Stop(0.45f, pal::kGold));
  c.FillRoundedRect({body.x + 8, body.y + body.height - 14, body.width - 16, 7}, 3.5f, Color{1, 1, 1, 0.5f});
  Vector2 kh{w * 0.5f, 40};
  c.FillCircle(kh, 9, Hex(0x4a2a08));
  c.FillPolygon({{kh.x - 5, kh.y}, {kh.x + 5, kh.y}, {kh.x + 7, kh.y - 20}, {kh.x - 7, kh.y - 20}}, Hex(0x4a2a08));
}

// A wooden chest with gold bands; open, it glows with coins.
void Chest(SpriteCanvas& c, bool open) {
  float w = float(c.width());
  Color outline = Hex(0x3e1c0a);
  Color bandL = pal::kGoldLight, band = pal::kGold, bandD = pal::kGoldDark;
  Shadow(c, {w * 0.5f, 12}, {w * 0.42f, 10}, 0.35f);
  Rect box{22, 16, w - 44, 100};
  auto woodPaint = [&](Rect r) {
    return Paint::Linear({0, r.y + r.height}, {0, r.y}, pal::kWoodLight, Darker(pal::kWood, 0.25f))
        .Stop(0.4f, pal::kWood);
  };
  if (open) {
    // The lid thrown back, its inside dark.
    Rect lid{30, 118, w - 60, 84};
    c.FillRoundedRect(Grow(lid, 4), 22, outline);
    c.FillRoundedRect(lid, 20, Paint::Linear({0, lid.y + lid.height}, {0, lid.y}, Hex(0x8a4a20), Hex(0x4a220c)));
    c.FillRoundedRect({lid.x + 10, lid.y + 10, lid.width - 20, lid.height - 20}, 14, Hex(0x3a1a08));
    for (float x : {lid.x + 26, lid.x + lid.width - 40}) c.FillRect({x, lid.y, 14, lid.height}, WithAlpha(band, 0.9f));
    c.Glow({w * 0.5f, 124}, 98, Color{1, 0.9f, 0.4f, 0.85f}, 1.3f);
    // A heap of coins.
    const float coins[][3] = {{-60, 0, 16}, {-30, 14, 17}, {2, 22, 18}, {34, 12, 17},
                              {62, 0, 15},  {-14, 2, 16},  {18, -2, 16}};
    // Each row holds an offset from (middle, 118) and a half width; the height is three quarters
    // of that, giving coins seen at a slant. Later rows cover earlier ones.
    for (auto& k : coins) {
      Vector2 p{w * 0.5f + k[0], 118 + k[1]};
      c.FillEllipse(p, {k[2] + 2, k[2] * 0.75f + 2}, Darker(bandD, 0.3f));
      c.FillEllipse(p, {k[2], k[2] * 0.75f},
                    Paint::Linear(p + Vector2{-k[2], k[2]}, p + Vector2{k[2], -k[2]}, bandL, bandD).Stop(0.45f, band));
      c.FillEllipse(p + Vector2{-k[2] * 0.3f, k[2] * 0.25f}, {k[2] * 0.3f, k[2] * 0.15f}, Color{1, 1, 1, 0.7f});
    }
    c.FillStar({w * 0.5f - 40, 170}, 12, 3, 4, Color::white(), 90);
    c.FillStar({w * 0.5f + 50, 160}, 9, 2.5f, 4, Color::white(), 90);
    c.FillStar({w * 0.5f + 8, 188}, 7, 2, 4, Color{1, 1, 0.8f, 1}, 90);
  }
  // Painted after the open lid and coins so the front hides the lower parts of both: this outline
  // reaches y = 120, while the lowest coin is centred at 116.
  c.FillRoundedRect(Grow(box, 4), 16, outline);
  c.FillRoundedRect(box, 13, woodPaint(box));
  // Plank seams.
  for (float y : {box.y + 34, box.y + 68})
    c.FillRect({box.x + 6, y, box.width - 12, 3}, WithAlpha(pal::kWoodDark, 0.6f));
  if (!open) {
    Rect lid{22, 110, w - 44, 70};
    // An ellipse cut flat at the lid's base, y = 110. The box top is at 116, so lid and box
    // overlap, and the strip drawn next covers the joint.
    Sdf dome = [lid](Vector2 p) {
      return std::max(SdEllipse(p, {lid.x + lid.width * 0.5f, lid.y + 10}, {lid.width * 0.5f, lid.height - 4}),
                      lid.y - p.y);
    };
    FillOutlined(c, Grow(lid, 6), dome, Paint::Linear({0, lid.y + lid.height}, {0, lid.y}, pal::kWoodLight, pal::kWood),
                 4, outline);
    c.FillRect({box.x - 4, lid.y - 4, box.width + 8, 10}, outline);
    c.FillRect({box.x, lid.y - 2, box.width, 6}, Paint::Linear({0, lid.y + 4}, {0, lid.y - 2}, bandL, bandD));
    c.Highlight({w * 0.42f, lid.y + 46}, {60, 10}, 0.45f, 0);
    for (float x : {box.x + 26, box.x + box.width - 40}) {
      // The band boxes are straight, so clipping them with dome gives them its curve. x must match
      // the bands on the box below: at 256 pixels wide they start at 48 and 194, which leaves 26
      // to either side of the box.
      FillInside(
          c, Grow(lid, 6), dome,
          [=](Vector2 p) {
            return SdBox(p, {x, lid.y - 8, 14, 90});
          },
          Paint::Linear({x, 0}, {x + 14, 0}, bandL, bandD).Stop(0.4f, band));
    }
  }
  // Gold bands and corner plates on the box.
  for (float x : {box.x + 26, box.x + box.width - 40})
    c.FillRect({x, box.y, 14, box.height}, Paint::Linear({x, 0}, {x + 14, 0}, bandL, bandD).Stop(0.4f, band));
  // The lock plate.
  Vector2 lp{w * 0.5f, box.y + box.height - 6};
  c.FillRoundedRect({lp.x - 20, lp.y - 30, 40, 40}, 8, outline);
  c.FillRoundedRect({lp.x - 17, lp.y - 27, 34, 34}, 6,
                    Paint::Linear({0, lp.y + 7}, {0, lp.y - 27}, bandL, bandD).Stop(0.5f, band));
  c.FillCircle({lp.x, lp.y - 6}, 5, Hex(0x3e1c0a));
  c.FillPolygon({{lp.x - 3, lp.y - 8}, {lp.x + 3, lp.y - 8}, {lp.x + 4, lp.y - 19}, {lp.x - 4, lp.y - 19}},
                Hex(0x3e1c0a));
}

}  // namespace

void RegisterRewardArt() {
  const char* g = "rewards";
  AddSprite(g, "coin", {.width = 96, .height = 96, .pixelsPerUnit = 100}, Coin);
  AddSprite(g, "key", {.width = 96, .height = 96, .pixelsPerUnit = 100}, Key);
  AddSprite(g, "key_slot", {.width = 96, .height = 96, .pixelsPerUnit = 100}, KeySlot);
  AddSprite(g, "star", {.width = 128, .height = 128, .pixelsPerUnit = 100},
            [](SpriteCanvas& c) { StarShape(c, true); });
  AddSprite(g, "star_empty", {.width = 128, .height = 128, .pixelsPerUnit = 100},
            [](SpriteCanvas& c) { StarShape(c, false); });
  AddSprite(g, "lock", {.width = 96, .height = 112, .pixelsPerUnit = 100}, Lock);
  AddSprite(g, "chest_closed", {.width = 256, .height = 224, .pixelsPerUnit = 100, .pivot = {0.5f, 0}},
            [](SpriteCanvas& c) { Chest(c, false); });
  // Shares its size and bottom-centre pivot with the closed chest, so swapping the two leaves the
  // box in place.
  AddSprite(g, "chest_open", {.width = 256, .height = 224, .pixelsPerUnit = 100, .pivot = {0.5f, 0}},
            [](SpriteCanvas& c) { Chest(c, true); });
}

}  // namespace art
