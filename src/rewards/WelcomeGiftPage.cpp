/*
 * Pays a configured welcome gift once per opening and then moves the app on to its first scene.
 * The claim button's interactable state serves as the paid mark: Open sets it, a claim clears it.
 * Closing loads the scene whether or not the gift was claimed.
 */
#include "rewards/WelcomeGiftPage.h"

#include "base/AdManagerLink.h"
#include "base/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "rewards/CallbacksController.h"
#include "rewards/PopUpMotion.h"

using namespace engine;

namespace {
Button* ButtonOf(const Ref<GameObject>& g) { return g ? g->GetComponent<Button>() : nullptr; }
}  // namespace

void WelcomeGiftPage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void WelcomeGiftPage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void WelcomeGiftPage::Open() {
  gameObject()->SetActive(true);
  if (Button* b = ButtonOf(ClaimBtn)) b->setInteractable(true);
  PopUpMotion::SlideIn(PopUp.get(), 0, 1000);
}

void WelcomeGiftPage::claimBtnClick() {
  Button* b = ButtonOf(ClaimBtn);
  if (b && !b->interactable()) return;  // paid already in this opening
  AdManagerLink* am = AdManagerLink::Get();
  // With no ad manager the amount is 0; the direct wallet path below then pays nothing.
  int coins = am ? am->welcomeGiftCoins() : 0;
  using R = AdManagerLink::RewardDescType;
  // The two kinds passed along have no effect on the payment, since this overload drops them and
  // forwards the coins alone.
  if (CallbacksController* cc = CallbacksController::instance.get())
    cc->AddCoins(coins, int(R::WelcomeGift), int(AdManagerLink::RewardType::WelcomeGift));
  else if (coins > 0)
    StoreManager::AddCoins(coins, true);
  if (b) b->setInteractable(false);
  Close();
}

// Claiming ends here too, so payment must come before this call.
void WelcomeGiftPage::Close() {
  gameObject()->SetActive(false);
  if (AdManagerLink* am = AdManagerLink::Get()) am->LoadFirstScene();
}

void WelcomeGiftPage::Reflect(Fields<WelcomeGiftPage>& f) {
  f("PopUp", &WelcomeGiftPage::PopUp)("ClaimBtn", &WelcomeGiftPage::ClaimBtn);
}

void WelcomeGiftPage::Actions(engine::Actions<WelcomeGiftPage>& a) {
  a("Open", &WelcomeGiftPage::Open)("claimBtnClick", &WelcomeGiftPage::claimBtnClick)("Close", &WelcomeGiftPage::Close);
}
