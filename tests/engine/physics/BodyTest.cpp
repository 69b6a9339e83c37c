// Rigid bodies: moved by physics or by game code, switched between types, removed,
// copied from templates, and reproducible.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/EngineRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/DropScene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

struct Listener : Component {
  void OnCollisionEnter2D(const Collision2D& c) override { g_log.push_back(name() + ":hit:" + c.gameObject->name()); }
  void OnTriggerEnter2D(Collider2D* other) override { g_log.push_back(name() + ":enter:" + other->name()); }
};

// Moves its object toward a target every frame, the way pins glide.
struct Glide : Component {
  Vector3 target;
  float speed = 25;
  void Update() override {
    transform()->setPosition(Vector3::MoveTowards(transform()->position(), target, speed * Time::deltaTime()));
  }
};

class BodyTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_log.clear();
  }
  int Count(const std::string& entry) { return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry)); }
};

class PinSweep : public BodyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PinSweep, PinMovedThroughItsTransformPushesDropsAhead) {
  bool kinematicBody = GetParam();
  drop_scene::Box("floor", {0, -0.15f}, {20, 0.3f});
  // A row of resting drops in the pin's path.
  std::vector<GameObject*> drops;
  for (int i = 0; i < 12; ++i) drops.push_back(drop_scene::Drop({0.3f * i, 0.1f}, 0.1f, 10));
  Advance(0.5);
  // A vertical pin, 0.2 thick, glides through the row at 25 units/s.
  GameObject* pin = drop_scene::Box("pin", {-1, 0.6f}, {0.2f, 1.2f});
  if (kinematicBody) pin->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
  pin->AddComponent<Glide>()->target = {4, 0.6f, 0};
  float pushed = 0;
  for (int f = 0; f < 30; ++f) {
    // Physics moves the pin in the next frame's step to where Update put it now.
    float face = pin->transform()->position().x + 0.1f;
    Frames(1);
    for (GameObject* d : drops) {
      Vector3 p = d->transform()->position();
      // No drop is ever left behind the pin's leading face (they may be thrown up and over).
      if (p.y < 1.2f) {
        EXPECT_GT(p.x, face - 0.02f) << "frame " << f;
      }
      pushed = std::max(pushed, p.x);
    }
  }
  EXPECT_NEAR(pin->transform()->position().x, 4, 1e-4f);
  EXPECT_GT(pushed, 4.1f);
  // The body ended where the transform is: a tap finds the pin there.
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0.6f}), pin->GetComponent<BoxCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({-1, 0.6f}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pins, PinSweep, ::testing::Values(true, false), [](const ::testing::TestParamInfo<bool>& i) {
  return std::string(i.param ? "KinematicBody" : "NoBody");
});

// Scales multiply down an object tree: a shape or body that still ends up out of range (or
// not finite) is left out with an error instead of tripping the physics library's checks.
TEST_F(BodyTest, ShapesAndBodiesOutOfTheWorldsRangeAreLeftOut) {
  int errors = 0;
  Log::SetSink([&](Log::Level l, std::string_view) { errors += l == Log::Level::Error; });
  Log::SetQuiet(true);
  GameObject* outer = GameObject::Create("Outer");
  outer->transform()->setLocalScale({1e20f, 1e20f, 1});
  outer->transform()->setEulerAngles({0, 0, 30});
  GameObject* wall = GameObject::Create("Wall", outer);
  wall->transform()->setLocalScale({1e20f, 1e20f, 1});
  wall->AddComponent<BoxCollider2D>();
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->setPosition({std::numeric_limits<float>::infinity(), 0});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>();
  GameObject* fine = GameObject::Create("Fine");
  fine->AddComponent<Rigidbody2D>();
  fine->AddComponent<CircleCollider2D>();
  Advance(0.5);
  EXPECT_GE(errors, 2);
  EXPECT_LT(fine->transform()->position().y, -0.5f) << "the rest of the world goes on";
  Log::SetQuiet(false);
  Log::SetSink(nullptr);
}

TEST_F(BodyTest, BodyTypeSwitchesAtRunTime) {
  GameObject* crate = drop_scene::Box("crate", {0, 5}, {1, 1});
  auto* rb = crate->AddComponent<Rigidbody2D>();
  rb->setIsKinematic(true);
  Advance(1);
  EXPECT_FLOAT_EQ(crate->transform()->position().y, 5);  // kinematic: gravity does not move it

  rb->setBodyType(RigidbodyType2D::Dynamic);
  Advance(0.5);
  float fallen = 5 - crate->transform()->position().y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.15f);

  // Made kinematic mid-fall, it stops where it is rather than drifting on.
  rb->setIsKinematic(true);
  EXPECT_EQ(rb->velocity(), Vector2{});
  float y = crate->transform()->position().y;
  Advance(0.5);
  EXPECT_FLOAT_EQ(crate->transform()->position().y, y);
  EXPECT_TRUE(rb->isKinematic());

  rb->setBodyType(RigidbodyType2D::Static);
  rb->setVelocity({3, 0});
  Advance(0.5);
  EXPECT_FLOAT_EQ(crate->transform()->position().x, 0);
}

TEST_F(BodyTest, SwitchingATouchingBodyToDynamicKeepsTheContactQuiet) {
  drop_scene::Box("floor", {0, -3}, {10, 1})->AddComponent<Listener>();
  // A plank held kinematic with a stone resting on it, as the designers leave wood.
  GameObject* plank = drop_scene::Box("plank", {0, 0}, {3, 0.3f});
  auto* plankBody = plank->AddComponent<Rigidbody2D>();
  plankBody->setIsKinematic(true);
  plank->AddComponent<Listener>();
  GameObject* stone = drop_scene::Box("stone", {0, 0.8f}, {0.5f, 0.5f});
  stone->AddComponent<Rigidbody2D>();
  Advance(1);
  EXPECT_EQ(Count("plank:hit:stone"), 1);

  plankBody->setBodyType(RigidbodyType2D::Dynamic);
  Advance(0.5);
  EXPECT_LT(plank->transform()->position().y, -0.5f);  // falling, the stone riding on it
  EXPECT_EQ(Count("plank:hit:stone"), 1);
  Advance(1.5);
  EXPECT_EQ(Count("floor:hit:plank"), 1);
  EXPECT_NEAR(plank->transform()->position().y, -2.35f, 0.05f);
}

TEST_F(BodyTest, RemovingTheBodyLeavesStaticCollidersThatDoNotReportAgain) {
  drop_scene::Box("floor", {0, -0.15f}, {10, 0.3f});
  // A creature with a body and a collection area below it that counts drops.
  GameObject* fish = drop_scene::Box("fish", {0, 2}, {1, 0.5f});
  auto* body = fish->AddComponent<Rigidbody2D>();
  body->setIsKinematic(true);
  GameObject* bowl = drop_scene::Box("bowl", {0, 0.5f}, {3, 1}, 0, fish);
  bowl->GetComponent<BoxCollider2D>()->setIsTrigger(true);
  bowl->AddComponent<Listener>();
  for (int i = 0; i < 5; ++i) drop_scene::Drop({-1 + 0.5f * i, 0.3f}, 0.1f, 1);
  Advance(0.5);
  EXPECT_EQ(Count("bowl:enter:drop"), 5);

  engine::Destroy(body);
  Advance(0.5);
  EXPECT_EQ(fish->GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_EQ(bowl->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(Count("bowl:enter:drop"), 5);  // the drops inside are not counted twice

  // The fish is now static ground: a drop lands on it and it does not fall.
  GameObject* drop = drop_scene::Drop({0, 3}, 0.1f, 1);
  Advance(1);
  EXPECT_NEAR(drop->transform()->position().y, 2.35f, 0.02f);
  EXPECT_FLOAT_EQ(fish->transform()->position().y, 2);
}

TEST_F(BodyTest, TemplateCopiesGetTheirOwnBodies) {
  drop_scene::Box("floor", {0, -0.5f}, {20, 1});
  GameObject* proto = drop_scene::Drop({0, 0}, 0.2f, 1);
  proto->setName("proto");
  proto->SetActive(false);
  int before = eng().physics().bodyCount();
  std::vector<GameObject*> copies;
  for (int i = 0; i < 3; ++i) {
    copies.push_back(Instantiate(proto, Vector3{2.0f * i, 3.0f + i, 0}, Quaternion::identity()));
    copies.back()->SetActive(true);
  }
  EXPECT_EQ(eng().physics().bodyCount(), before + 3);
  Advance(0.3);
  for (int i = 0; i < 3; ++i) EXPECT_LT(copies[i]->transform()->position().y, 3.0f + i - 0.2f);

  // A copy of a live, falling object starts at rest where it was placed.
  GameObject* copy = Instantiate(copies[2], Vector3{-3, 4, 0}, Quaternion::identity());
  EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->velocity(), Vector2{});
  Advance(3);
  for (GameObject* c : {copies[0], copies[1], copies[2], copy}) EXPECT_NEAR(c->transform()->position().y, 0.2f, 0.02f);
  EXPECT_NEAR(copy->transform()->position().x, -3, 1e-3f);
  EXPECT_FLOAT_EQ(proto->transform()->position().y, 0);
}

TEST_F(BodyTest, ScenesFindTheComponentsByName) {
  RegisterEngineComponents();
  for (const char* n : {"Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D"})
    EXPECT_NE(ComponentRegistry::Find(n), nullptr) << n;
  // Designer fields: a body made from the registry with its type set through them.
  const ComponentInfo* info = ComponentRegistry::Find("Rigidbody2D");
  GameObject* go = GameObject::Create("made");
  go->SetActive(false);
  Component* c = go->AddComponent(*info);
  for (const FieldDesc& f : info->fields)
    if (f.name == "bodyType") f.type->setInt(f.address(c), 1);
  go->SetActive(true);
  EXPECT_TRUE(static_cast<Rigidbody2D*>(c)->isKinematic());
  ASSERT_EQ(ComponentRegistry::Find("CircleCollider2D")->fields.back().name, "radius");
}

TEST_F(BodyTest, BodiesExistOnlyWhileTheirObjectIsActive) {
  GameObject* crate = drop_scene::Box("crate", {0, 0}, {1, 1});
  crate->AddComponent<Rigidbody2D>()->setGravityScale(0);
  int with = eng().physics().bodyCount();
  crate->SetActive(false);
  EXPECT_EQ(eng().physics().bodyCount(), with - 1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  crate->transform()->setPosition({5, 0});
  crate->SetActive(true);
  EXPECT_EQ(eng().physics().bodyCount(), with);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), crate->GetComponent<BoxCollider2D>());

  // A scene load takes the scene's bodies with it; persistent objects keep theirs.
  GameObject* keeper = drop_scene::Drop({0, 0}, 0.1f, 0);
  DontDestroyOnLoad(keeper);
  LoadSceneNow("Next", [] {});
  EXPECT_EQ(eng().physics().bodyCount(), 1);
  EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(BodyTest, VelocityRotationAndTeleports) {
  GameObject* puck = drop_scene::Box("puck", {0, 0}, {0.5f, 0.5f});
  auto* rb = puck->AddComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  rb->setAngularDrag(0);
  rb->setVelocity({2, 0});
  rb->setAngularVelocity(90);
  Advance(1);
  EXPECT_NEAR(puck->transform()->position().x, 2, 1e-3f);
  EXPECT_NEAR(puck->transform()->eulerAngles().z, 90, 0.1f);
  EXPECT_NEAR(rb->rotation(), 90, 0.1f);

  // Game code moves a dynamic body: it jumps there and keeps its velocity.
  puck->transform()->setPosition({10, 10});
  Advance(0.5);
  EXPECT_NEAR(puck->transform()->position().x, 11, 1e-3f);
  EXPECT_NEAR(puck->transform()->position().y, 10, 1e-3f);

  // Frozen rotation ignores spin.
  rb->setFreezeRotation(true);
  rb->setAngularVelocity(90);
  float z = puck->transform()->eulerAngles().z;
  Advance(0.5);
  EXPECT_NEAR(puck->transform()->eulerAngles().z, z, 1e-3f);
}

TEST_F(BodyTest, DropsUnderAScaledParentFollowTheirBodies) {
  // Grids are children of a scaled creator: local positions one unit apart, drops 0.3 apart.
  drop_scene::Box("floor", {0, -0.5f}, {10, 1});
  GameObject* creator = GameObject::Create("creator");
  creator->transform()->setPosition({-1, 2});
  creator->transform()->setLocalScale({0.3f, 0.3f, 1});
  std::vector<GameObject*> drops;
  for (int c = 0; c < 4; ++c) {
    GameObject* d = drop_scene::Drop({0, 0}, 0.5f, 10, 9, creator);
    d->transform()->setLocalPosition({static_cast<float>(c), 0, 0});
    drops.push_back(d);
  }
  Advance(1.5);
  for (int c = 0; c < 4; ++c) {
    Vector3 p = drops[c]->transform()->position();
    EXPECT_NEAR(p.x, -1 + 0.3f * c, 0.01f);
    EXPECT_NEAR(p.y, 0.15f, 0.01f);  // radius 0.5 scaled by 0.3
  }
}

std::vector<Vector3> RunDropWorld(uint64_t seed) {
  EngineConfig cfg;
  cfg.seed = seed;
  Engine e(cfg);
  auto drops = drop_scene::DropWorld(150, 10);
  e.RunFrames(180);
  std::vector<Vector3> out;
  for (GameObject* d : drops) out.push_back(d->transform()->position());
  return out;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameRun) {
  std::vector<Vector3> a = RunDropWorld(1);
  std::vector<Vector3> b = RunDropWorld(1);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x) << i;
    EXPECT_EQ(a[i].y, b[i].y) << i;
  }
}

}  // namespace
