// Before main runs: the page's data folder is mounted on IndexedDB and read back, so the
// game opens its saved settings as they were when the page was last closed. Under node
// (the command-line build) the host's own files are used and nothing happens here.
//
// Each tab works on its own copy of the folder and writes it back whole, so two tabs of the
// game would undo each other's progress, as two desktop games on one folder would. The
// first tab holds the browser's lock on the folder while it lives; a second finds it taken
// and the game says so instead of starting. Without the lock API (an address that is not
// secure) the folder is used unguarded.
if (typeof window == "object" && typeof document == "object") {
  Module["pinfallDataFolder"] = "/data";
  Module["preRun"] = [].concat(Module["preRun"] || []);
  Module["preRun"].push(function() {
    var folder = Module["pinfallDataFolder"];
    FS.mkdir(folder);
    if (typeof indexedDB != "object") {
      console.error("pinfall: this browser keeps no saved settings (no IndexedDB); they last until the page closes");
      return;
    }
    addRunDependency("pinfall-data");
    function load() {
      FS.mount(IDBFS, {}, folder);
      FS.syncfs(true, function(err) {
        // A browser that refuses storage (a private window may) still lets the game play.
        if (err) console.error("pinfall: saved settings could not be read from the browser's storage: " + err);
        else Module["pinfallDataLasts"] = true;
        removeRunDependency("pinfall-data");
      });
    }
    if (!(typeof navigator == "object" && navigator.locks)) return load();
    navigator.locks.request("pinfall-data", { ifAvailable: true }, function(lock) {
      if (!lock) {
        Module["pinfallDataBusy"] = true;
        removeRunDependency("pinfall-data");
        return;
      }
      load();
      return new Promise(function() {});  // held until the page goes
    });
  });
}
