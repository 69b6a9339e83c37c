// The reminder that invites the player back: every load of the scene that holds this
// cancels the reminders scheduled before and sets one for a chosen number of hours later.
// Saved integers "Stopnotification" (1 turns reminders off) and "Notificationtimerindex"
// (which text and delay) are read as stored; nothing in the game writes them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class Notifynow : public engine::Component {
 public:
  static inline engine::Ref<Notifynow> Instance;
  static void ResetStatics() { Instance.reset(); }

  static constexpr const char* kStopKey = "Stopnotification";
  static constexpr const char* kIndexKey = "Notificationtimerindex";

  std::vector<std::string> Allnotificaiontexts;
  std::vector<int> AllTimervalueinhrs{5, 24, 48, 72, 120, 168, 360, 528, 720};
  // The title of every reminder: the app's product name.
  std::string productName = "Pinfall";

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::Fields<Notifynow>& f);
};
