// A clickable UI control. Wire its actions in code:
//   auto token = button->onClick.AddListener([this] { Retry(); });
//   button->onClick.RemoveListener(token);
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  void OnPointerClick() override { onClick.Invoke(); }
  static void Reflect(Fields<Button>& f) { ReflectSelectable(f); }
};

}  // namespace engine
