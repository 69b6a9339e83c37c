// The player's pin: reacts only while the level is being played, dismisses the tutorial
// hint and plays the pin sound.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/mechanisms/PinMechanics.h"

class PinPuller : public PinMechanics<PinPuller> {
 public:
  static constexpr bool kObeysGameActive = true;
  // What a tap and the end of a drag add to the shared mechanics.
  static void TapFeedback();
  static void DragReleased();

  static void Reflect(engine::Fields<PinPuller>& f) { ReflectPin(f); }
};

template <>
struct engine::EnumNames<PinPuller::pinType> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"puller", 0}, {"dragger", 1}}; }
};
