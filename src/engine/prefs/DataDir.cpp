/*
 * Picks the data and cache folders from the page or the environment, first usable candidate first;
 * it creates neither.
 */
#include "engine/prefs/DataDir.h"

#include <cstdlib>

#include "engine/prefs/LastingStorage.h"

namespace engine {

std::string DefaultDataDirectory() {
  if (std::string page = PageDataDirectory(); !page.empty()) return page;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG path is ignored, as the XDG rules ask, and HOME is tried next.
  if (xdg && *xdg == '/') return std::string(xdg) + "/pinfall";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/pinfall";
  return "pinfall-data";
}

std::string DefaultCacheDirectory() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/pinfall";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.cache/pinfall";
  return "pinfall-cache";
}

}  // namespace engine
