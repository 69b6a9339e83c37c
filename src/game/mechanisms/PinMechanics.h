// The mechanics both pin classes share: a puller that toggles between its resting place and
// a target point and glides there, or a dragger that follows the finger along a rail.
// Tapping a pin can toggle a linked pin and freeze another at either end of its travel.
// `Self` is the pin class; it says whether the pin obeys the level state and what feedback
// a tap and a released drag give.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {
class Transform;
}

template <class Self>
class PinMechanics : public engine::Component {
 public:
  enum class pinType { puller = 0, dragger = 1 };

  engine::Vector3 originPos;      // where the pin started
  bool pinTriggered = false;      // toggled at least once; a puller moves only then
  engine::Ref<Self> linkPin;      // toggled together with this pin
  engine::Ref<Self> pinToFreez;   // frozen when this pin is tapped
  bool freezPinToOrigin = false;  // true: frozen at its resting place; false: at its target
  pinType _pinType = pinType::puller;
  bool isPinFreezed = false;
  // Puller: where it goes when switched on. Dragger: tells a horizontal pin from a vertical one.
  engine::Ref<engine::Transform> targetPoint;
  engine::Ref<engine::Transform> carrierTargetPoint;
  engine::Ref<engine::GameObject> carrier;           // moves together with a puller
  engine::Ref<engine::Transform> dragOrig, dragEnd;  // the ends of a dragger's rail
  engine::Vector3 carrierOrgPos;
  bool _switch = false;  // at, or heading to, the target point
  bool dragStarted = false;
  engine::Vector3 initPos;        // pointer pixels when the drag began
  engine::Vector3 defaultPos;     // pin position when the drag began
  float draggedDistance = 0;      // pointer pixels since the drag began, along the axis in use
  float speed = 0.03f;            // world units per pixel of drag
  engine::Vector3 moveDirection;  // from the start toward dragEnd
  bool isCrossMove = false;       // orders the vertical clamp limits

  // Glide speed of pullers and their carriers, world units per second.
  static constexpr float kGlideSpeed = 25;

  void Start() override;
  void Update() override;

  void PinPulled();
  void PinFreezTo(bool toOrigin);
  void PinMover();
  void PindDragger();

 protected:
  template <class T>
  static void ReflectPin(engine::Fields<T>& f) {
    using B = PinMechanics<Self>;
    f("linkPin", static_cast<engine::Ref<Self> T::*>(&B::linkPin));
    f("pinToFreez", static_cast<engine::Ref<Self> T::*>(&B::pinToFreez));
    f("freezPinToOrigin", static_cast<bool T::*>(&B::freezPinToOrigin));
    f("_pinType", static_cast<pinType T::*>(&B::_pinType));
    f("targetPoint", static_cast<engine::Ref<engine::Transform> T::*>(&B::targetPoint));
    f("carrierTargetPoint", static_cast<engine::Ref<engine::Transform> T::*>(&B::carrierTargetPoint));
    f("carrier", static_cast<engine::Ref<engine::GameObject> T::*>(&B::carrier));
    f("dragOrig", static_cast<engine::Ref<engine::Transform> T::*>(&B::dragOrig));
    f("dragEnd", static_cast<engine::Ref<engine::Transform> T::*>(&B::dragEnd));
    f("isCrossMove", static_cast<bool T::*>(&B::isCrossMove));
  }

 private:
  engine::Vector3 ClampToRail(engine::Vector3 p) const;
};
