// A message the player must see before the game can start (the desktop window build shows
// it in a dialog box; the console line is written by the caller).
#pragma once

#include <string>

namespace engine {

// Shows `text` in a dialog and waits for the player to close it. Returns false when no
// dialog can be shown (no display); nothing else happens then.
bool ShowAlert(const std::string& title, const std::string& text);

}  // namespace engine
