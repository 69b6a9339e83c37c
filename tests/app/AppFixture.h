// A start-up scene in miniature: the app manager and the ad controller on one object, a
// loading screen, a toast and the welcome page, with a menu scene at build index 1 that
// the app manager can load. Toasts the player would see are recorded in `toasts`.
#pragma once

#include <string>
#include <vector>

#include "app/AdController.h"
#include "app/AdManager.h"
#include "engine/platform/Platform.h"
#include "support/GameFixture.h"

namespace testing_support {

class AppFixture : public GameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the start-up scene at once (the app manager's start runs on the next frame).
  // `before` runs on the app manager after it was created and before its start.
  void Boot(std::function<void(AdManager&)> before = {});
  // Boots a player who has already seen the welcome page.
  void BootReturning(std::function<void(AdManager&)> before = {});

  engine::SandboxAdSettings& Ad(engine::AdNetworkId n, engine::AdKind k) {
    return eng().platform().sandbox().adSettings(n, k);
  }
  // Every network and kind at once.
  void AllAds(std::function<void(engine::SandboxAdSettings&)> set);
  engine::AdOverlay& overlay() { return eng().platform().adOverlay(); }
  // Which network's ad the overlay shows, or "" when none.
  std::string OnScreen();
  bool menuLoaded() const;

  AdManager* am = nullptr;
  AdController* ac = nullptr;
  engine::GameObject* loading = nullptr;
  engine::GameObject* welcome = nullptr;
  engine::GameObject* toast = nullptr;
  std::vector<std::string> toasts;
  bool withWelcomePage = true;
};

}  // namespace testing_support
