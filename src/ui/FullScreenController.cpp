#include "ui/FullScreenController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

using namespace engine;

void FullScreenController::Awake() {
  if (PlayerPrefs::GetInt(kSavedKey, 0) != 0) return;
  SetFullScreen(false);
  // Saved at once: leaving the app within the second must not repeat this next time.
  PlayerPrefs::SetInt(kSavedKey, 1);
  Invoke("FullScreenOn", 1, [this] { SetFullScreen(true); });
}

void FullScreenController::SetFullScreen(bool on) {
  requests_->push_back(on);
  Log::Debug(on ? "full screen on (nothing to do on the desktop)" : "full screen off (nothing to do on the desktop)");
}
