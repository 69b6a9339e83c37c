// The loading screen before the game: a bar that fills in five seconds, then the game scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Image;
}

class LaunchLoading : public engine::Component {
 public:
  engine::Ref<engine::Image> loadingBar;  // fill amount 0..1
  bool stopLoading = false;               // set once the game scene has been asked for

  void Awake() override;
  void Update() override;
  // The level-entry scene, for developers.
  void OpenToSetLevel();

  static void Reflect(engine::Fields<LaunchLoading>& f);
  static void Actions(engine::Actions<LaunchLoading>& a);
};
