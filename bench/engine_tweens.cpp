// Tween stage cost per active tween, with 1,000 and 10,000 tweens running.
//
// Move: endless yoyo moves on objects, as enemies, pulses and page elements run them
// (includes the transform writes). Value: endless count-ups through a setter (the core
// alone: owner check, timing, ease, one call).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_TweenStageMove(benchmark::State& state) {
  Engine eng;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("t");
    Tween::Move(go->transform(), {static_cast<float>(i % 97), 3, 0}, 0.5f + (i % 7) * 0.1f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(static_cast<Ease>(i % kEaseCount));
  }
  TweenManager& tweens = eng.tweens();
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["time_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TweenStageValue(benchmark::State& state) {
  Engine eng;
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(n);
  GameObject* owner = GameObject::Create("hud");
  for (int i = 0; i < n; ++i) {
    float* v = &values[i];
    Tween::To(
        owner, [v] { return *v; }, [v](float x) { *v = x; }, 100.0f, 2)
        .SetLoops(-1, LoopType::Restart)
        .SetEase(Ease::OutExpo);
  }
  TweenManager& tweens = eng.tweens();
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["time_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TweenStageMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenStageValue)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
