#include "engine/platform/DesktopServices.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

const char* ProgressionStatusName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  return "?";
}

namespace detail {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

double UnixNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool ReadJson(const std::string& path, json* out) {
  if (path.empty()) return false;
  std::ifstream in(path);
  if (!in) return false;
  // A damaged file is as good as none: the services start over rather than fail.
  *out = json::parse(in, nullptr, false);
  if (out->is_discarded() || !out->is_object()) {
    Log::Warn("ignoring a damaged file: " + path);
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& text) {
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      Log::Warn("cannot write " + path);
      return false;
    }
    out << text;
    if (!out.flush()) return false;
  }
  fs::rename(tmp, p, ec);
  if (ec) Log::Warn("cannot write " + path + ": " + ec.message());
  return !ec;
}

// ---- Game services.

DesktopGameServices::DesktopGameServices(std::shared_ptr<SandboxRuntime> rt, std::string file)
    : rt_(std::move(rt)), file_(std::move(file)) {
  Load();
}

void DesktopGameServices::Reply(std::function<void(bool)> done, bool ok) {
  if (done) rt_->After(0, [done, ok] { done(ok); });
}

void DesktopGameServices::Authenticate(bool silent, std::function<void(bool)> done) {
  bool ok = accountPresent && (silent ? remembered_ : signInAccepted);
  Log::Debug(std::string("game services: ") + (silent ? "silent " : "") + "sign-in " + (ok ? "succeeded" : "failed"));
  if (ok) {
    authenticated_ = true;
    if (!remembered_) {
      remembered_ = true;
      Save();
    }
  }
  Reply(std::move(done), ok);
}

void DesktopGameServices::ShowLeaderboard() {
  if (!authenticated_) return Log::Debug("game services: leaderboard needs a signed-in player");
  ++screensShown;
  Log::Debug("game services: leaderboard " + defaultBoard_);
}

void DesktopGameServices::ShowAchievements() {
  if (!authenticated_) return Log::Debug("game services: achievements need a signed-in player");
  ++screensShown;
  Log::Debug("game services: achievements");
}

void DesktopGameServices::ReportScore(long long score, const std::string& leaderboard, std::function<void(bool)> done) {
  if (!authenticated_) return Reply(std::move(done), false);
  long long& best = scores_[leaderboard];
  if (score > best) {
    best = score;
    Save();
  }
  Reply(std::move(done), true);
}

void DesktopGameServices::ReportProgress(const std::string& achievement, double percent,
                                         std::function<void(bool)> done) {
  if (!authenticated_) return Reply(std::move(done), false);
  double& p = achievements_[achievement];
  double v = std::clamp(percent, 0.0, 100.0);
  if (v > p) {
    p = v;
    Save();
  }
  Reply(std::move(done), true);
}

long long DesktopGameServices::bestScore(const std::string& leaderboard) const {
  auto it = scores_.find(leaderboard);
  return it == scores_.end() ? 0 : it->second;
}

double DesktopGameServices::achievementProgress(const std::string& achievement) const {
  auto it = achievements_.find(achievement);
  return it == achievements_.end() ? 0.0 : it->second;
}

void DesktopGameServices::Load() {
  json j;
  if (!ReadJson(file_, &j)) return;
  remembered_ = j.value("signedInBefore", false);
  if (auto s = j.find("scores"); s != j.end() && s->is_object())
    for (auto& [k, v] : s->items())
      if (v.is_number_integer()) scores_[k] = v.get<long long>();
  if (auto a = j.find("achievements"); a != j.end() && a->is_object())
    for (auto& [k, v] : a->items())
      if (v.is_number()) achievements_[k] = v.get<double>();
}

void DesktopGameServices::Save() {
  if (file_.empty()) return;
  json j = {{"signedInBefore", remembered_}, {"scores", scores_}, {"achievements", achievements_}};
  WriteFileAtomic(file_, j.dump(2));
}

// ---- Analytics.

void DesktopAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
  if (!initialized_) Log::Debug("analytics: event before initialisation");
  sent_.push_back({status, progression});
  if (file_.empty()) return;
  std::error_code ec;
  fs::path p(file_);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::ofstream out(file_, std::ios::app);
  if (!out) return Log::Warn("analytics: cannot write " + file_);
  json j = {{"event", "progression"},
            {"status", ProgressionStatusName(status)},
            {"progression", progression},
            {"time", UnixNow()}};
  out << j.dump() << '\n';
}

// ---- Notifications.

DesktopNotifications::DesktopNotifications(std::string file) : file_(std::move(file)) {
  json j;
  if (!ReadJson(file_, &j)) return;
  double now = UnixNow();
  for (auto& e : j.value("pending", json::array())) {
    if (!e.is_object()) continue;
    LocalNotification n;
    n.id = e.value("id", 0);
    n.delaySeconds = e.value("delaySeconds", 0.0);
    n.title = e.value("title", "");
    n.message = e.value("message", "");
    n.sound = e.value("sound", true);
    n.vibrate = e.value("vibrate", true);
    n.lights = e.value("lights", true);
    n.smallIcon = e.value("smallIcon", "");
    n.largeIcon = e.value("largeIcon", "");
    n.ticker = e.value("ticker", "");
    auto c = e.value("smallIconColor", std::vector<float>{1, 1, 1, 1});
    for (size_t i = 0; i < 4 && i < c.size(); ++i) n.smallIconColor[i] = c[i];
    n.dueUnixSeconds = e.value("due", 0.0);
    // A reminder whose time has passed has been shown (or missed); it is no longer pending.
    if (n.dueUnixSeconds > now) list_.push_back(n);
  }
}

void DesktopNotifications::CancelAll() {
  list_.clear();
  Save();
}

void DesktopNotifications::Schedule(const LocalNotification& n) {
  LocalNotification c = n;
  c.dueUnixSeconds = UnixNow() + std::max(0.0, n.delaySeconds);
  list_.push_back(c);
  Log::Debug("notification " + std::to_string(n.id) + " in " + std::to_string(n.delaySeconds) + " s: " + n.message);
  Save();
}

std::vector<LocalNotification> DesktopNotifications::pending() const {
  std::vector<LocalNotification> out;
  double now = UnixNow();
  for (auto& n : list_)
    if (n.dueUnixSeconds > now) out.push_back(n);
  return out;
}

void DesktopNotifications::Save() {
  if (file_.empty()) return;
  json arr = json::array();
  for (auto& n : list_)
    arr.push_back({{"id", n.id},
                   {"delaySeconds", n.delaySeconds},
                   {"title", n.title},
                   {"message", n.message},
                   {"sound", n.sound},
                   {"vibrate", n.vibrate},
                   {"lights", n.lights},
                   {"smallIcon", n.smallIcon},
                   {"smallIconColor", std::vector<float>(n.smallIconColor, n.smallIconColor + 4)},
                   {"largeIcon", n.largeIcon},
                   {"ticker", n.ticker},
                   {"due", n.dueUnixSeconds}});
  WriteFileAtomic(file_, json{{"pending", arr}}.dump(2));
}

// ---- Vibrator, plug-ins, the app.

void DesktopVibrator::Vibrate(int milliseconds) {
  ++calls;
  Log::Debug("vibrate " + std::to_string(milliseconds) + " ms");
}

PluginResult DesktopPlugins::CallStatic(const std::string& className, const std::string& method,
                                        const std::vector<std::string>& args) {
  auto it = classes.find(className);
  if (it == classes.end()) {
    PluginResult r;
    r.error = "class not found: " + className;
    Log::Warn("plug-in call " + className + "." + method + " failed: " + r.error);
    return r;
  }
  return it->second(method, args);
}

void DesktopApp::Quit() {
  quit_ = true;
  Log::Debug("app: quit requested");
}

void DesktopApp::MoveToBackground() {
  ++backgroundRequests;
  Log::Debug("app: moved to the background");
}

}  // namespace detail
}  // namespace engine
