// A transform for interface elements: anchors in the parent's rectangle, a pivot and a size.
// The local position stays the stored truth; the anchored position is derived from it.
#pragma once

#include "engine/core/Transform.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Transform {
 public:
  using Transform::Transform;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 p);
  // The rectangle in local space (relative to the pivot at the local origin).
  Rect rect() const;
  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;

 private:
  Vector2 AnchorReference() const;
};

}  // namespace engine
