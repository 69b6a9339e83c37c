/*
 * Runs frames back to back, then makes finish's answer the exit status.
 */
#include "engine/platform/FrameLoop.h"

namespace engine {

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, bool /*unpaced*/) {
  while (frame()) {
  }
  return finish();
}

}  // namespace engine
