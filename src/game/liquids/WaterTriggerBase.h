// A passive collection area: counts water and lava like the real one and sets its own
// flags, but never changes the level, shows stars or counts the level's drops.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class ParticleSystem;
}

class WaterTriggerBase : public engine::Component {
 public:
  static inline int totalWaterDrops = 10;
  static inline int totalLavarDrops = 0;
  static inline int waterDropsFilled = 0;
  static void ResetStatics() {
    totalWaterDrops = 10;
    totalLavarDrops = 0;
    waterDropsFilled = 0;
  }

  int lavaDropsFilled = 0;
  bool isSuccess = false;
  bool isFailed = false;
  engine::Ref<engine::ParticleSystem> splash;

  WaterTriggerBase() = default;
  WaterTriggerBase(const WaterTriggerBase& o) : Component(o) {}

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
