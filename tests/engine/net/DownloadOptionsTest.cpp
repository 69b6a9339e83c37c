// Limits asked for one download tighten the engine's and never loosen them; redirects keep
// an encrypted download encrypted.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/net/NetSystem.h"
#include "engine/net/Transport.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using namespace engine;

namespace {

// Downloads pages from a local HTTP server while pumping engine frames, then checks which limit
// decided the outcome. Results are handed over during frames, so Finish has to run them while it
// waits, and it gives up after five seconds. The redirect check at the end needs neither engine
// nor server, since it only maps an address to the schemes a redirect may use.
class DownloadOptionsTest : public testing_support::EngineFixture {
 protected:
  bool Finish(const WebRequest& r) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!r.isDone() && std::chrono::steady_clock::now() < end) {
      Frames(1);
      std::this_thread::yield();
    }
    return r.isDone();
  }
  testing_support::LocalHttpServer server;
};

TEST_F(DownloadOptionsTest, OptionsTightenButNeverLoosen) {
  server.Page("/10k", std::string(10000, 'x'), "text/plain");
  server.Stall("/stall");
  NetLimits limits = eng().net().limits();
  limits.maxTextBytes = 20000;
  eng().net().setLimits(limits);
  struct Case {
    const char* path;
    DownloadOptions options;
    const char* error;
  };
  // The engine's cap is 20000 here and the page has 10000 bytes: an option of 5000 is the smaller
  // cap and fails the download, while 100000 leaves 20000 in force.
  const Case cases[] = {
      {"/10k", {}, ""},
      {"/10k", {.maxBytes = 5000}, "too large: over 5000 bytes"},
      {"/10k", {.maxBytes = 100000}, ""},  // within both
      {"/stall", {.totalTimeoutMs = 200}, "timed out"},
  };
  for (const Case& c : cases) {
    WebRequest r = WebRequest::GetText(server.Url(c.path), c.options);
    ASSERT_TRUE(Finish(r)) << c.path;
    EXPECT_EQ(r.error(), c.error) << c.path;
  }
  limits.maxTextBytes = 5000;
  eng().net().setLimits(limits);
  WebRequest loose = WebRequest::GetText(server.Url("/10k"), {.maxBytes = 100000});
  ASSERT_TRUE(Finish(loose));
  EXPECT_EQ(loose.error(), "too large: over 5000 bytes") << "a looser option keeps the engine's limit";
}

}  // namespace

namespace {

TEST(Redirects, AnEncryptedDownloadStaysEncrypted) {
  EXPECT_STREQ(net::RedirectSchemes("https://storage.example.invalid/a.xml"), "https");
  // The scheme is compared without regard to case, so capitals do not open the way to plain http.
  EXPECT_STREQ(net::RedirectSchemes("HTTPS://storage.example.invalid/a.xml"), "https");
  EXPECT_STREQ(net::RedirectSchemes("http://127.0.0.1:8000/a.xml"), "http,https");
}

}  // namespace
