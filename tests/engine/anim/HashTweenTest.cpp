// The hash-configured front end: move/scale from and to, count-ups, loop names, Stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/HashTween.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

using HashTweenTest = anim_test::AnimFixture;

TEST_F(HashTweenTest, MoveFromJumpsToTheGivenAxisAndComesBack) {
  GameObject* parent = GameObject::Create("page");
  parent->transform()->setPosition({100, 0, 0});
  GameObject* popup = GameObject::Create("popup", parent);
  popup->transform()->setLocalPosition({3, -20, 0});

  // MoveFrom takes the current place as the end and the given value as the start, so y runs from
  // 1000 back to -20.
  HashTween::MoveFrom(popup, {{"y", 1000}, {"time", 0.4f}, {"islocal", true}, {"easetype", "spring"}});
  // At once, before any frame; x was not named and keeps its value.
  EXPECT_FLOAT_EQ(popup->transform()->localPosition().y, 1000);
  EXPECT_FLOAT_EQ(popup->transform()->localPosition().x, 3);
  Advance(0.2);
  EXPECT_LT(popup->transform()->localPosition().y, 1000);
  Advance(0.2);
  EXPECT_FLOAT_EQ(popup->transform()->localPosition().y, -20);

  // World space by default: the parent's offset counts.
  HashTween::MoveFrom(popup, {{"x", 0}, {"time", 1}});
  // The page sits at x 100, so world 0 is local -100. The way back ends at local 3, which is world
  // 103.
  EXPECT_FLOAT_EQ(popup->transform()->position().x, 0);
  EXPECT_FLOAT_EQ(popup->transform()->localPosition().x, -100);
  Advance(1);
  EXPECT_FLOAT_EQ(popup->transform()->position().x, 103);
}

TEST_F(HashTweenTest, ScaleFromZeroWaitsOutItsDelayAtZero) {
  GameObject* btn = GameObject::Create("button");
  btn->transform()->setLocalScale({1, 1, 1});
  bool done = false;
  HashTween::ScaleFrom(
      btn, {{"x", 0}, {"y", 0}, {"time", 0.5f}, {"delay", 0.5f}, {"easetype", Ease::Spring}, {"oncomplete", [&] {
                                                                                                done = true;
                                                                                              }}});
  // Only x and y were named, so z keeps its 1. The start scale is applied at the call and not when
  // the delay runs out.
  EXPECT_EQ(btn->transform()->localScale(), (Vector3{0, 0, 1}));
  Advance(0.45);
  EXPECT_EQ(btn->transform()->localScale(), (Vector3{0, 0, 1}));
  Advance(0.3);
  // 0.75 s have passed, of which 0.5 s were delay. That leaves 0.25 s of a 0.5 s tween, and Spring
  // at half progress is already a little above 1.
  EXPECT_GT(btn->transform()->localScale().x, 0.5f);
  EXPECT_FALSE(done);
  Advance(0.25);
  EXPECT_TRUE(done);
  EXPECT_EQ(btn->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(HashTweenTest, ScaleToWithLoopNames) {
  struct Case {
    const char* loop;
    float atOne, atOneAndHalf;  // x scale after 1 s and 1.5 s of a 1 -> 2 tween over 1 s
    bool endless;
  };
  // At 1 s "loop" has jumped back to scale 1, while "pingPong" is at its turning point, 2. Half a
  // second later both read 1.5, one on its way up and the other on its way down, so it takes both
  // samples to tell them apart.
  const Case cases[] = {{"none", 2, 2, false}, {"loop", 1, 1.5f, true}, {"pingPong", 2, 1.5f, true}};
  for (const auto& c : cases) {
    GameObject* go = GameObject::Create("pulse");
    HashTween::ScaleTo(go, {{"x", 2}, {"time", 1}, {"easetype", "linear"}, {"looptype", c.loop}});
    Advance(1);
    EXPECT_NEAR(go->transform()->localScale().x, c.atOne, 1e-3) << c.loop;
    Advance(0.5);
    EXPECT_NEAR(go->transform()->localScale().x, c.atOneAndHalf, 1e-3) << c.loop;
    EXPECT_FLOAT_EQ(go->transform()->localScale().y, 1) << c.loop;
    // A finished tween is no longer counted, while an endless one stays at 1 until its object is
    // destroyed at the end of the round.
    EXPECT_EQ(HashTween::CountOf(go), c.endless ? 1 : 0) << c.loop;
    Destroy(go);
  }
}

TEST_F(HashTweenTest, ValueToCountsUpEveryFrameWithTheRunningValue) {
  GameObject* hud = GameObject::Create("hud");
  std::vector<float> seen;
  int completes = 0;
  HashTween::ValueTo(hud, {{"from", 0},
                           {"to", 99},
                           {"time", 2},
                           {"delay", 1},
                           {"onupdate", [&](float v) { seen.push_back(v); }},
                           {"oncomplete", [&] { ++completes; }}});
  Advance(1);
  // The value is handed over from the frame the delay ends in.
  EXPECT_LE(seen.size(), 1u);
  Advance(2);
  // Two seconds at 60 frames a second give about 120 values, and the bound leaves one frame of
  // slack. It is an ASSERT because seen[30] is read below.
  ASSERT_GE(seen.size(), 119u);
  for (size_t i = 1; i < seen.size(); ++i) ASSERT_GE(seen[i], seen[i - 1]);
  // Some 30 frames are a quarter of the 2 s. An exponential ease-out is then at 1 - 2^-2.5, about
  // 0.82, or roughly 81 of 99, where a linear count would be near 25.
  EXPECT_GT(seen[30], 75.0f);  // the default ease is an ease-out: most of the count comes early
  EXPECT_FLOAT_EQ(seen.back(), 99);
  EXPECT_EQ(completes, 1);
}

TEST_F(HashTweenTest, StopRemovesOnlyHashTweensOfTheTarget) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  float va = 0, vb = 0;
  HashTween::ValueTo(a, {{"from", 0}, {"to", 10}, {"onupdate", [&](float v) { va = v; }}});
  HashTween::MoveTo(a, {{"position", Vector3{5, 5, 0}}});
  HashTween::ValueTo(b, {{"from", 0}, {"to", 10}, {"onupdate", [&](float v) { vb = v; }}});
  // This tween moves the same object as the hash MoveTo above, so it shows that Stop goes by front
  // end and not just by target.
  Tween fluent = Tween::MoveX(a->transform(), -3, 2);
  Advance(0.1);
  float held = va;
  HashTween::Stop(a);
  EXPECT_EQ(HashTween::CountOf(a), 0);
  EXPECT_TRUE(fluent.IsActive());
  // And the fluent front end's kill leaves hash tweens alone.
  Tween::Kill(b);
  Advance(1);
  EXPECT_FLOAT_EQ(va, held);
  // No time was given for b, so it runs for the default 1 s and is done after the 1.1 s that have
  // passed.
  EXPECT_FLOAT_EQ(vb, 10);
  EXPECT_LT(a->transform()->position().x, -1);  // only the fluent move went on
}

TEST_F(HashTweenTest, WrongKindsWarnAndFallBackToDefaults) {
  std::vector<std::string> warnings;
  Log::SetQuiet(true);
  Log::SetSink([&](Log::Level l, std::string_view m) {
    if (l == Log::Level::Warn) warnings.emplace_back(m);
  });
  GameObject* go = GameObject::Create("go");
  Tween t = HashTween::MoveTo(go, {{"x", 4}, {"time", "slow"}, {"easetype", "easeOutWobble"}, {"looptype", 3}});
  // The sink holds a reference to the local vector and the log settings outlive this test, so both
  // are put back before any check can leave the function early.
  Log::SetSink({});
  Log::SetQuiet(false);
  // One warning each for a text given as time, an unknown ease name and a number given as
  // looptype. The valid x is still used, and the tween runs with defaults for the rest.
  EXPECT_EQ(warnings.size(), 3u);
  ASSERT_TRUE(t.IsActive());
  EXPECT_EQ(t.state()->ease, Ease::OutExpo);
  EXPECT_EQ(t.state()->loops, 1);
  Advance(1);  // the default time
  EXPECT_FLOAT_EQ(go->transform()->position().x, 4);
}

}  // namespace
