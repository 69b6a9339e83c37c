// The same pin without the level gate and without feedback: it also reacts before the
// level starts and after the result (menus, demonstrations).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/mechanisms/PinMechanics.h"

class PinPullerBase : public PinMechanics<PinPullerBase> {
 public:
  static constexpr bool kObeysGameActive = false;
  static void TapFeedback() {}
  static void DragReleased() {}

  static void Reflect(engine::Fields<PinPullerBase>& f) { ReflectPin(f); }
};

template <>
struct engine::EnumNames<PinPullerBase::pinType> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"puller", 0}, {"dragger", 1}}; }
};
