// The physics layers the level pieces sit on, spelled once. Scene files give the same numbers.
#pragma once

class GameLayers {
 public:
  static constexpr int water = 9;     // water drops
  static constexpr int noWater = 10;  // ledges that hold water until the level lets it through
  static constexpr int lava = 11;     // lava drops
};
