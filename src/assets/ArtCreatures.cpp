// The nine fish of the collection (each normal, happy and sad), the enemies and the boss.
#include <algorithm>
#include <cmath>

#include "assets/ArtKit.h"

namespace art {

using engine::BlendMode;

namespace {

constexpr float kPi = 3.14159265f;

// The mood changes the face, and Sad also dulls the colours; body and fin geometry stay the same,
// so the three sprites of a fish line up when swapped.
enum class Mood { Normal, Happy, Sad };
enum class Tail { Fan, Fork, Flowing, Round };
enum class Dorsal { Small, Sail, Spiky, Flowing };
enum class Pattern { None, Stripes, Spots, Scales, Bands };

// One fish's look as plain data. Entries in kFish use designated initializers, which must follow
// the declaration order, so moving a field here means moving it there too. Colours, radii and
// options feed Fish, where tailSize scales the tail's offsets and eye scales a 21 pixel radius.
struct FishStyle {
  Color top, body, belly;  // back to belly
  Color fin, finEdge;      // fin base and tip
  Color outline;
  Color pattern;
  Vector2 radii{74, 58};  // body
  Tail tail = Tail::Fan;
  float tailSize = 1;
  Dorsal dorsal = Dorsal::Small;
  Pattern pat = Pattern::None;
  bool spikes = false;  // a puffer's prickles
  bool lashes = false;
  bool crown = false;
  bool lips = false;
  bool tallBelly = false;  // a long fin under the body as well as on top
  float eye = 1;
};

// Samples an elliptical arc with both ends included, so 10 steps give 11 points. Angles run
// anticlockwise from the right with y upwards: 40 to 140 is an arch, 220 to 320 a bowl. The step
// count must be above zero because it is a divisor.
std::vector<Vector2> ArcPts(Vector2 c, Vector2 r, float fromDeg, float toDeg, int steps = 20) {
  std::vector<Vector2> pts;
  for (int i = 0; i <= steps; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180.0f;
    pts.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
  }
  return pts;
}

// Moves each channel towards the colour's weighted grey: k 0 changes nothing, k 1 is fully grey,
// and alpha is kept. Pure red at k 0.3 has grey 0.3, so it becomes 0.79, 0.09, 0.09.
Color Desaturate(Color c, float k) {
  float g = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  return {c.r + (g - c.r) * k, c.g + (g - c.g) * k, c.b + (g - c.b) * k, c.a};
}

// A fin: a rounded polygon shaded from its root to its tip, with a few rays.
void Fin(SpriteCanvas& c, const std::vector<Vector2>& pts, float round, Vector2 root, Vector2 tip, const FishStyle& s,
         float outline = 3.5f) {
  // Subtracting round pushes the polygon's edge outwards and rounds its corners, so a fin is drawn
  // larger than its points. The bounds must grow with it: round 8 and outline 3.5 need the 13.5
  // pixels of padding computed next.
  Sdf sdf = [pts, round](Vector2 p) { return SdPolygon(p, pts) - round; };
  Rect b = BoundsOf(pts, round + outline + 2);
  FillOutlined(c, b, sdf, Paint::Linear(root, tip, s.fin, s.finEdge), outline, s.outline);
  // Rays fan from the root.
  c.Save();
  // The first and last points are the fin's attachment to the body, so they get no ray. Writing i
  // + 1 < size also avoids the unsigned wrap that size - 1 would give on an empty list.
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    Vector2 to = pts[i];
    Vector2 r0 = Vector2::Lerp(root, to, 0.25f), r1 = Vector2::Lerp(root, to, 0.85f);
    // Adding 4 to the fin's distance shrinks the clip by 4 pixels, which keeps the rays clear of
    // the outline.
    FillInside(
        c, BoundsOf({r0, r1}, 3), [&](Vector2 p) { return sdf(p) + 4; },
        [&](Vector2 p) { return SdSegment(p, r0, r1) - 1.2f; }, WithAlpha(Darker(s.fin, 0.3f), 0.45f));
  }
  c.Restore();
}

// Paints from back to front: tail, top and bottom fins, prickles, body, markings, side fin, face,
// crown, sparkles. The order matters because each layer hides the roots or edges of those before
// it. Nearly all positions derive from the centre m and the radii r, so a new body size carries
// its parts along.
void Fish(SpriteCanvas& c, const FishStyle& s0, Mood mood) {
  FishStyle s = s0;
  // The pointers let the loop change the local copy, leaving the shared style alone. The outline
  // is not in the list, so a sad fish keeps its full contour.
  if (mood == Mood::Sad) {
    // A sad fish loses a little colour; the game tints it further while it burns.
    for (Color* col : {&s.top, &s.body, &s.belly, &s.fin, &s.finEdge, &s.pattern}) *col = Desaturate(*col, 0.3f);
  }
  // The centre lies right of the middle of the 256 pixel canvas to leave room for the tail. With
  // radius 70 and tail size 0.95, the Flowing tail starts at x 94 and its farthest point is at 18,
  // before rounding.
  Vector2 m{158, 94};
  Vector2 r = s.radii;
  // The lift makes room for the long belly fin used with the sail: at r.y 52 its rounded edge ends
  // at 98 - 52 - 36 - 6 = 4, enough for the 3.5 outline. At 94 it would end at 0 and the outline
  // would be cut off.
  if (s.dorsal == Dorsal::Sail) m.y = 98;
  float tailX = m.x - r.x - 4;  // where the tail meets the body
  // The smooth minimum melts a capsule into the ellipse, giving a tapering root where the tail
  // joins instead of a hard corner. Capturing by value lets the later clip function carry its own
  // copy.
  Sdf body = [=](Vector2 p) {
    float e = SdEllipse(p, m, r);
    float stem = SdSegment(p, {m.x - r.x * 0.5f, m.y}, {tailX + 2, m.y}) - r.y * 0.28f;
    return SMin(e, stem, 18);
  };
  float ts = s.tailSize;
  // ---- fins behind the body ----
  Vector2 tr{tailX + 10, m.y};
  // Each tail lists its points from the upper joint round the far edge to the lower joint. Only
  // the offsets from the root scale with ts; the joint itself stays put, so a small or large tail
  // remains attached.
  switch (s.tail) {
    case Tail::Fan:
      Fin(c,
          {{tr.x, m.y + 8},
           {tr.x - 50 * ts, m.y + 50 * ts},
           {tr.x - 64 * ts, m.y + 16 * ts},
           {tr.x - 64 * ts, m.y - 16 * ts},
           {tr.x - 50 * ts, m.y - 50 * ts},
           {tr.x, m.y - 8}},
          8, tr, {tr.x - 60 * ts, m.y}, s);
      break;
    case Tail::Fork:
      // The middle point reaches back 30 while the tips reach 58, and that difference cuts the
      // notch of the fork.
      Fin(c,
          {{tr.x, m.y + 8},
           {tr.x - 46 * ts, m.y + 54 * ts},
           {tr.x - 58 * ts, m.y + 40 * ts},
           {tr.x - 30 * ts, m.y},
           {tr.x - 58 * ts, m.y - 40 * ts},
           {tr.x - 46 * ts, m.y - 54 * ts},
           {tr.x, m.y - 8}},
          6, tr, {tr.x - 56 * ts, m.y}, s);
      break;
    case Tail::Round:
      Fin(c,
          {{tr.x, m.y + 6},
           {tr.x - 26 * ts, m.y + 34 * ts},
           {tr.x - 48 * ts, m.y + 22 * ts},
           {tr.x - 50 * ts, m.y - 22 * ts},
           {tr.x - 26 * ts, m.y - 34 * ts},
           {tr.x, m.y - 6}},
          10, tr, {tr.x - 46 * ts, m.y}, s);
      break;
    case Tail::Flowing:
      // Three soft lobes drooping a little, like a veil.
      Fin(c,
          {{tr.x + 4, m.y + 10},
           {tr.x - 38 * ts, m.y + 60 * ts},
           {tr.x - 72 * ts, m.y + 56 * ts},
           {tr.x - 58 * ts, m.y + 20 * ts},
           {tr.x - 80 * ts, m.y - 6 * ts},
           {tr.x - 62 * ts, m.y - 32 * ts},
           {tr.x - 70 * ts, m.y - 66 * ts},
           {tr.x - 32 * ts, m.y - 56 * ts},
           {tr.x + 4, m.y - 10}},
          8, tr, {tr.x - 74 * ts, m.y}, s);
      break;
  }
  // Y grows upwards, so top is the larger number. Fin roots lie 8 to 18 pixels inside these limits
  // because the body curves away from them: at 0.75 of the width and r.y 48 its edge is already 16
  // below top, so the Flowing fin starts at 18.
  float top = m.y + r.y, bottom = m.y - r.y;
  switch (s.dorsal) {
    case Dorsal::Small:
      Fin(c,
          {{m.x - r.x * 0.5f, top - 12},
           {m.x - r.x * 0.3f, top + 24},
           {m.x + r.x * 0.05f, top + 22},
           {m.x + r.x * 0.3f, top - 10}},
          7, {m.x - r.x * 0.1f, top - 8}, {m.x - r.x * 0.2f, top + 24}, s);
      break;
    case Dorsal::Sail:
      Fin(c,
          {{m.x - r.x * 0.55f, top - 16},
           {m.x - r.x * 0.85f, top + 38},
           {m.x - r.x * 0.45f, top + 32},
           {m.x + r.x * 0.35f, top - 8}},
          6, {m.x - r.x * 0.1f, top - 10}, {m.x - r.x * 0.7f, top + 55}, s);
      break;
    case Dorsal::Spiky: {
      // Five peaks, each followed by a notch, between two points sunk into the body. Going forward
      // the peaks drop from 30 to 18 above the back and the notches from 8 to 2, so the crest
      // slopes down towards the head.
      std::vector<Vector2> pts{{m.x - r.x * 0.62f, top - 18}};
      for (int i = 0; i < 5; ++i) {
        float x = m.x - r.x * 0.55f + i * r.x * 0.2f;
        pts.push_back({x - r.x * 0.02f, top + 30 - i * 3.0f});
        pts.push_back({x + r.x * 0.09f, top + 8 - i * 1.5f});
      }
      pts.push_back({m.x + r.x * 0.45f, top - 14});
      Fin(c, pts, 3, {m.x, top - 10}, {m.x - r.x * 0.1f, top + 30}, s);
      break;
    }
    case Dorsal::Flowing:
      Fin(c,
          {{m.x - r.x * 0.75f, top - 18},
           {m.x - r.x * 1.25f, top + 30},
           {m.x - r.x * 0.95f, top + 44},
           {m.x - r.x * 0.3f, top + 30},
           {m.x + r.x * 0.3f, top - 8}},
          7, {m.x - r.x * 0.2f, top - 10}, {m.x - r.x * 1.0f, top + 40}, s);
      break;
  }
  if (s.tallBelly)
    Fin(c,
        {{m.x - r.x * 0.55f, bottom + 14},
         {m.x - r.x * 0.85f, bottom - 36},
         {m.x - r.x * 0.45f, bottom - 30},
         {m.x + r.x * 0.2f, bottom + 8}},
        6, {m.x - r.x * 0.1f, bottom + 10}, {m.x - r.x * 0.7f, bottom - 46}, s);
  else
    Fin(c,
        {{m.x - r.x * 0.35f, bottom + 10},
         {m.x - r.x * 0.25f, bottom - 16},
         {m.x + r.x * 0.05f, bottom - 12},
         {m.x + r.x * 0.15f, bottom + 8}},
        6, {m.x - r.x * 0.1f, bottom + 8}, {m.x - r.x * 0.1f, bottom - 16}, s);
  // Sixteen directions, 22.5 degrees apart from 8 degrees on. The test on d.x drops those at 143,
  // 165.5, 188 and 210.5 degrees, leaving twelve.
  if (s.spikes) {
    for (int i = 0; i < 16; ++i) {
      float a = (i * 360.0f / 16 + 8) * kPi / 180;
      Vector2 d{std::cos(a), std::sin(a)};
      if (d.x < -0.75f) continue;  // not into the tail
      // The base lies at 92% of the radius, so the body painted afterwards covers it. The tip
      // reaches 14 pixels past the edge, and side is the direction turned a quarter, making the
      // base 12 wide.
      Vector2 base = m + Vector2{d.x * r.x, d.y * r.y} * 0.92f;
      Vector2 tip = m + Vector2{d.x * (r.x + 14), d.y * (r.y + 14)};
      Vector2 side{-d.y * 6, d.x * 6};
      std::vector<Vector2> sp{base + side, tip, base - side};
      FillOutlined(
          c, BoundsOf(sp, 5), [sp](Vector2 p) { return SdPolygon(p, sp) - 1.5f; }, Mix(s.fin, s.finEdge, 0.5f), 2.5f,
          s.outline);
    }
  }
  // ---- the body ----
  Rect b{tailX - 8, bottom - 8, m.x + r.x - tailX + 16, 2 * r.y + 16};
  // The two stops of the same colour hold a plain band between the back and belly blends. With r.y
  // 58 the height is 116, so the band runs from about 52 to 72 pixels below the top.
  FillOutlined(c, b, body, Paint::Linear({0, top}, {0, bottom}, s.top, s.belly).Stop(0.45f, s.body).Stop(0.62f, s.body),
               4.5f, s.outline);
  // Markings are clipped half a pixel inside the body so that they don't spill onto its outline.
  Sdf inside = [body](Vector2 p) { return body(p) + 0.5f; };
  switch (s.pat) {
    case Pattern::None:
      break;
    case Pattern::Stripes:
      // k places a stripe as a fraction of the half width. The capsules run the full height and
      // lean forward by 12 pixels; the clip trims their ends to the body.
      for (float k : {-0.45f, 0.05f})
        FillInside(
            c, b, inside,
            [&](Vector2 p) {
              return SdSegment(p, {m.x + r.x * k - 6, bottom}, {m.x + r.x * k + 6, top}) - 8;
            },
            s.pattern);
      break;
    case Pattern::Bands:
      // Thinner than the stripes, 9 pixels against 16, and leaning the other way. The foremost at
      // 0.15 stays behind the eye, which sits at 0.48.
      for (float k : {-0.55f, -0.2f, 0.15f})
        FillInside(
            c, b, inside,
            [&](Vector2 p) {
              return SdSegment(p, {m.x + r.x * k + 4, bottom}, {m.x + r.x * k - 4, top}) - 4.5f;
            },
            s.pattern);
      break;
    case Pattern::Spots: {
      // Each row is x and y as fractions of the body radii, then a radius in pixels. Spots
      // therefore spread with a larger body but don't grow: with radii 76 by 56 the first lies
      // 34.2 left of and 19.6 above the centre.
      const float spots[][3] = {{-0.45f, 0.35f, 7}, {-0.15f, 0.55f, 6}, {-0.62f, -0.05f, 5}, {-0.25f, 0.1f, 8},
                                {0.1f, 0.62f, 5},   {-0.4f, -0.35f, 5}, {0.05f, 0.3f, 4}};
      for (auto& sp : spots)
        FillInside(
            c, b, inside,
            [&](Vector2 p) {
              return SdCircle(p, {m.x + r.x * sp[0], m.y + r.y * sp[1]}, sp[2]);
            },
            s.pattern);
      break;
    }
    case Pattern::Scales:
      for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 4; ++i) {
          // Odd rows shift by 8.5, half the 17 pixel spacing, so the scales interlock like roof
          // tiles.
          Vector2 at{m.x - r.x * 0.62f + i * 17 + (row % 2) * 8.5f, m.y + r.y * (0.35f - row * 0.35f)};
          // The absolute distance less 1.4 makes a ring 2.8 pixels thick. The second term is
          // negative above at.y - 1, so the maximum keeps just the upper arc of each ring.
          FillInside(
              c, b, inside, [&](Vector2 p) { return std::max(std::fabs(SdCircle(p, at, 8)) - 1.4f, at.y - 1 - p.y); },
              s.pattern);
        }
      break;
  }
  // Belly light and the gloss along the back.
  c.Save();
  // The wide feather gives this patch a soft edge; Save and Restore confine it, or the shapes that
  // follow would blur as well.
  c.SetFeather(14);
  FillInside(
      c, b, inside,
      [&](Vector2 p) {
        return SdEllipse(p, {m.x + r.x * 0.25f, m.y - r.y * 0.55f}, {r.x * 0.6f, r.y * 0.35f});
      },
      WithAlpha(s.belly, 0.7f));
  c.Restore();
  c.Highlight({m.x - r.x * 0.05f, m.y + r.y * 0.62f}, {r.x * 0.5f, r.y * 0.18f}, 0.55f, -4);
  // Gill line.
  c.Save();
  FillInside(
      c, b, inside,
      [&](Vector2 p) {
        // The gill is the front half of an elliptical ring: gc.x + 2 - p.x is negative to the
        // right of the centre, and the maximum discards the rest.
        Vector2 gc{m.x + r.x * 0.05f, m.y - r.y * 0.05f};
        float ring = std::fabs(SdEllipse(p, gc, {r.y * 0.42f, r.y * 0.6f})) - 1.6f;
        return std::max(ring, gc.x + 2 - p.x);
      },
      WithAlpha(Darker(s.body, 0.35f), 0.5f));
  c.Restore();
  // Side fin: narrow where it joins the body, fanning back and down.
  Vector2 pf{m.x + r.x * 0.02f, m.y - r.y * 0.2f};
  // This fin comes after the body and its markings so that it lies on the flank, with a slightly
  // thinner outline than the fins behind.
  Fin(c,
      {{pf.x + 6, pf.y + 3},
       {pf.x - 20, pf.y + 12},
       {pf.x - 32, pf.y + 2},
       {pf.x - 26, pf.y - 14},
       {pf.x + 4, pf.y - 3}},
      5, {pf.x + 6, pf.y}, {pf.x - 30, pf.y}, s, 3);

  // ---- the face ----
  float er = 21 * s.eye;
  // Eye and mouth use fractions of the radii, so the face keeps its place on long and round bodies
  // alike.
  Vector2 eye{m.x + r.x * 0.48f, m.y + r.y * 0.2f};
  // Inside the outline at that height, with room for the open grin.
  Vector2 mouth{m.x + r.x * 0.975f - 17, m.y - r.y * 0.22f};
  Color ink = pal::kInk;
  // Rosy cheek.
  c.Save();
  c.SetFeather(8);
  c.FillEllipse({eye.x + er * 0.1f, eye.y - er * 1.45f}, {er * 0.7f, er * 0.4f},
                Color{1, 0.35f, 0.45f, mood == Mood::Happy ? 0.55f : (mood == Mood::Sad ? 0.15f : 0.35f)});
  c.Restore();
  // The closed eye replaces the whole open one, so a happy fish shows neither pupil nor lashes,
  // even when its style asks for lashes.
  if (mood == Mood::Happy) {
    // Eyes shut in a grin: a thick upturned arc.
    c.StrokePolyline(ArcPts({eye.x, eye.y - er * 0.25f}, {er * 0.8f, er * 0.75f}, 15, 165), 6.5f, ink);
  } else {
    // The larger ink disc under the white one leaves a 3 pixel rim.
    c.FillCircle(eye, er + 3, ink);
    c.FillCircle(eye, er, Color::white());
    // A sad gaze drops, a normal one looks ahead. The offset must leave room for the pupil of 0.66
    // er: the sad one is about 0.30 er long, so the pupil reaches 0.96 er and stays within the
    // white.
    Vector2 look = mood == Mood::Sad ? Vector2{er * 0.12f, -er * 0.28f} : Vector2{er * 0.2f, er * 0.02f};
    Vector2 pu = eye + look;
    c.FillCircle(pu, er * 0.66f, Paint::Radial(pu + Vector2{0, -er * 0.2f}, er * 0.7f, Hex(0x4a3a70), ink));
    c.FillCircle(pu + Vector2{-er * 0.22f, er * 0.24f}, er * 0.26f, Color::white());
    c.FillCircle(pu + Vector2{er * 0.24f, -er * 0.22f}, er * 0.11f, Color::white());
    if (mood == Mood::Sad) {
      // A heavy lid and a brow raised towards the middle of the face.
      auto lid = [&](Vector2 p) { return (eye.y + er * 0.25f - p.y) + (p.x - eye.x) * 0.35f; };
      // lid is negative above a line that rises to the right, so the fill covers the upper eye and
      // hangs lower at the back. It has to follow the pupil to hide part of it, and takes the skin
      // colours to look like part of the head.
      FillInside(
          c, Around(eye, {er + 4, er + 4}), [&](Vector2 p) { return SdCircle(p, eye, er + 0.5f); }, lid,
          Paint::Linear({0, eye.y + er}, {0, eye.y}, s.top, s.body));
      // The absolute value turns the same half plane into a narrow strip along its border, which
      // inks the edge of the lid.
      FillInside(
          c, Around(eye, {er + 4, er + 4}), [&](Vector2 p) { return SdCircle(p, eye, er + 1); },
          [&](Vector2 p) { return std::fabs(lid(p)) - 2.2f; }, pal::kInk);
      c.StrokeLine({eye.x - er * 0.7f, eye.y + er * 1.45f}, {eye.x + er * 0.75f, eye.y + er * 1.75f}, 5, ink);
      // A tear.
      Vector2 t{eye.x - er * 0.35f, eye.y - er * 1.45f};
      // A triangle with its point 13 pixels up, joined to a disc of nearly the same half width,
      // makes the drop.
      c.FillPolygon({{t.x - 6, t.y}, {t.x, t.y + 13}, {t.x + 6, t.y}}, Hex(0x7fd4ff));
      c.FillCircle(t, 6.2f, Hex(0x7fd4ff));
      c.FillCircle(t + Vector2{-2, 2}, 2, Color::white());
    } else if (s.lashes) {
      // Three lashes fan across the top of the eye, starting just inside the ink rim. The extra -2
      // in x bends their ends backwards.
      for (float a : {60.0f, 90.0f, 120.0f}) {
        float ra = a * kPi / 180;
        Vector2 d{std::cos(ra), std::sin(ra)};
        c.StrokeLine(eye + d * (er + 1), eye + d * (er + 9) + Vector2{-2, 0}, 3.5f, ink);
      }
    }
  }
  // Lips take precedence over the happy grin, so a fish with lips has the same mouth when normal
  // and happy. A sad one falls through to the frown.
  if (s.lips && mood != Mood::Sad) {
    c.FillEllipse(mouth + Vector2{2, 2}, {7, 5}, Hex(0xff5a8a));
    c.FillEllipse(mouth + Vector2{2, -5}, {6.5f, 4.5f}, Hex(0xff5a8a));
    c.FillCircle(mouth + Vector2{0, 3}, 1.8f, Color{1, 1, 1, 0.7f});
  } else if (mood == Mood::Happy) {
    // An open grin with a tongue.
    Sdf grin = [=](Vector2 p) { return std::max(SdEllipse(p, mouth, {13, 12}), p.y - mouth.y - 1); };
    // The grin is an ellipse cut off just above mouth.y: the second term of its maximum is
    // positive higher up, leaving the lower half.
    FillOutlined(c, Around(mouth, {15, 14}), grin, Hex(0x9a2a4a), 2.5f, ink);
    FillInside(
        c, Around(mouth, {15, 14}), grin,
        [=](Vector2 p) {
          // The tongue's centre lies on the bottom edge of the grin, so the clip leaves about its
          // upper half visible.
          return SdCircle(p, mouth + Vector2{0, -12}, 8);
        },
        Hex(0xff7a9a));
  } else if (mood == Mood::Sad) {
    // An arch for the frown, with its centre below the mouth; the normal smile uses the bottom of
    // an arc centred above it.
    c.StrokePolyline(ArcPts(mouth + Vector2{0, -12}, {10, 8}, 40, 140, 10), 4, ink);
  } else {
    c.StrokePolyline(ArcPts(mouth + Vector2{0, 9}, {10, 9}, 220, 320, 10), 4, ink);
  }
  if (s.crown) {
    Vector2 cr{m.x + r.x * 0.18f, top + 4};
    // The tilt covers the crown and its jewels; without the matching Restore the sparkles would be
    // rotated too.
    c.Save();
    c.RotateAround(cr, -12);
    std::vector<Vector2> pts{{cr.x - 22, cr.y},      {cr.x - 25, cr.y + 28}, {cr.x - 12, cr.y + 14}, {cr.x, cr.y + 32},
                             {cr.x + 12, cr.y + 14}, {cr.x + 25, cr.y + 28}, {cr.x + 22, cr.y}};
    FillOutlined(
        c, BoundsOf(pts, 6), [pts](Vector2 p) { return SdPolygon(p, pts) - 2; },
        Paint::Linear({0, cr.y + 30}, {0, cr.y}, pal::kGoldLight, pal::kGoldDark).Stop(0.5f, pal::kGold), 3,
        Darker(pal::kGoldDark, 0.35f));
    // These offsets repeat the three peaks of the crown polygon, so the two lists must change
    // together.
    for (auto [x, y] : {std::pair{-25.0f, 28.0f}, {0.0f, 32.0f}, {25.0f, 28.0f}})
      c.FillCircle({cr.x + x, cr.y + y}, 4, Hex(0xff4d8a));
    c.FillCircle({cr.x, cr.y + 8}, 4.5f, Hex(0x4ad0ff));
    c.Restore();
  }
  if (mood == Mood::Happy) {
    for (auto [x, y, k] : {std::tuple{m.x + r.x * 0.95f, top + 8, 1.0f}, {m.x + r.x * 0.4f, top + 26, 0.7f}})
      c.FillStar({x, y}, 11 * k, 3 * k, 4, Color{1, 0.95f, 0.6f, 1}, 90);
  }
}

// The index becomes the sprite name: entry 3 is fish3, fish3_happy and fish3_sad. Reordering
// entries changes which fish those names show, and the count must agree with the loop in
// RegisterCreatureArt.
const FishStyle kFish[9] = {
    // 0: a golden-orange veil tail
    {.top = Hex(0xff7a1a),
     .body = Hex(0xff9a2e),
     .belly = Hex(0xffe3a8),
     .fin = Hex(0xffa940),
     .finEdge = Hex(0xfff1c8),
     .outline = Hex(0xa8420c),
     .pattern = Hex(0xffc070),
     .radii = {70, 58},
     .tail = Tail::Flowing,
     .tailSize = 0.95f,
     .pat = Pattern::Scales},
    // 1: sky blue with white spots and yellow fins
    {.top = Hex(0x2a7ee8),
     .body = Hex(0x4ab0ff),
     .belly = Hex(0xdaf4ff),
     .fin = Hex(0xffce2a),
     .finEdge = Hex(0xfff3a0),
     .outline = Hex(0x164a9a),
     .pattern = Color{1, 1, 1, 0.85f},
     .radii = {76, 56},
     .tail = Tail::Fork,
     .pat = Pattern::Spots},
    // 2: a round pink puffer with lashes
    {.top = Hex(0xff5aa0),
     .body = Hex(0xff8fc0),
     .belly = Hex(0xffe8f3),
     .fin = Hex(0xffb0d8),
     .finEdge = Hex(0xffe8f6),
     .outline = Hex(0xa8245e),
     .pattern = Hex(0xff6aa8),
     .radii = {64, 62},
     .tail = Tail::Round,
     .tailSize = 0.75f,
     .spikes = true,
     .lashes = true,
     .eye = 1.1f},
    // 3: a long green fish with dark stripes
    {.top = Hex(0x2f9a3a),
     .body = Hex(0x66d05a),
     .belly = Hex(0xeaffc4),
     .fin = Hex(0xa8e860),
     .finEdge = Hex(0xf0ffc8),
     .outline = Hex(0x1c5a22),
     .pattern = WithAlpha(Hex(0x2a8a34), 0.8f),
     .radii = {88, 46},
     .tail = Tail::Fork,
     .tailSize = 0.9f,
     .pat = Pattern::Stripes,
     .eye = 0.95f},
    // 4: a tall violet sail fish with yellow bands
    {.top = Hex(0x7446d8),
     .body = Hex(0xa072ff),
     .belly = Hex(0xeadfff),
     .fin = Hex(0xffd45a),
     .finEdge = Hex(0xfff6d0),
     .outline = Hex(0x3f2490),
     .pattern = WithAlpha(Hex(0xffd84a), 0.9f),
     .radii = {56, 52},
     .tail = Tail::Fan,
     .tailSize = 0.85f,
     .dorsal = Dorsal::Sail,
     .pat = Pattern::Bands,
     .tallBelly = true},
    // 5: a coral red fish with a spiky crest
    {.top = Hex(0xd42c2c),
     .body = Hex(0xff5a4a),
     .belly = Hex(0xffe2cc),
     .fin = Hex(0xffa08a),
     .finEdge = Hex(0xfff0e0),
     .outline = Hex(0x8a1418),
     .pattern = Color{1, 0.95f, 0.9f, 0.8f},
     .radii = {74, 56},
     .tail = Tail::Fan,
     .dorsal = Dorsal::Spiky,
     .pat = Pattern::Bands},
    // 6: lemon yellow with blue fins and rosy lips
    {.top = Hex(0xffba12),
     .body = Hex(0xffde40),
     .belly = Hex(0xfffbe2),
     .fin = Hex(0x5ec8ff),
     .finEdge = Hex(0xd8f4ff),
     .outline = Hex(0xb07008),
     .pattern = WithAlpha(Hex(0xff9a2a), 0.8f),
     .radii = {66, 62},
     .tail = Tail::Fork,
     .tailSize = 0.85f,
     .pat = Pattern::Spots,
     .lips = true},
    // 7: a teal fish with long flowing magenta fins
    {.top = Hex(0x1294a4),
     .body = Hex(0x2ccac0),
     .belly = Hex(0xd0fff4),
     .fin = Hex(0xc05ae8),
     .finEdge = Hex(0xffa8e4),
     .outline = Hex(0x0a5660),
     .pattern = Hex(0x5ae0d0),
     .radii = {64, 48},
     .tail = Tail::Flowing,
     .tailSize = 1.05f,
     .dorsal = Dorsal::Flowing,
     .eye = 0.95f},
    // 8: the golden one with a crown
    {.top = Hex(0xf0a010),
     .body = Hex(0xffd23a),
     .belly = Hex(0xfff6c8),
     .fin = Hex(0xff9ad0),
     .finEdge = Hex(0xb0e8ff),
     .outline = Hex(0x9a5a06),
     .pattern = Hex(0xffe890),
     .radii = {70, 58},
     .tail = Tail::Fan,
     .tailSize = 1.05f,
     .pat = Pattern::Scales,
     .crown = true},
};

// ---- enemies ----

void AngryEyes(SpriteCanvas& c, Vector2 l, Vector2 r, float er, bool sad) {
  Color ink = pal::kInk;
  for (Vector2 e : {l, r}) {
    // Comparing with the midpoint tells the eyes apart, so one loop can mirror pupils and brows.
    // The left pupil moves right and the right one left, giving a stare that converges.
    bool left = e.x < (l.x + r.x) * 0.5f;
    if (sad) {
      // Knocked out: crossed eyes.
      c.StrokeLine(e + Vector2{-er * 0.7f, -er * 0.7f}, e + Vector2{er * 0.7f, er * 0.7f}, 5, ink);
      c.StrokeLine(e + Vector2{-er * 0.7f, er * 0.7f}, e + Vector2{er * 0.7f, -er * 0.7f}, 5, ink);
      // A beaten enemy gets the cross alone, without whites, pupils or brows.
      continue;
    }
    c.FillCircle(e, er + 3, ink);
    c.FillCircle(e, er, Color::white());
    Vector2 pu = e + Vector2{left ? er * 0.2f : -er * 0.2f, -er * 0.1f};
    c.FillCircle(pu, er * 0.55f, ink);
    c.FillCircle(pu + Vector2{-er * 0.2f, er * 0.2f}, er * 0.18f, Color::white());
    // Brows slanting down to the middle.
    float dir = left ? 1.0f : -1.0f;
    // dir points to the middle of the face. For a left eye of radius 14 the brow runs from 15.4
    // left and 17.5 up to 12.6 right and 8.4 up.
    c.StrokeLine(e + Vector2{-dir * er * 1.1f, er * 1.25f}, e + Vector2{dir * er * 0.9f, er * 0.6f}, 6, ink);
  }
}

// Paints the tentacles first so that the head covers their roots, then the face on top. The sad
// form keeps the layout but pales the colours, stills the sway and changes eyes and mouth.
void Octo(SpriteCanvas& c, bool sad) {
  Color body = sad ? Hex(0xd8a0e8) : Hex(0xc054e0), light = sad ? Hex(0xf4dcff) : Hex(0xf0a8ff),
        dark = sad ? Hex(0x9a70b0) : Hex(0x7a2aa0), outline = Hex(0x4a1468);
  Vector2 head{96, 112};
  Shadow(c, {96, 10}, {70, 8}, 0.3f);
  // Tentacles: curling capsule chains.
  for (int i = 0; i < 5; ++i) {
    // Roots stand at x 52, 74, 96, 118 and 140, centred on the head. curl runs from -0.7 to 0.7,
    // so the outer tips drift 28 pixels outwards and the middle one hangs straight apart from its
    // sway.
    float x0 = 52 + i * 22.0f;
    float curl = (i - 2) * 0.35f;
    std::vector<Vector2> pts;
    for (int k = 0; k <= 10; ++k) {
      float t = k / 10.0f;
      // Adding i shifts the phase, so neighbouring tentacles don't bend in step.
      float wob = sad ? 0 : 9 * std::sin(t * 5 + i);
      pts.push_back({x0 + curl * 40 * t * t + wob, 86 - t * 62});
    }
    Sdf tent = [pts](Vector2 p) {
      float d = 1e9f;
      // The union of capsules is the smallest of their distances, starting from a huge value so
      // that the first segment wins. The radius tapers from 13 at the root to 5.8 on the tenth and
      // last segment, where t is 0.9.
      for (size_t k = 0; k + 1 < pts.size(); ++k) {
        float t = float(k) / (pts.size() - 1);
        d = std::min(d, SdSegment(p, pts[k], pts[k + 1]) - (13 - 8 * t));
      }
      return d;
    };
    FillOutlined(c, BoundsOf(pts, 16), tent, Paint::Linear({0, 90}, {0, 20}, body, dark), 3.5f, outline);
    // Suckers go on points 3, 5 and 7, with radii 2.6, 2.2 and 1.8 to follow the taper.
    for (int k = 3; k <= 8; k += 2)
      c.FillCircle(pts[size_t(k)] + Vector2{0, -2}, 3.2f - k * 0.2f, WithAlpha(light, 0.8f));
  }
  Sdf dome = [head](Vector2 p) { return SdEllipse(p, head, {64, 58}); };
  FillOutlined(c, Around(head, {68, 62}), dome,
               Paint::Radial(head + Vector2{-20, 30}, 90, light, dark).Stop(0.45f, body), 4, outline);
  c.Highlight(head + Vector2{-18, 34}, {26, 14}, 0.6f, 20);
  for (auto [x, y, rr] : {std::tuple{-30.0f, 20.0f, 6.0f}, {28.0f, 30.0f, 5.0f}, {40.0f, 6.0f, 4.0f}})
    c.FillCircle(head + Vector2{x, y}, rr, WithAlpha(dark, 0.5f));
  AngryEyes(c, head + Vector2{-22, -6}, head + Vector2{22, -6}, 14, sad);
  Vector2 mo = head + Vector2{0, -34};
  if (sad)
    c.StrokePolyline(
        {mo + Vector2{-12, 0}, mo + Vector2{-6, 4}, mo + Vector2{0, 0}, mo + Vector2{6, 4}, mo + Vector2{12, 0}}, 4,
        pal::kInk);
  else
    c.StrokePolyline(ArcPts(mo + Vector2{0, -8}, {10, 7}, 40, 140, 10), 4.5f, pal::kInk);
}

// Built from back to front: legs, arms and claws, eye stalks, shell, then eyes and mouth.
// Multiplying x offsets by side, -1 or 1, mirrors one set of numbers for both halves.
void Crab(SpriteCanvas& c, bool sad) {
  Color body = sad ? Hex(0xffb0a0) : Hex(0xff5a3a), light = sad ? Hex(0xffe6dc) : Hex(0xffb08a),
        dark = sad ? Hex(0xc88070) : Hex(0xc02a1a), outline = Hex(0x6a140c);
  Vector2 m{96, 66};
  Shadow(c, {96, 10}, {76, 8}, 0.3f);
  // Legs, three a side, fanning out so they read as legs rather than a comb.
  for (int side : {-1, 1})
    for (int i = 0; i < 3; ++i) {
      // Hip, knee and foot. On the right the first leg runs from 120, 54 over 134, 68 to 138, 38;
      // the third from 142, 44 over 164, 50 to 176, 30, so each leg reaches farther out.
      Vector2 a = m + Vector2{side * (24.0f + i * 11), -12.0f - i * 5};
      Vector2 k = a + Vector2{side * (14.0f + i * 4), 14.0f - i * 4};
      Vector2 f = k + Vector2{side * (4.0f + i * 4), -30.0f + i * 5};
      // The wide dark stroke goes first, leaving a rim of 2.75 pixels on each side of the narrower
      // one. The arms and stalks use the same two strokes.
      c.StrokePolyline({a, k, f}, 11, outline);
      c.StrokePolyline({a, k, f}, 5.5f, dark);
    }
  // Claws on arms, raised (or drooping when beaten).
  for (int side : {-1, 1}) {
    Vector2 sh = m + Vector2{side * 48.0f, 10};
    Vector2 cl = sad ? m + Vector2{side * 62.0f, -10} : m + Vector2{side * 66.0f, 62};
    c.StrokeLine(sh, cl, 16, outline);
    c.StrokeLine(sh, cl, 9, body);
    c.Save();
    // The angle is multiplied by side so that the claws tilt as mirror images. Restore ends the
    // rotation before the other claw is placed.
    c.RotateAround(cl, side * (sad ? -60.0f : 20.0f));
    // Taking the maximum with the negated wedge subtracts it from the ellipse, which opens the
    // pincer at its outer top.
    Sdf pincer = [cl, side](Vector2 p) {
      float big = SdEllipse(p, cl + Vector2{0, 6}, {18, 20});
      float cut = SdPolygon(
          p, {cl + Vector2{-side * 2.0f, 10}, cl + Vector2{side * 14.0f, 30}, cl + Vector2{-side * 10.0f, 32}});
      return std::max(big, -cut);
    };
    FillOutlined(c, Around(cl + Vector2{0, 6}, {22, 24}), pincer,
                 Paint::Radial(cl + Vector2{-6, 14}, 30, light, dark).Stop(0.4f, body), 3.5f, outline);
    c.Restore();
  }
  Sdf shell = [m](Vector2 p) { return SdEllipse(p, m, {56, 36}); };
  // Eye stalks behind the shell.
  Vector2 el = m + Vector2{-16, 50}, erp = m + Vector2{16, 50};
  // The stalks begin 20 above the centre, inside the shell, whose edge there is about 34 up. The
  // shell painted next hides their lower ends.
  for (Vector2 e : {el, erp}) {
    c.StrokeLine({e.x, m.y + 20}, e, 9, outline);
    c.StrokeLine({e.x, m.y + 20}, e, 4.5f, body);
  }
  FillOutlined(c, Around(m, {60, 40}), shell, Paint::Radial(m + Vector2{-16, 20}, 70, light, dark).Stop(0.45f, body), 4,
               outline);
  c.Highlight(m + Vector2{-14, 20}, {22, 9}, 0.6f, 12);
  for (auto [x, y] : {std::pair{-26.0f, 4.0f}, {24.0f, 10.0f}, {0.0f, -14.0f}})
    c.FillCircle(m + Vector2{x, y}, 4, WithAlpha(dark, 0.55f));
  // The eyes use the stalk ends as their centres, so moving el or erp moves both together.
  AngryEyes(c, el, erp, 11, sad);
  Vector2 mo = m + Vector2{0, -8};
  if (sad)
    c.StrokePolyline(ArcPts(mo + Vector2{0, -10}, {10, 7}, 40, 140, 10), 4, pal::kInk);
  else {
    // A toothy scowl.
    Sdf mouth = [mo](Vector2 p) { return SdBox(p, {mo.x - 14, mo.y - 6, 28, 10}, 4); };
    FillOutlined(c, Around(mo, {18, 10}), mouth, Hex(0x5a0c10), 2.5f, pal::kInk);
    // The bases sit on the upper edge of the mouth box, 4 above mo, and the points hang down to 2
    // below it.
    for (float x : {-8.0f, 0.0f, 8.0f})
      c.FillPolygon({mo + Vector2{x - 3.5f, 4}, mo + Vector2{x + 3.5f, 4}, mo + Vector2{x, -2}}, Color::white());
  }
}

// A big toothy deep-sea brute with a glowing lure; faces left, towards the fish.
void Boss(SpriteCanvas& c, bool sad) {
  Color body = sad ? Hex(0x9aa0c8) : Hex(0x4a4ab8), light = sad ? Hex(0xd8dcf4) : Hex(0x8a8ef0),
        dark = sad ? Hex(0x6a6e90) : Hex(0x24226a), outline = Hex(0x12103a), finC = sad ? Hex(0xb8a0c8) : Hex(0xa050d0);
  // Shifts everything that follows, so the coordinates below are 6 larger than their place in the
  // sprite. The tail's tips at 308, with 6 of rounding and a 4 pixel outline, end at 312 of 320.
  c.Translate({-6, 0});
  Vector2 m{170, 130};
  Shadow(c, {170, 12}, {120, 10}, 0.35f);
  // Tail on the right, fins on the back.
  std::vector<Vector2> tail{{262, 140}, {308, 196}, {292, 130}, {308, 66}, {262, 120}};
  FillOutlined(
      c, BoundsOf(tail, 12), [tail](Vector2 p) { return SdPolygon(p, tail) - 6; },
      Paint::Linear({268, 0}, {318, 0}, finC, Lighter(finC, 0.4f)), 4, outline);
  std::vector<Vector2> spines;
  // Spine tips follow a low arch: the distance from 2.5 takes off 15, 9, 3, 3, 9 and 15, giving
  // heights from 229 at the ends to 241 in the middle.
  for (int i = 0; i < 6; ++i) {
    float x = 120 + i * 22.0f;
    std::vector<Vector2> sp{{x - 10, 200}, {x + 4, 244 - std::abs(i - 2.5f) * 6}, {x + 12, 200}};
    FillOutlined(
        c, BoundsOf(sp, 7), [sp](Vector2 p) { return SdPolygon(p, sp) - 2; }, finC, 3.5f, outline);
  }
  // A second ellipse, 50 to the left and 10 lower, is blended in to make the front of the body
  // heavier, as the base for the jaw.
  Sdf sdf = [m](Vector2 p) {
    return SMin(SdEllipse(p, m, {112, 84}), SdEllipse(p, m + Vector2{-50, -10}, {76, 72}), 20);
  };
  FillOutlined(c, {m.x - 130, m.y - 88, 246, 176}, sdf,
               Paint::Radial(m + Vector2{-40, 50}, 170, light, dark).Stop(0.45f, body), 5, outline);
  c.Highlight(m + Vector2{-20, 60}, {60, 16}, 0.5f, -6);
  // Lure on a stalk over the head.
  Vector2 lure = sad ? Vector2{60, 196} : Vector2{44, 262};
  std::vector<Vector2> stalk = sad ? std::vector<Vector2>{{128, 210}, {96, 232}, {70, 214}, lure}
                                   : std::vector<Vector2>{{128, 210}, {110, 262}, {72, 276}, lure};
  // Both stalk shapes end at lure, so the lamp stays on its tip in either state. The glow comes
  // after the stalk and before the lamp, and is left out when beaten.
  c.StrokePolyline(stalk, 8, outline);
  c.StrokePolyline(stalk, 4, finC);
  if (!sad) c.Glow(lure, 26, Color{1, 0.95f, 0.5f, 0.9f}, 1.4f);
  c.FillCircle(lure, 10, sad ? Hex(0xb0a890) : Hex(0xfff27a));
  c.FillCircle(lure + Vector2{-3, 3}, 3.5f, Color::white());
  // The jaw: a wide dark mouth full of teeth.
  Vector2 mo{92, 96};
  // The attacking mouth is a wide ellipse with another, raised by 40, subtracted from it. What
  // remains is a crescent with its corners turned up; the beaten mouth is a plain flat ellipse.
  Sdf mouth = [mo, sad](Vector2 p) {
    return sad ? SdEllipse(p, mo, {40, 16})
               : std::max(SdEllipse(p, mo, {56, 34}), -SdEllipse(p, mo + Vector2{10, 40}, {70, 30}));
  };
  FillOutlined(c, Around(mo, {60, 38}), mouth, Hex(0x3a0a1e), 4, outline);
  int teeth = sad ? 5 : 7;
  for (int i = 0; i < teeth; ++i) {
    float x = mo.x - (sad ? 30 : 44) + i * (sad ? 15.0f : 14.5f);
    // In the crescent the upper teeth start highest in the middle, 14 above mo, and 5 lower with
    // each step outwards. Clipping to the mouth removes whatever sticks out past the lip.
    float y = sad ? mo.y + 12 : mo.y + 14 - std::abs(i - 3) * 5.0f;
    std::vector<Vector2> t{{x - 6, y}, {x + 6, y}, {x, y - 16}};
    FillInside(
        c, BoundsOf(t, 2), mouth, [t](Vector2 p) { return SdPolygon(p, t); }, Color::white());
  }
  if (!sad)
    for (int i = 0; i < 4; ++i) {
      // The lower teeth stand at -30, -10, 10 and 30 from the mouth's centre. At the outer two the
      // jaw's edge is about 29 below, so the clip trims their bases at 30.
      float x = mo.x - 30 + i * 20.0f;
      std::vector<Vector2> t{{x - 5, mo.y - 30}, {x + 5, mo.y - 30}, {x, mo.y - 16}};
      FillInside(
          c, BoundsOf(t, 2), mouth, [t](Vector2 p) { return SdPolygon(p, t); }, Color::white());
    }
  // One big furious eye.
  Vector2 eye{128, 168};
  if (sad) {
    c.StrokeLine(eye + Vector2{-14, -14}, eye + Vector2{14, 14}, 7, pal::kInk);
    c.StrokeLine(eye + Vector2{-14, 14}, eye + Vector2{14, -14}, 7, pal::kInk);
  } else {
    c.FillCircle(eye, 24, pal::kInk);
    c.FillCircle(eye, 20, Hex(0xfff27a));
    c.FillCircle(eye + Vector2{-5, -2}, 10, pal::kInk);
    c.FillCircle(eye + Vector2{-8, 2}, 3.5f, Color::white());
    // The brow is lower at the front, 18 above the eye's centre against 34 behind, which makes the
    // scowl. It comes last to lie over the eye.
    c.StrokeLine(eye + Vector2{-30, 18}, eye + Vector2{26, 34}, 9, pal::kInk);
  }
  // Gill slits.
  for (int i = 0; i < 3; ++i)
    c.StrokePolyline(ArcPts({196.0f + i * 14, 126}, {18, 34}, 120, 240, 10), 4, WithAlpha(dark, 0.8f));
}

}  // namespace

// Registers 33 sprites: three moods for nine fish, and two states for each of three foes. The
// drawing code uses fixed pixel coordinates, so changing a width or height here crops or offsets
// the art rather than scaling it; pixelsPerUnit sets the size in the world.
void RegisterCreatureArt() {
  const char* g = "creatures";
  for (int i = 0; i < 9; ++i) {
    FishStyle s = kFish[i];
    std::string n = "fish" + std::to_string(i);
    // 1.28 x 1 units: the fish fills about half the bowl.
    engine::SpriteDef def{.width = 256, .height = 200, .pixelsPerUnit = 200};
    // Each closure holds its own copy of the style, because s ends with the loop pass. The normal
    // mood has the bare name, and the other two add a suffix to it.
    AddSprite(g, n, def, [s](SpriteCanvas& c) { Fish(c, s, Mood::Normal); });
    AddSprite(g, n + "_happy", def, [s](SpriteCanvas& c) { Fish(c, s, Mood::Happy); });
    AddSprite(g, n + "_sad", def, [s](SpriteCanvas& c) { Fish(c, s, Mood::Sad); });
  }
  engine::SpriteDef octo{.width = 192, .height = 192, .pixelsPerUnit = 128};
  AddSprite(g, "enemy_octo", octo, [](SpriteCanvas& c) { Octo(c, false); });
  AddSprite(g, "enemy_octo_sad", octo, [](SpriteCanvas& c) { Octo(c, true); });
  engine::SpriteDef crab{.width = 192, .height = 176, .pixelsPerUnit = 128};
  AddSprite(g, "enemy_crab", crab, [](SpriteCanvas& c) { Crab(c, false); });
  AddSprite(g, "enemy_crab_sad", crab, [](SpriteCanvas& c) { Crab(c, true); });
  // At 128 pixels a unit the boss is 2.5 by 2.25 units, against 1.5 by 1.5 for the octo and 1.5 by
  // 1.375 for the crab.
  engine::SpriteDef boss{.width = 320, .height = 288, .pixelsPerUnit = 128};
  AddSprite(g, "boss", boss, [](SpriteCanvas& c) { Boss(c, false); });
  AddSprite(g, "boss_sad", boss, [](SpriteCanvas& c) { Boss(c, true); });
}

}  // namespace art
