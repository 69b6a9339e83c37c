/*
 * Builds a tween on the object's own transform from the scene fields and keeps the handle, so Play
 * and Pause either make it on first use or forward to it. Restart discards that tween, restores
 * the recorded start value and builds another through Create.
 */
#include "engine/anim/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void TweenAnimation::Start() {
  // An earlier Play or Pause may have made the tween already; a second would run on the same
  // transform.
  if (!*made_) Create(autoPlay);
}

void TweenAnimation::OnDestroy() { tween_->Kill(false); }

void TweenAnimation::Play() {
  if (!*made_)
    Create(true);
  else
    tween_->Play();  // nothing once the tween was killed
}

void TweenAnimation::Pause() {
  if (!*made_)
    Create(false);
  else
    tween_->Pause();
}

bool TweenAnimation::IsPlaying() const { return (*tween_).IsPlaying(); }

void TweenAnimation::Restart() {
  tween_->Kill(false);
  // Comes before Create because a tween reads its start on its first step after the delay: a
  // relative move of 5 from 0, stopped at 3, would otherwise end at 8.
  if (*made_) WriteValue(*home_);
  Create(true);
}

Vector3 TweenAnimation::ReadValue() const {
  Transform* t = transform();
  switch (kind) {
    case Kind::Move:
      return t->position();
    case Kind::LocalMove:
      return t->localPosition();
    case Kind::Scale:
      return t->localScale();
    case Kind::Rotate:
      break;
  }
  return t->eulerAngles();
}

void TweenAnimation::WriteValue(Vector3 v) const {
  Transform* t = transform();
  switch (kind) {
    case Kind::Move:
      t->setPosition(v);
      return;
    case Kind::LocalMove:
      t->setLocalPosition(v);
      return;
    case Kind::Scale:
      t->setLocalScale(v);
      return;
    case Kind::Rotate:
      t->setEulerAngles(v);
      return;
  }
}

void TweenAnimation::Create(bool play) {
  Transform* t = transform();
  if (!t) return;
  // Taken once, so repeated restarts return to the same place.
  if (!*made_) home_ = ReadValue();
  made_ = true;
  Tween tw;
  switch (kind) {
    case Kind::Move:
      tw = Tween::Move(t, endValue, duration);
      break;
    case Kind::LocalMove:
      tw = Tween::LocalMove(t, endValue, duration);
      break;
    case Kind::Scale:
      tw = Tween::Scale(t, endValue, duration);
      break;
    case Kind::Rotate:
      tw = Tween::Rotate(t, endValue, duration);
      break;
  }
  tw.SetRelative(relative).SetDelay(delay).SetEase(ease).SetLoops(loops, loopType);
  if (!play) tw.Pause();
  tween_ = tw;
}

}  // namespace engine
