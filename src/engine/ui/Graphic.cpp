#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

bool Graphic::GetScreenCorners(Vector2 out[4]) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  Vector3 w[4];
  rt->GetWorldCorners(w);
  for (int i = 0; i < 4; ++i) out[i] = w[i].xy();
  return true;
}

bool Graphic::ContainsScreenPoint(Vector2 p) const {
  Vector2 c[4];
  if (!GetScreenCorners(c)) return false;
  // Inside a convex quad: on the same side of every edge (either winding, for mirrored elements).
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = c[i], b = c[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross > 1e-4f) pos = true;
    if (cross < -1e-4f) neg = true;
  }
  return !(pos && neg);
}

}  // namespace engine
