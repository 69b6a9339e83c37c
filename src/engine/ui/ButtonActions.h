// The calls a button makes when clicked, set in the scene file:
//   { "$type": "ButtonActions", "onClick": [ { "target": "ui", "method": "NextLevel" } ] }
// The calls run in order, after any listeners code added before the scene started.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneCall.h"

namespace engine {

class ButtonActions : public Component {
 public:
  std::vector<SceneCall> onClick;
  void Awake() override;
  void OnDestroy() override;
  static void Reflect(Fields<ButtonActions>& f) { f("onClick", &ButtonActions::onClick); }

 private:
  Transient<uint64_t> token_;
};

}  // namespace engine
