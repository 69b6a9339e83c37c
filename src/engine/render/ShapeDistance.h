// Signed distances to simple shapes in pixels (negative inside), the building blocks of
// antialiased procedural drawing, and small rectangle helpers.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine {

float SdCircle(Vector2 p, Vector2 centre, float radius);
// A close approximation of the distance to an ellipse; exact on circles.
float SdEllipse(Vector2 p, Vector2 centre, Vector2 radii);
// Distance to a line segment (never negative).
float SdSegment(Vector2 p, Vector2 a, Vector2 b);
// A rectangle with corners rounded by `radius` (clamped to half the shorter side).
float SdBox(Vector2 p, Rect r, float radius = 0);
// A closed outline of any shape (even-odd inside test).
float SdPolygon(Vector2 p, const std::vector<Vector2>& outline);

// The box around `centre` with half-sizes `radii`; a rectangle grown on every side;
// the box around points with `pad` on every side (empty for no points).
Rect Around(Vector2 centre, Vector2 radii);
Rect Grow(Rect r, float by);
Rect BoundsOf(const std::vector<Vector2>& pts, float pad);

}  // namespace engine
