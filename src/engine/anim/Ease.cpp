/*
 * Turns a tween's progress into a position on a chosen curve, and converts curves to and from
 * their two text spellings. EaseValue settles the ends first and then picks a formula by enum
 * value. The name functions read one table whose row number is the enum's integer value, so a new
 * curve needs its row at the matching position as well as a case in EaseValue.
 */
#include "engine/anim/Ease.h"

#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness, each shifted and lifted so that neighbours meet at height 1.
// Since n equals d squared, the first reaches 1 at t = 1/d; at t = 2/d the second gives 0.25 +
// 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

struct Names {
  const char* scene;
  const char* hash;
};

// Indexed by Ease.
constexpr Names kNames[kEaseCount] = {
    {"Linear", "linear"},
    {"InQuad", "easeInQuad"},
    {"OutQuad", "easeOutQuad"},
    {"InOutQuad", "easeInOutQuad"},
    {"InCubic", "easeInCubic"},
    {"OutCubic", "easeOutCubic"},
    {"InOutCubic", "easeInOutCubic"},
    {"InSine", "easeInSine"},
    {"OutSine", "easeOutSine"},
    {"InOutSine", "easeInOutSine"},
    {"InExpo", "easeInExpo"},
    {"OutExpo", "easeOutExpo"},
    {"InOutExpo", "easeInOutExpo"},
    {"InBack", "easeInBack"},
    {"OutBack", "easeOutBack"},
    {"InOutBack", "easeInOutBack"},
    {"InBounce", "easeInBounce"},
    {"OutBounce", "easeOutBounce"},
    {"InOutBounce", "easeInOutBounce"},
    {"InElastic", "easeInElastic"},
    {"OutElastic", "easeOutElastic"},
    {"InOutElastic", "easeInOutElastic"},
    {"Spring", "spring"},
};

bool SameIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  // Both strings must end together, so a mere prefix such as "InQ" does not match "InQuad".
  return i == a.size() && !b[i];
}

}  // namespace

// Progress at or below 0 gives 0, and so does NaN, since it fails t > 0. Between the ends the
// result may leave 0 to 1: OutBack at 0.5 is about 1.088.
float EaseValue(Ease e, float t) {
  // Exact ends: a finished tween lands on its end value, not a rounding error away.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    // The formula alone would start at 2^-10, about 0.001, so the exact 0 comes from the early
    // return above.
    case Ease::InExpo:
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    // Each half is a full bounce at double speed and half height: t = 0.25 gives (1 -
    // OutBounce(0.5)) / 2, about 0.117.
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic:
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    // As u falls to 0, the oscillation and the extra scale both fade, leaving t itself near the
    // end.
    case Ease::Spring: {
      float u = 1 - t;
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1 + 1.2f * u);
    }
  }
  // Reached only by a value that matches no case, which then moves linearly; EaseName falls back
  // to "Linear" in the same way.
  return t;
}

const char* EaseName(Ease e) {
  int i = static_cast<int>(e);
  return i >= 0 && i < kEaseCount ? kNames[i].scene : "Linear";
}

const char* EaseHashName(Ease e) {
  int i = static_cast<int>(e);
  return i >= 0 && i < kEaseCount ? kNames[i].hash : "linear";
}

// Accepts either spelling in any letter case. `*out` is written only on a match, so a default put
// there beforehand survives an unknown name.
bool ParseEase(const std::string& name, Ease* out) {
  for (int i = 0; i < kEaseCount; ++i) {
    if (SameIgnoringCase(name, kNames[i].scene) || SameIgnoringCase(name, kNames[i].hash)) {
      *out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

// Lists each curve twice, scene spellings first, so a search by number from the front meets the
// scene spelling.
std::vector<std::pair<std::string, int>> EnumNames<Ease>::Get() {
  std::vector<std::pair<std::string, int>> v;
  for (int i = 0; i < kEaseCount; ++i) v.emplace_back(kNames[i].scene, i);
  for (int i = 0; i < kEaseCount; ++i) v.emplace_back(kNames[i].hash, i);
  return v;
}

}  // namespace engine
