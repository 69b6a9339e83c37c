// Ease curves shared by both tween front ends.
//
// Every curve maps 0 to 0 and 1 to 1; Back, Elastic and Spring overshoot in between.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
  // Rushes past the end, then settles on it with a small wobble.
  Spring,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Spring) + 1;

// The eased progress at t; t is clamped to 0..1.
float EaseValue(Ease e, float t);

// Scene-file names ("OutBack"); the hash front end's names ("easeOutBack", "spring").
const char* EaseName(Ease e);
const char* EaseHashName(Ease e);
// Looks up either kind of name, ignoring case. Returns false and leaves `out` alone when unknown.
bool ParseEase(const std::string& name, Ease* out);

// Scene files name eases by EaseName; the hash names are accepted too. The first name of
// each value is the one written back.
template <>
struct EnumNames<Ease> {
  static std::vector<std::pair<std::string, int>> Get();
};

}  // namespace engine
