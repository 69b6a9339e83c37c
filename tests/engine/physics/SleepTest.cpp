// Settled piles sleep, and wake when what holds them changes: the pin moved or gone, a drop
// below removed, the layers switched so that the pin no longer holds them, or a stone
// landing on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/World.h"
#include "engine/physics/DropScene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct WakeCase {
  const char* name;
  // Changes the world under the sleeping pile; `lowest` are the bottom row of drops.
  std::function<void(drop_scene::Tube&, std::vector<GameObject*>& lowest)> change;
  bool pileFalls;  // the pile drops below the pin's place (else it is only stirred)
};

class SleepTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<WakeCase> {
 protected:
  void TearDown() override {
    Physics2D::ResetIgnoredLayerCollisions();
    EngineFixture::TearDown();
  }
  // 120 drops in a tube whose floor is a pin, settled and asleep.
  void SettlePile() {
    tube_ = drop_scene::MakeTube(1.8f, 8, 0.2f);
    drops_ = drop_scene::DropGrid({0, 0.2f}, 120, 6, 0.3f, 0.1f, 10);
    Advance(4);
    ASSERT_EQ(eng().physics().awakeBodyCount(), 0) << "a settled pile sleeps";
  }
  float Lowest() const {
    float y = 1e9f;
    for (GameObject* d : drops_)
      if (d && d->activeInHierarchy()) y = std::min(y, d->transform()->position().y);
    return y;
  }
  drop_scene::Tube tube_;
  std::vector<GameObject*> drops_;
};

// Box2D's own rule never lets the trembling pile sleep; ours does, and the sleeping pile keeps
// its shape and its volume.
TEST_F(SleepTest, SettledPileSleepsAsItStood) {
  PhysicsSettings s = eng().physics().settings();
  s.sleepTime = 0;
  eng().physics().SetSettings(s);
  tube_ = drop_scene::MakeTube(1.8f, 8, 0.2f);
  drops_ = drop_scene::DropGrid({0, 0.2f}, 120, 6, 0.3f, 0.1f, 10);
  Advance(4);
  EXPECT_GT(eng().physics().awakeBodyCount(), 100);
  auto top = [&] {
    float y = 0;
    for (GameObject* d : drops_) y = std::max(y, d->transform()->position().y);
    return y;
  };
  float awakeTop = top();
  eng().physics().SetSettings(PhysicsSettings{});
  Advance(1);
  EXPECT_EQ(eng().physics().awakeBodyCount(), 0);
  float asleepTop = top();
  EXPECT_NEAR(asleepTop, awakeTop, 0.05f);
  // Nine drops abreast in 13 rows of 0.17 stand 2.3 high; squeezed ones stand lower.
  EXPECT_GT(asleepTop, 2.2f);
  Advance(2);
  EXPECT_EQ(top(), asleepTop);
}

TEST_P(SleepTest, PileWakes) {
  SettlePile();
  std::vector<GameObject*> lowest;
  for (GameObject* d : drops_)
    if (d->transform()->position().y < 0.2f) lowest.push_back(d);
  ASSERT_FALSE(lowest.empty());
  GetParam().change(tube_, lowest);
  Frames(2);
  EXPECT_GT(eng().physics().awakeBodyCount(), 0) << "the pile did not wake";
  if (GetParam().pileFalls) {
    Advance(1);
    EXPECT_LT(Lowest(), -1.0f) << "the pile hangs in the air";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SleepTest,
    ::testing::Values(
        // The pin pulled sideways through its transform, as a tween does it: swept a frame at a time.
        WakeCase{"PinPulledAside",
                 [](drop_scene::Tube& t, std::vector<GameObject*>&) {
                   Vector3 p = t.pin->transform()->position();
                   t.pin->transform()->setPosition(p + Vector3{0.5f, 0, 0});
                 },
                 false},
        // Moved far in one frame: it jumps there instead of sweeping.
        WakeCase{"PinJumpsAway",
                 [](drop_scene::Tube& t, std::vector<GameObject*>&) {
                   t.pin->transform()->setPosition({20, 0, 0});
                 },
                 true},
        WakeCase{"PinDestroyed", [](drop_scene::Tube& t, std::vector<GameObject*>&) { engine::Destroy(t.pin); }, true},
        WakeCase{"PinColliderOff",
                 [](drop_scene::Tube& t, std::vector<GameObject*>&) {
                   t.pin->GetComponent<BoxCollider2D>()->setEnabled(false);
                 },
                 true},
        // The pin moves to a layer that the drops' layer ignores.
        WakeCase{"PinOnAnIgnoredLayer",
                 [](drop_scene::Tube& t, std::vector<GameObject*>&) {
                   Physics2D::IgnoreLayerCollision(9, 12, true);
                   t.pin->setLayer(12);
                 },
                 true},
        WakeCase{"BottomDropsRemoved",
                 [](drop_scene::Tube&, std::vector<GameObject*>& lowest) {
                   for (GameObject* d : lowest) engine::Destroy(d);
                 },
                 false},
        WakeCase{"StoneLands",
                 [](drop_scene::Tube&, std::vector<GameObject*>&) {
                   GameObject* stone = drop_scene::Drop({0, 7.5f}, 0.4f, 10, 0);
                   stone->GetComponent<Rigidbody2D>()->setMass(5);
                 },
                 false}),
    [](const ::testing::TestParamInfo<WakeCase>& i) { return std::string(i.param.name); });

}  // namespace
