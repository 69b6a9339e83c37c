/*
 * Implements the desktop game services, analytics, notifications, vibrator, plug-in calls and app
 * control, keeping what must outlast a run in files. Game services and notifications read their
 * file once when constructed, then change state in memory and rewrite the whole file through
 * WriteFileAtomic; analytics instead appends one line an event to an open stream. Sign-in and
 * report answers go out through Reply and the runtime. An empty file path turns reading and
 * writing off, and write failures are logged without reaching the game.
 */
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

// Wall-clock seconds, because these times are saved and read in later runs, where a steady clock's
// starting point would mean nothing.
double UnixNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool ReadJson(const std::string& path, json* out) {
  if (path.empty()) return false;
  std::ifstream in(path);
  if (!in) return false;
  *out = json::parse(in, nullptr, false);
  in.close();
  if (out->is_discarded() || !out->is_object()) {
    // A damaged file is set aside for whoever wants to look at it, and the service starts
    // fresh rather than fail; the next save writes a new one.
    std::string aside = path + ".damaged-" + std::to_string(static_cast<long long>(UnixNow()));
    std::error_code ec;
    fs::rename(path, aside, ec);
    Log::Warn("set aside a damaged file: " + path + (ec ? "" : " -> " + aside));
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& text, bool* warned) {
  // With a flag, the first failure logs and sets it and later ones stay quiet; with a null flag
  // every failure logs.
  auto fail = [&](const std::string& why) {
    if (!warned || !*warned) Log::Warn("cannot write " + path + why);
    if (warned) *warned = true;
    return false;
  };
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  // The temporary file sits beside the target, so the rename stays within one file system and
  // replaces the old file in one step.
  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return fail("");
    out << text;
    // Flushing brings out write errors such as a full disk before the old file is replaced; the
    // end of the block then closes the stream ahead of the rename.
    if (!out.flush()) return fail(": write failed");
  }
  fs::rename(tmp, p, ec);
  if (ec) return fail(": " + ec.message());
  return true;
}

// ---- Game services.

DesktopGameServices::DesktopGameServices(std::shared_ptr<SandboxRuntime> rt, std::string file)
    : rt_(std::move(rt)), file_(std::move(file)) {
  Load();
}

// Hands the answer to the runtime with no delay instead of calling done here, so a caller is not
// re-entered in the middle of its request. The closure holds copies and not this object.
void DesktopGameServices::Reply(std::function<void(bool)> done, bool ok) {
  if (done) rt_->After(0, [done, ok] { done(ok); });
}

void DesktopGameServices::Authenticate(bool silent, std::function<void(bool)> done) {
  // A silent request succeeds only for an account that signed in before; without a prompt, an
  // interactive one follows signInAccepted. As this comes first, a silent request is answered even
  // while a prompt is open.
  if (silent || !prompt) return Finish(accountPresent && (silent ? remembered_ : signInAccepted), std::move(done));
  // One sign-in screen at a time: a second request while the player decides fails.
  if (asking_) return Reply(std::move(done), false);
  asking_ = true;
  // The prompt may answer after this object is gone. alive_ dies with it, so the weak pointer must
  // be tested before the callback touches a member.
  std::weak_ptr<int> alive = alive_;
  prompt([this, alive, done = std::move(done)](bool accepted) mutable {
    if (alive.expired()) return;
    asking_ = false;
    Finish(accountPresent && accepted, std::move(done));
  });
}

// A failure leaves authenticated_ as it was, so a refused second attempt does not sign the player
// out. The file is written only when remembered_ changes.
void DesktopGameServices::Finish(bool ok, std::function<void(bool)> done) {
  Log::Debug(std::string("game services: sign-in ") + (ok ? "succeeded" : "failed"));
  if (ok) {
    authenticated_ = true;
    if (!remembered_) {
      remembered_ = true;
      Save();
    }
  }
  Reply(std::move(done), ok);
}

void DesktopGameServices::Present(GameServicesScreen screen) {
  ++screensShown;
  if (presenter) presenter(screen);
}

void DesktopGameServices::ShowLeaderboard() {
  if (!authenticated_) return Log::Debug("game services: leaderboard needs a signed-in player");
  Log::Debug("game services: leaderboard " + defaultBoard_);
  Present(GameServicesScreen::Leaderboard);
}

void DesktopGameServices::ShowAchievements() {
  if (!authenticated_) return Log::Debug("game services: achievements need a signed-in player");
  Log::Debug("game services: achievements");
  Present(GameServicesScreen::Achievements);
}

void DesktopGameServices::ReportScore(long long score, const std::string& leaderboard, std::function<void(bool)> done) {
  if (!authenticated_) return Reply(std::move(done), false);
  long long& best = scores_[leaderboard];
  best = std::max(best, score);
  // The board's screen lists the best distinct scores with when they were first made.
  std::vector<ScoreEntry>& top = top_[leaderboard];
  // A score already listed keeps its first time and causes no save. With 90 and 50 listed, a new
  // 70 gives 90, 70, 50; reporting 70 again changes nothing.
  bool known = std::any_of(top.begin(), top.end(), [&](const ScoreEntry& e) { return e.score == score; });
  if (!known) {
    top.push_back({score, UnixNow()});
    std::stable_sort(top.begin(), top.end(),
                     [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
    if (top.size() > size_t(kTopScores)) top.resize(kTopScores);
    Save();
  }
  Reply(std::move(done), true);
}

// Progress only rises and stays within 0 to 100: after 40, a report of 25 is answered true but
// changes nothing, and 130 is stored as 100.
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

std::vector<ScoreEntry> DesktopGameServices::topScores(const std::string& leaderboard) const {
  auto it = top_.find(leaderboard);
  return it == top_.end() ? std::vector<ScoreEntry>{} : it->second;
}

double DesktopGameServices::achievementProgress(const std::string& achievement) const {
  auto it = achievements_.find(achievement);
  return it == achievements_.end() ? 0.0 : it->second;
}

// authenticated_ is not restored: each run signs in again, and remembered_ only lets the silent
// way succeed. Scores and achievements of the wrong kind are skipped one by one.
void DesktopGameServices::Load() {
  json j;
  if (!ReadJson(file_, &j)) return;
  remembered_ = j.value("signedInBefore", false);
  if (auto s = j.find("scores"); s != j.end() && s->is_object())
    for (auto& [k, v] : s->items())
      if (v.is_number_integer()) scores_[k] = v.get<long long>();
  if (auto a = j.find("achievements"); a != j.end() && a->is_object())
    for (auto& [k, v] : a->items())
      if (v.is_number()) achievements_[k] = std::clamp(v.get<double>(), 0.0, 100.0);
  if (auto t = j.find("top"); t != j.end() && t->is_object())
    for (auto& [board, list] : t->items()) {
      if (!list.is_array()) continue;
      std::vector<ScoreEntry>& top = top_[board];
      for (auto& e : list)
        if (e.is_object() && e.value("score", json()).is_number_integer())
          top.push_back({e["score"].get<long long>(), e.value("time", 0.0)});
      if (top.size() > size_t(kTopScores)) top.resize(kTopScores);
    }
}

void DesktopGameServices::Save() {
  if (file_.empty()) return;
  json top = json::object();
  for (auto& [board, list] : top_) {
    // An explicit array makes an empty list come out as [] and not null, which Load would pass
    // over.
    json arr = json::array();
    for (auto& e : list) arr.push_back({{"score", e.score}, {"time", e.unixTime}});
    top[board] = arr;
  }
  json j = {{"signedInBefore", remembered_}, {"scores", scores_}, {"achievements", achievements_}, {"top", top}};
  WriteFileAtomic(file_, j.dump(2), &writeWarned_);
}

// ---- Analytics.

DesktopAnalytics::DesktopAnalytics(std::string file, std::string session, long long cap)
    : file_(std::move(file)), session_(std::move(session)), cap_(cap) {}

void DesktopAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
  if (!initialized_) Log::Debug("analytics: event before initialisation");
  sent_.push_back({status, progression});
  if (file_.empty()) return;
  json j = {{"event", "progression"},
            {"status", ProgressionStatusName(status)},
            {"progression", progression},
            {"session", session_},
            {"time", UnixNow()}};
  Append(j.dump() + '\n');
}

void DesktopAnalytics::Append(const std::string& line) {
  std::error_code ec;
  // With a cap of 100 and 90 bytes written, a 15-byte line makes 105 and moves the file aside; a
  // 10-byte line just fits.
  if (out_.is_open() && size_ + static_cast<long long>(line.size()) > cap_) {
    // The file keeps to its cap: the full one becomes "<file>.1", replacing the older one.
    out_.close();
    fs::rename(file_, file_ + ".1", ec);
  }
  if (!out_.is_open()) {
    fs::path p(file_);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    out_.open(file_, std::ios::app | std::ios::binary);
    // Appending keeps earlier runs' lines, so the count starts from the file's present length.
    size_ = out_ ? static_cast<long long>(fs::file_size(file_, ec)) : 0;
    if (ec) size_ = 0;
  }
  if (!out_) {
    if (!writeWarned_) Log::Warn("analytics: cannot write " + file_);
    writeWarned_ = true;
    // This line is dropped, but the next event tries to open the file again. The clear comes after
    // the close because closing a stream that never opened sets its error state.
    out_.close();
    out_.clear();
    return;
  }
  out_ << line;
  out_.flush();
  size_ += static_cast<long long>(line.size());
}

// ---- Notifications.

std::vector<LocalNotification> RemindersFromFile(const std::string& path) {
  std::vector<LocalNotification> out;
  json j;
  if (!ReadJson(path, &j)) return out;
  auto list = j.find("pending");
  if (list == j.end() || !list->is_array()) return out;
  for (auto& e : *list) {
    if (!e.is_object()) continue;
    // A damaged entry is skipped rather than trusted: each field must have its own kind.
    LocalNotification n;
    // The fallback's type picks the kind of value accepted. A missing key or another kind gives
    // the fallback, so an id written as text reads as 0.
    auto get = [&](const char* key, auto fallback) {
      auto it = e.find(key);
      using T = decltype(fallback);
      if (it == e.end()) return fallback;
      if constexpr (std::is_same_v<T, std::string>)
        return it->is_string() ? it->template get<T>() : fallback;
      else if constexpr (std::is_same_v<T, bool>)
        return it->is_boolean() ? it->template get<T>() : fallback;
      else
        return it->is_number() ? it->template get<T>() : fallback;
    };
    // Clamped as a double before the cast, because converting an out-of-range double to int is
    // undefined: 3000000000 becomes 2147483646 and -5 becomes 0.
    n.id = static_cast<int>(std::clamp(get("id", 0.0), 0.0, 2147483646.0));
    n.delaySeconds = get("delaySeconds", 0.0);
    n.title = get("title", std::string());
    n.message = get("message", std::string());
    n.sound = get("sound", true);
    n.vibrate = get("vibrate", true);
    n.lights = get("lights", true);
    n.smallIcon = get("smallIcon", std::string());
    n.largeIcon = get("largeIcon", std::string());
    n.ticker = get("ticker", std::string());
    if (auto c = e.find("smallIconColor"); c != e.end() && c->is_array())
      for (size_t i = 0; i < 4 && i < c->size(); ++i)
        if ((*c)[i].is_number()) n.smallIconColor[i] = (*c)[i].get<float>();
    // A missing due time becomes 0, long past, so the service's constructor drops the entry.
    n.dueUnixSeconds = get("due", 0.0);
    out.push_back(n);
  }
  return out;
}

std::string RemindersToJson(const std::vector<LocalNotification>& list) {
  json arr = json::array();
  for (auto& n : list)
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
  return json{{"pending", arr}}.dump(2);
}

DesktopNotifications::DesktopNotifications(std::string file) : file_(std::move(file)) {
  double now = UnixNow();
  // A reminder whose time has passed has been shown (or missed); it is no longer pending.
  for (auto& n : RemindersFromFile(file_))
    if (n.dueUnixSeconds > now) list_.push_back(n);
}

void DesktopNotifications::CancelAll() {
  list_.clear();
  Save();
}

void DesktopNotifications::Schedule(const LocalNotification& n) {
  LocalNotification c = n;
  // Stored as an absolute time so the wait carries on across runs: at 1000 with a delay of 60 it
  // is due at 1060. A negative delay counts as 0. Ids are not compared, so scheduling one twice
  // keeps both.
  c.dueUnixSeconds = UnixNow() + std::max(0.0, n.delaySeconds);
  list_.push_back(c);
  Log::Debug("notification " + std::to_string(n.id) + " in " + std::to_string(n.delaySeconds) + " s: " + n.message);
  Save();
}

// Filters without removing: passed reminders stay in list_, and in what Save writes, until
// CancelAll or the next construction drops them.
std::vector<LocalNotification> DesktopNotifications::pending() const {
  std::vector<LocalNotification> out;
  double now = UnixNow();
  for (auto& n : list_)
    if (n.dueUnixSeconds > now) out.push_back(n);
  return out;
}

void DesktopNotifications::Save() {
  if (file_.empty()) return;
  WriteFileAtomic(file_, RemindersToJson(list_), &writeWarned_);
}

// ---- Vibrator, plug-ins, the app.

void DesktopVibrator::Vibrate(int milliseconds) {
  ++calls;
  Log::Debug("vibrate " + std::to_string(milliseconds) + " ms");
}

// An unknown class comes back as a result with its error set, not as an exception. For a known
// class the registered function gets the method name and decides what to do with it.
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
