// The one drawing path every backend shares. Renderers of world objects and overlays
// (the UI) receive a DrawContext and describe what to draw in screen pixels, origin at the
// lower-left corner, y up. Texture coordinates run 0..1 across a sprite with v up.
// A context is valid only during the draw call that received it. Do not store it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Sprite;

namespace detail {
struct RenderTarget;
}

struct DrawVertex {
  Vector2 position;  // pixels
  Color color;
  Vector2 uv;
};

enum class TextAlign { Left, Center, Right };

// A picture the caller remakes every frame (a liquid's surface), kept on the backend as
// one texture under `key` between frames. Each frame only the parts that changed since the
// previous generation are sent again (the whole picture when the backend missed one), and
// the shown patches are drawn stretched over their upright screen boxes with smoothing,
// which reads one pixel around each patch: keep those pixels among the changed parts.
struct LivePicture {
  struct Part {
    int x = 0, y = 0, w = 0, h = 0;  // picture pixels from its top-left corner
  };
  struct Patch {
    Part part;
    float screenX = 0, screenY = 0, screenW = 0, screenH = 0;  // pixels, lower-left origin
  };
  uint64_t key = 0;
  uint64_t generation = 0;  // one more than the picture's previous frame; the same when unchanged
  int width = 0, height = 0;
  const uint8_t* rgba = nullptr;  // width * height * 4 bytes, top row first, straight alpha
  const Part* changed = nullptr;
  int changedCount = 0;
  const Patch* shown = nullptr;
  int shownCount = 0;
};

// One block of text as the font draws it.
struct TextRun {
  std::string text;  // UTF-8; '\n' breaks lines
  int pixelSize = 24;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0: lines break only at '\n'
  TextAlign align = TextAlign::Left;
};

class DrawContext {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  // The camera drawing world objects now; nullptr while overlays draw.
  const Camera* camera() const { return camera_; }
  // World point to pixels through the current camera (overlays: world units are pixels).
  Vector2 WorldToPixel(Vector3 world) const {
    if (!camera_) return {world.x, world.y};
    return {(world.x - camPos_.x) * ppu_ + width_ * 0.5f, (world.y - camPos_.y) * ppu_ + height_ * 0.5f};
  }
  // Pixels per world unit through the current camera (1 for overlays).
  float pixelsPerUnit() const { return camera_ ? ppu_ : 1.0f; }

  // A parallelogram given by its corners lower-left, upper-left, upper-right, lower-right,
  // plain or textured with `sprite`. `uvMin` sits at the lower-left corner and `uvMax` at
  // the upper-right; outside 0..1 the picture repeats, and reversed ranges mirror it.
  void DrawQuad(const Vector2 corners[4], Color color, const class Sprite* sprite = nullptr, Vector2 uvMin = {0, 0},
                Vector2 uvMax = {1, 1});
  // Triangles by index; `sprite` textures them with uv in 0..1, or nothing for plain colour.
  void DrawTriangles(const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
                     const class Sprite* sprite = nullptr);
  // Size of the text's picture in pixels; zero when it cannot be drawn.
  Vector2 MeasureText(const TextRun& run);
  // Draws the text's picture stretched over the corners (same order as DrawQuad).
  void DrawText(const TextRun& run, const Vector2 corners[4], Color color);
  // Brings a live picture's texture up to date and draws its shown patches.
  void DrawLivePicture(const LivePicture& picture);

 private:
  friend class Renderer;
  explicit DrawContext(detail::RenderTarget& t);
  void SetCamera(const Camera* cam);

  detail::RenderTarget* target_;
  int width_, height_;
  const Camera* camera_ = nullptr;
  Vector3 camPos_;
  float ppu_ = 1;
};

}  // namespace engine
