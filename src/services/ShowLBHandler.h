// The leaderboard button: a click opens the leaderboard through the app manager.
#pragma once

#include "engine/core/Component.h"

class ShowLBHandler : public engine::Component {
 public:
  void Start() override;
};
