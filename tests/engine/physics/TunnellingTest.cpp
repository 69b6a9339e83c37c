// Drops held back by a pin stay behind it: the step settings, the stop at surfaces and the
// substeps a step takes (PhysicsWorld.h).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/DropScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct ColumnCase {
  const char* name;
  float radius;
  float spacing;
  float pinThickness;
  float fall;      // height of the lowest drop above the pin
  int substeps;    // 0: the default settings
  float maxSpeed;  // used with substeps
  bool holds;
  bool stopAtSurfaces = true;
};

class TunnellingTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(TunnellingTest, ColumnOfDropsBehindAPin) {
  const ColumnCase& c = GetParam();
  if (c.substeps > 0) {
    PhysicsSettings s = eng().physics().settings();
    s.substeps = c.substeps;
    s.maxSpeed = c.maxSpeed;
    if (c.substeps == 1) s.velocityIterations = 8, s.positionIterations = 3;
    s.stopAtSurfaces = c.stopAtSurfaces;
    eng().physics().SetSettings(s);
  }
  // 200 drops, four abreast, in a tube whose floor is the pin; the column starts up to 28
  // units tall, so the tube is taller than a level.
  drop_scene::Tube tube = drop_scene::MakeTube(1.2f, 32, c.pinThickness);
  auto drops = drop_scene::DropGrid({0, c.fall + c.radius}, 200, 4, c.spacing, c.radius, 10);
  float below = -c.pinThickness;  // the pin's lower face
  int through = 0;
  for (int frame = 0; frame < 600 && through == 0; ++frame) {  // 10 s
    Frames(1);
    for (GameObject* d : drops)
      if (d->transform()->position().y < below) ++through;
  }
  if (c.holds)
    EXPECT_EQ(through, 0) << "drops got through the pin";
  else
    EXPECT_GT(through, 0) << "this setting was measured to leak; the scenario lost its bite";
  // Still a column: drops are not squeezed into each other (a real pile is about
  // 200 / 6 rows of 0.17 = 5.7 units tall, a squeezed one far less). One plain step squeezes.
  if (c.holds && c.substeps != 1) {
    float top = 0;
    for (GameObject* d : drops) top = std::max(top, d->transform()->position().y);
    EXPECT_GT(top, 4.5f);
  }
  (void)tube;
}

INSTANTIATE_TEST_SUITE_P(Pins, TunnellingTest,
                         ::testing::Values(
                             // The levels' pin (0.2) and their smallest drops, dropped from 2 units and from 10.
                             ColumnCase{"SmallDropsShortFall", 0.1f, 0.3f, 0.2f, 2, 0, 0, true},
                             ColumnCase{"SmallDropsLongFall", 0.1f, 0.3f, 0.2f, 10, 0, 0, true},
                             // Larger drops on the thinnest pin the rule allows for them.
                             ColumnCase{"LargeDropsThinPin", 0.15f, 0.35f, 0.1f, 10, 0, 0, true},
                             // A pin far thinner than the drops: their centres stop at its face.
                             ColumnCase{"SmallDropsFoilPin", 0.1f, 0.3f, 0.02f, 10, 0, 0, true},
                             // One 1/60 s step without a speed cap leaks through the same pin,
                             // unless the drops stop at its surface.
                             ColumnCase{"SingleStepLeaks", 0.1f, 0.3f, 0.2f, 10, 1, 0, false, false},
                             ColumnCase{"SingleStepStopsAtSurface", 0.1f, 0.3f, 0.2f, 10, 1, 0, true}),
                         [](const ::testing::TestParamInfo<ColumnCase>& i) { return std::string(i.param.name); });

// A body fired far faster than the cap allows, at one 1/60 s step, comes to rest on the near
// side of shapes with no thickness to speak of, static or sliding.
struct SurfaceCase {
  const char* name;
  bool edge;       // an edge collider, else a box 0.02 thick
  float pinSpeed;  // the pin slides sideways at this speed (game code moving it)
};

class StopAtSurfaceTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(StopAtSurfaceTest, FastDropStaysOnTheNearSide) {
  const SurfaceCase& c = GetParam();
  PhysicsSettings s = eng().physics().settings();
  s.substeps = 1, s.maxSpeed = 0;
  eng().physics().SetSettings(s);
  GameObject* pin = GameObject::Create("pin");
  if (c.edge)
    pin->AddComponent<EdgeCollider2D>()->setPoints({{-3, 0}, {3, 0}});
  else
    pin->AddComponent<BoxCollider2D>()->setSize({6, 0.02f});
  GameObject* drop = drop_scene::Drop({0, 3}, 0.1f, 1);
  drop->GetComponent<Rigidbody2D>()->setVelocity({0, -150});  // 2.5 units a step
  for (int frame = 0; frame < 60; ++frame) {
    if (c.pinSpeed != 0) pin->transform()->setPosition({c.pinSpeed * (frame + 1) / 60.0f, 0});
    Frames(1);
    ASSERT_GT(drop->transform()->position().y, 0) << "through at frame " << frame;
  }
  EXPECT_LT(drop->transform()->position().y, 0.2f) << "rests on the pin";
}

INSTANTIATE_TEST_SUITE_P(Shapes, StopAtSurfaceTest,
                         ::testing::Values(SurfaceCase{"Foil", false, 0}, SurfaceCase{"Edge", true, 0},
                                           SurfaceCase{"SlidingFoil", false, 3}),
                         [](const ::testing::TestParamInfo<SurfaceCase>& i) { return std::string(i.param.name); });

// A step takes fewer substeps when nothing closes in fast; a larger body on the move makes
// every step take all of them. Seen in free fall, where semi-implicit Euler over k substeps
// of h drops a body by v0 k h + g h^2 k (k + 1) / 2.
struct FreeFallCase {
  const char* name;
  float radius;
  bool allSubsteps;
};

class SubstepTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<FreeFallCase> {};

TEST_P(SubstepTest, FreeFallTakesTheSubstepsItNeeds) {
  const FreeFallCase& c = GetParam();
  const PhysicsSettings s = eng().physics().settings();
  ASSERT_LT(s.fewestSubsteps, s.substeps);
  GameObject* body = drop_scene::Drop({0, 0}, c.radius, 1);
  const float v0 = 2;
  body->GetComponent<Rigidbody2D>()->setVelocity({0, -v0});
  const int frames = 30;
  Frames(frames);
  int n = c.allSubsteps ? s.substeps : s.fewestSubsteps;
  float g = std::fabs(eng().physics().gravity().y), h = eng().world().clock().fixedDeltaTime() / static_cast<float>(n);
  float k = static_cast<float>(frames * n);
  EXPECT_NEAR(-body->transform()->position().y, v0 * k * h + g * h * h * k * (k + 1) * 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, SubstepTest,
                         ::testing::Values(FreeFallCase{"Drop", 0.1f, false}, FreeFallCase{"Stone", 0.3f, true}),
                         [](const ::testing::TestParamInfo<FreeFallCase>& i) { return std::string(i.param.name); });

}  // namespace
