// Sound effects and music made from decaying partials, filtered noise and sweeps.
//
// Partials run on a rotating phasor (a few multiplies a sample, no sine calls), so even the
// half-minute level loop is made in a few milliseconds at start.
#include "assets/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/AssetCache.h"

namespace sounds {

using engine::synth::kSampleRate;
using engine::synth::NoteHz;
using engine::synth::Pcm;

namespace {

constexpr double kTwoPi = 6.283185307179586;

size_t At(float seconds) { return seconds > 0 ? size_t(std::lround(seconds * kSampleRate)) : 0; }

void Fit(Pcm& p, size_t n) {
  if (p.samples.size() < n) p.samples.resize(n, 0.0f);
}

Pcm Buffer(float seconds) {
  Pcm p;
  p.samples.assign(At(seconds), 0.0f);
  return p;
}

// One sine partial with a short attack and an exponential decay (`tau` seconds to fall
// to a third); it stops once inaudible.
void Partial(Pcm& p, float at, float hz, float amp, float tau, float attack = 0.004f, float length = 0) {
  if (hz <= 0 || hz >= kSampleRate * 0.45f || amp <= 0) return;
  size_t start = At(at);
  size_t n = length > 0 ? At(length) : At(std::min(tau * 4.5f, 12.0f));  // to about -40 dB
  Fit(p, start + n);
  double c = std::cos(kTwoPi * hz / kSampleRate), s = std::sin(kTwoPi * hz / kSampleRate);
  double x = 1, y = 0;  // the phasor
  double decay = std::exp(-1.0 / (tau * kSampleRate));
  double env = amp;
  size_t att = std::max<size_t>(1, At(attack));
  size_t fadeOut = std::min<size_t>(n, At(0.01f));
  for (size_t i = 0; i < n; ++i) {
    double a = env * (i < att ? double(i) / att : 1.0);
    if (i + fadeOut >= n) a *= double(n - i) / fadeOut;
    p.samples[start + i] += float(a * y);
    double nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
    env *= decay;
    // Keep the phasor on the unit circle over long notes.
    if ((i & 1023) == 0) {
      double m = 1.0 / std::sqrt(x * x + y * y);
      x *= m, y *= m;
    }
  }
}

// A wooden mallet note: strong fundamental, a fast fourth-ish overtone for the knock.
void Marimba(Pcm& p, float at, float hz, float amp, float tau = 0.35f) {
  Partial(p, at, hz, amp, tau, 0.002f);
  Partial(p, at, hz * 3.93f, amp * 0.28f, tau * 0.18f, 0.001f);
  Partial(p, at, hz * 2.0f, amp * 0.12f, tau * 0.5f, 0.002f);
}

// A bright metal bell: inharmonic partials that ring on.
void Bell(Pcm& p, float at, float hz, float amp, float tau = 0.6f) {
  Partial(p, at, hz, amp, tau, 0.002f);
  Partial(p, at, hz * 2.76f, amp * 0.4f, tau * 0.45f, 0.001f);
  Partial(p, at, hz * 5.4f, amp * 0.2f, tau * 0.25f, 0.001f);
  Partial(p, at, hz * 8.93f, amp * 0.08f, tau * 0.15f, 0.001f);
}

// A soft sustained chord voice: a few harmonics that swell in and fade out.
void PadNote(Pcm& p, float at, float hz, float amp, float length) {
  size_t start = At(at), n = At(length);
  Fit(p, start + n);
  const double harm[3] = {1.0, 0.35, 0.12};
  double c[3], s[3], x[3] = {1, 1, 1}, y[3] = {0, 0, 0};
  for (int h = 0; h < 3; ++h) {
    c[h] = std::cos(kTwoPi * hz * (h + 1) / kSampleRate);
    s[h] = std::sin(kTwoPi * hz * (h + 1) / kSampleRate);
  }
  // Swell over the first fifth, hold, fade over the last half.
  size_t up = std::max<size_t>(1, n / 5), hold = n / 2;
  for (size_t i = 0; i < n; ++i) {
    double env = i < up ? double(i) / up : (i < hold ? 1.0 : double(n - i) / (n - hold));
    double v = 0;
    for (int h = 0; h < 3; ++h) {
      v += harm[h] * y[h];
      double nx = x[h] * c[h] - y[h] * s[h];
      y[h] = x[h] * s[h] + y[h] * c[h];
      x[h] = nx;
    }
    p.samples[start + i] += float(amp * env * v);
  }
}

// A tone gliding between two pitches, with a shape from soft (sine) to buzzy (odd harmonics).
void Glide(Pcm& p, float at, float fromHz, float toHz, float length, float amp, float buzz = 0, float vibrato = 0,
           float release = 0.05f) {
  size_t start = At(at), n = At(length);
  Fit(p, start + n);
  double phase = 0, hz = fromHz;
  double step = std::pow(double(toHz) / fromHz, 1.0 / std::max<size_t>(1, n - 1));
  size_t att = At(0.006f), rel = std::min(n, At(release));
  for (size_t i = 0; i < n; ++i) {
    double f = hz;
    if (vibrato > 0) f *= 1.0 + vibrato * std::sin(kTwoPi * 5.5 * i / kSampleRate);
    hz *= step;
    phase += f / kSampleRate;
    // Odd harmonics from the one sine: sin 3x = 3s - 4s^3, sin 5x = 5s - 20s^3 + 16s^5.
    double sn = std::sin(kTwoPi * phase), s2 = sn * sn;
    double v = sn;
    if (buzz > 0) v += buzz * (sn * (3 - 4 * s2) / 3 + sn * (5 - 20 * s2 + 16 * s2 * s2) / 5 * 0.7);
    double env = i < att ? double(i) / att : 1.0;
    if (i + rel >= n) env *= double(n - i) / rel;
    p.samples[start + i] += float(amp * env * v);
  }
}

struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed | 1) {}
  float Next() {  // -1..1
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s) / 2147483648.0f - 1.0f;
  }
  float Unit() { return (Next() + 1) * 0.5f; }
};

// Noise through a low-pass that moves from `brightFrom` to `brightTo` (1 white, near 0 a
// rumble), optionally with the low end taken out, decaying with `tau`.
void Hiss(Pcm& p, float at, float length, float amp, float tau, float brightFrom, float brightTo, bool thin = false,
          uint32_t seed = 1, float attack = 0.002f) {
  size_t start = At(at), n = At(length);
  Fit(p, start + n);
  Rng r(seed);
  double lp = 0, lp2 = 0, env = amp, decay = std::exp(-1.0 / (tau * kSampleRate));
  size_t att = std::max<size_t>(1, At(attack)), rel = std::min(n, At(0.02f));
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / n;
    double k = brightFrom + (brightTo - brightFrom) * t;
    lp += k * (r.Next() - lp);
    lp2 += 0.02 * (lp - lp2);
    double v = thin ? lp - lp2 : lp;
    double a = env * (i < att ? double(i) / att : 1.0);
    if (i + rel >= n) a *= double(n - i) / rel;
    p.samples[start + i] += float(a * v);
    env *= decay;
  }
}

// A tiny click: a few samples of bright noise.
void Tick(Pcm& p, float at, float amp, uint32_t seed) {
  Hiss(p, at, 0.012f, amp, 0.003f, 1, 0.8f, true, seed, 0.0005f);
}

// A rounded kick for the music: a fast falling sine.
void Kick(Pcm& p, float at, float amp) { Glide(p, at, 130, 48, 0.16f, amp, 0, 0, 0.1f); }

// Adds `src` into `dst` at `at` seconds, scaled.
void Stamp(Pcm& dst, const Pcm& src, float at, float gain) {
  size_t start = At(at);
  Fit(dst, start + src.samples.size());
  for (size_t i = 0; i < src.samples.size(); ++i) dst.samples[start + i] += gain * src.samples[i];
}

// The loop repeats the same few notes and chords, so each is made once and copied in.
class NoteCache {
 public:
  template <class Make>
  const Pcm& Get(const std::string& key, Make&& make) {
    auto it = made_.find(key);
    if (it != made_.end()) return it->second;
    Pcm p;
    make(p);
    return made_.emplace(key, std::move(p)).first->second;
  }

 private:
  std::map<std::string, Pcm> made_;
};

// Folds whatever rings past `seconds` back onto the start, so the loop has no seam.
void WrapLoop(Pcm& p, float seconds) {
  size_t n = At(seconds);
  for (size_t i = n; i < p.samples.size(); ++i) p.samples[i % n] += p.samples[i];
  p.samples.resize(n);
}

// Cuts the faint tails of ringing partials at `seconds`, fading the last moment.
void Trim(Pcm& p, float seconds) {
  size_t n = At(seconds);
  if (p.samples.size() <= n) return;
  p.samples.resize(n);
  size_t fade = std::min(n, At(0.06f));
  for (size_t i = 0; i < fade; ++i) p.samples[n - 1 - i] *= float(i) / fade;
}

// ---- effects ----

Pcm Button() {
  Pcm p = Buffer(0.1f);
  Glide(p, 0, 1250, 640, 0.07f, 0.6f, 0, 0, 0.05f);
  Tick(p, 0, 0.3f, 3);
  return p;
}

Pcm Pin() {
  Pcm p = Buffer(0.45f);
  // The rod sliding out: a rising, thin hiss...
  Hiss(p, 0, 0.14f, 0.35f, 0.08f, 0.5f, 0.95f, true, 5, 0.01f);
  Glide(p, 0, 380, 900, 0.12f, 0.22f, 0.4f, 0, 0.06f);
  // ...then the ring as it comes free.
  Bell(p, 0.1f, 1480, 0.4f, 0.18f);
  Marimba(p, 0.1f, 740, 0.25f, 0.08f);
  return p;
}

Pcm Success() {
  Pcm p = Buffer(1.3f);
  const char* notes[] = {"C5", "E5", "G5", "C6"};
  for (int i = 0; i < 4; ++i) {
    Marimba(p, i * 0.09f, NoteHz(notes[i]), 0.45f, 0.4f);
    Bell(p, i * 0.09f, NoteHz(notes[i]) * 2, 0.1f, 0.3f);
  }
  for (const char* n : {"C5", "E5", "G5", "C6"}) Bell(p, 0.4f, NoteHz(n), 0.16f, 0.5f);
  return p;
}

Pcm LavaHiss() {
  Pcm p = Buffer(0.9f);
  // A soft, dark hiss of steam that fades as it dies down, over a low sizzle; a few quiet
  // pops instead of bright clicks, so it sits under the game rather than over it.
  Hiss(p, 0, 0.85f, 0.45f, 0.3f, 0.22f, 0.08f, false, 7, 0.05f);
  Hiss(p, 0, 0.6f, 0.3f, 0.2f, 0.05f, 0.025f, false, 8, 0.02f);
  Rng r(9);
  for (int i = 0; i < 5; ++i)
    Hiss(p, 0.05f + 0.7f * r.Unit() * r.Unit(), 0.02f, 0.12f, 0.006f, 0.3f, 0.2f, false, uint32_t(20 + i), 0.002f);
  return p;
}

Pcm Happy() {
  Pcm p = Buffer(0.7f);
  // "Wee-hee!": two bright chirps and a sparkle.
  Glide(p, 0, 620, 1240, 0.14f, 0.45f, 0.15f, 0.01f, 0.05f);
  Glide(p, 0.18f, 820, 1640, 0.2f, 0.45f, 0.15f, 0.02f, 0.08f);
  Bell(p, 0.3f, NoteHz("E6"), 0.15f, 0.25f);
  Bell(p, 0.36f, NoteHz("B6"), 0.1f, 0.2f);
  return p;
}

Pcm Sad() {
  Pcm p = Buffer(1.6f);
  // A drooping three-note sigh, the last one sagging further.
  Glide(p, 0.0f, NoteHz("G4"), NoteHz("G4") * 0.98f, 0.3f, 0.4f, 0.6f, 0.006f, 0.06f);
  Glide(p, 0.32f, NoteHz("F#4"), NoteHz("F#4") * 0.98f, 0.3f, 0.4f, 0.6f, 0.006f, 0.06f);
  Glide(p, 0.64f, NoteHz("F4"), NoteHz("F4") * 0.85f, 0.9f, 0.42f, 0.6f, 0.012f, 0.35f);
  return p;
}

Pcm Star() {
  Pcm p = Buffer(0.8f);
  Bell(p, 0, NoteHz("E6"), 0.45f, 0.35f);
  Bell(p, 0.05f, NoteHz("B6"), 0.25f, 0.3f);
  Rng r(11);
  for (int i = 0; i < 7; ++i) Partial(p, 0.08f + i * 0.045f, 2600 + 2200 * r.Unit(), 0.08f, 0.05f, 0.001f);
  return p;
}

Pcm Coin() {
  Pcm p = Buffer(0.45f);
  Glide(p, 0, NoteHz("B5"), NoteHz("B5"), 0.07f, 0.3f, 0.5f, 0, 0.01f);
  Partial(p, 0.07f, NoteHz("E6"), 0.35f, 0.12f, 0.002f);
  Partial(p, 0.07f, NoteHz("E6") * 2, 0.12f, 0.06f, 0.002f);
  Partial(p, 0.07f, NoteHz("E6") * 3, 0.06f, 0.04f, 0.002f);
  return p;
}

Pcm KeyJingle() {
  Pcm p = Buffer(0.6f);
  const float hz[] = {2350, 2980, 2650};
  for (int i = 0; i < 3; ++i) {
    Bell(p, i * 0.065f, hz[i], 0.3f, 0.12f);
    Tick(p, i * 0.065f, 0.2f, uint32_t(30 + i));
  }
  Bell(p, 0.2f, NoteHz("G6"), 0.15f, 0.25f);
  return p;
}

Pcm ChestOpen() {
  Pcm p = Buffer(1.5f);
  // The lid creaks up, knocks open, and the coins shine.
  Glide(p, 0, 110, 170, 0.32f, 0.2f, 1.0f, 0.03f, 0.08f);
  Hiss(p, 0, 0.32f, 0.12f, 0.3f, 0.15f, 0.25f, false, 13, 0.05f);
  Marimba(p, 0.32f, 150, 0.45f, 0.08f);
  Hiss(p, 0.32f, 0.06f, 0.3f, 0.02f, 0.3f, 0.1f, false, 14);
  const char* run[] = {"C5", "E5", "G5", "C6", "E6", "G6"};
  for (int i = 0; i < 6; ++i) Bell(p, 0.42f + i * 0.06f, NoteHz(run[i]), 0.22f, 0.35f);
  Rng r(15);
  for (int i = 0; i < 10; ++i) Partial(p, 0.6f + r.Unit() * 0.5f, 3000 + 2500 * r.Unit(), 0.06f, 0.05f, 0.001f);
  return p;
}

Pcm Splash() {
  Pcm p = Buffer(0.6f);
  Hiss(p, 0, 0.55f, 0.55f, 0.15f, 0.7f, 0.08f, false, 17, 0.005f);
  // Bloops of the drops.
  Rng r(18);
  for (int i = 0; i < 4; ++i) {
    float at = 0.03f + 0.25f * r.Unit();
    float hz = 500 + 500 * r.Unit();
    Glide(p, at, hz, hz * 2.2f, 0.06f, 0.2f, 0, 0, 0.03f);
  }
  return p;
}

Pcm Blast() {
  Pcm p = Buffer(1.4f);
  Hiss(p, 0, 0.1f, 0.7f, 0.03f, 1.0f, 0.6f, false, 19, 0.001f);
  Glide(p, 0, 120, 34, 0.9f, 0.7f, 0.2f, 0, 0.6f);
  Hiss(p, 0, 1.35f, 0.8f, 0.4f, 0.12f, 0.03f, false, 20, 0.003f);
  return p;
}

Pcm Glass() {
  Pcm p = Buffer(0.8f);
  Hiss(p, 0, 0.25f, 0.45f, 0.06f, 1.0f, 0.9f, true, 21, 0.001f);
  Rng r(22);
  for (int i = 0; i < 14; ++i) {
    float at = 0.3f * r.Unit() * r.Unit();
    Partial(p, at, 2400 + 4200 * r.Unit(), 0.13f, 0.04f + 0.12f * r.Unit(), 0.001f);
  }
  return p;
}

Pcm Wood() {
  Pcm p = Buffer(0.3f);
  Glide(p, 0, 230, 150, 0.22f, 0.5f, 0.1f, 0, 0.18f);
  Partial(p, 0, 540, 0.25f, 0.03f, 0.001f);
  Hiss(p, 0, 0.05f, 0.35f, 0.015f, 0.35f, 0.2f, false, 23);
  return p;
}

Pcm Unlock() {
  Pcm p = Buffer(0.9f);
  Tick(p, 0, 0.6f, 25);
  Partial(p, 0, 1800, 0.15f, 0.03f, 0.001f);
  Tick(p, 0.11f, 0.7f, 26);
  Marimba(p, 0.11f, 420, 0.3f, 0.05f);
  Bell(p, 0.22f, NoteHz("G5"), 0.3f, 0.4f);
  Bell(p, 0.32f, NoteHz("C6"), 0.3f, 0.5f);
  return p;
}

// ---- music ----

// Notes of one voice, written as "E5 - G5 A5", one slot each; "-" holds or rests.
std::vector<std::pair<int, std::string>> Slots(const std::string& text) {
  std::vector<std::pair<int, std::string>> out;
  std::istringstream in(text);
  std::string tok;
  int i = 0;
  while (in >> tok) {
    if (tok != "-" && tok != "|") out.push_back({i, tok});
    if (tok != "|") ++i;
  }
  return out;
}

Pcm LevelMusic() {
  const float beat = 0.5f;  // 120 beats a minute, 16 bars of four: 32 s
  const float eighth = beat / 2;
  const int bars = 16;
  const float length = bars * 4 * beat;
  Pcm p = Buffer(length + 2);
  const char* chords[bars][4] = {
      {"C3", "C4", "E4", "G4"}, {"A2", "A3", "C4", "E4"}, {"F2", "F3", "A3", "C4"}, {"G2", "G3", "B3", "D4"},
      {"C3", "C4", "E4", "G4"}, {"A2", "A3", "C4", "E4"}, {"F2", "F3", "A3", "C4"}, {"G2", "G3", "B3", "D4"},
      {"F2", "F3", "A3", "C4"}, {"C3", "G3", "C4", "E4"}, {"D3", "D4", "F4", "A4"}, {"G2", "G3", "B3", "D4"},
      {"F2", "F3", "A3", "C4"}, {"E3", "G3", "C4", "E4"}, {"D3", "D4", "F4", "A4"}, {"G2", "G3", "B3", "F4"},
  };
  NoteCache cache;
  auto marimba = [&](const std::string& key, float hz, float tau) -> const Pcm& {
    return cache.Get("m" + key + std::to_string(tau), [&](Pcm& n) { Marimba(n, 0, hz, 1, tau); });
  };
  for (int b = 0; b < bars; ++b) {
    float t = b * 4 * beat;
    std::string chord = std::string(chords[b][1]) + chords[b][2] + chords[b][3];
    const Pcm& pad = cache.Get("pad" + chord, [&](Pcm& n) {
      for (int k = 1; k < 4; ++k) PadNote(n, 0, NoteHz(chords[b][k]), 1, 4 * beat + 0.3f);
    });
    Stamp(p, pad, t, 0.05f);
    // Bass: root on one, fifth on three, a pickup on the last eighth.
    std::string r = chords[b][0];
    float root = NoteHz(r);
    Stamp(p, marimba(r, root, 0.45f), t, 0.32f);
    Stamp(p, marimba(r + "5", root * 1.5f, 0.35f), t + 2 * beat, 0.22f);
    Stamp(p, marimba(r + "8", root * 2, 0.15f), t + 3.5f * beat, 0.12f);
    // Soft kick on one and three, a shaker on every off-beat.
    const Pcm& kick = cache.Get("kick", [](Pcm& n) { Kick(n, 0, 1); });
    Stamp(p, kick, t, 0.22f);
    Stamp(p, kick, t + 2 * beat, 0.16f);
    for (int e = 0; e < 8; ++e)
      Hiss(p, t + e * eighth, 0.05f, e % 2 ? 0.07f : 0.035f, 0.018f, 1.0f, 0.9f, true, uint32_t(100 + b * 8 + e));
  }
  const char* melody =
      "E5 - G5 - A5 G5 E5 - | C5 - E5 - D5 C5 A4 - | F5 - A5 - G5 F5 D5 - | D5 E5 G5 - B4 - D5 - | "
      "E5 - G5 - C6 - B5 A5 | G5 - E5 - A5 - G5 E5 | F5 E5 D5 - C5 - A4 - | B4 - D5 - G5 - - - | "
      "A5 - G5 - F5 - A5 - | G5 - E5 - C5 - E5 - | F5 - E5 - D5 - F5 - | E5 D5 B4 D5 G5 - - - | "
      "A5 - C6 - A5 G5 F5 - | G5 - E5 - G5 C6 - - | D6 C6 A5 F5 G5 - E5 D5 | D5 - B4 - G4 - - -";
  for (auto& [slot, note] : Slots(melody)) {
    float hz = NoteHz(note);
    const Pcm& lead = cache.Get("lead" + note, [hz](Pcm& n) {
      Marimba(n, 0, hz, 0.3f, 0.32f);
      Partial(n, 0, hz * 2, 0.05f, 0.2f, 0.01f);
    });
    Stamp(p, lead, slot * eighth, 1);
  }
  // A little bell answer at the end of each phrase.
  const char* bells =
      "- - - - - - - - | - - - - - - - - | - - - - - - - - | - - - - G6 - D6 - | "
      "- - - - - - - - | - - - - - - - - | - - - - - - - - | - - - - D6 - B5 - | "
      "- - - - - - - - | - - - - - - - - | - - - - - - - - | - - - - B5 - D6 - | "
      "- - - - - - - - | - - - - - - - - | - - - - - - - - | - - - - - - - -";
  for (auto& [slot, note] : Slots(bells)) Bell(p, slot * eighth, NoteHz(note), 0.07f, 0.4f);
  WrapLoop(p, length);
  return p;
}

Pcm FailMusic() {
  Pcm p = Buffer(4.6f);
  const float beat = 0.6f;
  const char* line[] = {"Eb5", "D5", "C5", "B4"};
  for (int i = 0; i < 4; ++i) {
    Marimba(p, i * beat, NoteHz(line[i]), 0.35f, 0.5f);
    Glide(p, i * beat, NoteHz(line[i]) * 0.5f, NoteHz(line[i]) * 0.49f, beat * 0.95f, 0.1f, 0.3f, 0.008f, 0.2f);
  }
  for (const char* n : {"C4", "Eb4", "G4"}) PadNote(p, 4 * beat, NoteHz(n), 0.12f, 2.0f);
  Marimba(p, 4 * beat, NoteHz("C3"), 0.3f, 0.8f);
  Marimba(p, 4 * beat, NoteHz("C5"), 0.25f, 0.7f);
  return p;
}

Pcm CompleteMusic() {
  Pcm p = Buffer(3.8f);
  const float e = 0.13f;
  const char* run[] = {"C5", "E5", "G5", "C6", "G5", "C6"};
  const float at[] = {0, 1, 2, 3, 5, 6};
  for (int i = 0; i < 6; ++i) {
    Marimba(p, at[i] * e, NoteHz(run[i]), 0.35f, 0.3f);
    Glide(p, at[i] * e, NoteHz(run[i]), NoteHz(run[i]), e * 0.9f, 0.12f, 0.8f, 0, 0.04f);
  }
  float hold = 7 * e;
  for (const char* n : {"C4", "E4", "G4", "C5"}) PadNote(p, hold, NoteHz(n), 0.1f, 2.4f);
  for (const char* n : {"E5", "G5", "C6"}) Glide(p, hold, NoteHz(n), NoteHz(n), 1.6f, 0.08f, 0.8f, 0.006f, 1.0f);
  Marimba(p, hold, NoteHz("C3"), 0.35f, 0.8f);
  Kick(p, 0, 0.3f);
  Kick(p, hold, 0.35f);
  for (const char* n : {"C6", "E6", "G6", "C7"}) Bell(p, hold + 0.1f, NoteHz(n), 0.07f, 0.6f);
  return p;
}

struct ClipRecipe {
  const char* name;
  Pcm (*make)();
  float peak;
  float seconds;  // longest it may ring; 0 keeps it whole (the loop)
};

// Effects sit above the music, which stays in the background. The win plays the success
// chord, the cheer, splashes and stars together, so those leave room for one another.
const ClipRecipe kClips[] = {
    {"sfx_button", Button, 0.7f, 0.1f},    {"sfx_pin", Pin, 0.8f, 0.6f},
    {"sfx_success", Success, 0.5f, 1.6f},  {"sfx_lava_hiss", LavaHiss, 0.5f, 0.9f},
    {"sfx_happy", Happy, 0.45f, 0.9f},     {"sfx_sad", Sad, 0.6f, 1.6f},
    {"sfx_star", Star, 0.5f, 1.0f},        {"sfx_coin", Coin, 0.6f, 0.5f},
    {"sfx_key", KeyJingle, 0.75f, 0.9f},   {"sfx_chest", ChestOpen, 0.8f, 1.8f},
    {"sfx_splash", Splash, 0.35f, 0.6f},   {"sfx_blast", Blast, 0.9f, 1.4f},
    {"sfx_glass", Glass, 0.75f, 0.9f},     {"sfx_wood", Wood, 0.8f, 0.3f},
    {"sfx_unlock", Unlock, 0.8f, 1.4f},    {"music_level", LevelMusic, 0.55f, 0},
    {"music_fail", FailMusic, 0.6f, 4.8f}, {"music_complete", CompleteMusic, 0.65f, 4.0f},
};

}  // namespace

void RegisterSounds() {
  for (const ClipRecipe& r : kClips) {
    if (engine::AudioClips::Has(r.name)) continue;
    // A clip made by an earlier run of the same code comes from the asset cache.
    std::string key = std::string("clip/") + r.name;
    std::vector<uint8_t> bytes;
    if (engine::AssetCache::Load(key, bytes) && bytes.size() % sizeof(float) == 0 && !bytes.empty()) {
      Pcm p;
      p.samples.resize(bytes.size() / sizeof(float));
      std::memcpy(p.samples.data(), bytes.data(), bytes.size());
      engine::synth::Register(r.name, p);
      continue;
    }
    Pcm p = r.make();
    if (r.seconds > 0) Trim(p, r.seconds);
    engine::synth::Normalize(p, r.peak);
    engine::synth::Register(r.name, p);
    engine::AssetCache::Store(key, p.samples.data(), p.samples.size() * sizeof(float));
  }
}

std::vector<std::string> ClipNames() {
  std::vector<std::string> out;
  for (const ClipRecipe& r : kClips) out.push_back(r.name);
  return out;
}

}  // namespace sounds
