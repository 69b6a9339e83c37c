// The pipe goal: the curve drawn to the finger, the stream at its end, the joint and the win.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/levels/GameManager.h"
#include "game/liquids/PipeConnector.h"
#include "game/liquids/WaterCreator.h"
#include "support/LevelFixture.h"
#include "ui/UIHandlerBase.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

Vector3 Bezier(float t, Vector3 a, Vector3 b, Vector3 c) {
  return PipeConnector::CalculateQuardraticBezierPoint(t, a, b, c);
}

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(PipeCurve, QuadraticBezierPoints) {
  const Vector3 p0{0, 0, 0}, p1{2, 4, 0}, p2{4, 0, 2};
  struct Case {
    float t;
    Vector3 expected;
  };
  for (Case c : {Case{0, p0}, Case{1, p2}, Case{0.5f, {2, 2, 0.5f}}, Case{0.25f, {1, 1.5f, 0.125f}},
                 Case{0.75f, {3, 1.5f, 1.125f}}}) {
    SCOPED_TRACE(c.t);
    ExpectNear(Bezier(c.t, p0, p1, p2), c.expected);
  }
}

class PipeTest : public testing_support::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LoadLevel(testing_support::LevelOptions::Dry());
    GameObject* level = scene.levels[0].root;
    origin = Point("PipeOrigin", {-4, 4}, level);
    rest = Point("PipeRest", {-2, 0}, level);
    GameObject* mount = Point("JointMount", {2, -3}, level);
    joint = Point("Joint", {3, -3}, mount);
    outlet = Point("Outlet", {3, -3.5f}, level);
    seal = GameObject::Create("Seal", scene.templates);
    GameObject* gen = Point("Stream", {0, 0}, level);
    stream = gen->AddComponent<WaterCreator>();  // no drop template: the tests watch its switch
    GameObject* pipe = GameObject::Create("Pipe", level);
    line = pipe->AddComponent<LineRenderer>();
    pc = pipe->AddComponent<PipeConnector>();
    pc->originPoint = origin->transform();
    pc->defaultEndPoint = rest->transform();
    pc->pointToConnect = joint->transform();
    pc->waterEndPoint = outlet->transform();
    pc->waterGenerator = gen;
    pc->_line = line;
    pc->pipeSealRef = seal;
    Frames(1);
  }
  static GameObject* Point(const std::string& name, Vector2 at, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->setPosition(at);
    return g;
  }
  Vector3 End() const { return line->GetPosition(line->positionCount() - 1); }
  Vector3 StreamAt() const { return stream->transform()->position(); }
  int Seals() const { return testing_support::CountNamed("Seal"); }
  // The curve drawn to `e` (the finger's world point); bent sideways when drawn by hand.
  static Vector3 Expected(int i, Vector3 o, Vector3 e, bool drawn) {
    Vector3 c = (o + e) * 0.5f;
    c.y += e.y > o.y ? -4 : 4;
    if (drawn) c.x += 4;
    return i == 0 ? o : Bezier((i + 1) / 10.0f, o, c, e);
  }
  void Hold(Vector2 world) {
    PressWorld({world.x, world.y, 0});
    Frames(1);
  }
  void MoveTo(Vector2 world) {
    MoveToPixel(PixelOf({world.x, world.y, 0}));
    Frames(1);
  }

  GameObject *origin = nullptr, *rest = nullptr, *joint = nullptr, *outlet = nullptr, *seal = nullptr;
  WaterCreator* stream = nullptr;
  LineRenderer* line = nullptr;
  PipeConnector* pc = nullptr;
};

TEST_F(PipeTest, TheRestingPipeRunsToItsDefaultEnd) {
  ASSERT_EQ(line->positionCount(), 10);
  Vector3 o = origin->transform()->position(), e = rest->transform()->position();
  for (int i = 0; i < 10; ++i) ExpectNear(line->GetPosition(i), Expected(i, o, e, false));
  ExpectNear(End(), e);
  ExpectNear(StreamAt(), e);
  EXPECT_FLOAT_EQ(stream->velocityFactor, 3);
}

// A pipe of fewer than two points still has an origin and an end.
TEST_F(PipeTest, APipeHasAtLeastTwoPoints) {
  GameObject* pipe = GameObject::Create("ShortPipe", scene.levels[0].root);
  auto* shortLine = pipe->AddComponent<LineRenderer>();
  auto* p = pipe->AddComponent<PipeConnector>();
  p->originPoint = origin->transform();
  p->defaultEndPoint = rest->transform();
  p->_line = shortLine;
  p->total = 0;
  Frames(1);
  ASSERT_EQ(shortLine->positionCount(), 2);
  ExpectNear(shortLine->GetPosition(0), origin->transform()->position());
  ExpectNear(shortLine->GetPosition(1), rest->transform()->position());
}

// Only a finger strictly inside the middle three fifths of the screen draws; the stream
// follows the pipe's end and the pipe keeps its shape when the finger leaves the band.
TEST_F(PipeTest, TheFingerDrawsOnlyInTheMiddleBand) {
  Hold({1, 2});
  Vector3 o = origin->transform()->position(), e{1, 2, 0};
  for (int i = 0; i < 10; ++i) ExpectNear(line->GetPosition(i), Expected(i, o, e, true), 2e-3f);
  ExpectNear(StreamAt(), End());
  EXPECT_TRUE(stream->enabled());

  const float h = 1280, x = PixelOf(e).x;
  struct Case {
    float fraction;
    bool draws;
  };
  for (Case c : {Case{0.1f, false}, Case{0.2f, false}, Case{0.22f, true}, Case{0.78f, true}, Case{0.8f, false},
                 Case{0.95f, false}}) {
    SCOPED_TRACE(c.fraction);
    Vector3 before = End();
    MoveToPixel({x, c.fraction * h});
    Frames(1);
    if (c.draws)
      EXPECT_GT(Vector3::Distance(End(), before), 0.5f);
    else
      ExpectNear(End(), before);
  }
  Vector3 drawn = End();
  Release();
  Frames(3);
  ExpectNear(End(), drawn);
  EXPECT_FALSE(pc->connected);
}

// Over an "IgnorePipe" object the stream stops and the pipe stays as it was; off it, both
// go on.
TEST_F(PipeTest, IgnorePipeStopsTheStreamWithoutRedrawing) {
  GameObject* rock = Point("Rock", {1, -1}, scene.levels[0].root);
  rock->setTag("IgnorePipe");
  rock->AddComponent<BoxCollider2D>()->setSize({1, 1});
  Hold({1, 2});
  Vector3 drawn = End();
  MoveTo({1, -1});
  EXPECT_FALSE(stream->enabled());
  ExpectNear(End(), drawn);
  MoveTo({1.2f, -0.8f});
  EXPECT_FALSE(stream->enabled());
  MoveTo({-1, -1});
  EXPECT_TRUE(stream->enabled());
  ExpectNear(End(), {-1, -1, 0}, 2e-3f);
}

// A press that begins on a pin is that pin's: the pipe stays put and the stream keeps
// doing what it did, for as long as the finger is down, even off the pin. A press that
// begins anywhere else draws, across pins too. The stream pours at the start of each case,
// so that "left alone" and "stopped" tell apart.
TEST_F(PipeTest, APressOnAPinNeverDrawsThePipe) {
  GameObject* pin = Point("Bolt", {1, -1}, scene.levels[0].root);
  pin->setTag("Pin");
  pin->AddComponent<BoxCollider2D>()->setSize({1, 1});
  GameObject* rock = Point("Rock", {-1, 2}, scene.levels[0].root);
  rock->setTag("IgnorePipe");
  rock->AddComponent<BoxCollider2D>()->setSize({1, 1});
  struct Case {
    const char* name;
    std::vector<Vector2> path;  // the press, then the moves with the finger held
    bool follows;
    bool pours;
  };
  for (const Case& c : {Case{"on a pin, then off it", {{1, -1}, {1.2f, -0.8f}, {-1, 0.5f}}, false, true},
                        Case{"off a pin", {{-1, 0.5f}, {0, 1.5f}}, true, true},
                        Case{"off a pin, dragged onto one", {{-1, -1}, {0, -1}, {1, -1}}, true, true},
                        Case{"on an IgnorePipe object", {{-1, 2}}, false, false}}) {
    SCOPED_TRACE(c.name);
    stream->setEnabled(true);
    Vector3 before = End();
    Hold(c.path[0]);
    for (size_t i = 1; i < c.path.size(); ++i) MoveTo(c.path[i]);
    if (c.follows)
      ExpectNear(End(), {c.path.back().x, c.path.back().y, 0}, 2e-3f);
    else
      ExpectNear(End(), before);
    EXPECT_EQ(stream->enabled(), c.pours);
    if (!c.follows) ExpectNear(StreamAt(), before);
    Release();
    Frames(1);
  }
  EXPECT_FALSE(pc->connected);
}

// Within half a unit the joint closes at once with one seal on the joint's mount, the
// stream moves to the outlet and the pipe is never redrawn. Only the first curve point of
// that pass lands on the joint, and the origin takes its place, so the pipe ends at the
// finger.
TEST_F(PipeTest, ReachingTheJointConnectsOnceWithOneSeal) {
  Hold({3, -2.4f});  // 0.6 away
  EXPECT_FALSE(pc->connected);
  EXPECT_EQ(Seals(), 0);
  MoveTo({3.3f, -2.7f});  // 0.42 away
  ASSERT_TRUE(pc->connected);
  EXPECT_EQ(Seals(), 1);
  GameObject* s = joint->parent()->FindChild("Seal");
  ASSERT_TRUE(s);
  ExpectNear(s->transform()->position(), joint->transform()->position());
  ExpectNear(End(), {3.3f, -2.7f, 0}, 2e-3f);
  ExpectNear(StreamAt(), outlet->transform()->position());
  EXPECT_FLOAT_EQ(stream->velocityFactor, -5);
  std::vector<Vector3> shape = line->positions();
  MoveTo({3, -3});
  MoveTo({-1, 1});
  Frames(10);
  EXPECT_EQ(line->positions(), shape);
  EXPECT_EQ(Seals(), 1);
}

// Five seconds of flow, then a star a second, then the level-won routine: 8 s after the
// joint closed. The fish celebrates with the first star; pins stay live throughout.
TEST_F(PipeTest, TheLevelIsWonEightSecondsAfterConnecting) {
  Advance(1.1);
  Hold({3, -3});
  ASSERT_TRUE(pc->connected);
  Release();
  auto starUp = [&](int i) { return scene.ui->stars[i]->activeSelf(); };
  Advance(4.9);
  EXPECT_FALSE(starUp(0));
  EXPECT_FALSE(scene.fishAnimator->GetBool("Happy"));
  Advance(0.15);  // 5.05 s
  EXPECT_TRUE(starUp(0));
  EXPECT_FALSE(starUp(1));
  EXPECT_EQ(UIHandlerBase::starsCollected, 3);
  EXPECT_TRUE(scene.fishAnimator->GetBool("Happy"));
  Advance(1.0);
  EXPECT_TRUE(starUp(1));
  EXPECT_FALSE(starUp(2));
  Advance(1.0);
  EXPECT_TRUE(starUp(2));
  EXPECT_EQ(GameManager::completesCount, 0);
  Advance(0.9);  // 7.95 s
  EXPECT_EQ(GameManager::completesCount, 0);
  EXPECT_TRUE(GameManager::gameActive);
  Advance(0.1);
  EXPECT_EQ(GameManager::completesCount, 1);
  Advance(10);
  EXPECT_EQ(GameManager::completesCount, 1) << "the win comes once";
}

}  // namespace
