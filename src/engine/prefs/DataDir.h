// Where the player's files live: $XDG_DATA_HOME/pinfall, else ~/.local/share/pinfall; in a
// browser page, the page's data folder.
// Files that can be made again (the asset cache) live apart from them.
#pragma once

#include <string>

namespace engine {

std::string DefaultDataDirectory();
// Where files that can be made again live: $XDG_CACHE_HOME/pinfall, else ~/.cache/pinfall.
std::string DefaultCacheDirectory();

}  // namespace engine
