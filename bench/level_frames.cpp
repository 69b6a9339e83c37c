// Hitches: every shipped level played by the executable with its stored replay and its
// frame-time record (pinfall --level N --replay ... --frame-times FILE). One row a level:
//   worst_ms   the slowest frame, the first frame after the load left out (it starts the
//              level's components)
//   mean_ms    the mean frame
//   load_ms    the scene load
//   worst_cpu_ms, mean_cpu_ms, load_cpu_ms   the same in processor time, which leaves out
//              the time other programs had the core (trust these on a busy machine)
// run twice: cold (no asset cache: the art is drawn during the load) and warm (the cache
// the cold run filled). Wall times: run on a quiet machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path g_bin;

struct Record {
  double load = 0, worst = 0, mean = 0;
  double loadCpu = 0, worstCpu = 0, meanCpu = 0;
  int frames = 0;
  bool won = false;
};

Record Play(int level, const fs::path& cache) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.json", level);
  fs::path replay = fs::path(PINFALL_SOURCE_DIR) / "content/replays" / name;
  fs::path csv = fs::temp_directory_path() / ("pinfall-frames-" + std::to_string(level) + ".csv");
  std::string cmd = (g_bin / "pinfall").string() + " --headless --level " + std::to_string(level) + " --replay " +
                    replay.string() + " --frame-times " + csv.string();
  if (!cache.empty()) cmd += " --cache-dir " + cache.string();
  Record r;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    std::string out;
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    r.won = out.find("\"outcome\":\"won\"") != std::string::npos;
  }
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);  // header
  double sum = 0, sumCpu = 0;
  while (std::getline(in, line)) {
    int frame = 0;
    double seconds = 0, ms = 0, cpu = 0;
    if (std::sscanf(line.c_str(), "%d,%lf,%lf,%lf", &frame, &seconds, &ms, &cpu) != 4) continue;
    if (frame == 0) {
      r.load = ms, r.loadCpu = cpu;
      continue;
    }
    ++r.frames;
    sum += ms, sumCpu += cpu;
    if (frame > 1) r.worst = std::max(r.worst, ms), r.worstCpu = std::max(r.worstCpu, cpu);
  }
  r.mean = r.frames ? sum / r.frames : 0;
  r.meanCpu = r.frames ? sumCpu / r.frames : 0;
  std::error_code ec;
  fs::remove(csv, ec);
  return r;
}

void BM_LevelFrames(benchmark::State& state, int level, bool warm) {
  fs::path cache = warm ? fs::temp_directory_path() / "pinfall-bench-cache" : fs::path();
  Record r;
  for (auto _ : state) {
    r = Play(level, cache);
    state.SetIterationTime(r.worst * 1e-3);
  }
  state.counters["worst_ms"] = r.worst;
  state.counters["mean_ms"] = r.mean;
  state.counters["load_ms"] = r.load;
  state.counters["worst_cpu_ms"] = r.worstCpu;
  state.counters["mean_cpu_ms"] = r.meanCpu;
  state.counters["load_cpu_ms"] = r.loadCpu;
  state.counters["won"] = r.won;
}

}  // namespace

int main(int argc, char** argv) {
  g_bin = fs::absolute(fs::path(argv[0])).parent_path();
  std::error_code ec;
  fs::remove_all(fs::temp_directory_path() / "pinfall-bench-cache", ec);
  std::vector<int> levels;
  for (auto& e : fs::directory_iterator(fs::path(PINFALL_SOURCE_DIR) / "content/replays")) {
    int n = 0;
    if (std::sscanf(e.path().filename().string().c_str(), "level%d.json", &n) == 1) levels.push_back(n);
  }
  std::sort(levels.begin(), levels.end());
  for (bool warm : {false, true})
    for (int n : levels)
      benchmark::RegisterBenchmark((std::string(warm ? "warm/" : "cold/") + "level" + std::to_string(n)).c_str(),
                                   [n, warm](benchmark::State& s) { BM_LevelFrames(s, n, warm); })
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
