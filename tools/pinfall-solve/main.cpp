// The level solver: finds a winning order of pin operations for each level, headless in the
// real game scene, and keeps it as a replay; --check proves every stored replay still wins
// and that no level wins without input.
//   pinfall-solve [--level N] [--max-ops K]    search, write content/replays/levelNN.json
//   pinfall-solve --check [--level N]          replay and fail on any level that no longer wins
//   pinfall-solve --difficulty [--jobs N]      rate every level into docs/difficulty.md and the README
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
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

// How a player paces the operations: waiting each time until the drops have settled, or
// one operation every half second.
enum class Pace { Patient, Quick };
constexpr double kQuickGap = 0.5;

// Plays a sequence of operations (indices into the level's operation list) at the pace.
Trial Play(int level, const std::vector<int>& ops, Pace pace = Pace::Patient) {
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
    if (pace == Pace::Quick) {
      RunUntil(
          s, [&] { return s.decided(); }, from + kQuickGap);
      continue;
    }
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
// How many operations the level offers once its pins answer.
int OpCount(int level) {
  levelrun::SessionOptions o;
  o.level = level;
  levelrun::Session s(o);
  while (s.ok() && s.time() < kFirstMove) s.Frame();
  return static_cast<int>(Ops(s).size());
}

// The solver's rule for what may follow a prefix: each operation at most twice, never the
// same one twice in a row.
bool MayFollow(const std::vector<int>& prefix, int op) {
  if (!prefix.empty() && prefix.back() == op) return false;
  return std::count(prefix.begin(), prefix.end(), op) < 2;
}

Solution Solve(int level, int maxOps) {
  Solution sol;
  auto start = Clock::now();
  int pinCount = OpCount(level);
  std::vector<std::vector<int>> frontier = {{}};
  std::map<std::vector<int>, bool> closed;  // prefixes whose outcome came early
  for (int len = 1; len <= maxOps && !frontier.empty(); ++len) {
    std::vector<std::vector<int>> next;
    for (const auto& prefix : frontier)
      for (int p = 0; p < pinCount; ++p) {
        if (!MayFollow(prefix, p)) continue;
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

// ---- difficulty ----

// A level's difficulty as the solver sees it.
struct Difficulty {
  int level = 0;
  int ops = 0;        // operations the level offers
  int orders = 0;     // distinct orders tried, at both paces
  int wins = 0;       // of those, the orders that win
  int shortest = 0;   // operations in the shortest win (0: none found)
  double window = 0;  // narrowest timing window of the shortest win's operations, seconds
};

// Timing shifts tried on each operation of the shortest win, smallest first; a window of
// the widest on both sides is reported as at least that.
constexpr double kShifts[] = {0.1, 0.2, 0.4, 0.8};
constexpr double kWidest = 2 * 0.8;
// Operations are never moved before the pins answer.
constexpr double kEarliest = 1.05;

bool WinsShifted(int level, const levelrun::Replay& replay, size_t k, double shift) {
  levelrun::Replay r = replay;
  // No player can go before the pins answer: earlier means as early as that.
  double at = std::max(kEarliest, r.actions[k].at + shift);
  // Not past a neighbour: that would be another order.
  if (k > 0 && at <= r.actions[k - 1].at + r.actions[k - 1].seconds) return false;
  if (k + 1 < r.actions.size() && at + r.actions[k].seconds >= r.actions[k + 1].at) return false;
  r.actions[k].at = at;
  levelrun::SessionOptions o;
  o.level = level;
  levelrun::Session s(o);
  levelrun::PlayOptions po;
  po.maxSeconds = 40;
  std::string err;
  return levelrun::PlayReplay(s, r, po, &err).outcome == Outcome::Won;
}

// The narrowest window over the replay's operations: for each, how far it may move earlier
// plus how far later (over the shifts tried, without a gap) while the level still wins.
double TimingWindow(int level, const levelrun::Replay& replay) {
  double narrowest = kWidest;
  for (size_t k = 0; k < replay.actions.size(); ++k) {
    double width = 0;
    for (double sign : {-1.0, 1.0}) {
      double reach = 0;
      for (double d : kShifts) {
        if (!WinsShifted(level, replay, k, sign * d)) break;
        reach = d;
      }
      width += reach;
    }
    narrowest = std::min(narrowest, width);
  }
  return narrowest;
}

// Plays every order of operations the solver's rule allows, breadth first, at both paces:
// an order ends when the level is decided or when it is one operation longer than the
// shortest win (at most maxOps).
Difficulty Measure(int level, int maxOps) {
  Difficulty d;
  d.level = level;
  d.ops = OpCount(level);
  int depth = maxOps;
  levelrun::Replay best;
  for (Pace pace : {Pace::Patient, Pace::Quick}) {
    std::vector<std::vector<int>> frontier = {{}};
    for (int len = 1; len <= depth && !frontier.empty(); ++len) {
      std::vector<std::vector<int>> next;
      for (const auto& prefix : frontier)
        for (int p = 0; p < d.ops; ++p) {
          if (!MayFollow(prefix, p)) continue;
          std::vector<int> seq = prefix;
          seq.push_back(p);
          Trial t = Play(level, seq, pace);
          bool decided = t.outcome != Outcome::Undecided || t.decidedEarly;
          if (!decided && len < depth) {
            next.push_back(seq);
            continue;
          }
          ++d.orders;
          if (t.outcome != Outcome::Won) continue;
          ++d.wins;
          if (pace == Pace::Patient && d.shortest == 0) {
            d.shortest = len;
            best = t.replay;
            depth = std::min(depth, len + 1);
          }
        }
      frontier = next;
    }
  }
  if (d.shortest > 0) d.window = TimingWindow(level, best);
  return d;
}

double WinShare(const Difficulty& d) { return d.orders ? static_cast<double>(d.wins) / d.orders : 0; }

// One figure to read the curve by: the shortest win's length, plus up to four for orders
// that do not win, plus one for a win that needs its timing within 0.4 s.
double Rating(const Difficulty& d) {
  if (d.shortest == 0) return 0;
  return d.shortest + 4 * (1 - WinShare(d)) + (d.window < 0.4 ? 1 : 0);
}

std::string DifficultyRow(const Difficulty& d) {
  char buf[200];
  if (d.shortest == 0) {
    std::snprintf(buf, sizeof buf, "| %d | %d | %d | 0 %% | no win found | | |", d.level, d.ops, d.orders);
    return buf;
  }
  char window[16];
  if (d.window >= kWidest)
    std::snprintf(window, sizeof window, ">= %.1f s", kWidest);
  else
    std::snprintf(window, sizeof window, "%.1f s", d.window);
  std::snprintf(buf, sizeof buf, "| %d | %d | %d | %.0f %% | %d | %s | %.1f |", d.level, d.ops, d.orders,
                100 * WinShare(d), d.shortest, window, Rating(d));
  return buf;
}

std::string DifficultyTable(const std::vector<std::string>& rows) {
  std::string t =
      "| Level | Operations | Orders tried | Orders that win | Shortest win | Timing window | Rating |\n"
      "|---|---|---|---|---|---|---|\n";
  for (const std::string& r : rows) t += r + "\n";
  return t;
}

// Measures levels first..last in `jobs` processes (the levels dealt out in turn) and
// returns their rows in level order.
std::vector<std::string> MeasureAll(int first, int last, int maxOps, int jobs) {
  std::vector<std::string> rows(last - first + 1);
  fs::path dir = fs::temp_directory_path();
  std::vector<pid_t> children;
  // The engine's start-up may have left child exits ignored, and then nothing could be waited for.
  std::signal(SIGCHLD, SIG_DFL);
  // Named after this process, not the child that writes it.
  const std::string stem = "pinfall-difficulty-" + std::to_string(getpid()) + "-";
  auto part = [&](int j) { return dir / (stem + std::to_string(j)); };
  for (int j = 0; j < jobs; ++j) {
    pid_t pid = fork();
    if (pid == 0) {
      std::FILE* f = std::fopen(part(j).c_str(), "w");
      for (int level = first + j; level <= last && f; level += jobs) {
        Difficulty d = Measure(level, maxOps);
        std::fprintf(f, "%d %s\n", level, DifficultyRow(d).c_str());
        std::fflush(f);
        std::fprintf(stderr, "%s\n", DifficultyRow(d).c_str());
      }
      if (f) std::fclose(f);
      _exit(f ? 0 : 1);
    }
    if (pid > 0) children.push_back(pid);
  }
  for (pid_t c : children)
    if (waitpid(c, nullptr, 0) < 0) std::perror("waitpid");
  for (int j = 0; j < jobs; ++j) {
    std::ifstream in(part(j));
    int level;
    std::string row;
    while (in >> level && std::getline(in, row))
      if (level >= first && level <= last) rows[level - first] = row.substr(1);
    fs::remove(part(j));
  }
  return rows;
}

// Replaces what stands between the two marker lines of `path` with `text`.
bool ReplaceBetween(const fs::path& path, const std::string& begin, const std::string& end, const std::string& text) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string doc = ss.str();
  size_t a = doc.find(begin), b = doc.find(end);
  if (a == std::string::npos || b == std::string::npos || b < a) return false;
  a += begin.size();
  doc.replace(a, b - a, "\n" + text);
  std::ofstream out(path);
  out << doc;
  return static_cast<bool>(out);
}

// The replay with its operations moved by `shift` seconds in turn: the first later, the
// second earlier, and so on (or the other way round with a negative shift), never before
// the pins answer. Between the two variants every gap grows and shrinks by twice `shift`.
levelrun::Replay Staggered(const levelrun::Replay& r, double shift) {
  levelrun::Replay out = r;
  for (size_t k = 0; k < out.actions.size(); ++k)
    out.actions[k].at = std::max(kEarliest, out.actions[k].at + (k % 2 ? -shift : shift));
  return out;
}

// A level that loses untouched sooner than this leaves no time to look first.
constexpr double kFirstLook = 3.0;
// A win must not hang on timing finer than this: each operation may come half of it
// earlier or later.
constexpr double kTimingWindow = 0.2;

levelrun::Result PlayFresh(int level, const levelrun::Replay& replay) {
  levelrun::SessionOptions o;
  o.level = level;
  levelrun::Session s(o);
  levelrun::PlayOptions po;
  po.maxSeconds = 40;
  std::string err;
  return levelrun::PlayReplay(s, replay, po, &err);
}

// Replays the stored solution, the same a little off its timing both ways, and no input.
// False when the level no longer wins, wins on its own, is lost untouched within its first
// seconds, or wins only on the stored timing.
bool Check(int level, std::string* line) {
  auto start = Clock::now();
  levelrun::Replay replay;
  std::string err;
  char buf[320];
  if (!levelrun::ReadReplay(ReplayPath(level), &replay, &err)) {
    std::snprintf(buf, sizeof buf, "level %2d: FAIL no replay (%s)", level, err.c_str());
    *line = buf;
    return false;
  }
  levelrun::Result won = PlayFresh(level, replay);
  levelrun::Result idle = PlayFresh(level, levelrun::Replay{level, {}});
  std::string timing;
  for (double shift : {kTimingWindow / 2, -kTimingWindow / 2}) {
    levelrun::Result r = PlayFresh(level, Staggered(replay, shift));
    if (r.outcome != Outcome::Won) timing += std::string(timing.empty() ? "" : ", ") + (shift > 0 ? "+" : "-");
  }
  bool idleEarlyLoss = idle.outcome == Outcome::Lost && idle.seconds < kFirstLook;
  bool ok = won.outcome == Outcome::Won && idle.outcome != Outcome::Won && !idleEarlyLoss && timing.empty();
  std::snprintf(buf, sizeof buf,
                "level %2d: %s replay %s, %d stars, water %d/%d, lava %d/%d; no input: %s at %.1f s; "
                "timing +-%.1f s: %s; %.1f s",
                level, ok ? "ok  " : "FAIL", levelrun::OutcomeName(won.outcome), won.stars, won.water, won.waterTotal,
                won.lava, won.lavaTotal, levelrun::OutcomeName(idle.outcome), idle.seconds, kTimingWindow / 2,
                timing.empty() ? "wins" : ("not won staggered " + timing).c_str(), Since(start));
  *line = buf;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Finds and checks a winning sequence of pin operations for each level."};
  int only = 0, maxOps = 4, jobs = 1;
  bool check = false, difficulty = false;
  int from = 0, to = 0;
  cli.add_option("--level", only, "only this level");
  cli.add_option("--from", from, "with --check or --difficulty: the first level");
  cli.add_option("--to", to, "with --check or --difficulty: the last level");
  cli.add_option("--max-ops", maxOps, "longest sequence of pin operations to try");
  cli.add_flag("--check", check, "replay the stored solutions instead of searching");
  cli.add_flag("--difficulty", difficulty,
               "measure every level and write docs/difficulty.md and the README's table (or print the "
               "table of --level N, or of --from/--to)");
  cli.add_option("--jobs", jobs, "with --difficulty: processes measuring levels side by side")
      ->check(CLI::Range(1, 16));
  CLI11_PARSE(cli, argc, argv);

  int count = LevelCount();
  if (count <= 0) return 2;
  if (only > count) {
    std::fprintf(stderr, "pinfall-solve: there are only %d levels\n", count);
    return 2;
  }
  int first = only > 0 ? only : 1, last = only > 0 ? only : count;
  if (only == 0 && from > 0) first = from;
  if (only == 0 && to > 0) last = std::min(to, count);
  if (difficulty) {
    auto start = Clock::now();
    std::string table = DifficultyTable(MeasureAll(first, last, maxOps, jobs));
    std::printf("%s", table.c_str());
    std::fprintf(stderr, "pinfall-solve: measured in %.0f s\n", Since(start));
    // The whole table is a generated file, and the README shows it: a part of it replaces neither.
    if (first != 1 || last != count) return 0;
    fs::path root = fs::path(engine::scene::ContentDirectory()).parent_path();
    std::ofstream out(root / "docs" / "difficulty.md");
    out << "# Level difficulty\n\nWritten by `pinfall-solve --difficulty`; do not edit by hand.\n\n" << table;
    if (!ReplaceBetween(root / "README.md", "<!-- difficulty -->", "<!-- /difficulty -->", table))
      std::fprintf(stderr, "pinfall-solve: README.md has no difficulty markers\n");
    return out ? 0 : 1;
  }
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
