/*
 * Keeps a list of sounding sources and, each frame, first moves their game-visible time on by the
 * unscaled frame time, then mixes the rendering ones into as many frames as the backend asks for.
 * The two positions are separate: elapsed decides when a sound ends, renderPos is where the mixer
 * reads.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(bool headless) {
  if (headless) {
    silentReason_ = "headless";
  } else {
    bool deliberate = false;
    backend_ = audio::MakeSdlBackend(&silentReason_, &deliberate);
    if (backend_)
      silentReason_.clear();
    else if (deliberate)
      Log::Debug("audio: " + silentReason_ + "; playing silently");
    else
      Log::Warn("audio: " + silentReason_ + "; playing silently");
  }
  if (!backend_) backend_ = audio::MakeSilentBackend();
}

AudioSystem::~AudioSystem() = default;

const char* AudioSystem::backendName() const { return backend_->name(); }
bool AudioSystem::audible() const { return silentReason_.empty(); }
void AudioSystem::setMasterVolume(float v) { master_ = std::clamp(v, 0.0f, 1.0f); }

int AudioSystem::playingCount() const {
  int n = 0;
  // A stopped source stays listed until the next Update, so the flag is checked too.
  for (auto& r : sources_)
    if (AudioSource* s = r.get(); s && s->play_->playing) ++n;
  return n;
}

void AudioSystem::Track(AudioSource* s) {
  auto& p = *s->play_;
  if (p.listed) return;
  p.listed = true;
  sources_.emplace_back(s);
}

void AudioSystem::Update(float unscaledDt) {
  // Advance the game's view of every sound first: it depends on frame time only, never
  // on how fast the device drains, so headless runs repeat exactly.
  size_t keep = 0;
  for (size_t i = 0; i < sources_.size(); ++i) {
    AudioSource* s = sources_[i].get();
    if (!s) continue;
    auto& p = *s->play_;
    bool sounding = p.playing;
    if (sounding) {
      double dt = unscaledDt;
      double pitch = std::clamp(static_cast<double>(s->pitch), 0.0, 8.0);
      if (p.fresh) {
        // Started during this frame: its time begins now.
        p.fresh = false;
        dt = 0;
      }
      // At pitch 1, a wait of 0.05 s with 0.02 s frames falls to 0.03, then 0.01; the next frame
      // starts the clip 0.01 s in. The -1 marks a source still waiting, since 0 is a valid step.
      if (p.delay > 0) {
        if (dt < p.delay) {
          p.delay -= dt;
          dt = -1;
        } else {
          dt -= p.delay;
          p.delay = 0;
        }
      }
      if (dt >= 0) {
        if (!p.rendering) p.rendering = true, p.renderPos = 0;
        p.elapsed += dt * pitch;
        double len = s->clip.length();
        if (p.elapsed >= len) {
          // Keeps the overshoot: 0.52 s into a 0.5 s loop becomes 0.02. An empty clip ends even
          // when looping, as fmod by zero gives NaN.
          if (s->loop && len > 0) {
            p.elapsed = std::fmod(p.elapsed, len);
          } else {
            p.playing = false;
            p.rendering = false;
            p.elapsed = 0;
            sounding = false;
          }
        }
      }
    }
    // Clearing the mark lets a later Play list the source again.
    if (!sounding) {
      p.listed = false;
      continue;
    }
    sources_[keep++] = sources_[i];
  }
  sources_.resize(keep);

  size_t n = backend_->FramesWanted();
  if (n == 0) return;
  std::vector<audio::Voice> voices;
  // Expired refs were dropped above, so no null check is needed here.
  for (auto& r : sources_) {
    AudioSource* s = r.get();
    auto& p = *s->play_;
    if (!p.rendering) continue;
    audio::Voice v;
    v.clip = &s->clip;
    v.pos = &p.renderPos;
    v.speed = std::clamp(static_cast<double>(s->pitch), 0.0, 8.0);
    v.gain = s->mute ? 0.0f : std::clamp(s->volume, 0.0f, 1.0f) * master_;
    v.loop = s->loop;
    voices.push_back(v);
  }
  mixBuffer_.resize(n);
  audio::Mix(voices, mixBuffer_.data(), n, backend_->rate());
  backend_->Submit(mixBuffer_.data(), n);
}

}  // namespace engine
