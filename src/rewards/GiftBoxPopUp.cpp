/*
 * Trades a watched video for a random gift from the configured list. Nothing is paid here: the
 * chosen amount goes to CoinsAddedPopUp, which pays when the player claims it. The box closes
 * before that pop-up opens, so the two are not shown together.
 */
#include "rewards/GiftBoxPopUp.h"

#include "base/AdManagerLink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "rewards/CoinsAddedPopUp.h"
#include "rewards/PopUpMotion.h"

using namespace engine;

void GiftBoxPopUp::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void GiftBoxPopUp::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void GiftBoxPopUp::Open() {
  Log::Debug("gift box opened");
  gameObject()->SetActive(true);
  PopUpMotion::SlideIn(PopUp.get(), 0, 1000);
  // The refusal appears late, 1.5 s after opening, while the continue button is there from the
  // start.
  PopUpMotion::PopIn(NoThanksBtn.get(), 1.5f);
}

void GiftBoxPopUp::ContinueBtnClick() {
  AdManagerLink* am = AdManagerLink::Get();
  // Without an ad manager the press does nothing and the box stays open, leaving the refusal as
  // the way out.
  if (!am) return;
  Ref<GiftBoxPopUp> self(this);
  am->ShowRewardVideoWithCallback([self](bool done) {
    GiftBoxPopUp* box = self.get();
    // An unfinished video gives nothing and the box stays up.
    if (!box || !done) return;
    box->Close();
    // The manager is looked up again because this runs after the video, when the pointer taken at
    // the press may no longer hold.
    AdManagerLink* link = AdManagerLink::Get();
    // No gift configured: the box closes and nothing is offered.
    if (!link || link->giftBoxCoins().empty()) return;
    const std::vector<int>& gifts = link->giftBoxCoins();
    // This relies on Range leaving out its upper bound: with three gifts the index must be 0, 1 or
    // 2.
    int coins = gifts[Random::Range(0, static_cast<int>(gifts.size()))];
    if (CoinsAddedPopUp* p = CoinsAddedPopUp::instance.get()) p->Open(coins, int(AdManagerLink::RewardDescType::Gift));
  });
}

void GiftBoxPopUp::NoThanksBtnClick() { Close(); }

void GiftBoxPopUp::Close() { gameObject()->SetActive(false); }

void GiftBoxPopUp::Reflect(Fields<GiftBoxPopUp>& f) {
  f("PopUp", &GiftBoxPopUp::PopUp)("ContinueBtn", &GiftBoxPopUp::ContinueBtn)("NoThanksBtn",
                                                                              &GiftBoxPopUp::NoThanksBtn);
}

void GiftBoxPopUp::Actions(engine::Actions<GiftBoxPopUp>& a) {
  a("Open", &GiftBoxPopUp::Open)("ContinueBtnClick", &GiftBoxPopUp::ContinueBtnClick)(
      "NoThanksBtnClick", &GiftBoxPopUp::NoThanksBtnClick)("Close", &GiftBoxPopUp::Close);
}
