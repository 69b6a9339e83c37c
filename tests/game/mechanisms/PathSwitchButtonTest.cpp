// Path pins, switch pins and stone-pressed buttons, through taps on the level camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/GameManager.h"
#include "game/mechanisms/PinPathMover.h"
#include "game/mechanisms/PinPullerType2.h"
#include "game/mechanisms/TriggerButton.h"
#include "support/LevelFixture.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

class MechanismsFixture : public testing_support::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LoadLevel(testing_support::LevelOptions::Dry());
  }
  static GameObject* Tappable(const std::string& name, Vector2 at, const std::string& tag = "Pin") {
    GameObject* go = GameObject::Create(name);
    go->setTag(tag);
    go->transform()->setPosition(at);
    go->AddComponent<BoxCollider2D>()->setSize({1.5f, 0.4f});
    return go;
  }
  // A pin at the top of the screen driving a block along `points`, starting on the first.
  PinPathMover* MakeMover(const std::vector<Vector2>& points) {
    auto* m = Tappable("PathPin", {-4, 7})->AddComponent<PinPathMover>();
    traveller = GameObject::Create("Block");
    traveller->transform()->setPosition(points.empty() ? Vector2{1, 1} : points[0]);
    m->pathMoveObj = traveller;
    for (Vector2 p : points) {
      GameObject* w = GameObject::Create("WayPoint");
      w->transform()->setPosition(p);
      m->pathPoints.push_back(w->transform());
    }
    return m;
  }
  void Tap(Component* c) {
    TapWorld(c->transform()->position());
    Frames(1);
  }
  Vector3 At() const { return traveller->transform()->position(); }
  void GoLive() { Advance(1.1); }
  GameObject* traveller = nullptr;
};

using PathMoverTest = MechanismsFixture;

// Each tap reverses; a mover stops at the last way point going forward and at the first
// going back. A path without way points stops at once.
TEST_F(PathMoverTest, MoversStopAtTheEnds) {
  struct Case {
    std::vector<Vector2> points;
    int taps;
    int endIndex;
    Vector2 endAt;
  };
  const Case cases[] = {
      {{{0, 0}, {2, 0}, {2, 3}}, 1, 2, {2, 3}},
      {{{0, 0}, {2, 0}, {2, 3}}, 2, 0, {0, 0}},
      {{{0, 0}, {2, 0}, {2, 3}}, 3, 2, {2, 3}},
      {{{1, 1}}, 1, 0, {1, 1}},
      {{}, 1, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points.size()) + " points, " + std::to_string(c.taps) + " taps");
    LoadLevel(options);
    GoLive();
    PinPathMover* m = MakeMover(c.points);
    Frames(1);
    for (int t = 0; t < c.taps; ++t) {
      Tap(m);
      EXPECT_EQ(m->_switch, t % 2 == 0);
      ASSERT_LT(RunUntil([&] { return !m->pinTriggered; }, 5), 4.9);
    }
    EXPECT_EQ(m->myPathIndex, c.endIndex);
    EXPECT_LT(Vector3::Distance(At(), c.endAt), PinPathMover::kReached);
    Vector3 rest = At();
    Frames(10);
    EXPECT_EQ(At(), rest) << "stopped";
  }
}

// A tap while travelling reverses: the block still reaches the way point it was heading
// for, then runs back.
TEST_F(PathMoverTest, ATapOnTheWayReversesAfterTheWayPointAhead) {
  GoLive();
  PinPathMover* m = MakeMover({{-3, 0}, {1, 0}, {4, 0}});
  Frames(1);
  Tap(m);
  ASSERT_LT(RunUntil([&] { return At().x > -1.5f; }, 2), 1.9);
  EXPECT_EQ(m->myPathIndex, 1);
  Tap(m);
  float furthest = At().x;
  RunUntil(
      [&] {
        furthest = std::max(furthest, At().x);
        return !m->pinTriggered;
      },
      3);
  EXPECT_NEAR(furthest, 1, PinPathMover::kReached);
  EXPECT_LT(Vector3::Distance(At(), {-3, 0, 0}), PinPathMover::kReached);
  EXPECT_EQ(m->myPathIndex, 0);
}

// The travelling block faces its way forward, and still faces it going back.
TEST_F(PathMoverTest, ATurningBlockFacesThePathsForwardDirection) {
  GoLive();
  PinPathMover* m = MakeMover({{0, -3}, {0, 3}});
  m->pathOrientation = true;
  Frames(1);
  Tap(m);
  Frames(1);
  EXPECT_NEAR(traveller->transform()->eulerAngles().z, 18, 1.5) << "a fifth of the way each frame";
  RunUntil([&] { return !m->pinTriggered; }, 3);
  EXPECT_NEAR(traveller->transform()->eulerAngles().z, 90, 0.5);
  Tap(m);
  Frames(10);
  EXPECT_NEAR(traveller->transform()->eulerAngles().z, 90, 0.5);
  EXPECT_LT(At().y, 2);
}

// Nothing reacts before the level is live; then the arrow keys drive the block too.
TEST_F(PathMoverTest, TapsAndArrowKeysWaitForTheLevel) {
  PinPathMover* m = MakeMover({{-3, 0}, {3, 0}});
  Frames(1);
  Tap(m);
  eng().input().KeyDown(KeyCode::RightArrow);
  Frames(20);
  EXPECT_FALSE(m->pinTriggered);
  EXPECT_EQ(At(), Vector3(-3, 0, 0));
  RunUntil([] { return GameManager::gameActive; }, 1);
  Frames(2);
  float x = At().x;
  Frames(5);
  EXPECT_NEAR(At().x, x + 5 * m->speed, 1e-4) << "one step a frame while the key is held";
  EXPECT_FALSE(m->pinTriggered);
  Frames(30);
  EXPECT_LT(Vector3::Distance(At(), {3, 0, 0}), PinPathMover::kReached) << "the key stops at the end too";
  eng().input().KeyUp(KeyCode::RightArrow);
  eng().input().KeyDown(KeyCode::LeftArrow);
  Frames(2);  // the first step finds it on the last way point
  x = At().x;
  Frames(5);
  EXPECT_NEAR(At().x, x - 5 * m->speed, 1e-4);
  eng().input().KeyUp(KeyCode::LeftArrow);
}

// The forward key held in the frame a run back ends steps forward from an index one before
// the path's start: that step heads for the first way point instead of off the path.
TEST_F(PathMoverTest, AForwardStepInTheFrameTheRunBackEndsStaysOnThePath) {
  GoLive();
  PinPathMover* m = MakeMover({{-3, 0}, {3, 0}});
  Frames(1);
  Tap(m);
  RunUntil([&] { return !m->pinTriggered; }, 2);
  Tap(m);
  RunUntil([&] { return Vector3::Distance(At(), {-3, 0, 0}) < 0.3f; }, 2);
  eng().input().KeyDown(KeyCode::RightArrow);
  Frames(1);
  EXPECT_EQ(m->myPathIndex, 1) << "on the first way point, heading on";
  EXPECT_LT(Vector3::Distance(At(), {-3, 0, 0}), PinPathMover::kReached);
  Frames(5);
  eng().input().KeyUp(KeyCode::RightArrow);
  EXPECT_NEAR(At().x, -3 + 10 * m->speed, 0.01f) << "the run back and the key both head for the far end now";
}

// The speed is per frame: six units take thirty frames at any frame rate.
class PathMoverAt30Fps : public MechanismsFixture {
 protected:
  void SetUp() override {
    config_.headlessFrameTime = 1.0f / 30.0f;
    MechanismsFixture::SetUp();
  }
};

TEST_F(PathMoverTest, SixUnitsTakeHalfASecondAt60Fps) {
  GoLive();
  PinPathMover* m = MakeMover({{-3, 0}, {3, 0}});
  Frames(1);
  Tap(m);  // reaches the first way point, where it stands
  double t = RunUntil([&] { return m->myPathIndex == 2; }, 2);
  EXPECT_NEAR(t, 0.5, 1.5 / 60);
}

TEST_F(PathMoverAt30Fps, SixUnitsTakeASecondAt30Fps) {
  Advance(1.1);
  PinPathMover* m = MakeMover({{-3, 0}, {3, 0}});
  Frames(1);
  Tap(m);
  double start = world().clock().time();
  int frames = 0;
  while (m->myPathIndex != 2 && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_NEAR(world().clock().time() - start, 1.0, 1e-3);
}

using SwitchPinTest = MechanismsFixture;

// From 350 degrees to a target of 10 the switch turns back through 180, ever more slowly,
// and a second tap turns it back the same way.
TEST_F(SwitchPinTest, AnglesBlendAsPlainNumbers) {
  GameObject* go = Tappable("Gate", {2, 4});
  go->transform()->setEulerAngles({0, 0, 350});
  auto* sw = go->AddComponent<PinPullerType2>();
  GameObject* target = GameObject::Create("GateTarget");
  target->transform()->setEulerAngles({0, 0, 10});
  sw->targetPoint = target->transform();
  auto z = [&] { return go->transform()->eulerAngles().z; };

  Frames(1);
  Tap(sw);  // before the level is live
  EXPECT_FALSE(sw->pinTriggered);
  GoLive();
  EXPECT_NEAR(sw->originAngles.z, 350, 1e-3);
  Tap(sw);
  EXPECT_NEAR(z(), 350 - 340 * (10.0f / 60), 0.01) << "a sixth of the way in the first frame";
  for (float goal : {10.0f, 350.0f}) {
    SCOPED_TRACE(goal);
    float last = z();
    bool passed180 = false;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      float now = z();
      EXPECT_TRUE(goal < 180 ? now <= last + 1e-3f : now >= last - 1e-3f) << "one way only, frame " << i;
      EXPECT_GE(now, 9.99f);
      EXPECT_LE(now, 350.01f);
      passed180 = passed180 || (now > 170 && now < 190);
      last = now;
    }
    EXPECT_TRUE(passed180);
    EXPECT_NEAR(z(), goal, 0.5);
    Tap(sw);
  }
}

// Only a switch tagged "Pin" reacts to a tap.
TEST_F(SwitchPinTest, AnUntaggedSwitchIgnoresTaps) {
  GameObject* go = Tappable("Gate", {2, 4}, "Untagged");
  auto* sw = go->AddComponent<PinPullerType2>();
  GameObject* target = GameObject::Create("GateTarget");
  target->transform()->setEulerAngles({0, 0, 90});
  sw->targetPoint = target->transform();
  GoLive();
  Tap(sw);
  Frames(10);
  EXPECT_FALSE(sw->pinTriggered);
  EXPECT_NEAR(go->transform()->eulerAngles().z, 0, 1e-3);
}

using TriggerButtonTest = MechanismsFixture;

// Whatever else lands on it, only a stone presses the button and lets the held body go.
TEST_F(TriggerButtonTest, AStoneReleasesTheHeldBody) {
  GoLive();
  GameObject* button = GameObject::Create("Button");
  button->transform()->setPosition({0, 0});
  button->AddComponent<BoxCollider2D>()->setSize({4, 0.3f});
  auto* look = button->AddComponent<SpriteRenderer>();
  look->setSprite(Sprite::Find("button_plate"));
  auto* tb = button->AddComponent<TriggerButton>();
  tb->buttonPressed = Sprite::Find("button_plate_pressed");
  ASSERT_TRUE(tb->buttonPressed);
  GameObject* gate = GameObject::Create("Gate");
  gate->transform()->setPosition({3, 4});
  auto* gateBody = gate->AddComponent<Rigidbody2D>();
  gateBody->setBodyType(RigidbodyType2D::Kinematic);
  gate->AddComponent<BoxCollider2D>()->setSize({1, 1});
  tb->bodyToActive = gateBody;

  auto drop = [&](const char* tag, float x) {
    GameObject* g = GameObject::Create(tag);
    g->setTag(tag);
    g->transform()->setPosition({x, 1});
    g->AddComponent<Rigidbody2D>()->setGravityScale(2);
    g->AddComponent<CircleCollider2D>()->setRadius(0.3f);
  };
  drop("Untagged", -1);
  Advance(1);
  EXPECT_FALSE(look->sprite() == tb->buttonPressed);
  EXPECT_EQ(gateBody->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(gate->transform()->position().y, 4);

  drop("Stone", 1);
  ASSERT_LT(RunUntil([&] { return gateBody->bodyType() == RigidbodyType2D::Dynamic; }, 1), 0.9);
  EXPECT_TRUE(look->sprite() == tb->buttonPressed);
  Advance(0.5);
  EXPECT_LT(gate->transform()->position().y, 3.5f) << "the gate falls";
}

}  // namespace
