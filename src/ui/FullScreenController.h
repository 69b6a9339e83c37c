// On the app's very first start, switches full-screen mode off and a second later on again
// (a phone's way of settling the system bars). The desktop has no such mode: the requests
// are only logged and kept in `fullScreenRequests`.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class FullScreenController : public engine::Component {
 public:
  static inline const char* kSavedKey = "EnableFullScreen";  // 1 once done

  void Awake() override;

  // The modes asked for so far, in order (true: full screen).
  const std::vector<bool>& fullScreenRequests() const { return *requests_; }

 private:
  void SetFullScreen(bool on);
  engine::Transient<std::vector<bool>> requests_;
};
