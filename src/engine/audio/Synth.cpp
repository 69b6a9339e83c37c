/*
 * Builds sounds as float buffers and turns them into clips. Tone and Sweep run through Oscillate,
 * which multiplies a waveform by an envelope and a volume for each sample, while Noise filters
 * random values under the same envelope. Chord, Melody and Pattern make tones and add them into
 * one buffer with Layer. Sums are left unlimited while sounds are being combined, so Normalize, if
 * wanted, comes before ToClip, which cuts whatever still lies outside -1 to 1.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Rounds to the nearest frame: 0.12 s gives 2646. Zero, negative and NaN lengths give no frames.
size_t Frames(float seconds) { return seconds > 0 ? static_cast<size_t>(std::lround(seconds * kSampleRate)) : 0; }

// Level of the envelope at sample i of n. Segments shrink together when the sound is
// shorter than attack + decay + release.
float EnvelopeAt(const Envelope& e, size_t i, size_t n) {
  double len = double(n) / kSampleRate;
  double a = std::max(0.0f, e.attack), d = std::max(0.0f, e.decay), r = std::max(0.0f, e.release);
  double total = a + d + r;
  // With the default envelope the segments total 0.11 s, so a 0.055 s sound gets k = 0.5 and each
  // segment is halved.
  if (total > len && total > 0) {
    double k = len / total;
    a *= k, d *= k, r *= k;
  }
  double t = double(i) / kSampleRate;
  double s = std::clamp(e.sustain, 0.0f, 1.0f);
  double level;
  // A zero attack or decay makes its own test false, so neither division sees a zero.
  if (t < a)
    level = t / a;
  else if (t < a + d)
    level = 1.0 - (1.0 - s) * ((t - a) / d);
  else
    level = s;
  double untilEnd = len - t;
  if (r > 0 && untilEnd < r) level *= std::max(0.0, untilEnd / r);
  return static_cast<float>(level);
}

struct NoiseGen {
  uint32_t state;
  // A zero state would stay zero through every shift and xor, so seed 0 is swapped for a nonzero
  // constant.
  explicit NoiseGen(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
  }
};

float WaveAt(Wave w, double phase, NoiseGen& noise) {
  // Only the fraction of a cycle matters, so the caller's phase can keep growing: 2.25 reads as
  // 0.25.
  double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * p));
    // Square and saw are harsh at full scale next to a sine; take them down a little.
    case Wave::Square:
      return p < 0.5 ? 0.6f : -0.6f;
    case Wave::Triangle:
      // Starts at -1, crosses 0 at p = 0.25 and peaks at 1 in mid-cycle.
      return static_cast<float>(1.0 - 4.0 * std::abs(p - 0.5));
    case Wave::Saw:
      return static_cast<float>(0.7 * (2.0 * p - 1.0));
    case Wave::Noise:
      // Phase is ignored here, so the frequency has no effect on this wave.
      return noise.Next();
  }
  return 0;
}

// Oscillator with a frequency that may change per sample.
template <class HzAt>
Pcm Oscillate(Wave wave, float seconds, const Envelope& env, float volume, HzAt hzAt) {
  Pcm out;
  size_t n = Frames(seconds);
  out.samples.resize(n);
  // The fixed seed makes repeated calls with the same arguments give identical noise.
  NoiseGen noise(1);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    out.samples[i] = volume * EnvelopeAt(env, i, n) * WaveAt(wave, phase, noise);
    // Phase is accumulated rather than computed as i times the frequency, so a changing pitch
    // bends the wave without a jump.
    phase += hzAt(i, n) / kSampleRate;
  }
  return out;
}

int LetterSemitone(char c) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
  }
  return -1;
}

}  // namespace

// Each semitone multiplies by the twelfth root of two: note 60 gives about 261.6 Hz.
float NoteHz(int midiNote) { return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0)); }

float NoteHz(const std::string& name) {
  if (name.empty()) return 0;
  int semi = LetterSemitone(name[0]);
  if (semi < 0) return 0;
  size_t i = 1;
  // The shift may leave the 0 to 11 range and cross an octave: "Cb4" becomes 5 * 12 - 1 = 59, the
  // same note as "B3".
  if (i < name.size() && name[i] == '#')
    ++semi, ++i;
  else if (i < name.size() && name[i] == 'b')
    --semi, ++i;
  if (i >= name.size()) return 0;
  char* end = nullptr;
  long octave = std::strtol(name.c_str() + i, &end, 10);
  // The number must use up the rest of the name, so "C4x" is refused just as "C" without an octave
  // is.
  if (end == name.c_str() + i || *end != '\0' || octave < -1 || octave > 9) return 0;
  return NoteHz(static_cast<int>((octave + 1) * 12 + semi));
}

Pcm Silence(float seconds) {
  Pcm p;
  p.samples.assign(Frames(seconds), 0.0f);
  return p;
}

Pcm Tone(Wave wave, float hz, float seconds, Envelope env, float volume) {
  return Oscillate(wave, seconds, env, volume, [hz](size_t, size_t) { return double(hz); });
}

Pcm Sweep(Wave wave, float fromHz, float toHz, float seconds, Envelope env, float volume) {
  // The glide divides by the start frequency and raises a ratio to a power, so both ends are held
  // at 1 Hz or more.
  double from = std::max(1.0f, fromHz), to = std::max(1.0f, toHz);
  return Oscillate(wave, seconds, env, volume, [from, to](size_t i, size_t n) {
    // Dividing by n - 1 lands the last sample exactly on the target. Halfway from 880 to 220 Hz
    // the result is 440, not 550.
    double t = n > 1 ? double(i) / double(n - 1) : 0.0;
    return from * std::pow(to / from, t);
  });
}

Pcm Noise(float seconds, Envelope env, float volume, float brightness, uint32_t seed) {
  Pcm out;
  size_t n = Frames(seconds);
  out.samples.resize(n);
  NoiseGen noise(seed);
  // At zero the filter would never leave its starting value and the sound would be silent.
  float k = std::clamp(brightness, 0.001f, 1.0f);
  float y = 0;
  for (size_t i = 0; i < n; ++i) {
    // Moves y a fraction k of the way to the new random value; k = 1 copies it unchanged.
    y += k * (noise.Next() - y);
    out.samples[i] = volume * EnvelopeAt(env, i, n) * y;
  }
  return out;
}

Pcm Chord(Wave wave, const std::vector<float>& hz, float seconds, Envelope env, float volume) {
  // Starting at full length means an empty chord still takes up its time.
  Pcm out = Silence(seconds);
  if (hz.empty()) return out;
  float each = volume / static_cast<float>(hz.size());
  for (float f : hz) Layer(out, Tone(wave, f, seconds, env, each));
  return out;
}

Pcm Melody(Wave wave, const std::vector<Note>& notes, float bpm, Envelope env, float volume) {
  Pcm out;
  double beat = 60.0 / std::max(1.0f, bpm);
  double at = 0;
  for (const Note& n : notes) {
    float len = static_cast<float>(n.beats * beat);
    if (n.hz > 0) Layer(out, Tone(wave, n.hz, len, env, volume), static_cast<float>(at));
    at += len;
  }
  // Trailing rests still count: the loop must keep its full length.
  size_t total = static_cast<size_t>(std::lround(at * kSampleRate));
  if (out.samples.size() < total) out.samples.resize(total, 0.0f);
  return out;
}

Pcm Pattern(Wave wave, const std::string& notes, float bpm, Envelope env, float volume) {
  Pcm out;
  double beat = 60.0 / std::max(1.0f, bpm);
  double at = 0;
  std::istringstream in(notes);
  std::string tok;
  while (in >> tok) {
    float beats = 1;
    if (auto colon = tok.find(':'); colon != std::string::npos) {
      beats = std::strtof(tok.c_str() + colon + 1, nullptr);
      // Text that is not a number reads as 0, and the negated test catches NaN too, so "C4:x"
      // lasts one beat.
      if (!(beats > 0)) beats = 1;
      tok.resize(colon);
    }
    std::vector<float> hz;
    std::istringstream parts(tok);
    std::string part;
    // Unreadable names are dropped from a chord. When none is left, the token acts as a rest, and
    // time still advances below.
    while (std::getline(parts, part, '+'))
      if (float f = NoteHz(part); f > 0) hz.push_back(f);
    float len = static_cast<float>(beats * beat);
    if (hz.size() == 1)
      Layer(out, Tone(wave, hz[0], len, env, volume), static_cast<float>(at));
    else if (hz.size() > 1)
      Layer(out, Chord(wave, hz, len, env, volume), static_cast<float>(at));
    at += len;
  }
  // Pads trailing rests: "C4 E4 -" at 120 bpm fills 33075 frames, the last 11025 of them silent.
  size_t total = static_cast<size_t>(std::lround(at * kSampleRate));
  if (out.samples.size() < total) out.samples.resize(total, 0.0f);
  return out;
}

void Layer(Pcm& dst, const Pcm& src, float atSeconds, float gain) {
  size_t start = Frames(atSeconds);
  // Only ever grows the buffer, so layering a short sound keeps the longer tail already there.
  if (dst.samples.size() < start + src.samples.size()) dst.samples.resize(start + src.samples.size(), 0.0f);
  for (size_t i = 0; i < src.samples.size(); ++i) dst.samples[start + i] += gain * src.samples[i];
}

Pcm Mix(const std::vector<Pcm>& parts) {
  Pcm out;
  for (const Pcm& p : parts) Layer(out, p);
  return out;
}

Pcm Concat(const std::vector<Pcm>& parts) {
  Pcm out;
  for (const Pcm& p : parts) out.samples.insert(out.samples.end(), p.samples.begin(), p.samples.end());
  return out;
}

Pcm Repeat(const Pcm& p, int times) {
  Pcm out;
  for (int i = 0; i < times; ++i) out.samples.insert(out.samples.end(), p.samples.begin(), p.samples.end());
  return out;
}

void Normalize(Pcm& p, float peak) {
  float m = 0;
  for (float s : p.samples) m = std::max(m, std::abs(s));
  // Near silence would make the factor below huge or infinite.
  if (m <= 1e-9f) return;
  float k = peak / m;
  for (float& s : p.samples) s *= k;
}

AudioClip ToClip(const std::string& name, const Pcm& p) {
  // Clamping works on a copy, so the caller's buffer keeps its peaks.
  std::vector<float> s(p.samples);
  for (float& v : s) v = std::clamp(v, -1.0f, 1.0f);
  return AudioClip::FromSamples(name, std::move(s), p.rate);
}

AudioClip Register(const std::string& name, const Pcm& p) {
  AudioClip c = ToClip(name, p);
  AudioClips::Add(name, c);
  return c;
}

}  // namespace engine::synth
