// The services' part of a menu report, when the menu scene opens. The menu's page
// controller reports its first page as it does in the game scene (as the level's HUD), so
// nothing reports the menu itself: without this the automatic sign-in would never run and
// the menu would send no event. The ad scheduler keeps the reports it has.
#pragma once

#include "engine/core/Component.h"

class MenuReport : public engine::Component {
 public:
  void Start() override;
};
