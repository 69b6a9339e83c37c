/*
 * Keeps the rate button in step with the saved rating: Start reads the flag, and while enabled the
 * handler listens for RatePage's signal to switch the button off at once.
 */
#include "app/RateBtnHandler.h"

#include "app/AdManager.h"
#include "app/RatePage.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"

using namespace engine;

void RateBtnHandler::OnEnable() {
  // One Add for each Remove: a second Add would overwrite token_ and leave the first listener
  // behind.
  if (listening_) return;
  Ref<RateBtnHandler> self(this);
  token_ = RatePage::RateSuccessCallBack.Add([self] {
    if (RateBtnHandler* h = self.get()) h->Disable();
  });
  listening_ = true;
}

void RateBtnHandler::OnDisable() {
  if (!listening_) return;
  RatePage::RateSuccessCallBack.Remove(token_);
  listening_ = false;
}

void RateBtnHandler::Start() {
  Button* b = GetComponent<Button>();
  if (!b) return;
  // Once rated, the click listener is not even added.
  if (PlayerPrefs::GetString(RatePage::kRatedKey, "false") == "true") return Disable();
  b->setInteractable(true);
  b->onClick.AddListener([] {
    if (AdManager* am = AdManager::instance.get()) am->ShowRatePopUp();
  });
}

void RateBtnHandler::Disable() {
  if (Button* b = GetComponent<Button>()) b->setInteractable(false);
}
