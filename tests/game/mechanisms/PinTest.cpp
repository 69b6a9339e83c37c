// Pins through the real input path: taps and drags at world points turned into pixels by
// the level camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PrefsX.h"
#include "game/levels/GameManager.h"
#include "game/levels/HelpHandler.h"
#include "game/mechanisms/PinPuller.h"
#include "game/mechanisms/PinPullerBase.h"
#include "sound/SoundManager.h"
#include "support/LevelFixture.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

constexpr float kStep = 25.0f / 60.0f;  // glide per frame

class PinTest : public testing_support::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LoadLevel(testing_support::LevelOptions::Dry());  // the pins come from the tests
  }
  template <class P>
  P* MakePin(const std::string& name, Vector2 at, Vector2 target, Vector2 size = {2, 0.3f}) {
    GameObject* go = GameObject::Create(name);
    go->setTag("Pin");
    go->transform()->setPosition(at);
    go->AddComponent<BoxCollider2D>()->setSize(size);
    P* p = go->AddComponent<P>();
    GameObject* t = GameObject::Create(name + "Target");
    t->transform()->setPosition(target);
    p->targetPoint = t->transform();
    return p;
  }
  template <class P>
  P* MakeDragger(Vector2 at, Vector2 orig, Vector2 end, Vector2 target, bool crossMove = false) {
    P* p = MakePin<P>("Dragger", at, target, {0.6f, 0.6f});
    p->_pinType = P::pinType::dragger;
    GameObject* o = GameObject::Create("DragOrig");
    o->transform()->setPosition(orig);
    GameObject* e = GameObject::Create("DragEnd");
    e->transform()->setPosition(end);
    p->dragOrig = o->transform();
    p->dragEnd = e->transform();
    p->isCrossMove = crossMove;
    return p;
  }
  template <class P>
  void Tap(P* p) {
    TapWorld(p->transform()->position());
    Frames(1);
  }
  static Vector3 Pos(const Component* c) { return c->transform()->position(); }
  void GoLive() { Advance(1.1); }
};

TEST_F(PinTest, APullerTogglesAndGlidesWithItsCarrierAt25UnitsPerSecond) {
  auto* pin = MakePin<PinPuller>("Pin", {0, 0}, {4, 0});
  GameObject* carrier = GameObject::Create("Platform");
  carrier->transform()->setPosition({0, -2});
  GameObject* carrierTarget = GameObject::Create("PlatformTarget");
  carrierTarget->transform()->setPosition({0, -6});
  pin->carrier = carrier;
  pin->carrierTargetPoint = carrierTarget->transform();
  GoLive();

  Tap(pin);
  EXPECT_TRUE(pin->pinTriggered);
  EXPECT_TRUE(pin->_switch);
  EXPECT_NEAR(Pos(pin).x, kStep, 1e-4);
  EXPECT_NEAR(carrier->transform()->position().y, -2 - kStep, 1e-4);
  Frames(5);
  EXPECT_NEAR(Pos(pin).x, 6 * kStep, 1e-4);
  Frames(10);
  EXPECT_EQ(Pos(pin), Vector3(4, 0, 0)) << "stops exactly on the point";
  EXPECT_EQ(carrier->transform()->position(), Vector3(0, -6, 0));

  Tap(pin);  // at its new place: back it goes
  EXPECT_FALSE(pin->_switch);
  Frames(12);
  EXPECT_EQ(Pos(pin), Vector3(0, 0, 0));
  EXPECT_EQ(carrier->transform()->position(), Vector3(0, -2, 0));
}

TEST_F(PinTest, ATapMissingThePinOrOnAnUntaggedPinDoesNothing) {
  auto* pin = MakePin<PinPuller>("Pin", {0, 0}, {4, 0});
  auto* untagged = MakePin<PinPuller>("Bar", {0, 3}, {4, 3});
  untagged->gameObject()->setTag("Untagged");
  GoLive();
  TapWorld({0, 1});
  Frames(5);
  TapWorld({0, 3});
  Frames(5);
  EXPECT_FALSE(pin->pinTriggered);
  EXPECT_FALSE(untagged->pinTriggered);
  EXPECT_EQ(Pos(pin), Vector3(0, 0, 0));
}

// Every collider at the point is examined for a tap; a drag needs the pin to be the first.
TEST_F(PinTest, APaneOverAPinBlocksDragsButNotTaps) {
  GameObject* pane = GameObject::Create("Glass");  // older, so first at the point
  pane->transform()->setPosition({0, 0});
  pane->AddComponent<BoxCollider2D>()->setSize({8, 8});
  auto* puller = MakePin<PinPuller>("Pin", {-2, 0}, {-2, 3});
  auto* dragger = MakeDragger<PinPuller>({2, 0}, {0, 0}, {3.5f, 0}, {3.5f, 0});
  GoLive();
  Tap(puller);
  EXPECT_TRUE(puller->_switch);
  PressWorld(Pos(dragger));
  Frames(1);
  MoveToPixel(PixelOf(Pos(dragger)) + Vector2{30, 0});
  Frames(1);
  EXPECT_FALSE(dragger->dragStarted);
  EXPECT_EQ(Pos(dragger), Vector3(2, 0, 0));
}

// A pin with two colliders under the finger toggles once per tap, not once per collider.
TEST_F(PinTest, APinWithTwoCollidersUnderTheFingerTogglesOnce) {
  auto* pin = MakePin<PinPuller>("Pin", {0, 0}, {4, 0});
  pin->gameObject()->AddComponent<CircleCollider2D>()->setRadius(0.3f);
  GoLive();
  Tap(pin);
  EXPECT_TRUE(pin->_switch);
}

TEST_F(PinTest, LinkedPinsToggleTogetherWhateverTheirState) {
  auto* a = MakePin<PinPuller>("A", {-3, 0}, {-3, 3});
  auto* b = MakePin<PinPuller>("B", {3, 0}, {3, 3});
  a->linkPin = b;
  GoLive();
  Tap(b);
  EXPECT_TRUE(b->_switch);
  Tap(a);
  EXPECT_TRUE(a->_switch);
  EXPECT_FALSE(b->_switch) << "the link toggles, so the pair ends up apart";
  Frames(20);
  EXPECT_EQ(Pos(a), Vector3(-3, 3, 0));
  EXPECT_EQ(Pos(b), Vector3(3, 0, 0));
}

// Tapping a pin freezes its pinToFreez, even mid-glide; the frozen pin finishes its glide
// toward the end it was frozen at and ignores taps.
TEST_F(PinTest, FreezingStopsTapsAndSendsThePinToItsFrozenEnd) {
  for (bool toOrigin : {true, false}) {
    auto* a = MakePin<PinPuller>("A", {-3, 0}, {-3, 3});
    auto* b = MakePin<PinPuller>("B", {3, 0}, {3, 4});
    a->pinToFreez = b;
    a->freezPinToOrigin = toOrigin;
    GoLive();
    Tap(b);
    Frames(3);
    EXPECT_GT(Pos(b).y, 0.5f);  // on its way up
    Tap(a);
    EXPECT_TRUE(b->isPinFreezed);
    EXPECT_EQ(b->_switch, !toOrigin);
    Frames(20);
    Vector3 end = toOrigin ? Vector3(3, 0, 0) : Vector3(3, 4, 0);
    EXPECT_EQ(Pos(b), end) << toOrigin;
    Tap(b);
    Frames(20);
    EXPECT_EQ(Pos(b), end) << "frozen pins ignore taps";
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    Frames(1);
  }
}

// PinPuller waits for the level to be live and stops at the result; PinPullerBase does not.
TEST_F(PinTest, OnlyPinPullerObeysTheLevelState) {
  auto* gated = MakePin<PinPuller>("Gated", {-3, 0}, {-3, 3});
  auto* free = MakePin<PinPullerBase>("Free", {3, 0}, {3, 3});
  Frames(1);
  Tap(gated);
  Tap(free);
  EXPECT_FALSE(gated->pinTriggered) << "during the first second";
  EXPECT_TRUE(free->_switch);
  GoLive();
  scene.gm->LevelFail();
  Tap(gated);
  Tap(free);
  EXPECT_FALSE(gated->pinTriggered) << "after the result";
  EXPECT_FALSE(free->_switch);
}

TEST_F(PinTest, PinPullerTapsPlayThePinSoundAndDismissTheHint) {
  auto* gated = MakePin<PinPuller>("Gated", {-3, 0}, {-3, 3});
  auto* free = MakePin<PinPullerBase>("Free", {3, 0}, {3, 3});
  GoLive();
  ASSERT_TRUE(scene.hints->helps[0]->activeSelf());
  Tap(free);
  EXPECT_TRUE(scene.hints->helps[0]->activeSelf());
  EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE3.get()), "");
  Tap(gated);
  EXPECT_FALSE(scene.hints->helps[0]->activeSelf());
  EXPECT_TRUE(PrefsX::GetBool("help1", false));
  EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE3.get()), "s3_1");
}

// A horizontal dragger moves 0.03 units per pixel of finger travel, clamped to its rail,
// and stays where the finger leaves it.
TEST_F(PinTest, AHorizontalDraggerFollowsTheFingerWithinItsRail) {
  auto* d = MakeDragger<PinPuller>({0, 0}, {0, 0}, {3, 0}, {3, 0});
  GoLive();
  Vector2 start = PixelOf(Pos(d));
  PressWorld(Pos(d));
  Frames(1);
  EXPECT_TRUE(d->dragStarted);
  struct Step {
    float px;
    float x;
  };
  for (Step s : {Step{50, 1.5f}, Step{80, 2.4f}, Step{200, 3.0f}, Step{-40, 0.0f}, Step{20, 0.6f}}) {
    MoveToPixel(start + Vector2{s.px, 0});
    Frames(1);
    EXPECT_NEAR(Pos(d).x, s.x, 1e-4) << s.px;
    EXPECT_FLOAT_EQ(Pos(d).y, 0);
  }
  EXPECT_FLOAT_EQ(d->speed, -0.03f);
  Release();
  Frames(1);
  EXPECT_FALSE(d->dragStarted);
  Frames(30);
  EXPECT_NEAR(Pos(d).x, 0.6f, 1e-4) << "draggers never glide back";
}

TEST_F(PinTest, VerticalDraggersAndTheCrossMoveLimits) {
  // A rail from the pin down to y = -3: the pin follows a downward finger.
  auto* down = MakeDragger<PinPullerBase>({-2, 0}, {-2, 0}, {-2, -3}, {-2, -3});
  // The same rail upward needs isCrossMove to order its limits.
  auto* up = MakeDragger<PinPullerBase>({2, 0}, {2, 0}, {2, 3}, {2, 3}, true);
  Frames(1);
  for (auto* d : {down, up}) {
    Vector2 start = PixelOf(Pos(d));
    PressWorld(Pos(d));
    Frames(1);
    float sign = d == down ? -1.0f : 1.0f;
    // The vertical rule moves along the rail by 0.03 units per pixel of downward travel.
    MoveToPixel(start + Vector2{0, -50});
    Frames(1);
    EXPECT_NEAR(Pos(d).y, sign * 1.5f, 1e-4);
    MoveToPixel(start + Vector2{0, -500});
    Frames(1);
    EXPECT_NEAR(Pos(d).y, sign * 3.0f, 1e-4) << "clamped at the rail's end";
    Release();
    Frames(1);
  }
}

// With dragOrig right of dragEnd the clamp (lower limit first) leaves only the two limits.
TEST_F(PinTest, ABackwardRailLeavesOnlyItsTwoEnds) {
  auto* d = MakeDragger<PinPullerBase>({2, 0}, {2, 0}, {0, 0}, {0, 0});
  Frames(1);
  Vector2 start = PixelOf(Pos(d));
  PressWorld(Pos(d));
  Frames(1);
  for (float px : {-10.0f, -30.0f, 10.0f, 40.0f, 0.0f}) {
    MoveToPixel(start + Vector2{px, 0});
    Frames(1);
    float x = Pos(d).x;
    EXPECT_TRUE(std::fabs(x) < 1e-5f || std::fabs(x - 2) < 1e-5f) << px << " -> " << x;
  }
}

TEST_F(PinTest, ReleasingADragDismissesTheHintOnlyForPinPuller) {
  auto* base = MakeDragger<PinPullerBase>({-2, 0}, {-2, 0}, {1, 0}, {1, 0});
  auto* gated = MakeDragger<PinPuller>({2, 0}, {2, 0}, {5, 0}, {5, 0});
  GoLive();
  for (auto* c : {static_cast<Component*>(base), static_cast<Component*>(gated)}) {
    PressWorld(Pos(c));
    Frames(1);
    Release();
    Frames(1);
    EXPECT_EQ(scene.hints->helps[0]->activeSelf(), c == base);
  }
}

// A dragger with a kinematic body is placed like one without (physics sweeps the body
// there) and rests where the finger leaves it.
TEST_F(PinTest, ADraggerWithABodyIsPlacedLikeOneWithout) {
  auto* plain = MakeDragger<PinPuller>({-2, 0}, {-2, 0}, {1, 0}, {1, 0});
  auto* bodied = MakeDragger<PinPuller>({2, -4}, {2, -4}, {5, -4}, {5, -4});
  bodied->gameObject()->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
  GameObject* drop = GameObject::Create("drop");  // in the way of the bodied pin
  drop->setLayer(9);
  drop->transform()->setPosition({3.2f, -4});
  auto* dropBody = drop->AddComponent<Rigidbody2D>();
  dropBody->setGravityScale(0);
  drop->AddComponent<CircleCollider2D>()->setRadius(0.15f);
  GoLive();
  for (auto* d : {plain, bodied}) {
    Vector2 start = PixelOf(Pos(d));
    PressWorld(Pos(d));
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      MoveToPixel(start + Vector2{8.0f * i, 0});
      Frames(1);
    }
    Release();
    Frames(1);
  }
  EXPECT_NEAR(Pos(plain).x, -2 + 2.4f, 1e-4);
  Frames(2);
  EXPECT_NEAR(Pos(bodied).x, 2 + 2.4f, 0.02f);
  EXPECT_GT(drop->transform()->position().x, 4.4f) << "the moving pin pushed the drop";
  Vector3 rest = Pos(bodied);
  Frames(30);
  EXPECT_EQ(Pos(bodied), rest);
}

}  // namespace
