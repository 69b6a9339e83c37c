// Button actions every page shares.
#pragma once

#include "engine/core/Component.h"

class CommonUIActions : public engine::Component {
 public:
  // The more-games button: there is no more-games page, so nothing happens.
  void ShowMoreGames() {}
};
