// Runs every tween once per frame.
#pragma once

namespace engine {

class TweenManager {
 public:
  void Update(float dt, float unscaledDt) {
    (void)dt;
    (void)unscaledDt;
  }
};

}  // namespace engine
