// Load times a player waits for: from the start to the menu's first frame, and from the
// game scene's load request (the menu's loading bar, which fills over its own 5 s, left
// out) to the first frame of a playable level. Three ways:
//   cold   no asset cache: the pictures the scenes show are drawn, the clips made
//   warm   a new start (pictures and clips forgotten, as in a new process) that finds the
//          asset cache the cold start filled
//   again  the menu and the game scene loaded once more in the same process
// Counters: to_menu_ms, to_level_ms (wall time), and the same in processor time
// (to_menu_cpu_ms, to_level_cpu_ms), which leaves out the time other programs had the core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "assets/ArtKit.h"
#include "assets/GameAssets.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFile.h"
#include "game/levels/GameManager.h"
#include "registry/GameRegistry.h"
#include "ui/UIHandlerBase.h"

namespace fs = std::filesystem;
using namespace engine;
using Wall = std::chrono::steady_clock;

namespace {

struct Stamp {
  Wall::time_point wall = Wall::now();
  std::clock_t cpu = std::clock();
};
double Ms(const Stamp& a, const Stamp& b) { return std::chrono::duration<double, std::milli>(b.wall - a.wall).count(); }
double CpuMs(const Stamp& a, const Stamp& b) { return 1000.0 * static_cast<double>(b.cpu - a.cpu) / CLOCKS_PER_SEC; }

bool LevelReady() {
  auto* gm = BaseGame::GameManager::Instance.get();
  return gm && gm->activeLevel();
}

// Frames until `done`, then one more (the first frame that shows it); false after 10 s.
template <class F>
bool RunUntil(Engine& e, F done) {
  for (int i = 0; i < 600; ++i) {
    e.Frame();
    if (done()) {
      e.Frame();
      return true;
    }
  }
  return false;
}

void BM_SceneLoad(benchmark::State& state) {
  const int way = static_cast<int>(state.range(0));  // 0 cold, 1 warm, 2 again
  fs::path cache = fs::temp_directory_path() / "pinfall-bench-load-cache";
  std::error_code ec;
  fs::remove_all(cache, ec);
  double toMenu = 0, toLevel = 0, toMenuCpu = 0, toLevelCpu = 0;
  for (auto _ : state) {
    if (way >= 1) {  // fill the cache as a first start would
      AudioClips::Clear();
      art::RegisterAllArt();
      UseGameAssetCache(cache.string());
      RegisterGameComponents();
      RegisterGameAssets();
      for (auto& s : GameSpriteCatalogue()) Sprite::Find(s.name);
    }
    // A new process knows no pictures or clips yet.
    AudioClips::Clear();
    art::RegisterAllArt();
    UseGameAssetCache(way >= 1 ? cache.string() : std::string());
    ResetGameStatics();
    Stamp t0;
    Engine engine;
    RegisterGameComponents();
    RegisterGameAssets();  // what the first RegisterGameComponents of a process does
    std::string err;
    auto& scenes = engine.world().scenes();
    bool ok = scene::RegisterBuildList(scenes, &err) && scenes.LoadNow(0, &err) &&
              RunUntil(engine, [] { return SceneLoader::GetActiveScene().name() == "Menu"; });
    Stamp t1;
    SceneLoader::LoadScene(UIHandlerBase::GameSceneName);
    ok = ok && RunUntil(engine, LevelReady);
    Stamp t2;
    if (way == 2) {  // the same trip again in this process
      t0 = Stamp();
      SceneLoader::LoadScene("Menu");
      ok = ok && RunUntil(engine, [] { return SceneLoader::GetActiveScene().name() == "Menu"; });
      t1 = Stamp();
      SceneLoader::LoadScene(UIHandlerBase::GameSceneName);
      ok = ok && RunUntil(engine, LevelReady);
      t2 = Stamp();
    }
    if (!ok) {
      state.SkipWithError(("the scenes did not load: " + err).c_str());
      break;
    }
    toMenu = Ms(t0, t1);
    toLevel = Ms(t1, t2);
    toMenuCpu = CpuMs(t0, t1);
    toLevelCpu = CpuMs(t1, t2);
    state.SetIterationTime((toMenu + toLevel) * 1e-3);
  }
  state.counters["to_menu_ms"] = toMenu;
  state.counters["to_level_ms"] = toLevel;
  state.counters["to_menu_cpu_ms"] = toMenuCpu;
  state.counters["to_level_cpu_ms"] = toLevelCpu;
  UseGameAssetCache("");
  ResetGameStatics();
  fs::remove_all(cache, ec);
}

BENCHMARK(BM_SceneLoad)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("way")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
