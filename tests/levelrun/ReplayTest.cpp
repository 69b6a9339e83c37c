// The level runner library: replay files a person edits, and a stored replay played
// in-process the way the executable and the solver play it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "levelrun/LevelRun.h"

using namespace levelrun;

TEST(ReplayTest, WrittenTextReadsBackToTheSameActions) {
  Replay r;
  r.level = 7;
  r.actions.push_back({1.25, Action::Kind::Tap, {-2.5f, 3.125f}, {}, 0});
  r.actions.push_back({4, Action::Kind::Drag, {0, -1}, {3.5f, -1}, 0.75});
  Replay back;
  std::string error;
  ASSERT_TRUE(ParseReplay(ReplayText(r), &back, &error)) << error;
  EXPECT_EQ(back.level, 7);
  ASSERT_EQ(back.actions.size(), 2u);
  EXPECT_EQ(back.actions[0].kind, Action::Kind::Tap);
  EXPECT_DOUBLE_EQ(back.actions[0].at, 1.25);
  EXPECT_FLOAT_EQ(back.actions[0].from.y, 3.125f);
  EXPECT_EQ(back.actions[1].kind, Action::Kind::Drag);
  EXPECT_FLOAT_EQ(back.actions[1].to.x, 3.5f);
  EXPECT_DOUBLE_EQ(back.actions[1].seconds, 0.75);
}

TEST(ReplayTest, ADamagedReplayIsRefusedWithItsReasonAndLeavesTheOldOneAlone) {
  struct Case {
    const char* text;
    const char* reason;
  };
  for (Case c : {Case{"[1, 2]", "JSON object"}, Case{"{\"level\": \"3\"}", "whole number"},
                 Case{"{\"actions\": {}}", "must be a list"}, Case{"{\"actions\": [{\"tap\": [1, 2]}]}", "action 1"},
                 Case{"{\"actions\": [{\"at\": 1, \"tap\": [1]}]}", "[x, y]"},
                 Case{"{\"actions\": [{\"at\": 1, \"drag\": {\"from\": [0, 0]}}]}", "\"to\""},
                 Case{"{\"actions\": [{\"at\": 1, \"drag\": {\"from\": [0, 0], \"to\": [1, 0], \"seconds\": -1}}]}",
                      "\"seconds\" must be from 0"},
                 Case{"{\"actions\": [{\"at\": 1, \"tap\": [1e39, 0]}]}", "within 1000 of the centre"},
                 Case{"{\"actions\": [{\"at\": 1, \"drag\": {\"from\": [0, 0], \"to\": [0, -1e300]}}]}", "within 1000"},
                 Case{"{\"actions\": [{\"at\": 1e300, \"tap\": [0, 0]}]}", "seconds from 0 to 3600"},
                 Case{"{\"actions\": [{\"at\": -0.5, \"tap\": [0, 0]}]}", "seconds from 0 to 3600"},
                 Case{"{\"level\": 4294967297}", "whole number from 0"},
                 Case{"{\"actions\": [{\"at\": 1}]}", "\"tap\" or \"drag\""},
                 Case{"{\"actions\": [{\"at\": 2, \"tap\": [0, 0]}, {\"at\": 1, \"tap\": [0, 0]}]}", "time order"}}) {
    Replay kept;
    kept.level = 9;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, &kept, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(kept.level, 9) << c.text;
  }
}

// A recorded run can hold a point gone wrong: the text stays JSON (the value reads as null,
// which the reader refuses) and the file is not written.
TEST(ReplayTest, NonFiniteValuesAreNeverWrittenAsNumbers) {
  Replay r;
  r.actions.push_back({1, Action::Kind::Tap, {std::numeric_limits<float>::infinity(), 0}, {}, 0});
  r.actions.push_back({std::numeric_limits<double>::quiet_NaN(), Action::Kind::Tap, {0, 0}, {}, 0});
  std::string text = ReplayText(r);
  EXPECT_EQ(text.find("inf"), std::string::npos) << text;
  EXPECT_EQ(text.find("nan"), std::string::npos) << text;
  EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded()) << text;
  std::string path = (std::filesystem::temp_directory_path() / "pinfall-replay-never-written.json").string();
  std::string error;
  EXPECT_FALSE(WriteReplay(path, r, &error));
  EXPECT_NE(error.find("action 1"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The levels a run may ask for are the ones the game scene lists, however many there are.
TEST(ReplayTest, ASessionRefusesLevelsTheGameSceneDoesNotList) {
  std::string error;
  int count = GameLevelCount(&error);
  ASSERT_GT(count, 0) << error;
  for (int level : {0, -1, count + 1}) {
    SessionOptions o;
    o.level = level;
    Session session(o);
    EXPECT_FALSE(session.ok()) << level;
    EXPECT_EQ(session.error(),
              "no level " + std::to_string(level) + ": the game has levels 1 to " + std::to_string(count));
  }
}

TEST(ReplayTest, TheStoredReplayOfLevelOneWinsInProcess) {
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReadReplay(std::string(PINFALL_SOURCE_DIR) + "/content/replays/level01.json", &replay, &error)) << error;
  SessionOptions o;
  o.level = replay.level;
  Session session(o);
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = PlayReplay(session, replay, PlayOptions{}, &error);
  EXPECT_EQ(r.outcome, Outcome::Won) << error;
  EXPECT_EQ(r.level, 1);
  EXPECT_GE(r.stars, 1);
}

namespace {
// Plays the stored replay of `level` in a session of its own, for at most `seconds`.
Result PlayStored(int level, double seconds = 40) {
  char name[64];
  std::snprintf(name, sizeof name, "/content/replays/level%02d.json", level);
  Replay replay;
  std::string error;
  EXPECT_TRUE(ReadReplay(std::string(PINFALL_SOURCE_DIR) + name, &replay, &error)) << error;
  SessionOptions o;
  o.level = level;
  Session session(o);
  EXPECT_TRUE(session.ok()) << session.error();
  PlayOptions po;
  po.maxSeconds = seconds;
  return PlayReplay(session, replay, po, &error);
}
}  // namespace

// A level plays the same whatever the process played before it: the solver rates levels one
// after another, and the replay check runs them in a row. The trapdoor level (9) is played
// fresh, then again after a countdown level and a boss level were won, and after a pipe level
// was left with its pipe half drawn, as the solver leaves the orders it gives up on.
TEST(ReplayTest, ALevelPlaysTheSameAfterOtherLevelsInTheSameProcess) {
  Result fresh = PlayStored(9);
  ASSERT_EQ(fresh.outcome, Outcome::Won);
  struct Before {
    int level;
    double seconds;
    Outcome outcome;
  };
  for (Before b : {Before{52, 40, Outcome::Won}, Before{53, 40, Outcome::Won}, Before{58, 14, Outcome::Undecided}}) {
    EXPECT_EQ(PlayStored(b.level, b.seconds).outcome, b.outcome) << b.level;
    Result again = PlayStored(9);
    EXPECT_EQ(ResultJson(again), ResultJson(fresh)) << "after level " << b.level;
    EXPECT_EQ(again.seconds, fresh.seconds) << "after level " << b.level;
  }
}
