// A screen overlay for UI elements. A root canvas (one with no canvas above it) covers the
// screen: it sizes its RectTransform to the reference resolution (1080 x 1920 by default)
// matched to the screen's height, and scales it so that one world unit under the canvas
// is one screen pixel (origin lower-left). Canvases draw over the world in their sorting
// order (ties: creation order). Switching the Canvas component off hides its whole tree and
// takes it out of hit testing; a canvas below another draws in its parent's order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Registry.h"

namespace engine {

class RectTransform;

class Canvas : public Component, public detail::Listed<Canvas> {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int o) { sortingOrder_ = o; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vector2 r) { referenceResolution_ = r; }
  // 0 matches the screen's width, 1 its height; in between blends the two.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void setMatchWidthOrHeight(float m) { matchWidthOrHeight_ = Mathf::Clamp01(m); }

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  bool isRootCanvas() const;
  // The root canvas this one sits in (itself when it is a root).
  Canvas* rootCanvas() const;

  // Places a root canvas over the screen; the UI system calls it every frame.
  void UpdateLayout();
  void Awake() override { UpdateLayout(); }

  static void Reflect(Fields<Canvas>& f);

 private:
  int sortingOrder_ = 0;
  Vector2 referenceResolution_{1080, 1920};
  float matchWidthOrHeight_ = 1;
};

}  // namespace engine
