// Private to the platform module: the desktop versions of the services in Services.h.
#pragma once

#ifndef PINFALL_ENGINE_PLATFORM_PRIVATE
#error "a header private to engine/platform: include the module's public headers instead"
#endif

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformSandbox.h"
#include "engine/platform/SandboxRuntime.h"
#include "engine/platform/Services.h"

namespace engine::detail {

// Writes through a temporary file so a crash never leaves half a file.
bool WriteFileAtomic(const std::string& path, const std::string& text);

class DesktopGameServices : public GameServices {
 public:
  DesktopGameServices(std::shared_ptr<SandboxRuntime> rt, std::string file);
  void Authenticate(bool silent, std::function<void(bool)> done) override;
  bool isAuthenticated() const override { return authenticated_; }
  void SetDefaultLeaderboard(const std::string& id) override { defaultBoard_ = id; }
  void ShowLeaderboard() override;
  void ShowAchievements() override;
  void ReportScore(long long score, const std::string& leaderboard, std::function<void(bool)> done) override;
  void ReportProgress(const std::string& achievement, double percent, std::function<void(bool)> done) override;
  long long bestScore(const std::string& leaderboard) const override;
  double achievementProgress(const std::string& achievement) const override;

  bool accountPresent = true;
  bool signInAccepted = true;
  int screensShown = 0;

 private:
  void Reply(std::function<void(bool)> done, bool ok);
  void Load();
  void Save();
  std::shared_ptr<SandboxRuntime> rt_;
  std::string file_;
  bool authenticated_ = false;
  bool remembered_ = false;  // this machine's account signed in before
  std::string defaultBoard_;
  std::map<std::string, long long> scores_;
  std::map<std::string, double> achievements_;
};

class DesktopAnalytics : public Analytics {
 public:
  explicit DesktopAnalytics(std::string file) : file_(std::move(file)) {}
  void Initialize() override { initialized_ = true; }
  void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;
  const std::vector<AnalyticsEvent>& sent() const override { return sent_; }

 private:
  std::string file_;
  bool initialized_ = false;
  std::vector<AnalyticsEvent> sent_;
};

class DesktopNotifications : public Notifications {
 public:
  explicit DesktopNotifications(std::string file);
  void CancelAll() override;
  void Schedule(const LocalNotification& n) override;
  std::vector<LocalNotification> pending() const override;

 private:
  void Save();
  std::string file_;
  std::vector<LocalNotification> list_;
};

class DesktopVibrator : public Vibrator {
 public:
  void Vibrate(int milliseconds) override;
  int calls = 0;
};

class DesktopLinks : public LinkOpener {
 public:
  explicit DesktopLinks(bool headless) : headless_(headless) {}
  ~DesktopLinks() override;
  bool OpenURL(const std::string& url) override;
  // Collects finished xdg-open processes.
  void Reap();

  std::function<bool(const std::string&)> launcher;
  std::vector<std::string> opened;

 private:
  bool Spawn(const std::string& url);
  bool headless_;
  std::vector<pid_t> children_;
};

class DesktopPlugins : public PluginBridge {
 public:
  PluginResult CallStatic(const std::string& className, const std::string& method,
                          const std::vector<std::string>& args) override;
  std::map<std::string, PlatformSandbox::PluginMethod> classes;
};

class DesktopApp : public AppControl {
 public:
  void Quit() override;
  bool quitRequested() const override { return quit_; }
  void MoveToBackground() override;
  int backgroundRequests = 0;

 private:
  bool quit_ = false;
};

}  // namespace engine::detail
