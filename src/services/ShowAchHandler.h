// The achievements button: a click opens the achievements through the app manager.
#pragma once

#include "engine/core/Component.h"

class ShowAchHandler : public engine::Component {
 public:
  void Start() override;
};
