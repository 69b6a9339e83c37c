// Drops held back by a pin stay behind it: the step settings and the pin thickness rule
// in PhysicsWorld.h.
#include <gtest/gtest.h>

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
};

class TunnellingTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(TunnellingTest, ColumnOfDropsBehindAPin) {
  const ColumnCase& c = GetParam();
  if (c.substeps > 0) {
    PhysicsSettings s = eng().physics().settings();
    s.substeps = c.substeps;
    s.maxSpeed = c.maxSpeed;
    if (c.substeps == 1) s.velocityIterations = 8, s.positionIterations = 3;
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
  // 200 / 6 rows of 0.17 = 5.7 units tall, a squeezed one far less).
  if (c.holds) {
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
                             // One 1/60 s step without a speed cap leaks through the same pin.
                             ColumnCase{"SingleStepLeaks", 0.1f, 0.3f, 0.2f, 10, 1, 0, false}),
                         [](const ::testing::TestParamInfo<ColumnCase>& i) { return std::string(i.param.name); });

}  // namespace
