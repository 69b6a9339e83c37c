// Draws every active drop of one liquid (LiquidDrop components naming it) as one smooth
// surface in the style given; see LiquidSurface for how. Put one in the scene per liquid.
#pragma once

#include <string>

#include "engine/render/LiquidStyle.h"
#include "engine/render/LiquidSurface.h"
#include "engine/render/Renderable.h"

namespace engine {

class LiquidRenderer : public Renderable {
 public:
  const std::string& liquid() const { return liquid_; }
  void setLiquid(std::string name) { liquid_ = std::move(name); }
  const LiquidStyle& style() const { return style_; }
  void setStyle(const LiquidStyle& s) { style_ = s; }
  int sortingOrder() const override { return sortingOrder_; }
  void setSortingOrder(int o) { sortingOrder_ = o; }
  // Drops drawn in the last frame.
  int drawnDrops() const { return drawnDrops_; }

  void Draw(DrawContext& ctx) override;
  static void Reflect(Fields<LiquidRenderer>& f);

 private:
  std::string liquid_ = "water";
  LiquidStyle style_;
  int sortingOrder_ = 0;
  int drawnDrops_ = 0;
  LiquidSurface surface_;
};

}  // namespace engine
