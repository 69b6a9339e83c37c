// How one liquid looks once its drops have melted into a surface. Lengths are screen
// pixels measured inward from the surface (outward for the glow).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

struct LiquidStyle {
  // Reach of one drop's bump, world units at world scale 1; the drop's scale multiplies it.
  float radius = 0.35f;
  // Field value where liquid begins; a lone drop's bump peaks at 1. Lower values merge
  // drops from farther apart and make lone drops rounder and larger.
  float threshold = 0.35f;
  // Side of one field cell in screen pixels: larger is cheaper and softer.
  int cellPixels = 3;

  Color color{0.25f, 0.6f, 1, 0.92f};      // the body just inside the edge band
  Color deepColor{0.1f, 0.36f, 0.85f, 1};  // the body far from every edge
  float depthPixels = 40;                  // how far in the body takes the deep colour
  // The edge band: rimColor on sides and undersides, surfaceColor where the surface faces
  // up (the liquid's surface line). Their alpha is how strongly they cover the body.
  Color rimColor{0.1f, 0.3f, 0.75f, 1};
  Color surfaceColor{0.75f, 0.92f, 1, 1};
  float rimPixels = 3;
  // A highlight just inside the surface where it faces the light (up and to the left).
  Color glossColor{1, 1, 1, 0.6f};
  float glossPixels = 4;
  // A halo just outside the surface; alpha 0 leaves it out.
  Color glowColor{1, 0.5f, 0.1f, 0};
  float glowPixels = 14;
  // Slow colour motion: the body drifts towards flowColor (by its alpha) in slow waves;
  // speed 0 leaves it still.
  Color flowColor{1, 1, 1, 0};
  float flowSpeed = 0;

  bool operator==(const LiquidStyle&) const = default;
  static void Reflect(Fields<LiquidStyle>& f);
};

}  // namespace engine
