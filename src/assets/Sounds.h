// The game's synthesised sound effects and music loops.
#pragma once

#include <string>
#include <vector>

namespace sounds {

// Makes and registers every clip that is not in the clip library yet.
void RegisterSounds();
std::vector<std::string> ClipNames();

}  // namespace sounds
