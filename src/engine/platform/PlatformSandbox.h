// The desktop side of the platform services: the knobs of the sandbox ad networks, the
// ad overlay that the interface draws, and what the desktop services have recorded.
// Game code talks to the interfaces in Ads.h and Services.h; the desktop app, the UI
// and tests use this.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Ads.h"
#include "engine/platform/Services.h"

namespace engine {

namespace detail {
class SandboxRuntime;
}

// How a shown ad ends when nobody touches it.
enum class AdOutcome {
  WatchToEnd,  // runs to the end of its countdown (the player may still close it)
  CloseEarly,  // closed after `closeAfter` seconds (or as soon as it may be closed)
  FailToShow,  // refuses to show, as a network does when its ad has gone stale
};

struct SandboxAdSettings {
  float fill = 1.0f;         // chance that a load finds an ad
  float loadSeconds = 0.5f;  // how long a load takes
  float adSeconds = 5.0f;    // the countdown of a shown ad
  float closableAfter = 0;   // the close button works from this many seconds on
  AdOutcome outcome = AdOutcome::WatchToEnd;
  float closeAfter = 1.0f;    // CloseEarly
  float retrySeconds = 5.0f;  // ads that load by themselves try again after a miss
};

// The ad on screen. Times run on unscaled time, in the platform stage.
class AdOverlay {
 public:
  explicit AdOverlay(detail::SandboxRuntime& rt) : rt_(rt) {}
  const AdOverlayState& state() const { return state_; }
  bool showing() const { return state_.showing; }
  // The player's close button; ignored until the ad is closable. Closing a rewarded
  // video before its countdown ends earns nothing.
  void Close();
  // The ad has run to its end (the countdown does this by itself).
  void Finish();
  // The player tapped the ad.
  void Click();

 private:
  friend class detail::SandboxRuntime;
  detail::SandboxRuntime& rt_;
  AdOverlayState state_;
};

class PlatformSandbox {
 public:
  virtual ~PlatformSandbox() = default;

  // Ads. Settings apply to loads and shows that start afterwards.
  virtual SandboxAdSettings& adSettings(AdNetworkId network, AdKind kind) = 0;
  // Network C: what a placement holds (interstitial unless said otherwise), and which
  // placement an empty name means.
  virtual void SetPlacementKind(const std::string& placement, AdKind kind) = 0;
  virtual void SetDefaultPlacement(const std::string& placement) = 0;
  virtual AdOverlay& adOverlay() = 0;
  virtual std::vector<BannerInfo> banners() const = 0;

  // Game services: whether the machine has an account, and whether the player accepts
  // the sign-in screen.
  virtual void SetAccountPresent(bool present) = 0;
  virtual void SetSignInAccepted(bool accepted) = 0;
  // Leaderboard and achievement screens opened.
  virtual int screensShown() const = 0;
  // The desktop's sign-in screen: with a prompt set, a sign-in that is not silent asks it
  // and the player's answer decides (SetSignInAccepted decides without one). The prompt
  // must call `answer` exactly once; a sign-in asked for while one waits answers false.
  using SignInPrompt = std::function<void(std::function<void(bool accepted)> answer)>;
  virtual void SetSignInPrompt(SignInPrompt prompt) = 0;
  // Draws the service's screens when a signed-in player opens them.
  using ScreenPresenter = std::function<void(GameServicesScreen)>;
  virtual void SetScreenPresenter(ScreenPresenter present) = 0;

  // Links: replaces what opens an allowed address (the desktop runs xdg-open; headless
  // runs only record). Every handed-over address is recorded either way.
  virtual void SetLinkLauncher(std::function<bool(const std::string&)> launch) = 0;
  virtual const std::vector<std::string>& openedLinks() const = 0;

  // A stand-in for a phone plug-in class.
  using PluginMethod = std::function<PluginResult(const std::string& method, const std::vector<std::string>& args)>;
  virtual void AddPluginClass(const std::string& className, PluginMethod fn) = 0;

  virtual int vibrations() const = 0;
  virtual int backgroundRequests() const = 0;
};

// Reminders outside the game: delivers those in `dataDir` whose time has come (at `now`,
// seconds since 1970) through `show`, and keeps the rest for later. A reminder `show`
// refuses stays. Returns how many were delivered.
int DeliverDueReminders(const std::string& dataDir, double now,
                        const std::function<bool(const LocalNotification&)>& show);
// The seconds since 1970 of the earliest reminder in `dataDir`, or 0 with none.
double NextReminderDue(const std::string& dataDir);
// Shows a reminder through the desktop's notification service (notify-send, one argument
// each, no shell); false when the desktop has none.
bool ShowDesktopNotification(const LocalNotification& n);

}  // namespace engine
