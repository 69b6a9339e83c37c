// The saved-setting keys the level code shares, spelled once.
#pragma once

#include <string>

// Names the saved values for progress, coins and fish. Each text is the stored key itself, so
// changing one loses touch with values already saved under it.
class GameEnums {
 public:
  static inline const std::string levelsCompleted = "challangesDone";
  static inline const std::string keysCollected = "_keysCollected";
  static inline const std::string bestScore = "_bestScore";
  static inline const std::string totalCoins = "totalCoins";
  static inline const std::string charactersBought = "vehicleBought";
  static inline const std::string fishesAvailable = "_fishesAvail";
};
