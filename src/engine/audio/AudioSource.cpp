/*
 * Resets a source's playback state and hands it to the audio system, whose per-frame update then
 * moves its time on. Stop only clears state; that update drops the source from its list.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::Play() { Begin(0); }

void AudioSource::PlayDelayed(float seconds) { Begin(seconds); }

void AudioSource::Begin(float delay) {
  if (!clip) {
    Log::Debug("AudioSource '" + name() + "': no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Debug("AudioSource '" + name() + "': cannot play while switched off");
    return;
  }
  Playback& p = *play_;
  p.playing = true;
  p.fresh = true;
  p.delay = std::max(0.0f, delay);
  p.elapsed = 0;
  p.rendering = false;
  p.renderPos = 0;
  // A restarted source may still be listed; Track then adds nothing.
  if (AudioSystem* a = AudioSystem::CurrentOrNull()) a->Track(this);
}

void AudioSource::Stop() {
  Playback& p = *play_;
  p.playing = false;
  p.rendering = false;
  p.delay = 0;
  p.elapsed = 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
