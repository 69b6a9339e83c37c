// The start-up scene's only job until the app manager runs start-up: go on to the menu,
// loading it in the background behind the loading screen's bar and label.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class BootstrapLoader : public engine::Component {
 public:
  int sceneIndex = 1;  // the menu

  // Starts the load and hands it to the loading screen (LoadingAnim) to follow.
  void Start() override;

  static void Reflect(engine::Fields<BootstrapLoader>& f) { f("sceneIndex", &BootstrapLoader::sceneIndex); }
};
