// A back or close button that can be pressed once per page visit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Button;
}

class PageBackButton : public engine::Component {
 public:
  engine::Ref<engine::Button> btn;  // the button on this object, taken at start
  // Make the button clickable again each time the page is switched on.
  bool ActiveOnEnable = false;

  void Start() override;
  void OnEnable() override;
  void DisableBtn();

  static void Reflect(engine::Fields<PageBackButton>& f);
};
