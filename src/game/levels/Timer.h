// The level clock on the HUD: time spent in the level, or in a bonus level the time left.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Text;
}

namespace BaseGame {

class Timer : public engine::Component {
 public:
  // Shared state; lives as long as the process. Each default is written once, here; ResetStatics
  // assigns a fresh Statics, and the names below are its fields.
  struct Statics {
    engine::Ref<Timer> Instance;  // the level's timer, set when it is created
    // Seconds spent in the current level; 1 until the first timer of the process is created.
    float timeSpend = 1;
  };
  static Statics statics_;
  static inline engine::Ref<Timer>& Instance = statics_.Instance;
  static inline float& timeSpend = statics_.timeSpend;
  static void ResetStatics() { statics_ = Statics{}; }

  int totalseconds = 0;  // countdown length in a bonus level
  engine::Ref<engine::Text> _timerTxt;
  double ts = 0;  // totalseconds as a span, in seconds
  bool timerActive = false;
  double _newTime = 0;  // the span last shown, in seconds

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void StartTimer();
  void StopTimer();
  // Time spent, rounded to whole seconds (halves to the even neighbour).
  static int TimeSpent();
  // Minutes and seconds, two digits each ("01:05"); the hours of a long span are dropped.
  static std::string Format(double seconds);

  static void Reflect(engine::Fields<Timer>& f) { f("totalseconds", &Timer::totalseconds); }
};

inline Timer::Statics Timer::statics_;

}  // namespace BaseGame
