// Phone-side services behind interfaces, with desktop implementations: three sandbox ad
// networks (an ad shows as an overlay the player can watch or close), game services,
// analytics, local notifications, the vibrator, opening links, the phone plug-in bridge
// and quitting the app.
//
// Results and events reach the game in the frame's platform stage (Poll), on the main
// thread. With PlatformConfig::dataDir empty the services keep their state in memory only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/CurrentInstance.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlatformSandbox.h"
#include "engine/platform/Services.h"

namespace engine {

// What the engine starts the services with.
struct PlatformConfig {
  uint64_t seed = 1;     // seeds the sandbox networks
  bool offline = false;  // the services behave as with no internet
  bool headless = true;  // links are recorded, never opened
  std::string dataDir;   // the services' files; empty: memory only
};

class Platform : public CurrentInstance<Platform> {
 public:
  explicit Platform(const PlatformConfig& config);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The frame's platform stage, on unscaled time: ad countdowns run, and due results
  // and events are raised.
  void Poll(float unscaledDt);

  AdNetworkA& adNetworkA();
  AdNetworkB& adNetworkB();
  AdNetworkC& adNetworkC();
  // The ad on screen, for the interface to draw and to route the close button to.
  AdOverlay& adOverlay();

  GameServices& gameServices();
  Analytics& analytics();
  Notifications& notifications();
  Vibrator& vibrator();
  LinkOpener& links();
  PluginBridge& plugins();
  AppControl& app();

  PlatformSandbox& sandbox();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Shortcuts over the current engine's platform.
namespace Application {
bool OpenURL(const std::string& url);
void Quit();
void MoveToBackground();
}  // namespace Application

}  // namespace engine
