// The daily gift: 1000 coins, or twice that after a finished video; a burst of coins on
// claiming and the page closes 1.5 s later. It keeps no schedule: it pays whenever it is
// opened and claimed. The menu's gift button opens it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class DailyGiftPage : public engine::Component {
 public:
  static inline engine::Ref<DailyGiftPage> Instance;
  static void ResetStatics() { Instance.reset(); }

  static constexpr int kGiftCoins = 1000;
  static constexpr float kCloseDelay = 1.5f;

  engine::Ref<engine::GameObject> PopUp, ClaimDouble, Claim, CloseBtn, CoinEffect;
  int CoinsCount = kGiftCoins;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void ClaimBtnClick();
  void ClaimVideoBtnClick();
  void Close();

  static void Reflect(engine::Fields<DailyGiftPage>& f);
  static void Actions(engine::Actions<DailyGiftPage>& a);

 private:
  void Pay(int coins);
  // A claim is made once per opening: the buttons stop answering until the page opens again.
  void SetClaimable(bool on);
  bool claimed_ = false;
};
