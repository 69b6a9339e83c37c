// A tappable pin that drives an object along a line of way points when switched on, and
// back along it when switched off. It moves a fixed distance per frame, not per second.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class PinPathMover : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> pathPoints;
  std::vector<engine::Vector3> path;            // world positions of pathPoints, taken at start
  engine::Ref<engine::GameObject> pathMoveObj;  // what travels (may be another object than the pin)
  engine::Vector3 dirr;                         // unit direction of the last step
  int myPathIndex = 0;                          // the way point being approached
  float speed = 0.2f;                           // units per frame, and the turn blend per frame
  bool pinTriggered = false;
  bool _switch = false;          // true: forward along the path
  bool pathOrientation = false;  // the traveller faces its direction of travel

  // How near a way point counts as reached.
  static constexpr float kReached = 0.1f;

  void Start() override;
  void Update() override;

  void PinPulled();
  void MoveForward();
  void MoveBackwards();

  static void Reflect(engine::Fields<PinPathMover>& f);
  static void Actions(engine::Actions<PinPathMover>& a);

 private:
  // One step toward the way point being approached.
  void Step(float facingOffset);
};
