// Pulses its object's size for ever, starting a while after each switch-on.
#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/HashTween.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class LoopScaleTweenAnim : public engine::Component {
 public:
  float _xx = 1.1f, _yy = 1.1f;  // the scale at the far end of a pulse
  float _time = 0.5f;            // seconds one way
  float _delay = 0;              // seconds after switch-on before the pulse starts
  engine::Ease _easetype = engine::Ease::Linear;
  engine::HashLoop _looptype = engine::HashLoop::PingPong;

  void OnEnable() override;
  void StartAnim();

  static void Reflect(engine::Fields<LoopScaleTweenAnim>& f);
};
