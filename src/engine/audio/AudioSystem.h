// Sound output.
#pragma once

namespace engine {

struct EngineConfig;

class AudioSystem {
 public:
  explicit AudioSystem(const EngineConfig&) {}
  void Update(float unscaledDt) { (void)unscaledDt; }
};

}  // namespace engine
