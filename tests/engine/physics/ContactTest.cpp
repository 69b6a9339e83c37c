// Contact and trigger notifications after the step: both sides hear them, once, in a
// fixed order, and handlers may destroy or switch off what they touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/DropScene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Records what it hears as "receiver:kind:other".
struct Listener : Component {
  Collision2D last;
  int collisions = 0;
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++collisions;
    last = c;
    g_log.push_back(name() + ":hit:" + c.gameObject->name());
  }
  void OnTriggerEnter2D(Collider2D* other) override { g_log.push_back(name() + ":enter:" + other->name()); }
};

enum class Removal { Destroy, DestroyImmediate, SwitchOff };

// Removes whatever it touches, in one of three ways.
struct Remover : Component {
  Removal how = Removal::Destroy;
  void OnCollisionEnter2D(const Collision2D& c) override { Remove(c.gameObject); }
  void OnTriggerEnter2D(Collider2D* other) override { Remove(other->gameObject()); }
  void Remove(GameObject* go) {
    g_log.push_back(name() + ":removes:" + go->name());
    switch (how) {
      case Removal::Destroy:
        engine::Destroy(go);
        break;
      case Removal::DestroyImmediate:
        World::Current().DestroyImmediate(go);
        break;
      case Removal::SwitchOff:
        go->SetActive(false);
        break;
    }
  }
};

class ContactTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_log.clear();
  }
  int Count(const std::string& entry) { return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry)); }
};

TEST_F(ContactTest, BothSidesHearACollisionOnceWithTheContact) {
  GameObject* floor = drop_scene::Box("floor", {0, 0}, {4, 1});
  auto* floorEar = floor->AddComponent<Listener>();
  // The falling body sits on a parent; its collider on a child. Both objects hear it.
  GameObject* crate = GameObject::Create("crate");
  crate->transform()->setPosition({0.5f, 3});
  auto* body = crate->AddComponent<Rigidbody2D>();
  auto* crateEar = crate->AddComponent<Listener>();
  GameObject* shell = GameObject::Create("shell", crate);
  auto* shellBox = shell->AddComponent<BoxCollider2D>();
  auto* shellEar = shell->AddComponent<Listener>();
  Advance(2);

  EXPECT_EQ(floorEar->collisions, 1);
  EXPECT_EQ(crateEar->collisions, 1);
  EXPECT_EQ(shellEar->collisions, 1);
  // The floor sees the body's object; the crate sees the floor.
  EXPECT_EQ(floorEar->last.gameObject, crate);
  EXPECT_EQ(floorEar->last.collider, shellBox);
  EXPECT_EQ(floorEar->last.rigidbody, body);
  EXPECT_EQ(crateEar->last.gameObject, floor);
  EXPECT_EQ(crateEar->last.thisCollider, shellBox);
  // Contact points lie on the floor's top face (y = 0.5) under the crate, normals toward
  // the receiver; the crate was falling onto the floor.
  ASSERT_GE(crateEar->last.contactCount, 1);
  for (int i = 0; i < crateEar->last.contactCount; ++i) {
    ContactPoint2D p = crateEar->last.GetContact(i);
    EXPECT_NEAR(p.point.y, 0.5f, 0.03f);
    EXPECT_NEAR(p.point.x, 0.5f, 0.51f);
    EXPECT_NEAR(p.normal.y, 1, 1e-3f);
    EXPECT_NEAR(floorEar->last.GetContact(i).normal.y, -1, 1e-3f);
  }
  EXPECT_GT(crateEar->last.relativeVelocity.y, 5);
  EXPECT_LT(floorEar->last.relativeVelocity.y, -5);
  // It came to rest on the floor, and the body moved its transform there.
  EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.03f);
}

TEST_F(ContactTest, TriggersNotifyBothSidesAndLetBodiesThrough) {
  GameObject* area = drop_scene::Box("area", {0, 0}, {2, 1});
  area->GetComponent<BoxCollider2D>()->setIsTrigger(true);
  area->AddComponent<Listener>();
  GameObject* drop = drop_scene::Drop({0, 2}, 0.1f, 1);
  drop->setName("water");
  drop->AddComponent<Listener>();
  Advance(1.5);
  EXPECT_EQ(g_log, (std::vector<std::string>{"area:enter:water", "water:enter:area"}));
  EXPECT_LT(drop->transform()->position().y, -2);
}

TEST_F(ContactTest, PairsAreDeliveredInTheOrderTheirCollidersWereCreated) {
  GameObject* floor = drop_scene::Box("floor", {0, 0}, {6, 1});
  floor->AddComponent<Listener>();
  // Created in the order a, b, c, at heights that make them land in the same step.
  for (const char* n : {"a", "b", "c"}) {
    float x = n[0] == 'a' ? 2 : (n[0] == 'b' ? -2 : 0);
    GameObject* d = drop_scene::Drop({x, 2}, 0.2f, 1);
    d->setName(n);
  }
  Advance(1.5);
  EXPECT_EQ(g_log, (std::vector<std::string>{"floor:hit:a", "floor:hit:b", "floor:hit:c"}));
}

struct RemovalCase {
  const char* name;
  Removal how;
  bool victimHears;  // the removed side still hears this step's contact
  bool victimGone;   // after the frame
};

class RemovalDuringDispatch : public ContactTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringDispatch, OtherSideAndLaterPairsStaySound) {
  const RemovalCase& c = GetParam();
  // The lava drop (created first, so its side hears the pair first) removes the water
  // drop that falls onto it.
  GameObject* lava = drop_scene::Drop({0, 0.5f}, 0.2f, 0, 11);
  lava->setName("lava");
  lava->AddComponent<Remover>()->how = c.how;
  GameObject* water = drop_scene::Drop({0, 1.2f}, 0.2f, 1);
  water->setName("water");
  water->GetComponent<Rigidbody2D>()->setVelocity({0, -10});
  water->AddComponent<Listener>();
  Ref<GameObject> waterRef(water);
  Advance(0.5);
  EXPECT_EQ(Count("lava:removes:water"), 1);
  EXPECT_EQ(Count("water:hit:lava"), c.victimHears ? 1 : 0);
  EXPECT_EQ(!waterRef, c.victimGone);
  Advance(0.5);
  EXPECT_EQ(Count("lava:removes:water"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, RemovalDuringDispatch,
                         ::testing::Values(RemovalCase{"Destroy", Removal::Destroy, true, true},
                                           RemovalCase{"DestroyImmediate", Removal::DestroyImmediate, false, true},
                                           RemovalCase{"SwitchOff", Removal::SwitchOff, false, false}),
                         [](const ::testing::TestParamInfo<RemovalCase>& i) { return std::string(i.param.name); });

TEST_F(ContactTest, ManyRemoversInOneStepStaySound) {
  // A row of removers under a rain of drops: every drop that lands is destroyed at once.
  for (int i = 0; i < 10; ++i) {
    GameObject* r = drop_scene::Box("remover", {i * 0.5f, 0}, {0.5f, 0.5f});
    r->AddComponent<Remover>()->how = Removal::DestroyImmediate;
  }
  for (int i = 0; i < 60; ++i) drop_scene::Drop({(i % 10) * 0.5f, 1 + (i / 10) * 0.3f}, 0.1f, 4)->setName("d");
  Advance(3);
  EXPECT_EQ(Count("remover:removes:d"), 60);
  EXPECT_EQ(eng().physics().bodyCount(), 10);
}

TEST_F(ContactTest, SwitchingAColliderOffLetsDropsThroughAndOnReportsAgain) {
  GameObject* shelf = drop_scene::Box("shelf", {0, 0}, {2, 0.3f});
  auto* shelfBox = shelf->GetComponent<BoxCollider2D>();
  shelf->AddComponent<Listener>();
  GameObject* floor = drop_scene::Box("floor", {0, -3}, {4, 0.3f});
  GameObject* drop = drop_scene::Drop({0, 0.5f}, 0.1f, 1);
  Advance(1);
  EXPECT_NEAR(drop->transform()->position().y, 0.25f, 0.02f);
  EXPECT_EQ(Count("shelf:hit:drop"), 1);

  shelfBox->setEnabled(false);
  Advance(1.5);
  EXPECT_NEAR(drop->transform()->position().y, -2.75f, 0.02f);  // on the floor
  EXPECT_FALSE(shelfBox->OverlapPoint({0, 0}));

  // Back on, the shelf is solid again and a new landing is a new contact.
  shelfBox->setEnabled(true);
  drop->transform()->setPosition({0, 0.5f});
  Advance(1);
  EXPECT_NEAR(drop->transform()->position().y, 0.25f, 0.02f);
  EXPECT_EQ(Count("shelf:hit:drop"), 2);

  // The drop switched off and on between two steps touches anew, body and all.
  drop->SetActive(false);
  drop->SetActive(true);
  Frames(2);
  EXPECT_EQ(Count("shelf:hit:drop"), 3);
  (void)floor;
}

}  // namespace
