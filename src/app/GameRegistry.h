// The game's component types by the names scene files use, and the statics that live as
// long as the process.
#pragma once

// Registers every engine and game component type (idempotent).
void RegisterGameComponents();
// Puts every static of the game back to its value at process start, as a fresh launch
// would (tests and tools that play many runs in one process).
void ResetGameStatics();

// One pair per folder, each in that folder's Register.cpp.
void RegisterLevelsComponents();
void RegisterMechanismsComponents();
void RegisterLiquidsComponents();
void RegisterActorsComponents();
void RegisterGameUiComponents();
void RegisterCollectionComponents();
void RegisterRewardsComponents();
void RegisterAppComponents();
void RegisterConfigComponents();
void ResetLevelsStatics();
void ResetMechanismsStatics();
void ResetLiquidsStatics();
void ResetActorsStatics();
void ResetGameUiStatics();
void ResetCollectionStatics();
void ResetRewardsStatics();
void ResetAppStatics();
void ResetConfigStatics();
