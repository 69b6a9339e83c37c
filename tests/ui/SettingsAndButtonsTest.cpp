// The settings page, the button click sound and the once-per-visit back button.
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

// Drives the settings page and two button add-ons by direct calls, then checks the sound player,
// saved preferences, pictures and vibration count. The settings fixture builds its page switched
// off and fills its fields by hand, so a test can set flags and preferences before the page opens.
// The mute flags are static, shared by the page, the player and the test. The button tests invoke
// the click event themselves, after a frame in which the added component can hook itself up.
class SettingsTest : public ui_testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    sm = MakeSoundManager();
    GameObject* page = GameObject::CreateUI("Settings");
    page->SetActive(false);
    settings = page->AddComponent<Settings>();
    // The references are taken by reference, so the new components land straight in the page's
    // fields; animator and picture share one object.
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
  // Changes only the live flag, after SetUp has already made the player, so the sound toggle has
  // to follow the flag to show off.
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

  // A press is played as two calls with the same animator: OnOrOFF first, then the handler of that
  // switch.
  settings->OnOrOFF(settings->musicBtn.get());
  settings->OnOffMuisc(settings->musicBtn.get());
  EXPECT_TRUE(SoundManager::ismutemusic);
  EXPECT_EQ(PlayerPrefs::GetInt("musicIsOn"), 0);
  EXPECT_EQ(settings->MusicImg->sprite(), settings->OffSprite);
  EXPECT_FALSE(music->isPlaying());

  // Asks for clip 1 while music is off, so the clip 0 expected below has to come from turning
  // music on.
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
  // The default passed in is the opposite of the expected value, so a missing key fails the check.
  EXPECT_FALSE(PrefsX::GetBool("_vibration", true));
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

// The quiet button starts before there is a sound player and gets no listener; the second starts
// after it and does.
TEST_F(ButtonsTest, ButtonSoundClicksOnChannelThreeOnlyWhenThePlayerExists) {
  Button* quiet = MakeButton();
  quiet->gameObject()->AddComponent<ButtonSound>();
  Frames(1);
  EXPECT_EQ(quiet->onClick.listenerCount(), 0);
  SoundManager* sm = MakeSoundManager();
  Button* b = MakeButton();
  b->gameObject()->AddComponent<ButtonSound>();
  Frames(1);
  b->onClick.Invoke();
  // The channel array counts from zero, so fx[2] is channel three.
  EXPECT_TRUE(fx[2]->isPlaying());
  EXPECT_EQ(fx[2]->clip, sm->source3clips[0]);
}

TEST_F(ButtonsTest, ABackButtonWorksOncePerVisit) {
  MakeSoundManager();
  Button* b = MakeButton();
  auto* back = b->gameObject()->AddComponent<PageBackButton>();
  back->ActiveOnEnable = true;
  Frames(1);
  EXPECT_EQ(back->btn.get(), b);
  b->onClick.Invoke();
  EXPECT_FALSE(b->interactable());
  // Switching the object off and on stands for leaving the page and coming back.
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  EXPECT_TRUE(b->interactable());

  // With the flag off, the same round trip must leave the used button disabled.
  back->ActiveOnEnable = false;
  b->onClick.Invoke();
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  EXPECT_FALSE(b->interactable());
}

}  // namespace
