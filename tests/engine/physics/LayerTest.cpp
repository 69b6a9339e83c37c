// Per-layer contact switches: they act at once, on triggers too, and hold for the whole
// process, across scene loads and new engines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/DropScene.h"
#include "engine/physics/Physics2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

int g_enters = 0;
struct EnterCounter : Component {
  void OnTriggerEnter2D(Collider2D*) override { ++g_enters; }
};

class LayerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_enters = 0;
  }
  void TearDown() override {
    Physics2D::ResetIgnoredLayerCollisions();
    EngineFixture::TearDown();
  }
  // A water drop (layer 9) and a lava drop (layer 11) over a shelf on layer 10; returns
  // whether each is still on the shelf after a second.
  std::pair<bool, bool> DropOnShelf() {
    drop_scene::Box("shelf", {0, 0}, {6, 0.3f}, 10);
    GameObject* water = drop_scene::Drop({-1, 1}, 0.1f, 10, 9);
    GameObject* lava = drop_scene::Drop({1, 1}, 0.1f, 4, 11);
    Advance(1);
    return {water->transform()->position().y > 0, lava->transform()->position().y > 0};
  }
};

TEST_F(LayerTest, IgnoredLayersPassThroughEachOther) {
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 10));
  Physics2D::IgnoreLayerCollision(9, 10);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 9));
  EXPECT_EQ(DropOnShelf(), std::make_pair(false, true));
  // Out-of-range layers are refused, not wrapped round to another layer.
  Physics2D::IgnoreLayerCollision(11, 42);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(11, 10));
}

TEST_F(LayerTest, SwitchActsOnContactsThatAlreadyTouch) {
  drop_scene::Box("shelf", {0, 0}, {6, 0.3f}, 10);
  GameObject* water = drop_scene::Drop({0, 1}, 0.1f, 10, 9);
  GameObject* area = drop_scene::Box("area", {0, -3}, {6, 1}, 10);
  area->GetComponent<BoxCollider2D>()->setIsTrigger(true);
  area->AddComponent<EnterCounter>();
  Advance(1);
  ASSERT_GT(water->transform()->position().y, 0);
  Physics2D::IgnoreLayerCollision(9, 10);
  Advance(1);
  EXPECT_LT(water->transform()->position().y, -4);
  EXPECT_EQ(g_enters, 0);  // the trigger on layer 10 is switched off for water too

  // Moving an object to another layer re-evaluates its contacts as well.
  water->transform()->setPosition({0, 1});
  water->GetComponent<Rigidbody2D>()->setVelocity({});
  water->setLayer(0);
  Advance(1);
  EXPECT_GT(water->transform()->position().y, 0);
}

TEST_F(LayerTest, SwitchHoldsAcrossSceneLoadsAndNewEngines) {
  Physics2D::IgnoreLayerCollision(9, 10);
  LoadSceneNow("Level2", [] {});
  EXPECT_EQ(DropOnShelf(), std::make_pair(false, true));

  engine_.reset();
  engine_ = std::make_unique<Engine>(config_);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 10));
  EXPECT_EQ(DropOnShelf(), std::make_pair(false, true));

  Physics2D::IgnoreLayerCollision(9, 10, false);
  LoadSceneNow("Level3", [] {});
  EXPECT_EQ(DropOnShelf(), std::make_pair(true, true));
}

}  // namespace
