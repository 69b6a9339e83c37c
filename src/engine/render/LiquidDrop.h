// Marks an object as one drop of a liquid: the LiquidRenderer of the same liquid draws it
// as part of that liquid's surface. The drop draws nothing itself.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Registry.h"

namespace engine {

class LiquidDrop : public Component, public detail::Listed<LiquidDrop> {
 public:
  const std::string& liquid() const { return liquid_; }
  void setLiquid(std::string name) { liquid_ = std::move(name); }

  static void Reflect(Fields<LiquidDrop>& f) { f("liquid", &LiquidDrop::liquid_); }

 private:
  std::string liquid_ = "water";
};

}  // namespace engine
