// Sound timing in the silent backend: what the game sees through isPlaying() must follow
// the frame clock alone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/EngineRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs sources on the silent backend and steps the engine's frames, then compares isPlaying() and
// time() with the seconds that have gone by. MakeSource gives a live source with a synthesised
// clip of known length. Advance then moves the clock by seconds and Frames by whole frames. A
// source answers isPlaying() directly after a call, while the audio system's playingCount() is
// read after frames have run. Two plain tests at the end build an AudioSystem and query the
// component registry without the fixture.
class AudioSourceTest : public testing_support::EngineFixture {
 protected:
  AudioSource* MakeSource(float clipSeconds, bool loop = false) {
    auto* go = GameObject::Create("speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->clip = synth::ToClip("beep", synth::Tone(synth::Wave::Sine, 440, clipSeconds));
    s->loop = loop;
    return s;
  }
};

TEST_F(AudioSourceTest, HeadlessEnginesUseTheSilentBackend) {
  EXPECT_STREQ(eng().audio().backendName(), "silent");
  EXPECT_FALSE(eng().audio().audible());
}

TEST_F(AudioSourceTest, PlayLastsAsLongAsTheClip) {
  auto* s = MakeSource(0.5f);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // 0.4 s is 24 frames of 1/60 s. The first only sets the starting point, so 23 count and time()
  // reads about 0.383.
  Advance(0.4);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.4 - 1.0 / 60, 1e-4);  // its time starts at the first audio stage
  Advance(0.2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(eng().audio().playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenPlaysTheWholeClip) {
  auto* s = MakeSource(0.5f);
  s->PlayDelayed(1.0f);
  Advance(0.9);
  EXPECT_TRUE(s->isPlaying()) << "a sound waiting to start counts as playing";
  EXPECT_EQ(s->time(), 0.0);
  Advance(0.5);  // 0.4 s into the clip
  EXPECT_TRUE(s->isPlaying());
  // The bound sits below the nominal 0.4 s to leave room for frame lag at the start.
  EXPECT_GT(s->time(), 0.3);
  Advance(0.2);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndPitchChangesTheLength) {
  auto* s = MakeSource(1.0f);
  s->Play();
  Advance(0.8);
  // Without the restart, 1.6 s would have passed on a 1 s clip and the next check would fail.
  s->Play();  // restarts from the beginning: a whole second again
  Advance(0.8);
  EXPECT_TRUE(s->isPlaying());
  s->pitch = 2.0f;  // the remaining 0.2 s of clip take 0.1 s
  Advance(0.15);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
  auto* s = MakeSource(0.5f, true);
  s->Play();
  // 3.1 s is six passes of 0.5 s plus 0.1 s, so time() has to wrap at the clip's end instead of
  // growing to 3.1.
  Advance(3.1);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GE(s->time(), 0.0);
  EXPECT_LT(s->time(), 0.5);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  Frames(1);
  EXPECT_EQ(eng().audio().playingCount(), 0);
}

TEST_F(AudioSourceTest, SoundsIgnoreTheTimeScale) {
  auto* s = MakeSource(0.5f);
  Time::setTimeScale(0);
  s->Play();
  Advance(0.6);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SwitchedOffSourcesDoNotPlayAndMutedOnesKeepTime) {
  auto* off = MakeSource(0.5f);
  off->setEnabled(false);
  off->Play();
  EXPECT_FALSE(off->isPlaying());

  auto* stopped = MakeSource(0.5f);
  stopped->Play();
  Frames(2);
  // Switching the object off stops the sound at once, with no frame in between.
  stopped->gameObject()->SetActive(false);
  EXPECT_FALSE(stopped->isPlaying());

  auto* muted = MakeSource(0.5f);
  // Mute takes away the loudness only: the clip still runs out between 0.3 s and 0.6 s.
  muted->mute = true;
  muted->Play();
  Advance(0.3);
  EXPECT_TRUE(muted->isPlaying());
  Advance(0.3);
  EXPECT_FALSE(muted->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenSwitchedOnAndDestroyedSourcesAreDropped) {
  auto* go = GameObject::Create("music");
  // The object sleeps before the component is added, so the clip can be set before the source
  // wakes. playOnAwake keeps its default, which is on.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = synth::ToClip("tune", synth::Tone(synth::Wave::Triangle, 220, 2.0f));
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_EQ(eng().audio().playingCount(), 1);
  Destroy(go);
  Frames(2);
  EXPECT_EQ(eng().audio().playingCount(), 0);
}

TEST_F(AudioSourceTest, CopiesStartSilent) {
  auto* s = MakeSource(2.0f);
  // With playOnAwake left on, the copy could start by itself, and the check could not tell that
  // from copied playback state.
  s->playOnAwake = false;
  s->Play();
  auto* copy = Instantiate(s);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->clip, s->clip);
}

TEST(AudioBackend, NoDeviceFallsBackToSilence) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Not headless, so the silent backend here comes from the dummy driver set above, which must be
  // in place before construction.
  AudioSystem a(/*headless=*/false);
  EXPECT_STREQ(a.backendName(), "silent");
  EXPECT_FALSE(a.silentReason().empty());
  a.Update(1.0f / 60);  // feeding a silent device is harmless
}

TEST(AudioSourceRegistry, RegisteredWithItsDesignerFields) {
  RegisterEngineComponents();
  const ComponentInfo* info = ComponentRegistry::Find("AudioSource");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (auto& f : info->fields) names.push_back(f.name);
  // The vectors compare in order, so a field added, removed or moved in the registration needs the
  // same change here.
  EXPECT_EQ(names, (std::vector<std::string>{"clip", "loop", "volume", "pitch", "mute", "playOnAwake"}));
}

}  // namespace
