// Frame-loop costs of the object model: update dispatch, routine resumes, delayed calls.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

// The hook does next to nothing, so the measured time is mostly the cost of reaching it.
struct Ticker : Component {
  int n = 0;
  void Update() override { ++n; }
};
struct Idle : Component {};  // no hooks: must cost nothing per frame

// Never finishes: each resume adds one and suspends again. The counter is held by pointer and must
// outlive the last resume.
Routine Loop(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame();
  }
}

void BM_UpdateDispatch(benchmark::State& state) {
  Engine eng;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("t")->AddComponent<Ticker>();
  // One frame runs untimed, so first-frame work on the new components stays out of the result.
  eng.Frame();
  for (auto _ : state) eng.Frame();
  // The inverted rate gives seconds per component: a 50 µs frame over 10,000 components is 5e-9,
  // printed as 5n. The frame's fixed cost is shared out in it too.
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_IdleComponents(benchmark::State& state) {
  Engine eng;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("i")->AddComponent<Idle>();
  eng.Frame();
  for (auto _ : state) eng.Frame();
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
  Engine eng;
  const int n = static_cast<int>(state.range(0));
  int counter = 0;
  // Idle has no hooks of its own, so the owner adds no update work to the resumes.
  auto* owner = GameObject::Create("r")->AddComponent<Idle>();
  for (int i = 0; i < n; ++i) owner->StartCoroutine(Loop(&counter));
  for (auto _ : state) eng.Frame();
  state.counters["ns_per_resume"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DelayedCalls(benchmark::State& state) {
  Engine eng;
  auto* owner = GameObject::Create("d")->AddComponent<Idle>();
  int fired = 0;
  for (auto _ : state) {
    // Queueing is inside the timed loop, so a result covers scheduling 100 calls plus one whole
    // frame, not a single call.
    for (int i = 0; i < 100; ++i) owner->Invoke("x", 0, [&fired] { ++fired; });
    eng.Frame();
  }
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_DelayedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
