// The synthesiser's lengths and repeatability, the clip library as scene files see it,
// and the mixer's handling of gain, pitch and clip ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

using namespace engine;
using namespace engine::synth;

namespace {

TEST(Synth, LengthsFollowSecondsAndBeats) {
  EXPECT_FLOAT_EQ(NoteHz("A4"), 440.0f);
  EXPECT_NEAR(NoteHz("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(NoteHz("F#3"), NoteHz("Gb3"), 1e-3f);
  EXPECT_EQ(NoteHz("-"), 0.0f);
  EXPECT_EQ(NoteHz("H2"), 0.0f);

  EXPECT_NEAR(Tone(Wave::Square, 440, 0.25f).seconds(), 0.25, 1e-4);
  // Eight beats at 120 bpm, a trailing rest included, make a 4-second loop.
  Pcm loop = Pattern(Wave::Triangle, "C4 E4 G4+C5:2 E4:0.5 D4:0.5 C4 - -", 120);
  EXPECT_NEAR(loop.seconds(), 4.0, 1e-3);
  EXPECT_NEAR(Repeat(loop, 3).seconds(), 12.0, 1e-3);
  EXPECT_NEAR(Concat({Tone(Wave::Sine, 300, 0.1f), Silence(0.2f)}).seconds(), 0.3, 1e-3);
}

TEST(Synth, SoundsEndSilentAndNoiseRepeats) {
  Pcm t = Tone(Wave::Saw, 330, 0.3f, {.attack = 0.01f, .release = 0.1f});
  EXPECT_NEAR(t.samples.back(), 0.0f, 1e-3f) << "a loop must not click at its seam";
  Pcm a = Noise(0.2f, {}, 0.5f, 0.3f, 7), b = Noise(0.2f, {}, 0.5f, 0.3f, 7), c = Noise(0.2f, {}, 0.5f, 0.3f, 8);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NE(a.samples, c.samples);
  Pcm loud = Chord(Wave::Sine, {NoteHz("C4"), NoteHz("E4"), NoteHz("G4")}, 0.5f, {}, 3.0f);
  AudioClip clip = ToClip("loud", loud);
  for (float s : clip.samples()) ASSERT_LE(std::abs(s), 1.0f);
}

TEST(ClipLibrary, SceneFilesNameClips) {
  AudioClip pop = Register("test_pop", Sweep(Wave::Square, 880, 220, 0.1f));
  const TypeDesc* t = TypeOf<AudioClip>();
  ASSERT_EQ(t->kind, FieldKind::Asset);
  AudioClip field;
  EXPECT_TRUE(t->assetLoad(&field, "test_pop"));
  EXPECT_EQ(field, pop);
  EXPECT_EQ(t->assetName(&field), "test_pop");
  EXPECT_FALSE(t->assetLoad(&field, "no_such_clip"));
  EXPECT_TRUE(t->assetLoad(&field, ""));
  EXPECT_FALSE(field);
}

AudioClip Ramp(int n, int rate) {
  std::vector<float> s(n);
  for (int i = 0; i < n; ++i) s[i] = 0.5f;
  return AudioClip::FromSamples("flat", s, rate);
}

TEST(Mixer, GainPitchAndClipEnds) {
  AudioClip flat = Ramp(100, 1000);
  double p1 = 0, p2 = 0, p3 = 0;
  std::vector<audio::Voice> voices = {
      {.clip = &flat, .pos = &p1, .speed = 1, .gain = 0.0f, .loop = false},  // muted
  };
  std::vector<float> out(50, 1.0f);
  audio::Mix(voices, out.data(), out.size(), 1000);
  for (float s : out) ASSERT_EQ(s, 0.0f);
  EXPECT_DOUBLE_EQ(p1, 50.0) << "a muted voice still moves on";

  // Two voices sum; the one at double pitch runs out after 50 frames and adds nothing after.
  voices = {{.clip = &flat, .pos = &p2, .speed = 1, .gain = 1.0f, .loop = false},
            {.clip = &flat, .pos = &p3, .speed = 2, .gain = 0.5f, .loop = false}};
  out.assign(80, 0);
  audio::Mix(voices, out.data(), out.size(), 1000);
  EXPECT_FLOAT_EQ(out[10], 0.75f);
  EXPECT_FLOAT_EQ(out[60], 0.5f);
  EXPECT_GE(p3, 100.0);

  // A clip at half the output rate is stretched, and a loop wraps around.
  AudioClip slow = Ramp(10, 500);
  double p4 = 0;
  voices = {{.clip = &slow, .pos = &p4, .speed = 1, .gain = 1.0f, .loop = true}};
  out.assign(45, 0);
  audio::Mix(voices, out.data(), out.size(), 1000);
  EXPECT_FLOAT_EQ(out[44], 0.5f);
  EXPECT_LT(p4, 10.0);
  EXPECT_GE(p4, 0.0);
}

// Loud sums bend below full scale instead of clipping flat; quiet ones pass untouched; the
// curve keeps the order and sign of what goes in.
TEST(Mixer, TheLimiterRoundsLoudSumsBelowFullScale) {
  for (float x : {0.0f, 0.3f, -0.5f, 0.8f}) EXPECT_FLOAT_EQ(audio::Limit(x), x);
  float last = audio::Limit(0.8f);
  for (float x = 0.81f; x < 4; x += 0.05f) {
    float y = audio::Limit(x);
    EXPECT_GE(y, last) << x;
    EXPECT_LT(y, 1.0f) << x;
    EXPECT_FLOAT_EQ(audio::Limit(-x), -y);
    last = y;
  }
  AudioClip flat = Ramp(100, 1000);
  double p1 = 0, p2 = 0, p3 = 0;
  std::vector<audio::Voice> voices = {
      {.clip = &flat, .pos = &p1}, {.clip = &flat, .pos = &p2}, {.clip = &flat, .pos = &p3}};  // 1.5 together
  std::vector<float> out(20);
  audio::Mix(voices, out.data(), out.size(), 1000);
  EXPECT_GT(out[5], 0.9f);
  EXPECT_LT(out[5], 1.0f);
}

}  // namespace
