// The collection area: drop counts, the win at half the water, the loss at the sixth lava
// drop, the star rating and the time line that follows.
#include <gtest/gtest.h>

#include "base/GameLayers.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/levels/GameManager.h"
#include "game/liquids/WaterTrigger.h"
#include "game/liquids/WaterTriggerBase.h"
#include "registry/GameRegistry.h"
#include "sound/SoundManager.h"
#include "support/LevelFixture.h"
#include "ui/UIHandlerBase.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class CollectionGoalTest : public testing_support::LevelFixture {
 protected:
  // A level with `water` and `lava` drops in its cups, started (input on).
  void Start(int waterColumns = 10, int lavaColumns = 0) {
    testing_support::LevelOptions o;
    o.water = {4, waterColumns, -2.4f};
    o.lava = {lavaColumns > 0 ? 2 : 0, lavaColumns, 1.8f};
    LoadLevel(o);
    Advance(1.1);
    area = level().area;
  }
  // A drop entering the area, as physics reports it. The drop has no body and sits far from
  // everything, so nothing else hears of it.
  Collider2D* Drop(int layer) {
    GameObject* d = GameObject::Create(layer == GameLayers::lava ? "lava" : "water");
    d->setLayer(layer);
    d->transform()->setPosition({20, 20});
    return d->AddComponent<CircleCollider2D>();
  }
  void Enter(int layer, int n = 1) {
    for (int i = 0; i < n; ++i) area->OnTriggerEnter2D(Drop(layer));
  }
  bool StarShown(int i) const { return scene.ui->stars[i]->activeSelf(); }
  WaterTrigger* area = nullptr;
};

TEST_F(CollectionGoalTest, TheLevelsDropsAreCountedASecondAfterItStarts) {
  Start(10, 6);
  EXPECT_EQ(WaterTrigger::totalWaterDrops, 40);
  EXPECT_EQ(WaterTrigger::totalLavarDrops, 12);
  EXPECT_EQ(area->water.get(), level().root->FindChild("Water"));
  // The next level has no lava: its lava total is the previous level's.
  options.lava = {};
  ReloadLevel();
  Advance(1.1);
  EXPECT_FALSE(level().area->lava);
  EXPECT_EQ(WaterTrigger::totalLavarDrops, 12);
}

// Half of the water wins, compared as real numbers: 41 drops need 21, not 20.
TEST_F(CollectionGoalTest, HalfTheWaterWins) {
  struct Case {
    int total, needed;
  };
  for (Case c : {Case{40, 20}, Case{41, 21}, Case{1, 1}, Case{3, 2}}) {
    Start();
    WaterTrigger::totalWaterDrops = c.total;
    Enter(GameLayers::water, c.needed - 1);
    EXPECT_FALSE(WaterTrigger::isSuccess) << c.total;
    EXPECT_TRUE(GameManager::gameActive);
    Enter(GameLayers::water);
    EXPECT_TRUE(WaterTrigger::isSuccess) << c.total;
    EXPECT_FALSE(GameManager::gameActive) << "pins stop at once";
  }
}

TEST_F(CollectionGoalTest, EachWaterDropSplashes) {
  Start();
  Enter(GameLayers::water, 3);
  EXPECT_EQ(testing_support::CountNamed(testing_support::kSplashFx), 3);
  ASSERT_TRUE(area->splash);
  EXPECT_TRUE(area->splash->isPlaying());
  Advance(0.6);
  EXPECT_EQ(testing_support::CountNamed(testing_support::kSplashFx), 0) << "played-out splashes go";
}

// Stars are decided 2 s after the win from the water counted by then, shown half a second
// apart, and the won routine starts half a second after the last.
TEST_F(CollectionGoalTest, StarsAndTheWonRoutineFollowTheWin) {
  struct Case {
    int extra, stars;
  };
  for (Case c : {Case{0, 2}, Case{7, 2}, Case{8, 3}}) {
    ResetGameStatics();
    Start();
    Enter(GameLayers::water, 20);
    ASSERT_TRUE(WaterTrigger::isSuccess);
    EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE2.get()),
              testing_support::ClipName(2, SoundManager::kGoalSound));
    EXPECT_TRUE(scene.fishAnimator->GetBool("Happy"));
    Advance(1.0);
    Enter(GameLayers::water, c.extra);  // water keeps arriving during the wait
    EXPECT_FALSE(StarShown(0));
    double t = 1.0 + RunUntil([this] { return StarShown(0); }, 2);
    EXPECT_NEAR(t, 2.0, 1.5 * kFrame);
    EXPECT_EQ(UIHandlerBase::starsCollected, c.stars) << 20 + c.extra;
    EXPECT_FALSE(StarShown(1));
    t += RunUntil([this] { return StarShown(1); }, 1);
    EXPECT_NEAR(t, 2.5, 1.5 * kFrame);
    if (c.stars == 3) {
      t += RunUntil([this] { return StarShown(2); }, 1);
      EXPECT_NEAR(t, 3.0, 1.5 * kFrame);
    }
    EXPECT_EQ(GameManager::completesCount, 0);
    t += RunUntil([] { return GameManager::completesCount > 0; }, 1);
    EXPECT_NEAR(t, c.stars == 3 ? 3.5 : 3.0, 1.5 * kFrame);
    EXPECT_FALSE(StarShown(2) && c.stars == 2);
  }
}

// The sixth lava drop fails a level that has lava, even with water on its way; the failed
// step runs a second later and later water cannot win.
TEST_F(CollectionGoalTest, TheSixthLavaDropLosesAndWaterCannotUndoIt) {
  Start(10, 6);
  Enter(GameLayers::water, 19);
  Enter(GameLayers::lava, 5);
  EXPECT_FALSE(area->isFailed);
  Enter(GameLayers::lava);
  EXPECT_TRUE(area->isFailed);
  EXPECT_TRUE(scene.fishAnimator->GetBool("Sad"));
  EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE3.get()),
            testing_support::ClipName(3, SoundManager::kVerySadFishSound));
  Enter(GameLayers::water, 30);
  EXPECT_FALSE(WaterTrigger::isSuccess);
  EXPECT_FALSE(GameManager::isPause);
  double t = RunUntil([] { return GameManager::isPause; }, 2);
  EXPECT_NEAR(t, 1.0, 1.5 * kFrame);
  EXPECT_FALSE(GameManager::gameActive);
  t += RunUntil([this] { return PageShown(1); }, 1);
  EXPECT_NEAR(t, 1.3, 2.5 * kFrame);
  Advance(5);
  EXPECT_FALSE(StarShown(0));
  EXPECT_EQ(GameManager::completesCount, 0);
}

// The shared counts of a lost level (here with plenty of water in) are stale until the
// retried level counts its own drops: the fish settling into the bowl must not win it.
TEST_F(CollectionGoalTest, ARetriedLevelCannotBeWonOnTheLastLevelsCounts) {
  Start(10, 6);
  Enter(GameLayers::lava, 6);
  Enter(GameLayers::water, 30);
  Advance(2);
  ASSERT_TRUE(PageShown(1));
  ReloadLevel();
  Advance(0.95);
  EXPECT_FALSE(WaterTrigger::isSuccess);
  Advance(0.2);
  EXPECT_EQ(WaterTrigger::waterDropsFilled, 0);
  EXPECT_TRUE(GameManager::gameActive);
}

// A level with two bowls: the water of both adds to one count, and each bowl judges, so
// that the second one's lava loses and its water can complete the win.
TEST_F(CollectionGoalTest, ASecondAreaInTheLevelJudgesWithTheFirst) {
  for (bool lavaInSecond : {false, true}) {
    testing_support::LevelOptions o;
    o.water = {4, 10, -2.4f};
    o.lava = {2, 6, 1.8f};
    LoadLevel(o);
    GameObject* bowl = GameObject::Create("SecondBowl");
    bowl->transform()->SetParent(level().root->transform());
    WaterTrigger* second = bowl->AddComponent<WaterTrigger>();
    Advance(1.1);
    area = level().area;
    ASSERT_NE(area, second);
    Enter(9, 19);
    if (lavaInSecond) {
      for (int i = 0; i < 6; ++i) second->OnTriggerEnter2D(Drop(11));
      EXPECT_TRUE(second->isFailed);
      Advance(1.1);
      EXPECT_TRUE(GameManager::isPause) << "the level is lost";
      EXPECT_FALSE(WaterTrigger::isSuccess);
    } else {
      second->OnTriggerEnter2D(Drop(9));
      EXPECT_EQ(WaterTrigger::waterDropsFilled, 20);
      EXPECT_TRUE(WaterTrigger::isSuccess) << "the 20th of 40 drops wins, whichever bowl it enters";
    }
  }
}

TEST_F(CollectionGoalTest, LavaInALevelWithoutLavaIsCountedButHarmless) {
  Start();
  ASSERT_EQ(WaterTrigger::totalLavarDrops, 0);
  Enter(GameLayers::lava, 10);
  EXPECT_EQ(area->lavaDropsFilled, 10);
  EXPECT_FALSE(area->isFailed);
  Enter(GameLayers::water, 20);
  EXPECT_TRUE(WaterTrigger::isSuccess);
}

// A won area ignores later lava: no very-sad fish, no sound, no second won routine.
TEST_F(CollectionGoalTest, LavaAfterTheWinChangesNothing) {
  Start(10, 6);
  Enter(GameLayers::water, 20);
  Enter(GameLayers::lava, 8);
  EXPECT_FALSE(area->isFailed);
  EXPECT_FALSE(scene.fishAnimator->GetBool("Sad"));
  EXPECT_NE(testing_support::PlayingClip(scene.sound->SOURCE3.get()),
            testing_support::ClipName(3, SoundManager::kVerySadFishSound));
  Advance(12);
  EXPECT_EQ(GameManager::completesCount, 1);
  EXPECT_TRUE(PageShown(2));
  EXPECT_FALSE(PageShown(1));
}

// The same through physics: both cups opened at once, water wins before the lava lands.
TEST_F(CollectionGoalTest, LavaLandingAfterARealWinIsIgnored) {
  Start(10, 6);
  TapPin(level().waterPin);
  TapPin(level().lavaPin);
  RunUntil([] { return WaterTrigger::isSuccess; }, 3);
  ASSERT_TRUE(WaterTrigger::isSuccess);
  Advance(3);
  EXPECT_GE(area->lavaDropsFilled, 6) << "enough lava arrived to matter";
  EXPECT_FALSE(area->isFailed);
  Advance(8);
  EXPECT_EQ(GameManager::completesCount, 1);
  EXPECT_TRUE(PageShown(2));
}

TEST_F(CollectionGoalTest, ADropThatLeavesAndComesBackCountsTwice) {
  Start();
  GameObject* d = GameObject::Create("drop");
  d->setLayer(GameLayers::water);
  d->transform()->setPosition({3.5f, -3});  // above the bowl
  d->AddComponent<Rigidbody2D>()->setGravityScale(0);
  d->AddComponent<CircleCollider2D>()->setRadius(0.15f);
  Frames(2);
  for (float y : {-6.0f, -3.0f, -6.0f}) {
    d->transform()->setPosition({3.5f, y});
    Frames(2);
  }
  EXPECT_EQ(WaterTrigger::waterDropsFilled, 2);
}

// The developer's F wins a level being played, and nothing else: not a level still
// starting, not a lost one, not one already won.
TEST_F(CollectionGoalTest, TheFKeyWinsOnlyALevelBeingPlayed) {
  auto pressF = [&] {
    eng().input().KeyDown(KeyCode::F);
    Frames(1);
    eng().input().KeyUp(KeyCode::F);
    Frames(1);
  };
  struct Case {
    const char* state;
    double startFor;
    int lavaIn, waterIn;
    bool wins;
  };
  for (Case c : {Case{"playing", 1.1, 0, 0, true}, Case{"starting", 0.5, 0, 0, false},
                 Case{"lost to lava", 1.1, 6, 0, false}, Case{"won by water", 1.1, 0, 20, false}}) {
    SCOPED_TRACE(c.state);
    GameManager::completesCount = 0;
    testing_support::LevelOptions o;
    o.water = {4, 10, -2.4f};
    o.lava = {2, 6, 1.8f};
    LoadLevel(o);
    Advance(c.startFor);
    area = level().area;
    Enter(11, c.lavaIn);
    Enter(9, c.waterIn);
    if (c.lavaIn) Advance(1.5);  // the failed page is up
    int before = GameManager::completesCount;
    pressF();
    EXPECT_EQ(GameManager::completesCount - before, c.wins ? 1 : 0);
    if (c.wins) {
      EXPECT_TRUE(GameManager::isPause);
    }
  }
}

// The passive area counts and flags, and touches nothing else.
TEST_F(CollectionGoalTest, ThePassiveAreaOnlySetsItsOwnFlags) {
  Start();
  auto* passive = GameObject::Create("Passive")->AddComponent<WaterTriggerBase>();
  for (int i = 0; i < 4; ++i) passive->OnTriggerEnter2D(Drop(GameLayers::water));
  EXPECT_FALSE(passive->isSuccess);
  passive->OnTriggerEnter2D(Drop(GameLayers::water));  // 5 of its own 10
  EXPECT_TRUE(passive->isSuccess);
  EXPECT_EQ(WaterTriggerBase::waterDropsFilled, 5);
  EXPECT_EQ(WaterTrigger::waterDropsFilled, 0);
  EXPECT_TRUE(GameManager::gameActive);
  for (int i = 0; i < 6; ++i) passive->OnTriggerEnter2D(Drop(GameLayers::lava));
  EXPECT_FALSE(passive->isFailed) << "no lava total of its own";
  WaterTriggerBase::totalLavarDrops = 3;
  auto* second = GameObject::Create("Passive2")->AddComponent<WaterTriggerBase>();
  for (int i = 0; i < 6; ++i) second->OnTriggerEnter2D(Drop(GameLayers::lava));
  EXPECT_TRUE(second->isFailed);
  Advance(3);
  EXPECT_FALSE(GameManager::isPause);
  EXPECT_FALSE(scene.ui->stars[0]->activeSelf());
}

}  // namespace
