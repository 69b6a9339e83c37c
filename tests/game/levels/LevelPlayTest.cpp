// Whole levels through real physics: pull a pin, and the water or lava decides.
#include <gtest/gtest.h>

#include "base/GameEnums.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Fish.h"
#include "game/levels/GameManager.h"
#include "game/liquids/WaterTrigger.h"
#include "game/mechanisms/PinPuller.h"
#include "sound/SoundManager.h"
#include "support/LevelFixture.h"
#include "ui/UIHandlerBase.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

// Pulls a pin and lets the falling drops decide the level, then follows the outcome to its result
// page. Half the drops in the bowl settle it: 20 of 40 water drops win, 6 of 12 lava drops lose.
// The moment of the decision is noted from the world clock, and later steps are measured from it,
// because the time the drops need to fall is not fixed. Tolerances widen from 1.5 to 2.5 frames
// where several waits follow one another.
constexpr double kFrame = 1.0 / 60.0;

class LevelPlayTest : public testing_support::LevelFixture {
 protected:
  double Now() { return world().clock().time(); }
  bool StarShown(int i) const { return scene.ui->stars[i]->activeSelf(); }
};

TEST_F(LevelPlayTest, PouringTheWaterIntoTheBowlWinsTheLevel) {
  LoadLevel();
  StartAndPullWater();
  EXPECT_EQ(WaterTrigger::totalWaterDrops, 40);
  RunUntil([] { return WaterTrigger::isSuccess; }, 3);
  // RunUntil also returns when its time is up, so the win has to be confirmed before its time is
  // noted.
  ASSERT_TRUE(WaterTrigger::isSuccess);
  double won = Now();
  // The count is read in the frame of the win, while the other 20 drops may still be falling.
  EXPECT_EQ(WaterTrigger::waterDropsFilled, 20) << "the 20th of 40 drops wins";
  EXPECT_FALSE(GameManager::gameActive);
  EXPECT_TRUE(scene.fishAnimator->GetBool("Happy"));
  EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE2.get()), "s2_0");
  EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE3.get()), "s3_2");

  // Pins no longer react.
  PinPuller* pin = level().waterPin;
  Vector3 pinAt = pin->transform()->position();
  TapPin(pin);
  // These 20 frames, a third of a second, belong to the time since the win and end well before the
  // first star at 2 s.
  Frames(20);
  EXPECT_EQ(pin->transform()->position(), pinAt);

  // Stars at 2.0, 2.5 and 3.0 s after the win: all the water is in by then.
  RunUntil([this] { return StarShown(0); }, 3);
  EXPECT_NEAR(Now() - won, 2.0, 1.5 * kFrame);
  // The full number is known when the first star appears; the stars themselves follow half a
  // second apart.
  EXPECT_EQ(UIHandlerBase::starsCollected, 3);
  RunUntil([this] { return StarShown(1); }, 1);
  EXPECT_NEAR(Now() - won, 2.5, 1.5 * kFrame);
  RunUntil([this] { return StarShown(2); }, 1);
  EXPECT_NEAR(Now() - won, 3.0, 1.5 * kFrame);

  // The won routine at 3.5 s: celebration page 1.5 s later, result page 4.0 s later.
  RunUntil([this] { return PageShown(7); }, 4);
  // 3.5 s until the won routine and 1.5 s within it make 5.0; the result page comes at 3.5 plus
  // 4.0, or 7.5.
  EXPECT_NEAR(Now() - won, 5.0, 2.5 * kFrame);
  EXPECT_FALSE(level().root->activeSelf());
  RunUntil([this] { return PageShown(2); }, 4);
  EXPECT_NEAR(Now() - won, 7.5, 2.5 * kFrame);
  EXPECT_EQ(GameManager::completesCount, 1);
  int best = PlayerPrefs::GetInt(GameEnums::bestScore, 0);
  // Nothing was saved before, so the first score becomes the best one.
  EXPECT_EQ(best, GameManager::Score);
  EXPECT_GE(best, 50);
  EXPECT_LE(best, 99);
}

TEST_F(LevelPlayTest, PouringTheLavaIntoTheBowlLosesTheLevel) {
  testing_support::LevelOptions o;
  o.lava = {2, 6, 1.8f};
  LoadLevel(o);
  Advance(1.1);
  EXPECT_EQ(WaterTrigger::totalLavarDrops, 12);
  TapPin(level().lavaPin);
  RunUntil([this] { return level().area->isFailed; }, 4);
  ASSERT_TRUE(level().area->isFailed);
  double lost = Now();
  // At least six, half of the twelve, since more than one drop may arrive in the same frame.
  EXPECT_GE(level().area->lavaDropsFilled, 6);
  EXPECT_TRUE(scene.fishAnimator->GetBool("Sad"));
  EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE3.get()), "s3_3");
  EXPECT_TRUE(GameManager::gameActive) << "the level ends a second later";

  RunUntil([] { return !GameManager::gameActive; }, 2);
  EXPECT_NEAR(Now() - lost, 1.0, 1.5 * kFrame);
  EXPECT_TRUE(GameManager::isPause);
  EXPECT_EQ(eng().platform().sandbox().vibrations(), 1);
  RunUntil([this] { return PageShown(1); }, 1);
  // The second before the level ends and the 0.3 s before the failed page add up to 1.3.
  EXPECT_NEAR(Now() - lost, 1.3, 2.5 * kFrame);
  // Long enough for the stars of a win to have shown, so a loss that also counted as a win would
  // be noticed.
  Advance(5);
  EXPECT_FALSE(WaterTrigger::isSuccess);
  EXPECT_FALSE(StarShown(0));
  EXPECT_EQ(GameManager::completesCount, 0);
}

// The next level (a reload with the new saved level) starts from zero counts.
TEST_F(LevelPlayTest, TheNextLevelPlaysAfterAWin) {
  LoadLevel();
  StartAndPullWater();
  // The limit covers the fall of the water and the 7.5 s from the win to the result page.
  RunUntil([this] { return PageShown(2); }, 12);
  ASSERT_TRUE(PageShown(2));
  // Saved before the reload, which reads it to choose the level.
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, 2);
  ReloadLevel();
  EXPECT_EQ(BaseGame::LevelSelectionHandler::currentLevel, 2);
  EXPECT_FALSE(scene.fishAnimator->GetBool("Happy"));
  StartAndPullWater();
  // Checked right after the pull, before new drops can reach the bowl, so drops left over from the
  // first level would show.
  EXPECT_EQ(WaterTrigger::waterDropsFilled, 0);
  RunUntil([] { return WaterTrigger::isSuccess; }, 3);
  EXPECT_TRUE(WaterTrigger::isSuccess);
}

}  // namespace
