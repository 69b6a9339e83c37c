// The level map: one button per level, locked past the highest unlocked level. Its statics
// hold the level being played and a working copy of the unlocked count.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace BaseGame {

class LevelSelectionHandler : public engine::Component {
 public:
  static inline int currentLevel = 1;
  static inline int unlockedLevels = 0;
  static inline engine::Ref<LevelSelectionHandler> Instance;
  static void ResetStatics() {
    currentLevel = 1;
    unlockedLevels = 0;
    Instance.reset();
  }

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance.get() == this) Instance.reset();
  }
};

}  // namespace BaseGame
