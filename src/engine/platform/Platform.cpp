/*
 * Builds the platform's services from the engine's configuration and hands out references to them.
 * One Impl owns them and is also the sandbox interface, so settings made through the sandbox reach
 * the same objects the game uses. The ad networks and game services share one runtime, which moves
 * on only as Poll is called each frame. The Application shortcuts go through the current engine
 * and so need one to exist.
 */
#include "engine/platform/Platform.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/SandboxRuntime.h"

namespace engine {

namespace {
// An empty folder must give an empty path, which keeps a service in memory only. Joining the name
// to it would give a relative path and put the files in the working directory.
std::string InDataDir(const EngineConfig& c, const char* name) {
  if (c.dataDir.empty()) return {};
  return (std::filesystem::path(c.dataDir) / name).string();
}

// Tells this run's analytics lines from other runs': start time in milliseconds and process.
std::string SessionId() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return std::to_string(ms) + "-" + std::to_string(getpid());
}
}  // namespace

struct Platform::Impl : PlatformSandbox {
  explicit Impl(const EngineConfig& c)
      : rt(std::make_shared<detail::SandboxRuntime>(c.seed, c.offline, c.headless)),
        a(detail::MakeSandboxNetworkA(rt)),
        b(detail::MakeSandboxNetworkB(rt)),
        cNet(detail::MakeSandboxNetworkC(rt)),
        games(rt, InDataDir(c, detail::kGameServicesFile)),
        analytics(InDataDir(c, detail::kAnalyticsFile), SessionId()),
        notifications(InDataDir(c, detail::kRemindersFile)),
        links(c.headless) {}

  SandboxAdSettings& adSettings(AdNetworkId network, AdKind kind) override { return rt->settings(network, kind); }
  void SetPlacementKind(const std::string& placement, AdKind kind) override {
    detail::SetPlacementKind(*cNet, placement, kind);
  }
  void SetDefaultPlacement(const std::string& placement) override { detail::SetDefaultPlacement(*cNet, placement); }
  AdOverlay& adOverlay() override { return rt->overlay(); }
  std::vector<BannerInfo> banners() const override { return rt->banners(); }
  void SetAccountPresent(bool present) override { games.accountPresent = present; }
  void SetSignInAccepted(bool accepted) override { games.signInAccepted = accepted; }
  int screensShown() const override { return games.screensShown; }
  void SetSignInPrompt(SignInPrompt prompt) override { games.prompt = std::move(prompt); }
  void SetScreenPresenter(ScreenPresenter present) override { games.presenter = std::move(present); }
  // Once set, the launcher takes the place of both the headless check and xdg-open, but it still
  // gets only addresses that IsOpenableLink has passed.
  void SetLinkLauncher(std::function<bool(const std::string&)> launch) override { links.launcher = std::move(launch); }
  const std::vector<std::string>& openedLinks() const override { return links.opened; }
  void AddPluginClass(const std::string& className, PluginMethod fn) override {
    // Assigning replaces a function registered earlier under the same class name.
    plugins.classes[className] = std::move(fn);
  }
  int vibrations() const override { return vibrator.calls; }
  int backgroundRequests() const override { return app.backgroundRequests; }

  // Declared ahead of the networks and game services because members are built in declaration
  // order and those take the runtime in their initializers.
  std::shared_ptr<detail::SandboxRuntime> rt;
  std::unique_ptr<AdNetworkA> a;
  std::unique_ptr<AdNetworkB> b;
  std::unique_ptr<AdNetworkC> cNet;
  detail::DesktopGameServices games;
  detail::DesktopAnalytics analytics;
  detail::DesktopNotifications notifications;
  detail::DesktopVibrator vibrator;
  detail::DesktopLinks links;
  detail::DesktopPlugins plugins;
  detail::DesktopApp app;
};

Platform::Platform(const EngineConfig& config) : impl_(std::make_unique<Impl>(config)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Platform::~Platform() = default;

void Platform::Poll(float unscaledDt) {
  impl_->rt->Tick(unscaledDt);
  // Collects finished link openers without waiting for running ones, so they do not pile up as
  // zombie processes.
  impl_->links.Reap();
}

AdNetworkA& Platform::adNetworkA() { return *impl_->a; }
AdNetworkB& Platform::adNetworkB() { return *impl_->b; }
AdNetworkC& Platform::adNetworkC() { return *impl_->cNet; }
AdOverlay& Platform::adOverlay() { return impl_->rt->overlay(); }
GameServices& Platform::gameServices() { return impl_->games; }
Analytics& Platform::analytics() { return impl_->analytics; }
Notifications& Platform::notifications() { return impl_->notifications; }
Vibrator& Platform::vibrator() { return impl_->vibrator; }
LinkOpener& Platform::links() { return impl_->links; }
PluginBridge& Platform::plugins() { return impl_->plugins; }
AppControl& Platform::app() { return impl_->app; }
PlatformSandbox& Platform::sandbox() { return *impl_; }

namespace Application {
bool OpenURL(const std::string& url) { return Engine::Current().platform().links().OpenURL(url); }
void Quit() { Engine::Current().platform().app().Quit(); }
void MoveToBackground() { Engine::Current().platform().app().MoveToBackground(); }
}  // namespace Application

}  // namespace engine
