// The exit confirmation on the back key (Escape on the desktop): the first press opens it,
// the next closes it; yes quits the app.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class ExitPopUp : public engine::Component {
 public:
  static inline engine::Ref<ExitPopUp> instance;
  static void ResetStatics() { instance.reset(); }

  engine::Ref<engine::GameObject> ExitInNoNet, PopUp, YesBtn, NoBtn;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void YesClick();
  void NoClick();
  bool isOpen() const { return open_; }

  static void Reflect(engine::Fields<ExitPopUp>& f);
  static void Actions(engine::Actions<ExitPopUp>& a);

 private:
  void Show();
  void Hide();
  bool open_ = false;
};
