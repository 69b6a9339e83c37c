// Where the player's files live: $XDG_DATA_HOME/pinfall, else ~/.local/share/pinfall.
#pragma once

#include <string>

namespace engine {

std::string DefaultDataDirectory();

}  // namespace engine
