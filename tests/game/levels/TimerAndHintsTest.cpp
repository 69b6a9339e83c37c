// The level clock and the one-time tutorial hints.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsX.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/HelpHandler.h"
#include "game/levels/LevelSelectionHandler.h"
#include "game/levels/Timer.h"
#include "support/GameFixture.h"

using namespace engine;
using BaseGame::GameManager;
using BaseGame::LevelSelectionHandler;
using BaseGame::Timer;

namespace {

// Checks how the level clock rounds, counts and stops, and which tutorial hint shows at which
// level. The timer tests put a Text and a Timer on one object, advance simulated time and read the
// text back; the elapsed time and the pause and bonus flags are statics. The hint tests set the
// static current level and call ShowHelps, then FinishHelp, which saves a seen key in the
// preferences so that the next ShowHelps leaves that hint hidden.
class TimerTest : public testing_support::GameFixture {
 protected:
  // totalseconds has to be set before the frame runs, because Start happens in it. The bonus test
  // sets GameManager::isBonusLevel before calling this for the same reason.
  Timer* MakeTimer(int totalseconds) {
    GameObject* go = GameObject::CreateUI("Timer");
    text = go->AddComponent<Text>();
    auto* t = go->AddComponent<Timer>();
    t->totalseconds = totalseconds;
    Frames(1);  // Start
    return t;
  }
  Text* text = nullptr;
};

TEST_F(TimerTest, TextRoundsHalvesToEven) {
  struct Case {
    double seconds;
    const char* shown;
    int spent;
  };
  // 65.5 and 66.5 both give 66, the nearest even number; rounding halves up would turn 66.5 into
  // 67. 3599.6 rounds to 3600 seconds, and the display drops the full hour.
  for (Case c : {Case{65.4, "01:05", 65}, Case{65.5, "01:06", 66}, Case{66.5, "01:06", 66}, Case{0.4, "00:00", 0},
                 Case{3599.6, "00:00", 3600}}) {
    Timer::timeSpend = static_cast<float>(c.seconds);
    EXPECT_EQ(Timer::TimeSpent(), c.spent) << c.seconds;
    EXPECT_EQ(Timer::Format(Mathf::RoundToInt(static_cast<float>(c.seconds))), c.shown) << c.seconds;
  }
}

TEST_F(TimerTest, CountsUpOnFixedStepsAndStopsWhilePaused) {
  MakeTimer(0);
  EXPECT_FLOAT_EQ(Timer::timeSpend, 1.0f / 60.0f);  // reset at creation, then one step
  // One step has already run, so it is taken off to bring the total to 65.4 s, which rounds down
  // to 65.
  Advance(65.4 - 1.0 / 60.0);
  EXPECT_EQ(text->text(), "01:05");
  GameManager::isPause = true;
  Advance(10);
  EXPECT_EQ(text->text(), "01:05");
  // With the flag cleared, only the zero time scale can hold the clock.
  GameManager::isPause = false;
  Time::setTimeScale(0);  // the pause page stops the clock: no fixed steps
  Advance(10);
  EXPECT_EQ(text->text(), "01:05");
}

TEST_F(TimerTest, BonusLevelsCountDownAndStopAtZero) {
  GameManager::isBonusLevel = true;
  Timer* t = MakeTimer(30);
  EXPECT_EQ(text->text(), "00:30");
  // With the first step included about 29.42 s have gone; the 0.58 s left rounds up to 1.
  Advance(29.4);
  EXPECT_EQ(text->text(), "00:01");
  Advance(1.0);
  EXPECT_EQ(text->text(), "00:00");
  EXPECT_FALSE(t->timerActive);
  float spent = Timer::timeSpend;
  Advance(5);
  EXPECT_FLOAT_EQ(Timer::timeSpend, spent);
}

class HintTest : public testing_support::GameFixture {
 protected:
  HelpHandler* Make() {
    auto* h = GameObject::Create("Hints")->AddComponent<HelpHandler>();
    for (int i = 0; i < 6; ++i) h->helps.push_back(GameObject::Create("help" + std::to_string(i + 1)));
    return h;
  }
  int ShownCount(HelpHandler* h) {
    int n = 0;
    for (auto& g : h->helps) n += g->activeSelf();
    return n;
  }
};

TEST_F(HintTest, EachHintLevelShowsItsHintOnceUntilAPinIsUsed) {
  struct Case {
    int level;
    int hint;
  };
  // A hint of -1 marks a level without one. No hint index occurs twice, so seen keys left by
  // earlier cases hide nothing in later ones.
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, -1}, Case{5, 3}, Case{11, 4}, Case{21, 5}, Case{22, -1}}) {
    HelpHandler* h = Make();
    LevelSelectionHandler::currentLevel = c.level;
    h->ShowHelps();
    EXPECT_EQ(ShownCount(h), c.hint < 0 ? 0 : 1) << c.level;
    if (c.hint >= 0) {
      EXPECT_TRUE(h->helps[c.hint]->activeSelf());
      h->FinishHelp();
      EXPECT_TRUE(PrefsX::GetBool(HelpHandler::SeenKey(c.hint)));
      h->ShowHelps();  // a replay of the level
      EXPECT_EQ(ShownCount(h), 0) << c.level;
    }
  }
}

TEST_F(HintTest, AHintAddedForALaterLevelKeepsTheEarlierHintsKeys) {
  HelpHandler* h = Make();
  h->helps.push_back(GameObject::Create("help7"));
  // hintLevels runs parallel to helps: this seventh entry pairs level 31 with helps[6], whose key
  // is help7.
  h->hintLevels.push_back(31);
  LevelSelectionHandler::currentLevel = 31;
  h->ShowHelps();
  ASSERT_EQ(ShownCount(h), 1);
  EXPECT_TRUE(h->helps[6]->activeSelf());
  h->FinishHelp();
  EXPECT_TRUE(PrefsX::GetBool("help7"));
  EXPECT_FALSE(PrefsX::GetBool("help6"));
  LevelSelectionHandler::currentLevel = 21;  // the original last hint still shows at its level
  h->ShowHelps();
  EXPECT_TRUE(h->helps[5]->activeSelf());
}

TEST_F(HintTest, UsingAPinWithNoHintShownSavesNothing) {
  HelpHandler* h = Make();
  LevelSelectionHandler::currentLevel = 4;
  h->ShowHelps();
  h->FinishHelp();
  // HasKey also catches a key stored as false, which GetBool could not tell from an absent one.
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(PlayerPrefs::HasKey(HelpHandler::SeenKey(i - 1)));
}

}  // namespace
