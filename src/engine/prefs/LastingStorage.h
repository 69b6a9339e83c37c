// Saved files in a browser page live in the page's memory. The page mounts its data folder
// on the browser's IndexedDB and reads it back before the game starts; after each write the
// saved settings commit, the folder is copied back, so that a coin payment saved before it
// is announced survives the tab being closed. IndexedDB takes the copy asynchronously, so
// each copy starts at once and a later write never waits behind more than one. On the
// desktop files are lasting already and none of this does anything.
#pragma once

#include <string>

namespace engine {

// The page's data folder ("/data"); empty on the desktop and under node.
std::string PageDataDirectory();
// True when the page's data folder outlasts the page (IndexedDB could be opened).
bool PageDataLasts();
// True when another tab of the game holds the page's data folder.
bool PageDataHeldElsewhere();
// Makes every committed write of the saved settings start a copy of the data folder to
// lasting storage. Nothing on the desktop.
void KeepCommittedWrites();

}  // namespace engine
