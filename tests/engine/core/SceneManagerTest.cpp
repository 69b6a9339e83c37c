// Scene loads: at the frame boundary, asynchronously with progress, persistent objects.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Registers small scenes made in code and checks when a load takes effect, what survives it and
// what a failed build leaves behind. Each scene is a factory for a build job, which the manager
// steps until it reports completion. LoadNow puts the first scene in place directly, LoadScene
// waits for the next frame, and LoadSceneAsync returns an operation to poll. Counter tallies
// destroyed components in a static shared by all tests, so SetUp resets it.
struct Counter : Component {
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Counter::destroyed = 0;
    auto& sm = world().scenes();
    // Scenes are numbered in the order they are added: Boot is 0, which LoadNow(0) relies on, and
    // Menu is 1.
    sm.AddScene("Boot", [] {
      return MakeFunctionJob([] {
        GameObject* keep = GameObject::Create("Manager");
        keep->AddComponent<Counter>();
        GameObject::Create("Splash")->AddComponent<Counter>();
      });
    });
    sm.AddScene("Menu", [] { return MakeFunctionJob([] { GameObject::Create("MenuRoot"); }); });
  }
};

TEST_F(SceneManagerTest, LoadHappensAtTheNextFrameAndKeepsPersistentObjects) {
  auto& sm = world().scenes();
  ASSERT_TRUE(sm.LoadNow(0));
  GameObject* manager = GameObject::Find("Manager");
  ASSERT_NE(manager, nullptr);
  DontDestroyOnLoad(manager);
  // Held as a Ref, not a pointer, so that it can be tested after the object is gone.
  Ref<GameObject> splash = GameObject::Find("Splash");

  std::vector<std::pair<std::string, int>> loaded;
  sm.SubscribeSceneLoaded([&](const std::string& n, int i) { loaded.emplace_back(n, i); });
  sm.LoadScene("Menu");
  EXPECT_EQ(sm.GetActiveScene().name(), "Boot");  // not before the frame boundary
  Frames(1);
  EXPECT_EQ(sm.GetActiveScene().name(), "Menu");
  EXPECT_EQ(sm.GetActiveScene().buildIndex(), 1);
  EXPECT_NE(GameObject::Find("Manager"), nullptr);
  EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
  EXPECT_FALSE(splash);
  // Just Splash's Counter: the one on Manager was kept through the load.
  EXPECT_EQ(Counter::destroyed, 1);
  EXPECT_EQ(loaded, (std::vector<std::pair<std::string, int>>{{"Menu", 1}}));

  sm.ReloadActiveScene();
  Frames(1);
  EXPECT_EQ(loaded.size(), 2u);
  EXPECT_NE(GameObject::Find("Manager"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenDone) {
  auto& sm = world().scenes();
  // A scene that takes four slices of work.
  sm.AddScene("Big", [] {
    struct Job : SceneBuildJob {
      int step = 0;
      // Does one slice per call and returns true when the work is finished, here on the fourth
      // call.
      bool Step() override {
        GameObject::Create("part" + std::to_string(step));
        return ++step == 4;
      }
      float progress() const override { return step / 4.0f; }
    };
    return std::unique_ptr<SceneBuildJob>(new Job);
  });
  ASSERT_TRUE(sm.LoadNow(0));
  auto op = sm.LoadSceneAsync("Big");
  std::vector<float> seen;
  // The limit of 10 frames makes a load that never finishes fail the test instead of hanging it.
  for (int i = 0; i < 10 && !op->isDone(); ++i) {
    Frames(1);
    seen.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  // The job's own progress fills the first 0.9: one slice of four gives 0.25 * 0.9 = 0.225. The
  // value 1.0 comes a frame later, once the operation is done.
  std::vector<float> want{0.225f, 0.45f, 0.675f, 0.9f, 1.0f};
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(seen[i], want[i], 1e-6) << i;
  EXPECT_EQ(sm.GetActiveScene().name(), "Big");
  EXPECT_NE(GameObject::Find("part3"), nullptr);
  // Objects built over several frames slept until the scene was switched on.
}

TEST_F(SceneManagerTest, AFailedBuildLeavesTheRunningSceneAlone) {
  auto& sm = world().scenes();
  sm.AddScene("Broken", [] {
    struct Job : SceneBuildJob {
      bool Step() override {
        GameObject::Create("half");
        // Reports completion, yet the text from error() makes it a failure, so "half" must not
        // reach the running world.
        return true;
      }
      float progress() const override { return 1; }
      std::string error() const override { return "level.json: object 'x': unknown component"; }
    };
    return std::unique_ptr<SceneBuildJob>(new Job);
  });
  ASSERT_TRUE(sm.LoadNow(0));
  // The failure is expected, so logging is silenced around it and turned back on for what follows.
  Log::SetQuiet(true);
  sm.LoadScene("Broken");
  Frames(1);
  Log::SetQuiet(false);
  EXPECT_EQ(sm.GetActiveScene().name(), "Boot");
  EXPECT_EQ(GameObject::Find("half"), nullptr);
  EXPECT_NE(GameObject::Find("Splash"), nullptr);
}

}  // namespace
