#include "ui/LoopScaleTweenAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

void LoopScaleTweenAnim::OnEnable() {
  CancelInvoke("StartAnim");
  // A pulse from an earlier showing keeps running while the object is off; stop it too,
  // so the object rests at unit size until its own delay has passed.
  HashTween::Stop(gameObject());
  transform()->setLocalScale(Vector3::one());
  Invoke("StartAnim", _delay, [this] { StartAnim(); });
}

void LoopScaleTweenAnim::StartAnim() {
  HashTween::Stop(gameObject());
  transform()->setLocalScale(Vector3::one());
  HashTween::ScaleTo(gameObject(),
                     {{"x", _xx}, {"y", _yy}, {"time", _time}, {"easetype", _easetype}, {"looptype", _looptype}});
}

void LoopScaleTweenAnim::Reflect(Fields<LoopScaleTweenAnim>& f) {
  f("_xx", &LoopScaleTweenAnim::_xx)("_yy", &LoopScaleTweenAnim::_yy)("_time", &LoopScaleTweenAnim::_time)(
      "_delay", &LoopScaleTweenAnim::_delay)("_easetype", &LoopScaleTweenAnim::_easetype)(
      "_looptype", &LoopScaleTweenAnim::_looptype);
}
