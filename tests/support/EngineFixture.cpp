/*
 * Gives each test its own headless engine and takes it down afterwards, with a temporary directory
 * that exists only once a test asks for it.
 */
#include "support/EngineFixture.h"

#include <random>

#include "engine/EngineRegistry.h"

namespace testing_support {

void EngineFixture::SetUp() {
  engine::RegisterEngineComponents();
  config_.headless = true;
  engine_ = std::make_unique<engine::Engine>(config_);
}

void EngineFixture::TearDown() {
  // The engine goes before its files, so nothing it owns still uses the directory during removal.
  engine_.reset();
  if (!temp_.empty()) {
    // The error code keeps a failed removal from throwing.
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
  }
}

std::filesystem::path EngineFixture::TempDir() {
  if (temp_.empty()) {
    std::random_device rd;
    temp_ = std::filesystem::temp_directory_path() / ("pinfall-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(temp_);
  }
  return temp_;
}

void EngineFixture::LoadSceneNow(const std::string& name, std::function<void()> build) {
  auto& sm = world().scenes();
  int index = sm.AddScene(name, [build] { return engine::MakeFunctionJob(build); });
  std::string err;
  ASSERT_TRUE(sm.LoadNow(index, &err)) << err;
}

}  // namespace testing_support
