// Drop worlds: our engine's whole frame (drops as scene objects with Rigidbody2D and
// CircleCollider2D) against raw Box2D stepping the same world with the same settings, in
// the same run. Counters: engine_ms (per frame), box2d_ms (per fixed step), ratio.
// Also the cost of point queries among 1000 drops.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "RawBox2D.h"
#include "engine/Engine.h"
#include "engine/physics/DropScene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;

// The benchmark world of drop_scene::DropWorld, built straight on Box2D.
struct RawWorld {
  b2World world{b2Vec2(0, -9.81f)};
  PhysicsSettings settings;

  RawWorld(int n, float gravityScale, const PhysicsSettings& s) : settings(s) {
    world.SetContinuousPhysics(s.continuous);
    world.SetAllowSleeping(s.allowSleep);
    world.SetAutoClearForces(false);
    const float w = drop_scene::kWorldWidth, h = drop_scene::kWorldHeight, t = drop_scene::kWorldFloor;
    StaticBox({0, -t * 0.5f}, {w + 0.6f, t});
    StaticBox({-w * 0.5f - 0.25f, h * 0.5f - 1}, {0.5f, h + 2});
    StaticBox({w * 0.5f + 0.25f, h * 0.5f - 1}, {0.5f, h + 2});
    Rng rng(7);  // the same jitter as the engine's grid
    const int perRow = drop_scene::kWorldPerRow;
    const float spacing = drop_scene::kWorldSpacing;
    float x0 = -(perRow - 1) * spacing * 0.5f;
    b2CircleShape circle;
    circle.m_radius = drop_scene::kWorldRadius;
    for (int i = 0; i < n; ++i) {
      float jitter = rng.Range(-0.005f, 0.005f);
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(x0 + (i % perRow) * spacing + jitter, 1 + (i / perRow) * spacing);
      def.gravityScale = gravityScale;
      def.angularDamping = 0.05f;
      b2Body* b = world.CreateBody(&def);
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.friction = 0.4f;
      b->CreateFixture(&fd);
      b2MassData md;
      b->GetMassData(&md);
      md.I *= 1 / md.mass;
      md.mass = 1;
      b->SetMassData(&md);
    }
  }
  void StaticBox(b2Vec2 center, b2Vec2 size) {
    b2BodyDef def;
    def.position = center;
    b2PolygonShape box;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    world.CreateBody(&def)->CreateFixture(&box, 0)->SetFriction(0.4f);
  }
  void Step(float dt) { bench_raw::Step(world, settings, dt); }
};

// Args: drop count, gravity scale, settings (0: ours, 1: Box2D's defaults, one step with
// continuous collision, 2: one step without it).
PhysicsSettings SettingsFor(int64_t which) {
  PhysicsSettings s;
  if (which == 1)
    s = {.substeps = 1, .velocityIterations = 8, .positionIterations = 3, .continuous = true, .maxSpeed = 0};
  if (which == 2)
    s = {.substeps = 1, .velocityIterations = 8, .positionIterations = 3, .continuous = false, .maxSpeed = 0};
  return s;
}

void BM_DropWorld(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  float gravityScale = static_cast<float>(state.range(1));
  PhysicsSettings settings = SettingsFor(state.range(2));

  Engine engine;
  engine.physics().SetSettings(settings);
  drop_scene::DropWorld(n, gravityScale);
  RawWorld raw(n, gravityScale, settings);
  float dt = engine.world().clock().fixedDeltaTime();

  double engineSeconds = 0, rawSeconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine.Frame();
    auto t1 = Clock::now();
    raw.Step(dt);
    auto t2 = Clock::now();
    double e = std::chrono::duration<double>(t1 - t0).count();
    engineSeconds += e;
    rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(e);
  }
  double frames = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engineSeconds / frames * 1e3;
  state.counters["box2d_ms"] = rawSeconds / frames * 1e3;
  state.counters["ratio"] = engineSeconds / rawSeconds;
  state.counters["awake"] = engine.physics().awakeBodyCount();
}

void DropWorldArgs(benchmark::internal::Benchmark* b) {
  for (int g : {1, 10})
    for (int n : {250, 500, 1000, 2000}) b->Args({n, g, 0});
  // The alternatives we measured against, on a mid-sized world.
  b->Args({1000, 10, 1});
  b->Args({1000, 10, 2});
}

BENCHMARK(BM_DropWorld)
    ->Apply(DropWorldArgs)
    ->ArgNames({"drops", "gscale", "settings"})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Taps among 1000 settled drops: every collider at a point, and the first one.
void BM_PointQuery(benchmark::State& state) {
  bool all = state.range(0) != 0;
  Engine engine;
  drop_scene::DropWorld(1000, 10);
  engine.RunFrames(180);
  std::vector<Vector2> points;
  Rng rng(11);
  for (int i = 0; i < 256; ++i) points.push_back({rng.Range(-4.0f, 4.0f), rng.Range(0.0f, 8.0f)});
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    Vector2 p = points[i++ & 255];
    if (all)
      hits += static_cast<int>(Physics2D::OverlapPointAll(p).size());
    else
      hits += Physics2D::OverlapPoint(p) != nullptr;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PointQuery)->Arg(1)->Arg(0)->ArgName("all")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
