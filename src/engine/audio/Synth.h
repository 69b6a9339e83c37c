// A small synthesiser for the game's sounds: tones with envelopes, pitch sweeps, noise
// bursts, chords, and note patterns for music loops. Everything works on plain sample
// buffers that can be layered and joined, then turned into clips:
//
//   using namespace engine::synth;
//   Pcm pop = Sweep(Wave::Square, 880, 220, 0.12f, {.attack = 0.002f, .release = 0.08f});
//   Register("pin_pop", pop);
//   Register("music_level", Repeat(Pattern(Wave::Triangle, "C4 E4 G4 E4 F4 A4 C5 -", 120), 4));
//
// Results are the same on every machine: noise comes from a seeded generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain is a level in [0, 1]. The release is
// inside the sound's length, so every sound ends at silence and loops without a click.
struct Envelope {
  float attack = 0.01f;
  float decay = 0.05f;
  float sustain = 0.8f;
  float release = 0.05f;
};

struct Pcm {
  std::vector<float> samples;
  int rate = kSampleRate;
  double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
};

// 69 is A4 = 440 Hz.
float NoteHz(int midiNote);
// "C4", "F#3", "Bb5"; a rest ("-" or "r") and anything unreadable give 0.
float NoteHz(const std::string& name);

Pcm Silence(float seconds);
Pcm Tone(Wave wave, float hz, float seconds, Envelope env = {}, float volume = 0.5f);
// Glides from `fromHz` to `toHz` evenly in pitch (exponentially in frequency).
Pcm Sweep(Wave wave, float fromHz, float toHz, float seconds, Envelope env = {}, float volume = 0.5f);
// White noise through a one-pole low-pass: brightness 1 leaves it white, near 0 a rumble.
Pcm Noise(float seconds, Envelope env = {}, float volume = 0.5f, float brightness = 1.0f, uint32_t seed = 1);
// Several tones at once; the volume is shared so a chord is no louder than a tone.
Pcm Chord(Wave wave, const std::vector<float>& hz, float seconds, Envelope env = {}, float volume = 0.5f);

// One note of a melody: frequency (0 for a rest) and length in beats.
struct Note {
  float hz = 0;
  float beats = 1;
};
Pcm Melody(Wave wave, const std::vector<Note>& notes, float bpm, Envelope env = {}, float volume = 0.4f);
// A melody written as text: note names separated by spaces, each one beat, or with a
// length after a colon ("C4:2 E4:0.5 -"). Chords join notes with '+' ("C4+E4+G4:2").
Pcm Pattern(Wave wave, const std::string& notes, float bpm, Envelope env = {}, float volume = 0.4f);

// Adds `src` into `dst` starting at `atSeconds`, lengthening `dst` as needed.
void Layer(Pcm& dst, const Pcm& src, float atSeconds = 0, float gain = 1.0f);
Pcm Mix(const std::vector<Pcm>& parts);
Pcm Concat(const std::vector<Pcm>& parts);
Pcm Repeat(const Pcm& p, int times);
// Scales so the loudest sample reaches `peak` (silence stays silent).
void Normalize(Pcm& p, float peak = 0.9f);

// Makes a clip (samples clipped to [-1, 1]).
AudioClip ToClip(const std::string& name, const Pcm& p);
// Makes a clip and adds it to the clip library under `name`.
AudioClip Register(const std::string& name, const Pcm& p);

}  // namespace engine::synth
