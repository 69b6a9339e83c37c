/*
 * Adds the mechanism components to the component registry, each class under a string name. A new
 * mechanism needs its include and its own line here.
 */
#include "game/mechanisms/Register.h"

#include "engine/core/Reflect.h"
#include "game/mechanisms/AutoDestroy.h"
#include "game/mechanisms/BgController.h"
#include "game/mechanisms/PinPathMover.h"
#include "game/mechanisms/PinPuller.h"
#include "game/mechanisms/PinPullerBase.h"
#include "game/mechanisms/PinPullerType2.h"
#include "game/mechanisms/PingPongMove.h"
#include "game/mechanisms/Rotator.h"
#include "game/mechanisms/ScaleTween.h"
#include "game/mechanisms/TileOffsetMove.h"
#include "game/mechanisms/TriggerButton.h"

using engine::ComponentRegistry;

// The strings match the class names today, but they are separate keys: when renaming a class, keep
// its string or change the data that refers to it as well.
void RegisterMechanismsComponents() {
  ComponentRegistry::Add<Rotator>("Rotator");
  ComponentRegistry::Add<PingPongMove>("PingPongMove");
  ComponentRegistry::Add<TileOffsetMove>("TileOffsetMove");
  ComponentRegistry::Add<AutoDestroy>("AutoDestroy");
  ComponentRegistry::Add<BgController>("BgController");
  ComponentRegistry::Add<ScaleTween>("ScaleTween");
  ComponentRegistry::Add<PinPuller>("PinPuller");
  ComponentRegistry::Add<PinPullerBase>("PinPullerBase");
  ComponentRegistry::Add<PinPathMover>("PinPathMover");
  ComponentRegistry::Add<PinPullerType2>("PinPullerType2");
  ComponentRegistry::Add<TriggerButton>("TriggerButton");
}

// Nothing is cleared here; mutable static state added to a mechanism would belong here, so that it
// does not carry over between levels.
void ResetMechanismsStatics() {}
