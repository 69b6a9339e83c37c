// Turns its object about its own axes, at a constant rate, after an optional start delay.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class Rotator : public engine::Component {
 public:
  float rotationSpeed = 0;
  bool gameDepended = false;  // set: the object never turns
  engine::Vector3 Axis;
  float beginDelay = 0;  // seconds before it starts turning
  // Runtime state.
  float delay = 0;
  bool _enabled = false;

  void Update() override;

  static void Reflect(engine::Fields<Rotator>& f);
};
