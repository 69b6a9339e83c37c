// The fish collection page and the saved unlock flags of all fish.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace BaseGame {

class UpgradeHandler : public engine::Component {
 public:
  static inline engine::Ref<UpgradeHandler> Instance;
  static inline std::vector<bool> unlocked;
  static inline int selectUpgrade = 0;
  static inline int totalUpgrades = 9;
  static void ResetStatics() {
    Instance.reset();
    unlocked.clear();
    selectUpgrade = 0;
    totalUpgrades = 9;
  }

  // The saved flags with fish 0 always owned (saved back), one flag per fish.
  static std::vector<bool> GetUnlockedFishes();
  // The saved flags as stored; an unreadable value counts as none saved.
  static std::vector<bool> LoadFlags();
};

}  // namespace BaseGame
