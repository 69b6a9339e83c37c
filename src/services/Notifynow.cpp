#include "services/Notifynow.h"

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"

using namespace engine;

void Notifynow::Awake() {
  Instance = this;
  if (PlayerPrefs::GetInt(kStopKey, 0) == 1) return;
  Notifications& facility = Engine::Current().platform().notifications();
  facility.CancelAll();
  if (Allnotificaiontexts.empty()) return;
  int i = PlayerPrefs::GetInt(kIndexKey, 0);
  if (i < 0 || i >= static_cast<int>(Allnotificaiontexts.size()) || i >= static_cast<int>(AllTimervalueinhrs.size()))
    return;
  // One reminder, not one per text: every pass over the texts would read the same saved
  // index and schedule the same text and delay again, so the player would get copies.
  LocalNotification n;
  n.id = Random::Range(0, 2147483647);
  n.delaySeconds = AllTimervalueinhrs[i] * 3600.0;
  n.title = productName;
  n.message = " " + Allnotificaiontexts[i];
  n.sound = n.vibrate = n.lights = true;
  n.smallIcon = "heart";
  const float colour[4] = {0, 0.5f, 0, 1};
  for (int k = 0; k < 4; ++k) n.smallIconColor[k] = colour[k];
  n.largeIcon = "app_icon";
  n.ticker = "Ticker";
  facility.Schedule(n);
}

void Notifynow::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void Notifynow::Reflect(Fields<Notifynow>& f) {
  f("Allnotificaiontexts", &Notifynow::Allnotificaiontexts)("AllTimervalueinhrs", &Notifynow::AllTimervalueinhrs)(
      "productName", &Notifynow::productName);
}
