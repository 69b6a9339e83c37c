// The settings page: music, sound and vibration toggles, saved as "musicIsOn",
// "soundsIsOn" and "_vibration" (1 on, 0 off). Each toggle's animator holds "isOn".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine
class SoundManager;

class Settings : public engine::Component {
 public:
  engine::Ref<engine::Animator> soundBtn, musicBtn, vibrationBtn;
  engine::Ref<engine::Image> MusicImg, SoundImg, VibrationImg;
  engine::Sprite OnSprite, OffSprite;

  // Shows the current switches on the toggles' animators and pictures.
  void OnEnable() override;

  void OnOrOFF(engine::Animator* animator);
  void OnOffMuisc(engine::Animator* animator);
  void OnOffSounds(engine::Animator* animator);
  void OnOffVibration(engine::Animator* animator);
  void Privacypolicyclicked();

  static void Reflect(engine::Fields<Settings>& f);
  static void Actions(engine::Actions<Settings>& a);

 private:
  // A sound switch: the player goes on or off, the picture follows and the choice is saved.
  void SwitchPlayer(engine::Animator* animator, void (SoundManager::*enable)(), void (SoundManager::*disable)(),
                    engine::Image* picture, const std::string& key);
};
