// Base of the components the renderer draws in the world: sprites, lines, particles.
// Each frame, every camera draws the active and enabled ones on its layers, sorted by
// sorting order and then by creation order (later on top).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Registry.h"

namespace engine {

class Renderable : public Component, public detail::Listed<Renderable> {
 public:
  virtual int sortingOrder() const = 0;
  // Draws through the camera in `ctx`; called once per camera per frame.
  virtual void Draw(DrawContext& ctx) = 0;
};

}  // namespace engine
