/*
 * Starts the spring entrances of panels and buttons. Each stops running tweens and restores the
 * resting state first, because a "from" tween ends at the value it finds; a half-finished one
 * would otherwise become the new rest.
 */
#include "rewards/PopUpMotion.h"

#include "engine/anim/HashTween.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace PopUpMotion {

void SlideIn(GameObject* panel, float fromX, float fromY) {
  if (!panel) return;
  HashTween::Stop(panel);
  panel->transform()->setLocalPosition({0, 0, 0});
  // A nonzero fromX wins and fromY is then ignored: (-1000, 0) slides along x, (0, 1000) along y.
  if (fromX != 0)
    HashTween::MoveFrom(panel, {{"x", fromX}, {"time", 0.4f}, {"islocal", true}, {"easetype", "spring"}});
  else
    HashTween::MoveFrom(panel, {{"y", fromY}, {"time", 0.4f}, {"islocal", true}, {"easetype", "spring"}});
}

void PopIn(GameObject* button, float delay) {
  if (!button) return;
  HashTween::Stop(button);
  button->transform()->setLocalScale(Vector3::one());
  HashTween::ScaleFrom(button, {{"x", 0}, {"y", 0}, {"time", 0.5f}, {"delay", delay}, {"easetype", "spring"}});
}

}  // namespace PopUpMotion
