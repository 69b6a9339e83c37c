// The engine's real libcurl transport, made to keep step with a test's hand-stepped clock:
// collecting results waits (a few real seconds at most) until every download submitted
// so far has finished, so a download started in one frame is seen in the next, however
// fast the test steps. Use it against servers that answer; a stalled page would hold
// every frame up to the bound.
#pragma once

#include <memory>

#include "engine/net/Transport.h"

namespace testing_support {

std::unique_ptr<engine::net::Transport> MakeSettledTransport(double maxWaitSeconds = 5);

}  // namespace testing_support
