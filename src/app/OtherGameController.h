// The more-games tile: each time it is switched on it moves to the next of the
// configuration's more-games pictures (remembered across starts in "LastShownMGIndex"),
// and springs in showing it; without that picture yet it hides, and the position has
// still moved on. A tap opens that game's store link.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Image;
}  // namespace engine

class OtherGameController : public engine::Component {
 public:
  engine::Ref<engine::Image> OtherGameImage;
  int OtherGameIndex = 0;  // the position shown

  void OnEnable() override;
  void MGBtnClick();
  void Close();

  static void Reflect(engine::Fields<OtherGameController>& f);
  static void Actions(engine::Actions<OtherGameController>& a) {
    a("MGBtnClick", &OtherGameController::MGBtnClick)("Close", &OtherGameController::Close);
  }
};
