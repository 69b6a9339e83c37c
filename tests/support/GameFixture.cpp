/*
 * Resets the game's statics on both sides of the engine's life, before it starts and after it is
 * gone.
 */
#include "support/GameFixture.h"

#include "registry/GameRegistry.h"

namespace testing_support {

void GameFixture::SetUp() {
  RegisterGameComponents();
  ResetGameStatics();
  EngineFixture::SetUp();
}

void GameFixture::TearDown() {
  EngineFixture::TearDown();
  ResetGameStatics();
}

}  // namespace testing_support
