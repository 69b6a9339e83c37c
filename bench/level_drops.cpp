// Drop budget of a level: a game scene whose cup of water drops (radius 0.15, gravity scale
// 10) is opened by its pin, so the drops fall past three pins into the fish's bowl, where the
// collection area counts them, splashes, wins the level and starts the stars, the fish's
// celebration and the won routine. Measured per frame over the 4 s after the pin is out:
//   frame_ms  the whole game frame (components, physics, contacts, goal counting, effects)
//   box2d_ms  raw Box2D stepping a copy of the same world, taken when the pin is out
//   ratio     frame_ms / box2d_ms
// No drawing: headless frames do not draw (bench/render_frame measures that).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "RawBox2D.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/levels/GameManager.h"
#include "game/liquids/WaterTrigger.h"
#include "game/mechanisms/PinPuller.h"
#include "registry/GameRegistry.h"
#include "support/LevelFixture.h"
#include "ui/UIHandlerBase.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;

constexpr int kColumns = 25;  // 7.5 units of cup

testing_support::LevelOptions BenchLevel(int drops) {
  testing_support::LevelOptions o;
  o.levels = 1;
  o.water = {drops / kColumns, kColumns, 0, -1.0f, 9.0f};
  o.obstacles = {{{-2.5f, -3.5f}, {1.2f, 0.3f}}, {{0, -4.5f}, {1.2f, 0.3f}}, {{2.5f, -3.5f}, {1.2f, 0.3f}}};
  o.bowlHalfWidth = 4.8f;
  o.bowlFloorY = -9.2f;
  o.bowlTopY = -1.6f;
  return o;
}

float ZAngle(const Transform* t) { return t->eulerAngles().z * Mathf::Deg2Rad; }

// Raw Box2D with the engine's settings, built from the colliders and bodies of a scene.
struct RawWorld {
  b2World world{b2Vec2(0, -9.81f)};
  PhysicsSettings settings;

  explicit RawWorld(const PhysicsSettings& s) : settings(s) {
    world.SetContinuousPhysics(s.continuous);
    world.SetAllowSleeping(s.allowSleep);
    world.SetAutoClearForces(false);
  }

  // One Box2D body per Rigidbody2D (with its pose and velocity now) and per collider
  // without one; one fixture per box or circle.
  void CopyScene(const std::vector<Collider2D*>& colliders) {
    std::map<const Rigidbody2D*, b2Body*> bodies;
    for (Collider2D* c : colliders) {
      Rigidbody2D* rb = c->attachedRigidbody();
      b2Body* body = nullptr;
      const Transform* frame = rb ? rb->transform() : c->transform();
      if (rb && bodies.count(rb)) {
        body = bodies[rb];
      } else {
        b2BodyDef def;
        def.position.Set(frame->position().x, frame->position().y);
        def.angle = ZAngle(frame);
        if (rb) {
          def.type = rb->bodyType() == RigidbodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody;
          def.linearVelocity.Set(rb->velocity().x, rb->velocity().y);
          def.angularVelocity = rb->angularVelocity() * Mathf::Deg2Rad;
          def.gravityScale = rb->gravityScale();
          def.fixedRotation = rb->freezeRotation();
          def.angularDamping = rb->angularDrag();
          def.linearDamping = rb->drag();
        }
        body = world.CreateBody(&def);
        if (rb) bodies[rb] = body;
      }
      b2FixtureDef fd;
      fd.friction = c->friction();
      fd.restitution = c->bounciness();
      fd.density = c->density();
      fd.isSensor = c->isTrigger();
      Vector3 s = c->transform()->lossyScale();
      Vector3 at = c->transform()->position() - frame->position();
      float rot = ZAngle(frame);
      b2Vec2 local(std::cos(-rot) * at.x - std::sin(-rot) * at.y, std::sin(-rot) * at.x + std::cos(-rot) * at.y);
      if (auto* box = dynamic_cast<BoxCollider2D*>(c)) {
        b2PolygonShape shape;
        shape.SetAsBox(box->size().x * std::fabs(s.x) * 0.5f, box->size().y * std::fabs(s.y) * 0.5f, local,
                       ZAngle(c->transform()) - rot);
        fd.shape = &shape;
        body->CreateFixture(&fd);
      } else if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) {
        b2CircleShape shape;
        shape.m_p = local;
        shape.m_radius = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
        fd.shape = &shape;
        body->CreateFixture(&fd);
      }
    }
    for (auto& [rb, body] : bodies) {
      if (body->GetType() != b2_dynamicBody) continue;
      b2MassData md;
      body->GetMassData(&md);
      float m = std::max(rb->mass(), 1e-4f);
      md.I = md.mass > 0 ? md.I * (m / md.mass) : 0;
      md.mass = m;
      body->SetMassData(&md);
    }
  }

  void Step(float dt) { bench_raw::Step(world, settings, dt); }
};

void CollectColliders(GameObject* g, std::vector<Collider2D*>& out) {
  if (!g->activeInHierarchy()) return;
  std::vector<Collider2D*> mine;
  g->GetComponents<Collider2D>(mine);
  for (Collider2D* c : mine)
    if (c->enabled()) out.push_back(c);
  for (auto& ch : g->children()) CollectColliders(ch.get(), out);
}

void BM_LevelDrops(benchmark::State& state) {
  const int drops = static_cast<int>(state.range(0));
  RegisterGameComponents();
  ResetGameStatics();
  Engine engine;
  testing_support::LevelOptions options = BenchLevel(drops);
  testing_support::GameScene scene;
  int index = engine.world().scenes().AddScene(UIHandlerBase::GameSceneName, [&] {
    return MakeFunctionJob([&] { scene = testing_support::BuildGameScene(options); });
  });
  if (!engine.world().scenes().LoadNow(index)) {
    state.SkipWithError("scene did not load");
    return;
  }
  // Play to the moment the pin is out of the way.
  engine.RunFor(1.1);
  PinPuller* pin = scene.levels[0].waterPin;
  engine.input().Tap(scene.camera->WorldToScreenPoint(pin->transform()->position()).xy());
  Vector3 target = pin->targetPoint->position();
  while (!(pin->transform()->position() == target)) engine.Frame();

  RawWorld raw(engine.physics().settings());
  std::vector<Collider2D*> colliders;
  for (auto& r : engine.world().activeScene().roots()) CollectColliders(r.get(), colliders);
  raw.CopyScene(colliders);
  const float dt = engine.world().clock().fixedDeltaTime();

  double frameSeconds = 0, rawSeconds = 0, worst = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine.Frame();
    auto t1 = Clock::now();
    raw.Step(dt);
    auto t2 = Clock::now();
    double f = std::chrono::duration<double>(t1 - t0).count();
    frameSeconds += f;
    worst = std::max(worst, f);
    rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(f);
  }
  double frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameSeconds / frames * 1e3;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["box2d_ms"] = rawSeconds / frames * 1e3;
  state.counters["ratio"] = frameSeconds / rawSeconds;
  state.counters["drops"] = WaterTrigger::totalWaterDrops;
  state.counters["won"] = WaterTrigger::isSuccess ? 1 : 0;
  ResetGameStatics();
}

BENCHMARK(BM_LevelDrops)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->ArgName("drops")
    ->Iterations(240)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
