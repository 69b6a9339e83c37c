/*
 * Each enable kills leftover tweens, resets the scale to 0.2 and starts a coroutine whose waits
 * match its tweens: with the defaults 2.25 s, then 0.25 s, then off.
 */
#include "app/Toast.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

void Toast::OnEnable() {
  Tween::Kill(transform());
  transform()->setLocalScale(Vector3{0.2f, 0.2f, 1});
  StartCoroutine(Run());
}

Routine Toast::Run() {
  Tween::Scale(transform(), Vector3::one(), popSeconds).SetEase(Ease::OutBack).SetUnscaled();
  co_await WaitForSecondsRealtime(popSeconds + showSeconds);
  Tween::Scale(transform(), Vector3{0.2f, 0.2f, 1}, popSeconds).SetEase(Ease::InQuad).SetUnscaled();
  co_await WaitForSecondsRealtime(popSeconds);
  gameObject()->SetActive(false);
}
