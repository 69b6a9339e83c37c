// Sound output: advances every playing AudioSource once per frame and feeds the mix to
// the sound device. Headless engines, and machines without a sound device, use a silent
// backend in which sounds still take their time, so isPlaying() behaves the same.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

namespace audio {
class Backend;
}

class AudioSystem : public CurrentInstance<AudioSystem> {
 public:
  // Headless systems stay silent.
  explicit AudioSystem(bool headless);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The frame's audio stage: delayed sounds start, finished ones end, the device is fed.
  void Update(float unscaledDt);

  // "silent" or "sdl".
  const char* backendName() const;
  bool audible() const;
  // Why the silent backend was chosen (empty when a device is open).
  const std::string& silentReason() const { return silentReason_; }

  // Scales every source; 0 silences the game without stopping anything.
  float masterVolume() const { return master_; }
  void setMasterVolume(float v);

  // Sources playing or waiting to start.
  int playingCount() const;

  // Called by AudioSource.
  void Track(AudioSource* s);

 private:
  std::unique_ptr<audio::Backend> backend_;
  std::string silentReason_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<float> mixBuffer_;
  float master_ = 1.0f;
};

}  // namespace engine
