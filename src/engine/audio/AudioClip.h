// Sound clips: mono PCM made in code, shared by handle, and named in a process-wide
// library so scene files can refer to them ("clip": "pin_pop").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

// A handle to immutable mono samples in [-1, 1]. Copies share the samples. An empty
// handle is "no clip": playing it does nothing.
class AudioClip {
 public:
  AudioClip() = default;
  static AudioClip FromSamples(std::string name, std::vector<float> samples, int sampleRate);

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const AudioClip& o) const { return data_ == o.data_; }

  const std::string& name() const;
  int sampleRate() const { return data_ ? data_->rate : 0; }
  size_t sampleCount() const { return data_ ? data_->samples.size() : 0; }
  const std::vector<float>& samples() const;
  // Seconds at pitch 1.
  double length() const { return data_ && data_->rate > 0 ? double(data_->samples.size()) / data_->rate : 0.0; }

 private:
  struct Data {
    std::string name;
    std::vector<float> samples;
    int rate = 0;
  };
  std::shared_ptr<const Data> data_;
};

// Clips by name. Register the game's clips once at start, before scenes load.
namespace AudioClips {
// Adds or replaces the clip under `name` (the clip keeps its own name for messages).
void Add(const std::string& name, AudioClip clip);
// The clip, or an empty handle.
AudioClip Find(const std::string& name);
bool Has(const std::string& name);
std::vector<std::string> Names();
void Clear();
}  // namespace AudioClips

// Scene files name clips from the library; an unknown name is a load error.
template <>
struct AssetTraits<AudioClip> {
  static bool Load(AudioClip& field, const std::string& name);
  static std::string Name(const AudioClip& field);
};

}  // namespace engine
