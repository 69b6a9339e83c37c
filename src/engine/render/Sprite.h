// Sprites and materials: shared, named picture assets for sprite renderers and UI images.
//
// A Sprite is a cheap handle to immutable RGBA pixels with a size in world units
// (pixels / pixelsPerUnit) and a pivot. Sprites come from the SpriteLibrary by name
// (procedural art, generated on first use) or from pixels (downloaded pictures).
// A Material is a handle to shared, mutable drawing settings: every handle of the same
// material sees the same texture offset, so scrolling one scrolls every user.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

class SpriteCanvas;

// Nine-slice border in pixels of the sprite: the edges that keep their size when a
// sliced UI image stretches.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct SpriteData {
  std::string name;
  int width = 0, height = 0;
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of the picture, from its lower-left corner
  SpriteBorder border;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first, straight alpha
  uint64_t id = 0;            // unique per sprite in this process
};

class Sprite {
 public:
  Sprite() = default;
  // The library's sprite of this name (generated on first use); empty when unknown.
  static Sprite Find(const std::string& name);
  // A sprite over pixels given top row first, 4 bytes (R, G, B, A) each, straight alpha.
  static Sprite FromPixels(const std::string& name, int width, int height, std::vector<uint8_t> rgba,
                           float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});
  static Sprite FromCanvas(const std::string& name, const SpriteCanvas& canvas, float pixelsPerUnit = 100,
                           Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});

  explicit operator bool() const { return d_ != nullptr; }
  bool operator==(const Sprite& o) const { return d_ == o.d_; }
  const std::string& name() const;
  int width() const { return d_ ? d_->width : 0; }
  int height() const { return d_ ? d_->height : 0; }
  float pixelsPerUnit() const { return d_ ? d_->pixelsPerUnit : 100; }
  Vector2 pivot() const { return d_ ? d_->pivot : Vector2{0.5f, 0.5f}; }
  SpriteBorder border() const { return d_ ? d_->border : SpriteBorder{}; }
  // Size in world units.
  Vector2 size() const {
    return d_ ? Vector2{d_->width / d_->pixelsPerUnit, d_->height / d_->pixelsPerUnit} : Vector2{};
  }
  // The pixel at (x, y), origin lower-left; clear outside the picture.
  Color GetPixel(int x, int y) const;
  const std::shared_ptr<const SpriteData>& data() const { return d_; }

 private:
  explicit Sprite(std::shared_ptr<const SpriteData> d) : d_(std::move(d)) {}
  friend class SpriteLibrary;
  std::shared_ptr<const SpriteData> d_;
};

struct MaterialData {
  std::string name;
  Color color = Color::white();     // tint multiplied into every user's colour
  Vector2 mainTextureOffset{0, 0};  // texture coordinates shift; the picture repeats
  Vector2 mainTextureScale{1, 1};   // repeats of the picture across the sprite
};

class Material {
 public:
  Material() = default;
  // The shared material of this name, made on first request.
  static Material Create(const std::string& name);
  // The shared material of this name; empty when it was never created.
  static Material Find(const std::string& name);

  explicit operator bool() const { return d_ != nullptr; }
  bool operator==(const Material& o) const { return d_ == o.d_; }
  const std::string& name() const;
  // Reading an empty material gives the defaults; writing it does nothing.
  Color color() const { return d_ ? d_->color : Color::white(); }
  void setColor(Color c) {
    if (d_) d_->color = c;
  }
  Vector2 mainTextureOffset() const { return d_ ? d_->mainTextureOffset : Vector2{}; }
  void setMainTextureOffset(Vector2 v) {
    if (d_) d_->mainTextureOffset = v;
  }
  Vector2 mainTextureScale() const { return d_ ? d_->mainTextureScale : Vector2{1, 1}; }
  void setMainTextureScale(Vector2 v) {
    if (d_) d_->mainTextureScale = v;
  }

 private:
  explicit Material(std::shared_ptr<MaterialData> d) : d_(std::move(d)) {}
  std::shared_ptr<MaterialData> d_;
};

// Scene files name sprites and materials; an unknown name is a load error, an empty one
// leaves the field empty.
template <>
struct AssetTraits<Sprite> {
  static bool Load(Sprite& field, const std::string& name);
  static std::string Name(const Sprite& field) { return field.name(); }
};
template <>
struct AssetTraits<Material> {
  static bool Load(Material& field, const std::string& name);
  static std::string Name(const Material& field) { return field.name(); }
};

}  // namespace engine
