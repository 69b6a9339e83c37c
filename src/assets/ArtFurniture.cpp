// Level furniture: walls, glass, wood, stones, bombs, thorns, pipe pieces and the backgrounds.
#include <cmath>
#include <functional>
#include <tuple>

#include "assets/ArtKit.h"

namespace art {

using engine::BlendMode;

namespace {

constexpr float kPi = 3.14159265f;

// Small deterministic noise for speckles and scattered shapes.
struct Hash {
  uint32_t s;
  // The xorshift steps in Next() can never leave a state of zero, so the seed is multiplied by a
  // large odd number and 1 is added: seed 0 starts at 1. The drawings below seed a Hash with fixed
  // numbers, so their scatter repeats on every run.
  explicit Hash(uint32_t seed) : s(seed * 2654435761u + 1) {}
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The low 24 bits fit a float exactly, so the largest result is 0xffffff / 0x1000000, just
    // under 1.
    return float(s & 0xffffff) / float(0x1000000);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// A rounded block of warm stone with a bevelled rim. `r` is the block inside the canvas.
void StoneBlock(SpriteCanvas& c, Rect r, float radius) {
  Color outline = Darker(pal::kStoneDark, 0.3f);
  c.FillRoundedRect(r, radius, outline);
  // Y grows upwards on this canvas, so gradients that run from y + height down to y start at the
  // top edge. A negative Grow shrinks the rect; the 4 units left uncovered become the dark
  // outline.
  Rect in = Grow(r, -4);
  c.FillRoundedRect(in, radius - 3,
                    Paint::Linear({0, in.y + in.height}, {0, in.y}, pal::kStoneLight, Darker(pal::kStone, 0.18f))
                        .Stop(0.12f, Hex(0xb7845c))
                        .Stop(0.5f, pal::kStone));
  // Bevel: light along the top and left, shade along the bottom.
  c.Save();
  // Atop limits the bevel to pixels already painted, so its soft edge cannot spill past the block.
  // Save and Restore keep the blend mode from leaking into later drawing.
  c.SetBlend(BlendMode::Atop);
  // The middle stop has zero alpha, so the stroke fades out halfway down the sides and only the
  // top light and bottom shade remain.
  c.StrokeRoundedRect(
      Grow(in, -3), radius - 5, 4,
      Paint::Linear({0, in.y + in.height}, {0, in.y}, WithAlpha(Hex(0xf2c9a0), 0.85f), WithAlpha(Hex(0x6a4028), 0.7f))
          .Stop(0.5f, WithAlpha(Hex(0xc99b72), 0.0f)));
  c.Restore();
}

// Small corners: in the world the block is stretched whole, and big corners would smear.
void Wall(SpriteCanvas& c) { StoneBlock(c, Grow(Full(c), -1), 14); }

void WallLong(SpriteCanvas& c) {
  // The shorter side sets the radius, so one routine serves both the 512x64 and the 64x512 sprite:
  // 64 * 0.3 = 19.2. With the one-unit margin the corner ends near 20, inside the border of 28
  // given at registration.
  float r = std::min(c.width(), c.height()) * 0.3f;
  StoneBlock(c, Grow(Full(c), -1), r);
  // A few seams make a long block read as masonry.
  bool wide = c.width() > c.height();
  int n = 4;
  // Starting at 1 and stopping before n leaves the two ends bare. At a length of 512 the seams
  // fall at 128, 256 and 384. The float cast matters, since i / n in integers would be 0 each
  // time.
  for (int i = 1; i < n; ++i) {
    float t = float(i) / n;
    if (wide) {
      float x = c.width() * t;
      c.StrokeLine({x, 10}, {x, c.height() - 10.0f}, 3, WithAlpha(pal::kStoneDark, 0.45f));
      // The pale line lies 3 units beside the dark one and is a little shorter, so the joint looks
      // cut into the stone.
      c.StrokeLine({x + 3, 12}, {x + 3, c.height() - 12.0f}, 2, WithAlpha(pal::kStoneLight, 0.35f));
    } else {
      float y = c.height() * t;
      c.StrokeLine({10, y}, {c.width() - 10.0f, y}, 3, WithAlpha(pal::kStoneDark, 0.45f));
      c.StrokeLine({12, y + 3}, {c.width() - 12.0f, y + 3}, 2, WithAlpha(pal::kStoneLight, 0.35f));
    }
  }
}

// Seamless cobbles for materials that repeat the picture across a large wall.
void WallTile(SpriteCanvas& c) {
  float w = float(c.width());
  c.Clear(Darker(pal::kStone, 0.45f));
  Hash h(7);
  // Two rows of bricks, the second offset by half a brick; drawn wrapped so the edges meet.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 2; ++i)
      for (int wrap = -1; wrap <= 1; ++wrap) {
        float bw = w * 0.5f, bh = w * 0.5f;
        // With w = 128 a brick is 64 wide and the second row shifts by 32. Its second brick spans
        // 96 to 160 and runs off the right edge; the copy with wrap = -1 spans -32 to 32 and
        // supplies the missing half on the left.
        float x = i * bw + (row ? bw * 0.5f : 0) + wrap * w;
        // An inset of 3 on each side makes 6 units of mortar between bricks, and the same 6 across
        // the join of two tiles.
        Rect b{x + 3, row * bh + 3, bw - 6, bh - 6};
        // The remainder runs 0, 1, 2, 0 over the four bricks, giving tones 0.9, 1.0, 1.1 and 0.9.
        // A higher tone mixes in less kStone, so that brick's top is nearer to kStoneLight. The
        // tone must not depend on wrap, or the two halves of a split brick would differ.
        float tone = 0.9f + 0.2f * ((row * 2 + i) % 3) / 2.0f;
        Color top = Mix(pal::kStoneLight, pal::kStone, 0.3f / tone);
        c.FillRoundedRect(b, 9, Paint::Linear({0, b.y + b.height}, {0, b.y}, top, Darker(pal::kStone, 0.12f)));
        c.Save();
        c.SetBlend(BlendMode::Atop);
        c.FillRoundedRect({b.x + 5, b.y + b.height - 9, b.width - 10, 4}, 2, WithAlpha(Hex(0xf2c9a0), 0.5f));
        c.Restore();
      }
  // These specks need no wrapped copies: their centres stay 4 units from the edges and their radii
  // do not exceed 3.
  for (int i = 0; i < 14; ++i)
    c.FillCircle({h.Range(4, w - 4), h.Range(4, w - 4)}, h.Range(1.5f, 3), WithAlpha(pal::kStoneDark, 0.35f));
}

// Glass: a dark rim so it shows on pale backgrounds, a bright inner edge, a faint blue body.
void GlassBlock(SpriteCanvas& c, Rect r, float radius) {
  c.FillRoundedRect(r, radius, Color{0.16f, 0.42f, 0.62f, 0.85f});
  Rect in = Grow(r, -2.5f);
  c.Save();
  // The rim colour was laid over the whole block. Erasing the inside first lets the translucent
  // body show what lies behind the sprite instead of that dark blue.
  c.SetBlend(BlendMode::Erase);
  c.FillRoundedRect(in, radius - 2, Color::white());
  c.Restore();
  c.FillRoundedRect(
      in, radius - 2,
      Paint::Linear({0, in.y + in.height}, {0, in.y}, Color{0.8f, 0.95f, 1, 0.62f}, Color{0.5f, 0.8f, 0.98f, 0.42f}));
  c.StrokeRoundedRect(Grow(in, -2.5f), radius - 3, 3, Color{1, 1, 1, 0.8f});
}

void GlassShine(SpriteCanvas& c, Rect r) {
  // Two slanted streaks near the upper left: glass reads as glass by its reflections.
  float h = r.height;
  // The inset is 12% of the width but at most 24, so on a long pane the streaks stay near the left
  // end. Nothing here clips to r: the second streak ends 0.9 * h to the right of this x, so
  // callers must pass a rect wide enough for the inset plus that reach.
  float x = r.x + std::min(r.width * 0.12f, 24.0f);
  c.FillPolygon({{x, r.y + 4}, {x + h * 0.25f, r.y + 4}, {x + h * 0.65f, r.y + h - 4}, {x + h * 0.4f, r.y + h - 4}},
                Color{1, 1, 1, 0.55f});
  // The second streak starts 0.4 * h further on and leans by the same amount, but is thinner and
  // fainter.
  x += h * 0.4f;
  c.FillPolygon({{x, r.y + 4}, {x + h * 0.1f, r.y + 4}, {x + h * 0.5f, r.y + h - 4}, {x + h * 0.4f, r.y + h - 4}},
                Color{1, 1, 1, 0.45f});
}

void GlassWall(SpriteCanvas& c) {
  Rect r = Grow(Full(c), -1);
  GlassBlock(c, r, 14);
  c.Save();
  c.Translate({0, 0});
  // A 40x32 patch tucked 4 units below the top edge. Its inset is 4.8 and the streaks reach 28.8
  // more, so they end at 33.6 of the 40 available.
  GlassShine(c, {r.x + 4, r.y + r.height - 36, 40, 32});
  c.Restore();
}

void GlassPane(SpriteCanvas& c) {
  Rect r = Grow(Full(c), -1);
  GlassBlock(c, r, 10);
  GlassShine(c, Grow(r, -3));
  // A second pair of reflections, starting at 60% of the length, breaks up the long pane.
  GlassShine(c, {r.x + r.width * 0.6f, r.y + 3, r.width * 0.3f, r.height - 6});
}

void GlassWood(SpriteCanvas& c) {
  Rect r = Grow(Full(c), -1);
  // A wooden frame round a pane that a stone can still break.
  c.FillRoundedRect(r, 10, pal::kWoodDark);
  Rect f = Grow(r, -3);
  c.FillRoundedRect(f, 8, Paint::Linear({0, f.y + f.height}, {0, f.y}, pal::kWoodLight, pal::kWood));
  Rect g = Grow(f, -9);
  c.Save();
  // The opening is cut through both wood layers before the pale glass goes in; otherwise the tint
  // would lie on wood and the pane would not be see-through.
  c.SetBlend(BlendMode::Erase);
  c.FillRoundedRect(g, 4, Color::white());
  c.Restore();
  c.FillRoundedRect(g, 4, Color{0.7f, 0.92f, 1, 0.55f});
  c.StrokeRoundedRect(g, 4, 2.5f, Darker(pal::kWoodDark, 0.2f));
  GlassShine(c, Grow(g, -1));
  // Nails sit 5 units in from the corners of the frame. With a radius of 2.5 they cover 2.5 to 7.5
  // of its 9-unit width, clear of both the glass and the outer edge.
  for (float x : {f.x + 5.0f, f.x + f.width - 5.0f})
    for (float y : {f.y + 5.0f, f.y + f.height - 5.0f}) c.FillCircle({x, y}, 2.5f, Darker(pal::kWoodDark, 0.3f));
}

void WoodPlank(SpriteCanvas& c) {
  Rect r = Grow(Full(c), -1);
  c.FillRoundedRect(r, 10, Darker(pal::kWoodDark, 0.2f));
  Rect in = Grow(r, -3.5f);
  c.FillRoundedRect(in, 8,
                    Paint::Linear({0, in.y + in.height}, {0, in.y}, pal::kWoodLight, Darker(pal::kWood, 0.15f))
                        .Stop(0.5f, pal::kWood));
  // Grain lines that wander a little.
  c.Save();
  // Grain, knot and top light are all drawn Atop, so none of them can paint outside the plank.
  c.SetBlend(BlendMode::Atop);
  Hash h(3);
  for (int k = 0; k < 3; ++k) {
    // Three lines at 28%, 52% and 76% of the height. Each point, 16 units apart, moves by up to
    // 1.6 up or down, far less than the space between lines, so they do not cross.
    float y = in.y + in.height * (0.28f + 0.24f * k);
    std::vector<Vector2> pts;
    for (float x = in.x + 14; x <= in.x + in.width - 14; x += 16) pts.push_back({x, y + h.Range(-1.6f, 1.6f)});
    c.StrokePolyline(pts, 2, WithAlpha(pal::kWoodDark, 0.45f));
  }
  c.StrokeEllipse({in.x + in.width * 0.68f, in.y + in.height * 0.5f}, {9, 4}, 2, WithAlpha(pal::kWoodDark, 0.55f));
  c.FillRoundedRect({in.x + 6, in.y + in.height - 7, in.width - 12, 3.5f}, 2, WithAlpha(Hex(0xffe0b0), 0.6f));
  c.Restore();
  for (float x : {in.x + 10, in.x + in.width - 10}) {
    c.FillCircle({x, in.y + in.height * 0.5f}, 4.5f, Darker(pal::kSteelDark, 0.3f));
    // The steel disc is smaller and shifted up and left, which leaves a dark crescent at the lower
    // right as the nail's shadow.
    c.FillCircle({x - 0.8f, in.y + in.height * 0.5f + 0.8f}, 3, pal::kSteel);
  }
}

// A lumpy round rock, lit from the upper left.
void StoneRock(SpriteCanvas& c) {
  Vector2 m = c.center();
  float r = c.width() * 0.44f;
  std::vector<Vector2> pts;
  Hash h(11);
  for (int i = 0; i < 11; ++i) {
    float a = 2 * kPi * i / 11 + 0.2f;
    // Eleven corners at even angles, each pushed in or out between 0.9 and 1.02 of r. Even angles
    // keep the corners in order, so the outline cannot cross itself. The height is squashed to 94%
    // below.
    float k = r * h.Range(0.9f, 1.02f);
    pts.push_back({m.x + k * std::cos(a), m.y + k * 0.94f * std::sin(a)});
  }
  // Subtracting 5 from the distance grows the polygon by 5 units and rounds its corners. The
  // points are captured by value, so the Sdf owns its own copy.
  Sdf rock = [pts](Vector2 p) { return SdPolygon(p, pts) - 5; };
  Color light = Hex(0xd6dde6), mid = Hex(0x97a3b4), dark = Hex(0x5d6879);
  FillOutlined(c, Full(c), rock,
               Paint::Radial(m + Vector2{-r * 0.4f, r * 0.45f}, r * 1.7f, light, dark).Stop(0.45f, mid), 3,
               Hex(0x353b4a));
  c.Save();
  c.SetBlend(BlendMode::Atop);
  // Shade on the lower right, a crack and a few pits.
  c.SetFeather(r * 0.5f);
  c.FillCircle(m + Vector2{r * 0.55f, -r * 0.6f}, r * 0.75f, WithAlpha(dark, 0.45f));
  c.SetFeather(1);
  c.StrokePolyline({{m.x + r * 0.25f, m.y - r * 0.92f},
                    {m.x + r * 0.12f, m.y - r * 0.5f},
                    {m.x + r * 0.32f, m.y - r * 0.25f},
                    {m.x + r * 0.28f, m.y - r * 0.05f}},
                   2.5f, WithAlpha(Hex(0x353b4a), 0.75f));
  // The first entry names the tuple type so that the other two can be plain braces. Positions and
  // radii are fractions of r.
  for (auto [x, y, k] : {std::tuple{-0.5f, -0.3f, 0.08f}, {0.45f, 0.45f, 0.06f}, {-0.1f, -0.55f, 0.05f}}) {
    c.FillCircle({m.x + r * x, m.y + r * y}, r * k, WithAlpha(dark, 0.55f));
    // The light disc is shifted down and right, away from the light, so the pit looks hollow
    // rather than raised.
    c.FillCircle({m.x + r * x + 1, m.y + r * y - 1}, r * k * 0.6f, WithAlpha(light, 0.4f));
  }
  c.Restore();
  c.Highlight(m + Vector2{-r * 0.35f, r * 0.45f}, {r * 0.35f, r * 0.2f}, 0.7f, 25);
}

void Bomb(SpriteCanvas& c) {
  // The ball sits off centre to leave room for the fuse at the upper right. These coordinates are
  // repeated as the pivot at registration, 52/112 and 48/112, so change both together or the
  // sprite's origin will no longer be the middle of the ball.
  Vector2 m{52, 48};
  float r = 40;
  // Fuse first, so the cap covers its root.
  std::vector<Vector2> fuse{{m.x + 24, m.y + 36}, {m.x + 32, m.y + 46}, {m.x + 44, m.y + 48}, {m.x + 50, m.y + 56}};
  c.StrokePolyline(fuse, 7, Hex(0x5a3a20));
  c.StrokePolyline(fuse, 4, Hex(0xc99a5a));
  GlossyBall(c, m, r, Hex(0x6a7090), Hex(0x33374d), Hex(0x15172a), 3, Hex(0x0b0c18), 0.8f);
  c.Save();
  // The cap is drawn upright on top of the ball, then turned 40 degrees clockwise about its centre
  // to point at the upper right. There it covers the fuse root, about 43 units out, since the cap
  // reaches from 32 to 48.
  c.RotateAround(m, -40);
  c.FillRoundedRect({m.x - 12, m.y + r - 8, 24, 16}, 4, Hex(0x0b0c18));
  c.FillRoundedRect({m.x - 10, m.y + r - 6, 20, 12}, 3,
                    Paint::Linear({m.x - 10, 0}, {m.x + 10, 0}, pal::kSteelLight, pal::kSteelDark));
  c.Restore();
  Vector2 spark = fuse.back();
  c.Glow(spark, 14, Color{1, 0.8f, 0.3f, 0.9f}, 1.5f);
  c.FillStar(spark, 10, 4, 6, Hex(0xffd23a), 90);
  c.FillStar(spark, 5, 2, 6, Color::white(), 60);
}

// A strip of steel spikes; the base runs off both ends so strips can sit side by side.
void Thorns(SpriteCanvas& c) {
  float w = float(c.width()), h = float(c.height());
  int n = 8;
  float step = w / n;
  Color outline = Hex(0x2e2f45);
  for (int i = 0; i < n; ++i) {
    // At a width of 256 the step is 32 and the first spike is centred on 16. Spikes are 0.46 * 32
    // to either side, so the half gap at each end is 1.28 and two strips side by side keep the
    // same 2.56 gap as inside one.
    float x = step * (i + 0.5f);
    std::vector<Vector2> spike{{x - step * 0.46f, 14}, {x, h - 3}, {x + step * 0.46f, 14}};
    FillOutlined(
        c, {x - step * 0.5f, 10, step, h - 10}, [spike](Vector2 p) { return SdPolygon(p, spike); },
        Paint::Linear({x - step * 0.4f, 0}, {x + step * 0.4f, 0}, Hex(0xe6ecf5), Hex(0x6b7388))
            .Stop(0.45f, Hex(0xaab3c6)),
        2.5f, outline);
    c.StrokeLine({x - step * 0.1f, 22}, {x - 1, h - 12}, 2, Color{1, 1, 1, 0.6f});
  }
  // The base comes last and covers up to 17, hiding the spike bottoms at 14 with their outlines.
  // It has lines above and below the coloured band but none at the ends, where one would show as a
  // seam between strips.
  c.FillRect({0, 0, w, 17}, outline);
  c.FillRect({0, 2.5f, w, 12}, Paint::Linear({0, 14}, {0, 3}, Hex(0x8a5a9c), Hex(0x4a2c5e)));
  c.FillRect({0, 11, w, 2}, Color{1, 1, 1, 0.35f});
}

// The fixed mouth of the flexible pipe, seen end on: a bolted steel flange round the opening.
void PipeEnd(SpriteCanvas& c) {
  Vector2 m = c.center();
  float R = c.width() * 0.46f;
  // Zero gloss turns off the ball's own highlight, because the opening drawn later would cover
  // part of it; one is added at the end instead.
  GlossyBall(c, m, R, pal::kSteelLight, pal::kSteel, pal::kSteelDark, 3, Darker(pal::kSteelDark, 0.4f), 0);
  for (int i = 0; i < 6; ++i) {
    // Six bolts at 30, 90 and so on to 330 degrees. At 0.8 * R, about 35 units out, with a radius
    // of 4.5, they fit between the opening at 26.5 and the rim at 44.
    float a = (30 + 60 * i) * kPi / 180;
    Vector2 b = m + Vector2{std::cos(a), std::sin(a)} * (R * 0.8f);
    c.FillCircle(b, 4.5f, Darker(pal::kSteelDark, 0.35f));
    c.FillCircle(b + Vector2{-0.8f, 0.8f}, 3, pal::kSteelLight);
  }
  c.FillCircle(m, R * 0.6f, Darker(pal::kSteelDark, 0.2f));
  c.FillCircle(m, R * 0.52f, Paint::Radial(m + Vector2{R * 0.15f, -R * 0.15f}, R * 0.6f, Hex(0x0d2340), Hex(0x2a5f9a)));
  c.FillCircle(m + Vector2{R * 0.1f, -R * 0.12f}, R * 0.3f, WithAlpha(pal::kWater, 0.55f));
  c.Highlight(m + Vector2{-R * 0.4f, R * 0.55f}, {R * 0.3f, R * 0.14f}, 0.8f, 30);
}

// The clamp that seals a joined pipe.
void PipeSeal(SpriteCanvas& c) {
  Vector2 m = c.center();
  // The glow goes down first so the opaque band covers its middle and it shows as a halo.
  c.Glow(m, c.width() * 0.5f, Color{1, 0.95f, 0.6f, 0.45f}, 2);
  Rect band{14, m.y - 20, c.width() - 28.0f, 40};
  c.FillRoundedRect(Grow(band, 3), 10, Darker(pal::kGoldDark, 0.35f));
  c.FillRoundedRect(
      band, 8,
      Paint::Linear({0, band.y + band.height}, {0, band.y}, pal::kGoldLight, pal::kGoldDark).Stop(0.4f, pal::kGold));
  c.FillRoundedRect({band.x + 6, band.y + band.height - 11, band.width - 12, 5}, 2.5f, Color{1, 1, 1, 0.6f});
  for (float x : {band.x + 14, band.x + band.width - 14}) {
    c.FillCircle({x, m.y}, 7, Darker(pal::kGoldDark, 0.35f));
    c.FillCircle({x, m.y}, 5, Paint::Linear({x - 5, m.y + 5}, {x + 5, m.y - 5}, pal::kSteelLight, pal::kSteelDark));
  }
}

// Points along an arc, in degrees counter-clockwise from the right. Both ends are included, so
// there are steps + 1 points; steps must not be 0 because it divides. A toDeg below fromDeg runs
// clockwise.
std::vector<Vector2> ArcPts(Vector2 c, float r, float fromDeg, float toDeg, int steps = 24) {
  std::vector<Vector2> pts;
  for (int i = 0; i <= steps; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180.0f;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

// A round glass bowl open at the top; clear enough that the water poured in shows.
void Bowl(SpriteCanvas& c) {
  Vector2 m{128, 116};
  float R = 108, lipY = 204;
  // Half the width of the circle at lip height: the lip is 88 above the centre, so sqrt(108 * 108
  // - 88 * 88) is about 62.6. The lip must stay within R of the centre, or the root is taken of a
  // negative number.
  float lipHalf = std::sqrt(R * R - (lipY - m.y) * (lipY - m.y));
  Sdf ball = [=](Vector2 p) { return SdCircle(p, m, R); };
  // The larger of two distances is the overlap of two shapes, so this is the circle with
  // everything above lipY cut away.
  Sdf bowl = [=](Vector2 p) { return std::max(SdCircle(p, m, R), p.y - lipY); };
  Shadow(c, {128, 12}, {86, 9}, 0.35f);
  // The back of the rim, seen through the glass.
  c.StrokeEllipse({m.x, lipY}, {lipHalf, 11}, 4, Color{0.55f, 0.8f, 0.92f, 0.5f});
  c.FillSdf(Full(c), Color{0.78f, 0.94f, 1, 0.18f}, bowl);
  // Sand, pebbles and a sprig of weed on the bottom.
  Sdf inner = [=](Vector2 p) { return SdCircle(p, m, R - 6); };
  // The sand is the region below a gentle wave between y 35 and 45, clipped to a circle 6 units
  // smaller than the bowl so that a wall of glass is left around it.
  FillInside(
      c, Full(c), inner, [](Vector2 p) { return p.y - (40 + 5 * std::sin(p.x * 0.05f)); },
      Paint::Linear({0, 46}, {0, 8}, Hex(0xffe7a8), Hex(0xe0b060)));
  const struct {
    float x, y, r;
    uint32_t col;
  } pebbles[] = {{92, 36, 7, 0xff8fa8},
                 {108, 30, 6, 0x7fd0ff},
                 {150, 33, 8, 0xb8e070},
                 {168, 39, 5, 0xffc25a},
                 {128, 26, 5, 0xd0a0ff}};
  for (auto& pb : pebbles) {
    c.FillCircle({pb.x, pb.y}, pb.r, Darker(Hex(pb.col), 0.25f));
    c.FillCircle({pb.x - pb.r * 0.15f, pb.y + pb.r * 0.15f}, pb.r * 0.78f, Hex(pb.col));
    c.FillCircle({pb.x - pb.r * 0.35f, pb.y + pb.r * 0.35f}, pb.r * 0.25f, Color{1, 1, 1, 0.7f});
  }
  for (int k = 0; k < 3; ++k) {
    std::vector<Vector2> weed;
    for (int i = 0; i <= 8; ++i) {
      float t = i / 8.0f;
      // k * 1.7 shifts the sway so the three stalks do not bend in step, and their heights step
      // down: 56, 44, 32.
      weed.push_back({58.0f + k * 10 + 7 * std::sin(t * 6 + k * 1.7f), 38 + t * (56 - k * 12)});
    }
    c.StrokePolyline(weed, 6, k == 1 ? Hex(0x2fb860) : Hex(0x48d070));
  }
  // Glass edge: brighter where we look through more glass.
  FillInside(
      c, Full(c), bowl, [=](Vector2 p) { return std::fabs(ball(p) + 3) - 3; }, Color{0.85f, 0.97f, 1, 0.75f});
  // The same trick makes a thin darker line at the very edge, from 1.7 inside outwards; the clip
  // removes the part outside the circle.
  FillInside(
      c, Full(c), bowl, [=](Vector2 p) { return std::fabs(ball(p) + 0.5f) - 1.2f; }, Color{0.2f, 0.45f, 0.6f, 0.55f});
  // Reflections on the left: a long arc, then a 7-degree gap and a short dash. The faint arc on
  // the right balances them.
  c.StrokePolyline(ArcPts(m, R - 16, 130, 200), 11, Color{1, 1, 1, 0.55f});
  c.StrokePolyline(ArcPts(m, R - 16, 207, 218, 4), 8, Color{1, 1, 1, 0.45f});
  c.StrokePolyline(ArcPts(m, R - 12, -30, 10, 10), 6, Color{1, 1, 1, 0.4f});
  // The lip: a thick rolled rim.
  c.StrokeEllipse({m.x, lipY}, {lipHalf, 11}, 8, Color{0.3f, 0.55f, 0.7f, 0.5f});
  c.StrokeEllipse({m.x, lipY}, {lipHalf, 11}, 5, Color{0.88f, 0.98f, 1, 0.9f});
}

// ---- backgrounds: soft gradients with a few gentle shapes, wrapping sideways so they can scroll ----

struct BgStyle {
  Color top, mid, bottom;
  int kind;  // 0 under water, 1 sky, 2 lagoon at dusk
};

template <class F>
void Wrapped(float w, F&& draw) {
  // A shape crossing one side edge reappears at the other: in a 540-wide picture a bubble at x =
  // 536 with radius 8 spills to 544, and its copy at -4 fills 0 to 4. Take random numbers before
  // calling this, not inside draw, or the three copies would differ and the seam would show.
  for (float dx : {-w, 0.0f, w}) draw(dx);
}

void Background(SpriteCanvas& c, const BgStyle& s) {
  float w = float(c.width()), h = float(c.height());
  c.FillRect(Full(c), Paint::Linear({0, h}, {0, 0}, s.top, s.bottom).Stop(0.5f, s.mid));
  // Each kind gets its own fixed seed: 17, 48 or 79. Numbers are used up in drawing order, so an
  // extra rnd call moves every random shape after it in that branch.
  Hash rnd(uint32_t(17 + s.kind * 31));
  if (s.kind == 0) {
    // Light falling through the surface.
    c.Save();
    c.SetFeather(26);
    for (int i = 0; i < 5; ++i) {
      float x = w * (0.1f + 0.2f * i) + rnd.Range(-20, 20);
      float spread = rnd.Range(30, 60);
      Wrapped(w, [&](float dx) {
        // The beam starts 10 above the picture and fades to zero alpha at 35% of the height, so
        // its lower end has no visible edge.
        c.FillPolygon({{x + dx - 20, h + 10},
                       {x + dx + 30, h + 10},
                       {x + dx + 120 + spread, h * 0.35f},
                       {x + dx + 40, h * 0.35f}},
                      Paint::Linear({0, h}, {0, h * 0.35f}, Color{1, 1, 1, 0.16f}, Color{1, 1, 1, 0}));
      });
    }
    c.Restore();
    // Distant sea-floor hills and weed, soft and pale so the level stays on top.
    c.Save();
    c.SetFeather(3);
    Color far = Mix(s.bottom, s.mid, 0.45f);
    Wrapped(w, [&](float dx) {
      // Spacing is a quarter of the width and each hill reaches a fifth to either side, so
      // neighbours overlap and leave no bare floor between them.
      for (int i = 0; i < 4; ++i)
        c.FillEllipse({dx + w * (0.125f + 0.25f * i), h * 0.06f}, {w * 0.2f, h * 0.09f}, WithAlpha(far, 0.8f));
    });
    for (int i = 0; i < 7; ++i) {
      float x = w * (i + 0.5f) / 7 + rnd.Range(-15, 15);
      float len = h * rnd.Range(0.1f, 0.2f);
      Color weed = WithAlpha(Mix(Hex(0x2a9a8a), s.bottom, 0.45f), 0.75f);
      Wrapped(w, [&](float dx) {
        std::vector<Vector2> pts;
        for (int k = 0; k <= 8; ++k) {
          float t = k / 8.0f;
          pts.push_back({dx + x + 12 * std::sin(t * 5 + i), h * 0.04f + t * len});
        }
        c.StrokePolyline(pts, 9 * (1.0f - 0.3f * (i % 2)), weed);
      });
    }
    Color sand = Hex(0xf4dca0);
    Wrapped(w, [&](float dx) {
      for (int i = 0; i < 3; ++i)
        c.FillEllipse({dx + w * (0.17f + 0.33f * i), -h * 0.01f}, {w * 0.26f, h * 0.04f}, WithAlpha(sand, 0.55f));
    });
    c.Restore();
    // Bubbles come after Restore, so the feather used for the distant floor does not blur their
    // outlines.
    for (int i = 0; i < 22; ++i) {
      float x = rnd.Range(0, w), y = rnd.Range(h * 0.15f, h * 0.95f), r = rnd.Range(3, 10);
      Wrapped(w, [&](float dx) {
        c.StrokeCircle({x + dx, y}, r, 1.6f, Color{1, 1, 1, 0.35f});
        c.FillCircle({x + dx - r * 0.35f, y + r * 0.35f}, r * 0.25f, Color{1, 1, 1, 0.45f});
      });
    }
  } else if (s.kind == 1) {
    Wrapped(w, [&](float dx) { c.Glow({dx + w * 0.75f, h * 0.85f}, w * 0.5f, Color{1, 0.98f, 0.85f, 0.55f}, 1.6f); });
    c.Save();
    c.SetFeather(4);
    // Puffy clouds: one shape each, so the translucent lumps do not show their overlaps.
    for (int i = 0; i < 6; ++i) {
      float x = rnd.Range(0, w), y = h * rnd.Range(0.45f, 0.92f), k = rnd.Range(0.7f, 1.3f);
      Wrapped(w, [&](float dx) {
        Vector2 o{x + dx, y};
        Sdf cloud = [o, k](Vector2 p) {
          // The second term cuts the ellipse off 14 * k below its centre. Both circles bottom out
          // at that height too (12 - 26 and 20 - 34 are each -14), so the cloud gets one flat
          // base. SMin then melts the joins over 6 * k.
          float d = std::max(SdEllipse(p, o, {70 * k, 24 * k}), o.y - 14 * k - p.y);
          d = SMin(d, SdCircle(p, o + Vector2{-28 * k, 12 * k}, 26 * k), 6 * k);
          return SMin(d, SdCircle(p, o + Vector2{12 * k, 20 * k}, 34 * k), 6 * k);
        };
        // The box reaches 76 * k sideways and 80 * k up, enough for the 70 * k ellipse and the
        // taller circle, whose top is at 54 * k.
        Fill(c, Around(o + Vector2{0, 20 * k}, {76 * k, 60 * k}), cloud,
             Paint::Linear({0, o.y + 54 * k}, {0, o.y - 14 * k}, Color{1, 1, 1, 0.75f}, Color{0.9f, 0.95f, 1, 0.6f}));
      });
    }
    // Rolling hills at the bottom.
    Color hillFar = Mix(Hex(0x9fdcb0), s.bottom, 0.35f), hillNear = Mix(Hex(0x7ccf8e), s.bottom, 0.25f);
    Wrapped(w, [&](float dx) {
      for (int i = 0; i < 3; ++i)
        c.FillEllipse({dx + w * (0.17f + 0.33f * i), h * 0.07f}, {w * 0.3f, h * 0.11f}, WithAlpha(hillFar, 0.85f));
      for (int i = 0; i < 2; ++i)
        c.FillEllipse({dx + w * (0.25f + 0.5f * i), h * 0.0f}, {w * 0.42f, h * 0.08f}, WithAlpha(hillNear, 0.9f));
    });
    c.Restore();
  } else {
    c.Glow({w * 0.3f, h * 0.78f}, w * 0.55f, Color{1, 0.85f, 0.7f, 0.45f}, 1.5f);
    c.Save();
    c.SetFeather(3);
    // Soft coral fans and rounded rocks, tinted into the gradient.
    Color coral = WithAlpha(Mix(Hex(0xff8fb0), s.bottom, 0.5f), 0.7f);
    Color rock = WithAlpha(Mix(Hex(0x6a4f9a), s.bottom, 0.4f), 0.75f);
    Wrapped(w, [&](float dx) {
      // Branching coral: each branch splits in two, all one shape with rounded tips.
      for (int i = 0; i < 3; ++i) {
        Vector2 root{dx + w * (0.17f + 0.33f * i), h * 0.04f};
        std::vector<std::pair<Vector2, Vector2>> limbs;
        // A lambda cannot call itself by its own auto name, hence std::function. Depth 3 gives 1 +
        // 2 + 4 + 8 = 15 limbs, and the trunk is stored first, which the width test below relies
        // on.
        std::function<void(Vector2, float, float, int)> grow = [&](Vector2 at, float ang, float len, int depth) {
          Vector2 to = at + Vector2{std::cos(ang), std::sin(ang)} * len;
          limbs.push_back({at, to});
          if (depth == 0) return;
          grow(to, ang + 0.45f, len * 0.72f, depth - 1);
          grow(to, ang - 0.4f, len * 0.7f, depth - 1);
        };
        grow(root, kPi / 2 + (i - 1) * 0.12f, h * 0.06f, 3);
        // Limbs shrink to at most 72% per split, so a path is about 2.6 times the trunk, or 0.16 *
        // h. The box allows that much to either side and more above; raise it if depth or length
        // grows.
        Rect box{root.x - h * 0.16f, root.y - 10, h * 0.32f, h * 0.24f};
        Fill(
            c, box,
            [&](Vector2 p) {
              float d = 1e9f;
              for (size_t k = 0; k < limbs.size(); ++k)
                d = std::min(d, SdSegment(p, limbs[k].first, limbs[k].second) - (k == 0 ? 9.0f : 6.5f));
              return d;
            },
            coral);
      }
      // Rocks follow the coral so that they overlap its roots.
      for (int i = 0; i < 4; ++i)
        c.FillEllipse({dx + w * (0.125f + 0.25f * i), h * 0.01f}, {w * 0.18f, h * 0.05f}, rock);
    });
    c.Restore();
    for (int i = 0; i < 30; ++i) {
      float x = rnd.Range(0, w), y = rnd.Range(h * 0.2f, h), r = rnd.Range(1.5f, 4.5f);
      Wrapped(w, [&](float dx) { c.Glow({x + dx, y}, r * 3, Color{1, 0.95f, 0.85f, 0.5f}, 2); });
    }
  }
}

}  // namespace

void RegisterFurnitureArt() {
  // AddSprite passes the sprite name to the library without this group, so names must differ
  // between groups as well as within one.
  const char* g = "furniture";
  AddSprite(g, "wall", {.width = 128, .height = 128, .pixelsPerUnit = 100, .border = {40, 40, 40, 40}}, Wall);
  AddSprite(g, "wall_h", {.width = 512, .height = 64, .pixelsPerUnit = 100, .border = {28, 28, 28, 28}}, WallLong);
  // The same generator as wall_h; WallLong looks at the canvas size to choose the direction of its
  // seams.
  AddSprite(g, "wall_v", {.width = 64, .height = 512, .pixelsPerUnit = 100, .border = {28, 28, 28, 28}}, WallLong);
  AddSprite(g, "wall_tile", {.width = 128, .height = 128, .pixelsPerUnit = 100}, WallTile);
  AddSprite(g, "glass_wall", {.width = 128, .height = 128, .pixelsPerUnit = 100, .border = {32, 32, 32, 32}},
            GlassWall);
  AddSprite(g, "bowl", {.width = 256, .height = 256, .pixelsPerUnit = 100}, Bowl);
  AddSprite(g, "glass_pane", {.width = 256, .height = 48, .pixelsPerUnit = 100, .border = {24, 20, 24, 20}}, GlassPane);
  AddSprite(g, "glass_wood", {.width = 256, .height = 64, .pixelsPerUnit = 100, .border = {24, 24, 24, 24}}, GlassWood);
  AddSprite(g, "wood_plank", {.width = 256, .height = 48, .pixelsPerUnit = 100, .border = {24, 20, 24, 20}}, WoodPlank);
  AddSprite(g, "stone", {.width = 96, .height = 96, .pixelsPerUnit = 100}, StoneRock);
  AddSprite(g, "bomb", {.width = 112, .height = 112, .pixelsPerUnit = 100, .pivot = {52.0f / 112, 48.0f / 112}}, Bomb);
  // The pivot is at the bottom centre, so the strip is placed by its base.
  AddSprite(g, "thorns", {.width = 256, .height = 64, .pixelsPerUnit = 100, .pivot = {0.5f, 0}}, Thorns);
  AddSprite(g, "pipe_end", {.width = 96, .height = 96, .pixelsPerUnit = 100}, PipeEnd);
  AddSprite(g, "pipe_seal", {.width = 96, .height = 64, .pixelsPerUnit = 100}, PipeSeal);
  const BgStyle styles[] = {
      {Hex(0x9ff0f2), Hex(0x55c6e6), Hex(0x2f86c4), 0},
      {Hex(0x8fd2ff), Hex(0xc6ecff), Hex(0xfff4dc), 1},
      {Hex(0xb49cf0), Hex(0xf0a6c8), Hex(0xffd6a8), 2},
  };
  for (int i = 0; i < 3; ++i) {
    // The lambda below captures this style by value, because the array is gone once this function
    // returns. The last field of each style matches the number in the sprite name.
    BgStyle s = styles[i];
    // Half the screen's pixels: soft shapes lose nothing, and drawing stays quick.
    AddSprite(g, "bg_" + std::to_string(i), {.width = 540, .height = 960, .pixelsPerUnit = 50},
              [s](SpriteCanvas& c) { Background(c, s); });
  }
}

}  // namespace art
