// Playing one level of the real game scene with scripted input: a library that the
// executable's headless runner, the level solver and the tests link, so a replay plays the
// same way in each. The replay format is in Replay.h.
// Input goes the player's way: world point -> screen pixels through the level's pin camera
// -> pointer events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/prefs/InstanceLock.h"
#include "levelrun/Replay.h"

namespace levelrun {

enum class Outcome { Undecided, Won, Lost };
const char* OutcomeName(Outcome o);

struct Result {
  int level = 0;
  Outcome outcome = Outcome::Undecided;
  int stars = 0;
  int water = 0, waterTotal = 0, lava = 0, lavaTotal = 0;
  double seconds = 0;  // game time of the outcome, or of the end of an undecided run
};
// The runner's one-line JSON report.
std::string ResultJson(const Result& r);

// A pin of the level being played, as a player finds it.
struct PinInfo {
  bool dragger = false;
  engine::Vector2 handle;  // where a finger takes it now
  // Draggers: where a finger moves to carry the pin to the far end of its rail from where
  // it is now (the near end when it already sits at the far end).
  engine::Vector2 dragTo;
  bool atFarEnd = false;  // dragger near its rail's far end, or puller switched on
};

// How many levels the game scene lists (its GameManager's "levelsList"); 0, with `error`,
// when the scene file cannot be read.
int GameLevelCount(std::string* error);

struct SessionOptions {
  int level = 1;
  bool headless = true;
  uint64_t seed = 1;
  std::string dataDir;  // saved settings on disk here; empty: in memory
};

// One engine with the game scene loaded at a level. Statics are reset first, so every
// session starts as a fresh app would.
class Session {
 public:
  explicit Session(const SessionOptions& o);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  engine::Engine& engine() { return *engine_; }

  // Seconds of game time since the game scene loaded.
  double time() const;
  // Runs one frame: due replay actions and drags first, then the engine. Returns false when
  // the window was closed or the app asked to quit.
  bool Frame(float realDelta = 0);
  // Queues a replay's actions; each goes in at the first frame at or after its time.
  void Play(const Replay& r);
  // Input now (before the next frame), recorded so that a replay can repeat it.
  void Tap(engine::Vector2 world);
  void Drag(engine::Vector2 from, engine::Vector2 to, double seconds);
  bool busy() const;  // a drag or a queued action is still to come
  const std::vector<Action>& recorded() const { return recorded_; }

  Outcome outcome() const { return outcome_; }
  // The result so far; once decided, the values at the moment the stars were rated (the
  // result sequence clears the counts later).
  Result result() const;
  // True once the outcome is final: a loss, or a win whose stars have been rated.
  bool decided() const { return finished_; }
  // Almost no drop moves any more.
  bool Settled() const;
  std::vector<PinInfo> Pins() const;

  bool SaveScreenshot(const std::string& path);

  // Wall and processor time of every frame run so far, with the game time at its end; the
  // scene load is not a frame. Processor time leaves out the time other programs had the
  // core, which on a busy machine is most of a slow frame's wall time.
  struct FrameTime {
    double seconds = 0, ms = 0, cpuMs = 0;
  };
  const std::vector<FrameTime>& frameTimes() const { return frameTimes_; }
  const FrameTime& load() const { return load_; }

 private:
  void Observe();
  void ApplyInput();
  engine::Vector2 Pixel(engine::Vector2 world) const;
  Result Snapshot() const;

  SessionOptions options_;
  // Held while the engine (and its saved settings) lives: declared first, let go last.
  std::unique_ptr<engine::InstanceLock> lock_;
  std::unique_ptr<engine::Engine> engine_;
  std::string error_;
  double t0_ = 0;
  std::vector<Action> queue_;
  size_t next_ = 0;
  std::vector<Action> recorded_;
  bool dragging_ = false;
  Action drag_;
  Outcome outcome_ = Outcome::Undecided;
  double outcomeAt_ = 0;
  bool finished_ = false;
  Result final_;
  std::vector<FrameTime> frameTimes_;
  FrameTime load_;
};

// The frame-time record as text: a header, then "frame,seconds,ms,cpu_ms" a line (seconds:
// the game time at the end of the frame; ms: wall time; cpu_ms: processor time); the scene
// load comes first as frame 0.
std::string FrameTimesCsv(const Session& s);

struct PlayOptions {
  double maxSeconds = 30;
  // Keep playing after the outcome until this game time (screenshots of what follows).
  double runUntil = -1;
  std::string screenshot;
  double screenshotAt = -1;  // -1: the last frame
};

// Plays `replay` in `session` until the outcome is final, the replay is done and nothing
// moves any more, or maxSeconds have passed.
Result PlayReplay(Session& session, const Replay& replay, const PlayOptions& options, std::string* error);

// PlayReplay a frame at a time, for a caller whose frame loop is not its own (a browser
// page runs one frame per animation callback). The session and options must outlive it.
class ReplayPlayer {
 public:
  ReplayPlayer(Session& session, const Replay& replay, const PlayOptions& options);
  // Runs the next frame. Returns false, without running one, once the run is over.
  bool Step();
  // Takes the screenshot of the last frame if one is asked for and returns the result; a
  // screenshot that could not be written is reported in `error`.
  Result Finish(std::string* error);

 private:
  Session& s_;
  const PlayOptions& o_;
  double lastAt_ = 0;
  double settledFor_ = 0;
  bool shot_ = false;
  bool over_ = false;
  std::string error_;
};

}  // namespace levelrun
