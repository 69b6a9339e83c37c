#include "engine/audio/AudioClip.h"

#include <map>

namespace engine {

AudioClip AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
  AudioClip c;
  auto d = std::make_shared<Data>();
  d->name = std::move(name);
  d->samples = std::move(samples);
  d->rate = sampleRate > 0 ? sampleRate : 1;
  c.data_ = std::move(d);
  return c;
}

const std::string& AudioClip::name() const {
  static const std::string none;
  return data_ ? data_->name : none;
}

const std::vector<float>& AudioClip::samples() const {
  static const std::vector<float> none;
  return data_ ? data_->samples : none;
}

namespace AudioClips {
namespace {
std::map<std::string, AudioClip>& Library() {
  static std::map<std::string, AudioClip> m;
  return m;
}
}  // namespace

void Add(const std::string& name, AudioClip clip) { Library()[name] = std::move(clip); }

AudioClip Find(const std::string& name) {
  auto it = Library().find(name);
  return it == Library().end() ? AudioClip() : it->second;
}

bool Has(const std::string& name) { return Library().count(name) != 0; }

std::vector<std::string> Names() {
  std::vector<std::string> n;
  for (auto& [k, v] : Library()) n.push_back(k);
  return n;
}

void Clear() { Library().clear(); }
}  // namespace AudioClips

bool AssetTraits<AudioClip>::Load(AudioClip& field, const std::string& name) {
  // An empty name clears the field: a designer may leave a slot without a sound.
  if (name.empty()) {
    field = AudioClip();
    return true;
  }
  AudioClip c = AudioClips::Find(name);
  if (!c) return false;
  field = c;
  return true;
}

std::string AssetTraits<AudioClip>::Name(const AudioClip& field) {
  if (!field) return "";
  // The library name may differ from the clip's own; prefer one the loader can read back.
  if (AudioClips::Find(field.name()) == field) return field.name();
  for (auto& n : AudioClips::Names())
    if (AudioClips::Find(n) == field) return n;
  return field.name();
}

}  // namespace engine
