// The frame order and component lifecycle that every later system relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Collects the callbacks in the order they arrive, so that tests can compare whole frames against
// an expected list. Recorder appends its id and the callback's name to this shared log from each
// lifecycle method, from a routine and from a delayed call. Tests create objects, step frames and
// clear the log between stages to see one stage at a time. The later tests use references and
// lookups to check when objects disappear or stop being found.
std::vector<std::string> g_log;

struct Recorder : Component {
  std::string id = "r";
  void Awake() override { g_log.push_back(id + ".Awake"); }
  void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
  void Start() override { g_log.push_back(id + ".Start"); }
  void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
  void Update() override {
    g_log.push_back(id + ".Update");
    // Guards against starting a new routine and delayed call on each Update, which would fill the
    // log from the second frame on.
    if (!routineStarted) {
      routineStarted = true;
      StartCoroutine(Steps());
      Invoke("call", 0.0f, [this] { g_log.push_back(id + ".Invoke"); });
    }
  }
  void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
  Routine Steps() {
    // Logged inside StartCoroutine, since a routine runs at once up to its first wait. That places
    // it between Update and LateUpdate.
    g_log.push_back(id + ".routine-begin");
    co_await NextFrame();
    g_log.push_back(id + ".routine-next");
    co_await WaitForEndOfFrame();
    g_log.push_back(id + ".routine-end-of-frame");
  }
  bool routineStarted = false;
};

class LifecycleTest : public testing_support::EngineFixture {
 protected:
  // The log is global and outlives each fixture, so entries from an earlier test must go before
  // the next begins.
  void SetUp() override {
    EngineFixture::SetUp();
    g_log.clear();
  }
};

TEST_F(LifecycleTest, FirstFramesFollowTheDocumentedOrder) {
  GameObject* go = GameObject::Create("obj");
  go->AddComponent<Recorder>();
  // Awake and OnEnable run at once on a live, active object.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  g_log.clear();

  Frames(1);
  // The call with zero delay is missing here: made during this Update, it fires in the next frame,
  // after the routine resumes.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.routine-begin", "r.LateUpdate"}));
  g_log.clear();
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.routine-next", "r.Invoke", "r.LateUpdate",
                                             "r.routine-end-of-frame"}));
}

TEST_F(LifecycleTest, InactiveObjectsSleepUntilSwitchedOn) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  // The child's own flag is on; the sleeping parent alone holds back even Awake.
  auto* r = child->AddComponent<Recorder>();
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  Frames(2);
  EXPECT_TRUE(g_log.empty());

  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  EXPECT_TRUE(r->isActiveAndEnabled());
  g_log.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndClearsReferences) {
  GameObject* go = GameObject::Create("obj");
  auto* r = go->AddComponent<Recorder>();
  Ref<GameObject> ref = go;
  Ref<Recorder> cref = r;
  Frames(1);
  g_log.clear();
  Destroy(go);
  EXPECT_TRUE(ref);  // still there until the destroy stage
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(cref.get(), nullptr);
  // Only the last entry is checked, so other callbacks logged in that frame do not matter.
  EXPECT_EQ(g_log.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyFollowsGameTime) {
  GameObject* go = GameObject::Create("obj");
  Ref<GameObject> ref = go;
  Destroy(go, 1.0f);
  // 57 frames, just short of the second; the next 6 bring the total to 1.05 s.
  Advance(0.95);
  EXPECT_TRUE(ref);
  Advance(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindLooksAtActiveObjectsOnly) {
  GameObject* a = GameObject::Create("Water");
  GameObject* b = GameObject::Create("Level");
  GameObject* c = GameObject::Create("Lava", b);
  EXPECT_EQ(GameObject::Find("Water"), a);
  EXPECT_EQ(GameObject::Find("Lava"), c);
  EXPECT_EQ(GameObject::Find("Level/Lava"), c);
  // Lava itself stays switched on, but an inactive parent is enough to hide it from Find.
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("Lava"), nullptr);
  EXPECT_EQ(b->FindChild("Lava"), c);  // among children, inactive ones count
}

}  // namespace
