// Routines: ownership, stopping with their object, awaiting one another.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records numbers from routines into steps, so that the order of values shows when each routine
// ran, waited and ended. Parent awaits Child in two ways, directly and through a handle, while
// Forever and SwitchSelfOff exercise being stopped from outside and from within. The tests start
// routines on a component, advance time or switch objects off, then read steps and the handle's
// running().
struct Runner : Component {
  std::vector<int> steps;
  Routine Child(int base) {
    steps.push_back(base);
    co_await WaitForSeconds(0.5);
    steps.push_back(base + 1);
  }
  Routine Parent() {
    steps.push_back(0);
    co_await Child(10);  // started under this component and awaited
    steps.push_back(1);
    // Child(20) has already pushed 20 when the handle comes back; awaiting it covers only the
    // remaining half second.
    RoutineHandle h = StartCoroutine(Child(20));
    co_await h;
    steps.push_back(2);
  }
  Routine Forever() {
    for (;;) {
      steps.push_back(7);
      co_await NextFrame();
    }
  }
  Routine SwitchSelfOff() {
    steps.push_back(1);
    gameObject()->SetActive(false);  // stops this very routine once it suspends
    co_await NextFrame();
    steps.push_back(2);
  }
};

using RoutineTest = testing_support::EngineFixture;

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Parent());
  EXPECT_EQ(r->steps, (std::vector<int>{0, 10}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineContinuesWhenItEnds) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  RoutineHandle h = r->StartCoroutine(r->Parent());
  Advance(0.5);
  // 11, 1 and 20 arrive in the same advance: the child's end resumes Parent, which starts the
  // second child without waiting.
  EXPECT_EQ(r->steps, (std::vector<int>{0, 10, 11, 1, 20}));
  EXPECT_TRUE(h.running());
  Advance(0.5);
  EXPECT_EQ(r->steps, (std::vector<int>{0, 10, 11, 1, 20, 21, 2}));
  EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, StopsWhenItsObjectIsSwitchedOffOrDestroyed) {
  GameObject* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  RoutineHandle h = r->StartCoroutine(r->Forever());
  Frames(3);
  // Switching off ends the routine for good, so this count must stay the same after the object is
  // switched on again.
  size_t n = r->steps.size();
  go->SetActive(false);
  EXPECT_FALSE(h.running());
  go->SetActive(true);
  Frames(3);
  EXPECT_EQ(r->steps.size(), n);  // not resumed by switching back on

  RoutineHandle h2 = r->StartCoroutine(r->Forever());
  Destroy(go);
  Frames(2);
  EXPECT_FALSE(h2.running());
}

TEST_F(RoutineTest, ARoutineThatSwitchesItsOwnObjectOffEndsCleanly) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  RoutineHandle h = r->StartCoroutine(r->SwitchSelfOff());
  Frames(3);
  EXPECT_EQ(r->steps, (std::vector<int>{1}));
  EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, ParentOnAStoppedChildGoesOn) {
  auto* a = GameObject::Create("a")->AddComponent<Runner>();
  GameObject* bgo = GameObject::Create("b");
  auto* b = bgo->AddComponent<Runner>();
  RoutineHandle child = b->StartCoroutine(b->Forever());
  struct Awaiter {
    // The handle and pointer are parameters, which a coroutine copies into its frame, so they stay
    // valid across the wait.
    static Routine Wait(RoutineHandle h, std::vector<int>* out) {
      co_await h;
      out->push_back(99);
    }
  };
  a->StartCoroutine(Awaiter::Wait(child, &a->steps));
  Frames(2);
  // Forever never ends by itself, so stopping it is the only thing that can release the waiter.
  bgo->SetActive(false);
  Frames(2);
  EXPECT_EQ(a->steps, (std::vector<int>{99}));
}

}  // namespace
