// Replays: the timed taps and drags of a level run, as JSON a person can edit. Times are
// seconds of game time since the game scene loaded (pins answer from 1 s on), points are
// world units:
//   {"level": 3, "actions": [{"at": 1.5, "tap": [x, y]},
//                            {"at": 4.0, "drag": {"from": [x, y], "to": [x, y], "seconds": 0.6}}]}
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace levelrun {

// The longest game time a run, a replay's action or a screenshot may ask for: an hour.
constexpr double kMaxGameSeconds = 3600;
// Replay points lie on or near the screen; anything farther out is a mistake in the file.
constexpr double kMaxReplayCoordinate = 1000;

struct Action {
  enum class Kind { Tap, Drag };
  double at = 0;
  Kind kind = Kind::Tap;
  engine::Vector2 from, to;  // a tap uses `from`
  double seconds = 0;        // length of a drag
};

struct Replay {
  int level = 0;
  std::vector<Action> actions;
};

bool ParseReplay(const std::string& text, Replay* out, std::string* error);
bool ReadReplay(const std::string& path, Replay* out, std::string* error);
// One action a line, so that a person can read and edit it.
std::string ReplayText(const Replay& r);
bool WriteReplay(const std::string& path, const Replay& r, std::string* error);

}  // namespace levelrun
