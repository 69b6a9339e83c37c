// The game test fixture: the engine fixture with every game component type registered and
// every static of the game back to its value at process start, as after a fresh launch.
#pragma once

#include "support/EngineFixture.h"

namespace testing_support {

class GameFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace testing_support
