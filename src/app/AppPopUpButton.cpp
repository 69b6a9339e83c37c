/*
 * Turns a press of the button on the same object into the call that the text in `opens` chooses;
 * the listener added in Start leads to Open.
 */
#include "app/AppPopUpButton.h"

#include "app/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "rewards/DailyGiftPage.h"

using namespace engine;

void AppPopUpButton::Start() {
  if (Button* b = GetComponent<Button>()) {
    // The listener holds a Ref, so a press after this component is gone does nothing.
    Ref<AppPopUpButton> self(this);
    b->onClick.AddListener([self] {
      if (AppPopUpButton* p = self.get()) p->Open();
    });
  }
}

void AppPopUpButton::Open() const {
  AdManager* am = AdManager::instance.get();
  // Tested before the manager, so the daily gift opens even without one.
  if (opens == "DailyGift") {
    if (DailyGiftPage* d = DailyGiftPage::Instance.get()) d->Open();
  } else if (!am) {
    Log::Debug("no app manager for the " + opens + " button");
  } else if (opens == "Share") {
    am->ShowSharePopUp();
  } else if (opens == "Rate") {
    am->ShowRatePopUp();
  } else if (opens == "MoreGames") {
    am->ShowMoreGames();
  } else {
    Log::Warn("AppPopUpButton: nothing called \"" + opens + "\" to open");
  }
}
