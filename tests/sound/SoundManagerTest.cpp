// The sound player's channels and switches: saved switches, muting, clip indices outside a
// channel's list, delays and pitch, and a later player taking over.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsX.h"
#include "sound/SoundFixture.h"
#include "sound/SoundManager.h"

using namespace engine;

namespace {

class SoundTest : public sound_testing::SoundFixture {};

// The switches are read with -1 as the default, so a key that was never written cannot pass for a
// saved 1 here.
TEST_F(SoundTest, AFreshInstallPlaysEverythingAndSavesItsSwitches) {
  EXPECT_STREQ(eng().audio().backendName(), "silent");
  SoundManager* sm = MakeSoundManager();
  EXPECT_EQ(SoundManager::obj.get(), sm);
  EXPECT_EQ(PlayerPrefs::GetInt("musicIsOn", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("soundsIsOn", -1), 1);
  Frames(1);  // its channels sit below it and wake after it: the music starts when it first runs
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip, MusicClip(0));
  EXPECT_TRUE(music->loop);
  sm->PlaySource2Clip(1, 0);
  EXPECT_TRUE(fx[1]->isPlaying());
}

TEST_F(SoundTest, SavedMusicOffMutesTheStartedMusicAndPageMusicStaysQuietUntilTurnedOn) {
  // The switch has to be stored before the player is made, because the player takes it up as it
  // starts.
  PlayerPrefs::SetInt("musicIsOn", 0);
  SoundManager* sm = MakeSoundManager();
  Frames(1);
  EXPECT_TRUE(SoundManager::ismutemusic);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->mute);
  EXPECT_FALSE(music->enabled());
  EXPECT_EQ(PlayerPrefs::GetInt("musicIsOn"), 0) << "an off switch is not written back";
  // The request for clip 2 is dropped while the music is off and is not remembered: turning the
  // music on further down starts clip 0.
  sm->PlayBgOf(2, false, 0);
  EXPECT_FALSE(music->isPlaying());
  sm->PlaySource1Clip(0, 0);
  EXPECT_TRUE(fx[0]->isPlaying()) << "effects are a separate switch";
  sm->EnableMusic();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip, MusicClip(0));
  EXPECT_TRUE(music->loop);
}

TEST_F(SoundTest, MutedEffectsIgnoreEveryRequest) {
  PlayerPrefs::SetInt("soundsIsOn", 0);
  SoundManager* sm = MakeSoundManager();
  // No frame has run yet, so the saved 0 must already have been applied while the player woke.
  EXPECT_TRUE(SoundManager::ismutesound);
  sm->PlaySource1Clip(0, 0);
  sm->PlaySource2Clip(0, 0);
  sm->PlaySource3Clip(0, 0, " no char sound");
  sm->PlaySource4Clip(0, 0);
  sm->playButtonSound(0);
  for (AudioSource* s : fx) {
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->mute);
  }
  sm->EnableSounds();
  sm->PlaySource3Clip(1, 0, " no char sound");
  EXPECT_TRUE(fx[2]->isPlaying());
  EXPECT_FALSE(fx[2]->mute);
}

TEST_F(SoundTest, ClipIndicesOutsideAChannelsListPlayNothing) {
  SoundManager* sm = MakeSoundManager(2);
  struct Case {
    int index, musicIndex;  // two clips per effect channel, three music clips
    bool plays;
  };
  // With two effect clips and three music clips, effect index 2 and music index 3 are each one
  // past the end, and -1 lies below the start. Cases 0 and 1 with music 0 and 2 cover the first
  // and last valid entries.
  for (Case c : {Case{-1, -1, false}, Case{0, 0, true}, Case{1, 2, true}, Case{2, 3, false}}) {
    // Each case starts from silence; otherwise a clip left over from the case before would count
    // as played, and the fourth channel would ignore its new request.
    for (AudioSource* s : fx) s->Stop();
    music->Stop();
    sm->PlaySource1Clip(c.index, 0);
    sm->PlaySource2Clip(c.index, 0);
    sm->PlaySource3Clip(c.index, 0, "");
    sm->PlaySource4Clip(c.index, 0);
    sm->PlayBgOf(c.musicIndex, true, 0);
    for (AudioSource* s : fx) EXPECT_EQ(s->isPlaying(), c.plays) << s->name() << " clip " << c.index;
    EXPECT_EQ(music->isPlaying(), c.plays) << "music clip " << c.musicIndex;
  }
}

TEST_F(SoundTest, DelaysPitchAndTheFourthChannelNotCuttingItselfOff) {
  SoundManager* sm = MakeSoundManager(2);
  sm->PlaySource4Clip(0, 0);
  sm->PlaySource4Clip(1, 0);
  EXPECT_EQ(fx[3]->clip, sm->source4clips[0]) << "still playing: the second request is ignored";
  sm->setPitch(1.5f);
  EXPECT_EQ(fx[3]->pitch, 1.5f);
  // This stops the same fourth channel that the pitch call changed.
  sm->stopBikeSound();
  EXPECT_FALSE(fx[3]->isPlaying());
  sm->PlaySource2Clip(0, 0.5f);
  // A clip that is waiting out its 0.5 s delay already counts as playing. After 0.3 s its position
  // is still 0, and stopping the channel cancels the wait.
  EXPECT_TRUE(sm->IsSource2Playing());
  Advance(0.3);
  EXPECT_EQ(fx[1]->time(), 0.0) << "still waiting out its delay";
  sm->StopSource2();
  EXPECT_FALSE(sm->IsSource2Playing());
  sm->StopBgM();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundTest, ALaterPlayerStartsFromTheFlagsLeftBehindThenAppliesTheSavedSwitches) {
  SoundManager* first = MakeSoundManager();
  first->DisableMusic();  // the HUD toggle does not save
  Destroy(first->gameObject());
  Frames(1);
  EXPECT_TRUE(SoundManager::ismutemusic);
  // The mute flag is static and outlives the destroyed player. The helper also points `music` at
  // the new player's source, so the checks below look at the second player.
  MakeSoundManager();
  Frames(1);
  EXPECT_FALSE(music->isPlaying()) << "muted by the flag before the saved 1 is read";
  EXPECT_TRUE(SoundManager::ismutemusic);
}

}  // namespace
