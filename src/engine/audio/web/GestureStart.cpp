// SDL resumes its audio context on the first mouse down, key or touch start only, and a
// touch start is not a gesture that lets a phone's browser start sound (its end is): the
// first tap on a phone would leave the game silent. Every kind of gesture tries here, until
// the context runs.
#include "engine/audio/GestureStart.h"

#include <emscripten.h>

namespace {

EM_JS(void, StartOnGestures, (), {
  var kinds = [ "pointerdown", "pointerup", "touchend", "mousedown", "keydown" ];
  function stop() {
    kinds.forEach(function(k) { document.removeEventListener(k, tryStart, true); });
  }
  function tryStart() {
    var ctx = Module["SDL2"] && Module["SDL2"].audioContext;
    if (!ctx || ctx.state == "running") return stop();
    ctx.resume().then(
        function() {
          if (ctx.state == "running") stop();
        },
        function(){});
  }
  kinds.forEach(function(k) { document.addEventListener(k, tryStart, true); });
});

}  // namespace

namespace engine::audio {

void StartOnFirstGesture() {
  if (EM_ASM_INT({ return typeof document == "object" ? 1 : 0; })) StartOnGestures();
}

}  // namespace engine::audio
