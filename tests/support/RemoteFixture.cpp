/*
 * Runs the app's start-up against a local HTTP server. SetUp starts the server and publishes its
 * address in an environment variable, Prepare readies an engine, Boot builds the start-up objects
 * and RunUntil steps frames while real downloads proceed. Relaunch swaps the engine but keeps the
 * server, so Prepare is shared by both ways in.
 */
#include "support/RemoteFixture.h"

#include <cstdlib>
#include <thread>

#include "base/AppSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/net/Transport.h"
#include "engine/prefs/PrefsStore.h"
#include "registry/GameRegistry.h"

namespace testing_support {

void RemoteFixture::SetUp() {
  GameFixture::SetUp();
  server = std::make_unique<LocalHttpServer>(std::string(PINFALL_SOURCE_DIR) + "/content/remote");
  // The server picks its port while being constructed, so the address can be published only after
  // that.
  setenv("PINFALL_REMOTE_URL", server->Base().c_str(), 1);
  AppSettings::ResetStatics();
  Prepare();
}

void RemoteFixture::Prepare() {
  eng().net().setReachabilityMode(engine::ReachabilityMode::ForcedOn);
  eng().net().SetTransport(engine::net::MakeSettledTransport(engine::net::MakeCurlTransport(), 5));
  engine::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  auto& scenes = world().scenes();
  scenes.AddScene("Bootstrap", [] { return engine::MakeFunctionJob([] {}); });
  scenes.AddScene("Menu", [] { return engine::MakeFunctionJob([] {}); });
  // Negative means no menu load seen yet; RunUntil relies on it to record the time once.
  menuLoadAt_ = -1;
  am = nullptr;
  reader = nullptr;
}

void RemoteFixture::Relaunch() {
  // Destroyed first: assigning the new engine directly would build it while the old one was still
  // alive.
  engine_.reset();
  ResetGameStatics();
  engine::Log::SetDebugEnabled(false);
  engine_ = std::make_unique<engine::Engine>(config_);
  Prepare();
}

void RemoteFixture::TearDown() {
  GameFixture::TearDown();
  // A sample document's debug flag switched the log on.
  engine::Log::SetDebugEnabled(false);
  server.reset();
  unsetenv("PINFALL_REMOTE_URL");
  AppSettings::ResetStatics();
}

void RemoteFixture::UsePlainTransport() { eng().net().SetTransport(engine::net::MakeCurlTransport()); }

void RemoteFixture::Boot(std::function<void(AdManager&)> setUp) {
  LoadSceneNow("Boot", [this, setUp] {
    auto* go = engine::GameObject::Create("AppManager");
    // Kept inactive so that setUp can change the fields before the component wakes.
    go->SetActive(false);
    am = go->AddComponent<AdManager>();
    if (setUp) setUp(*am);
    go->SetActive(true);
    engine::DontDestroyOnLoad(go);
    auto* r = engine::GameObject::Create("XMLReader");
    reader = r->AddComponent<XMLReader>();
    engine::DontDestroyOnLoad(r);
  });
}

bool RemoteFixture::RunUntil(const std::function<bool()>& done, double realSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  // The condition is tested before the deadline, so success in the last frame still counts, and a
  // condition that already holds runs no frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    Frames(1);
    if (menuLoadAt_ < 0 && am && am->IsMenuLoaded) menuLoadAt_ = world().clock().time();
    std::this_thread::yield();
  }
  return true;
}

bool RemoteFixture::ConfigDone() {
  // Needs Boot first, since reader is null until then. A failed load also counts as done.
  return RunUntil([this] { return reader->configOutcome != DataLoader::LoadOutcome::Pending; });
}

}  // namespace testing_support
