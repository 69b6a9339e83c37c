/*
 * Shows an amount of coins and pays it only when a button is pressed. Open stores the amount, and
 * the claim buttons later read it from there: the plain one pays at once, the other pays double
 * once a video has been watched to the end. Both go through Pay, which adds the coins and shows a
 * toast. Other components reach the pop-up through the static instance, even while its object is
 * switched off.
 */
#include "rewards/CoinsAddedPopUp.h"

#include <cstdint>
#include <limits>

#include "base/AdManagerLink.h"
#include "base/StoreManager.h"
#include "engine/anim/HashTween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "rewards/CallbacksController.h"

using namespace engine;

void CoinsAddedPopUp::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void CoinsAddedPopUp::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// An empty string and null differ for Open: the empty string blanks the line, null leaves the
// previous text standing.
const char* CoinsAddedPopUp::DescFor(int rewardType) {
  switch (rewardType) {
    case 1:
      return "Thank you for Watching!";
    case 2:
      return "Thank you for Sharing!";
    case 3:
      return "Thank you for Rating!";
    case 5:
      return "Congratulations! Claim your gift.";
    case 4:
    case 6:
      return "";
    default:
      return nullptr;
  }
}

void CoinsAddedPopUp::Open(int Coins, int rewardType) {
  gotCoins = Coins;
  gameObject()->SetActive(true);
  if (const char* d = DescFor(rewardType))
    if (Text* t = Desc.get()) t->setText(d);
  if (Text* t = RewardDesc.get()) t->setText(std::to_string(Coins));
  if (GameObject* p = PopUp.get()) {
    // MoveFrom ends where the panel stands when it is called, so the resting place is set first;
    // the panel then comes in from y 1000 down to -20.
    p->transform()->setLocalPosition({0, -20, 0});
    HashTween::MoveFrom(p, {{"y", 1000}, {"time", 0.4f}, {"islocal", true}, {"easetype", "spring"}});
  }
  // The plain claim comes about two seconds after the double claim.
  auto popIn = [](GameObject* b, float delay) {
    if (!b) return;
    HashTween::Stop(b);
    // The scale is zeroed by hand so that the button stays unseen during the delay. The plain
    // claim starts at 2.5 s and is full size at about 3 s.
    b->transform()->setLocalScale(Vector3::zero());
    HashTween::ScaleTo(b, {{"scale", Vector3::one()}, {"time", 0.5f}, {"delay", delay}, {"easetype", "spring"}});
  };
  popIn(Claim2XBtn.get(), 0.4f);
  popIn(ClaimBtn.get(), 2.5f);
}

void CoinsAddedPopUp::Pay(int coins) {
  // A scene without the coin helper must not lose a claimed reward: pay the wallet directly.
  if (CallbacksController* cc = CallbacksController::instance.get())
    cc->AddCoins(coins);
  else
    StoreManager::AddCoins(coins, true);
  if (AdManagerLink* am = AdManagerLink::Get()) am->ShowToast(std::to_string(coins) + " coins added successfully");
}

void CoinsAddedPopUp::ClaimBtnClick() {
  Pay(gotCoins);
  Close();
}

void CoinsAddedPopUp::Claim2XBtnClick() {
  AdManagerLink* am = AdManagerLink::Get();
  if (!am) return;  // no video to watch: the pop-up stays with both buttons
  // The answer arrives later, when the pop-up may be gone. The Ref is then empty and nothing is
  // paid.
  Ref<CoinsAddedPopUp> self(this);
  am->ShowRewardVideoWithCallback([self](bool rewarded) {
    CoinsAddedPopUp* p = self.get();
    if (!p || !rewarded) return;
    // Doubling in 64 bits keeps a large amount from overflowing: 1,500,000,000 becomes
    // 3,000,000,000 and is then cut to 2,147,483,647.
    int64_t twice = int64_t{p->gotCoins} * 2;
    if (twice > std::numeric_limits<int>::max()) twice = std::numeric_limits<int>::max();
    p->Pay(static_cast<int>(twice));
    p->Invoke("Close", 0.5f, [p] { p->Close(); });
  });
}

void CoinsAddedPopUp::Close() { gameObject()->SetActive(false); }

void CoinsAddedPopUp::Reflect(Fields<CoinsAddedPopUp>& f) {
  f("PopUp", &CoinsAddedPopUp::PopUp)("ClaimBtn", &CoinsAddedPopUp::ClaimBtn)(
      "Claim2XBtn", &CoinsAddedPopUp::Claim2XBtn)("Desc", &CoinsAddedPopUp::Desc)(
      "RewardDesc", &CoinsAddedPopUp::RewardDesc)("gotCoins", &CoinsAddedPopUp::gotCoins);
}
