// Gives the button on its object the click sound (channel 3, clip 0).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class ButtonSound : public engine::Component {
 public:
  // Adds the click sound when the scene has a sound player.
  void Start() override;
  // The click action every such button shares.
  static void PlayClick();
};
