// The game's component types by the names scene files use, and the statics that live as
// long as the process. Each folder registers its own types (its Register.h); this calls them.
#pragma once

// Registers every engine and game component type (idempotent).
void RegisterGameComponents();
// Puts every static of the game back to its value at process start, as a fresh launch
// would (tests and tools that play many runs in one process).
void ResetGameStatics();
