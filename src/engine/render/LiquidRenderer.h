// Draws every active drop of one liquid (LiquidDrop components naming it) as one smooth
// surface in the style given; see LiquidSurface for how. Put one in the scene per liquid.
// While every drop rests where it was (sleeping bodies) and no colour waves move, the
// last frame's surface is drawn again without being worked out anew.
#pragma once

#include <string>
#include <vector>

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
  // What the surface was last worked out from: drops' screen centres and reaches.
  struct Placed {
    float x, y, reach;
    bool operator==(const Placed&) const = default;
  };
  std::vector<Placed> placed_, shadedFrom_;
  LiquidStyle shadedStyle_;
  int shadedW_ = 0, shadedH_ = 0;
  float shadedTime_ = 0;
  bool shaded_ = false;
};

}  // namespace engine
