// The browser's frame loop: one frame per animation callback (requestAnimationFrame, or a
// timer under node), or back to back for an unpaced run.
#include "engine/platform/FrameLoop.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
  bool unpaced = false;
  bool started = false;
};

void Tick(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  // The timing can only change once the loop exists, which is after the call that set it
  // up has stopped running.
  if (!loop->started && loop->unpaced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  loop->started = true;
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  int status = loop->finish();
  // The page learns that the game has stopped (a level run's end, the game's own Close
  // button): a browser tab cannot be closed by the game, so the page says what happened.
  EM_ASM(
      {
        Module["exitStatus"] = $0;
        if (typeof Module["onGameStopped"] == "function") Module["onGameStopped"]($0);
      },
      status);
  // Node waits for nothing else once the loop is gone; a page keeps its runtime, so the
  // canvas's event handlers never call into a program that has exited.
  if (EM_ASM_INT({ return typeof ENVIRONMENT_IS_NODE != "undefined" && ENVIRONMENT_IS_NODE ? 1 : 0; }))
    emscripten_force_exit(status);
}

}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, bool unpaced) {
  static Loop loop;
  loop = {std::move(frame), std::move(finish), unpaced, false};
  emscripten_set_main_loop_arg(&Tick, &loop, 0, 1);
  return 0;  // not reached: the call above hands control to the browser
}

}  // namespace engine
