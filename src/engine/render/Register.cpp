/*
 * Ties five render component types to fixed text names in the component registry, all in one call.
 */
#include "engine/EngineRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/LiquidRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderComponents() {
  // Scene files use these strings, so a class can be renamed freely while its string must stay.
  ComponentRegistry::Add<Camera>("Camera");
  ComponentRegistry::Add<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Add<LineRenderer>("LineRenderer");
  ComponentRegistry::Add<LiquidRenderer>("LiquidRenderer");
  ComponentRegistry::Add<LiquidDrop>("LiquidDrop");
}

}  // namespace engine
