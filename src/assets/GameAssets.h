// The game's procedural sprites and synthesised sounds, registered by name.
#pragma once

// Registers every sprite and clip the scenes name (idempotent).
void RegisterGameAssets();
