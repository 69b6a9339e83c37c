// Draws the frame.
#pragma once

namespace engine {

struct EngineConfig;

class Renderer {
 public:
  explicit Renderer(const EngineConfig&) {}
  void Render() {}
};

}  // namespace engine
