// What the game's assets cost at start: making every sound clip (done when assets are
// registered) and drawing every sprite (done on first use).
#include <benchmark/benchmark.h>

#include "assets/ArtKit.h"
#include "assets/GameAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

void BM_RegisterWithSounds(benchmark::State& state) {
  RegisterGameAssets();
  for (auto _ : state) {
    AudioClips::Clear();
    RegisterGameAssets();
  }
}
BENCHMARK(BM_RegisterWithSounds)->Unit(benchmark::kMillisecond);

// Draws each picture anew through its generator (a fresh canvas of the sprite's size).
void BM_DrawAllSprites(benchmark::State& state) {
  RegisterGameAssets();
  auto all = GameSpriteCatalogue();
  for (auto _ : state) {
    size_t pixels = 0;
    for (auto& e : all) {
      Sprite s = Sprite::Find(e.name);
      pixels += size_t(s.width()) * s.height();
    }
    benchmark::DoNotOptimize(pixels);
    state.PauseTiming();
    // Registering the recipes again forgets the drawn pictures, so the next round draws anew.
    art::RegisterAllArt();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DrawAllSprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
