// The liquid collection area of a level (usually the fish's bowl): counts the water and
// lava drops that enter it, wins the level at half of the level's water, loses it at the
// sixth lava drop, and rates the win with stars.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class ParticleSystem;
}

class WaterTrigger : public engine::Component {
 public:
  // Shared by every collection area; they live as long as the process. Each default is
  // written once, here; ResetStatics assigns a fresh Statics, and the names below are its fields.
  struct Statics {
    int totalWaterDrops = 0;   // drops the level's water started with
    int totalLavarDrops = 0;   // not cleared between levels
    int waterDropsFilled = 0;  // water drops collected
    bool isSuccess = false;    // the liquid goal is met
  };
  static Statics statics_;
  static inline int& totalWaterDrops = statics_.totalWaterDrops;
  static inline int& totalLavarDrops = statics_.totalLavarDrops;
  static inline int& waterDropsFilled = statics_.waterDropsFilled;
  static inline bool& isSuccess = statics_.isSuccess;
  static void ResetStatics() { statics_ = Statics{}; }

  engine::Ref<engine::GameObject> water;  // the level's "Water" object
  engine::Ref<engine::GameObject> lava;   // the level's "Lava" object
  int lavaDropsFilled = 0;
  bool isFailed = false;
  engine::Ref<engine::ParticleSystem> splash;  // the splash of the last water drop

  // Lava drops that lose a level that has lava.
  static constexpr int kDeadlyLavaDrops = 6;
  // Share of the level's water that wins, and the shares for two and three stars.
  static constexpr double kWinShare = 0.5, kTwoStarShare = 0.4, kThreeStarShare = 0.7;

  WaterTrigger() = default;
  // Copies start counting from nothing.
  WaterTrigger(const WaterTrigger& o) : Component(o) {}

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  static void ClearCounts();
  // Counts the level's drops: the bodies under "Water" and under "Lava".
  void InitLevelWaterLevels();
  engine::Routine ShowStarsCollectedIG();
  void DelayToValidate();
  // Stars for a number of water drops out of the level's total: 1 to 3.
  static int StarsFor(int filled, int total);

 private:
  bool levelCounted_ = false;  // InitLevelWaterLevels has run on this area's level
};

inline WaterTrigger::Statics WaterTrigger::statics_;
