// Tells the app manager that the menu is on screen when the menu scene opens. The menu's
// page controller reports its first page as it does in the game scene (as the level's
// HUD), so without this nothing would report the menu: the automatic sign-in and the
// menu's ads and events hang on this report.
#pragma once

#include "engine/core/Component.h"

class MenuReport : public engine::Component {
 public:
  void Start() override;
};
