// The welcome gift: pays the app manager's `WelcomeGiftReward` once per opening, then goes
// on with the first-scene step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class WelcomeGiftPage : public engine::Component {
 public:
  static inline engine::Ref<WelcomeGiftPage> instance;
  static void ResetStatics() { instance.reset(); }

  engine::Ref<engine::GameObject> PopUp, ClaimBtn;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void claimBtnClick();
  void Close();

  static void Reflect(engine::Fields<WelcomeGiftPage>& f);
  static void Actions(engine::Actions<WelcomeGiftPage>& a);
};
