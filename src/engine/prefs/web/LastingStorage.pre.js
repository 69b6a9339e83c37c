// Before main runs: the page's data folder is mounted on IndexedDB and read back, so the
// game opens its saved settings as they were when the page was last closed. Under node
// (the command-line build) the host's own files are used and nothing happens here.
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
    FS.mount(IDBFS, {}, folder);
    addRunDependency("pinfall-data");
    FS.syncfs(true, function(err) {
      // A browser that refuses storage (a private window may) still lets the game play.
      if (err) console.error("pinfall: saved settings could not be read from the browser's storage: " + err);
      else Module["pinfallDataLasts"] = true;
      removeRunDependency("pinfall-data");
    });
  });
}
