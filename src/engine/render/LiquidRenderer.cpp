/*
 * Gathers one liquid's drops as screen positions and reaches, has the surface shade them, and
 * draws the resulting picture. The gathered list, style, screen size and, with waves on, the time
 * are compared with those of the last shading, and the surface is reworked only when one differs.
 * As positions are in pixels, a camera move or zoom counts as a change too.
 */
#include "engine/render/LiquidRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LiquidDrop.h"

namespace engine {

void LiquidRenderer::Draw(DrawContext& ctx) {
  const float reach = style_.radius * ctx.pixelsPerUnit();
  placed_.clear();
  LiquidDrop::ForEach([&](LiquidDrop* d) {
    if (d->liquid() != liquid_ || !d->isActiveAndEnabled()) return;
    const Transform* t = d->transform();
    const Vector2 at = ctx.WorldToPixel(t->position());
    placed_.push_back({at.x, at.y, reach * std::fabs(t->lossyScale().x)});
  });
  drawnDrops_ = int(placed_.size());
  World* w = World::CurrentOrNull();
  const float time = w ? float(w->clock().time()) : 0.0f;
  const bool waves = style_.flowSpeed != 0 && style_.flowColor.a > 0;
  const bool same = shaded_ && placed_ == shadedFrom_ && style_ == shadedStyle_ && ctx.width() == shadedW_ &&
                    ctx.height() == shadedH_ && (!waves || time == shadedTime_);
  if (!same) {
    // Begin empties the field, the drops add to it, and Shade reads the sum, so this order must
    // hold.
    surface_.Begin(ctx.width(), ctx.height(), style_.cellPixels);
    for (const Placed& p : placed_) surface_.AddDrop({p.x, p.y}, p.reach);
    if (!surface_.empty()) surface_.Shade(style_, time);
    // Swapping keeps both buffers' memory for reuse; placed_ then holds the older list until the
    // next Draw clears it.
    shadedFrom_.swap(placed_);
    shadedStyle_ = style_;
    shadedW_ = ctx.width(), shadedH_ = ctx.height();
    shadedTime_ = time;
    shaded_ = true;
  }
  if (surface_.empty()) return;
  // The serial keys the backend's texture, so each renderer keeps its own.
  ctx.DrawLivePicture(surface_.Picture(creationSerial()));
}

void LiquidRenderer::Reflect(Fields<LiquidRenderer>& f) {
  f("liquid", &LiquidRenderer::liquid_)("style", &LiquidRenderer::style_)("sortingOrder",
                                                                          &LiquidRenderer::sortingOrder_);
}

}  // namespace engine
