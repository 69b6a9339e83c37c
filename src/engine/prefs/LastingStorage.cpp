#include "engine/prefs/LastingStorage.h"

namespace engine {

std::string PageDataDirectory() { return ""; }
bool PageDataLasts() { return false; }
void KeepCommittedWrites() {}

}  // namespace engine
