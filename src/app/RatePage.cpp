/*
 * Runs the rating pop-up from opening to the player's choice. StarClick reveals RateBtn or
 * ThankYouBtn by the star count, and the click on either saves the flag, raises the signal and
 * closes. Close alone saves nothing, so the player still counts as not having rated.
 */
#include "app/RatePage.h"

#include "app/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "rewards/PopUpMotion.h"

using namespace engine;

namespace {
void Show(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void RatePage::ResetStatics() {
  instance.reset();
  // Listeners of a finished run must not be called in the next.
  RateSuccessCallBack.Clear();
}

void RatePage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void RatePage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void RatePage::Open() {
  Log::Debug("rate pop-up opened");
  gameObject()->SetActive(true);
  // Clears what an earlier visit left; neither button shows until a star is tapped.
  for (auto& s : FillStars) Show(s, false);
  Show(RateBtn, false);
  Show(ThankYouBtn, false);
  AdManager* am = AdManager::instance.get();
  // An empty description leaves the text already on the label.
  if (am && !am->RateDesc.empty())
    if (Text* t = Desc.get()) t->setText(am->RateDesc);
  PopUpMotion::SlideIn(PopUp.get(), 0, 1000);
}

void RatePage::StarClick(int StarCount) {
  // Both go off first, so changing from five stars to two swaps RateBtn for ThankYouBtn.
  Show(RateBtn, false);
  Show(ThankYouBtn, false);
  // Stars above the tapped one keep whatever they showed.
  for (int i = 0; i < StarCount && i < static_cast<int>(FillStars.size()); ++i) Show(FillStars[i], true);
  // A tap on star 4 shows RateBtn, a tap on star 3 ThankYouBtn.
  Show(StarCount >= kStoreStars ? RateBtn : ThankYouBtn, true);
}

void RatePage::RateClick() {
  PlayerPrefs::SetString(kRatedKey, "true");
  if (AdManager* am = AdManager::instance.get()) {
    am->OpenStorePage();
    if (am->RateCoins > 0) am->AddCoinsWithDelay(2.0f, am->RateCoins, AdManager::RewardDescType::Rating);
  }
  // Raised after the flag is saved, so a listener that reads the flag finds "true".
  RateSuccessCallBack.Emit();
  Close();
}

void RatePage::ThankYouClick() {
  PlayerPrefs::SetString(kRatedKey, "true");
  RateSuccessCallBack.Emit();
  Close();
}

void RatePage::Close() { gameObject()->SetActive(false); }

void RatePage::Reflect(Fields<RatePage>& f) {
  f("PopUp", &RatePage::PopUp)("FillStars", &RatePage::FillStars)("RateBtn", &RatePage::RateBtn)(
      "ThankYouBtn", &RatePage::ThankYouBtn)("Desc", &RatePage::Desc);
}

void RatePage::Actions(engine::Actions<RatePage>& a) {
  a("Open", &RatePage::Open)("StarClick", &RatePage::StarClick)("RateClick", &RatePage::RateClick)(
      "ThankYouClick", &RatePage::ThankYouClick)("Close", &RatePage::Close);
}
