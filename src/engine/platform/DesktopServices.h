// Private to the platform module: the desktop versions of the services in Services.h.
#pragma once

#ifndef PINFALL_ENGINE_PLATFORM_PRIVATE
#error "a header private to engine/platform: include the module's public headers instead"
#endif

#include <sys/types.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformSandbox.h"
#include "engine/platform/SandboxRuntime.h"
#include "engine/platform/Services.h"

namespace engine::detail {

// The services' files in the data directory.
inline constexpr const char* kGameServicesFile = "game_services.json";
inline constexpr const char* kAnalyticsFile = "analytics.jsonl";
inline constexpr const char* kRemindersFile = "notifications.json";

// Writes through a temporary file so a crash never leaves half a file. A failure is
// logged once per `warned` flag (an unwritable data folder would otherwise log every save).
bool WriteFileAtomic(const std::string& path, const std::string& text, bool* warned = nullptr);

// Starts a program found on PATH with these arguments (argv[0] is the program), each one
// argument as it stands, never through a shell, its input from /dev/null. 0, with the
// child in `pid`, or the error number.
int SpawnProgram(std::vector<std::string> argv, pid_t* pid);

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
  std::vector<ScoreEntry> topScores(const std::string& leaderboard) const override;

  bool accountPresent = true;
  bool signInAccepted = true;
  int screensShown = 0;
  PlatformSandbox::SignInPrompt prompt;
  PlatformSandbox::ScreenPresenter presenter;

 private:
  void Reply(std::function<void(bool)> done, bool ok);
  void Finish(bool ok, std::function<void(bool)> done);
  void Present(GameServicesScreen screen);
  void Load();
  void Save();
  std::shared_ptr<SandboxRuntime> rt_;
  std::string file_;
  bool authenticated_ = false;
  bool remembered_ = false;  // this machine's account signed in before
  std::string defaultBoard_;
  std::map<std::string, long long> scores_;
  std::map<std::string, std::vector<ScoreEntry>> top_;
  std::map<std::string, double> achievements_;
  bool asking_ = false;
  bool writeWarned_ = false;
  // Answers from a prompt that outlives this object reach nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Appends one line an event to a stream kept open for the run (no reopening per event),
// flushed after each line so a killed game keeps what it sent.
class DesktopAnalytics : public Analytics {
 public:
  DesktopAnalytics(std::string file, std::string session, long long cap = kAnalyticsFileCap);
  void Initialize() override { initialized_ = true; }
  void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;
  const std::vector<AnalyticsEvent>& sent() const override { return sent_; }

 private:
  void Append(const std::string& line);
  std::string file_;
  std::string session_;
  long long cap_;
  std::ofstream out_;
  long long size_ = 0;
  bool initialized_ = false;
  bool writeWarned_ = false;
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
  bool writeWarned_ = false;
};

// The reminder file's text and back, shared by the service and the deliverer.
std::string RemindersToJson(const std::vector<LocalNotification>& list);
std::vector<LocalNotification> RemindersFromFile(const std::string& path);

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
