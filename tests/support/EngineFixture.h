// The engine test fixture: a headless engine with a fresh world per test, an empty
// scene to build into, and helpers that advance the clock and inject input.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Engine& eng() { return *engine_; }
  engine::World& world() { return engine_->world(); }

  // Runs frames until `seconds` of game clock frames have passed (1/60 s each).
  void Advance(double seconds) { engine_->RunFor(seconds); }
  void Frames(int n) { engine_->RunFrames(n); }
  // Press and release at a pixel position (origin lower-left).
  void TapPixel(engine::Vector2 px) { engine_->input().Tap(px); }

  // A temporary directory removed after the test.
  std::filesystem::path TempDir();

  // Registers a scene built by `build` and loads it now.
  void LoadSceneNow(const std::string& name, std::function<void()> build);

  std::unique_ptr<engine::Engine> engine_;
  engine::EngineConfig config_;

 private:
  std::filesystem::path temp_;
};

}  // namespace testing_support
