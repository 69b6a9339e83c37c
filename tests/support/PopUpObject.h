// A pop-up component on an interface object under `parent`, woken only after `wire` has
// set its fields (as a scene file would), so its Awake sees them.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"

namespace testing_support {

template <class T>
T* MakePopUp(const char* name, engine::GameObject* parent, std::function<void(T&, engine::GameObject*)> wire) {
  engine::GameObject* root = engine::GameObject::CreateUI(name, parent);
  root->SetActive(false);
  T* t = root->AddComponent<T>();
  wire(*t, root);
  root->SetActive(true);
  return t;
}

}  // namespace testing_support
