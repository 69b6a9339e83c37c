/*
 * Offers a fixed gift that can be claimed singly or doubled by a video. Both ways end in Pay,
 * where the claimed_ flag lets one payment through per opening, starts the coin effect and
 * schedules the closing. Open puts the amount, the flag and the buttons back to their starting
 * state, so it must run before each new claim.
 */
#include "rewards/DailyGiftPage.h"

#include "base/AdManagerLink.h"
#include "base/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "rewards/CallbacksController.h"
#include "rewards/PopUpMotion.h"

using namespace engine;

void DailyGiftPage::Awake() {
  Instance = this;
  gameObject()->SetActive(false);
}

void DailyGiftPage::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

// An empty reference or an object without a Button is passed over, so a scene may leave either
// button out.
void DailyGiftPage::SetClaimable(bool on) {
  for (GameObject* g : {Claim.get(), ClaimDouble.get()})
    if (Button* b = g ? g->GetComponent<Button>() : nullptr) b->setInteractable(on);
}

void DailyGiftPage::Open() {
  Log::Debug("daily gift opened");
  gameObject()->SetActive(true);
  // The effect may still be switched on from an earlier claim; it stays off until Pay.
  if (GameObject* e = CoinEffect.get()) e->SetActive(false);
  PopUpMotion::SlideIn(PopUp.get(), -1000, 0);
  // A finished video doubles this field in place, so without the reset a second opening would
  // start from 2000.
  CoinsCount = kGiftCoins;
  claimed_ = false;
  SetClaimable(true);
  PopUpMotion::PopIn(ClaimDouble.get(), 0.6f);
  PopUpMotion::PopIn(Claim.get(), 0.8f);
  PopUpMotion::PopIn(CloseBtn.get(), 2.5f);
}

void DailyGiftPage::Pay(int coins) {
  // Two taps inside the closing delay must not pay twice.
  if (claimed_) return;
  claimed_ = true;
  SetClaimable(false);
  if (CallbacksController* cc = CallbacksController::instance.get())
    cc->AddCoins(coins);
  else
    StoreManager::AddCoins(coins, true);
  if (AdManagerLink* am = AdManagerLink::Get()) am->EnableParticlesCamera();
  if (GameObject* e = CoinEffect.get()) e->SetActive(true);
  // The name given here is the one Close cancels by.
  Invoke("Close", kCloseDelay, [this] { Close(); });
}

void DailyGiftPage::ClaimBtnClick() { Pay(CoinsCount); }

void DailyGiftPage::ClaimVideoBtnClick() {
  if (claimed_) return;
  AdManagerLink* am = AdManagerLink::Get();
  // With no ad manager there is no video to show, so the player gets the single amount.
  if (!am) return ClaimBtnClick();
  Ref<DailyGiftPage> self(this);
  am->ShowRewardVideoWithCallback([self](bool done) {
    DailyGiftPage* page = self.get();
    if (!page) return;
    // An unfinished video still pays the single amount.
    if (done) page->CoinsCount = 2 * page->CoinsCount;
    // Pay tests claimed_ again, so a plain claim made while the video was pending is not followed
    // by a second payment.
    page->Pay(page->CoinsCount);
  });
}

void DailyGiftPage::Close() {
  // Closing by hand during the 1.5 s delay drops the pending close; otherwise it could shut a page
  // that had been opened again meanwhile.
  CancelInvoke("Close");
  if (AdManagerLink* am = AdManagerLink::Get()) am->DisableParticlesCamera();
  gameObject()->SetActive(false);
}

void DailyGiftPage::Reflect(Fields<DailyGiftPage>& f) {
  f("PopUp", &DailyGiftPage::PopUp)("ClaimDouble", &DailyGiftPage::ClaimDouble)("Claim", &DailyGiftPage::Claim)(
      "CloseBtn", &DailyGiftPage::CloseBtn)("CoinEffect", &DailyGiftPage::CoinEffect);
}

void DailyGiftPage::Actions(engine::Actions<DailyGiftPage>& a) {
  a("Open", &DailyGiftPage::Open)("ClaimBtnClick", &DailyGiftPage::ClaimBtnClick)(
      "ClaimVideoBtnClick", &DailyGiftPage::ClaimVideoBtnClick)("Close", &DailyGiftPage::Close);
}
