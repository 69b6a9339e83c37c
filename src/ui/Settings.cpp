/*
 * Keeps the toggles, the sound player and the saved choices in step. OnEnable copies the current
 * switches onto the animators and pictures; from then on the handlers read the animator's isOn.
 * OnOrOFF flips that flag and the OnOff handlers act on the value they find, so the flip must run
 * before the handler when a toggle is clicked.
 */
#include "ui/Settings.h"

#include "base/AdManagerLink.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsX.h"
#include "engine/ui/Image.h"
#include "sound/SoundManager.h"

using namespace engine;

namespace {
// A null animator reads as off, so a handler called without one switches its feature off and saves
// that.
bool IsOn(Animator* a) { return a && a->GetBool("isOn"); }
void Show(Image* img, const Sprite& s) {
  if (img) img->setSprite(s);
}
}  // namespace

// The toggles' pictures follow the switches too: the page opens showing what is saved, not
// the pictures it was laid out with.
void Settings::OnEnable() {
  bool sound = !SoundManager::ismutesound;
  bool music = !SoundManager::ismutemusic;
  // Vibration has no live switch to ask, so the saved value is read; it counts as on until a
  // choice is stored.
  bool vibration = PrefsX::GetBool("_vibration", true);
  if (Animator* a = soundBtn.get()) a->SetBool("isOn", sound);
  if (Animator* a = musicBtn.get()) a->SetBool("isOn", music);
  if (Animator* a = vibrationBtn.get()) a->SetBool("isOn", vibration);
  Show(SoundImg.get(), sound ? OnSprite : OffSprite);
  Show(MusicImg.get(), music ? OnSprite : OffSprite);
  Show(VibrationImg.get(), vibration ? OnSprite : OffSprite);
}

void Settings::OnOrOFF(Animator* animator) {
  if (animator) animator->SetBool("isOn", !animator->GetBool("isOn"));
}

// With music on, a click first flips isOn to false; this then reads false, calls DisableMusic,
// shows OffSprite and saves 0.
void Settings::OnOffMuisc(Animator* animator) {
  bool on = IsOn(animator);
  SoundManager* s = SoundManager::obj.get();
  if (on) {
    if (s) s->EnableMusic();
    Show(MusicImg.get(), OnSprite);
  } else {
    if (s) s->DisableMusic();
    Show(MusicImg.get(), OffSprite);
  }
  PlayerPrefs::SetInt("musicIsOn", on ? 1 : 0);
}

void Settings::OnOffSounds(Animator* animator) {
  bool on = IsOn(animator);
  // The player is optional: without it the picture and the saved choice still change.
  SoundManager* s = SoundManager::obj.get();
  if (on) {
    if (s) s->EnableSounds();
    Show(SoundImg.get(), OnSprite);
  } else {
    if (s) s->DisableSounds();
    Show(SoundImg.get(), OffSprite);
  }
  PlayerPrefs::SetInt("soundsIsOn", on ? 1 : 0);
}

// The buzz comes only when a click turns vibration on; OnEnable shows the saved state without one.
void Settings::OnOffVibration(Animator* animator) {
  if (IsOn(animator)) {
    PrefsX::SetBool("_vibration", true);
    Engine::Current().platform().vibrator().Vibrate(200);  // feedback that it is on
    Show(VibrationImg.get(), OnSprite);
  } else {
    PrefsX::SetBool("_vibration", false);
    Show(VibrationImg.get(), OffSprite);
  }
}

void Settings::Privacypolicyclicked() {
  if (AdManagerLink* am = AdManagerLink::Get()) am->PrivayPolicyClick();
}

// Actions are registered by these exact strings, so anything that names one must use the same
// spelling, OnOffMuisc included.
void Settings::Actions(engine::Actions<Settings>& a) {
  a("OnOrOFF", &Settings::OnOrOFF)("OnOffMuisc", &Settings::OnOffMuisc)("OnOffSounds", &Settings::OnOffSounds)(
      "OnOffVibration", &Settings::OnOffVibration)("Privacypolicyclicked", &Settings::Privacypolicyclicked);
}

void Settings::Reflect(Fields<Settings>& f) {
  f("soundBtn", &Settings::soundBtn)("musicBtn", &Settings::musicBtn)("vibrationBtn", &Settings::vibrationBtn)(
      "MusicImg", &Settings::MusicImg)("SoundImg", &Settings::SoundImg)("VibrationImg", &Settings::VibrationImg)(
      "OnSprite", &Settings::OnSprite)("OffSprite", &Settings::OffSprite);
}
