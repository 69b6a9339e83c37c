// Private to the platform module: the timed task queue behind every desktop service (so
// results arrive in the platform stage), and the ad overlay's driver.
#pragma once

#ifndef PINFALL_ENGINE_PLATFORM_PRIVATE
#error "a header private to engine/platform: include the module's public headers instead"
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/PlatformSandbox.h"

namespace engine::detail {

class SandboxRuntime {
 public:
  SandboxRuntime(uint64_t seed, bool offline, bool headless);

  double now() const { return now_; }
  // Runs `fn` in the first platform stage at least `seconds` from now; tasks that fall
  // due together run in the order they were added.
  void After(double seconds, std::function<void()> fn);
  // The platform stage: the overlay's countdown, then every task that is due.
  void Tick(float dt);

  SandboxAdSettings& settings(AdNetworkId n, AdKind k) { return settings_[int(n)][int(k)]; }
  // Decides a load now; false with `why` for a miss.
  bool Fill(AdNetworkId n, AdKind k, std::string* why);

  struct ShowHooks {
    std::function<void(bool completed)> end;
    std::function<void()> click;
  };
  // Puts an ad on screen; false when another one is showing.
  bool Open(AdNetworkId n, AdKind k, ShowHooks hooks);
  // Takes the ad off screen without an ending (the ad object was destroyed).
  void Dismiss();
  AdOverlay& overlay() { return overlay_; }

  void SetBanner(const void* key, const BannerInfo* info);  // nullptr hides
  std::vector<BannerInfo> banners() const;

  bool headless() const { return headless_; }

 private:
  friend class engine::AdOverlay;
  void End(bool completed);

  struct Task {
    double due;
    uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<Task> tasks_;
  uint64_t seq_ = 0;
  double now_ = 0;
  SandboxAdSettings settings_[3][3];
  Rng rng_;
  bool offline_;
  bool headless_;

  AdOverlay overlay_{*this};
  ShowHooks hooks_;
  float elapsed_ = 0, length_ = 0, closableAfter_ = 0, scriptedClose_ = -1;

  std::vector<std::pair<const void*, BannerInfo>> banners_;
};

// The three sandbox networks.
class SandboxNetworkC;
std::unique_ptr<AdNetworkA> MakeSandboxNetworkA(std::shared_ptr<SandboxRuntime> rt);
std::unique_ptr<AdNetworkB> MakeSandboxNetworkB(std::shared_ptr<SandboxRuntime> rt);
std::unique_ptr<AdNetworkC> MakeSandboxNetworkC(std::shared_ptr<SandboxRuntime> rt);
void SetPlacementKind(AdNetworkC& c, const std::string& placement, AdKind kind);
void SetDefaultPlacement(AdNetworkC& c, const std::string& placement);

}  // namespace engine::detail
