// A rate button: it opens the rate pop-up until the player has rated, then stays off.
#pragma once

#include "engine/core/Component.h"

class RateBtnHandler : public engine::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Disable();
  int token_ = 0;
  bool listening_ = false;
};
