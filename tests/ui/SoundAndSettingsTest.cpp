// The sound player's channels and switches, the settings page, the button click sound and
// the once-per-visit back button.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsX.h"
#include "ui/ButtonSound.h"
#include "ui/PageBackButton.h"
#include "ui/Settings.h"
#include "ui/UiFixture.h"

using namespace engine;

namespace {

// Checks the sound player through what its music source and four effect sources do, then the
// settings page and the button add-ons that rely on it. Saved switches have to be written before
// the player is made, because it takes them over while starting. The mute flags are static, so
// they outlive a destroyed player and reach the next one. Tests let a frame pass where music has
// to start or a button component has to hook itself up.
class SoundTest : public ui_testing::UiFixture {};

TEST_F(SoundTest, AFreshInstallPlaysEverythingAndSavesItsSwitches) {
  EXPECT_STREQ(eng().audio().backendName(), "silent");
  SoundManager* sm = MakeSoundManager();
  EXPECT_EQ(SoundManager::obj.get(), sm);
  // The default of -1 tells a stored 1 from a key that was never written.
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
  // Written before the player exists, since it is read while the player starts.
  PlayerPrefs::SetInt("musicIsOn", 0);
  SoundManager* sm = MakeSoundManager();
  Frames(1);
  EXPECT_TRUE(SoundManager::ismutemusic);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->mute);
  EXPECT_FALSE(music->enabled());
  EXPECT_EQ(PlayerPrefs::GetInt("musicIsOn"), 0) << "an off switch is not written back";
  // Clip 2 is requested while muted; turning music on below still brings clip 0, so a muted
  // request is not kept for later.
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
  EXPECT_TRUE(SoundManager::ismutesound);
  sm->PlaySource1Clip(0, 0);
  sm->PlaySource2Clip(0, 0);
  sm->PlaySource3Clip(0, 0, " no char sound");
  sm->PlaySource4Clip(0, 0);
  sm->playButtonSound(0);
  // Both signs of muting are checked: the requests started nothing, and the sources themselves are
  // muted.
  for (AudioSource* s : fx) {
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->mute);
  }
  sm->EnableSounds();
  // A new request with another clip index shows that the channel works again after the mute is
  // lifted.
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
  // The cases sit on both sides of each limit: -1 is below the lists, 0 and the last index (1 of
  // two effect clips, 2 of three music clips) play, and one past the end (2 and 3) does not.
  for (Case c : {Case{-1, -1, false}, Case{0, 0, true}, Case{1, 2, true}, Case{2, 3, false}}) {
    // Silences what the previous case started. Otherwise the clips of case 1 would still be
    // playing when case 2 expects silence, and channel four would ignore its new request.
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
  // The pitch reaches channel four while its clip is playing, and stopBikeSound below stops that
  // same channel.
  EXPECT_EQ(fx[3]->pitch, 1.5f);
  sm->stopBikeSound();
  EXPECT_FALSE(fx[3]->isPlaying());
  sm->PlaySource2Clip(0, 0.5f);
  // A clip waiting out its delay already counts as playing. At 0.3 s of the 0.5 s delay its play
  // position is still 0, and StopSource2 cancels the wait.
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
  // Sets the static flag but leaves the saved switch at 1, so flag and preference disagree when
  // the next player starts.
  first->DisableMusic();  // the HUD toggle does not save
  Destroy(first->gameObject());
  // Lets the destruction finish before a second player is made; the flag, being static, survives
  // it.
  Frames(1);
  EXPECT_TRUE(SoundManager::ismutemusic);
  MakeSoundManager();
  // The music would start in this frame, so only now does its silence prove anything.
  Frames(1);
  EXPECT_FALSE(music->isPlaying()) << "muted by the flag before the saved 1 is read";
  EXPECT_TRUE(SoundManager::ismutemusic);
}

class SettingsTest : public ui_testing::UiFixture {
 protected:
  // The page is off while its fields are filled and stays off until a test opens it, so it first
  // shows itself with every reference in place and with the state that test has prepared.
  void SetUp() override {
    UiFixture::SetUp();
    sm = MakeSoundManager();
    GameObject* page = GameObject::CreateUI("Settings");
    page->SetActive(false);
    settings = page->AddComponent<Settings>();
    // Fills the two page fields passed by reference with an animator and a picture on one new
    // child object.
    auto toggle = [&](const char* n, Ref<Animator>& a, Ref<Image>& img) {
      GameObject* t = GameObject::CreateUI(n, page);
      a = t->AddComponent<Animator>();
      img = t->AddComponent<Image>();
    };
    toggle("music", settings->musicBtn, settings->MusicImg);
    toggle("sound", settings->soundBtn, settings->SoundImg);
    toggle("vibration", settings->vibrationBtn, settings->VibrationImg);
    settings->OnSprite = Sprite::Find("circle");
    settings->OffSprite = Sprite::Find("square");
  }
  SoundManager* sm = nullptr;
  Settings* settings = nullptr;
};

TEST_F(SettingsTest, TogglesShowTheStateAndSaveWhatTheyTurn) {
  // The player has already started in SetUp, so this alters the live flag alone, and the page must
  // show sound as off because of it.
  SoundManager::ismutesound = true;
  PrefsX::SetBool("_vibration", false);
  settings->gameObject()->SetActive(true);
  EXPECT_TRUE(settings->musicBtn->GetBool("isOn"));
  EXPECT_FALSE(settings->soundBtn->GetBool("isOn"));
  EXPECT_FALSE(settings->vibrationBtn->GetBool("isOn"));
  // The pictures say the same when the page opens, before any toggle is touched.
  EXPECT_EQ(settings->MusicImg->sprite(), settings->OnSprite);
  EXPECT_EQ(settings->SoundImg->sprite(), settings->OffSprite);
  EXPECT_EQ(settings->VibrationImg->sprite(), settings->OffSprite);

  // The order matters for a press: OnOrOFF goes first, then the handler for that switch, both with
  // the same animator.
  settings->OnOrOFF(settings->musicBtn.get());
  settings->OnOffMuisc(settings->musicBtn.get());
  EXPECT_TRUE(SoundManager::ismutemusic);
  EXPECT_EQ(PlayerPrefs::GetInt("musicIsOn"), 0);
  EXPECT_EQ(settings->MusicImg->sprite(), settings->OffSprite);
  EXPECT_FALSE(music->isPlaying());

  // Requests another clip while music is off, so finding clip 0 afterwards shows that the level
  // music was chosen anew.
  sm->PlayBgOf(1, false, 0);
  settings->OnOrOFF(settings->musicBtn.get());
  settings->OnOffMuisc(settings->musicBtn.get());
  EXPECT_EQ(PlayerPrefs::GetInt("musicIsOn"), 1);
  EXPECT_EQ(music->clip, MusicClip(0)) << "turning music on restarts the level music";
  EXPECT_TRUE(music->loop);

  settings->OnOrOFF(settings->soundBtn.get());
  settings->OnOffSounds(settings->soundBtn.get());
  EXPECT_FALSE(SoundManager::ismutesound);
  EXPECT_EQ(PlayerPrefs::GetInt("soundsIsOn"), 1);
  EXPECT_EQ(settings->SoundImg->sprite(), settings->OnSprite);
}

TEST_F(SettingsTest, TurningVibrationOnVibratesOnceAsFeedback) {
  settings->gameObject()->SetActive(true);
  EXPECT_TRUE(settings->vibrationBtn->GetBool("isOn")) << "on in a fresh install";
  settings->OnOrOFF(settings->vibrationBtn.get());
  settings->OnOffVibration(settings->vibrationBtn.get());
  // Asking with the opposite default makes sure that the value was really saved: a missing key
  // would return true here.
  EXPECT_FALSE(PrefsX::GetBool("_vibration", true));
  // Turning vibration off gives no feedback, so the count stays at 0 here and reaches 1 after
  // turning it on.
  EXPECT_EQ(eng().platform().sandbox().vibrations(), 0);
  settings->OnOrOFF(settings->vibrationBtn.get());
  settings->OnOffVibration(settings->vibrationBtn.get());
  EXPECT_TRUE(PrefsX::GetBool("_vibration", false));
  EXPECT_EQ(eng().platform().sandbox().vibrations(), 1);
  EXPECT_EQ(settings->VibrationImg->sprite(), settings->OnSprite);
}

class ButtonsTest : public ui_testing::UiFixture {
 protected:
  Button* MakeButton() {
    GameObject* go = GameObject::CreateUI("button");
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }
};

// The component looks for the player when it starts, so the order of creation decides: no listener
// for the first button, a working click for the second.
TEST_F(ButtonsTest, ButtonSoundClicksOnChannelThreeOnlyWhenThePlayerExists) {
  Button* quiet = MakeButton();
  quiet->gameObject()->AddComponent<ButtonSound>();
  // Gives the component its chance to start, so that a listener count of 0 means it declined to
  // hook up.
  Frames(1);
  EXPECT_EQ(quiet->onClick.listenerCount(), 0);
  SoundManager* sm = MakeSoundManager();
  Button* b = MakeButton();
  b->gameObject()->AddComponent<ButtonSound>();
  Frames(1);
  b->onClick.Invoke();
  // fx is indexed from zero, which makes fx[2] the third channel.
  EXPECT_TRUE(fx[2]->isPlaying());
  EXPECT_EQ(fx[2]->clip, sm->source3clips[0]);
}

TEST_F(ButtonsTest, ABackButtonWorksOncePerVisit) {
  MakeSoundManager();
  Button* b = MakeButton();
  auto* back = b->gameObject()->AddComponent<PageBackButton>();
  back->ActiveOnEnable = true;
  Frames(1);
  // The test never assigns btn; the component finds the button on its own object.
  EXPECT_EQ(back->btn.get(), b);
  b->onClick.Invoke();
  EXPECT_FALSE(b->interactable());
  // Off and on again plays a second visit to the page, which makes the button usable once more.
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  EXPECT_TRUE(b->interactable());

  // The button is usable at this point; the click disables it, and without the flag a new visit
  // does not bring it back.
  back->ActiveOnEnable = false;
  b->onClick.Invoke();
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  EXPECT_FALSE(b->interactable());
}

}  // namespace
