// The solver plays levels exactly as the game's headless runner does: the same source.
#include "../../apps/pinfall/LevelRun.cpp"
