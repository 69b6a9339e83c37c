// A bomb: two bombs that touch blow each other up a second later, and lava that reaches a
// bomb is swallowed without a blast.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class Bomb : public engine::Component {
 public:
  bool selfBlastEnable = true;

  static constexpr float kBlastDelay = 1;

  void OnCollisionEnter2D(const engine::Collision2D& c) override;

  static void Reflect(engine::Fields<Bomb>& f) { f("selfBlastEnable", &Bomb::selfBlastEnable); }

 private:
  // A bomb that bounces on the other one blasts once, not once per touch.
  engine::Transient<bool> blasted_;
};
