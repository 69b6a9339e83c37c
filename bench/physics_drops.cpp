// Drop worlds, two comparisons.
//
// BM_UserWorlds: what a user would run instead. Three worlds at gravity x10 (a pile settling
// in an open box; drops falling 10 units onto a pin 0.2 thick; a 200-drop column four
// abreast falling 10 units onto such a pin), each played for 10 s three ways: raw Box2D with
// its defaults (one 1/60 s step, 8/3 iterations, continuous collision), the same without
// continuous collision, and our whole engine frame with our settings. One row a world and
// count; per way (ccd_, plain_, ours_):
//   _ms       mean cost of a frame over the measured second (the pile: its last second,
//             settled; the falls: the first second, drops in the air and landing)
//   _ratio    that cost over raw Box2D's defaults (ccd_ms)
//   _escaped  drops below the pin or floor after 10 s (tunnelled)
//   _height   the pile's top after 10 s (98th percentile of the drops' heights above the
//             pin); a squeezed pile, drops pressed into each other, stands lower
//
// BM_DropWorld: the engine layer alone. Our whole frame against raw Box2D stepped with our
// own settings (substeps, speed cap), in the same run: engine_ms, box2d_ms, ratio. The
// engine takes every substep here and casts no paths, as the raw world does; BM_UserWorlds
// measures those.
// Also the cost of point queries among 1000 drops.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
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

// ---- what a user would run instead ----

// A world as static boxes and drops; the same for raw Box2D and for the engine.
struct WorldSpec {
  struct Box {
    Vector2 center, size;
  };
  std::vector<Box> boxes;
  std::vector<Vector2> drops;
  float radius = drop_scene::kWorldRadius;
  float pinBottom = 0;  // drops below this have escaped
  float pinTop = 0;     // heights are measured from here
  double measureFrom = 0, measureTo = 1;
};

// An open box `width` wide whose floor (a pin `t` thick) has its top at y = 0.
void Tube(WorldSpec& w, float width, float height, float t) {
  w.boxes.push_back({{0, -t * 0.5f}, {width + 0.6f, t}});
  w.boxes.push_back({{-width * 0.5f - 0.25f, height * 0.5f - 1}, {0.5f, height + 2}});
  w.boxes.push_back({{width * 0.5f + 0.25f, height * 0.5f - 1}, {0.5f, height + 2}});
  w.pinBottom = -t;
}

void Grid(WorldSpec& w, Vector2 bottomCenter, int n, int perRow, float spacing) {
  Rng rng(7);  // the jitter of drop_scene::DropGrid
  float x0 = bottomCenter.x - (perRow - 1) * spacing * 0.5f;
  for (int i = 0; i < n; ++i) {
    float jitter = rng.Range(-0.005f, 0.005f);
    w.drops.push_back({x0 + (i % perRow) * spacing + jitter, bottomCenter.y + (i / perRow) * spacing});
  }
}

enum WorldKind { kPile = 0, kFall = 1, kColumn = 2 };

WorldSpec MakeWorld(int kind, int n) {
  WorldSpec w;
  const int perRow = drop_scene::kWorldPerRow;
  const float spacing = drop_scene::kWorldSpacing;
  if (kind == kPile) {  // bench DropWorld: drops on a 0.3 grid settle on the box floor
    Tube(w, drop_scene::kWorldWidth, 40, drop_scene::kWorldFloor);
    Grid(w, {0, 1}, n, perRow, spacing);
    w.measureFrom = 9, w.measureTo = 10;
  } else if (kind == kFall) {  // the same grid, its lowest row 10 units above a 0.2 pin
    Tube(w, drop_scene::kWorldWidth, 80, 0.2f);
    Grid(w, {0, 10 + w.radius}, n, perRow, spacing);
  } else {  // 200 drops four abreast, 10 units above a 0.2 pin
    Tube(w, 1.2f, 80, 0.2f);
    Grid(w, {0, 10 + w.radius}, n, 4, spacing);
  }
  return w;
}

struct Outcome {
  double ms = 0;
  int escaped = 0;
  float height = 0;
};

Outcome Measure(const WorldSpec& w, const std::vector<Vector2>& final, double seconds) {
  Outcome o;
  o.ms = seconds * 1e3;
  std::vector<float> ys;
  for (Vector2 p : final) {
    if (p.y < w.pinBottom)
      ++o.escaped;
    else
      ys.push_back(p.y - w.pinTop);
  }
  if (!ys.empty()) {
    std::sort(ys.begin(), ys.end());
    o.height = ys[std::min(ys.size() - 1, static_cast<size_t>(ys.size() * 0.98))];
  }
  return o;
}

constexpr int kUserFrames = 600;  // 10 s

// The measured frames go through these, so that callgrind can count their instructions
// alone: valgrind --tool=callgrind --toggle-collect='*Measured*' (wall times here swing).
// (Two raw ones, told apart by callgrind; the flag keeps the compiler from folding them.)
[[gnu::noinline]] void MeasuredCcdStep(b2World& world) {
  world.SetContinuousPhysics(true);
  world.Step(1.0f / 60.0f, 8, 3);
}
[[gnu::noinline]] void MeasuredPlainStep(b2World& world) {
  world.SetContinuousPhysics(false);
  world.Step(1.0f / 60.0f, 8, 3);
}
[[gnu::noinline]] void MeasuredFrame(Engine& engine) { engine.Frame(); }

// Raw Box2D as a user would set it up: its defaults, no speed cap, no substeps.
Outcome RunRaw(const WorldSpec& w, bool continuous) {
  b2World world(b2Vec2(0, -9.81f));
  world.SetContinuousPhysics(continuous);
  for (const auto& b : w.boxes) {
    b2BodyDef def;
    def.position = {b.center.x, b.center.y};
    b2PolygonShape box;
    box.SetAsBox(b.size.x * 0.5f, b.size.y * 0.5f);
    world.CreateBody(&def)->CreateFixture(&box, 0)->SetFriction(0.4f);
  }
  std::vector<b2Body*> drops;
  b2CircleShape circle;
  circle.m_radius = w.radius;
  for (Vector2 p : w.drops) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {p.x, p.y};
    def.gravityScale = 10;
    def.angularDamping = 0.05f;
    b2Body* b = world.CreateBody(&def);
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
    drops.push_back(b);
  }
  double measured = 0;
  int measuredFrames = 0;
  for (int f = 0; f < kUserFrames; ++f) {
    double t = f / 60.0;
    if (t < w.measureFrom || t >= w.measureTo) {
      world.Step(1.0f / 60.0f, 8, 3);
      continue;
    }
    auto t0 = Clock::now();
    if (continuous)
      MeasuredCcdStep(world);
    else
      MeasuredPlainStep(world);
    measured += std::chrono::duration<double>(Clock::now() - t0).count();
    ++measuredFrames;
  }
  std::vector<Vector2> final;
  for (b2Body* b : drops) final.push_back({b->GetPosition().x, b->GetPosition().y});
  return Measure(w, final, measured / std::max(1, measuredFrames));
}

Outcome RunOurs(const WorldSpec& w) {
  Engine engine;
  for (const auto& b : w.boxes) drop_scene::Box("box", b.center, b.size);
  std::vector<GameObject*> drops;
  for (Vector2 p : w.drops) drops.push_back(drop_scene::Drop(p, w.radius, 10));
  double measured = 0;
  int measuredFrames = 0;
  for (int f = 0; f < kUserFrames; ++f) {
    double t = f / 60.0;
    if (t < w.measureFrom || t >= w.measureTo) {
      engine.Frame();
      continue;
    }
    auto t0 = Clock::now();
    MeasuredFrame(engine);
    measured += std::chrono::duration<double>(Clock::now() - t0).count();
    ++measuredFrames;
  }
  std::vector<Vector2> final;
  for (GameObject* d : drops) final.push_back(d->transform()->position().xy());
  return Measure(w, final, measured / std::max(1, measuredFrames));
}

// Args: world (0 pile, 1 fall, 2 column), drop count.
void BM_UserWorlds(benchmark::State& state) {
  WorldSpec w = MakeWorld(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Outcome ccd, plain, ours;
  for (auto _ : state) {
    ccd = RunRaw(w, true);
    plain = RunRaw(w, false);
    ours = RunOurs(w);
    state.SetIterationTime(ours.ms * 1e-3);
  }
  auto put = [&](const char* prefix, const Outcome& o) {
    std::string p = prefix;
    state.counters[p + "_ms"] = o.ms;
    state.counters[p + "_ratio"] = ccd.ms > 0 ? o.ms / ccd.ms : 0;
    state.counters[p + "_escaped"] = o.escaped;
    state.counters[p + "_height"] = o.height;
  };
  put("ccd", ccd);
  put("plain", plain);
  put("ours", ours);
}

void UserWorldArgs(benchmark::internal::Benchmark* b) {
  for (int kind : {kPile, kFall})
    for (int n : {250, 500, 1000, 2000}) b->Args({kind, n});
  b->Args({kColumn, 200});
}

BENCHMARK(BM_UserWorlds)
    ->Apply(UserWorldArgs)
    ->ArgNames({"world", "drops"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- the engine layer ----

// Args: drop count, gravity scale, settings (0: ours, 1: Box2D's defaults, one step with
// continuous collision, 2: one step without it).
PhysicsSettings SettingsFor(int64_t which) {
  PhysicsSettings s;
  if (which == 1)
    s = {.substeps = 1, .velocityIterations = 8, .positionIterations = 3, .continuous = true, .maxSpeed = 0};
  if (which == 2)
    s = {.substeps = 1, .velocityIterations = 8, .positionIterations = 3, .continuous = false, .maxSpeed = 0};
  s.fewestSubsteps = 0;
  s.stopAtSurfaces = false;
  if (which != 0) s.laterPositionIterations = s.positionIterations;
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
