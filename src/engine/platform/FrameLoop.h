// The frame loop. A desktop program calls its frame in a loop of its own; a browser page
// must hand control back to the browser between frames, so there the frame runs once per
// animation callback and the work after the last frame follows from inside it.
#pragma once

#include <functional>

namespace engine {

// Calls `frame` until it returns false, then `finish`, whose answer is the program's exit
// status. On the desktop this returns that status. In the browser it never returns: the
// caller's locals stay alive while the loop runs (the stack is not unwound), `frame` runs
// once per displayed frame or, when `unpaced`, as often as the browser allows, and the
// status ends the program under node and is kept in Module.exitStatus in a page.
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, bool unpaced = false);

}  // namespace engine
