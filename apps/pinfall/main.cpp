// Pinfall: the desktop game, or a headless run for bots, screenshots and level replays.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "DemoScene.h"
#include "ReminderDelivery.h"
#include "app/AdManager.h"
#include "app/AdSandbox.h"
#include "assets/GameAssets.h"
#include "base/StoreManager.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Alert.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ProgramArguments.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/InstanceLock.h"
#include "engine/prefs/LastingStorage.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneFile.h"
#include "levelrun/LevelRun.h"
#include "registry/GameRegistry.h"

namespace fs = std::filesystem;

namespace {

// Milliseconds since the program started; in a page, since the page began loading.
double MsSinceStart() {
#ifdef __EMSCRIPTEN__
  if (engine::RunsInPage()) return EM_ASM_DOUBLE({ return performance.now(); });
#endif
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The lines a test of the page reads (docs/web-console.md), on the desktop as well.
void PrintSavedCoins() { std::printf("{\"saved\":{\"coins\":%d}}\n", StoreManager::GetCoins()); }
void PrintFirstFrame() { std::printf("{\"firstFrame\":{\"ms\":%.0f}}\n", MsSinceStart()); }

struct LevelArgs {
  int level = 0;
  std::string replayPath;
  double maxSeconds = 30;
  bool headless = false;
  uint64_t seed = 1;
  std::string dataDir, screenshot, frameTimes;
  double at = -1;
  bool printSaved = false, printFirstFrame = false;
};

// A level run's state lives on the heap: a page's frame loop outlives main's stack.
struct LevelRun {
  LevelArgs a;
  levelrun::PlayOptions po;
  std::unique_ptr<levelrun::Session> session;
  std::unique_ptr<levelrun::ReplayPlayer> player;
  std::string error;
  bool first = true;

  bool Frame() {
    if (!player->Step()) return false;
    if (first && a.printFirstFrame) PrintFirstFrame();
    first = false;
    return true;
  }
  int Finish() {
    levelrun::Result r = player->Finish(&error);
    std::printf("%s\n", levelrun::ResultJson(r).c_str());
    std::fflush(stdout);
    if (!a.frameTimes.empty()) {
      std::ofstream out(a.frameTimes);
      out << levelrun::FrameTimesCsv(*session);
      if (!out && error.empty()) error = "cannot write " + a.frameTimes;
    }
    if (!error.empty()) {
      std::fprintf(stderr, "pinfall: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
};

// Plays one level of the game scene with a replay and prints the outcome as one JSON line.
int RunLevel(const LevelArgs& a) {
  levelrun::Replay replay;
  std::string error;
  if (!a.replayPath.empty() && !levelrun::ReadReplay(a.replayPath, &replay, &error)) {
    std::fprintf(stderr, "pinfall: %s\n", error.c_str());
    return 2;
  }
  auto run = std::make_shared<LevelRun>();
  run->a = a;
  levelrun::SessionOptions so;
  so.level = a.level;
  so.headless = a.headless;
  so.seed = a.seed;
  so.dataDir = a.dataDir;
  run->session = std::make_unique<levelrun::Session>(so);
  if (!run->session->ok()) {
    std::fprintf(stderr, "pinfall: %s\n", run->session->error().c_str());
    return 1;
  }
  if (a.printSaved) PrintSavedCoins();
  levelrun::PlayOptions& po = run->po;
  po.maxSeconds = std::max(a.maxSeconds, a.at);
  po.screenshot = a.screenshot;
  po.screenshotAt = a.at;
  // A window shows the replay at the speed it was played.
  if (!a.headless) po.runUntil = po.maxSeconds;
  run->player = std::make_unique<levelrun::ReplayPlayer>(*run->session, replay, po);
  return engine::RunFrameLoop([run] { return run->Frame(); }, [run] { return run->Finish(); }, a.headless);
}

// Taps a player makes in a whole-game run: seconds since start, and where as fractions of
// the screen from its top-left corner.
//   {"taps": [{"at": 2.0, "tap": [0.5, 0.66]}, ...]}
struct ScreenTap {
  double at = 0;
  float x = 0, y = 0;
};

bool ReadTaps(const std::string& path, std::vector<ScreenTap>* out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("taps") || !doc["taps"].is_array()) {
    *error = path + ": expected {\"taps\": [{\"at\": seconds, \"tap\": [x, y]}, ...]}";
    return false;
  }
  for (const auto& t : doc["taps"]) {
    if (!t.is_object() || !t.contains("at") || !t["at"].is_number() || !t.contains("tap") || !t["tap"].is_array() ||
        t["tap"].size() != 2 || !t["tap"][0].is_number() || !t["tap"][1].is_number()) {
      *error = path + ": a tap needs \"at\" (seconds) and \"tap\" ([x, y] as fractions of the screen)";
      return false;
    }
    out->push_back({t["at"].get<double>(), t["tap"][0].get<float>(), t["tap"][1].get<float>()});
  }
  return true;
}

// A whole-game run's state, on the heap as a level run's is.
struct GameRun {
  // Taken before the engine, let go after it: one game at a time writes this folder.
  std::unique_ptr<engine::InstanceLock> lock;
  std::unique_ptr<engine::Engine> eng;
  std::vector<ScreenTap> taps;
  int frames = -1;
  double at = -1;
  std::string screenshot, dataDir;
  bool headless = false, page = false, printFirstFrame = false;
  double start = 0;
  std::chrono::steady_clock::time_point last;
  size_t nextTap = 0;
  int n = 0;

  bool Frame() {
    if (frames >= 0 && n >= frames) return false;
    ++n;
    if (!eng->renderer().PumpEvents(eng->input())) return false;
    for (; nextTap < taps.size() && eng->world().clock().unscaledTime() - start >= taps[nextTap].at; ++nextTap) {
      const ScreenTap& t = taps[nextTap];
      float w = static_cast<float>(eng->renderer().width()), h = static_cast<float>(eng->renderer().height());
      eng->input().Tap({t.x * w, (1 - t.y) * h});
    }
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    eng->Frame(dt);
    if (n == 1 && printFirstFrame) PrintFirstFrame();
    if (eng->platform().app().quitRequested()) return false;
    // What the player sees that many seconds in (a window keeps going).
    return screenshot.empty() || at < 0 || eng->world().clock().unscaledTime() - start < at;
  }
  int Finish() {
    if (!screenshot.empty() && !eng->renderer().SaveScreenshot(screenshot)) return 1;
    // The reminder the game scheduled is shown after the game has closed.
    if (!headless && !page) reminders::StartWaiter("/proc/self/exe", dataDir);
    return 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  MsSinceStart();  // the clock of --print-first-frame starts here
  // A page's options come from its address (pinfall.html?level=1&no-ads).
  std::vector<std::string> args = engine::ProgramArguments(argc, argv);
  std::vector<char*> argp;
  for (std::string& a : args) argp.push_back(a.data());
  argc = static_cast<int>(argp.size());
  argp.push_back(nullptr);
  argv = argp.data();
  const bool page = engine::RunsInPage();

  CLI::App cli{"Pinfall: tap the pins, guide the water to the fish."};
  bool headless = false, offline = false, verbose = false, settle = false;
  int frames = -1, level = 0;
  double maxSeconds = 30, at = -1;
  std::string screenshot, dataDir, scene, replay, frameTimes, cacheDir, remoteUrl;
  uint64_t seed = 1;
  cli.add_flag("--headless", headless, "run without a window (fixed 1/60 s frames)");
  CLI::Option* framesOpt = cli.add_option("--frames", frames, "stop after this many frames");
  cli.add_option("--screenshot", screenshot, "write a frame to this PNG file (the last one unless --at)");
  CLI::Option* atOpt = cli.add_option("--at", at, "take the screenshot at this many seconds of game time");
  cli.add_option("--data-dir", dataDir, "keep saved settings and service files here");
  cli.add_flag("--offline", offline, "behave as if there were no internet connection");
  cli.add_option("--seed", seed, "seed of the game's random numbers");
  cli.add_option("--scene", scene, "start in this scene instead of the first one");
  CLI::Option* levelOpt =
      cli.add_option("--level", level, "play this level of the game scene and print its outcome as JSON");
  cli.add_option("--replay", replay, "with --level: the timed taps and drags to play (JSON)");
  cli.add_option("--max-seconds", maxSeconds, "with --level: give up after this much game time");
  cli.add_option("--frame-times", frameTimes,
                 "with --level: write the wall and processor time of the scene load and of every frame to this "
                 "CSV file");
  cli.add_option("--cache-dir", cacheDir,
                 "keep drawn art and made sounds here for later starts (default: cache/ in the data folder "
                 "when given, else the user's cache folder for a window; none headless)");
  std::string adFill, tapsPath;
  bool noAds = false;
  cli.add_option("--ad-fill", adFill,
                 "how the sandbox ad networks fill: always, never, after:N (seconds) or a chance 0..1 "
                 "(default: $PINFALL_AD_FILL, else always)");
  cli.add_flag("--no-ads", noAds, "never show interstitials or banners (rewarded videos stay on offer)");
  cli.add_option("--taps", tapsPath, "taps to make, from a JSON file of {\"at\": s, \"tap\": [x, y]}");
  cli.add_option("--remote-url", remoteUrl,
                 "fetch the remote configuration, promotion feed and pictures from this address "
                 "(e.g. http://127.0.0.1:8000/ from scripts/serve-remote); also $PINFALL_REMOTE_URL");
  cli.add_flag("--settle-downloads", settle,
               "each frame waits (up to 20 s) for the downloads in flight, so a headless run against a "
               "local server sees them at the same frame every time");
  bool deliverReminders = false, waitReminders = false;
  cli.add_flag("--deliver-reminders", deliverReminders,
               "show the reminders that are due through the desktop's notifications (never while a game "
               "runs on the data folder), then exit");
  cli.add_flag("--wait", waitReminders, "with --deliver-reminders: keep going until every reminder has been shown");
  cli.add_flag("--verbose", verbose, "print the game's console lines (scenes loaded, pages shown, ...) to stderr");
  bool printSaved = false, printFirstFrame = false;
  cli.add_flag("--print-saved", printSaved,
               "print the saved coin balance as {\"saved\":{\"coins\":N}} once the saved settings are open");
  cli.add_flag("--print-first-frame", printFirstFrame,
               "print {\"firstFrame\":{\"ms\":N}} after the first frame: milliseconds since the program (in the "
               "browser, the page) started");
  CLI11_PARSE(cli, argc, argv);
  // The settings read the address from the environment, where a shell may also have put it.
  if (!remoteUrl.empty()) setenv("PINFALL_REMOTE_URL", remoteUrl.c_str(), 1);
  engine::Log::SetDebugForced(verbose);
  // Before the saved settings open: every write they commit from then on is kept.
  engine::KeepCommittedWrites();
  // A page reads only its packed content and writes only its data folder; the rest of the
  // page's files are its own (the tab's memory), not the player's.
  if (page) {
    auto refuse = [](const std::string& why) {
      std::fprintf(stderr, "pinfall: %s\n", why.c_str());
      return 2;
    };
    for (const std::string* read : {&replay, &tapsPath})
      if (!read->empty() && !engine::IsInsideFolder(*read, "content"))
        return refuse(*read + ": the page reads only its packed content (content/...)");
    if (!dataDir.empty() && !engine::IsInsideFolder(dataDir, engine::PageDataDirectory()))
      return refuse(dataDir + ": the page keeps its saved settings in " + engine::PageDataDirectory());
    if (!screenshot.empty() || !frameTimes.empty() || !cacheDir.empty() || deliverReminders)
      return refuse("--screenshot, --frame-times, --cache-dir and --deliver-reminders are not available in the page");
    if (dataDir.empty()) dataDir = engine::DefaultDataDirectory();
  }
  // Drawing the art and making the sounds is most of a start; later starts read them back.
  // Beside the given data folder, else a window's in the user's cache folder. A page has no
  // room for them: its data folder is copied to the browser's storage after every save.
  if (cacheDir.empty() && !dataDir.empty() && !page) cacheDir = (fs::path(dataDir) / "cache").string();
  if (cacheDir.empty() && !headless && !page) cacheDir = engine::DefaultCacheDirectory();
  UseGameAssetCache(cacheDir);

  // Times are game seconds a run really reaches: NaN, infinity or a huge number would make
  // a run that never ends, a negative one is a typing slip.
  const std::string limit = std::to_string(static_cast<int>(levelrun::kMaxGameSeconds));
  auto usage = [](const std::string& why) {
    std::fprintf(stderr, "pinfall: %s\n", why.c_str());
    return 2;
  };
  if (atOpt->count() && !(std::isfinite(at) && at >= 0 && at <= levelrun::kMaxGameSeconds))
    return usage("--at must be a time from 0 to " + limit + " seconds");
  if (!(std::isfinite(maxSeconds) && maxSeconds > 0 && maxSeconds <= levelrun::kMaxGameSeconds))
    return usage("--max-seconds must be more than 0 and at most " + limit + " seconds");
  if (framesOpt->count() && frames < 0) return usage("--frames must be 0 or more");
  if (levelOpt->count() && level < 1) return usage("--level must be 1 or more");

  if (deliverReminders)
    return reminders::Deliver(dataDir.empty() ? engine::DefaultDataDirectory() : dataDir, waitReminders);

  if (levelOpt->count()) {
    LevelArgs a;
    a.level = level;
    a.replayPath = replay;
    a.maxSeconds = maxSeconds;
    a.headless = headless;
    a.seed = seed;
    a.dataDir = dataDir;
    if (a.dataDir.empty() && !headless) a.dataDir = engine::DefaultDataDirectory();
    a.screenshot = screenshot;
    a.at = at;
    a.frameTimes = frameTimes;
    a.printSaved = printSaved;
    a.printFirstFrame = printFirstFrame;
    return RunLevel(a);
  }

  engine::EngineConfig config;
  config.headless = headless;
  config.offline = offline;
  config.seed = seed;
  // A headless run keeps its hands off the player's own saves unless told where to write.
  if (dataDir.empty() && !headless) dataDir = engine::DefaultDataDirectory();
  config.dataDir = dataDir;

  auto run = std::make_shared<GameRun>();
  if (!tapsPath.empty()) {
    std::string error;
    if (!ReadTaps(tapsPath, &run->taps, &error)) {
      std::fprintf(stderr, "pinfall: %s\n", error.c_str());
      return 2;
    }
  }

  std::unique_ptr<engine::PrefsStore> prefs;
  if (!dataDir.empty()) {
    std::string error;
    if (!engine::OpenDataFolder(dataDir, &run->lock, &prefs, &error)) {
      std::fprintf(stderr, "pinfall: %s\n", error.c_str());
      // A player who started the window from a menu never sees the console.
      if (!headless) engine::ShowAlert("Pinfall cannot start", error);
      return 1;
    }
  }
  run->eng = std::make_unique<engine::Engine>(config);
  engine::Engine& eng = *run->eng;
  adsandbox::SetUpPlacements(eng.platform().sandbox());
  if (adFill.empty())
    if (const char* env = std::getenv(adsandbox::kFillEnvironment)) adFill = env;
  if (!adFill.empty()) {
    std::string error;
    if (!adsandbox::ApplyFill(eng.platform().sandbox(), adFill, &error)) {
      std::fprintf(stderr, "pinfall: %s\n", error.c_str());
      return 2;
    }
  }
  if (prefs) eng.SetPrefs(std::move(prefs));
  if (printSaved) PrintSavedCoins();
#ifndef __EMSCRIPTEN__
  if (settle) eng.net().SetTransport(engine::net::MakeSettledTransport(engine::net::MakeCurlTransport(), 20));
#endif
  RegisterGameComponents();
  AdManager::noAds = noAds;

  auto& scenes = eng.world().scenes();
  std::string error;
  bool haveGame =
      fs::exists(engine::scene::ContentPath("scenes/build.json")) && engine::scene::RegisterBuildList(scenes, &error);
  if (!error.empty()) engine::Log::Error(error);
  demo::RegisterDemoScene();
  scenes.SubscribeSceneLoaded([](const std::string& name, int index) {
    engine::Log::Debug("scene " + name + " (" + std::to_string(index) + ") loaded");
  });
  int first = !scene.empty() ? scenes.BuildIndexOf(scene) : (haveGame ? 0 : scenes.BuildIndexOf("Demo"));
  if (first < 0) {
    std::fprintf(stderr, "pinfall: no scene named '%s'\n", scene.c_str());
    return 2;
  }
  if (!scenes.LoadNow(first, &error)) {
    std::fprintf(stderr, "pinfall: %s\n", error.c_str());
    return 1;
  }

  run->frames = frames;
  run->at = at;
  run->screenshot = screenshot;
  run->dataDir = dataDir;
  run->headless = headless;
  run->page = page;
  run->printFirstFrame = printFirstFrame;
  run->start = eng.world().clock().unscaledTime();
  run->last = std::chrono::steady_clock::now();
  return engine::RunFrameLoop([run] { return run->Frame(); }, [run] { return run->Finish(); }, headless);
}
