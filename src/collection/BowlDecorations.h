// The menu's fish bowl shows the decorations the player has unlocked with the
// watch-to-unlock offer.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class BowlDecorations : public engine::Component {
 public:
  std::vector<int> ids;  // the offer's item ids, one per object below
  std::vector<engine::Ref<engine::GameObject>> items;

  void OnEnable() override;

  static void Reflect(engine::Fields<BowlDecorations>& f) {
    f("ids", &BowlDecorations::ids)("items", &BowlDecorations::items);
  }
};
