// The game clock: scaled and unscaled time, the time scale and the fixed step.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
 public:
  // Game time in seconds; stands still while the time scale is 0.
  double time() const { return time_; }
  // Seconds this frame took in game time; the fixed step inside fixed updates.
  float deltaTime() const { return inFixed_ ? fixedDeltaTime_ : delta_; }
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float timeScale() const { return scale_; }
  void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float s) { fixedDeltaTime_ = s > 1e-4f ? s : 1e-4f; }
  // Longest frame the clock accepts; a longer stall counts as this long.
  float maximumDeltaTime() const { return maxDelta_; }
  void setMaximumDeltaTime(float s) { maxDelta_ = s; }
  uint64_t frameCount() const { return frame_; }
  bool inFixedStep() const { return inFixed_; }

  // Called by the frame loop.
  void BeginFrame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    if (realDelta > maxDelta_) realDelta = maxDelta_;
    ++frame_;
    unscaledDelta_ = realDelta;
    unscaledTime_ += realDelta;
    delta_ = realDelta * scale_;
    time_ += delta_;
    fixedAccumulator_ += delta_;
  }
  // True while another fixed step is owed this frame.
  bool TakeFixedStep() {
    // A small tolerance keeps a 1/60 frame with a 1/60 step at exactly one step.
    if (fixedAccumulator_ + 1e-6 >= fixedDeltaTime_) {
      fixedAccumulator_ -= fixedDeltaTime_;
      return true;
    }
    return false;
  }
  void SetInFixedStep(bool v) { inFixed_ = v; }

 private:
  double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
  float delta_ = 0, unscaledDelta_ = 0, scale_ = 1, fixedDeltaTime_ = 1.0f / 60.0f, maxDelta_ = 0.1f;
  uint64_t frame_ = 0;
  bool inFixed_ = false;
};

}  // namespace engine
