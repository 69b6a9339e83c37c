// The fluent tween front end over the tween core: time, loops, kills, owners, From, punch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Tween.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

using TweenTest = anim_test::AnimFixture;
using anim_test::FakeGraphic;

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensWhileUnscaledOnesRun) {
  Transform* scaled = Make("scaled");
  Transform* real = Make("real");
  int doneScaled = 0, doneReal = 0;
  Tween::MoveX(scaled, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++doneScaled; });
  Tween::MoveX(real, 10, 1).SetEase(Ease::Linear).SetUnscaled().OnComplete([&] { ++doneReal; });
  // Set before the first frame, so the scaled tween has received no time at all when it is checked
  // at x 0.
  Time::setTimeScale(0);
  Advance(0.5);
  EXPECT_FLOAT_EQ(scaled->position().x, 0);
  EXPECT_NEAR(real->position().x, 5, 1e-3);
  Advance(0.5);
  EXPECT_EQ(doneReal, 1);
  EXPECT_FLOAT_EQ(real->position().x, 10);
  EXPECT_EQ(doneScaled, 0);

  Time::setTimeScale(0.5f);  // half speed: two more seconds for the held tween
  Advance(1.0);
  // One real second at half speed is 0.5 s of scaled time, half of the 1 s tween, hence 5.
  EXPECT_NEAR(scaled->position().x, 5, 1e-3);
  Advance(1.0);
  EXPECT_EQ(doneScaled, 1);
  EXPECT_FLOAT_EQ(scaled->position().x, 10);
}

// Where a 0 -> 1 move of `leg` seconds, back and forth, sits after `t` seconds.
double PingPong(double t, double leg) {
  // The remainder within a round trip, measured in legs, runs from 0 up to 2, and the part above 1
  // is the way back. For t = 0.8 and leg = 0.5 it is 1.6, so the position is 2 - 1.6 = 0.4.
  double p = std::fmod(t, 2 * leg) / leg;
  return p <= 1 ? p : 2 - p;
}

TEST_F(TweenTest, YoyoLoopStaysInPhaseAfterManyLoopsAtOddFrameLengths) {
  // A leg of 0.5 s takes about 36.5 such frames, so turns fall inside a frame. After 37 frames
  // 0.5069 s have passed, and the extra 0.0069 s must count towards the next leg, or the error
  // would grow with each turn.
  const float frame = 0.0137f;
  // This replaces the engine, so objects have to be made after it.
  UseFrameTime(frame);
  Transform* t = Make("fish");
  Tween::MoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // About 400 legs of 0.5 s, checked at many points on the way.
  for (int block = 1; block <= 50; ++block) {
    Frames(293);
    // Multiplied from the frame count rather than summed, so the expected time gathers no rounding
    // error of its own over 14650 frames.
    double elapsed = block * 293 * static_cast<double>(frame);
    ASSERT_NEAR(t->position().x, PingPong(elapsed, 0.5), 1e-4) << "after " << elapsed << " s";
  }
}

TEST_F(TweenTest, ChainedStepsStartWithTheTimeThePreviousOneLeftOver) {
  // Each leg starts the next from its completion callback, as swimming back and forth does.
  const float frame = 0.0137f;
  UseFrameTime(frame);
  Transform* t = Make("fish");
  // The std::function gives the lambda a name it can call again from the callback. The parameter
  // out is captured by value because it no longer exists when the callback runs, one leg later.
  std::function<void(bool)> leg = [&](bool out) {
    Tween::MoveX(t, out ? 1.0f : 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&, out] { leg(!out); });
  };
  leg(true);
  for (int block = 1; block <= 20; ++block) {
    Frames(331);
    double elapsed = block * 331 * static_cast<double>(frame);
    // A leg that started only at the frame's end would drop the leftover. After the first turn
    // that is 0.0069 s, which shifts x by about 0.014, far outside the tolerance.
    ASSERT_NEAR(t->position().x, PingPong(elapsed, 0.5), 1e-4) << "after " << elapsed << " s";
  }
}

TEST_F(TweenTest, RestartLoopsRunTheirCountThenComplete) {
  Transform* t = Make("pulse");
  int completes = 0, updates = 0;
  Tween::MoveX(t, 2, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completes;
  });
  Advance(0.75);  // halfway through the second iteration, which starts again from 0
  EXPECT_NEAR(t->position().x, 1, 1e-3);
  Advance(0.7);
  // Only 1.45 s of the 1.5 s for three iterations have passed. The ends of the first two, at 0.5 s
  // and 1 s, must not report completion.
  EXPECT_EQ(completes, 0);
  Advance(0.05);
  EXPECT_EQ(completes, 1);
  // The last iteration stays at its end value and does not jump back to 0 as the earlier ones did.
  EXPECT_FLOAT_EQ(t->position().x, 2);
  // 1.5 s at 60 frames a second are 90 frames. A frame in which one iteration ends and the next
  // begins still counts once.
  EXPECT_EQ(updates, 90);  // once per frame while it ran
  Advance(1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, EvenYoyoEndsWhereItStarted) {
  Transform* t = Make("bob", {1, 0, 0});
  // Four legs of 0.25 s go 1, 3, 1, 3, 1, so the tween ends after 1 s at its start, and completion
  // must not put it on the target value 3.
  Tween::MoveX(t, 3, 0.25f).SetLoops(4, LoopType::Yoyo);
  Advance(1.0);
  EXPECT_FLOAT_EQ(t->position().x, 1);
  EXPECT_EQ(Tween::CountOf(t->gameObject()), 0);
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
  struct Case {
    bool complete;
    float delay;
    float expectedX;
    int expectedCompletes;
  };
  const Case cases[] = {
      {false, 0, 5, 0},  // stays where it was stopped
      {true, 0, 10, 1},  // jumps to the end and reports
      {false, 2, 0, 0},  // still waiting: nothing moved
      {true, 2, 10, 1},  // still waiting: completing still lands on the end
  };
  for (const auto& c : cases) {
    Transform* t = Make("k");
    int completes = 0;
    Tween::MoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(c.delay).OnComplete([&] { ++completes; });
    Advance(0.5);
    // Kill returns how many tweens it ended, and a tween still waiting out its delay counts as
    // one.
    EXPECT_EQ(Tween::Kill(t->gameObject(), c.complete), 1);
    EXPECT_NEAR(t->position().x, c.expectedX, 1e-3) << "complete " << c.complete << " delay " << c.delay;
    EXPECT_EQ(completes, c.expectedCompletes) << "complete " << c.complete << " delay " << c.delay;
    // Long enough for the 2 s delay and the 1 s move to have run out, so a tween that had survived
    // the kill would show in x or in the completion count.
    Advance(3);
    EXPECT_NEAR(t->position().x, c.expectedX, 1e-3) << "a killed tween moved on";
    EXPECT_EQ(completes, c.expectedCompletes);
    Destroy(t->gameObject());
  }
}

TEST_F(TweenTest, KillByTargetLeavesOtherObjectsAlone) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Tween::MoveX(a, 1, 1);
  Tween::MoveY(a, 1, 1);
  Tween h = Tween::MoveX(b, 1, 1);
  EXPECT_EQ(Tween::Kill(a->gameObject()), 2);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(Tween::CountOf(a->gameObject()), 0);
  Advance(1);
  EXPECT_FLOAT_EQ(b->position().x, 1);
  // Running to the end makes a handle inactive just as a kill does.
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, AGraphicsColourTweensAreItsOwnNotItsObjects) {
  // A burning body keeps pulsing when its object's movement is killed.
  Transform* body = Make("body");
  auto* sprite = body->gameObject()->AddComponent<FakeGraphic>();
  Tween::ColorTo(sprite, Color::red(), 1).SetLoops(-1, LoopType::Yoyo);
  Tween::MoveX(body, 1, 1);
  // The count is 1 although the sprite sits on the same object: the colour tween is registered
  // under the component, so killing by object does not reach it.
  EXPECT_EQ(Tween::Kill(body->gameObject(), true), 1);
  EXPECT_EQ(Tween::CountOf(sprite), 1);
  EXPECT_EQ(Tween::Kill(sprite), 1);
  EXPECT_EQ(Tween::CountOf(sprite), 0);
}

TEST_F(TweenTest, CompletingAnEndlessLoopStopsOnATurningPoint) {
  Transform* t = Make("burn");
  int completes = 0;
  Tween::MoveX(t, 4, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Advance(1.5);  // on the way back
  // At 1.5 s the second leg is heading back to 0, so completing lands on 0, the end of the leg
  // under way, and not on the target value 4.
  Tween::Kill(t, true);
  EXPECT_FLOAT_EQ(t->position().x, 0);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DestroyedTargetDropsItsTweensSilently) {
  Transform* t = Make("doomed");
  GameObject* holder = GameObject::Create("holder");
  auto* graphic = holder->AddComponent<FakeGraphic>();
  int calls = 0;
  Tween::Move(t, {5, 5, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Tween::Fade(graphic, 0, 1).OnComplete([&] { ++calls; });
  // A second fade on the same graphic, kept as a handle to look at after its target is gone.
  Tween fade = Tween::Fade(graphic, 0, 1);
  Advance(0.2);
  int before = calls;
  Destroy(t->gameObject());
  Destroy(graphic);  // the component alone goes; its object stays
  // All three tweens last 1 s, so had one of them outlived its target, its completion or further
  // updates would have shown within these 2 s.
  Advance(2);
  EXPECT_EQ(calls, before + 1);  // the last update ran in the frame the destruction was asked for
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(eng().tweens().activeCount(), 0u);
  // Handles to dropped tweens stay safe to use.
  fade.SetEase(Ease::Linear).Pause().Kill(true);
}

TEST_F(TweenTest, FromPlacesTheTargetAtOnceAndRunsBackToWhereItWas) {
  Transform* t = Make("coin", {1, 2, 0});
  t->setLocalScale({2, 2, 2});
  // From swaps the ends: the given y of 12 becomes the start and the current 2 the end. The delay
  // holds only the movement back, not the jump to the start.
  Tween::Move(t, {1, 12, 0}, 1).From().SetDelay(0.5f);
  Tween::Scale(t, 0.0f, 0.5f).From();
  EXPECT_FLOAT_EQ(t->position().y, 12);  // before any frame, delay or not
  EXPECT_FLOAT_EQ(t->localScale().x, 0);
  Advance(0.5);
  EXPECT_FLOAT_EQ(t->localScale().x, 2);
  // The delay has only just run out, so the move is still at its start while the undelayed scale
  // has already finished.
  EXPECT_NEAR(t->position().y, 12, 1e-3);
  Advance(1);
  EXPECT_FLOAT_EQ(t->position().y, 2);
  EXPECT_FLOAT_EQ(t->position().x, 1);
}

TEST_F(TweenTest, RelativeMovesAddToTheStart) {
  Transform* t = Make("fish", {2, 1, 0});
  Tween::MoveY(t, 1.5f, 0.5f).SetRelative().SetEase(Ease::Linear);
  Advance(0.5);
  // The start 1 plus the offset 1.5 gives 2.5. Taken as an absolute target it would have been 1.5.
  EXPECT_FLOAT_EQ(t->position().y, 2.5f);
  EXPECT_FLOAT_EQ(t->position().x, 2);
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToItsStart) {
  struct Case {
    float elasticity;
    int vibrato;
    bool from;
    bool yoyo;
  };
  // The rows cover a punch that swings past its start, one without elasticity, one played with
  // From and one looped back and forth.
  const Case cases[] = {{1, 3, false, false}, {0, 3, false, false}, {1, 1, true, false}, {1, 1, false, true}};
  for (const auto& c : cases) {
    Transform* t = Make("star");
    t->setLocalScale({1, 1, 1});
    Tween p = Tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1, c.vibrato, c.elasticity);
    if (c.yoyo) p.SetLoops(4, LoopType::Yoyo);
    if (c.from) {
      p.From();
      // With From the punch begins at its full offset, 1 + 0.5, before any frame has run.
      EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
    }
    float lo = 10, hi = -10;
    // Stops one frame before the end, after 59 frames or 239 with four loops, so the extremes are
    // gathered while it runs and the single frame below has to land exactly on the start.
    for (int i = 0; i < 60 * (c.yoyo ? 4 : 1) - 1; ++i) {
      Frames(1);
      lo = std::min(lo, t->localScale().x);
      hi = std::max(hi, t->localScale().x);
    }
    EXPECT_GT(hi, 1.2f) << "e " << c.elasticity;
    if (c.elasticity == 0)
      EXPECT_GE(lo, 1.0f) << "no swing past the start without elasticity";
    else
      EXPECT_LT(lo, 0.95f) << "swings past the start on the way back";
    Frames(1);
    EXPECT_FLOAT_EQ(t->localScale().x, 1) << "e " << c.elasticity << " from " << c.from;
    EXPECT_FLOAT_EQ(t->localScale().z, 1);
    Destroy(t->gameObject());
  }
}

TEST_F(TweenTest, ColourAndAlphaOnAnyGraphic) {
  auto* g = GameObject::Create("sprite")->AddComponent<FakeGraphic>();
  Tween::Fade(g, 0, 1).SetEase(Ease::Linear);
  Advance(0.5);
  EXPECT_NEAR(g->c.a, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(g->c.r, 0.2f);  // the fade keeps red, green and blue
  Advance(0.5);
  EXPECT_FLOAT_EQ(g->c.a, 0);

  // The start colour is taken with the alpha the fade left at 0. Alpha therefore rises to 1 with
  // the first leg and returns to 0 with the second, not to the 1 the graphic was created with.
  Tween::ColorTo(g, Color::red(), 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
  Advance(1);
  EXPECT_NEAR(g->c.r, 1, 1e-3);
  EXPECT_NEAR(g->c.b, 0, 1e-3);
  EXPECT_NEAR(g->c.a, 1, 1e-3);
  Advance(1);
  EXPECT_NEAR(g->c.g, 0.4f, 1e-3);
  EXPECT_NEAR(g->c.a, 0, 1e-3);
}

TEST_F(TweenTest, GenericValuesAndDelayedCalls) {
  GameObject* owner = GameObject::Create("counter");
  float value = 10;
  Vector3 v;
  std::vector<double> calledAt;
  // The getter supplies the start value, so this runs from 10 to 20 and stands at 15 halfway.
  Tween::To(
      owner, [&] { return value; }, [&](float x) { value = x; }, 20.0f, 1)
      .SetEase(Ease::Linear);
  Tween::To(
      owner, [&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{1, 2, 3}, 0.5f);
  Tween::DelayedCall(owner, 0.25f, [&] { calledAt.push_back(Time::time()); });
  Advance(0.5);
  EXPECT_NEAR(value, 15, 1e-3);
  EXPECT_EQ(v, (Vector3{1, 2, 3}));
  ASSERT_EQ(calledAt.size(), 1u);
  // The call comes in the frame in which the delay runs out, so it can be off by up to one frame.
  EXPECT_NEAR(calledAt[0], 0.25, 1.0 / 60);

  // An owner's destruction cancels its delayed calls too.
  Tween::DelayedCall(owner, 0.25f, [&] { calledAt.push_back(Time::time()); });
  Destroy(owner);
  Advance(1);
  EXPECT_EQ(calledAt.size(), 1u);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Transform* t = Make("enemy");
  Tween h = Tween::MoveX(t, 10, 1).SetEase(Ease::Linear);
  Advance(0.25);
  // A paused tween stays active and only stops playing. The second spent paused does not count, so
  // the 0.25 s after Play bring it to 0.5 s in all, which is x 5.
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(h.IsActive());
  Advance(1);
  EXPECT_NEAR(t->position().x, 2.5, 1e-3);
  Tween::Play(t->gameObject());
  EXPECT_TRUE(h.IsPlaying());
  Advance(0.25);
  EXPECT_NEAR(t->position().x, 5, 1e-3);
}

// Starts a single tween from its first Update. Without the flag every frame would add another one
// to the same transform.
struct StartsTweenInUpdate : Component {
  bool started = false;
  void Update() override {
    if (started) return;
    started = true;
    Tween::MoveX(transform(), 1, 1).SetEase(Ease::Linear);
  }
};

TEST_F(TweenTest, TweenMadeDuringUpdateTicksInThatFramesTweenStage) {
  auto* c = GameObject::Create("c")->AddComponent<StartsTweenInUpdate>();
  Frames(1);
  ASSERT_TRUE(c->started);
  // One frame of a 1 s linear move to 1 is 1/60. Had the tween waited for the next frame to begin,
  // x would still be 0.
  EXPECT_NEAR(c->transform()->position().x, 1.0 / 60, 1e-5);
}

TEST_F(TweenTest, CompletionCallbackMayKillAndDestroyItsOwnTarget) {
  Transform* t = Make("t");
  bool done = false;
  Tween::MoveX(t, 1, 0.1f).OnComplete([&] {
    Tween::Kill(t->gameObject(), true);  // re-entry on itself is harmless
    // Takes the target away at once, while the tween system is still inside this tween's
    // completion callback.
    world().DestroyImmediate(t->gameObject());
    done = true;
  });
  Tween::MoveY(t, 1, 1);
  // The MoveY would need a full second to end by itself, so an active count of 0 after half a
  // second shows that the callback removed it too.
  Advance(0.5);
  EXPECT_TRUE(done);
  EXPECT_EQ(eng().tweens().activeCount(), 0u);
}

}  // namespace
