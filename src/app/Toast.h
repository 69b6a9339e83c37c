// The toast's own appearance: it pops up when switched on, stays a moment and shrinks
// away, then switches itself off. Switching it off and on again starts it over. It runs on
// real time, so a toast over the pause page still goes away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class Toast : public engine::Component {
 public:
  float showSeconds = 2.0f;  // fully on screen
  float popSeconds = 0.25f;  // growing in, and again shrinking away

  void OnEnable() override;

  static void Reflect(engine::Fields<Toast>& f) {
    f("showSeconds", &Toast::showSeconds)("popSeconds", &Toast::popSeconds);
  }

 private:
  engine::Routine Run();
};
