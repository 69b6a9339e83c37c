/*
 * Turns a stored target and method name into an action listed by one of the target's components,
 * then runs it with the stored arguments packed together.
 */
#include "engine/core/SceneCall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool SceneCall::Resolve(Component** component, const ActionDesc** action) const {
  GameObject* go = target.get();
  if (!go) return false;
  std::string type, name = method;
  // The first dot splits the name: ChestHandler.OpenChest gives type ChestHandler and action
  // OpenChest. Without a dot, the first component that lists the action is used.
  if (size_t dot = method.find('.'); dot != std::string::npos) {
    type = method.substr(0, dot);
    name = method.substr(dot + 1);
  }
  for (auto& c : go->components()) {
    if (!type.empty() && c->info().name != type) continue;
    if (const ActionDesc* a = c->info().FindAction(name)) {
      *component = c.get();
      *action = a;
      return true;
    }
  }
  return false;
}

bool SceneCall::Invoke() const {
  Component* c = nullptr;
  const ActionDesc* a = nullptr;
  if (!Resolve(&c, &a)) {
    Log::Error("scene call '" + method + "' on '" + (target ? target->name() : std::string("(missing object)")) +
               "' has nothing to run");
    return false;
  }
  ActionArg arg;
  arg.intValue = intArg;
  arg.floatValue = floatArg;
  arg.boolValue = boolArg;
  arg.stringValue = stringArg;
  arg.objectValue = objectArg;
  a->call(c, arg);
  return true;
}

}  // namespace engine
