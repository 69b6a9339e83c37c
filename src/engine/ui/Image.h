// A UI picture: a sprite (or a plain rectangle without one) tinted by its colour,
// stretched over its rect, nine-sliced, or partly filled (progress bars, countdown rings).
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite s) { sprite_ = std::move(s); }
  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  // Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int o) { fillOrigin_ = o; }
  // 0..1 of the picture shown when filled; values outside are clamped.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float a) { fillAmount_ = Mathf::Clamp01(a); }
  // Radial fills turn clockwise from their origin when set.
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool c) { fillClockwise_ = c; }
  // Keeps the sprite's proportions, centred in the rect.
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool p) { preserveAspect_ = p; }

  // Sizes the rect to the sprite's pixels.
  void SetNativeSize();

  void DrawUi(DrawContext& ctx, float canvasScale) override;
  static void Reflect(Fields<Image>& f);

 private:
  Sprite sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

template <>
struct EnumNames<Image::Type> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}}; }
};
template <>
struct EnumNames<Image::FillMethod> {
  static std::vector<std::pair<std::string, int>> Get() {
    return {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
  }
};

}  // namespace engine
