// A start-up scene with the app manager and the configuration reader, fetching from a real
// HTTP server on 127.0.0.1 that serves the shipped sample folder (content/remote) and the
// pages a test adds. The player is a returning one (no welcome page) unless a test says so.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/AdManager.h"
#include "config/XMLReader.h"
#include "support/GameFixture.h"
#include "support/LocalHttpServer.h"

namespace testing_support {

class RemoteFixture : public GameFixture {
 protected:
  void SetUp() override;
  void Prepare();
  void TearDown() override;

  // Loads the start-up scene; `setUp` may change the app manager's fields first. Its
  // objects survive the load of the (empty) menu scene, build index 1.
  void Boot(std::function<void(AdManager&)> setUp = nullptr);
  // A fresh launch: a new engine, the game's statics reset, the same server.
  void Relaunch();
  // Runs frames until `done` holds, for at most `realSeconds` of real time (downloads run
  // in real time; the game clock advances one frame at a time). False on time-out.
  bool RunUntil(const std::function<bool()>& done, double realSeconds = 10);
  // Runs frames until the configuration load has ended.
  bool ConfigDone();
  // Replaces the settled transport with the plain one (for pages that stall).
  void UsePlainTransport();

  // The time the menu load started, or a negative value.
  double MenuLoadTime() const { return menuLoadAt_; }

  std::unique_ptr<LocalHttpServer> server;
  AdManager* am = nullptr;
  XMLReader* reader = nullptr;

 private:
  double menuLoadAt_ = -1;
};

}  // namespace testing_support
