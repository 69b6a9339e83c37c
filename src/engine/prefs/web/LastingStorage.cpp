// The page's data folder on IndexedDB (mounted and read back by LastingStorage.pre.js
// before main runs), copied back after every committed write of the saved settings.
#include "engine/prefs/LastingStorage.h"

#include <emscripten.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SyncQueue.h"

namespace engine {

namespace {

SyncQueue& Queue() {
  static SyncQueue queue;
  return queue;
}

void StartCopy() {
  EM_ASM({
    var mount = FS.lookupPath(Module["pinfallDataFolder"]).node.mount;
    mount.type.syncfs(
        mount, false, function(err) {
          if (err) console.error("pinfall: saved settings not copied to the browser's storage: " + err);
          Module["_pinfall_data_copied"]();
        });
  });
}

}  // namespace

// Called by the page when a copy has landed (or failed).
extern "C" EMSCRIPTEN_KEEPALIVE void pinfall_data_copied() {
  if (Queue().Done()) StartCopy();
}

std::string PageDataDirectory() {
  int size = EM_ASM_INT({
    var folder = Module["pinfallDataFolder"];
    return typeof folder == "string" ? lengthBytesUTF8(folder) + 1 : 0;
  });
  if (size <= 1) return "";
  std::string folder(static_cast<size_t>(size), '\0');
  EM_ASM({ stringToUTF8(Module["pinfallDataFolder"], $0, $1); }, folder.data(), size);
  folder.resize(static_cast<size_t>(size - 1));
  return folder;
}

bool PageDataLasts() {
  return EM_ASM_INT({ return Module["pinfallDataLasts"] ? 1 : 0; }) != 0;
}

bool PageDataHeldElsewhere() {
  return EM_ASM_INT({ return Module["pinfallDataBusy"] ? 1 : 0; }) != 0;
}

void KeepCommittedWrites() {
  if (!PageDataLasts()) return;
  PrefsStore::SetCommitHook([](const std::string& path) {
    // IndexedDB keeps a file whose time stamp differs from its stored copy; two writes in
    // the same millisecond, one either side of a copy, would leave the second behind.
    EM_ASM(
        {
          var path = UTF8ToString($0);
          try {
            var stamp = Math.max(Date.now(), FS.lookupPath(path).node.timestamp + 1);
            FS.utime(path, stamp, stamp);
          } catch (e) {
          }
        },
        path.c_str());
    if (Queue().Request()) StartCopy();
  });
}

}  // namespace engine
