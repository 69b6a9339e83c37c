// The level solver: finds a winning order of pin operations for each level, headless in the
// real game scene, and keeps it as a replay; --check proves every stored replay still wins
// and that no level wins without input.
//   pinfall-solve [--level N] [--max-ops K]    search, write content/replays/levelNN.json
//   pinfall-solve --check [--level N]          replay and fail on any level that no longer wins
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneFile.h"
#include "game/levels/GameManager.h"
#include "game/liquids/PipeConnector.h"
#include "game/mechanisms/PinPathMover.h"
#include "game/mechanisms/PinPullerType2.h"
#include "levelrun/LevelRun.h"

namespace fs = std::filesystem;
using levelrun::Outcome;

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::string ReplayPath(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "replays/level%02d.json", level);
  return engine::scene::ContentPath(name);
}

int LevelCount() {
  levelrun::SessionOptions o;
  levelrun::Session s(o);
  if (!s.ok()) {
    std::fprintf(stderr, "pinfall-solve: %s\n", s.error().c_str());
    return 0;
  }
  BaseGame::GameManager* gm = BaseGame::GameManager::Instance.get();
  return gm ? static_cast<int>(gm->levelsList.size()) : 0;
}

// Pins answer from one second after the level starts.
constexpr double kFirstMove = 1.1;
// After an operation: wait for the drops to settle, at least this long and at most that long.
constexpr double kMinWait = 0.6, kMaxWait = 4.0, kReactionWait = 1.2;
// After the last operation: how long the outcome may take.
constexpr double kFinalWait = 12.0;

struct Trial {
  Outcome outcome = Outcome::Undecided;
  int stars = 0;
  bool decidedEarly = false;  // the outcome came before the last operation
  levelrun::Replay replay;
  levelrun::Result result;
};

bool RunUntil(levelrun::Session& s, const std::function<bool()>& done, double limit) {
  while (s.time() < limit) {
    if (!s.Frame()) return false;
    if (done()) return true;
  }
  return false;
}

// What a player can do in a level: tap a puller, a path pin or a switch pin, drag a dragger
// along its rail, or draw a pipe from where it rests onto its joint.
struct Op {
  bool drag = false;
  engine::Vector2 from, to;
  double seconds = 0;
};

engine::Vector2 HandleOf(engine::GameObject* go) {
  for (auto& c : go->components())
    if (auto* col = dynamic_cast<engine::Collider2D*>(c.get()); col && col->isActiveAndEnabled())
      return col->boundsCenter();
  return go->transform()->position().xy();
}

// The level's operations in a fixed order: pullers and draggers, path pins, switch pins,
// pipes. A pipe already joined is no longer an operation.
std::vector<Op> Ops(levelrun::Session& s) {
  std::vector<Op> out;
  for (const levelrun::PinInfo& p : s.Pins()) {
    Op op;
    op.from = p.handle;
    if (p.dragger) {
      op.drag = true;
      op.to = p.dragTo;
      op.seconds = 0.5;
    }
    out.push_back(op);
  }
  BaseGame::GameManager* gm = BaseGame::GameManager::Instance.get();
  engine::GameObject* level = gm ? gm->activeLevel() : nullptr;
  if (!level) return out;
  std::vector<PinPathMover*> paths;
  level->GetComponentsInChildren<PinPathMover>(paths);
  for (PinPathMover* p : paths)
    if (p->isActiveAndEnabled()) out.push_back({false, HandleOf(p->gameObject()), {}, 0});
  std::vector<PinPullerType2*> switches;
  level->GetComponentsInChildren<PinPullerType2>(switches);
  for (PinPullerType2* p : switches)
    if (p->isActiveAndEnabled()) out.push_back({false, HandleOf(p->gameObject()), {}, 0});
  std::vector<PipeConnector*> pipes;
  level->GetComponentsInChildren<PipeConnector>(pipes);
  for (PipeConnector* p : pipes) {
    if (!p->isActiveAndEnabled() || !p->pointToConnect || !p->defaultEndPoint) continue;
    Op op;
    op.drag = true;
    op.from = p->defaultEndPoint->position().xy();
    op.to = p->pointToConnect->position().xy();
    // Slow enough that a frame of the drag lands within reach of the joint.
    op.seconds = std::max(0.8, (op.to - op.from).magnitude() / 6.0);
    if (!p->connected) out.push_back(op);
  }
  return out;
}

// Plays a sequence of operations (indices into the level's operation list), each after the
// drops have settled.
Trial Play(int level, const std::vector<int>& ops) {
  Trial t;
  levelrun::SessionOptions o;
  o.level = level;
  levelrun::Session s(o);
  t.replay.level = level;
  if (!s.ok()) return t;
  RunUntil(
      s, [] { return false; }, kFirstMove);
  for (size_t k = 0; k < ops.size(); ++k) {
    if (s.decided()) {
      t.decidedEarly = true;
      break;
    }
    std::vector<Op> all = Ops(s);
    if (ops[k] >= static_cast<int>(all.size())) break;
    const Op& op = all[ops[k]];
    if (op.drag)
      s.Drag(op.from, op.to, op.seconds);
    else
      s.Tap(op.from);
    double from = s.time();
    double settled = 0;
    RunUntil(
        s,
        [&] {
          if (s.decided()) return true;
          if (s.busy()) return false;
          settled = s.Settled() ? settled + 1.0 / 60 : 0;
          return s.time() - from >= kMinWait && settled >= 0.25;
        },
        from + kMaxWait);
    // Lava and water go a second after they meet: let what touched finish.
    double calm = s.time();
    RunUntil(
        s, [&] { return s.decided(); }, calm + kReactionWait);
  }
  if (!s.decided()) {
    double from = s.time(), settled = 0;
    RunUntil(
        s,
        [&] {
          if (s.decided()) return true;
          settled = s.Settled() ? settled + 1.0 / 60 : 0;
          return !s.busy() && settled >= 2.0;
        },
        from + kFinalWait);
  }
  t.result = s.result();
  t.outcome = t.result.outcome;
  t.stars = t.result.stars;
  t.replay.actions = s.recorded();
  return t;
}

struct Solution {
  bool solved = false;
  Trial best;
  int runs = 0;
  double seconds = 0;
};

// Breadth first over sequences of operations: each pin at most twice, never twice in a row.
// A prefix that already decided the level is not extended; a three-star win ends the search.
Solution Solve(int level, int maxOps) {
  Solution sol;
  auto start = Clock::now();
  int pinCount = 0;
  {
    levelrun::SessionOptions o;
    o.level = level;
    levelrun::Session s(o);
    while (s.ok() && s.time() < kFirstMove) s.Frame();
    pinCount = static_cast<int>(Ops(s).size());
  }
  std::vector<std::vector<int>> frontier = {{}};
  std::map<std::vector<int>, bool> closed;  // prefixes whose outcome came early
  for (int len = 1; len <= maxOps && !frontier.empty(); ++len) {
    std::vector<std::vector<int>> next;
    for (const auto& prefix : frontier)
      for (int p = 0; p < pinCount; ++p) {
        if (!prefix.empty() && prefix.back() == p) continue;
        if (std::count(prefix.begin(), prefix.end(), p) >= 2) continue;
        std::vector<int> seq = prefix;
        seq.push_back(p);
        Trial t = Play(level, seq);
        ++sol.runs;
        bool better = t.outcome == Outcome::Won &&
                      (!sol.solved || t.stars > sol.best.stars ||
                       (t.stars == sol.best.stars && t.replay.actions.size() < sol.best.replay.actions.size()));
        if (better) {
          sol.solved = true;
          sol.best = t;
          if (t.stars >= 3) {
            sol.seconds = Since(start);
            return sol;
          }
        }
        if (t.outcome == Outcome::Undecided && !t.decidedEarly) next.push_back(seq);
      }
    frontier = next;
  }
  sol.seconds = Since(start);
  return sol;
}

// Replays the stored solution and an empty one; false when the level no longer wins, or
// wins on its own.
bool Check(int level, std::string* line) {
  auto start = Clock::now();
  levelrun::Replay replay;
  std::string err;
  char buf[256];
  if (!levelrun::ReadReplay(ReplayPath(level), &replay, &err)) {
    std::snprintf(buf, sizeof buf, "level %2d: FAIL no replay (%s)", level, err.c_str());
    *line = buf;
    return false;
  }
  levelrun::PlayOptions po;
  po.maxSeconds = 40;
  levelrun::Result won, idle;
  {
    levelrun::SessionOptions o;
    o.level = level;
    levelrun::Session s(o);
    won = levelrun::PlayReplay(s, replay, po, &err);
  }
  {
    levelrun::SessionOptions o;
    o.level = level;
    levelrun::Session s(o);
    idle = levelrun::PlayReplay(s, levelrun::Replay{level, {}}, po, &err);
  }
  bool ok = won.outcome == Outcome::Won && idle.outcome != Outcome::Won;
  std::snprintf(buf, sizeof buf, "level %2d: %s replay %s, %d stars, water %d/%d, lava %d/%d; no input: %s; %.1f s",
                level, ok ? "ok  " : "FAIL", levelrun::OutcomeName(won.outcome), won.stars, won.water, won.waterTotal,
                won.lava, won.lavaTotal, levelrun::OutcomeName(idle.outcome), Since(start));
  *line = buf;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Finds and checks a winning sequence of pin operations for each level."};
  int only = 0, maxOps = 4;
  bool check = false;
  cli.add_option("--level", only, "only this level");
  cli.add_option("--max-ops", maxOps, "longest sequence of pin operations to try");
  cli.add_flag("--check", check, "replay the stored solutions instead of searching");
  CLI11_PARSE(cli, argc, argv);

  int count = LevelCount();
  if (count <= 0) return 2;
  if (only > count) {
    std::fprintf(stderr, "pinfall-solve: there are only %d levels\n", count);
    return 2;
  }
  int first = only > 0 ? only : 1, last = only > 0 ? only : count;
  int failures = 0;
  for (int level = first; level <= last; ++level) {
    if (check) {
      std::string line;
      if (!Check(level, &line)) ++failures;
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
      continue;
    }
    Solution sol = Solve(level, maxOps);
    if (sol.solved) {
      std::string err;
      if (!levelrun::WriteReplay(ReplayPath(level), sol.best.replay, &err)) {
        std::fprintf(stderr, "pinfall-solve: %s\n", err.c_str());
        ++failures;
      }
      std::printf("level %2d: solved, %d stars, %zu operations, water %d/%d; %d runs, %.1f s\n", level, sol.best.stars,
                  sol.best.replay.actions.size(), sol.best.result.water, sol.best.result.waterTotal, sol.runs,
                  sol.seconds);
    } else {
      ++failures;
      std::printf("level %2d: NOT solved; %d runs, %.1f s\n", level, sol.runs, sol.seconds);
    }
    std::fflush(stdout);
  }
  return failures ? 1 : 0;
}
