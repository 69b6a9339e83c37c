#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/GestureStart.h"

namespace engine::audio {

namespace {

class SilentBackend : public Backend {
 public:
  const char* name() const override { return "silent"; }
  int rate() const override { return 44100; }
  size_t FramesWanted() override { return 0; }
  void Submit(const float*, size_t) override {}
};

// The sound library behind SDL's "alsa" driver prints every step of a failed device
// lookup straight to stderr (nine lines on a machine without a sound card). Its error
// hook is set to a quiet one once SDL has loaded it; SDL's own error says what failed.
extern "C" void QuietSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&QuietSoundLibraryError);
  dlclose(lib);  // SDL keeps its own reference
}

// Mixing happens on the main thread; SDL's queue carries the samples to the device, so
// none of our state is touched from the audio thread.
class SdlBackend : public Backend {
 public:
  ~SdlBackend() override {
    if (dev_) SDL_CloseAudioDevice(dev_);
    if (inited_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(std::string* why, bool* deliberate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      *why = std::string("no audio: ") + SDL_GetError();
      return false;
    }
    inited_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    // The dummy and disk drivers are stand-ins for a missing device.
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
      *why = std::string("no audio device (driver ") + (driver ? driver : "none") + ")";
      *deliberate = driver != nullptr;
      return false;
    }
    if (std::strcmp(driver, "alsa") == 0) QuietAlsa();
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev_ == 0) {
      *why = std::string("cannot open the audio device: ") + SDL_GetError();
      return false;
    }
    rate_ = have.freq > 0 ? have.freq : 44100;
    SDL_PauseAudioDevice(dev_, 0);
    StartOnFirstGesture();
    return true;
  }

  const char* name() const override { return "sdl"; }
  int rate() const override { return rate_; }
  size_t FramesWanted() override {
    // About 80 ms ahead: enough to ride over a slow frame, short enough to feel immediate.
    size_t target = static_cast<size_t>(rate_ * 0.08);
    size_t queued = SDL_GetQueuedAudioSize(dev_) / sizeof(float);
    return queued < target ? target - queued : 0;
  }
  void Submit(const float* frames, size_t n) override {
    if (n) SDL_QueueAudio(dev_, frames, static_cast<Uint32>(n * sizeof(float)));
  }

 private:
  SDL_AudioDeviceID dev_ = 0;
  bool inited_ = false;
  int rate_ = 44100;
};

}  // namespace

std::unique_ptr<Backend> MakeSilentBackend() { return std::make_unique<SilentBackend>(); }

std::unique_ptr<Backend> MakeSdlBackend(std::string* why, bool* deliberate) {
  *deliberate = false;
  auto b = std::make_unique<SdlBackend>();
  if (!b->Open(why, deliberate)) return nullptr;
  return b;
}

void Mix(std::vector<Voice>& voices, float* out, size_t n, int outRate) {
  std::fill(out, out + n, 0.0f);
  for (Voice& v : voices) {
    if (!v.clip || !*v.clip || !v.pos) continue;
    const std::vector<float>& s = v.clip->samples();
    const size_t len = s.size();
    if (len == 0) continue;
    const double step = v.speed * double(v.clip->sampleRate()) / double(outRate);
    double pos = *v.pos;
    for (size_t i = 0; i < n; ++i) {
      if (pos >= double(len)) {
        if (!v.loop) break;
        pos = std::fmod(pos, double(len));
      }
      size_t i0 = static_cast<size_t>(pos);
      double frac = pos - double(i0);
      size_t i1 = i0 + 1 < len ? i0 + 1 : (v.loop ? 0 : i0);
      float sample = static_cast<float>(s[i0] + (s[i1] - s[i0]) * frac);
      out[i] += v.gain * sample;
      pos += step;
    }
    *v.pos = pos;
  }
  for (size_t i = 0; i < n; ++i) out[i] = Limit(out[i]);
}

float Limit(float x) {
  // Up to the knee the mix passes untouched; above it the curve bends smoothly (same slope
  // at the knee) towards full scale without reaching it, where a hard clamp would crackle.
  constexpr float kKnee = 0.8f, kRoom = 1.0f - kKnee;
  float a = std::fabs(x);
  if (a <= kKnee) return x;
  float y = kKnee + kRoom * std::tanh((a - kKnee) / kRoom);
  return std::min(y, 0.995f) * (x < 0 ? -1.0f : 1.0f);
}

}  // namespace engine::audio
