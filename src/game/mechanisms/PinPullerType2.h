// A tappable switch that turns toward a target rotation when switched on and back to where
// it started when switched off (a rotating gate). The Euler angles blend as plain numbers,
// so 350 degrees heading for 10 turns back through 180.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class PinPullerType2 : public engine::Component {
 public:
  engine::Vector3 originAngles;  // taken at start
  bool pinTriggered = false;
  engine::Ref<engine::Transform> targetPoint;  // its rotation is the switched-on one
  bool _switch = false;

  // Blend factor per second of the turn.
  static constexpr float kTurnRate = 10;

  void Start() override;
  void Update() override;
  void PinPulled();

  static void Reflect(engine::Fields<PinPullerType2>& f) { f("targetPoint", &PinPullerType2::targetPoint); }
  static void Actions(engine::Actions<PinPullerType2>& a) { a("PinPulled", &PinPullerType2::PinPulled); }
};
