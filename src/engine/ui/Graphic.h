// Base of the UI elements that draw inside their RectTransform (images, texts) and can be
// hit by the pointer. UI elements live under a Canvas; their world corners are screen pixels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Reflect.h"
#include "engine/render/DrawContext.h"

namespace engine {

class Graphic : public Component {
 public:
  // Alpha fades the element; tweens drive both.
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // Whether the pointer hits this element (and stops there) or passes through it.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool r) { raycastTarget_ = r; }
  RectTransform* rectTransform() const;

  // Screen corners: lower-left, upper-left, upper-right, lower-right. False without a RectTransform.
  bool GetScreenCorners(Vector2 out[4]) const;
  bool ContainsScreenPoint(Vector2 px) const;

  // Multiplied into the colour when drawn: a button's pressed or disabled look. Runtime only.
  Color tint() const { return *tint_; }
  void setTint(Color c) { tint_ = c; }

  // Draws the element; `canvasScale` is the canvas's screen pixels per canvas unit.
  virtual void DrawUi(DrawContext& ctx, float canvasScale) = 0;

 protected:
  Color drawColor() const {
    Color t = *tint_;
    return {color_.r * t.r, color_.g * t.g, color_.b * t.b, color_.a * t.a};
  }
  template <class T>
  static void ReflectGraphic(Fields<T>& f) {
    f("color", static_cast<Color T::*>(&Graphic::color_))("raycastTarget",
                                                          static_cast<bool T::*>(&Graphic::raycastTarget_));
  }

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Transient<Color> tint_;
};

}  // namespace engine
