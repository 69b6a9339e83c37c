// Phone-side services behind interfaces, with desktop implementations.
#pragma once

namespace engine {

struct EngineConfig;

class Platform {
 public:
  explicit Platform(const EngineConfig&) {}
};

}  // namespace engine
