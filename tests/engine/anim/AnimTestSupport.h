// Small pieces shared by the tween tests.
#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace anim_test {

// Anything drawn with a colour, like sprites, images and texts.
struct FakeGraphic : engine::Component {
  engine::Color c{0.2f, 0.4f, 0.6f, 1.0f};
  engine::Color color() const { return c; }
  void setColor(engine::Color x) { c = x; }
};

class AnimFixture : public testing_support::EngineFixture {
 protected:
  // A fresh engine whose headless frames last `seconds`.
  void UseFrameTime(float seconds) {
    engine_.reset();
    config_.headlessFrameTime = seconds;
    engine_ = std::make_unique<engine::Engine>(config_);
  }
  static engine::Transform* Make(const char* name, engine::Vector3 at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->setPosition(at);
    return go->transform();
  }
};

}  // namespace anim_test
