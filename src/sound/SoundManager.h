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
  // Shared state; lives as long as the process. Each default is written once, here; ResetStatics
  // assigns a fresh Statics, and the names below are its fields.
  struct Statics {
    bool ismutemusic = false;       // the player switched the music off
    bool ismutesound = false;       // the player switched the sounds off
    engine::Ref<SoundManager> obj;  // the sound player, set when it is created
  };
  static Statics statics_;
  static inline bool& ismutemusic = statics_.ismutemusic;
  static inline bool& ismutesound = statics_.ismutesound;
  static inline engine::Ref<SoundManager>& obj = statics_.obj;
  static void ResetStatics() { statics_ = Statics{}; }

  // The saved switches (1 on, 0 off; 1 when absent).
  static inline const std::string kMusicKey = "musicIsOn";
  static inline const std::string kSoundsKey = "soundsIsOn";
  // Music clips, in bg_music_clip.
  static constexpr int kLevelMusic = 0, kFailedMusic = 1, kCompleteMusic = 2;
  // Effect clips of the second channel, in source2clips.
  static constexpr int kGoalSound = 0, kLavaOnWaterSound = 1;
  // Effect clips of the third channel, in source3clips.
  static constexpr int kButtonSound = 0, kPinSound = 1, kHappyFishSound = 2, kVerySadFishSound = 3;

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

inline SoundManager::Statics SoundManager::statics_;
