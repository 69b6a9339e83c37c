// The reward confirmation pop-up: a thank-you line and the amount, with a claim button and
// a claim-twice-after-a-video button.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Text;
}

class CoinsAddedPopUp : public engine::Component {
 public:
  static inline engine::Ref<CoinsAddedPopUp> instance;
  static void ResetStatics() { instance.reset(); }

  engine::Ref<engine::GameObject> PopUp, ClaimBtn, Claim2XBtn;
  engine::Ref<engine::Text> Desc, RewardDesc;
  int gotCoins = 0;

  // Records itself and switches its object off: the pop-up shows only between Open and Close.
  void Awake() override;
  void OnDestroy() override;

  // Shows `Coins`; `rewardType` is a RewardDescType value choosing the thank-you line
  // (0 and values outside 1..6 keep the line as it was).
  void Open(int Coins, int rewardType);
  void ClaimBtnClick();
  void Claim2XBtnClick();
  void Close();

  // The thank-you line for a RewardDescType value, or nothing for one that keeps the line.
  static const char* DescFor(int rewardType);

  static void Reflect(engine::Fields<CoinsAddedPopUp>& f);
  static void Actions(engine::Actions<CoinsAddedPopUp>& a) {
    a("ClaimBtnClick", &CoinsAddedPopUp::ClaimBtnClick)("Claim2XBtnClick", &CoinsAddedPopUp::Claim2XBtnClick)(
        "Close", &CoinsAddedPopUp::Close);
  }

 private:
  void Pay(int coins);
};
