/*
 * Puts the object at its resting scale, then tweens x and y from 0 up to it, counting each run so
 * that the once-only option can skip later ones.
 */
#include "ui/ScaleTweenAnim.h"

#include "engine/anim/HashTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

void ScaleTweenAnim::OnEnable() {
  if (IsAnimOncePerSceneActive && Animcount > 0) return;
  HashTween::Stop(gameObject());
  // ScaleFrom is given only the start, so the resting scale must be in place before it; a pop cut
  // off halfway would otherwise leave a smaller one.
  transform()->setLocalScale(DefaultScaleValue);
  HashTween::ScaleFrom(
      gameObject(),
      {{"x", 0}, {"y", 0}, {"time", AnimTime}, {"delay", AnimDelay}, {"islocal", true}, {"easetype", tweenType}});
  ++Animcount;
}

void ScaleTweenAnim::Reflect(Fields<ScaleTweenAnim>& f) {
  f("AnimTime", &ScaleTweenAnim::AnimTime)("AnimDelay", &ScaleTweenAnim::AnimDelay)(
      "DefaultScaleValue", &ScaleTweenAnim::DefaultScaleValue)("tweenType", &ScaleTweenAnim::tweenType)(
      "IsAnimOncePerSceneActive", &ScaleTweenAnim::IsAnimOncePerSceneActive);
}
