// Point queries and line casts: what lies at a point, in which order, and where colliders
// sit when their objects are scaled, rotated and parented.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/DropScene.h"
#include "engine/physics/Physics2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using QueryTest = testing_support::EngineFixture;

TEST_F(QueryTest, EveryColliderAtAPointOldestObjectFirst) {
  // Overlapping at the origin: a trigger area, a pin and a drop, created in that order,
  // and a second collider added to the area later.
  GameObject* area = drop_scene::Box("area", {0, 0}, {4, 4});
  auto* areaBox = area->GetComponent<BoxCollider2D>();
  areaBox->setIsTrigger(true);
  GameObject* pin = drop_scene::Box("pin", {0, 0}, {2, 0.2f}, 3);
  auto* pinBox = pin->GetComponent<BoxCollider2D>();
  GameObject* drop = drop_scene::Drop({0.05f, 0}, 0.2f, 0);
  auto* dropCircle = drop->GetComponent<CircleCollider2D>();
  auto* areaCircle = area->AddComponent<CircleCollider2D>();
  areaCircle->setRadius(1);
  drop_scene::Box("elsewhere", {5, 0}, {1, 1});

  using List = std::vector<Collider2D*>;
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (List{areaBox, areaCircle, pinBox, dropCircle}));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), areaBox);
  EXPECT_EQ(Physics2D::OverlapPointAll({1.5f, 1.5f}), (List{areaBox}));
  EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
  // A layer mask leaves out the other layers.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 3), pinBox);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, ~(1 << 0)), (List{pinBox, dropCircle}));

  // Switching off and on does not change the order: it follows the objects.
  areaBox->setEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), areaCircle);
  area->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), pinBox);
  area->SetActive(true);
  areaBox->setEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (List{areaBox, areaCircle, pinBox, dropCircle}));
}

TEST_F(QueryTest, CollidersFollowWorldScaleRotationAndParents) {
  // A board at (3, 1), turned 90 degrees and stretched twice along its own x.
  GameObject* board = GameObject::Create("board");
  board->transform()->setPosition({3, 1});
  board->transform()->setEulerAngles({0, 0, 90});
  board->transform()->setLocalScale({2, 1, 1});
  // A child box 1 x 0.5 offset 0.5 along the board's x: in the world it spans 2 units up
  // from y = 1.5 (x 2.75 .. 3.25) after the stretch and the turn.
  GameObject* plate = GameObject::Create("plate", board);
  auto* box = plate->AddComponent<BoxCollider2D>();
  box->setSize({1, 0.5f});
  box->setOffset({0.75f, 0});
  Vector2 corner0 = plate->transform()->TransformPoint(Vector3{0.25f, -0.25f, 0}).xy();
  Vector2 corner1 = plate->transform()->TransformPoint(Vector3{1.25f, 0.25f, 0}).xy();
  EXPECT_NEAR(corner0.y, 1.5f, 1e-4f);
  EXPECT_NEAR(corner1.y, 3.5f, 1e-4f);
  EXPECT_TRUE(box->OverlapPoint({3, 1.6f}));
  EXPECT_TRUE(box->OverlapPoint({3.2f, 3.4f}));
  EXPECT_FALSE(box->OverlapPoint({3, 1.4f}));
  EXPECT_FALSE(box->OverlapPoint({3.3f, 2.5f}));

  // A circle takes the larger scale; an edge has no inside.
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->setLocalScale({0.5f, 3, 1});
  ball->AddComponent<CircleCollider2D>()->setRadius(0.5f);
  EXPECT_TRUE(Physics2D::OverlapPoint({1.4f, 0}) != nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1.6f, 0}), nullptr);
  GameObject* line = GameObject::Create("line");
  line->transform()->setPosition({0, -5});
  line->AddComponent<EdgeCollider2D>()->setPoints({{-1, 0}, {1, 0}});
  EXPECT_EQ(Physics2D::OverlapPoint({0, -5}), nullptr);

  // Resizing at run time moves the shape at once.
  box->setSize({1, 2});
  EXPECT_TRUE(box->OverlapPoint({3.9f, 2}));
}

TEST_F(QueryTest, ConcaveAndLargePolygons) {
  // An L: the notch at the top right is outside.
  GameObject* ell = GameObject::Create("ell");
  auto* poly = ell->AddComponent<PolygonCollider2D>();
  poly->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
  // A 12-sided round table (more corners than Box2D's 8), given clockwise.
  GameObject* table = GameObject::Create("table");
  table->transform()->setPosition({10, 0});
  std::vector<Vector2> pts;
  for (int i = 0; i < 12; ++i) {
    float a = -i * 2 * Mathf::PI / 12;
    pts.push_back({std::cos(a), std::sin(a)});
  }
  auto* round = table->AddComponent<PolygonCollider2D>();
  round->setPoints(pts);
  EXPECT_TRUE(round->OverlapPoint({10.9f, 0}));
  EXPECT_TRUE(round->OverlapPoint({10, 0}));
  EXPECT_FALSE(round->OverlapPoint({11.1f, 0}));
  // A degenerate outline gives no shape rather than a stray one.
  GameObject* flat = GameObject::Create("flat");
  flat->transform()->setPosition({-10, 0});
  auto* none = flat->AddComponent<PolygonCollider2D>();
  none->setPoints({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(Physics2D::OverlapPoint({-10, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({-9.5f, 0.5f}), nullptr);
}

TEST_F(QueryTest, LinecastFindsTheNearestAndCanSkipTriggers) {
  GameObject* area = drop_scene::Box("area", {2, 0}, {1, 1});
  area->GetComponent<BoxCollider2D>()->setIsTrigger(true);
  GameObject* wall = drop_scene::Box("wall", {4, 0}, {1, 1}, 5);
  RaycastHit2D hit = Physics2D::Linecast({0, 0}, {10, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject(), area);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  hit = Physics2D::Linecast({0, 0}, {10, 0}, Physics2D::kAllLayers, false);
  EXPECT_EQ(hit.gameObject(), wall);
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {10, 0}, 1 << 2));
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {0, 0}));
  EXPECT_EQ(Physics2D::Raycast({10, 0}, {-1, 0}, 100).gameObject(), wall);
}

}  // namespace
