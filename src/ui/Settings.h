// The settings page: music, sound and vibration toggles, saved as "musicIsOn",
// "soundsIsOn" and "_vibration" (1 on, 0 off). Each toggle's animator holds "isOn".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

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
};
