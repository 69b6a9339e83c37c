// Pinfall: the desktop game, or a headless run for bots, screenshots and level replays.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "DemoScene.h"
#include "registry/GameRegistry.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneFile.h"
#include "levelrun/LevelRun.h"

namespace fs = std::filesystem;

namespace {

// Plays one level of the game scene with a replay and prints the outcome as one JSON line.
int RunLevel(int level, const std::string& replayPath, double maxSeconds, bool headless, uint64_t seed,
             const std::string& dataDir, const std::string& screenshot, double at) {
  levelrun::Replay replay;
  std::string error;
  if (!replayPath.empty() && !levelrun::ReadReplay(replayPath, &replay, &error)) {
    std::fprintf(stderr, "pinfall: %s\n", error.c_str());
    return 2;
  }
  levelrun::SessionOptions so;
  so.level = level;
  so.headless = headless;
  so.seed = seed;
  so.dataDir = dataDir;
  levelrun::Session session(so);
  if (!session.ok()) {
    std::fprintf(stderr, "pinfall: %s\n", session.error().c_str());
    return 1;
  }
  levelrun::PlayOptions po;
  po.maxSeconds = std::max(maxSeconds, at);
  po.screenshot = screenshot;
  po.screenshotAt = at;
  // A window shows the replay at the speed it was played.
  if (!headless) po.runUntil = po.maxSeconds;
  levelrun::Result r = levelrun::PlayReplay(session, replay, po, &error);
  std::printf("%s\n", levelrun::ResultJson(r).c_str());
  if (!error.empty()) {
    std::fprintf(stderr, "pinfall: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Pinfall: tap the pins, guide the water to the fish."};
  bool headless = false, offline = false, verbose = false;
  int frames = -1, level = 0;
  double maxSeconds = 30, at = -1;
  std::string screenshot, dataDir, scene, replay;
  uint64_t seed = 1;
  cli.add_flag("--headless", headless, "run without a window (fixed 1/60 s frames)");
  cli.add_option("--frames", frames, "stop after this many frames");
  cli.add_option("--screenshot", screenshot, "write a frame to this PNG file (the last one unless --at)");
  cli.add_option("--at", at, "take the screenshot at this many seconds of game time");
  cli.add_option("--data-dir", dataDir, "keep saved settings and service files here");
  cli.add_flag("--offline", offline, "behave as if there were no internet connection");
  cli.add_option("--seed", seed, "seed of the game's random numbers");
  cli.add_option("--scene", scene, "start in this scene instead of the first one");
  cli.add_option("--level", level, "play this level of the game scene and print its outcome as JSON");
  cli.add_option("--replay", replay, "with --level: the timed taps and drags to play (JSON)");
  cli.add_option("--max-seconds", maxSeconds, "with --level: give up after this much game time");
  cli.add_flag("--verbose", verbose, "print the game's console lines (scenes loaded, pages shown, ...) to stderr");
  CLI11_PARSE(cli, argc, argv);
  engine::Log::SetDebugEnabled(verbose);

  if (level > 0) {
    std::string dir = dataDir;
    if (dir.empty() && !headless) dir = engine::DefaultDataDirectory();
    return RunLevel(level, replay, maxSeconds, headless, seed, dir, screenshot, at);
  }

  engine::EngineConfig config;
  config.headless = headless;
  config.offline = offline;
  config.seed = seed;
  // A headless run keeps its hands off the player's own saves unless told where to write.
  if (dataDir.empty() && !headless) dataDir = engine::DefaultDataDirectory();
  config.dataDir = dataDir;

  engine::Engine eng(config);
  if (!dataDir.empty()) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    eng.SetPrefs(engine::PrefsStore::Open((fs::path(dataDir) / "prefs.db").string()));
  }
  RegisterGameComponents();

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

  const double start = eng.world().clock().unscaledTime();
  auto last = std::chrono::steady_clock::now();
  for (int n = 0; frames < 0 || n < frames; ++n) {
    if (!eng.renderer().PumpEvents(eng.input())) break;
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    eng.Frame(dt);
    if (eng.platform().app().quitRequested()) break;
    // What the player sees that many seconds in (a window keeps going).
    if (!screenshot.empty() && at >= 0 && eng.world().clock().unscaledTime() - start >= at) break;
  }
  if (!screenshot.empty() && !eng.renderer().SaveScreenshot(screenshot)) return 1;
  return 0;
}
