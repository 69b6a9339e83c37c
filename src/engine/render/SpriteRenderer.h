// Draws a sprite at its object's transform: size from the sprite's pixels per unit,
// then the object's world scale and rotation; centred on the sprite's pivot.
#pragma once

#include "engine/core/RectTransform.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderable {
 public:
  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite s) { sprite_ = std::move(s); }
  // Multiplies the sprite's pixels; alpha fades it.
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool f) { flipY_ = f; }
  int sortingOrder() const override { return sortingOrder_; }
  void setSortingOrder(int o) { sortingOrder_ = o; }
  // Shared with every other user of the same material: its texture offset scrolls them all.
  const Material& material() const { return material_; }
  void setMaterial(Material m) { material_ = std::move(m); }

  // The world-space box around the drawn sprite (empty size without a sprite).
  Rect bounds() const;

  void Draw(DrawContext& ctx) override;
  static void Reflect(Fields<SpriteRenderer>& f);

 private:
  void WorldCorners(Vector3 out[4]) const;

  Sprite sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
  Material material_;
};

}  // namespace engine
