#include "ui/MoveTweenAnim.h"

#include "engine/anim/HashTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

void MoveTweenAnim::OnEnable() {
  GameObject* go = gameObject();
  Transform* t = transform();
  // Captured once: an object resting at the origin must not take a mid-flight place as
  // its rest when it is shown again while still moving.
  if (!*captured_) {
    if (_InitialPosition == Vector3::zero()) _InitialPosition = t->localPosition();
    captured_ = true;
  }
  HashTween::Stop(go);
  t->setLocalPosition(_InitialPosition);

  // Interface objects move in their parent's space, others in the world; the start point
  // is measured in the same space the move runs in.
  bool screen = go->rectTransform() != nullptr;
  Vector3 rest = screen ? t->localPosition() : t->position();
  const char* axis = "y";
  float from = 0;
  switch (_moveMode) {
    case eMOVE_MODE::Up:
      from = rest.y + defaultValue;
      break;
    case eMOVE_MODE::Down:
      from = rest.y - defaultValue;
      break;
    case eMOVE_MODE::Left:
      axis = "x", from = rest.x - defaultValue;
      break;
    case eMOVE_MODE::Right:
      axis = "x", from = rest.x + defaultValue;
      break;
  }
  HashTween::MoveFrom(
      go, {{axis, from}, {"time", moveTime}, {"delay", moveDelay}, {"islocal", screen}, {"easetype", tweenType}});
}

void MoveTweenAnim::Reflect(Fields<MoveTweenAnim>& f) {
  f("_moveMode", &MoveTweenAnim::_moveMode)("moveTime", &MoveTweenAnim::moveTime)(
      "moveDelay", &MoveTweenAnim::moveDelay)("defaultValue", &MoveTweenAnim::defaultValue)(
      "_InitialPosition", &MoveTweenAnim::_InitialPosition)("tweenType", &MoveTweenAnim::tweenType);
}
