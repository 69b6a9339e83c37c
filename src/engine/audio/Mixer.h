// The audio output behind AudioSystem: a device backend that takes mixed samples, and
// the mixer that sums the sounding voices. Private to the audio module and its tests.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  virtual int rate() const = 0;
  // Mono frames the device should receive now to stay a little ahead of playback.
  virtual size_t FramesWanted() = 0;
  virtual void Submit(const float* frames, size_t n) = 0;
};

// Takes nothing and plays nothing: headless runs, machines without a sound device.
std::unique_ptr<Backend> MakeSilentBackend();
// The SDL2 device, or nullptr (with `why`) when there is no real device to open.
// `deliberate` tells that the environment asked for no sound (SDL_AUDIODRIVER=dummy).
std::unique_ptr<Backend> MakeSdlBackend(std::string* why, bool* deliberate);

struct Voice {
  const AudioClip* clip = nullptr;
  double* pos = nullptr;  // read position in clip samples, advanced by the mix
  double speed = 1;       // pitch
  float gain = 1;         // 0 for muted voices
  bool loop = false;
};

// Sums `voices` into `out` (n frames at `outRate`), resampling each clip linearly and
// advancing its read position. A voice past the end of a clip that does not loop adds nothing.
// The sum goes through Limit, so loud moments round off below full scale.
void Mix(std::vector<Voice>& voices, float* out, size_t n, int outRate);
// The mixer's limiter: samples up to 0.8 pass unchanged; louder ones are bent smoothly
// towards full scale and never reach it.
float Limit(float x);

}  // namespace engine::audio
