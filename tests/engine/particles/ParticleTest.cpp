// Particle systems: emission over time and in bursts, motion, collisions with their events
// and notifications, and live particles read and written by game code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/EngineRegistry.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/DropScene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

struct HitLog : Component {
  bool destroyOther = false;
  void OnParticleCollision(GameObject* other) override {
    g_log.push_back(name() + "<-" + other->name());
    if (destroyOther) World::Current().DestroyImmediate(other);
  }
};

class ParticleTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_log.clear();
  }
  // A system at `pos` aimed by `angleZ` (0: up), set up by `configure` before it plays.
  ParticleSystem* MakeSystem(const std::string& name, Vector2 pos, float angleZ,
                             const std::function<void(ParticleSystem&)>& configure) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->transform()->setPosition(pos);
    go->transform()->setEulerAngles({0, 0, angleZ});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->shape.angle = 0;
    ps->shape.radius = 0;
    configure(*ps);
    go->SetActive(true);
    return ps;
  }
  int Count(const std::string& entry) { return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry)); }
};

TEST_F(ParticleTest, EmissionFollowsRateBurstsAndDuration) {
  ParticleSystem* ps = MakeSystem("fx", {0, 0}, 0, [](ParticleSystem& p) {
    p.main.duration = 1;
    p.main.looping = false;
    p.main.startLifetime = 0.5f;
    p.emission.rateOverTime = 30;
    p.emission.bursts = {{0, 20, 1, 0}, {0.5f, 5, 2, 0.1f}};
  });
  EXPECT_TRUE(ps->isPlaying());
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 20);  // the burst at 0; the rate owes half a particle
  Advance(0.45);
  // Lifetime 0.5 s: the first burst is still there, plus 30/s.
  EXPECT_NEAR(ps->particleCount(), 20 + 14, 1);
  Advance(0.15);
  // The first burst is gone; two 5-particle cycles at 0.5 and 0.6 s and the steady stream.
  EXPECT_NEAR(ps->particleCount(), 15 + 5 + 5, 1);
  Advance(0.5);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // the last particles are still alive
  Advance(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  // Looping repeats the bursts every cycle; nothing beyond maxParticles.
  ParticleSystem* loop = MakeSystem("loop", {0, 0}, 0, [](ParticleSystem& p) {
    p.main.duration = 0.5f;
    p.main.startLifetime = 10;
    p.main.maxParticles = 45;
    p.emission.rateOverTime = 0;
    p.emission.bursts = {{0.1f, 10}};
  });
  Advance(1.05);
  EXPECT_EQ(loop->particleCount(), 20);
  Advance(2);
  EXPECT_EQ(loop->particleCount(), 45);
}

TEST_F(ParticleTest, ParticlesLeaveAlongTheShapeAndFall) {
  // Aimed to the left (turned 90 degrees), 4 units/s, under the physics gravity.
  ParticleSystem* ps = MakeSystem("jet", {1, 2}, 90, [](ParticleSystem& p) {
    p.main.startSpeed = 4;
    p.main.gravityModifier = 1;
    p.emission.rateOverTime = 0;
    p.emission.bursts = {{0, 1}};
  });
  Advance(0.5);
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.velocity.x, -4, 1e-3f);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 0.05f);
  EXPECT_NEAR(p.position.x, 1 - 4 * 0.5f, 0.01f);
  EXPECT_NEAR(p.remainingLifetime, 5 - 0.5f, 1e-3f);

  // A cone spreads along its base and fans out to its angle; a circle sends them outward.
  ParticleSystem* cone = MakeSystem("cone", {0, 0}, 0, [](ParticleSystem& s) {
    s.shape.angle = 30;
    s.shape.radius = 0.5f;
    s.emission.rateOverTime = 0;
    s.emission.bursts = {{0, 200}};
  });
  ParticleSystem* ring = MakeSystem("ring", {0, 0}, 0, [](ParticleSystem& s) {
    s.shape.shapeType = ParticleShapeType::Circle;
    s.shape.radius = 1;
    s.shape.arc = 90;
    s.emission.rateOverTime = 0;
    s.emission.bursts = {{0, 200}};
  });
  Frames(1);
  for (const Particle& q : cone->particles()) {
    float side = q.position.x - q.velocity.x / 60;
    EXPECT_LE(std::fabs(side), 0.5f + 1e-4f);
    float lean = std::atan2(q.velocity.x, q.velocity.y) * Mathf::Rad2Deg;
    EXPECT_LE(std::fabs(lean), 30 + 1e-3f);
    EXPECT_GT(lean * side, -1e-4f);  // leaning outward on its own side
  }
  for (const Particle& q : ring->particles()) {
    EXPECT_GE(q.velocity.x, -1e-3f);  // within the first quarter
    EXPECT_GE(q.velocity.y, -1e-3f);
    EXPECT_LE(q.position.xy().magnitude(), 1 + 5.0f / 60 + 1e-3f);
  }
}

TEST_F(ParticleTest, PlayStopClearAndSwitchingOff) {
  ParticleSystem* ps = MakeSystem("fx", {0, 0}, 0, [](ParticleSystem& p) {
    p.main.playOnAwake = false;
    p.emission.rateOverTime = 60;
  });
  Advance(0.5);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  Advance(0.5);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  ps->Stop();  // emission stops; the particles play out
  int alive = ps->particleCount();
  Advance(0.5);
  EXPECT_EQ(ps->particleCount(), alive);
  EXPECT_FALSE(ps->isPlaying());
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);

  // Switching the object off drops its particles; on again, play-on-awake starts over.
  ps->main.playOnAwake = true;
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(eng().particles().systems().empty());
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  Advance(0.5);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticleTest, CopiesCarryTheSettingsButNotTheParticles) {
  RegisterEngineComponents();
  const ComponentInfo* info = ComponentRegistry::Find("ParticleSystem");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (const FieldDesc& f : info->fields) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"main", "emission", "shape", "collision", "renderer"}));

  ParticleSystem* ps = MakeSystem("splash", {0, 0}, 0, [](ParticleSystem& p) {
    p.main.startColor = Color{0, 0, 1, 1};
    p.emission.bursts = {{0, 7}};
    p.emission.rateOverTime = 0;
    p.collision.enabled = true;
    p.renderer.sprite = "drop";
  });
  Frames(1);
  ASSERT_EQ(ps->particleCount(), 7);
  GameObject* copy = Instantiate(ps->gameObject(), Vector3{5, 0, 0}, Quaternion::identity());
  auto* cps = copy->GetComponent<ParticleSystem>();
  EXPECT_EQ(cps->main.startColor, (Color{0, 0, 1, 1}));
  EXPECT_EQ(cps->renderer.sprite, "drop");
  EXPECT_TRUE(cps->collision.enabled);
  EXPECT_EQ(cps->particleCount(), 0);  // fresh, then its own burst
  Frames(1);
  EXPECT_EQ(cps->particleCount(), 7);
  EXPECT_NEAR(cps->particles()[0].position.x, 5, 1e-3f);
  EXPECT_EQ(eng().particles().systems().size(), 2u);
}

std::vector<Vector3> RunFountain(uint64_t seed) {
  EngineConfig cfg;
  cfg.seed = seed;
  Engine e(cfg);
  GameObject* go = GameObject::Create("fountain");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.gravityModifier = 1;
  e.RunFrames(90);
  std::vector<Vector3> out;
  for (const Particle& p : ps->particles()) out.push_back(p.position);
  return out;
}

TEST(ParticleDeterminism, TheEngineSeedDecidesTheParticles) {
  std::vector<Vector3> a = RunFountain(3), b = RunFountain(3), c = RunFountain(4);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

// Gas blowing right at a creature (a body with a collider on a child) behind which stands
// a wall on another layer.
class ParticleCollisionTest : public ParticleTest {
 protected:
  void Build(const std::function<void(ParticleSystem&)>& configure = [](ParticleSystem&) {}) {
    creature = GameObject::Create("creature");
    creature->transform()->setPosition({3, 0});
    creature->AddComponent<Rigidbody2D>()->setIsKinematic(true);
    creature->AddComponent<HitLog>();
    skin = drop_scene::Box("skin", {3, 0}, {1, 1}, 0, creature);
    wall = drop_scene::Box("wall", {6, 0}, {0.5f, 8}, 4);
    wall->AddComponent<HitLog>();
    gas = MakeSystem("gas", {0, 0}, -90, [&](ParticleSystem& p) {
      p.main.startSpeed = 10;
      p.main.startSize = 0.2f;
      p.emission.rateOverTime = 60;
      p.collision.enabled = true;
      configure(p);
    });
    gas->gameObject()->AddComponent<HitLog>();
  }
  GameObject* creature = nullptr;
  GameObject* skin = nullptr;
  GameObject* wall = nullptr;
  ParticleSystem* gas = nullptr;
};

TEST_F(ParticleCollisionTest, HitsReportEventsAndNotifyBothSidesOncePerUpdate) {
  Build([](ParticleSystem& p) { p.shape.radius = 0.3f; });
  Advance(1);
  // Messages: once per update for each side, however many particles hit.
  int frames = Count("creature<-gas");
  EXPECT_GT(frames, 40);  // the gas needs a quarter of a second to get there
  EXPECT_EQ(Count("gas<-creature"), frames);
  EXPECT_EQ(Count("skin<-gas"), 0);  // the body's object hears it, not the child collider's

  std::vector<ParticleCollisionEvent> events;
  // Events of the last update: on the creature's left face, facing the gas.
  Frames(1);
  int n = gas->GetCollisionEvents(creature, events);
  ASSERT_GE(n, 1);
  for (const auto& ev : events) {
    EXPECT_NEAR(ev.intersection.x, 2.5f, 1e-3f);
    EXPECT_LE(std::fabs(ev.intersection.y), 0.3f + 1e-3f);
    EXPECT_NEAR(ev.normal.x, -1, 1e-3f);
    EXPECT_GT(ev.velocity.x, 9);
    EXPECT_EQ(ev.collider, skin->GetComponent<BoxCollider2D>());
  }
  EXPECT_EQ(gas->GetCollisionEvents(wall, events), 0);
  // Bounce 1: particles fly back toward the emitter.
  bool back = false;
  for (const Particle& p : gas->particles()) back = back || p.velocity.x < -9;
  EXPECT_TRUE(back);
}

TEST_F(ParticleCollisionTest, LayerMaskTriggersAndDyingOnImpact) {
  Build([](ParticleSystem& p) {
    p.collision.collidesWith = 1 << 4;  // walls only
    p.collision.lifetimeLoss = 1;
  });
  skin->GetComponent<BoxCollider2D>()->setIsTrigger(false);
  Advance(1);
  EXPECT_EQ(Count("creature<-gas"), 0);
  EXPECT_GT(Count("wall<-gas"), 20);
  for (const Particle& p : gas->particles()) EXPECT_LT(p.position.x, 5.75f);  // none beyond the wall
  for (const Particle& p : gas->particles()) EXPECT_GT(p.velocity.x, 0);      // none bounced: they die

  // Triggers never stop particles.
  wall->GetComponent<BoxCollider2D>()->setIsTrigger(true);
  Advance(1);
  float furthest = 0;
  for (const Particle& p : gas->particles()) furthest = std::max(furthest, p.position.x);
  EXPECT_GT(furthest, 7);
}

TEST_F(ParticleCollisionTest, GameCodeEndsTheParticleNearestAHit) {
  Build();
  Frames(20);
  std::vector<ParticleCollisionEvent> events;
  ASSERT_GT(gas->GetCollisionEvents(creature, events), 0);
  Vector3 at = events[0].intersection;
  std::vector<Particle> live;
  int before = gas->GetParticles(live);
  ASSERT_EQ(before, gas->particleCount());
  size_t nearest = 0;
  for (size_t i = 0; i < live.size(); ++i)
    if (Vector3::Distance(live[i].position, at) < Vector3::Distance(live[nearest].position, at)) nearest = i;
  ASSERT_GE(live.size(), 2u);
  size_t moved = nearest == 0 ? 1 : 0;
  live[nearest].remainingLifetime = -1;
  live[moved].position = {-50, 0, 0};
  Vector3 kept = live[moved].velocity;
  gas->SetParticles(live);
  EXPECT_EQ(gas->particleCount(), before - 1);
  std::vector<Particle> after;
  gas->GetParticles(after);
  auto it = std::find_if(after.begin(), after.end(), [](const Particle& p) { return p.position.x == -50; });
  ASSERT_NE(it, after.end());
  EXPECT_EQ(it->velocity, kept);
  // Writing back only a few keeps only those.
  gas->SetParticles(after, 3);
  EXPECT_EQ(gas->particleCount(), 3);
}

TEST_F(ParticleTest, AColliderMovingOntoParticlesHitsThem) {
  ParticleSystem* dust = MakeSystem("dust", {0, 0}, 0, [](ParticleSystem& p) {
    p.main.startSpeed = 0;
    p.emission.rateOverTime = 0;
    p.emission.bursts = {{0, 3}};
    p.collision.enabled = true;
    p.collision.lifetimeLoss = 1;
  });
  Frames(2);
  ASSERT_EQ(dust->particleCount(), 3);
  GameObject* broom = drop_scene::Box("broom", {0, 0}, {1, 1});
  broom->AddComponent<HitLog>();
  Frames(1);
  std::vector<ParticleCollisionEvent> events;
  EXPECT_EQ(dust->GetCollisionEvents(broom, events), 3);
  EXPECT_EQ(events[0].intersection, Vector3{});
  EXPECT_EQ(dust->particleCount(), 0);
  EXPECT_EQ(Count("broom<-dust"), 1);
}

TEST_F(ParticleCollisionTest, HandlersMayDestroyEitherSide) {
  // The creature removes the gas at once on its first hit; the other systems go on.
  Build();
  creature->GetComponent<HitLog>()->destroyOther = true;
  Ref<GameObject> gasObject(gas->gameObject());
  Advance(0.5);
  EXPECT_FALSE(gasObject);
  EXPECT_EQ(Count("creature<-gas"), 1);
  EXPECT_EQ(Count("gas<-creature"), 0);

  // The gas removes a water drop it hits (as gas does to water in gas levels).
  GameObject* drop = drop_scene::Drop({2, 0}, 0.2f, 0);
  drop->setName("water");
  ParticleSystem* gas2 = MakeSystem("gas2", {0, 0}, -90, [](ParticleSystem& p) {
    p.main.startSpeed = 10;
    p.emission.rateOverTime = 60;
    p.collision.enabled = true;
  });
  gas2->gameObject()->AddComponent<HitLog>()->destroyOther = true;
  Ref<GameObject> dropRef(drop);
  Advance(0.5);
  EXPECT_FALSE(dropRef);
  EXPECT_EQ(Count("gas2<-water"), 1);
}

}  // namespace
