#include "engine/render/LiquidRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LiquidDrop.h"

namespace engine {

void LiquidRenderer::Draw(DrawContext& ctx) {
  surface_.Begin(ctx.width(), ctx.height(), style_.cellPixels);
  const float reach = style_.radius * ctx.pixelsPerUnit();
  int drawn = 0;
  LiquidDrop::ForEach([&](LiquidDrop* d) {
    if (d->liquid() != liquid_ || !d->isActiveAndEnabled()) return;
    const Transform* t = d->transform();
    surface_.AddDrop(ctx.WorldToPixel(t->position()), reach * std::fabs(t->lossyScale().x));
    ++drawn;
  });
  drawnDrops_ = drawn;
  if (surface_.empty()) return;
  World* w = World::CurrentOrNull();
  surface_.Shade(style_, w ? float(w->clock().time()) : 0.0f);
  ctx.DrawLivePicture(surface_.Picture(creationSerial()));
}

void LiquidRenderer::Reflect(Fields<LiquidRenderer>& f) {
  f("liquid", &LiquidRenderer::liquid_)("style", &LiquidRenderer::style_)("sortingOrder",
                                                                          &LiquidRenderer::sortingOrder_);
}

}  // namespace engine
