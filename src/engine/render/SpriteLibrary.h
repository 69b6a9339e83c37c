// Procedural sprites by name. Code registers a generator that draws into a SpriteCanvas;
// the sprite is drawn the first time someone asks for it and kept for the whole process.
// While the AssetCache is open, a drawn picture is kept there too and read back by later
// runs: a generator must draw the same picture for the same cache version.
//
// Built in: "square", "circle", "rounded" (rounded rectangle with a nine-slice border),
// "triangle" (pointing up) and "soft-dot" (a round light fading to nothing); all white so
// that colours tint them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCanvas.h"

namespace engine {

// The layout of a generated sprite.
struct SpriteDef {
  int width = 64;
  int height = 64;
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};
  SpriteBorder border{};
};

using SpriteGenerator = std::function<void(SpriteCanvas&)>;

class SpriteLibrary {
 public:
  // Registers (or replaces) a generator. A replaced sprite is drawn again on next use;
  // handles to the old one keep showing the old picture.
  static void Register(const std::string& name, SpriteDef def, SpriteGenerator draw);
  // Registers a ready sprite under a name (pictures made elsewhere).
  static void Add(const std::string& name, Sprite sprite);
  static bool Has(const std::string& name);
  // The sprite of this name, drawn now if it is the first request; empty when unknown.
  static Sprite Get(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace engine
