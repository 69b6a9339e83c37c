// Gives a level a random background: one sprite and its matching material.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

class BgController : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> Bg;
  std::vector<engine::Sprite> AllSprites;
  std::vector<engine::Material> AllMat;  // same order as AllSprites

  void Start() override;

  static void Reflect(engine::Fields<BgController>& f);
};
