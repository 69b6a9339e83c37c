// Scrolls a material's texture sideways. The material is shared, so every sprite using it
// scrolls along.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"

class TileOffsetMove : public engine::Component {
 public:
  engine::Material thisMat;
  float offsetChange = 0;  // runtime: the offset reached so far
  float speed = 0;         // texture widths per second

  void Update() override;

  static void Reflect(engine::Fields<TileOffsetMove>& f);
};
