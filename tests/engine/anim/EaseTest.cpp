// Ease curves at their key points, and the names scene files and hash tweens use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/Ease.h"

using namespace engine;

namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

// Each value follows from the curve's formula: InCubic at 0.5 is 0.5 * 0.5 * 0.5 = 0.125, and
// OutCubic mirrors it as 1 - 0.125 = 0.875. Several InOut curves are sampled at 0.25 because they
// all pass through 0.5 halfway, which would not tell them apart.
TEST(EaseTest, CurvesAtKeyPoints) {
  const EasePoint table[] = {
      {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.5f, 0.5f},      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},   {Ease::Spring, 0.5f, 1.0510158f},
  };
  for (const auto& p : table)
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 2e-5f) << EaseName(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndLandsExactlyOnOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    // The comparison is exact on purpose. A bare exponential such as 2^(10(t - 1)) gives about
    // 0.001 at 0, so curves of that kind need their ends handled separately.
    EXPECT_EQ(EaseValue(e, 0), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 1), 1.0f) << EaseName(e);
    // Out of range progress is clamped, so a late frame never overshoots the end.
    EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
  }
}

TEST(EaseTest, OutBackAndSpringOvershootThenSettle) {
  // Samples the curve at 1001 evenly spaced points and keeps the highest value, so the peak is
  // found to within a step of 0.001 in t.
  auto peak = [](Ease e) {
    float best = 0;
    for (int i = 0; i <= 1000; ++i) best = std::max(best, EaseValue(e, i / 1000.0f));
    return best;
  };
  EXPECT_NEAR(peak(Ease::OutBack), 1.1f, 1e-3f);
  EXPECT_NEAR(peak(Ease::Spring), 1.0842f, 1e-3f);
  // Spring is already past the end by 60 % and comes back to it.
  EXPECT_GT(EaseValue(Ease::Spring, 0.6f), 1.0f);
  EXPECT_NEAR(EaseValue(Ease::Spring, 0.99f), 1.0f, 0.02f);
}

TEST(EaseTest, NamesRoundTripInBothSpellings) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i), back = Ease::Linear;
    ASSERT_TRUE(ParseEase(EaseName(e), &back)) << EaseName(e);
    EXPECT_EQ(back, e);
    // Reset before the second parse, so that a result left over from the first spelling cannot
    // pass for a new one.
    back = Ease::Linear;
    ASSERT_TRUE(ParseEase(EaseHashName(e), &back)) << EaseHashName(e);
    EXPECT_EQ(back, e);
  }
  Ease e = Ease::Linear;
  EXPECT_TRUE(ParseEase("EASEOUTBOUNCE", &e));
  EXPECT_EQ(e, Ease::OutBounce);
  EXPECT_TRUE(ParseEase("spring", &e));
  EXPECT_EQ(e, Ease::Spring);
  // A failed parse returns false and leaves the output alone, so e still holds Spring from the
  // call before.
  EXPECT_FALSE(ParseEase("easeOutWobble", &e));
  EXPECT_EQ(e, Ease::Spring);

  // Scene files: the scene names come first, so they are the ones written back.
  auto names = EnumNames<Ease>::Get();
  // The list may be longer than the enum, since further spellings can follow. The first kEaseCount
  // entries must be in enum order, because the loop uses the index as the value.
  ASSERT_GE(names.size(), static_cast<size_t>(kEaseCount));
  for (int i = 0; i < kEaseCount; ++i) {
    EXPECT_EQ(names[i].first, EaseName(static_cast<Ease>(i)));
    EXPECT_EQ(names[i].second, i);
  }
}

}  // namespace
