// The music and sound player: one music channel, four effect channels, two mute switches.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioSource>> MUSICSOURCE;
  engine::Ref<engine::AudioSource> SORUCE1, SOURCE2, SOURCE3, SOURCE4;
  std::vector<engine::AudioClip> bg_music_clip;
  std::vector<engine::AudioClip> source1clips, source2clips, source3clips, source4clips;
  bool PlayMusicDefault = true;
  bool PlayMusicLoop = true;
  float bgMusicDelay = 0;
  static inline bool ismutemusic = false;
  static inline bool ismutesound = false;
  static inline engine::Ref<SoundManager> obj;
  static void ResetStatics() {
    ismutemusic = ismutesound = false;
    obj.reset();
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void EnableMusic();
  void DisableMusic();
  void EnableSounds();
  void DisableSounds();
  void PlayBgM(bool loop, float delay);
  void PlayBgOf(int clipIndex, bool needLoop, float delay);
  void StopBgM();
  void PlaySource1Clip(int clipindex, float delay);
  void PlaySource2Clip(int clipindex, float delay);
  void PlaySource3Clip(int clipindex, float delay, const std::string& text);
  void PlaySource4Clip(int clipindex, float delay);
  void playButtonSound(int clipindex);
  void setPitch(float pitch);
  void stopBikeSound();
  void StopSource2();
  bool IsSource2Playing() const;

  static void Reflect(engine::Fields<SoundManager>& f);

 private:
  // The music channel sat below this object and was not awake yet when the default music
  // was due: it starts when the player first runs instead.
  engine::Transient<bool> musicAtStart_;
};
