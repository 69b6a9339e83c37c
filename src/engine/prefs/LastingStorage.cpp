/*
 * Reports that there is no page data folder and installs no commit hook.
 */
#include "engine/prefs/LastingStorage.h"

namespace engine {

std::string PageDataDirectory() { return ""; }
bool PageDataLasts() { return false; }
bool PageDataHeldElsewhere() { return false; }
void KeepCommittedWrites() {}

}  // namespace engine
