// The launch choice of how the sandbox ad networks fill: each form sets every network and
// kind, and a malformed one changes nothing and says why.
#include <gtest/gtest.h>

#include <string>

#include "app/AdSandbox.h"
#include "engine/platform/Platform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using AdSandboxTest = testing_support::EngineFixture;

TEST_F(AdSandboxTest, EachFillFormSetsEveryNetworkAndAMalformedOneNothing) {
  struct Case {
    const char* spec;
    bool ok;
    float fill, loadSeconds;
  };
  for (const Case& c : {Case{"never", true, 0, 0.5f}, Case{"after:3", true, 1, 3}, Case{"0.25", true, 0.25f, 3},
                        Case{"always", true, 1, 3}, Case{"after:", false, 1, 3}, Case{"after:-2", false, 1, 3},
                        Case{"1.5", false, 1, 3}, Case{"sometimes", false, 1, 3}, Case{"", false, 1, 3}}) {
    SCOPED_TRACE(c.spec);
    std::string error;
    EXPECT_EQ(adsandbox::ApplyFill(eng().platform().sandbox(), c.spec, &error), c.ok);
    EXPECT_EQ(error.empty(), c.ok);
    for (AdNetworkId n : {AdNetworkId::A, AdNetworkId::B, AdNetworkId::C})
      for (AdKind k : {AdKind::Interstitial, AdKind::RewardedVideo, AdKind::Banner}) {
        const SandboxAdSettings& s = eng().platform().sandbox().adSettings(n, k);
        EXPECT_FLOAT_EQ(s.fill, c.fill);
        EXPECT_FLOAT_EQ(s.loadSeconds, c.loadSeconds);
      }
  }
}

}  // namespace
