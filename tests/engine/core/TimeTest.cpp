// Scaled and unscaled time: waits, delayed calls and routines under time scale 0.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Counts how often scaled waits, real-time waits, conditions and delayed calls complete while the
// tests change the time scale and step frames. Each routine waits once and then raises its own
// counter, so a value of 0 or 1 tells whether the wait has ended. Delayed calls raise a counter
// through a lambda instead.
struct Waiter : Component {
  int scaledDone = 0, realDone = 0, untilDone = 0, invoked = 0;
  bool flag = false;
  Routine Scaled() {
    co_await WaitForSeconds(1.0);
    ++scaledDone;
  }
  Routine Real() {
    co_await WaitForSecondsRealtime(1.0);
    ++realDone;
  }
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    ++untilDone;
  }
};

using TimeTest = testing_support::EngineFixture;

TEST_F(TimeTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Scaled());
  w->StartCoroutine(w->Real());
  w->Invoke("later", 0.5f, [w] { ++w->invoked; });
  Time::setTimeScale(0);
  Advance(3.0);
  EXPECT_EQ(w->scaledDone, 0);
  EXPECT_EQ(w->invoked, 0);
  EXPECT_EQ(w->realDone, 1);
  // Game time has not moved during the three real seconds, so the held waits still have their full
  // length to go.
  EXPECT_FLOAT_EQ(Time::time(), 0.0f);
  Time::setTimeScale(1);
  Advance(0.5);
  EXPECT_EQ(w->invoked, 1);
  EXPECT_EQ(w->scaledDone, 0);
  Advance(0.5);
  EXPECT_EQ(w->scaledDone, 1);
}

TEST_F(TimeTest, WaitsEndOnTheFirstFrameThatReachesTheirTime) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Scaled());
  // 60 frames of 1/60 s is one second, give or take float rounding.
  Frames(59);
  // One frame short of the second: a wait may not end early.
  EXPECT_EQ(w->scaledDone, 0);
  Frames(1);
  EXPECT_EQ(w->scaledDone, 1);
}

TEST_F(TimeTest, WaitUntilChecksOncePerFrame) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Until());
  Frames(3);
  EXPECT_EQ(w->untilDone, 0);
  // Setting the flag does not resume the routine; the condition is tested again in the next frame.
  w->flag = true;
  Frames(1);
  EXPECT_EQ(w->untilDone, 1);
}

TEST_F(TimeTest, DelayedCallsByName) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->Invoke("A", 1.0f, [w] { ++w->invoked; });
  w->InvokeRepeating("B", 0.5f, 0.5f, [w] { w->scaledDone++; });
  EXPECT_TRUE(w->IsInvoking("A"));
  w->CancelInvoke("A");
  EXPECT_FALSE(w->IsInvoking("A"));
  EXPECT_TRUE(w->IsInvoking("B"));
  // The small excess over 2.0 keeps rounding from losing the fourth call, and the fifth at 2.5 is
  // well out of reach.
  Advance(2.01);
  EXPECT_EQ(w->invoked, 0);
  EXPECT_EQ(w->scaledDone, 4);  // at 0.5, 1.0, 1.5 and 2.0
  // Without a name it cancels every delayed call on the component.
  w->CancelInvoke();
  EXPECT_FALSE(w->IsInvoking());
}

TEST_F(TimeTest, DelayedCallsSurviveSwitchingOffButNotDestruction) {
  GameObject* go = GameObject::Create("w");
  auto* w = go->AddComponent<Waiter>();
  int fired = 0;
  w->Invoke("x", 0.5f, [&fired] { ++fired; });
  // Unlike a routine, a delayed call still fires while its object is switched off.
  go->SetActive(false);
  Advance(1.0);
  EXPECT_EQ(fired, 1);
  w->Invoke("x", 0.5f, [&fired] { ++fired; });
  Destroy(go);
  Advance(1.0);
  EXPECT_EQ(fired, 1);
}

}  // namespace
