// Makes a level's drops: a grid that fills a container when the level starts, or a steady
// stream from a pipe mouth while the creator is switched on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class WaterCreator : public engine::Component {
 public:
  enum class liquidType { lava = 0, water = 1 };

  // The drop to copy, already on layer 9 (water) or 11 (lava).
  engine::Ref<engine::GameObject> waterParticle;
  // Parent of stream drops.
  engine::Ref<engine::GameObject> waterContainer;
  // Decorations of one lava drop of the grid (glow, smoke on the top row).
  engine::Ref<engine::GameObject> lavaParticleRef;
  engine::Ref<engine::GameObject> lavaSmokeRef;
  liquidType _liquidType = liquidType::lava;
  int rows = 0;
  int columns = 0;
  int GScale = 1;  // times 10 on water drops
  bool isGasLevel = false;
  float interval = 0;  // since the last stream drop
  float velocityFactor = 3;
  bool isPipe = true;  // stream mode

  // A grid bigger than these would stall the level for ever: it makes no drops and says why.
  static constexpr int kMaxGridDrops = 500;    // rows x columns of one grid
  static constexpr int kMaxLevelDrops = 1000;  // all grids of the level being played
  // Seconds between stream drops, and how long a stream drop lives.
  static constexpr float kStreamInterval = 0.2f;
  static constexpr float kStreamDropLife = 5;

  void Start() override;
  void Update() override;
  // The grid: one drop per row and column, one unit apart in the creator's own space.
  void CreateGrid();
  // Why the grid would be too big (empty when it is not): this grid, or all the grids
  // switched on in its scene tree (the level being played) together.
  std::string GridLimitError() const;

  static void Reflect(engine::Fields<WaterCreator>& f);
};

template <>
struct engine::EnumNames<WaterCreator::liquidType> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"lava", 0}, {"water", 1}}; }
};
