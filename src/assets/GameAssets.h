// The game's procedural sprites and synthesised sounds, registered by name.
#pragma once

#include <string>
#include <vector>

// Registers every sprite and clip the scenes name (idempotent).
void RegisterGameAssets();

struct GameSpriteInfo {
  std::string name;
  std::string group;  // liquids, mechanisms, furniture, creatures, rewards, ui
};
// Every sprite RegisterGameAssets adds, in gallery order.
std::vector<GameSpriteInfo> GameSpriteCatalogue();
// Every clip RegisterGameAssets adds.
std::vector<std::string> GameClipNames();
