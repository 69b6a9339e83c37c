// A method call stored in a scene file (a button's click, an animation's event):
//   { "target": "uiHandler", "method": "NextLevel" }
//   { "target": "chestPage", "method": "ChestHandler.OpenChest", "objectArg": "chest3" }
// "method" names an action a component lists in its Actions (optionally "Type.Method" to
// pick the component by its registered name); the argument fields feed a method that
// takes one value.
#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace engine {

struct SceneCall {
  Ref<GameObject> target;
  std::string method;
  int intArg = 0;
  float floatArg = 0;
  bool boolArg = false;
  std::string stringArg;
  Ref<GameObject> objectArg;

  // Runs the call; false (and a logged error) when the target or method is missing.
  bool Invoke() const;
  // The component and action the call would run, or nothing.
  bool Resolve(Component** component, const ActionDesc** action) const;

  static void Reflect(Fields<SceneCall>& f) {
    f("target", &SceneCall::target)("method", &SceneCall::method)("intArg", &SceneCall::intArg)(
        "floatArg", &SceneCall::floatArg)("boolArg", &SceneCall::boolArg)("stringArg", &SceneCall::stringArg)(
        "objectArg", &SceneCall::objectArg);
  }
};

}  // namespace engine
