// A button of a scene that opens one of the start-up scene's app-wide pop-ups (they live in
// another scene, so the button's own actions cannot name them).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class AppPopUpButton : public engine::Component {
 public:
  // "DailyGift", "Share", "Rate" or "MoreGames".
  std::string opens;

  void Start() override;
  void Open() const;

  static void Reflect(engine::Fields<AppPopUpButton>& f) { f("opens", &AppPopUpButton::opens); }
};
