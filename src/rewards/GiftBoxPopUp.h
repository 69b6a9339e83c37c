// The gift box after chosen level completions: a finished video opens it and hands one of
// the configured gift amounts to the reward pop-up, which pays it when claimed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class GiftBoxPopUp : public engine::Component {
 public:
  static inline engine::Ref<GiftBoxPopUp> instance;
  static void ResetStatics() { instance.reset(); }

  engine::Ref<engine::GameObject> PopUp, ContinueBtn, NoThanksBtn;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void ContinueBtnClick();
  void NoThanksBtnClick();
  void Close();

  static void Reflect(engine::Fields<GiftBoxPopUp>& f);
  static void Actions(engine::Actions<GiftBoxPopUp>& a);
};
