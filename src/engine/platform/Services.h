// The phone-side services besides ads, as the game calls them. The desktop versions keep
// their state in files in the data directory (EngineConfig::dataDir), or in memory when
// there is none; PlatformSandbox has the knobs that the desktop and tests turn.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One score a player submitted, with when (seconds since 1970).
struct ScoreEntry {
  long long score = 0;
  double unixTime = 0;
};

// Sign-in, one leaderboard score per board (the best one counts) and achievements.
// Completion callbacks run in a later platform stage: a callback that reaches a component
// should hold a Ref to it, since the component may be gone by then.
class GameServices {
 public:
  virtual ~GameServices() = default;
  // `done` receives the outcome in a later platform stage. A silent sign-in shows no
  // screen and succeeds only for a player who signed in before.
  virtual void Authenticate(bool silent, std::function<void(bool)> done) = 0;
  virtual bool isAuthenticated() const = 0;
  virtual void SetDefaultLeaderboard(const std::string& id) = 0;
  // The service's own screens; nothing opens for a player who is not signed in.
  virtual void ShowLeaderboard() = 0;
  virtual void ShowAchievements() = 0;
  // Reports made while signed out are dropped, and `done` receives false.
  virtual void ReportScore(long long score, const std::string& leaderboard, std::function<void(bool)> done = {}) = 0;
  virtual void ReportProgress(const std::string& achievement, double percent, std::function<void(bool)> done = {}) = 0;
  // What the service has recorded: the best score (0 if none) and an achievement's progress.
  virtual long long bestScore(const std::string& leaderboard) const = 0;
  virtual double achievementProgress(const std::string& achievement) const = 0;
  // The best distinct scores submitted to a board, best first (at most kTopScores).
  virtual std::vector<ScoreEntry> topScores(const std::string& leaderboard) const = 0;
  static constexpr int kTopScores = 10;
};

// The service's own screens, for a desktop presenter to draw.
enum class GameServicesScreen { Leaderboard, Achievements };

enum class ProgressionStatus { Start, Complete, Fail };
const char* ProgressionStatusName(ProgressionStatus s);

struct AnalyticsEvent {
  ProgressionStatus status = ProgressionStatus::Start;
  std::string progression;
};

// What the desktop analytics client writes: one JSON line an event, appended to a file in
// the data directory that is rotated (to "<file>.1") once it passes this size.
inline constexpr long long kAnalyticsFileCap = 1 << 20;

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Initialize() = 0;
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
  // The events sent in this run, oldest first.
  virtual const std::vector<AnalyticsEvent>& sent() const = 0;
};

struct LocalNotification {
  int id = 0;
  double delaySeconds = 0;
  std::string title;
  std::string message;
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string smallIcon;
  float smallIconColor[4] = {1, 1, 1, 1};
  std::string largeIcon;
  std::string ticker;
  double dueUnixSeconds = 0;  // set when scheduled
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void CancelAll() = 0;
  virtual void Schedule(const LocalNotification& n) = 0;
  // Scheduled and not yet due, in the order they were scheduled.
  virtual std::vector<LocalNotification> pending() const = 0;
};

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void Vibrate(int milliseconds = 400) = 0;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Hands an http, https or market address to the system (browser or store). Anything
  // else is refused and logged. True when the address was handed over.
  virtual bool OpenURL(const std::string& url) = 0;
};

// Whether OpenURL would hand `url` over; `why` says what is wrong with a refused one.
bool IsOpenableLink(const std::string& url, std::string* why = nullptr);

struct PluginResult {
  bool ok = false;
  std::string error;  // empty when ok
  std::string value;
};

// Static methods of the app's own phone plug-in classes. On the desktop no such class
// exists: every call reports an error result (and logs it) as a missing class would.
class PluginBridge {
 public:
  virtual ~PluginBridge() = default;
  virtual PluginResult CallStatic(const std::string& className, const std::string& method,
                                  const std::vector<std::string>& args) = 0;
};

class AppControl {
 public:
  virtual ~AppControl() = default;
  // Asks the app to end; the main loop stops after the current frame.
  virtual void Quit() = 0;
  virtual bool quitRequested() const = 0;
  // Sends the app to the background (the home screen); the game keeps its state.
  virtual void MoveToBackground() = 0;
};

}  // namespace engine
