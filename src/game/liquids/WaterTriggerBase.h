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
  // Shared state; lives as long as the process. Each default is written once, here; ResetStatics
  // assigns a fresh Statics, and the names below are its fields.
  struct Statics {
    int totalWaterDrops = 10;  // drops the level's water started with
    int totalLavarDrops = 0;
    int waterDropsFilled = 0;  // water drops collected
  };
  static Statics statics_;
  static inline int& totalWaterDrops = statics_.totalWaterDrops;
  static inline int& totalLavarDrops = statics_.totalLavarDrops;
  static inline int& waterDropsFilled = statics_.waterDropsFilled;
  static void ResetStatics() { statics_ = Statics{}; }

  int lavaDropsFilled = 0;
  bool isSuccess = false;
  bool isFailed = false;
  engine::Ref<engine::ParticleSystem> splash;

  WaterTriggerBase() = default;
  WaterTriggerBase(const WaterTriggerBase& o) : Component(o) {}

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

inline WaterTriggerBase::Statics WaterTriggerBase::statics_;
