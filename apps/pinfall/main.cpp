// Pinfall: the desktop game, or a headless run for bots and screenshots.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "DemoScene.h"
#include "app/GameRegistry.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneFile.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  CLI::App cli{"Pinfall: tap the pins, guide the water to the fish."};
  bool headless = false, offline = false;
  int frames = -1;
  std::string screenshot, dataDir, scene;
  uint64_t seed = 1;
  cli.add_flag("--headless", headless, "run without a window (fixed 1/60 s frames)");
  cli.add_option("--frames", frames, "stop after this many frames");
  cli.add_option("--screenshot", screenshot, "write the last frame to this PNG file");
  cli.add_option("--data-dir", dataDir, "keep saved settings and service files here");
  cli.add_flag("--offline", offline, "behave as if there were no internet connection");
  cli.add_option("--seed", seed, "seed of the game's random numbers");
  cli.add_option("--scene", scene, "start in this scene instead of the first one");
  CLI11_PARSE(cli, argc, argv);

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
  bool haveGame = fs::exists(engine::scene::ContentPath("scenes/build.json")) &&
                  engine::scene::RegisterBuildList(scenes, &error);
  if (!error.empty()) engine::Log::Error(error);
  demo::RegisterDemoScene();
  int first = !scene.empty() ? scenes.BuildIndexOf(scene) : (haveGame ? 0 : scenes.BuildIndexOf("Demo"));
  if (first < 0) {
    std::fprintf(stderr, "pinfall: no scene named '%s'\n", scene.c_str());
    return 2;
  }
  if (!scenes.LoadNow(first, &error)) {
    std::fprintf(stderr, "pinfall: %s\n", error.c_str());
    return 1;
  }

  auto last = std::chrono::steady_clock::now();
  for (int n = 0; frames < 0 || n < frames; ++n) {
    if (!eng.renderer().PumpEvents(eng.input())) break;
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    eng.Frame(dt);
    if (eng.platform().app().quitRequested()) break;
  }
  if (!screenshot.empty() && !eng.renderer().SaveScreenshot(screenshot)) return 1;
  return 0;
}
