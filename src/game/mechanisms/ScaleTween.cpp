/*
 * Starts an endless yoyo scale tween in Start, unless the object carries a button that is not
 * interactable.
 */
#include "game/mechanisms/ScaleTween.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

using namespace engine;

void ScaleTween::Start() {
  Button* b = GetComponent<Button>();
  // An object without a Button pulses too.
  if (b && !b->interactable()) return;
  Tween::Scale(transform(), endScale, duration).SetLoops(-1, LoopType::Yoyo);
}

void ScaleTween::Reflect(Fields<ScaleTween>& f) {
  f("endScale", &ScaleTween::endScale)("duration", &ScaleTween::duration);
}
