// On a poison-gas particle system: the gas can hold the fish still where it is, and goes
// a second after an enemy it killed is removed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class GasPoison : public engine::Component {
 public:
  bool freezeFish = true;

  void Start() override;
  engine::Routine DestroyGradually();

  static void Reflect(engine::Fields<GasPoison>& f) { f("freezeFish", &GasPoison::freezeFish); }
};
