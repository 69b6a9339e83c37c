// A sound player on a scene object. Give it a clip and call Play, or set playOnAwake to
// start whenever the component is switched on.
//
// Playback runs on unscaled time: pausing the game with time scale 0 does not hold sounds.
// A sound's time starts at the audio stage of the frame it was started in. isPlaying() is
// true from Play (including a PlayDelayed wait) until the clip has run to its end at the
// current pitch, or Stop; a looping sound plays until stopped. A muted source keeps
// playing silently; switching the component or its object off stops it.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1.0f;  // [0, 1]
  // Playback speed and pitch together: 2 plays an octave up in half the time. 0 holds.
  float pitch = 1.0f;
  bool mute = false;
  bool playOnAwake = true;

  static void Reflect(Fields<AudioSource>& f) {
    f("clip", &AudioSource::clip);
    f("loop", &AudioSource::loop);
    f("volume", &AudioSource::volume);
    f("pitch", &AudioSource::pitch);
    f("mute", &AudioSource::mute);
    f("playOnAwake", &AudioSource::playOnAwake);
  }

  // Starts the clip from its beginning (restarts it when already playing). Does nothing
  // without a clip or while the component is switched off.
  void Play();
  // As Play, after `seconds` of unscaled time.
  void PlayDelayed(float seconds);
  void Stop();
  bool isPlaying() const { return (*play_).playing; }
  // Seconds into the clip (at pitch 1); 0 while waiting for a delayed start.
  double time() const { return (*play_).elapsed; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct Playback {
    bool playing = false;
    bool fresh = false;    // started since the last audio stage: its time starts there
    bool listed = false;   // in the audio system's list of sounding sources
    double delay = 0;      // seconds left before the clip starts
    double elapsed = 0;    // clip seconds played, as the game sees it
    double renderPos = 0;  // the mixer's read position in clip samples (runs ahead of `elapsed`)
    bool rendering = false;
  };
  void Begin(float delay);
  Transient<Playback> play_;
};

}  // namespace engine
