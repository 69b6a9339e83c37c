#pragma once

namespace BaseGame {

// The game always runs in Classic.
enum class GameMode { Classic = 0, challenge = 1, multiplay = 2, help = 3 };

}  // namespace BaseGame
