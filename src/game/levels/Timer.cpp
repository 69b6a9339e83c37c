/*
 * Adds up the time of the level in a static total and writes it to the text on the same object,
 * counting up, or down from totalseconds in a bonus level. Awake clears the total and Start begins
 * the count; a countdown stops itself at zero.
 */
#include "game/levels/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"

namespace BaseGame {

using namespace engine;

void Timer::Awake() { timeSpend = 0; }

void Timer::Start() {
  Instance = this;
  _timerTxt = GetComponent<Text>();
  ts = totalseconds;
  timerActive = true;
}

void Timer::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

// Reloads the countdown length but keeps timeSpend, so the clock goes on from the time already
// spent.
void Timer::StartTimer() {
  ts = totalseconds;
  timerActive = true;
}

void Timer::StopTimer() { timerActive = false; }

int Timer::TimeSpent() { return Mathf::RoundToInt(timeSpend); }

std::string Timer::Format(double seconds) {
  long long s = static_cast<long long>(std::llround(std::fabs(seconds)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", (s / 60) % 60, s % 60);
  return buf;
}

// Runs on every fixed step, so it stops with the clock and while the level is paused.
void Timer::FixedUpdate() {
  if (!timerActive || GameManager::isPause) return;
  timeSpend += Time::deltaTime();
  double shown = GameManager::isBonusLevel ? ts - Mathf::RoundToInt(timeSpend) : Mathf::RoundToInt(timeSpend);
  _newTime = shown;
  if (Text* t = _timerTxt.get()) t->setText(Format(shown));
  if (GameManager::isBonusLevel && shown <= 0) timerActive = false;
}

}  // namespace BaseGame
