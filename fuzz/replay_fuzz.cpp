// Replay JSON: whatever the reader takes, the writer turns into text the reader takes again,
// with the same actions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "levelrun/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  levelrun::Replay first, second;
  std::string error;
  if (!levelrun::ParseReplay(text, &first, &error)) return 0;
  std::string written = levelrun::ReplayText(first);
  if (!levelrun::ParseReplay(written, &second, &error)) std::abort();  // the writer made what the reader refuses
  if (second.level != first.level || second.actions.size() != first.actions.size()) std::abort();
  for (size_t i = 0; i < first.actions.size(); ++i) {
    const levelrun::Action &a = first.actions[i], &b = second.actions[i];
    // The text keeps three decimals.
    if (a.kind != b.kind || std::fabs(a.at - b.at) > 6e-4 || std::fabs(a.from.x - b.from.x) > 6e-4 ||
        std::fabs(a.from.y - b.from.y) > 6e-4 || std::fabs(a.to.x - b.to.x) > 6e-4 ||
        std::fabs(a.to.y - b.to.y) > 6e-4 || std::fabs(a.seconds - b.seconds) > 6e-4)
      std::abort();
  }
  if (levelrun::ReplayText(second) != written) std::abort();  // a second round changes nothing
  return 0;
}
