// World placement through parents: setting a world position and reading it back, and
// points in and out of an object's space, under parents that move, turn and scale.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct ParentCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

class TransformParentTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<ParentCase> {};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_P(TransformParentTest, WorldPositionRoundTrips) {
  const ParentCase& c = GetParam();
  GameObject* top = GameObject::Create("top");
  top->transform()->setLocalPosition({0.5f, -1, 0});
  top->transform()->setLocalEulerAngles({0, 0, 10});
  GameObject* parent = GameObject::Create("parent", top);
  parent->transform()->setLocalPosition(c.position);
  parent->transform()->setLocalEulerAngles(c.euler);
  parent->transform()->setLocalScale(c.scale);
  GameObject* child = GameObject::Create("child", parent);

  for (Vector3 p : {Vector3{3, -2, 0}, Vector3{-0.25f, 7.5f, 1}}) {
    child->transform()->setPosition(p);
    ExpectNear(child->transform()->position(), p);
    // The child sits where its parent's matrix puts its local position.
    ExpectNear(parent->transform()->TransformPoint(child->transform()->localPosition()), p);
    ExpectNear(parent->transform()->InverseTransformPoint(p), child->transform()->localPosition());
  }
}

INSTANTIATE_TEST_SUITE_P(Parents, TransformParentTest,
                         ::testing::Values(ParentCase{"Moved", {2, 1, 0}, {}, {1, 1, 1}},
                                           ParentCase{"Turned", {2, 1, 0}, {0, 0, 37}, {1, 1, 1}},
                                           ParentCase{"Scaled", {-1, 4, 0}, {}, {2, 0.5f, 1}},
                                           ParentCase{"TurnedAndStretched", {1, 1, 0}, {0, 0, -120}, {1.5f, -3, 1}}),
                         [](const ::testing::TestParamInfo<ParentCase>& i) { return std::string(i.param.name); });

// A parent of zero scale has no inverse: the child takes the point as its local position
// rather than NaN.
using TransformTest = testing_support::EngineFixture;

TEST_F(TransformTest, ZeroScaleParentGivesNoNaN) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->setLocalScale({0, 0, 0});
  GameObject* child = GameObject::Create("child", parent);
  child->transform()->setPosition({1, 2, 0});
  ExpectNear(child->transform()->localPosition(), {1, 2, 0});
}

}  // namespace
